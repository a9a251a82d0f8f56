#include "engine/fingerprint.h"

#include <cstring>
#include <string>

#include "platform/fs/input_file.h"

namespace {

uint64_t LittleEndian64(const unsigned char* bytes) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

std::optional<int64_t> ComputeFingerprint(int64_t size, const FileRecord* record) {
  if (!record || size <= 0) return std::nullopt;

  // Sample length n, middle offset m and late offset q (0: none).
  int64_t n = size <= 8 ? size : 8;
  int64_t m = size <= 17 ? 0 : size / 2;
  int64_t q = size <= 50 ? 0 : (4 * size) / 5;

  thread_local std::string path;  // one allocation per thread, not per file
  path.assign(record->folder).append(record->name);
  platform::InputFile file;
  std::optional<platform::FileIdentity> identity;
  if (record->inode != 0) identity = platform::FileIdentity{record->device, record->inode};
  if (!file.Open(path, identity)) return std::nullopt;

  unsigned char buffer[50] = {};
  size_t p = 0;
  if (n > 2) {
    if (file.ReadAt(0, buffer, 2) < 0) return std::nullopt;
    n -= 2;
    p = 3;  // buffer byte 2 stays 0
  }
  if (file.ReadAt(m, buffer + p, static_cast<size_t>(n)) < 0) return std::nullopt;
  // Bytes read past buffer byte 7 take no part.
  uint64_t sum = LittleEndian64(buffer);
  if (q > 0) {
    std::memset(buffer, 0, 10);
    if (file.ReadAt(q, buffer + p, static_cast<size_t>(n)) < 0) return std::nullopt;
    sum += LittleEndian64(buffer);  // modulo 2^64
  }
  return static_cast<int64_t>(sum);
}

void TakeFingerprint(FileRecord& record) {
  std::optional<int64_t> fingerprint = ComputeFingerprint(record.size, &record);
  record.fingerprint = fingerprint.value_or(0);
  record.fingerprintState = fingerprint ? FingerprintState::Taken : FingerprintState::Unreadable;
}
