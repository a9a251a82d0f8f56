#pragma once

#include <signal.h>
#include <sys/types.h>

namespace platform {

// The thread a core file shows: the one that crashed.
struct CrashedThread {
  int signal = 0;
  const siginfo_t* info = nullptr;  // what the signal handler was given; null: none
  const void* context = nullptr;    // the handler's ucontext_t; null: no registers
  // The crashed process, its parent and the crashed thread, as the file names them.
  pid_t process = 0;
  pid_t parent = 0;
  pid_t thread = 0;
};

// Writes an ELF core file of the calling process to `descriptor`, which gdb opens with the
// program: `gdb PROGRAM FILE`. The memory is that of the caller as /proc/self/maps lists it
// (anonymous and privately written memory in full; code and other read-only file mappings only
// by name, since gdb reads them from the files), and the one thread is `thread`, with the
// registers of its signal context.
//
// Meant for a child forked from a crashing process: the child's memory is a copy of the
// crashed process's, and only the crashing thread lives on in it. It takes no lock and does not
// use the heap (its buffers come from mmap), so a crash inside the allocator cannot stop it.
// False when the file could not be written whole (what was written may still open); always
// false on a processor this writer does not know.
bool WriteCoreFile(int descriptor, const CrashedThread& thread);

}  // namespace platform
