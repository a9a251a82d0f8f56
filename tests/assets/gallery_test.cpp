// The gallery: every window element and dialog of the program's skin, drawn through the real
// toolkit from the files the build puts beside the program (build/bin), in English and in
// Japanese, saved as build/gallery/<language>/<element>.png to be looked at. Nothing is compared
// against stored pictures; the checks here are that each window was built from its element and
// drawn.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sel_file_type_wnd.h"
#include "dialog_test_support.h"
#include "gallery_folder.h"
#include "gallery_windows.h"
#include "platform/ui/device_context.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "results/scan_result_page_wnd.h"
#include "ui_test_support.h"
#include "uikit/common_tip_dlg.h"
#include "uikit/format_translated.h"
#include "uikit/kest_message_box.h"
#include "uikit/skin_resources.h"

namespace {

using namespace ui;

SkinResources& Skin() {
  return SkinResources::Instance();
}
std::string T(std::string_view key) {
  return Skin().TranslateCaption(key);
}

// Draws a picture of the skin folder at its own size.
void DrawFile(DeviceContext& dc, const char* file, Point at) {
  SkinResources::DrawSkinImage(SkinResources::LoadSkinImageFile(file), dc, at.x, at.y);
}

class Gallery : public GalleryTest {
 protected:
  void SetUp() override {
    GalleryTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(T("caption").empty()) << "no language file in " << ZZ_BIN_DIR;
  }

  // Runs the main window (1000 × 647, the program's caption) with `page` in its client area as
  // the main window places its pages, and calls `script` inside its loop.
  void WithMainWindow(UiCtrl::UiSdkWndBase* page,
                      const std::function<void(HomeBaseDialog&)>& script) {
    HomeBaseDialog main(HomeBaseDialog::kHomeTemplate);
    RunScripted(
        main, [&] { return main.DoModal(); },
        [&] {
          SetWindowText(main.Handle(), T("caption"));
          if (page) {
            Rect client = GetClientRect(main.ClientWindow()).Inflate(-2, -2);
            client.top = -1;
            ASSERT_TRUE(page->Create(main.ClientWindow(), client, WS_VISIBLE));
          }
          PumpUntilIdle();
          script(main);
          main.EndDialog(0);
        });
  }

  // Runs `dialog` and saves it as `name` once it has drawn; `script` may set it up first.
  void SaveDialog(HomeBaseDialog& dialog, const std::string& name,
                  const std::function<void()>& script = {}) {
    intptr_t result = RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          if (script) script();
          Save(dialog.Handle(), name);
          dialog.EndDialog(0);
        });
    EXPECT_EQ(result, 0) << name;
  }
};

// The results page as the main window makes it, before a scan fills it (its filled states are
// in the results page's own gallery, build/gallery/<language>/results_*.png).
TEST_P(Gallery, ResultsPage) {
  UiCtrl::ScanResultPageWnd page;
  WithMainWindow(&page, [&](HomeBaseDialog& main) {
    EXPECT_EQ(page.Items().size(), 10u);
    Save(main.Handle(), "ScanResultPageWnd");
  });
}

TEST_P(Gallery, MessageBoxAndWaitTip) {
  // The exit question, as the main window asks it.
  KestMessageBox box({}, KestMessageBox::kDefaultTextColor);
  box.SetMessage(T("ExitNow"));
  box.SetTitle(T("caption"));
  box.SetType(MB_YESNO | MB_ICONQUESTION);
  SaveDialog(box, "MessageBox");

  std::atomic<int32_t> finished{0};
  CommonTipDlg tip({}, T("Refreshing"), &finished);
  SaveDialog(tip, "CommonTipDlg", [&] { PumpFor(350); });
}

// The skin's warning tip, which no window of the program uses yet, as its design draws it over
// the items of its element. Every other window is real; its pictures come from its own gallery
// (tests/engine/dialogs/gallery, tests/app/gallery, tests/results/gallery).
TEST_P(Gallery, Dialogs) {
  using gallery::Dialog;

  struct Case {
    const char* element;
    std::string title;
    Dialog::Accent accent;
    Dialog::Paint paint;
    Dialog::Init init = {};
    const char* name = nullptr;  // the picture's name when not the element's
  };
  std::vector<Case> cases = {
      {"WarmTip", T("caption"), Dialog::Accent::No,
       [](Dialog& d, DeviceContext& dc, const Rect& client) {
         dc.FillRect(client, 0x2B1F18);
         Rect icon = d.Part("Icon");
         DrawFile(dc, "warning.png", {icon.left, icon.top});
         Skin().DrawSkinText(dc, T("SelectFirst"), 0xDBBAAF, 17, 400, d.Part("Message"),
                             DT_WORDBREAK);
       }},
  };
  for (const Case& c : cases) {
    std::string name = c.name ? c.name : c.element;
    SCOPED_TRACE(name);
    ASSERT_NE(Skin().GetResourceElement(c.element), nullptr);
    Dialog dialog(c.element, c.title, c.accent, c.paint, c.init);
    SaveDialog(dialog, name);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Gallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
