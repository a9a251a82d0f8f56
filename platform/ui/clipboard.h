#pragma once

#include <optional>
#include <string>
#include <string_view>

// The desktop clipboard's text (UTF-8). UI thread only; needs a running WindowSystem.

namespace ui {

bool SetClipboardText(std::string_view text);
// Empty when the clipboard holds no text.
std::optional<std::string> GetClipboardText();

}  // namespace ui
