#include "uikit/skin_scroll_bar.h"

#include <algorithm>

#include "platform/ui/device_context.h"
#include "platform/ui/window_system.h"

using namespace ui;

namespace {

// Columns of the skin grid, counted within an axis' four; a horizontal bar adds 4.
constexpr int32_t kFirstArrowColumn = 0;
constexpr int32_t kSecondArrowColumn = 1;
constexpr int32_t kThumbColumn = 2;
constexpr int32_t kTrackColumn = 3;
constexpr int32_t kHorizontalColumns = 4;
constexpr int32_t kGridColumns = 9;
constexpr int32_t kGridRows = 3;

// Look rows of the grid.
constexpr int32_t kNormalRow = 0;
constexpr int32_t kHotRow = 1;
constexpr int32_t kPressedRow = 2;

// The thumb's first and last pixels along the axis are its rounded ends; only the middle is
// tiled when the thumb is longer than its cell.
constexpr int32_t kThumbCap = 3;

// The positions the thumb can take: [min, min + Scrollable(info)].
int64_t Scrollable(const ScrollInfo& info) {
  int64_t range = static_cast<int64_t>(info.max) - info.min + 1;
  return std::max<int64_t>(0, range - std::max(0, info.page));
}

}  // namespace

ScrollBarGeometry MeasureScrollBar(int32_t length, int32_t arrowSize, const ScrollInfo& info,
                                   int32_t position) {
  ScrollBarGeometry g;
  g.length = std::max(0, length);
  arrowSize = std::max(0, arrowSize);
  g.track = std::max(0, g.length - 2 * arrowSize);
  if (g.track == 0) {
    // Too short for two whole arrows: each takes half, the second one any odd pixel.
    g.firstArrow = g.length / 2;
    g.secondArrow = g.length - g.firstArrow;
    g.thumbStart = g.firstArrow;
    return g;
  }
  g.firstArrow = arrowSize;
  g.secondArrow = arrowSize;
  g.thumbStart = g.firstArrow;
  if (g.track < kMinThumbLength) return g;

  int64_t range = static_cast<int64_t>(info.max) - info.min + 1;
  int64_t page = std::max(0, info.page);
  // A range no larger than the page (or an empty one) has nothing to scroll: the thumb fills
  // the track, rather than growing past it.
  int64_t thumb = range > 0 ? page * g.track / range : g.track;
  g.thumb = static_cast<int32_t>(std::clamp<int64_t>(thumb, kMinThumbLength, g.track));

  int64_t scrollable = Scrollable(info);
  int32_t free = g.track - g.thumb;
  if (scrollable == 0) {
    g.thumbStart = g.firstArrow + free / 2;
  } else {
    int64_t offset = std::clamp<int64_t>(static_cast<int64_t>(position) - info.min, 0, scrollable);
    g.thumbStart = g.firstArrow + static_cast<int32_t>(offset * free / scrollable);
  }
  return g;
}

int32_t ScrollBarGeometry::HitTest(int32_t along) const {
  // Past the end is the second arrow: a pointer that overshoots it keeps the pressed part.
  if (along < 0) return scroll_part::kNone;
  if (along < firstArrow) return scroll_part::kFirstArrow;
  if (along < thumbStart) return scroll_part::kPageBefore;
  if (along < thumbStart + thumb) return scroll_part::kThumb;
  if (along < length - secondArrow) return scroll_part::kPageAfter;
  return scroll_part::kSecondArrow;
}

void ScrollBarGeometry::PartSpan(int32_t part, int32_t& begin, int32_t& end) const {
  begin = end = 0;
  switch (part) {
    case scroll_part::kFirstArrow:
      end = firstArrow;
      break;
    case scroll_part::kPageBefore:
      begin = firstArrow;
      end = thumbStart;
      break;
    case scroll_part::kThumb:
      begin = thumbStart;
      end = thumbStart + thumb;
      break;
    case scroll_part::kPageAfter:
      begin = thumbStart + thumb;
      end = length - secondArrow;
      break;
    case scroll_part::kSecondArrow:
      begin = length - secondArrow;
      end = length;
      break;
    default:
      break;
  }
  end = std::max(begin, end);
}

bool CSkinScrollBar::Create(WindowHandle parent, const Rect& rect, Axis barAxis, int32_t id,
                            uint32_t style) {
  axis = barAxis;
  CreateParams params;
  params.parent = parent;
  params.rect = rect;
  params.style = WS_CHILD | (style & ~WS_POPUP);
  params.id = id;
  return Window::Create(params);
}

void CSkinScrollBar::SetBitmap(std::shared_ptr<const Image> bitmap) {
  skin = bitmap && bitmap->IsValid() ? std::move(bitmap) : nullptr;
  cellSize = skin ? Size{skin->Width() / kGridColumns, skin->Height() / kGridRows} : Size{};
  if (cellSize.width <= 0 || cellSize.height <= 0) {
    skin = nullptr;
    cellSize = {};
  }
  InvalidateRect(Handle(), Erase::No);
}

void CSkinScrollBar::SetScrollInfo(const ScrollInfo& newInfo) {
  if (newInfo == info) return;
  info = newInfo;
  InvalidateRect(Handle(), Erase::No);
}

ScrollBarGeometry CSkinScrollBar::Geometry() const {
  Rect client = GetClientRect(Handle());
  int32_t length = axis == Axis::Vertical ? client.Height() : client.Width();
  return MeasureScrollBar(length, Thickness(), info, dragging ? trackPosition : info.position);
}

int32_t CSkinScrollBar::HitTest(Point point) const {
  // Along the axis only: a held arrow goes on repeating while the pointer drifts sideways off
  // the narrow bar.
  return Geometry().HitTest(Along(point));
}

int32_t CSkinScrollBar::Along(Point point) const {
  return axis == Axis::Vertical ? point.y : point.x;
}

Rect CSkinScrollBar::PartRect(int32_t part) const {
  int32_t begin = 0;
  int32_t end = 0;
  Geometry().PartSpan(part, begin, end);
  Rect client = GetClientRect(Handle());
  return axis == Axis::Vertical ? Rect{0, begin, client.Width(), end}
                                : Rect{begin, 0, end, client.Height()};
}

Rect CSkinScrollBar::Cell(int32_t column, int32_t row) const {
  if (axis == Axis::Horizontal) column += kHorizontalColumns;
  return Rect::FromSize({column * cellSize.width, row * cellSize.height}, cellSize);
}

LResult CSkinScrollBar::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      OnLButtonDown(UnpackPoint(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(UnpackPoint(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse in the middle of a press (a dialog popping up).
      if (WindowFromParam(lParam) != Handle()) EndPress();
      return 0;
    case WM_MOUSELEAVE:
      tracking = false;
      if (hotPart != scroll_part::kNone) {
        hotPart = scroll_part::kNone;
        InvalidateRect(Handle(), Erase::No);
      }
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted from the skin
    default:
      return Window::WindowProc(message, wParam, lParam);
  }
}

void CSkinScrollBar::OnLButtonDown(Point point) {
  SetCapture(Handle());
  lastPoint = point;
  int32_t part = HitTest(point);
  pressedPart = part;
  if (part == scroll_part::kThumb) {
    dragging = true;
    trackPosition = std::clamp<int32_t>(info.position, info.min,
                                        static_cast<int32_t>(info.min + Scrollable(info)));
    dragOffset = Along(point) - Geometry().thumbStart;
  } else if (part != scroll_part::kNone) {
    SendScroll(static_cast<uint32_t>(part));
    SetTimer(Handle(), kDelayTimer, kDelayMs);
  }
  InvalidateRect(Handle(), Erase::No);
}

void CSkinScrollBar::OnMouseMove(Point point) {
  lastPoint = point;
  if (!tracking) tracking = TrackMouseEvent(Handle());
  int32_t part = HitTest(point);
  if (part != hotPart) {
    hotPart = part;
    InvalidateRect(Handle(), Erase::No);
  }
  if (!dragging) return;
  int32_t position = PositionForThumbAt(Along(point) - dragOffset);
  if (position != trackPosition) {
    trackPosition = position;
    SendScroll(SB_THUMBTRACK, trackPosition);
    InvalidateRect(Handle(), Erase::No);
  }
}

int32_t CSkinScrollBar::PositionForThumbAt(int32_t thumbStart) const {
  ScrollBarGeometry g = MeasureScrollBar(Geometry().length, Thickness(), info, info.position);
  int64_t scrollable = Scrollable(info);
  int32_t free = g.track - g.thumb;
  if (free <= 0 || scrollable == 0) return trackPosition;
  int64_t offset = static_cast<int64_t>(thumbStart - g.firstArrow) * scrollable;
  // Rounded to the nearest position, so that the thumb follows the cursor both ways alike.
  offset = (offset + (offset >= 0 ? free / 2 : -free / 2)) / free;
  return static_cast<int32_t>(info.min + std::clamp<int64_t>(offset, 0, scrollable));
}

void CSkinScrollBar::OnLButtonUp() {
  // Releasing the capture ends the press through WM_CAPTURECHANGED; without a capture (the
  // press began elsewhere) there is nothing to end.
  if (GetCapture() == Handle()) {
    ReleaseCapture();
  } else {
    EndPress();
  }
}

void CSkinScrollBar::EndPress() {
  if (pressedPart == scroll_part::kNone && !dragging) return;
  KillTimer(Handle(), kDelayTimer);
  KillTimer(Handle(), kRepeatTimer);
  if (dragging) {
    dragging = false;
    int32_t position = trackPosition;
    trackPosition = -1;
    SendScroll(SB_THUMBPOSITION, position);
  }
  pressedPart = scroll_part::kNone;
  hotPart = HitTest(lastPoint);
  InvalidateRect(Handle(), Erase::No);
}

void CSkinScrollBar::OnTimer(uintptr_t id) {
  if (id == kDelayTimer) {
    KillTimer(Handle(), kDelayTimer);
    // The second scroll comes when the delay is over, then one per repeat period.
    if (pressedPart != scroll_part::kNone && HitTest(lastPoint) == pressedPart) {
      SendScroll(static_cast<uint32_t>(pressedPart));
    }
    SetTimer(Handle(), kRepeatTimer, kRepeatMs);
  } else if (id == kRepeatTimer) {
    if (pressedPart == scroll_part::kNone) {
      KillTimer(Handle(), kRepeatTimer);
    } else if (HitTest(lastPoint) == pressedPart) {
      // A page scroll moves the thumb under the cursor at last, and the repeat stops there.
      SendScroll(static_cast<uint32_t>(pressedPart));
    }
  }
}

void CSkinScrollBar::SendScroll(uint32_t code, int32_t position) {
  WindowHandle self = Handle();
  WindowHandle parent = GetParent(self);
  if (!parent) return;
  SendMessage(parent, axis == Axis::Vertical ? WM_VSCROLL : WM_HSCROLL,
              MakeScrollWParam(code, position), ToLParam(self));
}

void CSkinScrollBar::OnPaint() {
  PaintStruct paint;
  DeviceContext* dc = BeginPaint(Handle(), paint);
  if (!dc) return;
  if (skin) {
    bool pressedUnderCursor = dragging || HitTest(lastPoint) == pressedPart;
    for (int32_t part : {scroll_part::kFirstArrow, scroll_part::kPageBefore, scroll_part::kThumb,
                         scroll_part::kPageAfter, scroll_part::kSecondArrow}) {
      int32_t row = kNormalRow;
      if (part == pressedPart && pressedUnderCursor) {
        row = kPressedRow;
      } else if (part == hotPart && (pressedPart == scroll_part::kNone || part == pressedPart)) {
        row = kHotRow;
      }
      DrawPart(*dc, part, row);
    }
  }
  EndPaint(Handle(), paint);
}

void CSkinScrollBar::PaintTrack(DeviceContext& dc, const Rect& rect) const {
  if (skin) dc.TileImage(*skin, rect, Cell(kTrackColumn, kNormalRow));
}

void CSkinScrollBar::DrawPart(DeviceContext& dc, int32_t part, int32_t row) const {
  Rect target = PartRect(part);
  if (target.IsEmpty()) return;
  switch (part) {
    case scroll_part::kFirstArrow:
    case scroll_part::kSecondArrow: {
      Rect cell =
          Cell(part == scroll_part::kFirstArrow ? kFirstArrowColumn : kSecondArrowColumn, row);
      dc.DrawImage(*skin, target, cell);
      break;
    }
    case scroll_part::kPageBefore:
    case scroll_part::kPageAfter:
      dc.TileImage(*skin, target, Cell(kTrackColumn, row));
      break;
    case scroll_part::kThumb: {
      Rect cell = Cell(kThumbColumn, row);
      bool vertical = axis == Axis::Vertical;
      int32_t length = vertical ? target.Height() : target.Width();
      int32_t cellLength = vertical ? cell.Height() : cell.Width();
      int32_t cap = std::min(kThumbCap, std::min(length, cellLength) / 2);
      // Start cap, middle, end cap: along the axis, in the cell and on the bar.
      auto slice = [&](const Rect& r, int32_t from, int32_t to) {
        return vertical ? Rect{r.left, r.top + from, r.right, r.top + to}
                        : Rect{r.left + from, r.top, r.left + to, r.bottom};
      };
      dc.DrawImage(*skin, slice(target, 0, cap), slice(cell, 0, cap));
      dc.TileImage(*skin, slice(target, cap, length - cap), slice(cell, cap, cellLength - cap));
      dc.DrawImage(*skin, slice(target, length - cap, length),
                   slice(cell, cellLength - cap, cellLength));
      break;
    }
    default:
      break;
  }
}
