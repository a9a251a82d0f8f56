#include "platform/process/core_file.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/procfs.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <asm/prctl.h>
#endif

namespace platform {
namespace {

// Nothing here may lock or allocate: see the header. Text is handled as byte ranges of buffers
// that come from mmap.

constexpr size_t kMapsTextBytes = 64 << 20;  // room for /proc/self/smaps, ~50,000 mappings
constexpr size_t kMaxSegments = 65000;       // the program header count must stay below 65535
constexpr size_t kWriteChunk = 1 << 20;

void* MapAnonymous(size_t bytes) {
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

// Reads the whole of a /proc file into `buffer`; the length read (at most `capacity`).
size_t ReadProcFile(const char* path, char* buffer, size_t capacity) {
  int descriptor = open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return 0;
  size_t done = 0;
  while (done < capacity) {
    ssize_t got = read(descriptor, buffer + done, capacity - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  close(descriptor);
  return done;
}

bool WriteAt(int descriptor, const void* bytes, size_t length, off_t offset) {
  const char* from = static_cast<const char*>(bytes);
  while (length > 0) {
    ssize_t put = pwrite(descriptor, from, length, offset);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    from += put;
    length -= static_cast<size_t>(put);
    offset += put;
  }
  return true;
}

struct Segment {
  uint64_t start = 0;
  uint64_t end = 0;
  uint64_t fileOffset = 0;  // of the mapped file, for NT_FILE
  uint32_t flags = 0;       // PF_R | PF_W | PF_X
  bool shared = false;
  const char* path = nullptr;  // into the maps text, not terminated; null: anonymous
  size_t pathLength = 0;
  // From /proc/self/smaps; unknown when only /proc/self/maps could be read.
  bool detailsKnown = false;
  uint64_t anonymousKb = 0;  // pages written since mapped (copied on write)
  bool neverDump = false;    // VmFlags dd (madvise DONTDUMP), io or pf (device memory)
  bool withContent = false;  // false: only the range is recorded; gdb reads the mapped file
};

bool StartsWith(const char* text, size_t length, const char* prefix) {
  size_t prefixLength = std::strlen(prefix);
  return length >= prefixLength && std::memcmp(text, prefix, prefixLength) == 0;
}

bool Equals(const char* text, size_t length, const char* other) {
  return length == std::strlen(other) && std::memcmp(text, other, length) == 0;
}

// What the kernel's own core dumps keep by default: anonymous memory (private or shared) and
// file mappings the process has written to (data, and the relocated tables that gdb needs to
// find the shared libraries) in full; code and untouched read-only data by name only. Device
// memory is never read: reading it can hang or have side effects.
bool KeepsContent(const Segment& segment) {
  if (!(segment.flags & PF_R) || segment.neverDump) return false;
  const char* path = segment.path;
  size_t length = segment.pathLength;
  if (!path) return true;
  if (path[0] == '[') {
    return !Equals(path, length, "[vvar]") && !Equals(path, length, "[vvar_vclock]") &&
           !Equals(path, length, "[vsyscall]");
  }
  if (StartsWith(path, length, "/dev/zero") || StartsWith(path, length, "/memfd:") ||
      StartsWith(path, length, "/SYSV")) {
    return true;
  }
  if (StartsWith(path, length, "/dev/") || segment.shared) return false;
  if (segment.detailsKnown) return segment.anonymousKb > 0;
  // Without the details: every private mapping that is not code may have been written.
  return !(segment.flags & PF_X);
}

uint64_t ParseNumber(const char*& at, const char* end, int base) {
  uint64_t value = 0;
  for (; at < end; ++at) {
    char c = *at;
    int digit = c >= '0' && c <= '9'                 ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
    if (digit < 0) break;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  return value;
}

void SkipField(const char*& at, const char* end) {
  while (at < end && *at != ' ') ++at;
  while (at < end && *at == ' ') ++at;
}

// The first line of a mapping in /proc/self/maps and smaps:
// "start-end perms offset major:minor inode   path".
bool ParseMappingLine(const char* line, const char* end, Segment& segment) {
  const char* at = line;
  segment = Segment{};
  segment.start = ParseNumber(at, end, 16);
  if (at >= end || *at != '-') return false;
  ++at;
  segment.end = ParseNumber(at, end, 16);
  if (at >= end || *at != ' ' || segment.end <= segment.start) return false;
  ++at;
  if (end - at < 4) return false;
  const char* perms = at;
  segment.flags =
      (perms[0] == 'r' ? PF_R : 0) | (perms[1] == 'w' ? PF_W : 0) | (perms[2] == 'x' ? PF_X : 0);
  segment.shared = perms[3] == 's';
  SkipField(at, end);
  segment.fileOffset = ParseNumber(at, end, 16);
  while (at < end && *at == ' ') ++at;
  SkipField(at, end);  // device
  SkipField(at, end);  // inode, then the blanks before the path
  segment.path = at < end ? at : nullptr;
  segment.pathLength = static_cast<size_t>(end - at);
  return true;
}

// One "Key: value" line of smaps that the choice above needs.
void ParseDetailLine(const char* line, const char* end, Segment& segment) {
  size_t length = static_cast<size_t>(end - line);
  if (StartsWith(line, length, "Anonymous:")) {
    const char* at = line + 10;
    while (at < end && *at == ' ') ++at;
    segment.anonymousKb = ParseNumber(at, end, 10);
  } else if (StartsWith(line, length, "VmFlags:")) {
    for (const char* at = line + 8; at < end;) {
      while (at < end && *at == ' ') ++at;
      const char* token = at;
      while (at < end && *at != ' ') ++at;
      size_t tokenLength = static_cast<size_t>(at - token);
      if (Equals(token, tokenLength, "dd") || Equals(token, tokenLength, "io") ||
          Equals(token, tokenLength, "pf")) {
        segment.neverDump = true;
      }
    }
  }
}

// Notes are a header, the name "CORE" and the content, each padded to 4 bytes.
size_t NoteSize(size_t contentBytes) {
  return sizeof(Elf64_Nhdr) + 8 + ((contentBytes + 3) & ~size_t{3});
}

char* PutNote(char* at, uint32_t type, const void* content, size_t contentBytes) {
  Elf64_Nhdr header{};
  header.n_namesz = 5;
  header.n_descsz = static_cast<Elf64_Word>(contentBytes);
  header.n_type = type;
  std::memcpy(at, &header, sizeof header);
  at += sizeof header;
  std::memcpy(at, "CORE\0\0\0\0", 8);
  at += 8;
  std::memcpy(at, content, contentBytes);
  return at + ((contentBytes + 3) & ~size_t{3});
}

#if defined(__x86_64__)
constexpr Elf64_Half kMachine = EM_X86_64;

void FillRegisters(const ucontext_t& context, elf_gregset_t& registers) {
  const greg_t* g = context.uc_mcontext.gregs;
  user_regs_struct r{};
  r.r15 = static_cast<uint64_t>(g[REG_R15]);
  r.r14 = static_cast<uint64_t>(g[REG_R14]);
  r.r13 = static_cast<uint64_t>(g[REG_R13]);
  r.r12 = static_cast<uint64_t>(g[REG_R12]);
  r.rbp = static_cast<uint64_t>(g[REG_RBP]);
  r.rbx = static_cast<uint64_t>(g[REG_RBX]);
  r.r11 = static_cast<uint64_t>(g[REG_R11]);
  r.r10 = static_cast<uint64_t>(g[REG_R10]);
  r.r9 = static_cast<uint64_t>(g[REG_R9]);
  r.r8 = static_cast<uint64_t>(g[REG_R8]);
  r.rax = static_cast<uint64_t>(g[REG_RAX]);
  r.rcx = static_cast<uint64_t>(g[REG_RCX]);
  r.rdx = static_cast<uint64_t>(g[REG_RDX]);
  r.rsi = static_cast<uint64_t>(g[REG_RSI]);
  r.rdi = static_cast<uint64_t>(g[REG_RDI]);
  r.orig_rax = ~uint64_t{0};  // not in a system call
  r.rip = static_cast<uint64_t>(g[REG_RIP]);
  r.eflags = static_cast<uint64_t>(g[REG_EFL]);
  r.rsp = static_cast<uint64_t>(g[REG_RSP]);
  // cs, gs, fs and (on newer kernels) ss share one word of the signal context.
  auto selectors = static_cast<uint64_t>(g[REG_CSGSFS]);
  r.cs = selectors & 0xFFFF;
  r.gs = (selectors >> 16) & 0xFFFF;
  r.fs = (selectors >> 32) & 0xFFFF;
  r.ss = (selectors >> 48) & 0xFFFF;
  if (r.ss == 0) r.ss = 0x2B;  // the user data segment of every x86-64 Linux process
  // The child runs on the crashed thread's copy, so its thread pointer is that thread's.
  unsigned long base = 0;
  if (syscall(SYS_arch_prctl, ARCH_GET_FS, &base) == 0) r.fs_base = base;
  if (syscall(SYS_arch_prctl, ARCH_GET_GS, &base) == 0) r.gs_base = base;
  static_assert(sizeof r == sizeof registers);
  std::memcpy(&registers, &r, sizeof r);
}

// The x87/SSE state: the kernel's layout of NT_FPREGSET is the signal context's.
bool FillFloatingPoint(const ucontext_t& context, elf_fpregset_t& registers) {
  if (!context.uc_mcontext.fpregs) return false;
  static_assert(sizeof registers == sizeof *context.uc_mcontext.fpregs);
  std::memcpy(&registers, context.uc_mcontext.fpregs, sizeof registers);
  return true;
}
#endif

}  // namespace

bool WriteCoreFile(int descriptor, const CrashedThread& thread) {
#if !defined(__x86_64__)
  (void)descriptor;
  (void)thread;
  return false;
#else
  const uint64_t pageSize = getauxval(AT_PAGESZ) ? getauxval(AT_PAGESZ) : 4096;
  auto* mapsText = static_cast<char*>(MapAnonymous(kMapsTextBytes));
  auto* segments = static_cast<Segment*>(MapAnonymous(kMaxSegments * sizeof(Segment)));
  if (!mapsText || !segments) return false;
  auto isOurs = [&](const Segment& segment) {
    auto start = reinterpret_cast<uint64_t>(mapsText);
    auto array = reinterpret_cast<uint64_t>(segments);
    return (segment.start < start + kMapsTextBytes && segment.end > start) ||
           (segment.start < array + kMaxSegments * sizeof(Segment) && segment.end > array);
  };

  // smaps says which file mappings were written to and which must never be read; maps, the
  // fallback, only what is mapped.
  size_t textLength = ReadProcFile("/proc/self/smaps", mapsText, kMapsTextBytes);
  bool detailed = textLength > 0 && textLength < kMapsTextBytes;
  if (!detailed) textLength = ReadProcFile("/proc/self/maps", mapsText, kMapsTextBytes);
  size_t count = 0;
  Segment current;
  bool inMapping = false;
  auto finishMapping = [&] {
    if (inMapping && !isOurs(current) && count < kMaxSegments) {
      current.detailsKnown = detailed;
      current.withContent = KeepsContent(current);
      segments[count++] = current;
    }
    inMapping = false;
  };
  for (const char* line = mapsText; line < mapsText + textLength;) {
    const char* end = static_cast<const char*>(
        std::memchr(line, '\n', static_cast<size_t>(mapsText + textLength - line)));
    if (!end) break;  // a line cut off by a full buffer
    // A mapping's first line starts with its address; its detail lines with a name.
    if ((*line >= '0' && *line <= '9') || (*line >= 'a' && *line <= 'f')) {
      finishMapping();
      inMapping = ParseMappingLine(line, end, current);
    } else if (inMapping) {
      ParseDetailLine(line, end, current);
    }
    line = end + 1;
  }
  finishMapping();

  // The notes: the thread, the process, the signal, the auxiliary vector (gdb finds where a
  // position-independent program was loaded through it), the mapped files, the FPU state.
  elf_prstatus status{};
  status.pr_info.si_signo = thread.signal;
  if (thread.info) {
    status.pr_info.si_code = thread.info->si_code;
    status.pr_info.si_errno = thread.info->si_errno;
  }
  status.pr_cursig = static_cast<short>(thread.signal);
  status.pr_pid = thread.thread;
  status.pr_ppid = thread.parent;
  status.pr_pgrp = getpgrp();
  status.pr_sid = getsid(0);
  elf_fpregset_t floating{};
  bool hasFloating = false;
  if (thread.context) {
    const auto& context = *static_cast<const ucontext_t*>(thread.context);
    FillRegisters(context, status.pr_reg);
    hasFloating = FillFloatingPoint(context, floating);
  }

  elf_prpsinfo process{};
  process.pr_pid = thread.process;
  process.pr_ppid = status.pr_ppid;
  process.pr_pgrp = status.pr_pgrp;
  process.pr_sid = status.pr_sid;
  process.pr_uid = getuid();
  process.pr_gid = getgid();
  process.pr_sname = 'R';
  char commandLine[sizeof process.pr_psargs] = {};
  size_t commandLength = ReadProcFile("/proc/self/cmdline", commandLine, sizeof commandLine - 1);
  for (size_t i = 0; i < commandLength; ++i) {
    if (commandLine[i] == '\0') commandLine[i] = ' ';
  }
  std::memcpy(process.pr_psargs, commandLine, sizeof process.pr_psargs);
  const char* name = commandLine;
  for (size_t i = 0; i < commandLength && commandLine[i] != ' '; ++i) {
    if (commandLine[i] == '/') name = commandLine + i + 1;
  }
  for (size_t i = 0; i + 1 < sizeof process.pr_fname && name[i] && name[i] != ' '; ++i) {
    process.pr_fname[i] = name[i];
  }

  siginfo_t signalInfo{};
  if (thread.info) signalInfo = *thread.info;
  signalInfo.si_signo = thread.signal;

  char auxv[4096];
  size_t auxvLength = ReadProcFile("/proc/self/auxv", auxv, sizeof auxv);

  // NT_FILE: count, page size, then (start, end, offset in pages) per file, then the names.
  size_t fileCount = 0;
  size_t fileNameBytes = 0;
  for (size_t i = 0; i < count; ++i) {
    if (segments[i].path && segments[i].path[0] == '/') {
      ++fileCount;
      fileNameBytes += segments[i].pathLength + 1;
    }
  }
  size_t fileNoteBytes = 2 * sizeof(uint64_t) + fileCount * 3 * sizeof(uint64_t) + fileNameBytes;

  size_t notesBytes = NoteSize(sizeof status) + NoteSize(sizeof process) +
                      NoteSize(sizeof signalInfo) + NoteSize(auxvLength) + NoteSize(fileNoteBytes) +
                      (hasFloating ? NoteSize(sizeof floating) : 0);
  size_t headerBytes = sizeof(Elf64_Ehdr) + (count + 1) * sizeof(Elf64_Phdr);
  size_t headBytes = headerBytes + notesBytes;
  auto* head = static_cast<char*>(MapAnonymous(headBytes + fileNoteBytes));
  if (!head) return false;
  char* fileNote = head + headBytes;  // built here, then copied into its note

  auto* fileWords = reinterpret_cast<uint64_t*>(fileNote);
  fileWords[0] = fileCount;
  fileWords[1] = pageSize;
  char* fileNames = fileNote + 2 * sizeof(uint64_t) + fileCount * 3 * sizeof(uint64_t);
  for (size_t i = 0, k = 0; i < count; ++i) {
    const Segment& segment = segments[i];
    if (!segment.path || segment.path[0] != '/') continue;
    fileWords[2 + 3 * k] = segment.start;
    fileWords[3 + 3 * k] = segment.end;
    fileWords[4 + 3 * k] = segment.fileOffset / pageSize;
    std::memcpy(fileNames, segment.path, segment.pathLength);
    fileNames[segment.pathLength] = '\0';
    fileNames += segment.pathLength + 1;
    ++k;
  }

  Elf64_Ehdr elf{};
  std::memcpy(elf.e_ident, ELFMAG, SELFMAG);
  elf.e_ident[EI_CLASS] = ELFCLASS64;
  elf.e_ident[EI_DATA] = ELFDATA2LSB;
  elf.e_ident[EI_VERSION] = EV_CURRENT;
  elf.e_ident[EI_OSABI] = ELFOSABI_NONE;
  elf.e_type = ET_CORE;
  elf.e_machine = kMachine;
  elf.e_version = EV_CURRENT;
  elf.e_phoff = sizeof(Elf64_Ehdr);
  elf.e_ehsize = sizeof(Elf64_Ehdr);
  elf.e_phentsize = sizeof(Elf64_Phdr);
  elf.e_phnum = static_cast<Elf64_Half>(count + 1);
  std::memcpy(head, &elf, sizeof elf);

  auto* programHeaders = reinterpret_cast<Elf64_Phdr*>(head + sizeof elf);
  Elf64_Phdr& notes = programHeaders[0];
  notes = {};
  notes.p_type = PT_NOTE;
  notes.p_offset = headerBytes;
  notes.p_filesz = notesBytes;
  notes.p_align = 4;

  char* note = head + headerBytes;
  note = PutNote(note, NT_PRSTATUS, &status, sizeof status);
  note = PutNote(note, NT_PRPSINFO, &process, sizeof process);
  note = PutNote(note, NT_SIGINFO, &signalInfo, sizeof signalInfo);
  note = PutNote(note, NT_AUXV, auxv, auxvLength);
  note = PutNote(note, NT_FILE, fileNote, fileNoteBytes);
  if (hasFloating) PutNote(note, NT_FPREGSET, &floating, sizeof floating);

  uint64_t offset = (headBytes + pageSize - 1) / pageSize * pageSize;
  for (size_t i = 0; i < count; ++i) {
    const Segment& segment = segments[i];
    Elf64_Phdr& header = programHeaders[i + 1];
    header = {};
    header.p_type = PT_LOAD;
    header.p_flags = segment.flags;
    header.p_vaddr = segment.start;
    header.p_memsz = segment.end - segment.start;
    header.p_filesz = segment.withContent ? header.p_memsz : 0;
    header.p_offset = offset;
    header.p_align = pageSize;
    offset += header.p_filesz;
  }
  bool complete = WriteAt(descriptor, head, headBytes, 0);

  // Memory straight from the mappings: a page that cannot be read (a file mapping beyond its
  // file's end, a page given back to the kernel) makes write() fail with EFAULT instead of
  // faulting, and stays a hole of zeros in the file.
  for (size_t i = 0; i < count; ++i) {
    const Elf64_Phdr& header = programHeaders[i + 1];
    for (uint64_t done = 0; done < header.p_filesz;) {
      uint64_t chunk = header.p_filesz - done < kWriteChunk ? header.p_filesz - done : kWriteChunk;
      auto* from = reinterpret_cast<const char*>(header.p_vaddr + done);
      auto at = static_cast<off_t>(header.p_offset + done);
      if (!WriteAt(descriptor, from, chunk, at)) {
        for (uint64_t page = 0; page < chunk; page += pageSize) {
          WriteAt(descriptor, from + page, pageSize, at + static_cast<off_t>(page));
        }
      }
      done += chunk;
    }
  }
  if (ftruncate(descriptor, static_cast<off_t>(offset)) != 0) complete = false;
  return complete;
#endif
}

}  // namespace platform
