#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/input_injection.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"
#include "uikit/create_items_from_xml.h"
#include "uikit/ui_sdk_wnd_base.h"

// A skinned page for tests, made the way every page is (UiSdkWndBase::Create lays it out from
// its skin element): a child of a plain top-level window that records the commands its items
// post.
class TestPage : public UiCtrl::UiSdkWndBase {
 public:
  struct Command {
    int32_t id;
    ui::LParam value;
    friend bool operator==(const Command&, const Command&) = default;
  };

  explicit TestPage(UiCtrl::Band band = UiCtrl::Band::None) : UiSdkWndBase("TestPage", {}, band) {}

  // Makes the page at `rect` of `parent` from the skin element `element`: 0 when laid out from
  // it, -1 when the skin lacks it, -2 when the window could not be made.
  int32_t CreateFrom(ui::WindowHandle parent, const ui::Rect& rect, std::string_view element) {
    SetElementName(element);
    if (!Create(parent, rect, ui::WS_VISIBLE)) return -2;
    return SkinElement() ? 0 : -1;
  }

  std::vector<Command> commands;

 protected:
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override {
    if (message == ui::WM_COMMAND) commands.push_back({ui::LoWord(wParam), lParam});
    return UiSdkWndBase::WindowProc(message, wParam, lParam);
  }
};

// A top-level window holding one test page at (kPageX, kPageY).
class PageHost {
 public:
  static constexpr int32_t kPageX = 10;
  static constexpr int32_t kPageY = 10;

  explicit PageHost(ui::Size pageSize, UiCtrl::Band band = UiCtrl::Band::None) : page(band) {
    host.fill = 0x404040;
    host.CreateAt(
        {}, {100, 100, 100 + pageSize.width + 2 * kPageX, 100 + pageSize.height + 2 * kPageY});
    pageRect = ui::Rect::FromSize({kPageX, kPageY}, pageSize);
  }

  int32_t Fill(std::string_view element) {
    return page.CreateFrom(host.Handle(), pageRect, element);
  }

  // The painted pixel at a point of the page's buffer (the page copies its buffer one pixel to
  // the right).
  ui::Argb PixelAt(ui::Point point) const {
    return ui::testing::PixelOf(host.Handle(), {kPageX + 1 + point.x, kPageY + point.y});
  }

  // Mouse input at a point of the page, handled before they return.
  void Move(ui::Point point) const {
    ui::inject::MouseMove(page.Handle(), point);
    ui::PumpUntilIdle();
  }
  void Click(ui::Point point) const {
    ui::inject::Click(page.Handle(), point);
    ui::PumpUntilIdle();
  }
  void Press(ui::Point point) const {
    ui::inject::MouseDown(page.Handle(), point);
    ui::PumpUntilIdle();
  }
  void Release(ui::Point point) const {
    ui::inject::MouseUp(page.Handle(), point);
    ui::PumpUntilIdle();
  }

  ui::testing::RecordingWindow host;
  TestPage page;
  ui::Rect pageRect;
};
