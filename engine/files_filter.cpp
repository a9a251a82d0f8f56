/*
 * Decides for each file record whether the scan drops it, using the size bounds, type lists and
 * hidden-file option of its options.
 */
#include "engine/files_filter.h"

#include "engine/file_keys.h"

FileFinderFilterProxy& FileFinderFilterProxy::Instance() {
  static FileFinderFilterProxy instance;
  return instance;
}

namespace {

bool SizePasses(int64_t size, int64_t lower, int64_t upper) {
  if (upper > 0 && lower > 0) {
    // Bounds the wrong way round keep the files outside the gap between them.
    return upper > lower ? (size >= lower && size <= upper) : (size <= upper || size >= lower);
  }
  if (upper > 0) return size <= upper;
  if (lower > 0) return size >= lower;
  return true;
}

}  // namespace

bool FileFinderFilterProxy::ShouldSkip(const FileRecord* record) const {
  if (!record || !options) return true;
  if (!SizePasses(record->size, options->minSize, options->maxSize)) return true;
  bool anyListSet = false;
  for (const std::string& list : options->typeLists) {
    if (list.empty()) continue;
    anyListSet = true;
    // A listed file is kept before the hidden check, so a type list overrides keepHiddenFiles.
    if (ListHoldsExtension(list, record->name)) return false;
  }
  if (!options->keepHiddenFiles && (record->attributes & kAttributeHidden)) return true;
  // With no list set, every other file passes; with lists set, an unlisted file is skipped.
  return anyListSet;
}
