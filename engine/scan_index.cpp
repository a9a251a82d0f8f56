/*
 * Files records in chunks of 4096 addressed by id, so a record never moves; names and folders are
 * copied into 64 KiB byte chunks. Each (size, extension id) bucket is one open-addressed slot
 * holding its tail id and a hash tag, and its records form a ring through nextInBucket. Insert
 * files a record and reports when a bucket first becomes a pair, Withdraw only marks a record, and
 * VisitBuckets sorts buckets and records into index order.
 */
#include "engine/scan_index.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/scan_state.h"

namespace {

// Insert uses the high 32 bits of this value as the slot tag and the low bits, masked, as the
// first slot to probe.
uint64_t BucketHash(int64_t size, uint32_t extensionId) {
  // splitmix64 finaliser: sizes cluster at small values and must still spread over the table.
  uint64_t x = static_cast<uint64_t>(size) * 0x9E3779B97F4A7C15ULL + extensionId;
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBULL;
  x ^= x >> 31;
  return x;
}

}  // namespace

ScanIndex::ScanIndex() = default;
ScanIndex::~ScanIndex() = default;

void ScanIndex::Clear() {
  recordCount = 0;
  withdrawnCount = 0;
  recordChunks.clear();
  byteChunks.clear();
  // Marking the last chunk full makes the first small StoreBytes allocate a fresh chunk.
  byteChunkUsed = kBytesPerChunk;
  // With no slots, the first Insert's load test fails and Grow makes 1024.
  slots = {};
  bucketCount = 0;
  extensionIds.clear();
  extensionKeys.clear();
}

std::string_view ScanIndex::StoreBytes(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > kBytesPerChunk / 4) {
    // A long path gets a chunk of its own, so the current chunk's tail is not wasted.
    auto own = std::make_unique<char[]>(bytes.size());
    std::memcpy(own.get(), bytes.data(), bytes.size());
    std::string_view stored(own.get(), bytes.size());
    // Placed before the current chunk, so back() stays the one being filled; with no chunks yet,
    // byteChunkUsed is still full, so no small copy ever lands in this one.
    byteChunks.insert(byteChunks.end() - (byteChunks.empty() ? 0 : 1), std::move(own));
    return stored;
  }
  // Example: with 65000 bytes used, a 600-byte name opens a new chunk and the last 536 bytes stay
  // unused.
  if (byteChunkUsed + bytes.size() > kBytesPerChunk) {
    byteChunks.push_back(std::make_unique<char[]>(kBytesPerChunk));
    byteChunkUsed = 0;
  }
  char* at = byteChunks.back().get() + byteChunkUsed;
  std::memcpy(at, bytes.data(), bytes.size());
  byteChunkUsed += bytes.size();
  return std::string_view(at, bytes.size());
}

std::string_view ScanIndex::StoreFolder(std::string_view folder) {
  return StoreBytes(folder);
}

uint32_t ScanIndex::ExtensionId(std::string_view extensionKey) {
  auto found = extensionIds.find(extensionKey);
  if (found != extensionIds.end()) return found->second;
  auto id = static_cast<uint32_t>(extensionKeys.size());
  extensionIds.emplace(std::string(extensionKey), id);
  // The map's key lives in a node that never moves, so the view stays valid.
  extensionKeys.push_back(extensionIds.find(extensionKey)->first);
  return id;
}

// Slots keep no full hash, so each bucket's hash is rebuilt from its tail record; the power-of-two
// size lets the mask replace a modulo.
void ScanIndex::Grow() {
  std::vector<Slot> old = std::move(slots);
  slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  size_t mask = slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.tail == kNoRecord) continue;
    const FileRecord& record = RecordAt(slot.tail);
    size_t at = BucketHash(record.size, record.extensionId) & mask;
    while (slots[at].tail != kNoRecord) at = (at + 1) & mask;
    slots[at] = slot;
  }
}

ScanIndex::InsertResult ScanIndex::Insert(const FileRecord& candidate,
                                          std::string_view extensionKey) {
  assert(recordCount + withdrawnCount < kNoRecord);
  // Load factor at most 3/4: linear probing stays short and the table small.
  if ((bucketCount + 1) * 4 > slots.size() * 3) Grow();

  // Ids count withdrawn records too, since those keep their place; an id is never reused.
  auto id = static_cast<uint32_t>(recordCount + withdrawnCount);
  if (id % kRecordsPerChunk == 0) {
    recordChunks.push_back(std::make_unique<FileRecord[]>(kRecordsPerChunk));
  }
  ++recordCount;
  FileRecord& record = RecordAt(id);
  record = candidate;
  record.name = StoreBytes(candidate.name);
  record.extensionId = ExtensionId(extensionKey);
  // A record alone is a ring of one, pointing at itself.
  record.nextInBucket = id;

  uint64_t hash = BucketHash(record.size, record.extensionId);
  auto tag = static_cast<uint32_t>(hash >> 32);
  size_t mask = slots.size() - 1;
  size_t at = hash & mask;
  InsertResult result;
  result.record = &record;
  for (;; at = (at + 1) & mask) {
    Slot& slot = slots[at];
    if (slot.tail == kNoRecord) {
      slot = Slot{id, tag};
      ++bucketCount;
      return result;
    }
    if (slot.tag != tag) continue;
    FileRecord& tail = RecordAt(slot.tail);
    // An equal tag can still be another bucket, so size and extension are compared before joining.
    if (tail.size != record.size || tail.extensionId != record.extensionId) continue;
    // The bucket is a ring through nextInBucket, entered at its tail: tail -> first -> ...
    bool wasSingle = tail.nextInBucket == slot.tail;
    // The new record goes after the tail and becomes the tail: ring A->A plus B gives A->B->A,
    // then C gives A->B->C->A, with A still first.
    record.nextInBucket = tail.nextInBucket;
    tail.nextInBucket = id;
    slot.tail = id;
    result.joinedBucket = true;
    // Only when a bucket becomes a pair; later joins find its first record already reported.
    if (wasSingle && tail.fingerprintState == FingerprintState::NotTaken) {
      result.firstNeedingFingerprint = &tail;
    }
    // Only the joining record is counted here; a bucket's first record is not.
    CandidateFileCount.fetch_add(1);
    return result;
  }
}

void ScanIndex::Withdraw(FileRecord& record) {
  // A second call changes nothing, so the counts stay true; the record remains in its ring.
  if (record.withdrawn) return;
  record.withdrawn = true;
  --recordCount;
  ++withdrawnCount;
}

void ScanIndex::VisitBuckets(Buckets which, const BucketVisitor& visit) const {
  std::vector<uint32_t> tails;
  for (const Slot& slot : slots) {
    if (slot.tail == kNoRecord) continue;
    // A ring of one is skipped without walking it; buckets that fall below two live records are
    // caught after the walk.
    if (which == Buckets::Shared && RecordAt(slot.tail).nextInBucket == slot.tail) continue;
    tails.push_back(slot.tail);
  }
  std::sort(tails.begin(), tails.end(), [this](uint32_t a, uint32_t b) {
    const FileRecord& left = RecordAt(a);
    const FileRecord& right = RecordAt(b);
    if (left.size != right.size) return left.size < right.size;
    return extensionKeys[left.extensionId] < extensionKeys[right.extensionId];
  });
  std::vector<FileRecord*> records;
  for (uint32_t tail : tails) {
    records.clear();
    // The tail points at the first record, so walking from there to the tail gives filing order.
    uint32_t id = RecordAt(tail).nextInBucket;  // the first record
    for (;;) {
      if (!RecordAt(id).withdrawn) records.push_back(&RecordAt(id));
      if (id == tail) break;
      id = RecordAt(id).nextInBucket;
    }
    if (records.empty() || (which == Buckets::Shared && records.size() < 2)) continue;
    std::stable_sort(records.begin(), records.end(), [](const FileRecord* a, const FileRecord* b) {
      // An unreadable record's fingerprint is no fingerprint: sorted among the taken ones, its
      // 0 would stand between two files whose fingerprint is 0 and part their group.
      bool aTaken = a->fingerprintState == FingerprintState::Taken;
      bool bTaken = b->fingerprintState == FingerprintState::Taken;
      // A record without a taken fingerprint sorts first; two such records compare equal, and the
      // stable sort keeps their filing order.
      if (aTaken != bTaken) return !aTaken;
      return aTaken && a->fingerprint < b->fingerprint;
    });
    const FileRecord& first = *records.front();
    visit(first.size, extensionKeys[first.extensionId], records);
  }
}
