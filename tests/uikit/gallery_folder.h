#pragma once

#include <gtest/gtest.h>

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

// The folder a gallery fixture saves its pictures in.
class GalleryFolder {
 protected:
  // Makes build/gallery/<language>/ if it is not there yet.
  void MakeGalleryFolder(const GalleryLanguage& language) {
    folder = std::filesystem::path(ZZ_BIN_DIR).parent_path() / "gallery" / language.name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ASSERT_FALSE(error) << folder;
  }

  // Saves `window` as <name>.png once everything queued for it has been drawn.
  void Save(ui::WindowHandle window, const std::string& name) {
    ui::PumpUntilIdle();
    std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(ui::SaveWindowPng(window, path)) << path;
  }

  std::filesystem::path folder;
};

// A gallery test reading the program folder the build fills, in the language of its parameter.
class GalleryTest : public ui::testing::UiTest,
                    public ::testing::WithParamInterface<GalleryLanguage>,
                    protected GalleryFolder {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::SetProgramDirectoryOverride(ZZ_BIN_DIR);
    SkinResources::Instance().Reset();
    ASSERT_GT(SkinResources::Instance().SetLanguage(GetParam().index, GetParam().file), 0);
    ASSERT_NO_FATAL_FAILURE(MakeGalleryFolder(GetParam()));
  }

  void TearDown() override {
    SkinResources::Instance().Reset();
    platform::SetProgramDirectoryOverride("");
    UiTest::TearDown();
  }
};
