#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/edit_ctrl.h"
#include "uikit/home_base_dialog.h"

// The extension list editor of one category (skin element "EditFileTypeItemDlg"): the user's
// own list of the category, or its default list when there is none, in a multi-line field.
// Save (100) stores a changed list as the user's list (the key "<category>DescUser"), made into
// ".ext;" entries in lower case whatever was typed; an empty or unchanged text stores nothing.
// The dialog then ends with IDOK. Cancel (2) ends it with IDCANCEL. UI thread only.
class EditFileTypeItemDlg : public HomeBaseDialog {
 public:
  static constexpr int32_t kSaveId = 100;
  static constexpr int32_t kEditId = 300;
  static constexpr ui::ColorRef kBodyFill = 0x352B25;
  static constexpr ui::ColorRef kLabelColor = 0xFAE6E4;
  static constexpr ui::ColorRef kHintColor = 0xDBBAAF;
  static constexpr ui::ColorRef kExampleColor = 0xC0968C;
  static constexpr ui::ColorRef kFieldText = 0xF5DAD6;
  static constexpr ui::ColorRef kFieldFill = 0x241C17;

  // `categoryName` is "Photo", "Video", "OfficeDoc", "Music" or "Other".
  explicit EditFileTypeItemDlg(std::string_view categoryName, ui::WindowHandle parent = {});
  ~EditFileTypeItemDlg() override;

  // The first three entries of `list`, each with its ";", when the list has more than three;
  // else empty.
  static std::string ExampleLineOf(std::string_view list);

  const std::string& CategoryName() const { return categoryName; }
  const std::string& DefaultList() const { return defaultList; }
  const std::string& UserList() const { return userList; }
  const std::string& ShownList() const { return shownList; }
  const std::string& ExampleLine() const { return exampleLine; }
  ui::EditCtrl& Edit() { return edit; }

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;

 private:
  // False when a changed list could not be written.
  bool Save();

  std::string categoryName;
  std::string defaultList;
  std::string userList;
  std::string shownList;  // what the field showed at the start
  std::string exampleLine;
  // Translated once: a paint would otherwise read the language file.
  std::string labelText;
  std::string hintText;
  ui::EditCtrl edit;
};
