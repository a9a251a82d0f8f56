#pragma once

#include "gallery_folder.h"
#include "program_ui_test.h"

// A gallery test of the results page's windows on the program's own files, in the language of
// its parameter.
class ResultsGalleryTest : public ProgramUiTest,
                           public ::testing::WithParamInterface<GalleryLanguage>,
                           protected GalleryFolder {
 protected:
  void SetUp() override {
    ProgramUiTest::SetUp();
    UseLanguage(GetParam().index, GetParam().file);
    ASSERT_NO_FATAL_FAILURE(MakeGalleryFolder(GetParam()));
  }
};
