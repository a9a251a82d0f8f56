/*
 * Turns the index's shared buckets into duplicate groups, sorted into categories. Each (size,
 * extension) bucket is classified once by its extension key, then its records, which arrive in
 * fingerprint order, are cut into runs of equal fingerprint state and fingerprint; each run
 * becomes a group keyed by fingerprint and size, with part 0.
 */
#include "engine/grouping.h"

#include <string>

#include "engine/file_keys.h"

Category ClassifyExtension(std::string_view extensionKey, const CategoryLists& lists) {
  // Lower-casing meets the lists' lower-case entries, and the dot and semicolon let only a whole
  // entry match: key "JPG" probes ".jpg;", which ".jpeg;" does not contain.
  std::string probe = LowerAscii("." + std::string(extensionKey) + ";");
  if (lists.photo.find(probe) != std::string::npos) return Category::Photo;
  if (lists.video.find(probe) != std::string::npos) return Category::Video;
  if (lists.officeDoc.find(probe) != std::string::npos) return Category::OfficeDoc;
  if (lists.music.find(probe) != std::string::npos) return Category::Music;
  return Category::Other;
}

void GroupZudirorozs(const ScanIndex& index, const CategoryLists& lists, CategoryResults& results) {
  results.Clear();
  index.VisitBuckets(ScanIndex::Buckets::Shared, [&](int64_t size, std::string_view extensionKey,
                                                     std::span<FileRecord* const> records) {
    CategoryResult& category = results[ClassifyExtension(extensionKey, lists)];
    // Records come in fingerprint order, so the members of a group stand together.
    size_t begin = 0;
    while (begin < records.size()) {
      const FileRecord* first = records[begin];
      size_t end = begin + 1;
      // Both state and fingerprint must match, so an unreadable record whose stored fingerprint is
      // 0 never joins a run of taken fingerprints equal to 0.
      while (end < records.size() && records[end]->fingerprintState == first->fingerprintState &&
             records[end]->fingerprint == first->fingerprint) {
        ++end;
      }
      // Example: fingerprints [unread, 7, 7, 9] give runs of 1, 2 and 1 records; only the pair of
      // 7s becomes a group, adding 2 files and 2 × size bytes.
      if (end - begin >= 2 && first->fingerprintState == FingerprintState::Taken) {
        GroupKey key{first->fingerprint, size};
        category.groupSizes[key] = size;
        for (size_t i = begin; i < end; ++i) {
          category.members.insert({key, records[i]});
          category.totals.fileCount += 1;
          category.totals.byteTotal += size;
        }
      }
      begin = end;
    }
  });
}
