/*
 * Runs the stages in order: clears index and results, walks into the index, groups it, then
 * confirms only under ContentCheck::Full.
 */
#include "engine/scan_run.h"

#include "engine/file_finder_model.h"

void RunScanThreadSteps(const std::string& rootPath, ScanIndex& index, const CategoryLists& lists,
                        CategoryResults& results, ContentCheck check) {
  index.Clear();
  results.Clear();
  FileFinderModelProxy::Instance().Scan(rootPath, &index);
  GroupZudirorozs(index, lists, results);
  if (check == ContentCheck::Full) ConfirmZudirorozs(results);
}
