// The filter drop-downs and dialogs as the user sees them, in English and Japanese.

#include <gtest/gtest.h>

#include "engine/dialogs/filter_file_type_wnd.h"
#include "engine/dialogs/filter_kbmb_wnd.h"
#include "gallery_folder.h"
#include "platform/ui/input_injection.h"

namespace {

using namespace ui;

ui::Point Middle(const ui::Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

using DialogsGallery = GalleryTest;

TEST_P(DialogsGallery, DropDowns) {
  ui::testing::RecordingWindow owner;
  ASSERT_TRUE(owner.CreateAt({}, {0, 0, 300, 300}));
  UiCtrl::FilterKBMBWnd units(1000);
  UiCtrl::FilterFileTypeWnd views;
  const struct {
    UiCtrl::FilterDropWnd* window;
    const char* name;
    int32_t checked;
    int32_t hovered;
  } cases[] = {{&units, "SetKBMBWnd", 101, 102}, {&views, "SetFilterFileTypeWnd", 100, 103}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.window->Create(owner.Handle(), {}));
    c.window->SetChoice(c.checked);
    c.window->ShowAt({20, 20});
    ASSERT_NE(c.window->GetItem(c.hovered), nullptr);
    inject::MouseMove(c.window->Handle(), Middle(c.window->GetItem(c.hovered)->GetRect()));
    Save(c.window->Handle(), c.name);
    ShowWindow(c.window->Handle(), SW_HIDE);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogsGallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
