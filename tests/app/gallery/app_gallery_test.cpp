// The home page and the results wait as the user sees them, in English and Japanese.

#include <gtest/gtest.h>

#include <atomic>

#include "app/start_analye_dlg.h"
#include "dialog_test_support.h"
#include "gallery_folder.h"

namespace {

using namespace ui;

class AppGallery : public GalleryTest {};

TEST_P(AppGallery, ResultsWait) {
  std::atomic<int32_t> listReady{0};
  StartAnalyeDlg dialog(&listReady);
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        PumpFor(450);
        Save(dialog.Handle(), "StartAnalyeDlg");
        dialog.EndDialog(0);
      });
}

INSTANTIATE_TEST_SUITE_P(Languages, AppGallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
