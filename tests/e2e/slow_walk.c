/* Slows the program's folder walk for the end-to-end scenarios that close the window while a
 * scan runs: preloaded (LD_PRELOAD), it makes every fstatat() call, which the walk makes once
 * per folder entry, wait E2E_SLOW_WALK_MS milliseconds first. The program itself has no such
 * switch; nothing else it does calls fstatat(). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

typedef int (*FstatatFunction)(int, const char*, struct stat*, int);

int fstatat(int folder, const char* path, struct stat* status, int flags) {
  static FstatatFunction real = NULL;
  if (!real) real = (FstatatFunction)dlsym(RTLD_NEXT, "fstatat");
  const char* wait = getenv("E2E_SLOW_WALK_MS");
  if (wait) {
    long ms = atol(wait);
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, NULL);
  }
  return real(folder, path, status, flags);
}
