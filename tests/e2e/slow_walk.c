/* Slows the program down for the end-to-end scenarios that close the window while work runs.
 * Preloaded (LD_PRELOAD), it makes
 *   - every fstatat() call of a thread other than the main one, which the folder walk makes once
 *     per folder entry, wait E2E_SLOW_WALK_MS milliseconds first (the main thread starts the
 *     window, and fontconfig stats its whole font tree there);
 *   - every rename() and renameat() call of a thread other than the main one, by which the
 *     removal's worker moves a file into the trash, wait E2E_SLOW_TRASH_MS milliseconds first
 *     (the main thread writes the settings file by a rename).
 * The program itself has no such switches. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static void Pause(const char* variable) {
  const char* wait = getenv(variable);
  if (!wait) return;
  long ms = atol(wait);
  struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, NULL);
}

typedef int (*FstatatFunction)(int, const char*, struct stat*, int);
typedef int (*RenameFunction)(const char*, const char*);
typedef int (*RenameatFunction)(int, const char*, int, const char*);

int fstatat(int folder, const char* path, struct stat* status, int flags) {
  static FstatatFunction real = NULL;
  if (!real) real = (FstatatFunction)dlsym(RTLD_NEXT, "fstatat");
  if (gettid() != getpid()) Pause("E2E_SLOW_WALK_MS");
  return real(folder, path, status, flags);
}

int rename(const char* from, const char* to) {
  static RenameFunction real = NULL;
  if (!real) real = (RenameFunction)dlsym(RTLD_NEXT, "rename");
  if (gettid() != getpid()) Pause("E2E_SLOW_TRASH_MS");
  return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static RenameatFunction real = NULL;
  if (!real) real = (RenameatFunction)dlsym(RTLD_NEXT, "renameat");
  if (gettid() != getpid()) Pause("E2E_SLOW_TRASH_MS");
  return real(fromFolder, from, toFolder, to);
}
