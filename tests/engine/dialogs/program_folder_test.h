#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialog_test_support.h"
#include "ui_test_support.h"

// A window-system test on a copy of the program folder the build fills (the real skin,
// language files and pictures), in English, with a user's settings folder of its own
// (DialogTestFolder), so that nothing a dialog writes outlives the test.
class ProgramFolderTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    folder = std::make_unique<DialogTestFolder>(ZZ_BIN_DIR);
  }

  void TearDown() override {
    folder.reset();
    UiTest::TearDown();
  }

  std::unique_ptr<DialogTestFolder> folder;
};

// Runs `script` from inside the modal loop of the first dialog of class `DialogClass` that
// becomes the active window, for a dialog that another dialog's command opens. Polls on a timer
// of its own while it waits; Ran() tells whether the dialog came.
template <typename DialogClass>
class WhenActive {
 public:
  explicit WhenActive(std::function<void(DialogClass&)> script) : script(std::move(script)) {
    poller.CreateAt({}, {0, 0, 4, 4}, 0);
    poller.hook = [this](uint32_t message, ui::WParam, ui::LParam) -> std::optional<ui::LResult> {
      if (message != ui::WM_TIMER) return std::nullopt;
      auto* dialog = dynamic_cast<DialogClass*>(ui::Window::FromHandle(ui::GetActiveWindow()));
      if (!dialog || !dialog->IsRunning()) return 0;
      ui::KillTimer(poller.Handle(), 1);
      ran = true;
      ui::PumpUntilIdle();
      this->script(*dialog);
      ui::PumpUntilIdle();
      return 0;
    };
    ui::SetTimer(poller.Handle(), 1, 10);
  }

  bool Ran() const { return ran; }

 private:
  std::function<void(DialogClass&)> script;
  ui::testing::RecordingWindow poller;
  bool ran = false;
};
