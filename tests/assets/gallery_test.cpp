// The gallery: every window element and dialog of the program's skin, drawn through the real
// toolkit from the files the build puts beside the program (build/bin), in English and in
// Japanese, saved as build/gallery/<language>/<element>.png to be looked at. Nothing is compared
// against stored pictures; the checks here are that each window was built from its element and
// drawn.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "gallery_windows.h"
#include "platform/fs/program_directory.h"
#include "platform/ui/device_context.h"
#include "platform/ui/edit_ctrl.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/surface.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "results/scan_result_page_wnd.h"
#include "ui_test_support.h"
#include "uikit/checkable_item.h"
#include "uikit/common_tip_dlg.h"
#include "uikit/format_translated.h"
#include "uikit/kest_message_box.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace {

namespace fs = std::filesystem;
using namespace ui;

struct Language {
  int32_t index;
  const char* file;
  const char* name;  // the folder of its pictures
};

// Test names and messages show the language by name.
void PrintTo(const Language& language, std::ostream* out) {
  *out << language.name;
}

const Language kLanguages[] = {{0, "English.dat", "English"}, {1, "Japanese.dat", "Japanese"}};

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

class Gallery : public ui::testing::UiTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::SetProgramDirectoryOverride(ZZ_BIN_DIR);
    Skin().Reset();
    ASSERT_GT(Skin().SetLanguage(GetParam().index, GetParam().file), 0);
    ASSERT_FALSE(T("caption").empty()) << "no language file in " << ZZ_BIN_DIR;
    folder = fs::path(ZZ_BIN_DIR).parent_path() / "gallery" / GetParam().name;
    std::error_code error;
    fs::create_directories(folder, error);
    ASSERT_FALSE(error) << folder;
  }

  void TearDown() override {
    Skin().Reset();
    platform::SetProgramDirectoryOverride("");
    UiTest::TearDown();
  }

  void Save(WindowHandle window, const std::string& name) {
    PumpUntilIdle();
    std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(SaveWindowPng(window, path)) << path;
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

  fs::path folder;
};

TEST_P(Gallery, HomePageIdleAndScanning) {
  const struct {
    const char* name;
    gallery::HomePage::Mode mode;
  } cases[] = {{"SelFileType", gallery::HomePage::Mode::Idle},
               {"SelFileType_scanning", gallery::HomePage::Mode::ScanningFolder},
               {"SelFileType_scanning_drive", gallery::HomePage::Mode::ScanningDrive}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gallery::HomePage page(c.mode);
    WithMainWindow(&page, [&](HomeBaseDialog& main) {
      EXPECT_EQ(page.Items().size(), 7u);
      // The first option under the mouse, as a user points at it.
      int32_t hovered = c.mode == gallery::HomePage::Mode::Idle ? 100 : 106;
      ASSERT_NE(page.GetItem(hovered), nullptr);
      inject::MouseMove(page.Handle(), Middle(page.GetItem(hovered)->GetRect()));
      Save(main.Handle(), c.name);
    });
  }
}

// The results page as the main window makes it, before a scan fills it (its filled states are
// in the results page's own gallery, build/gallery/<language>/results_*.png).
TEST_P(Gallery, ResultsPage) {
  UiCtrl::ScanResultPageWnd page;
  WithMainWindow(&page, [&](HomeBaseDialog& main) {
    EXPECT_EQ(page.Items().size(), 10u);
    Save(main.Handle(), "ScanResultPageWnd");
  });
}

TEST_P(Gallery, MainCaptionWithTheMenuButtonHovered) {
  WithMainWindow(nullptr, [&](HomeBaseDialog& main) {
    HomeBaseDialog::CaptionItem* menu = main.GetCaptionItem(177);
    ASSERT_NE(menu, nullptr);
    for (int32_t id : {133, 139, 148, 299}) EXPECT_NE(main.GetCaptionItem(id), nullptr) << id;
    inject::MouseMove(main.Handle(), Middle(menu->GetRect()));
    Save(main.Handle(), "HomeCaption");
  });
}

// The main menu as the main window builds it from "MenuItem", open over the home page with its
// language submenu, saved as the screen shows both.
TEST_P(Gallery, MainMenuWithTheLanguageSubmenu) {
  const tinyxml2::XMLElement* element = Skin().GetResourceElement("MenuItem");
  ASSERT_NE(element, nullptr);
  PopupMenu menu;
  std::vector<std::shared_ptr<const Image>> icons;
  for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (std::string_view(child->Name()).find("Language") != std::string_view::npos) {
      auto languages = std::make_unique<PopupMenu>();
      int32_t position = 0;
      for (auto* entry = child->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        uint32_t flags = position++ == GetParam().index ? MF_CHECKED | MF_GRAYED : MF_STRING;
        languages->AppendItem(flags, UiCtrl::ReadIntAttribute(*entry, "Id"),
                              T(UiCtrl::ReadTextAttribute(*entry, "caption")));
      }
      EXPECT_EQ(languages->Count(), 6u);
      menu.AppendSubMenu(std::move(languages), T(child->Name()));
      continue;
    }
    menu.AppendItem(MF_STRING, UiCtrl::ReadIntAttribute(*child, "Id"),
                    T(UiCtrl::ReadTextAttribute(*child, "caption")));
    if (int32_t icon = UiCtrl::ReadIntAttribute(*child, "iconId")) {
      icons.push_back(Skin().LoadBitmapResource(SkinResources::kBitmapType, icon));
      ASSERT_NE(icons.back(), nullptr) << icon;
      menu.SetItemBitmaps(menu.Count() - 1, icons.back().get(), icons.back().get());
    }
  }
  menu.SetBackground(0xFFFFFF);

  gallery::HomePage page(gallery::HomePage::Mode::Idle);
  WithMainWindow(&page, [&](HomeBaseDialog& main) {
    // The menu's own loop runs the script: a timer of a window of ours starts it.
    ui::testing::RecordingWindow timer;
    ASSERT_TRUE(timer.CreateAt({}, {0, 0, 4, 4}, 0));
    bool shown = false;
    timer.hook = [&](uint32_t message, WParam, LParam) -> std::optional<LResult> {
      if (message != WM_TIMER) return std::nullopt;
      KillTimer(timer.Handle(), 1);
      // Down to "Language", open it, and point at the second language.
      for (uint32_t key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}) inject::Key(key);
      PumpUntilIdle();
      WindowHandle root = GetCapture();
      Rect rootRect = GetWindowRect(root);
      WindowHandle submenu = TopLevelFromScreenPoint({rootRect.right + 20, rootRect.top + 70});
      Rect mainRect = GetWindowRect(main.Handle());
      if (root && submenu && submenu != root) {
        Rect all = mainRect;
        for (WindowHandle level : {root, submenu}) {
          Rect r = GetWindowRect(level);
          all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                 std::max(all.bottom, r.bottom)};
        }
        Surface picture(all.Width(), all.Height());
        DeviceContext canvas(picture);
        canvas.FillRect({0, 0, all.Width(), all.Height()}, 0x303030);
        for (WindowHandle window : {main.Handle(), root, submenu}) {
          Rect r = GetWindowRect(window);
          if (auto dc = GetDC(window)) {
            canvas.BitBlt(r.left - all.left, r.top - all.top, r.Width(), r.Height(), *dc, 0, 0);
          }
        }
        shown = picture.SavePng((folder / "MenuItem.png").string());
      }
      inject::Key(VK_ESCAPE);
      inject::Key(VK_ESCAPE);
      return 0;
    };
    SetTimer(timer.Handle(), 1, 1);
    // At the menu button, 16 pixels below the pointer.
    Point button = Middle(main.GetCaptionItem(177)->GetRect());
    Point at = ClientToScreen(main.Handle(), {button.x, button.y + 16});
    EXPECT_EQ(menu.Track(at, main.Handle()), 0u);
    EXPECT_TRUE(shown) << "the menu and its submenu did not open";
  });
}

TEST_P(Gallery, DropDowns) {
  const struct {
    const char* element;
    int32_t checked;
    int32_t hovered;
  } cases[] = {{"SetKBMBWnd", 101, 102}, {"SetFilterFileTypeWnd", 100, 103}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    gallery::DropDown dropDown(c.element);
    Size size = dropDown.SkinSize();
    ASSERT_GT(size.width, 0);
    ui::testing::RecordingWindow host;
    ASSERT_TRUE(host.CreateAt({}, {0, 0, size.width, size.height}));
    ASSERT_TRUE(dropDown.Create(host.Handle(), {0, 0, size.width, size.height}, WS_VISIBLE));
    dropDown.SetChecked(c.checked);
    ASSERT_NE(dropDown.GetItem(c.hovered), nullptr);
    inject::MouseMove(dropDown.Handle(), Middle(dropDown.GetItem(c.hovered)->GetRect()));
    Save(host.Handle(), c.element);
  }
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

// The other dialogs that are not built yet: each window's body as its design draws it, over the
// items of its element. The folder picker and the update check are real dialogs now; their
// pictures come from the application's gallery.
TEST_P(Gallery, Dialogs) {
  using gallery::Dialog;
  constexpr uint32_t kWrapped = DT_WORDBREAK | DT_VCENTER;

  // Finish dialogs: the body, a 68-pixel band under it, the picture and the message.
  auto finish = [](ColorRef body, ColorRef band, const char* picture, const char* key,
                   ColorRef ink) -> Dialog::Paint {
    return [=](Dialog& d, DeviceContext& dc, const Rect& client) {
      dc.FillRect(client, body);
      dc.FillRect({client.left, client.bottom - 68, client.right, client.bottom}, band);
      Rect at = d.Part("Picture");
      DrawFile(dc, picture, {at.left, at.top});
      Skin().DrawSkinText(dc, T(key), ink, 16, 400, d.Part("Message"), kWrapped);
    };
  };
  // Controls the dialogs make, kept until the dialog has been saved.
  EditCtrl minEdit;
  EditCtrl maxEdit;
  EditCtrl listEdit;
  auto edit = [](EditCtrl& control, Dialog& d, const char* part, uint32_t style,
                 std::string_view text) {
    ASSERT_TRUE(control.Create(d.ClientWindow(), d.Part(part), WS_VISIBLE | style, 0));
    control.SetFont(Skin().GetFont(14, 400, ui::Underline::No));
    control.SetColors(0xF5DAD6, 0x241C17);
    control.SetText(text);
  };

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
      {"FileSizeFilterWnd", T("TitleFileSize"), Dialog::Accent::No,
       [](Dialog&, DeviceContext& dc, const Rect& client) { dc.FillRect(client, 0x352B25); },
       [&](Dialog& d) {
         auto* any = dynamic_cast<UiCtrl::CheckableItem*>(d.GetClientItem(100));
         auto* limit = dynamic_cast<UiCtrl::CheckableItem*>(d.GetClientItem(101));
         ASSERT_TRUE(any && limit);
         limit->SetCheck(true);
         edit(minEdit, d, "MinEdit", ES_NUMBER, "10");
         edit(maxEdit, d, "MaxEdit", ES_NUMBER, "500");
       }},
      {"FileTypeFilterWnd", T("TitleFileTypes"), Dialog::Accent::No,
       [](Dialog&, DeviceContext& dc, const Rect& client) { dc.FillRect(client, 0x352B25); },
       [](Dialog& d) {
         const char* lists[] = {"PhotoDesc", "OfficeDocDesc", "VideoDesc", "MusicDesc",
                                "OtherDesc"};
         for (int32_t k = 0; k < 5; ++k) {
           auto* box = dynamic_cast<UiCtrl::CheckableItem*>(d.GetClientItem(100 + k));
           ASSERT_NE(box, nullptr) << 100 + k;
           box->SetText(T(lists[k]));
           box->SetCheck(k != 3);
         }
       }},
      {"EditFileTypeItemDlg", T("TitleEditList"), Dialog::Accent::No,
       [](Dialog& d, DeviceContext& dc, const Rect& client) {
         dc.FillRect(client, 0x352B25);
         Skin().DrawSkinText(dc, T("FileType") + " " + T("Photo"), 0xFAE6E4, 16, 700,
                             d.Part("Label"), DT_VCENTER | DT_SINGLELINE);
         Skin().DrawSkinText(dc, T("Morefiletypes"), 0xDBBAAF, 14, 400, d.Part("Hint"),
                             DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
         Skin().DrawSkinText(dc, ".jpg;.jpeg;.png;", 0xC0968C, 14, 400, d.Part("Example"),
                             DT_VCENTER | DT_SINGLELINE);
       },
       [&](Dialog& d) { edit(listEdit, d, "Edit", ES_MULTILINE, T("PhotoDesc")); }},
      {"StartAnalyeDlg", T("caption"), Dialog::Accent::No,
       [](Dialog&, DeviceContext& dc, const Rect& client) {
         Rect body{client.left + 1, client.top, client.right - 1, client.bottom};
         dc.FillRect(body, 0x2B1F18);
         dc.FillRect({body.left, body.bottom - 68, body.right, body.bottom}, 0x261B15);
         Image picture = SkinResources::LoadSkinImageFile("remove_finished.png");
         SkinResources::DrawSkinImage(picture, dc, body.left + 20, body.top + 22);
         Skin().DrawSkinText(
             dc, T("BuildingList"), 0xF1CDC2, 18, 400,
             {body.left + 20 + picture.Width() + 5, body.top + 27, body.right - 13, body.top + 67},
             DT_WORDBREAK | DT_VCENTER);
         Image loading = SkinResources::LoadSkinImageFile("loading.gif");
         loading.SelectActiveFrame(3);
         SkinResources::DrawSkinImage(loading, dc, 238, 51);
       }},
      {"RemoveFileFinishDlg", T("caption"), Dialog::Accent::No,
       finish(0x2B1F18, 0x261B15, "remove_finished.png", "RemovedToTrash", 0xF1CDC2)},
      {"NotFindFileDlg", T("caption"), Dialog::Accent::No,
       finish(0x271F1A, 0x201915, "warning.png", "NothingFound", 0xDBBAAF)},
  };
  for (const Case& c : cases) {
    std::string name = c.name ? c.name : c.element;
    SCOPED_TRACE(name);
    ASSERT_NE(Skin().GetResourceElement(c.element), nullptr);
    Dialog dialog(c.element, c.title, c.accent, c.paint, c.init);
    SaveDialog(dialog, name);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Gallery, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
