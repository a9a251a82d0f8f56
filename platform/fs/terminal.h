#pragma once

namespace platform {

// True when the program's standard error goes to a terminal (a person is watching), false
// when it is redirected to a file or a pipe.
bool StandardErrorIsTerminal();

}  // namespace platform
