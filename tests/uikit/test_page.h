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

// A skinned page for tests: a child of a plain top-level window, filled from a skin element,
// that records the commands its items post.
class TestPage : public UiCtrl::UiSdkWndBase {
 public:
  struct Command {
    int32_t id;
    ui::LParam value;
    friend bool operator==(const Command&, const Command&) = default;
  };

  explicit TestPage(bool bandGradient = false) : UiSdkWndBase("TestPage", bandGradient) {}

  // Makes the page at `rect` of `parent` and its items from `element`; the result of
  // CreateItemsFromXml.
  int32_t CreateFrom(ui::WindowHandle parent, const ui::Rect& rect, std::string_view element) {
    if (!Create(parent, rect, ui::WS_VISIBLE)) return -2;
    return UiCtrl::CreateItemsFromXml(itemTable, element, Handle());
  }

  // Items by type, for the checks of one class.
  template <typename Item>
  Item* ItemAs(int32_t id) const {
    return dynamic_cast<Item*>(GetItem(id));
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

  explicit PageHost(ui::Size pageSize, bool bandGradient = false) : page(bandGradient) {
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
