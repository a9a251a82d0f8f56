#pragma once

// The program's global allocation functions (allocation.cpp) replace the C++ library's: they
// take memory from malloc, and a failed allocation takes the crash path (OnOutOfMemory in
// crash_handler.h) instead of throwing, unless the crash handler is not installed.

namespace platform {

// Does nothing; InstallCrashHandler calls it so that the linker takes allocation.cpp from the
// static library into every program that installs the crash handler.
void UseProgramAllocation();

}  // namespace platform
