/*
 * Wraps SDL's clipboard: setting copies the view into a NUL-terminated string, and reading copies
 * SDL's text out of its UniqueSdlText holder.
 */
#include "platform/ui/clipboard.h"

#include <SDL.h>

#include "platform/ui/sdl_handles.h"

namespace ui {

bool SetClipboardText(std::string_view text) {
  std::string copy(text);
  return SDL_SetClipboardText(copy.c_str()) == 0;
}

std::optional<std::string> GetClipboardText() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  UniqueSdlText text(SDL_GetClipboardText());
  if (!text) return std::nullopt;
  return std::string(text.get());
}

}  // namespace ui
