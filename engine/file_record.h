#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Attribute bits of FileRecord::attributes, made up from what the file system tells.
constexpr uint32_t kAttributeReadOnly = 0x01;  // the owner may not write
// The name, or the name of a folder between the scan's root and the file, starts with '.'.
constexpr uint32_t kAttributeHidden = 0x02;
constexpr uint32_t kAttributeFolder = 0x10;
constexpr uint32_t kAttributeArchive = 0x20;  // a regular file

// Bits of FileRecord::flags.
constexpr uint8_t kRecordRemoved = 0x01;  // set by the results side once the file is trashed

enum class FingerprintState : uint8_t {
  NotTaken,    // the file was alone in its (size, extension) bucket and never opened
  Taken,       // `fingerprint` holds the file's fingerprint
  Unreadable,  // the file could not be opened or read: it is never grouped
};

// One file found by a scan. Records are created by the walk and owned by the ScanIndex, which
// keeps them at fixed addresses until it is cleared (the start of the next scan); the grouping
// and the results side share them by pointer.
struct FileRecord {
  // The file name, without folder.
  std::string_view name;
  // The folder with its trailing '/'. Every record of one folder points at the same bytes,
  // kept by the ScanIndex.
  std::string_view folder;
  int64_t size = 0;  // bytes, always greater than 0
  // What the removal checks before it touches the file: it must still be this file, unchanged.
  int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970 (UTC)
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t fingerprint = 0;  // meaningful only when fingerprintState is Taken
  uint32_t attributes = 0;  // kAttribute* bits
  uint8_t flags = 0;        // kRecord* bits; the scan creates every record with 0
  FingerprintState fingerprintState = FingerprintState::NotTaken;

  // Kept by the ScanIndex: the record's (size, extension) bucket is a ring of records.
  bool withdrawn = false;  // filed, then found to be another path of a filed file
  uint32_t extensionId = 0;
  uint32_t nextInBucket = 0;

  std::string FullPath() const {
    std::string path;
    path.reserve(folder.size() + name.size());
    path.append(folder).append(name);
    return path;
  }
};
