#pragma once

#include <memory>

#include "app_test_support.h"
#include "gallery_folder.h"
#include "ui_test_support.h"

// A gallery test of the application's windows on a copy of the program folder (ProgramCopy) in
// the language of its parameter, a test being free to change the copy's texts.
class ProgramCopyGallery : public ui::testing::UiTest,
                           public ::testing::WithParamInterface<GalleryLanguage>,
                           protected GalleryFolder {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    program = std::make_unique<ProgramCopy>(GetParam().index, GetParam().file);
    ASSERT_NO_FATAL_FAILURE(MakeGalleryFolder(GetParam()));
  }

  void TearDown() override {
    program.reset();
    UiTest::TearDown();
  }

  std::unique_ptr<ProgramCopy> program;
};
