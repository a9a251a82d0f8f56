#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "tests/engine/temp_tree.h"
#include "ui_test_support.h"

// A window-system test on a copy of the program folder the build fills (the real skin,
// language files and pictures), in English, with the user's settings folder in a temporary
// place of its own, so that nothing a dialog writes outlives the test.
class ProgramFolderTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    savedConfigHome = previous ? std::make_unique<std::string>(previous) : nullptr;
    setenv("XDG_CONFIG_HOME", configHome.Root().c_str(), 1);
    UiTest::SetUp();
    folder = std::make_unique<DialogTestFolder>(ZZ_BIN_DIR);
  }

  void TearDown() override {
    folder.reset();
    UiTest::TearDown();
    if (savedConfigHome) {
      setenv("XDG_CONFIG_HOME", savedConfigHome->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  TempTree configHome;
  std::unique_ptr<std::string> savedConfigHome;
  std::unique_ptr<DialogTestFolder> folder;
};
