/*
 * Shows SDL's simple message box with no parent window, mapping the icon to SDL's flag. The views
 * are copied into strings because they need not end in a zero byte.
 */
#include "platform/ui/message_box.h"

#include <SDL.h>

#include <string>

namespace ui {

bool ShowPlainMessageBox(std::string_view title, std::string_view text, MessageBoxIcon icon) {
  uint32_t flags = icon == MessageBoxIcon::Information ? SDL_MESSAGEBOX_INFORMATION
                   : icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                                                       : SDL_MESSAGEBOX_WARNING;
  std::string titleCopy(title);
  std::string textCopy(text);
  return SDL_ShowSimpleMessageBox(flags, titleCopy.c_str(), textCopy.c_str(), nullptr) == 0;
}

}  // namespace ui
