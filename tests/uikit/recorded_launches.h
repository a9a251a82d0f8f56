#pragma once

#include <string>
#include <vector>

#include "platform/shell/open_document.h"

// Records the documents the program hands to the desktop, instead of opening them, for as long
// as it lives.
class RecordedLaunches {
 public:
  RecordedLaunches() {
    platform::SetDocumentLauncherForTesting([this](const std::string& uri) {
      opened.push_back(uri);
      return true;
    });
  }
  ~RecordedLaunches() { platform::SetDocumentLauncherForTesting({}); }
  RecordedLaunches(const RecordedLaunches&) = delete;
  RecordedLaunches& operator=(const RecordedLaunches&) = delete;

  std::vector<std::string> opened;
};
