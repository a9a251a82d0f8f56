/*
 * Tests EditCtrl by injecting real keyboard, mouse and clipboard input and reading the text and
 * selection back. The fixture gives each test a parent window whose hook records the high word of
 * wParam of every WM_COMMAND an edit sends, and Make creates an edit inside it, focuses it and
 * pumps, so later injected input reaches that edit. Selection offsets are byte offsets into UTF-8
 * text. The screen test writes a PNG for viewing and asserts only that the save worked.
 */
#include "platform/ui/edit_ctrl.h"

#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

class EditTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateAt({}, {0, 0, 520, 260}));
    parent.fill = 0x2B1F18;
    parent.hook = [this](uint32_t m, WParam wParam, LParam) -> std::optional<LResult> {
      // Accumulates across the whole test; tests call codes.clear() when only later notifications
      // should count.
      if (m == WM_COMMAND) codes.push_back(HiWord(wParam));
      return std::nullopt;
    };
  }

  void Make(EditCtrl& edit, Rect rect, uint32_t style, int32_t id) {
    ASSERT_TRUE(edit.Create(parent.Handle(), rect, WS_VISIBLE | style, id));
    // Focus sends the injected keys and text to this edit.
    SetFocus(edit.Handle());
    // Lets creation and focus messages settle before the test injects input.
    PumpUntilIdle();
  }

  void Sel(EditCtrl& edit, int32_t expectedStart, int32_t expectedEnd) {
    int32_t start = 0;
    int32_t end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, expectedStart);
    EXPECT_EQ(end, expectedEnd);
  }

  size_t Count(uint16_t code) const { return std::count(codes.begin(), codes.end(), code); }

  RecordingWindow parent;
  std::vector<uint16_t> codes;
};

TEST_F(EditTest, DigitsOnlyFieldKeepsDigitsUpToItsLimit) {
  EditCtrl edit;
  Make(edit, {20, 20, 120, 44}, ES_NUMBER, 10);
  edit.SetLimitText(5);
  // The 'a' is refused by ES_NUMBER, giving "123"; then "4567" stops at "12345" and the refused
  // "67" raises EN_MAXTEXT.
  inject::Text("12a3");
  inject::Text("4567");
  PumpUntilIdle();
  EXPECT_EQ(edit.GetText(), "12345");
  EXPECT_GE(Count(EN_MAXTEXT), 1u);

  // Pasting follows the same rules: text with a non-digit is refused, digits are cut to fit.
  edit.SetText("1");
  edit.SetSel(-1, -1);
  // Leaves the caret after the "1" with nothing selected.
  edit.SetSel(1, 1);
  SetClipboardText("9x");
  inject::Key('V', inject::kControl);
  PumpUntilIdle();
  // The whole paste is refused because "9x" holds a non-digit, not just the "x".
  EXPECT_EQ(edit.GetText(), "1");
  SetClipboardText("987654");
  inject::Key('V', inject::kControl);
  PumpUntilIdle();
  // Only four of "987654" fit after "1" under the limit of 5, giving "1" + "9876".
  EXPECT_EQ(edit.GetText(), "19876");
}

TEST_F(EditTest, TypingEditingAndSelectingWorkOnCharactersNotBytes) {
  EditCtrl edit;
  Make(edit, {20, 20, 300, 44}, ES_AUTOHSCROLL, 11);
  codes.clear();
  inject::Text("日本語é");
  inject::Key(VK_BACK);
  PumpUntilIdle();
  EXPECT_EQ(edit.GetText(), "日本語");
  EXPECT_EQ(Count(EN_CHANGE), 5u);  // one per typed character, one for the backspace

  inject::Key(VK_LEFT);
  // Left puts the caret before "語"; Shift+Left then selects "本", bytes 3 to 6, since each of these
  // characters is three bytes in UTF-8.
  inject::Key(VK_LEFT, inject::kShift);
  PumpUntilIdle();
  Sel(edit, 3, 6);  // "本" is selected: three bytes
  inject::Text("x");
  PumpUntilIdle();
  EXPECT_EQ(edit.GetText(), "日x語");

  inject::Key(VK_HOME);
  inject::Key(VK_END, inject::kShift);
  inject::Key('C', inject::kControl);
  // Delete removes the selection that Ctrl+C has just copied.
  inject::Key(VK_DELETE);
  PumpUntilIdle();
  EXPECT_EQ(edit.GetText(), "");
  EXPECT_EQ(GetClipboardText().value_or(""), "日x語");
  inject::Key('V', inject::kControl);
  inject::Key('V', inject::kControl);
  PumpUntilIdle();
  EXPECT_EQ(edit.GetText(), "日x語日x語");

  inject::Key('A', inject::kControl);
  inject::Key('X', inject::kControl);
  PumpUntilIdle();
  EXPECT_EQ(edit.GetText(), "");
  EXPECT_EQ(GetClipboardText().value_or(""), "日x語日x語");

  // Bytes that are not UTF-8 are kept as U+FFFD, so positions stay between characters.
  edit.SetText(std::string("a\xFF") + "b");
  // The lone 0xFF byte is replaced by EF BF BD, the UTF-8 form of U+FFFD.
  EXPECT_EQ(edit.GetText(),
            "a\xEF\xBF\xBD"
            "b");
}

TEST_F(EditTest, TheMouseSelectsByDraggingAndWordsByDoubleClicking) {
  EditCtrl edit;
  Make(edit, {20, 20, 400, 44}, 0, 12);
  edit.SetText("alpha beta gamma");
  // The edit spans x 20 to 400, so dragging from 2 to 395 in its coordinates covers all 16
  // characters.
  inject::Drag(edit.Handle(), {2, 12}, {395, 12});
  PumpUntilIdle();
  Sel(edit, 0, 16);
  // The drag must release mouse capture when the button goes up.
  EXPECT_TRUE(GetCapture().IsNull());

  // Somewhere inside "beta": a double click takes the whole word.
  inject::Click(edit.Handle(), {60, 12});
  inject::Click(edit.Handle(), {60, 12});
  PumpUntilIdle();
  int32_t start = 0;
  int32_t end = 0;
  edit.GetSel(start, end);
  // Compared through the text, so the result does not hang on exact glyph positions.
  EXPECT_EQ(edit.GetText().substr(start, end - start), "beta");
}

TEST_F(EditTest, MultiLineFieldsWrapAndMoveBetweenLines) {
  EditCtrl edit;
  Make(edit, {20, 60, 200, 200}, ES_MULTILINE, 13);
  inject::Text("first");
  inject::Key(VK_RETURN);
  inject::Text("second");
  PumpUntilIdle();
  EXPECT_EQ(edit.GetText(), "first\nsecond");
  inject::Key(VK_UP);
  inject::Key(VK_HOME);
  inject::Key(VK_END, inject::kShift);
  PumpUntilIdle();
  // Up moves to the first line; Home and Shift+End select "first", bytes 0 to 5.
  Sel(edit, 0, 5);
  inject::Key(VK_DOWN);
  inject::Key(VK_END);
  PumpUntilIdle();
  // 12 is "first\n" (6 bytes) plus "second" (6 bytes): the end of the text.
  Sel(edit, 12, 12);

  // An extension list has no spaces: it wraps between characters and stays whole.
  std::string list;
  for (int i = 0; i < 40; ++i) list += ".ext" + std::to_string(i) + ";";
  edit.SetText(list);
  edit.SetSel(0, 0);
  inject::Key(VK_DOWN);
  PumpUntilIdle();
  int32_t start = 0;
  int32_t end = 0;
  edit.GetSel(start, end);
  // Down from offset 0 landing strictly inside the text shows the list was wrapped onto a second
  // visual line.
  EXPECT_GT(start, 0);
  EXPECT_LT(start, static_cast<int32_t>(list.size()));
  // Wrapping is only visual; no break is inserted into the text.
  EXPECT_EQ(edit.GetText(), list);
}

// Saves a picture only, for a person to look at.
using EditScreens = EditTest;

TEST_F(EditScreens, FieldsLookRight) {
  EditCtrl number;
  Make(number, {20, 20, 120, 44}, ES_NUMBER, 20);
  number.SetLimitText(5);
  number.SetText("1024");
  EditCtrl text;
  Make(text, {140, 20, 500, 44}, 0, 21);
  text.SetFont(Font("Meiryo UI", 17));
  text.SetText("重複ファイル — Duplicates.txt");
  // Bytes 0 to 9 select the first three characters, each three bytes long.
  text.SetSel(0, 9);
  EditCtrl lines;
  Make(lines, {20, 60, 470, 220}, ES_MULTILINE, 22);
  lines.SetText(
      ".jpg;.jpeg;.png;.gif;.bmp;.tif;.tiff;.raw;.cr2;.nef;.heic;.webp;.psd;.svg;"
      ".ico;.jfif;.dng;.arw;.orf;.rw2;.pef;.srw;.x3f;.3fr;.mef;.mrw;.nrw");
  inject::Click(lines.Handle(), {100, 30});
  PumpUntilIdle();
  // The only assertion; the picture itself is never compared.
  ASSERT_TRUE(SaveWindowPng(parent.Handle(), ScreenPath("edit_fields.png")));
}

}  // namespace
}  // namespace ui::testing
