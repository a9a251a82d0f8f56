#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/file_record.h"

// Every file of a scan, filed by size, lower-case extension key and fingerprint. It reads as
// an ordered map size -> extension key -> fingerprint -> records (records of one fingerprint in
// the order they were filed), but is kept compactly: a (size, extension) bucket that holds one
// file is one hash slot and one record, and fingerprints live in the records. The index owns
// its records and their name and folder bytes; pointers to them stay valid until Clear().
//
// Not thread-safe: the walk fills it under its own lock; readers start after the walk.
class ScanIndex {
 public:
  ScanIndex();
  ~ScanIndex();
  ScanIndex(const ScanIndex&) = delete;
  ScanIndex& operator=(const ScanIndex&) = delete;

  // Deletes every record and empties the index.
  void Clear();
  bool Empty() const { return recordCount == 0; }
  size_t RecordCount() const { return recordCount; }

  // Keeps a copy of a folder path (with its trailing '/') for the records of that folder.
  std::string_view StoreFolder(std::string_view folder);
  // Keeps a copy of a file name, for a record that takes another path of its file.
  std::string_view StoreName(std::string_view name) { return StoreBytes(name); }

  struct InsertResult {
    FileRecord* record = nullptr;  // the filed copy
    // True when the bucket already held a file; CandidateFileCount has then grown by 1.
    bool joinedBucket = false;
    // The bucket's first record when this insertion made it a pair and that record has no
    // fingerprint yet: the caller takes it now. Null otherwise.
    FileRecord* firstNeedingFingerprint = nullptr;
  };

  // Files a copy of `candidate` (its name is copied; its folder must come from StoreFolder)
  // under (candidate.size, extensionKey). The copy keeps the candidate's fingerprint state.
  InsertResult Insert(const FileRecord& candidate, std::string_view extensionKey);

  // Takes a filed record out of every later visit and of RecordCount(); it stays at its
  // address. For a path that turned out to reach a file already filed under another path.
  void Withdraw(FileRecord& record);

  // A (size, extension) bucket with its records in index order: fingerprints ascending (as
  // signed values), records of one fingerprint in the order they were filed. Records whose
  // fingerprint was never taken or could not be read keep their filing order and sort before
  // the others.
  using BucketVisitor = std::function<void(int64_t size, std::string_view extensionKey,
                                           std::span<FileRecord* const> records)>;
  enum class Buckets { All, Shared };
  // Visits the buckets in index order: sizes ascending, then extension keys byte by byte.
  // Buckets::Shared skips the buckets of one record, which can hold no duplicates. Withdrawn
  // records are left out (a bucket left empty is not visited).
  void VisitBuckets(Buckets which, const BucketVisitor& visit) const;

 private:
  struct Slot {
    uint32_t tail = kNoRecord;  // index of the bucket's last record; kNoRecord: empty slot
    uint32_t tag = 0;           // high bits of the bucket's hash, checked before the record
  };
  static constexpr uint32_t kNoRecord = UINT32_MAX;
  static constexpr size_t kRecordsPerChunk = 4096;
  static constexpr size_t kBytesPerChunk = 64 * 1024;

  FileRecord& RecordAt(uint32_t id) const {
    return recordChunks[id / kRecordsPerChunk][id % kRecordsPerChunk];
  }
  uint32_t ExtensionId(std::string_view extensionKey);
  std::string_view StoreBytes(std::string_view bytes);
  void Grow();

  struct TransparentHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  size_t recordCount = 0;  // not counting withdrawn records
  size_t withdrawnCount = 0;
  std::vector<std::unique_ptr<FileRecord[]>> recordChunks;
  std::vector<std::unique_ptr<char[]>> byteChunks;
  size_t byteChunkUsed = kBytesPerChunk;  // bytes used in the last chunk; full at the start
  std::vector<Slot> slots;                // open addressing, linear probing; size a power of 2
  size_t bucketCount = 0;
  std::unordered_map<std::string, uint32_t, TransparentHash, std::equal_to<>> extensionIds;
  std::vector<std::string_view> extensionKeys;  // by extension id
};
