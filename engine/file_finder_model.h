#pragma once

#include <string>

#include "engine/files_filter.h"
#include "engine/scan_index.h"

// A scan back-end: walks one folder tree and files every candidate file into an index.
class IFileFinderModel {
 public:
  virtual ~IFileFinderModel() = default;
  // Walks `rootPath` (with or without a trailing '/') and fills `index`. Returns when the walk
  // and every thread it started have ended, early after ScanStopRequested. A root that cannot
  // be listed leaves the index as it was; that is not an error.
  virtual void Scan(std::string rootPath, ScanIndex* index) = 0;
};

// The single door through which a scan starts: builds a fresh back-end for every scan, runs
// it, and discards it, so nothing survives from one scan to the next inside the engine.
class FileFinderModelProxy : public IFileFinderModel {
 public:
  // The single proxy, created on first use (its filesFilter null).
  static FileFinderModelProxy& Instance();

  // Runs one complete scan synchronously on the calling thread (never the user-interface
  // thread), then sets ScanCompleted.
  void Scan(std::string rootPath, ScanIndex* index) override;

  // Consulted by every back-end of this proxy for each file; not owned. Null: every file
  // passes.
  IFilesFilter* filesFilter = nullptr;
};
