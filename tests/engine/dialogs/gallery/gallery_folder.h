#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/fs/program_directory.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"
#include "uikit/skin_resources.h"

// Gallery tests: the real windows drawn from the files the build puts beside the program
// (build/bin), in English and in Japanese, saved as build/gallery/<language>/<name>.png for a
// person to look at.

struct GalleryLanguage {
  int32_t index;
  const char* file;
  const char* name;  // the folder of its pictures
};

inline void PrintTo(const GalleryLanguage& language, std::ostream* out) {
  *out << language.name;
}

inline const GalleryLanguage kGalleryLanguages[] = {{0, "English.dat", "English"},
                                                    {1, "Japanese.dat", "Japanese"}};

class GalleryTest : public ui::testing::UiTest,
                    public ::testing::WithParamInterface<GalleryLanguage> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::SetProgramDirectoryOverride(ZZ_BIN_DIR);
    SkinResources::Instance().Reset();
    ASSERT_GT(SkinResources::Instance().SetLanguage(GetParam().index, GetParam().file), 0);
    folder = std::filesystem::path(ZZ_BIN_DIR).parent_path() / "gallery" / GetParam().name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ASSERT_FALSE(error) << folder;
  }

  void TearDown() override {
    SkinResources::Instance().Reset();
    platform::SetProgramDirectoryOverride("");
    UiTest::TearDown();
  }

  void Save(ui::WindowHandle topLevel, const std::string& name) {
    ui::PumpUntilIdle();
    std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(ui::SaveWindowPng(topLevel, path)) << path;
  }

  std::filesystem::path folder;
};
