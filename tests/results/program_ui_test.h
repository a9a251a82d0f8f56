#pragma once

// A UI test on the program's own skin, language files and pictures, as the build puts them
// beside the program (build/bin), in the language a test chooses.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fs/program_directory.h"
#include "ui_test_support.h"
#include "uikit/skin_resources.h"

class ProgramUiTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::SetProgramDirectoryOverride(ZZ_BIN_DIR);
    UseLanguage(0, "English.dat");
  }

  void TearDown() override {
    SkinResources::Instance().Reset();
    platform::SetProgramDirectoryOverride("");
    UiTest::TearDown();
  }

  // Starts afresh in another language (1 is Japanese).
  void UseLanguage(int32_t id, std::string_view file) {
    SkinResources::Instance().Reset();
    ASSERT_GT(SkinResources::Instance().SetLanguage(id, file), 0);
    ASSERT_FALSE(T("caption").empty()) << "no " << file << " in " << ZZ_BIN_DIR;
  }

  static std::string T(std::string_view key) {
    return SkinResources::Instance().TranslateCaption(key);
  }
};
