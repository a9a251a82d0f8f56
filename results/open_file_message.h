#pragma once

#include <string>

#include "platform/shell/open_document.h"

// What to tell the user when a found file was not opened, in the current language: why the
// program refused it (it could run as a program), that it is gone, or that no application
// started. Empty for OpenFileResult::Opened. UI thread (it reads the language file).
std::string OpenFileMessage(platform::OpenFileResult result);
