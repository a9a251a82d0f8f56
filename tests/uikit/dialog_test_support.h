#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "tests/engine/temp_tree.h"
#include "ui_test_support.h"
#include "uikit/home_base_dialog.h"

// A program folder for one dialog test: a copy of `source` (by default fixtures/dialogs/program:
// a small skin, English.dat, Res/Eng and a help page) in a temporary folder that the
// program-folder override points at, an empty user settings folder, the skin service reset to
// read it afresh and English.dat chosen as the language. Everything goes when the test ends.
class DialogTestFolder {
 public:
  explicit DialogTestFolder(const std::string& source = DefaultSource());
  ~DialogTestFolder();
  DialogTestFolder(const DialogTestFolder&) = delete;
  DialogTestFolder& operator=(const DialogTestFolder&) = delete;

  static std::string DefaultSource();
  // Replaces Resource.xml; the skin service reads the new one.
  void WriteSkin(std::string_view content) const;
  std::string Root() const { return tree.Root() + "/"; }

 private:
  TempTree tree;
  TempTree user;
};

// DoModal's result when the script left the dialog running (it is then ended for it, so that a
// test fails instead of hanging).
constexpr intptr_t kLeftRunning = -99;

// Runs `doModal` (which runs `dialog` modally) with `script` called once inside the dialog's loop,
// after the dialog was shown and painted. The script drives the dialog with injected input and
// ui::PumpUntilIdle, and may check its state in between. Returns doModal's result.
intptr_t RunScripted(ui::Dialog& dialog, const std::function<intptr_t()>& doModal,
                     const std::function<void()>& script);

// The middle of a rectangle.
ui::Point Middle(const ui::Rect& rect);
// Clicks the middle of a running dialog's client item or caption button, and handles what
// follows; a failed check when there is no such item.
void ClickClientItem(HomeBaseDialog& dialog, int32_t id);
void ClickCaptionButton(HomeBaseDialog& dialog, int32_t id);
