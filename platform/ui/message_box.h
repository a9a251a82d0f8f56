#pragma once

#include <string_view>

// The plain message box of the crash path: the system's own dialog, usable without a running
// WindowSystem and without any window of ours. It blocks until the user closes it.

namespace ui {

enum class MessageBoxIcon { Information, Warning, Error };

// False when no display can show it (then nothing is shown).
bool ShowPlainMessageBox(std::string_view title, std::string_view text,
                         MessageBoxIcon icon = MessageBoxIcon::Warning);

}  // namespace ui
