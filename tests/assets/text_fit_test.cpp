// Every text fits its place, in all six languages, measured the way the program draws it: the
// language files read by SkinResources::TranslateCaption, format strings filled by
// FormatTranslated, fonts from SkinResources::GetFont (the face of the language) through the
// window system's text engine with the fonts.conf the build puts beside the program. What this
// passes is what the user sees.
//
// The rooms are those the item classes and the windows give their texts: a skin item's
// rectangle less what its class draws beside the text, and the fixed rectangles the pages and
// dialogs draw their texts in.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstring>
#include <ostream>
#include <string>

#include "asset_files.h"
#include "platform/fs/program_directory.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"
#include "platform/ui/surface.h"
#include "platform/ui/text_format.h"
#include "uikit/format_translated.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace zztest {
namespace {

using UiCtrl::ReadIntAttribute;

struct Language {
  int32_t index;  // in the language table: 1 is Japanese, drawn in "Meiryo UI"
  const char* file;
};

void PrintTo(const Language& language, std::ostream* out) {
  *out << language.file;
}

const Language kLanguages[] = {{0, "English.dat"}, {1, "Japanese.dat"}, {2, "Deutsch.dat"},
                               {3, "French.dat"},  {4, "Spanish.dat"},  {5, "Portuguesa(Br).dat"}};

class TextFit : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    platform::SetProgramDirectoryOverride(ZZ_BIN_DIR);
    ASSERT_TRUE(ui::LoadFontConfig(std::string(ZZ_BIN_DIR) + "/fonts.conf"));
    skin.Reset();
    ASSERT_GT(skin.SetLanguage(GetParam().index, GetParam().file), 0);
    ASSERT_EQ(skin.CheckLoaded(), "");
    root = skin.GetResourceElement("SelFileType")->Parent()->ToElement();
    // The faces resolve through the shipped fonts.conf to the fonts the program draws with.
    std::string file = ui::FontFileFor(skin.GetFont(16, 400, ui::Underline::No), "Ag");
    EXPECT_NE(file.find(GetParam().index == 1 ? "VL-PGothic" : "LiberationSans"), std::string::npos)
        << file;
  }

  void TearDown() override {
    skin.Reset();
    platform::SetProgramDirectoryOverride("");
  }

  std::string T(std::string_view key) const { return skin.TranslateCaption(key); }

  int32_t Width(const std::string& text, int32_t height, int32_t weight,
                ui::Underline underline = ui::Underline::No) {
    ui::FontScope font(dc, skin.GetFont(height, weight, underline));
    return dc.GetTextExtent(text).width;
  }

  // One line of `text` in the font within `room` pixels.
  void Line(const std::string& where, const std::string& text, int32_t height, int32_t weight,
            int32_t room, ui::Underline underline = ui::Underline::No) {
    int32_t need = Width(text, height, weight, underline);
    EXPECT_LE(need, room) << where << ": \"" << text << "\"";
  }

  // `text` broken into lines `width` pixels wide, within `rows` pixels of height.
  void Wrapped(const std::string& where, const std::string& text, int32_t height, int32_t weight,
               int32_t width, int32_t rows) {
    ui::FontScope font(dc, skin.GetFont(height, weight, ui::Underline::No));
    ui::Rect rect{0, 0, width, 0};
    dc.DrawText(text, rect, ui::DT_CALCRECT | ui::DT_WORDBREAK);
    EXPECT_LE(rect.Height(), rows) << where << " (height): \"" << text << "\"";
    EXPECT_LE(rect.Width(), width) << where << " (a word wider than the lines): \"" << text << "\"";
  }

  ui::Rect ItemOf(const char* element, int32_t id) const {
    const tinyxml2::XMLElement* window = root->FirstChildElement(element);
    for (auto* e = window ? window->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
      if (ReadIntAttribute(*e, "id") == id) return UiCtrl::ReadRectAttributes(*e);
    }
    ADD_FAILURE() << element << " has no item " << id;
    return {};
  }

  // Room the artwork of a UiImgTextBtn background leaves on each side of centred text.
  static int32_t Clearance(const std::string& image) {
    if (image.starts_with("home_option") || image.starts_with("hidden_")) return 44;
    if (image.starts_with("filter_")) return 28;
    if (image.starts_with("combo_")) return 20;
    if (image.starts_with("tab_")) return 26;
    return 6;
  }

  SkinResources& skin = SkinResources::Instance();
  const tinyxml2::XMLElement* root = nullptr;
  ui::Surface scratch{4, 4};
  ui::DeviceContext dc{scratch};
};

TEST_P(TextFit, EverySkinCaptionFitsItsItem) {
  for (auto* window = root->FirstChildElement(); window; window = window->NextSiblingElement()) {
    std::string windowName = window->Name();
    if (windowName == "HomeCaption" || windowName == "PopBaseCaption" || windowName == "MenuItem") {
      continue;  // hints, and menus that size themselves to their texts
    }
    bool dropDown = windowName == "SetKBMBWnd" || windowName == "SetFilterFileTypeWnd";
    for (auto* e = window->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (ReadIntAttribute(*e, "id") == 0 || !UiCtrl::HasAttribute(*e, "caption")) continue;
      std::string where = windowName + "/" + e->Name();
      std::string text = T(UiCtrl::ReadTextAttribute(*e, "caption"));
      ui::Rect box = UiCtrl::ReadRectAttributes(*e);
      int32_t fontSize = ReadIntAttribute(*e, "FontSize");
      if (dropDown) {
        // Check mark on the left, a margin on the right.
        Line(where, text, fontSize, 400, box.Width() - 36);
        continue;
      }
      switch (ReadIntAttribute(*e, "type")) {
        case 3: {
          int32_t style = ReadIntAttribute(*e, "dUserDefine");
          Line(where, text, style == 2 ? 30 : 16, style == 1 ? 600 : 500, box.Width() - 14);
          break;
        }
        case 4: {
          int32_t maxRight = ReadIntAttribute(*e, "MaxRight");
          Line(where, text, 16, 500, (maxRight > 0 ? maxRight : box.right) - box.left,
               ui::Underline::Yes);
          break;
        }
        case 5:
          Line(where, text, fontSize, 400, box.Width());
          break;
        case 8: {
          // Check image, the name and the caption between parentheses.
          int32_t name = Width(T(UiCtrl::ReadTextAttribute(*e, "Maincaption")), 16, 400);
          Line(where, "(" + text + ")", 16, 400, box.Width() - 10 - 18 - 10 - 10 - name - 6);
          break;
        }
        case 10: {
          ui::Image check =
              SkinResources::LoadSkinImageFile(UiCtrl::ReadTextAttribute(*e, "CheckImg"));
          Line(where, text, fontSize, 400,
               box.Width() - check.Width() - ReadIntAttribute(*e, "nGapSize"));
          break;
        }
        case 11:
          if (ReadIntAttribute(*e, "imgAlign") == 2) {
            Line(where, text, fontSize, 700,
                 box.Width() - 2 * Clearance(UiCtrl::ReadTextAttribute(*e, "normal")));
          }
          break;
        default:
          break;
      }
    }
  }
}

TEST_P(TextFit, EveryTextTheWindowsDrawFitsItsPlace) {
  // Home page, fixed rectangles under the ring.
  Line("home/Scanning", FormatTranslated(T("Scanning"), 99.0), 16, 400, 152);
  Line("home/Localdisk", FormatTranslated(T("Localdisk"), "Data"), 18, 400, 145);
  Line("home/Analysis", FormatTranslated(T("Analysis"), int32_t{1234567}), 20, 400, 900);
  // Results page.
  ui::Rect unselect = ItemOf("ScanResultPageWnd", 101);
  Line("results/SelectItems", FormatTranslated(T("SelectItems"), "1023.99 MB", int64_t{123456}), 16,
       400, unselect.left - 30 - 100);
  ui::Rect filter = ItemOf("ScanResultPageWnd", 103);
  for (const char* view : {"AllFiles", "Photo", "Video", "OfficeDoc", "Music", "Other"}) {
    Line(std::string("results/FilterName+") + view, FormatTranslated(T("FilterName"), T(view)), 13,
         700, filter.Width() - 2 * 28);
  }
  ui::Rect tab = ItemOf("ScanResultPageWnd", 105);
  for (const char* name : {"PhotoTab", "VideoTab", "OfficeDocTab", "MusicTab", "OtherTab"}) {
    Line(std::string("results/") + name,
         FormatTranslated("%s (%d %s - %s)", T(name), int32_t{12345}, T("Items"), "1023.99 GB"), 12,
         700, tab.Width() - 2 * 26);
  }
  // Under the count in the ring's hole, where the chart makes it smaller to fit: no smaller
  // than 12 pixels in the room the hole leaves below a five-digit count.
  Line("results/FoundFiles", T("FoundFiles"), 12, 400, 75);
  // Message box: (96, 45)-(381, 135).
  for (const char* key :
       {"AlreadyRun", "ExitNow", "SelectFirst", "OpenRefused", "OpenMissing", "OpenFailed"}) {
    Wrapped(std::string("MessageBox/") + key, T(key), 17, 100, 285, 90);
  }
  Wrapped("MessageBox/AboutText", FormatTranslated(T("AboutText"), "10.10.10"), 17, 100, 285, 90);
  // Update check: (96, 55)-(450, 90); the text is clipped there, so two lines at most.
  for (const char* key : {"Wait4Down", "Tip2Download", "AlreadyBeNewest", "NetFailed"}) {
    Wrapped(std::string("CheckUpdate/") + key, T(key), 17, 500, 354, 40);
  }
  // Wait tip, results building, finish dialogs (their Message rectangles).
  for (const char* key : {"ExitWait", "Cleaning", "Refreshing"}) {
    Wrapped(std::string("CommonTipDlg/") + key, T(key), 16, 400, 282, 60);
  }
  Wrapped("StartAnalyeDlg/BuildingList", T("BuildingList"), 18, 400, 464, 55);
  Wrapped("RemoveFileFinishDlg/RemovedToTrash", T("RemovedToTrash"), 16, 400, 362, 58);
  Wrapped("NotFindFileDlg/NothingFound", T("NothingFound"), 16, 400, 362, 58);
  Wrapped("RemoveFileFinishDlg/NothingTrashed", T("NothingTrashed"), 16, 400, 362, 58);
  // The lines under the message about files left in place (the dialog grows to hold them):
  // two lines at most each.
  for (const char* key : {"LeftChangedOne", "LeftDifferentOne", "LeftRefusedOne"}) {
    Wrapped(std::string("RemoveFileFinishDlg/") + key, T(key), 14, 400, 362, 40);
  }
  for (const char* key : {"LeftChangedMany", "LeftDifferentMany", "LeftRefusedMany"}) {
    Wrapped(std::string("RemoveFileFinishDlg/") + key, FormatTranslated(T(key), int32_t{12345}), 14,
            400, 362, 40);
  }
  // List editor.
  Line("EditFileTypeItemDlg/Morefiletypes", T("Morefiletypes"), 14, 400, 450);
  Line("EditFileTypeItemDlg/FileType", T("FileType") + " " + T("OfficeDoc"), 16, 700, 450);
  // Dialog titles: (6, 8)-(width - 70, 38).
  const struct {
    const char* key;
    const char* element;
  } titles[] = {{"Scanadriver", "SelExportPath"},        {"TitleFileSize", "FileSizeFilterWnd"},
                {"TitleFileTypes", "FileTypeFilterWnd"}, {"TitleEditList", "EditFileTypeItemDlg"},
                {"TitleUpdate", "CheckUpdate"},          {"MenuAbout", "MessageBox"}};
  for (const auto& title : titles) {
    int32_t width = ReadIntAttribute(*root->FirstChildElement(title.element), "width");
    Line(std::string(title.element) + "/title", T(title.key), 15, 500, width - 76);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(kLanguages), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find_first_of(".("));
});

}  // namespace
}  // namespace zztest
