// The shipped assets against what the program looks up: elements and item ids of the skin file,
// every image file and picture id it or the code names, and every key the skin names or the
// program is known to look up, in all six language files. The keys and format strings found in
// the code's own sources are checked in code_keys_test.cpp.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "asset_files.h"

namespace zztest {
namespace {

namespace fs = std::filesystem;

// Fixture that loads the skin document and all language files afresh for each test. languages[i]
// always pairs with kLanguageFiles[i], so languages[0] is the English file.
class Assets : public ::testing::Test {
 protected:
  // Google Test skips the test body after a fatal failure in SetUp, so every test body can rely on
  // root being non-null and on languages holding one entry per file.
  void SetUp() override {
    ASSERT_EQ(skin.LoadFile((AssetsDir() + "/Resource.xml").c_str()), tinyxml2::XML_SUCCESS)
        << skin.ErrorStr();
    root = skin.RootElement();
    ASSERT_NE(root, nullptr);
    for (const std::string& name : kLanguageFiles) {
      std::optional<LanguageFile> file = LoadLanguageFile(AssetsDir() + "/" + name);
      ASSERT_TRUE(file.has_value()) << name;
      languages.push_back(*file);
    }
  }

  // Searches only the direct children of the root and returns the first one with that name.
  // Returns null when there is none, so callers must check before dereferencing.
  const tinyxml2::XMLElement* Element(const char* name) const {
    return root->FirstChildElement(name);
  }

  // Every element below `element` that carries `attribute`, depth first.
  static void Collect(const tinyxml2::XMLElement* element, const char* attribute,
                      std::vector<const tinyxml2::XMLElement*>& out) {
    // The element passed in is never tested itself. Each matching child is pushed before its own
    // descendants, so parents come before children in the output.
    for (auto* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
      if (child->Attribute(attribute) != nullptr) {
        out.push_back(child);
      }
      Collect(child, attribute, out);
    }
  }

  tinyxml2::XMLDocument skin;
  const tinyxml2::XMLElement* root = nullptr;
  std::vector<LanguageFile> languages;
};

TEST_F(Assets, SkinFileHoldsEveryWindowAndItemTheProgramUses) {
  EXPECT_STRCASEEQ(root->Name(), "Resource");
  const struct {
    const char* element;
    std::vector<int> ids;
  } windows[] = {
      {"SelFileType", {100, 101, 102, 103, 104, 105, 106}},
      {"ScanResultPageWnd", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}},
      {"SetFilterFileTypeWnd", {100, 101, 102, 103, 104, 105}},
      {"SetKBMBWnd", {100, 101, 102, 103}},
      {"HomeCaption", {133, 136, 139, 148, 177, 299}},
      {"PopBaseCaption", {148}},
      {"MessageBox", {500, 501}},
      {"CommonTipDlg", {}},
      {"FileSizeFilterWnd", {2, 100, 101, 102, 103, 104}},
      {"FileTypeFilterWnd", {2, 100, 101, 102, 103, 104, 105, 106, 107, 108}},
      {"EditFileTypeItemDlg", {2, 100}},
      {"StartAnalyeDlg", {}},
      {"SelExportPath", {100}},
      {"RemoveFileFinishDlg", {100}},
      {"NotFindFileDlg", {100}},
      {"CheckUpdate", {800, 801}},
      {"WarmTip", {}},
  };
  // For each window, the element must exist and its direct children's ids must be unique. Ids
  // listed in the table must be present; extra ids are allowed, and a window with an empty list
  // only has to exist.
  for (const auto& window : windows) {
    SCOPED_TRACE(window.element);
    const tinyxml2::XMLElement* element = Element(window.element);
    ASSERT_NE(element, nullptr);
    std::set<int> ids;
    for (auto* item = element->FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
      // tinyxml2 returns the default 0 when the attribute is missing or not a number, so items
      // without an id are neither counted nor checked for duplicates.
      int id = item->IntAttribute("id");
      if (id != 0) {
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
      }
    }
    for (int id : window.ids) {
      EXPECT_TRUE(ids.count(id)) << "id " << id;
    }
  }

  // Dialogs size themselves from the element; the drop-downs from their first child.
  for (const char* dialog : {"MessageBox", "CommonTipDlg", "FileSizeFilterWnd", "FileTypeFilterWnd",
                             "EditFileTypeItemDlg", "StartAnalyeDlg", "SelExportPath",
                             "RemoveFileFinishDlg", "NotFindFileDlg", "CheckUpdate", "WarmTip"}) {
    SCOPED_TRACE(dialog);
    // Height must exceed 38, not merely be positive.
    EXPECT_GT(Element(dialog)->IntAttribute("width"), 0);
    EXPECT_GT(Element(dialog)->IntAttribute("height"), 38);
  }
  for (const char* dropDown : {"SetKBMBWnd", "SetFilterFileTypeWnd"}) {
    SCOPED_TRACE(dropDown);
    EXPECT_GT(Element(dropDown)->FirstChildElement()->IntAttribute("width"), 0);
    EXPECT_GT(Element(dropDown)->FirstChildElement()->IntAttribute("height"), 0);
  }
}

TEST_F(Assets, ItemsHaveKnownTypesAndRectanglesInsideTheirWindow) {
  for (const char* window : {"SelFileType", "ScanResultPageWnd", "MessageBox", "FileSizeFilterWnd",
                             "FileTypeFilterWnd", "EditFileTypeItemDlg", "SelExportPath",
                             "RemoveFileFinishDlg", "NotFindFileDlg", "CheckUpdate", "WarmTip"}) {
    const tinyxml2::XMLElement* element = Element(window);
    // Pages fill the main window's client area; dialogs give their window size.
    int width = element->IntAttribute("width", 1000) - 2;
    int height = element->IntAttribute("height", 647) - 39;
    for (auto* item = element->FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
      // Items without an id are decoration and are skipped, which matches how the previous test
      // counts ids.
      if (item->IntAttribute("id") == 0) {
        continue;
      }
      SCOPED_TRACE(std::string(window) + "/" + item->Name());
      int type = item->IntAttribute("type");
      // Item types outside 2 to 11 fail, including type 1, which the image test uses for drop-down
      // entries.
      EXPECT_GE(type, 2);
      EXPECT_LE(type, 11);
      int left = item->IntAttribute("left");
      int top = item->IntAttribute("top");
      int right = item->IntAttribute("right");
      int bottom = item->IntAttribute("bottom");
      // Missing coordinates read as 0, so an item with no rectangle at all passes every check
      // below.
      EXPECT_LE(left, right);
      EXPECT_LE(top, bottom);
      EXPECT_GE(left, 0);
      EXPECT_GE(top, 0);
      EXPECT_LE(right, width);
      EXPECT_LE(bottom, height);
    }
  }
}

TEST_F(Assets, MenuOffersTheSixLanguagesInTableOrder) {
  const tinyxml2::XMLElement* menu = Element("MenuItem");
  ASSERT_NE(menu, nullptr);
  std::set<int> commands;
  const tinyxml2::XMLElement* languageMenu = nullptr;
  for (auto* entry = menu->FirstChildElement(); entry != nullptr;
       entry = entry->NextSiblingElement()) {
    // Any child whose name contains "Language" is taken as the submenu; if several match, the last
    // one wins. All other entries count as commands, and because the set merges repeats, two
    // entries with Id 1 still compare equal to {1, 2, 8}.
    if (std::strstr(entry->Name(), "Language") != nullptr) {
      languageMenu = entry;
      continue;
    }
    commands.insert(entry->IntAttribute("Id"));
  }
  EXPECT_EQ(commands, (std::set<int>{1, 2, 8}));
  ASSERT_NE(languageMenu, nullptr);
  std::vector<std::string> files;
  // Submenu ids must run consecutively from 100, so the sixth entry must be 105. Its file
  // attributes, in order, must equal kLanguageFiles, which also fixes the entry count at six.
  int expectedId = 100;
  for (auto* entry = languageMenu->FirstChildElement(); entry != nullptr;
       entry = entry->NextSiblingElement()) {
    EXPECT_EQ(entry->IntAttribute("Id"), expectedId++);
    EXPECT_NE(entry->Attribute("caption"), nullptr);
    // A missing file attribute is recorded as an empty string, so the list comparison shows which
    // position is wrong.
    files.push_back(entry->Attribute("file") ? entry->Attribute("file") : "");
  }
  EXPECT_EQ(files, kLanguageFiles);
}

TEST_F(Assets, EveryImageFileTheSkinOrTheCodeNamesExists) {
  std::set<std::string> names = {
      "checkbox_yes.png",    "checkbox_no.png",   "arrow3_normal.png",
      "arrow3_hover.png",    "arrow3_press.png",  "arrow2_normal.png",
      "arrow2_hover.png",    "arrow2_press.png",  "preview_normal.png",
      "preview_hover.png",   "preview_press.png", "tree_item_pic.png",
      "tree_item_vid.png",   "tree_item_doc.png", "tree_item_aud.png",
      "tree_item_oth.png",   "icon_disk.png",     "icon_forder.png",
      "index_bg.png",        "index_text.png",    "scan_a.png",
      "scan_b.png",          "tips.png",          "warning.png",
      "remove_finished.png", "loading.gif",       "loading_common_tip.gif",
      "tree_folder.png",     "tree_drive.png"};
  // Adds progress1.png through progress45.png, both ends included.
  for (int frame = 1; frame <= 45; ++frame) {
    names.insert("progress" + std::to_string(frame) + ".png");
  }
  // Image file attributes of the item types that load files (8 to 11) and of the drop-downs.
  for (const char* attribute :
       {"normal", "over", "click", "disable", "checkImg", "nocheckImg", "CheckImg", "UnCheckImg"}) {
    std::vector<const tinyxml2::XMLElement*> items;
    Collect(root, attribute, items);
    for (const tinyxml2::XMLElement* item : items) {
      int type = item->IntAttribute("type");
      // Only file names are collected here. Items of types 8 to 11 may use any of the listed
      // attributes, but a type 1 item counts only for the four check-image attributes, which all
      // contain "heck". Items of other types are not counted here.
      bool filesByType = type >= 8 && type <= 11;
      bool dropDownEntry = type == 1 && std::strstr(attribute, "heck") != nullptr;
      // Collect only returns elements that carry the attribute, so Attribute is never null here.
      std::string value = item->Attribute(attribute);
      if ((filesByType || dropDownEntry) && !value.empty()) {
        names.insert(value);
      }
    }
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string path = AssetsDir() + "/Res/Eng/" + name;
    // A GIF must begin with the "GIF89a" signature, so a GIF87a file fails this check.
    if (name.ends_with(".gif")) {
      std::optional<std::string> bytes = ReadFile(path);
      ASSERT_TRUE(bytes.has_value());
      EXPECT_EQ(bytes->substr(0, 6), "GIF89a");
    } else {
      // PngSize has a value only when the file opens, is at least 24 bytes long and starts with
      // the PNG signature.
      EXPECT_TRUE(PngSize(path).has_value());
    }
  }
}

TEST_F(Assets, EveryPictureIdTheSkinOrTheCodeNamesExists) {
  std::set<int> ids = {128, 193, 195, 347, 361, 549, 550, 551, 1008};
  // The ranges include both ends, so 199 to 205 adds seven ids.
  for (int id = 199; id <= 205; ++id) ids.insert(id);
  for (int id = 383; id <= 386; ++id) ids.insert(id);
  for (int id = 530; id <= 533; ++id) ids.insert(id);
  // Bitmap id attributes: push buttons (3), picture buttons (6), caption buttons, menu icons.
  auto addIds = [&](const tinyxml2::XMLElement* element, bool any) {
    for (const char* attribute : {"normal", "over", "click", "disable", "press", "iconId"}) {
      std::vector<const tinyxml2::XMLElement*> items;
      Collect(element, attribute, items);
      for (const tinyxml2::XMLElement* item : items) {
        int type = item->IntAttribute("type");
        if (any || type == 2 || type == 3 || type == 6) {
          int id = item->IntAttribute(attribute);
          if (id != 0) ids.insert(id);
        }
      }
    }
  };
  // The whole tree is searched with the type filter, then the three subtrees are searched again
  // without it. Because Collect skips the element it starts from, attributes on those three
  // elements themselves are never read.
  addIds(root, false);
  addIds(Element("HomeCaption"), true);
  addIds(Element("PopBaseCaption"), true);
  addIds(Element("MenuItem"), true);
  for (int id : ids) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(PngSize(AssetsDir() + "/bitmaps/" + std::to_string(id) + ".png").has_value());
  }
  // Sizes the code relies on: the scroll bar skin's 9 x 3 cells of 17 pixels, the update
  // check's 12 frames of 30 pixels, the menu icons of 13 x 13.
  EXPECT_EQ(PngSize(AssetsDir() + "/bitmaps/1008.png"), std::make_pair(153, 51));
  // Comparing the optional to a pair fails whenever PngSize finds no PNG: 360 is 12 frames of 30
  // pixels, and the first check expects 153 = 9 x 17 by 51 = 3 x 17.
  EXPECT_EQ(PngSize(AssetsDir() + "/bitmaps/347.png"), std::make_pair(360, 30));
  for (int icon : {590, 591, 592}) {
    EXPECT_EQ(PngSize(AssetsDir() + "/bitmaps/" + std::to_string(icon) + ".png"),
              std::make_pair(13, 13));
  }
}

// Keys the code looks up, besides the "caption" keys of the skin file.
const char* const kCodeKeys[] = {"AlreadyRun",
                                 "ExitNow",
                                 "helpUrl",
                                 "Language",
                                 "WithoutMem",
                                 "Localdisk",
                                 "Scanning",
                                 "Analysis",
                                 "Scanadriver",
                                 "PhotoDesc",
                                 "MusicDesc",
                                 "VideoDesc",
                                 "OfficeDocDesc",
                                 "OtherDesc",
                                 "Items",
                                 "SelectItems",
                                 "FilterName",
                                 "Location",
                                 "FreeOf",
                                 "UpgradeIni",
                                 "Tip2Download",
                                 "AlreadyBeNewest",
                                 "NetFailed",
                                 "Update",
                                 "OK",
                                 "Wait4Down",
                                 "YES",
                                 "NO",
                                 "caption",
                                 "B",
                                 "KB",
                                 "MB",
                                 "GB",
                                 "TB",
                                 "FileType",
                                 "Morefiletypes",
                                 "AllFiles",
                                 "Photo",
                                 "Video",
                                 "OfficeDoc",
                                 "Music",
                                 "Other"};

TEST_F(Assets, LanguageFilesAreUtf8WithBomAndHoldEveryKey) {
  // Keys are the code's list plus every caption and Maincaption value found in the skin; the set
  // merges duplicates.
  std::set<std::string> keys(std::begin(kCodeKeys), std::end(kCodeKeys));
  for (const char* attribute : {"caption", "Maincaption"}) {
    std::vector<const tinyxml2::XMLElement*> items;
    Collect(root, attribute, items);
    for (const tinyxml2::XMLElement* item : items) {
      // Collect guarantees the attribute exists, so a null pointer never reaches the set insert.
      keys.insert(item->Attribute(attribute));
    }
  }
  for (size_t i = 0; i < languages.size(); ++i) {
    SCOPED_TRACE(kLanguageFiles[i]);
    const LanguageFile& file = languages[i];
    EXPECT_TRUE(file.hasBom);
    EXPECT_TRUE(file.validUtf8);
    EXPECT_TRUE(file.hasStringSection);
    // Google Test evaluates the streamed message only on failure, which is exactly when the list
    // is non-empty and front() is valid.
    EXPECT_TRUE(file.duplicateKeys.empty()) << file.duplicateKeys.front();
    // Find ignores case, so "ok" in a file satisfies the key "OK". ASSERT ends the whole test at
    // the first missing key, leaving later files unchecked.
    for (const std::string& key : keys) {
      std::optional<std::string> value = file.Find(key);
      ASSERT_TRUE(value.has_value()) << key;
      // UpgradeIni must be present but empty; every other key needs a non-empty text.
      if (key == "UpgradeIni") {
        EXPECT_EQ(*value, "") << "no update server yet";
      } else {
        EXPECT_FALSE(value->empty()) << key;
      }
    }
    // The size dialog turns the unit caption back into a factor.
    for (const char* unit : {"B", "KB", "MB", "GB", "TB"}) {
      // The text must equal the unit exactly, so a translated "Ko" in place of "KB" fails.
      EXPECT_EQ(file.Find(unit), unit);
    }
    // Every file has the same keys as the English one.
    for (const auto& [key, value] : languages[0].values) {
      // The check runs one way only: keys that appear just in a translated file are not reported.
      // For i equal to 0 it checks English against itself.
      EXPECT_TRUE(file.Find(key).has_value()) << key;
    }
  }
}

TEST_F(Assets, ExtensionListsAreTheSameWellFormedListsInEveryFile) {
  for (const char* key : {"PhotoDesc", "VideoDesc", "OfficeDocDesc", "MusicDesc", "OtherDesc"}) {
    SCOPED_TRACE(key);
    std::string english = languages[0].Find(key).value_or("");
    ASSERT_FALSE(english.empty());
    // Entries are a dot, a lower-case extension and a semicolon.
    size_t at = 0;
    // For ".jpg;.png;" the loop reads the entries ".jpg" and ".png". A last entry without ';'
    // fails the ASSERT, and ";;" yields an empty entry that fails the size check. Upper-case
    // letters fail the character check.
    while (at < english.size()) {
      size_t end = english.find(';', at);
      ASSERT_NE(end, std::string::npos) << english.substr(at);
      std::string entry = english.substr(at, end - at);
      ASSERT_GE(entry.size(), 2u) << entry;
      EXPECT_EQ(entry[0], '.') << entry;
      for (char ch : entry.substr(1)) {
        EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << entry;
      }
      at = end + 1;
    }
    // Each other file must match the English list exactly; a missing key returns nothing, which
    // never equals the non-empty English text.
    for (size_t i = 1; i < languages.size(); ++i) {
      EXPECT_EQ(languages[i].Find(key), english) << kLanguageFiles[i];
    }
  }
}

TEST_F(Assets, HelpAddressesPointAtShippedPages) {
  for (size_t i = 0; i < languages.size(); ++i) {
    SCOPED_TRACE(kLanguageFiles[i]);
    std::string url = languages[i].Find("helpUrl").value_or("");
    ASSERT_FALSE(url.empty());
    // rfind with start 0 returns 0 only when the text begins with "http", so only paths that are
    // relative to the asset folder pass.
    ASSERT_NE(url.rfind("http", 0), 0u) << "the help ships with the program";
    EXPECT_TRUE(fs::is_regular_file(AssetsDir() + "/" + url)) << url;
  }
}

TEST_F(Assets, BuildInstallsTheAssetsBesideTheProgram) {
  // ZZ_BIN_DIR is fixed when the tests are built. The files checked are the language files plus a
  // sample of the other assets.
  const std::string bin = ZZ_BIN_DIR;
  std::vector<std::string> files = kLanguageFiles;
  files.insert(files.end(), {"Resource.xml", "Config.dat", "Res/Eng/index_bg.png",
                             "Res/Eng/loading.gif", "Res/Eng/progress45.png", "help/index.html"});
  for (const std::string& file : files) {
    EXPECT_TRUE(fs::is_regular_file(bin + "/" + file)) << file;
  }
}

}  // namespace
}  // namespace zztest
