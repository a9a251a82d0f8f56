#pragma once

#include "engine/file_record.h"
#include "engine/scan_options.h"

// The per-file filter the walk asks about every candidate file, on any of its four threads.
class IFilesFilter {
 public:
  virtual ~IFilesFilter() = default;
  // True when the file must be left out of the scan. Must be safe to call from several threads
  // at once and must change nothing.
  virtual bool ShouldSkip(const FileRecord* record) const = 0;
};

// The filter of the user's ScanOptions: size bounds, file-type lists and the hidden-files
// choice. It holds no settings of its own; whatever the filter dialogs have stored in the
// options applies to the next scan.
class FileFinderFilterProxy : public IFilesFilter {
 public:
  // The single filter, created on first use (on the user-interface thread, before any scan).
  static FileFinderFilterProxy& Instance();

  // True (leave out) when `record` or `options` is null, when the size lies outside the
  // bounds, when type lists are set and none holds the file's extension as a whole entry
  // (ListHoldsExtension: a file without an extension passes no list), or, with no list set,
  // when hidden files are not kept and the file is hidden. A file whose type is selected is
  // kept even when hidden.
  bool ShouldSkip(const FileRecord* record) const override;

  const ScanOptions* options = nullptr;  // owned by the home page (or the command line)
};
