// A watcher of the program's crash semaphores for the end-to-end crash scenario:
//
//   zz_semaphore_probe NAME drain   takes every post there is (so that an earlier one is not
//                                   counted), creating the semaphore when missing
//   zz_semaphore_probe NAME take    exits 0 when a post is there to take, 1 when there is none
//
// NAME is the semaphore's name without its leading '/'.

#include <fcntl.h>
#include <semaphore.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "drain") != 0 && std::strcmp(argv[2], "take") != 0)) {
    std::fprintf(stderr, "usage: %s NAME drain|take\n", argv[0]);
    return 2;
  }
  std::string name = std::string("/") + argv[1];
  sem_t* semaphore = sem_open(name.c_str(), O_CREAT, 0600, 0);
  if (semaphore == SEM_FAILED) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), std::strerror(errno));
    return 2;
  }
  if (std::strcmp(argv[2], "drain") == 0) {
    while (sem_trywait(semaphore) == 0) {
    }
    return 0;
  }
  return sem_trywait(semaphore) == 0 ? 0 : 1;
}
