#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/window.h"

// The parts of a skinned scroll bar, by the scroll code a press on them sends; kNone is off the
// bar.
namespace scroll_part {
constexpr int32_t kNone = -1;
constexpr int32_t kFirstArrow = 0;   // SB_LINEUP
constexpr int32_t kSecondArrow = 1;  // SB_LINEDOWN
constexpr int32_t kPageBefore = 2;   // SB_PAGEUP
constexpr int32_t kPageAfter = 3;    // SB_PAGEDOWN
constexpr int32_t kThumb = 5;        // SB_THUMBTRACK
}  // namespace scroll_part

// Where the parts of a bar lie along its axis (y of a vertical bar, x of a horizontal one), in
// pixels from its start. Worked out by MeasureScrollBar; a value type so that the layout rules
// can be checked without a window.
struct ScrollBarGeometry {
  int32_t length = 0;       // the bar's length
  int32_t firstArrow = 0;   // the first arrow covers [0, firstArrow)
  int32_t secondArrow = 0;  // the second arrow covers [length - secondArrow, length)
  int32_t track = 0;        // the length between the arrows; 0 when they take the whole bar
  int32_t thumb = 0;        // 0: no thumb (the track is shorter than the smallest thumb)
  int32_t thumbStart = 0;

  // The part under a coordinate along the axis: kNone before the bar's start, the second arrow
  // from its last arrow's start on, past the end included.
  int32_t HitTest(int32_t along) const;
  // The span [begin, end) of a part along the axis; empty for kNone and for absent parts.
  void PartSpan(int32_t part, int32_t& begin, int32_t& end) const;
};

// The smallest thumb: shorter tracks show no thumb at all.
constexpr int32_t kMinThumbLength = 6;

// Lays out a bar of `length` pixels whose arrow buttons are `arrowSize` pixels long, showing
// `info` with the thumb at `position` (the drag position while the thumb is dragged, otherwise
// info.position). Positions outside the scrollable range are clamped to it; a range no larger
// than the page fills the track with the thumb.
ScrollBarGeometry MeasureScrollBar(int32_t length, int32_t arrowSize, const ui::ScrollInfo& info,
                                   int32_t position);

// A skinned scroll bar: a child window painted from a 9 × 3 grid of square cells (columns 0-3
// up arrow, down arrow, thumb and track of a vertical bar; columns 4-7 the same for a
// horizontal bar; rows normal, hot and pressed). It reports every scroll to its parent as
// WM_VSCROLL or WM_HSCROLL (scroll code and position in the first parameter, as
// MakeScrollWParam packs them, and the bar's handle in the second), as a native bar would. A
// held arrow or track scrolls once at once, again after 500 ms and then every 100 ms while the
// cursor stays on the part it pressed. UI thread only.
class CSkinScrollBar : public ui::Window {
 public:
  enum class Axis { Horizontal, Vertical };

  static constexpr uintptr_t kDelayTimer = 200;
  static constexpr uintptr_t kRepeatTimer = 100;
  static constexpr uint32_t kDelayMs = 500;
  static constexpr uint32_t kRepeatMs = 100;

  CSkinScrollBar() = default;
  ~CSkinScrollBar() override = default;

  // Makes the bar as a child of `parent`; hidden unless `style` holds WS_VISIBLE.
  bool Create(ui::WindowHandle parent, const ui::Rect& rect, Axis axis, int32_t id,
              uint32_t style = 0);

  // The skin grid, shared with the skin's picture cache. A missing or failed picture gives a
  // bar of thickness 0 that draws nothing.
  void SetBitmap(std::shared_ptr<const ui::Image> skin);
  // The bar's breadth across its axis and the side of its square arrows: one cell of the grid.
  int32_t Thickness() const { return cellSize.width; }

  // The range, page and position shown; repaints when they changed.
  void SetScrollInfo(const ui::ScrollInfo& info);
  const ui::ScrollInfo& GetScrollInfo() const { return info; }
  Axis GetAxis() const { return axis; }

  ScrollBarGeometry Geometry() const;
  // The part under a point of the bar's client area, found along the axis only (a point beside
  // the bar finds the part at its height).
  int32_t HitTest(ui::Point point) const;
  // -1 unless the thumb is being dragged.
  int32_t TrackPosition() const { return trackPosition; }
  // Tiles `rect` of `dc` with the normal track cell: the corner between two bars.
  void PaintTrack(ui::DeviceContext& dc, const ui::Rect& rect) const;

 protected:
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  void OnLButtonDown(ui::Point point);
  void OnMouseMove(ui::Point point);
  void OnLButtonUp();
  void OnTimer(uintptr_t id);
  void OnPaint();
  // Ends a press: stops the timers and the drag, sending the final thumb position.
  void EndPress();
  void SendScroll(uint32_t code, int32_t position = 0);
  int32_t Along(ui::Point point) const;
  int32_t PositionForThumbAt(int32_t thumbStart) const;
  // The part's rectangle in client coordinates.
  ui::Rect PartRect(int32_t part) const;
  void DrawPart(ui::DeviceContext& dc, int32_t part, int32_t row) const;
  // The cell of the grid for a part (column within the axis' four) in a look row.
  ui::Rect Cell(int32_t column, int32_t row) const;

  Axis axis = Axis::Vertical;
  std::shared_ptr<const ui::Image> skin;
  ui::Size cellSize;
  ui::ScrollInfo info;
  int32_t trackPosition = -1;
  bool dragging = false;
  int32_t dragOffset = 0;  // cursor minus thumb start when the drag began
  int32_t hotPart = scroll_part::kNone;
  int32_t pressedPart = scroll_part::kNone;
  ui::Point lastPoint;  // the cursor while the button is held (the bar has the capture)
  bool tracking = false;
};
