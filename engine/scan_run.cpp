#include "engine/scan_run.h"

#include "engine/file_finder_model.h"

void RunScanThreadSteps(const std::string& rootPath, ScanIndex& index, const CategoryLists& lists,
                        CategoryResults& results) {
  index.Clear();
  results.Clear();
  FileFinderModelProxy::Instance().Scan(rootPath, &index);
  GroupZudirorozs(index, lists, results);
}
