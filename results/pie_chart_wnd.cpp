#include "results/pie_chart_wnd.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/ui/device_context.h"
#include "platform/ui/font.h"
#include "platform/ui/surface.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

// The chart square's margins in the client area: left and right, top.
constexpr int32_t kSideMargin = 30;
constexpr int32_t kTopMargin = 40;
// The ring's geometry in fifteenths of the square: the hole is 6 of them across.
constexpr double kSquareUnits = 15;
constexpr double kHoleUnits = 6;
// Slices are drawn this many degrees apart, so that neighbours of close colours stay apart;
// clicks still count over the whole sector.
constexpr double kSliceGapDegrees = 1.2;
// The centre texts keep this far inside the hole's rim; smaller text than kSmallestText is not
// made for a long translation or a huge count.
constexpr double kHolePadding = 3;
constexpr int32_t kSmallestText = 10;
constexpr int32_t kCaptionGap = 2;
// The part of a line's height that its letters and digits cover, from its top: the rest is the
// font's room for accents and descenders, which may overlap the ring's edge unseen.
constexpr double kInkTop = 0.15;
constexpr double kInkBottom = 0.85;

// The widest text may be in lines from `top` down over `height` pixels, inside a circle of
// `radius` around y = `centreY`.
double ChordWidth(double radius, double centreY, double top, double height) {
  double inkTop = top + kInkTop * height;
  double inkBottom = top + kInkBottom * height;
  double reach = std::max(std::abs(inkTop - centreY), std::abs(inkBottom - centreY));
  return reach >= radius ? 0 : 2 * std::sqrt(radius * radius - reach * reach);
}

// The largest em size from `size` down to kSmallestText at which every line of `lines` is at
// most `width` wide in `face`.
int32_t FittingSize(DeviceContext& dc, const std::string& face, int32_t size,
                    const std::vector<std::string_view>& lines, double width) {
  for (; size > kSmallestText; --size) {
    FontScope font(dc, Font(face, -size));
    bool fits = std::all_of(lines.begin(), lines.end(), [&](std::string_view line) {
      return dc.GetTextExtent(line).width <= width;
    });
    if (fits) break;
  }
  return size;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

CPieChartWnd::CPieChartWnd() = default;
CPieChartWnd::~CPieChartWnd() = default;

bool CPieChartWnd::Create(WindowHandle parent, const Rect& rect, int32_t id) {
  CreateParams params;
  params.parent = parent;
  params.rect = rect;
  params.style = WS_CHILD | WS_VISIBLE;
  params.id = id;
  return Window::Create(params);
}

const CPieChartWnd::Slice* CPieChartWnd::AddPiece(int32_t tag, std::string key, std::string label,
                                                  double value, Argb colour) {
  // Written so that a value that is not a number is refused too.
  if (key.empty() || !(value > 0)) return nullptr;
  bool used = std::any_of(slices.begin(), slices.end(),
                          [&](const Slice& slice) { return slice.key == key; });
  if (used) return nullptr;
  Slice& slice = slices.emplace_back();
  slice.value = value;
  slice.index = static_cast<int32_t>(slices.size() - 1);
  slice.tag = tag;
  slice.color = colour;
  slice.lightColor = Lighten(colour, kLightAmount);
  slice.key = std::move(key);
  slice.label = std::move(label);
  total += value;
  if (slice.label.size() > longestLabel.size()) longestLabel = slice.label;
  Recompute();
  InvalidateRect(Handle(), Erase::No);
  return &slice;
}

void CPieChartWnd::Clear() {
  slices.clear();
  total = 0;
  longestLabel.clear();
  foundFileCount = 0;
  startAngle = kDefaultStartAngle;
  overSlice = false;
  InvalidateRect(Handle(), Erase::No);
}

void CPieChartWnd::SetFoundFileCount(int32_t count) {
  foundFileCount = std::max(0, count);
  InvalidateRect(Handle(), Erase::No);
}

void CPieChartWnd::SetBackgroundColor(ColorRef color) {
  background = color;
  InvalidateRect(Handle(), Erase::No);
}

void CPieChartWnd::SetStartAngle(double degrees) {
  if (!std::isfinite(degrees)) return;
  startAngle = std::fmod(degrees, 360.0);
  if (startAngle < 0) startAngle += 360;
  InvalidateRect(Handle(), Erase::No);
}

void CPieChartWnd::Recompute() {
  if (!(total > 0)) return;
  for (Slice& slice : slices) {
    slice.fraction = static_cast<float>(slice.value / total);
    slice.sweep = slice.fraction * 360.0f;
  }
}

Rect CPieChartWnd::ChartSquare(const Rect& client) {
  Rect square{client.left + kSideMargin, client.top + kTopMargin, client.right - kSideMargin,
              client.bottom};
  int32_t side = std::max(kMinimumSquare, std::min(square.Width(), square.Height()));
  square.right = square.left + side;
  square.bottom = square.top + side;
  return square;
}

Rect CPieChartWnd::Square() const {
  return ChartSquare(GetClientRect(Handle()));
}

RingSector CPieChartWnd::SliceSector(size_t index) const {
  RectF square = Square();
  double unit = square.Height() / kSquareUnits;
  RingSector sector;
  sector.center = square.Center();
  sector.outerRadius = square.Width() / 2;
  sector.innerRadius = kHoleUnits / 2 * unit;
  sector.startDegrees = startAngle;
  for (size_t i = 0; i < index && i < slices.size(); ++i) sector.startDegrees += slices[i].sweep;
  sector.sweepDegrees = index < slices.size() ? slices[index].sweep : 0;
  return sector;
}

const CPieChartWnd::Slice* CPieChartWnd::SliceAt(Point point) const {
  for (size_t i = 0; i < slices.size(); ++i) {
    if (SliceSector(i).Contains({point.x + 0.5, point.y + 0.5})) return &slices[i];
  }
  return nullptr;
}

int32_t CPieChartWnd::CountFontSize(int32_t count) {
  if (count <= 100000) return 34;
  if (count <= 1000000) return 32;
  return 28;
}

Argb CPieChartWnd::Lighten(Argb colour, double amount) {
  auto channel = [&](int shift) {
    double c = (colour >> shift) & 0xFF;
    double lit = std::min(255.0, c + (255.0 - c) / 255.0 * amount);
    return static_cast<Argb>(std::max(0.0, lit)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

LResult CPieChartWnd::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      OnLButtonDown(UnpackPoint(lParam));
      return 0;
    case WM_MOUSEMOVE:
      overSlice = SliceAt(UnpackPoint(lParam)) != nullptr;
      SetCursor(overSlice ? CursorKind::Hand : CursorKind::Arrow);
      return 0;
    case WM_SETCURSOR:
      if (!overSlice) break;
      SetCursor(CursorKind::Hand);
      return 1;
    default:
      break;
  }
  return DefWindowProc(message, wParam, lParam);
}

void CPieChartWnd::OnLButtonDown(Point point) {
  const Slice* hit = SliceAt(point);
  for (Slice& slice : slices) slice.selected = &slice == hit;
  if (hit) PostMessage(GetParent(Handle()), kSliceClickedMessage, static_cast<WParam>(hit->tag), 0);
}

void CPieChartWnd::OnPaint() {
  PaintStruct paint;
  DeviceContext* dc = BeginPaint(Handle(), paint);
  Rect client = GetClientRect(Handle());
  if (dc && !client.IsEmpty()) {
    Surface buffer(client.Width(), client.Height());
    DeviceContext bufferDc(buffer);
    Draw(bufferDc, client);
    dc->BitBlt(0, 0, client.Width(), client.Height(), bufferDc, 0, 0);
  }
  EndPaint(Handle(), paint);
}

void CPieChartWnd::Draw(DeviceContext& dc, const Rect& client) {
  dc.FillRect(client, background);
  double gap = slices.size() > 1 ? kSliceGapDegrees : 0;
  for (size_t i = 0; i < slices.size(); ++i) {
    const Slice& slice = slices[i];
    RingSector sector = SliceSector(i);
    if (sector.sweepDegrees > gap) {
      sector.startDegrees += gap / 2;
      sector.sweepDegrees -= gap;
    }
    // Lit from the hole outwards: the light colour at the inner edge, the colour at the rim.
    dc.FillRingSector(sector, Brush::Radial{sector.center, sector.innerRadius, sector.outerRadius,
                                            slice.lightColor, slice.color});
  }
  DrawCentre(dc, Square());
}

void CPieChartWnd::DrawCentre(DeviceContext& dc, const Rect& square) {
  SkinResources& skin = SkinResources::Instance();
  const std::string& face = skin.FontFace();
  RectF area = square;
  PointF centre = area.Center();
  double room = kHoleUnits / 2 * area.Height() / kSquareUnits - kHolePadding;

  // The count, its middle kCountRaise above the centre, as wide as the hole allows there.
  std::string count = std::to_string(foundFileCount);
  int32_t countSize = CountFontSize(foundFileCount);
  Font countFont(face, -countSize);
  double countMiddle = centre.y - kCountRaise;
  double countLine = countFont.LineHeight();
  countSize = FittingSize(dc, face, countSize, {count},
                          ChordWidth(room, centre.y, countMiddle - countLine / 2, countLine));
  countFont = Font(face, -countSize);
  int32_t countHeight = countFont.LineHeight();
  int32_t countTop = static_cast<int32_t>(std::lround(countMiddle - countHeight / 2.0));
  Rect countRect{square.left, countTop, square.right, countTop + countHeight};
  {
    FontScope scope(dc, countFont);
    dc.SetTextArgb(kCountColor);
    dc.DrawText(count, countRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  }

  // The words below it; a translation may break them over lines of its own.
  std::string caption = skin.TranslateCaption("FoundFiles");
  std::vector<std::string_view> lines = Lines(caption);
  if (lines.empty()) return;
  int32_t lineHeight = Font(face, -kCaptionSize).LineHeight();
  double top = countRect.bottom + kCaptionGap;
  double width = ChordWidth(room, centre.y, top, lineHeight * static_cast<double>(lines.size()));
  int32_t captionSize = FittingSize(dc, face, kCaptionSize, lines, width);
  Font captionFont(face, -captionSize);
  lineHeight = captionFont.LineHeight();
  FontScope scope(dc, captionFont);
  dc.SetTextArgb(kCaptionColor);
  for (std::string_view line : lines) {
    Rect lineRect{square.left, static_cast<int32_t>(top), square.right,
                  static_cast<int32_t>(top) + lineHeight};
    dc.DrawText(line, lineRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    top += lineHeight;
  }
}

ColorRef CategoryColor(Category category) {
  switch (category) {
    case Category::Photo:
      return 0xf53a58;
    case Category::Video:
      return 0x03a6f2;
    case Category::OfficeDoc:
      return 0x75b200;
    case Category::Music:
      return 0xff6c00;
    case Category::Other:
      return 0xe99400;
  }
  return 0xe99400;
}

void AddCategorySlices(CPieChartWnd& chart, const std::array<int32_t, kCategoryCount>& fileCounts,
                       int64_t totalBytes) {
  // Even slices when there is nothing to weigh, so that the page never shows an empty ring.
  constexpr double kPlaceholderValue = 20.0;
  for (int32_t number = 1; number <= kCategoryCount; ++number) {
    int32_t files = fileCounts[static_cast<size_t>(number - 1)];
    double value = totalBytes == 0 ? kPlaceholderValue : files;
    ColorRef colour = CategoryColor(static_cast<Category>(number));
    std::string name = "Item" + std::to_string(colour);
    chart.AddPiece(number, name, name, value, ToArgb(colour));
  }
}
