#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/image.h"
#include "platform/ui/window.h"
#include "uikit/skin_scroll_bar.h"

// A frame that gives a control skinned scroll bars. It takes the control's place in its parent,
// moves the control into its "LIMIT" child and puts a vertical and a horizontal
// CSkinScrollBar beside it, each shown only while the control's scroll state needs it. The
// bars follow the control's own scroll state (ui::GetScrollInfo) after the messages that reach
// the control: at once after the user scrolls it (wheel, keys, mouse, its bars) and after it
// paints, and at most every kBurstSyncMs while other messages keep coming (rows sent from a
// worker thread: reading the state can make a tree lay out all its rows), not at all while the
// frame is hidden; a 500 ms timer picks up changes made without a message. The bars' scrolls go to
// the control as WM_VSCROLL / WM_HSCROLL. The frame shows and hides itself with the control.
//
// Destroying the frame gives the control back: its own window procedure again, its old parent
// and the frame's place there. A control destroyed first leaves the frame hidden. UI thread
// only.
class CSkinScrollWnd : public ui::Window {
 public:
  static constexpr const char* kClassName = "SkinScrollBarFrame";
  static constexpr int32_t kLimitId = 200;
  static constexpr int32_t kHorizontalBarId = 100;
  static constexpr int32_t kVerticalBarId = 101;
  static constexpr uintptr_t kSyncTimer = 100;
  static constexpr uint32_t kSyncPeriodMs = 500;
  // The later update of a burst of messages: a worker fills a tree behind a modal wait, and the
  // bars need only keep roughly in step until it is done.
  static constexpr uintptr_t kBurstSyncTimer = 101;
  static constexpr uint32_t kBurstSyncMs = 100;

  // From the control's replaced procedure to the frame.
  static constexpr uint32_t kMsgSyncBars = 0x464;      // re-read the scroll state (posted)
  static constexpr uint32_t kMsgControlShown = 0x465;  // first parameter: 1 shown, 0 hidden
  static constexpr uint32_t kMsgControlGone = 0x466;   // the control is being destroyed

  CSkinScrollWnd() = default;
  ~CSkinScrollWnd() override;

  // Wraps `control`, a live child window, with bars painted from `skin` (the 9 × 3 grid, shared
  // with the skin's picture cache). False when the control is not a child window or this frame
  // already wraps one.
  bool SkinWindow(ui::WindowHandle control, std::shared_ptr<const ui::Image> skin);

  ui::WindowHandle Control() const { return control; }
  ui::WindowHandle Limit() const { return limit.Handle(); }
  CSkinScrollBar& VerticalBar() { return vertical; }
  CSkinScrollBar& HorizontalBar() { return horizontal; }

  // Reads the control's scroll state into the bars, shows the bars it needs and lays out the
  // control beside them.
  void UpdateScrollBars();

 protected:
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  // The control's procedure while it is wrapped: the control's own, then keeping in step.
  ui::LResult ControlProc(ui::WindowHandle window, uint32_t message, ui::WParam wParam,
                          ui::LParam lParam);
  // Asks for UpdateScrollBars after a message of the control: posted at once with Sync::Now or
  // when the last update is kBurstSyncMs old, else on the burst timer.
  enum class Sync { Now, Soon };
  void RequestSync(Sync when);
  void Layout(bool needVertical, bool needHorizontal);
  void Unwrap();
  void OnPaint();

  ui::WindowHandle control;
  ui::WindowProcedure controlProcedure;  // the control's procedure before it was wrapped
  ui::Window limit;
  CSkinScrollBar horizontal;
  CSkinScrollBar vertical;
  bool syncPosted = false;
  bool syncScheduled = false;  // the burst timer runs
  bool dirty = false;          // the control saw a message since the last update
  uint64_t lastSyncMs = 0;     // steady clock
  bool syncing = false;
};

// Wraps `control` in a new frame (see CSkinScrollWnd); null when it cannot be wrapped. The
// caller keeps the frame as long as the control.
std::unique_ptr<CSkinScrollWnd> SkinWndScroll(ui::WindowHandle control,
                                              std::shared_ptr<const ui::Image> skin);
