#include "engine/fingerprint.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/fs/folder_reader.h"
#include "platform/fs/input_file.h"

namespace {

// Up to this many bytes from the start, one read replaces the three: the samples of a small
// file lie on the same page or two, so the single read costs no more I/O and fewer calls.
constexpr int64_t kOneReadSpan = 4096;

uint64_t LittleEndian64(const unsigned char* bytes) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

std::optional<platform::FileIdentity> IdentityOf(const FileRecord& record) {
  if (record.inode == 0) return std::nullopt;
  return platform::FileIdentity{record.device, record.inode};
}

void Store(FileRecord& record, std::optional<int64_t> fingerprint) {
  record.fingerprint = fingerprint.value_or(0);
  record.fingerprintState = fingerprint ? FingerprintState::Taken : FingerprintState::Unreadable;
}

}  // namespace

std::optional<int64_t> SampleFingerprint(const platform::InputFile& file, int64_t size) {
  if (size <= 0) return std::nullopt;
  // Sample length n, middle offset m and late offset q (0: none).
  int64_t n = size <= 8 ? size : 8;
  int64_t m = size <= 17 ? 0 : size / 2;
  int64_t q = size <= 50 ? 0 : (4 * size) / 5;
  size_t head = n > 2 ? 2 : 0;  // bytes read from the start first
  size_t p = n > 2 ? 3 : 0;     // where the samples go in the buffer; byte 2 stays 0
  auto length = static_cast<size_t>(n) - head;

  unsigned char start[kOneReadSpan];
  int64_t span =
      std::max(static_cast<int64_t>(head), std::max(m, q) + static_cast<int64_t>(length));
  bool oneRead = span <= kOneReadSpan;
  if (oneRead) {
    int64_t got = file.ReadAt(0, start, static_cast<size_t>(span));
    if (got < 0) return std::nullopt;
    std::memset(start + got, 0, static_cast<size_t>(span - got));  // past the end reads 0
  }
  // Reads `count` bytes at `offset` into `target`; a short read leaves the rest as it was (0).
  auto read = [&](int64_t offset, unsigned char* target, size_t count) {
    if (oneRead) {
      std::memcpy(target, start + offset, count);
      return true;
    }
    return file.ReadAt(offset, target, count) >= 0;
  };

  unsigned char buffer[50] = {};
  if (head > 0 && !read(0, buffer, head)) return std::nullopt;
  if (!read(m, buffer + p, length)) return std::nullopt;
  // Bytes read past buffer byte 7 take no part.
  uint64_t sum = LittleEndian64(buffer);
  if (q > 0) {
    std::memset(buffer, 0, 10);
    if (!read(q, buffer + p, length)) return std::nullopt;
    sum += LittleEndian64(buffer);  // modulo 2^64
  }
  return static_cast<int64_t>(sum);
}

bool OpenRecordedFile(const FileRecord& record, platform::InputFile& file,
                      platform::FileStatus* status, const platform::FolderHandle* folder) {
  thread_local std::string path;  // one allocation per thread, not per file
  if (folder) {
    path.assign(record.name);  // NUL-terminated, unlike the view
    return file.OpenIn(*folder, path.c_str(), IdentityOf(record), status);
  }
  path.assign(record.folder).append(record.name);
  return file.Open(path, IdentityOf(record), status);
}

std::optional<int64_t> ComputeFingerprint(int64_t size, const FileRecord* record) {
  if (!record || size <= 0) return std::nullopt;
  platform::InputFile file;
  if (!OpenRecordedFile(*record, file)) return std::nullopt;
  return SampleFingerprint(file, size);
}

void TakeFingerprint(FileRecord& record) {
  Store(record, ComputeFingerprint(record.size, &record));
}

void TakeFingerprint(FileRecord& record, const platform::FolderReader& folder) {
  // The view ends where the stored name ends; a NUL-terminated copy is needed for the call.
  thread_local std::string name;
  name.assign(record.name);
  platform::InputFile file;
  if (!file.OpenIn(folder, name.c_str())) {
    Store(record, std::nullopt);
    return;
  }
  Store(record, SampleFingerprint(file, record.size));
}
