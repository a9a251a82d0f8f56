/*
 * Runs each scan through a back-end built for it and destroyed before completion is flagged.
 */
#include "engine/file_finder_model.h"

#include <memory>
#include <utility>

#include "engine/scan_state.h"
#include "engine/win32_file_finder_model.h"

FileFinderModelProxy& FileFinderModelProxy::Instance() {
  static FileFinderModelProxy instance;
  return instance;
}

void FileFinderModelProxy::Scan(std::string rootPath, ScanIndex* index) {
  {
    std::unique_ptr<IFileFinderModel> backEnd = std::make_unique<Win32FileFinderModel>(filesFilter);
    backEnd->Scan(std::move(rootPath), index);
  }
  // Set only after the block above has destroyed the back-end.
  ScanCompleted = 1;
}
