/*
 * Deleters that let std::unique_ptr own SDL windows, cursors, surfaces and SDL-allocated strings,
 * each calling SDL's matching release function when the pointer is reset or leaves scope.
 */
#pragma once

#include <SDL.h>

#include <memory>

// Owners of SDL objects, declared once for platform/ui.

namespace ui {

struct SdlWindowReleaser {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlCursorReleaser {
  void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
struct SdlSurfaceReleaser {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// For strings that SDL hands over, such as dropped file names, which must go back through SDL_free
// rather than delete.
struct SdlTextReleaser {
  void operator()(char* text) const { SDL_free(text); }
};

using UniqueSdlWindow = std::unique_ptr<SDL_Window, SdlWindowReleaser>;
using UniqueSdlCursor = std::unique_ptr<SDL_Cursor, SdlCursorReleaser>;
using UniqueSdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceReleaser>;
using UniqueSdlText = std::unique_ptr<char, SdlTextReleaser>;

}  // namespace ui
