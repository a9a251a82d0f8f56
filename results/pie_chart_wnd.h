#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/category_lists.h"
#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

namespace ui {
class DeviceContext;
}

// The ring chart on the left of the results page: one slice per category with duplicates, the
// number of found files in the hole, and a click on a slice that tells the page to show that
// category. A child window, composed off-screen and copied to the screen in one piece. UI
// thread only.
class CPieChartWnd : public ui::Window {
 public:
  // Posted to the parent when a slice is clicked: first parameter the slice's tag, second 0.
  static constexpr uint32_t kSliceClickedMessage = 0x4400;
  // How far a slice's light colour is taken towards white (see Lighten).
  static constexpr double kLightAmount = 120.0;
  // The first slice starts at 12 o'clock; the others follow clockwise.
  static constexpr double kDefaultStartAngle = 270.0;
  // The chart square is never smaller than this, however small the window.
  static constexpr int32_t kMinimumSquare = 150;
  static constexpr ui::ColorRef kDefaultBackground = 0x2b211c;
  // The centre texts: the count and the translated "FoundFiles" below it.
  static constexpr ui::Argb kCountColor = 0xffc4c5f6;
  static constexpr ui::Argb kCaptionColor = 0xff858fb6;
  static constexpr int32_t kCaptionSize = 16;
  // The count's middle lies this far above the centre of the chart square.
  static constexpr int32_t kCountRaise = 10;

  struct Slice {
    double value = 0;    // the weight, always greater than 0
    float fraction = 0;  // value / total of all values
    float sweep = 0;     // fraction × 360 degrees
    float highlightAmount = 120.0f;
    float depthAmount = 10.0f;
    ui::Argb lightColor = 0;  // the colour lightened by kLightAmount
    ui::Argb color = 0;
    std::string label;      // kept (the longest is tracked), not drawn in the ring
    std::string key;        // unique, never empty
    int32_t index = 0;      // the number of slices before it
    bool selected = false;  // the slice clicked last
    int32_t tag = 0;        // posted to the parent on a click
  };

  CPieChartWnd();
  ~CPieChartWnd() override;

  // Makes the chart a visible child of `parent` at `rect` with control id `id`. False when the
  // window exists already or the parent is gone.
  bool Create(ui::WindowHandle parent, const ui::Rect& rect, int32_t id);

  // Appends a slice and repaints. Refused (null, nothing changes) when `key` is empty or used
  // already, or when `value` is not greater than 0. The returned slice stays valid until Clear.
  const Slice* AddPiece(int32_t tag, std::string key, std::string label, double value,
                        ui::Argb colour);
  // Removes every slice; the total, the found-file count, the longest label and the start
  // angle go back to their defaults.
  void Clear();

  // The number shown in the hole; a negative count shows as 0.
  void SetFoundFileCount(int32_t count);
  int32_t FoundFileCount() const { return foundFileCount; }
  void SetBackgroundColor(ui::ColorRef color);
  ui::ColorRef BackgroundColor() const { return background; }
  // Where the first slice starts, in degrees clockwise from 3 o'clock, kept within [0, 360).
  void SetStartAngle(double degrees);
  double StartAngle() const { return startAngle; }

  // The slices in the order they were added.
  const std::deque<Slice>& Slices() const { return slices; }
  double Total() const { return total; }
  const std::string& LongestLabel() const { return longestLabel; }

  // The square the ring is drawn in, for a client area `client`: (L + 30, T + 40, R − 30, B),
  // made square along its shorter side, and at least kMinimumSquare wide.
  static ui::Rect ChartSquare(const ui::Rect& client);
  // The ring sector of slice `index` in the chart square of the window's client area: the ring
  // spans the square, its hole is 6/15 of it.
  ui::RingSector SliceSector(size_t index) const;
  // The first slice whose sector holds a point of the client area, or null (the hole, the
  // corners).
  const Slice* SliceAt(ui::Point point) const;

  // The em size of the count's font by its size: 34 up to 100 000, 32 up to 1 000 000, 28
  // above (a count too wide for the hole is made smaller still when drawn).
  static int32_t CountFontSize(int32_t count);
  // Each of red, green and blue taken `amount` / 255 of the way to white; opaque.
  static ui::Argb Lighten(ui::Argb colour, double amount);

 protected:
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  ui::Rect Square() const;
  void Recompute();
  void Draw(ui::DeviceContext& dc, const ui::Rect& client);
  void DrawCentre(ui::DeviceContext& dc, const ui::Rect& square);
  void OnPaint();
  void OnLButtonDown(ui::Point point);

  std::deque<Slice> slices;  // a deque: AddPiece's results stay valid as slices are added
  double total = 0;
  std::string longestLabel;
  int32_t foundFileCount = 0;
  ui::ColorRef background = kDefaultBackground;
  double startAngle = kDefaultStartAngle;
  bool overSlice = false;  // the mouse is over a slice: the hand cursor shows
};

// The colour value of a category's slice (0x00BBGGRR).
ui::ColorRef CategoryColor(Category category);

// Fills `chart` with the category slices of a scan, in the order Photo, Video, OfficeDoc,
// Music, Other: one per category with files, valued by its file count (`fileCounts` by
// category number − 1), tagged with the category number. When the scan found no bytes at all
// (`totalBytes` 0), every category gets an even placeholder slice of 20 instead.
void AddCategorySlices(CPieChartWnd& chart, const std::array<int32_t, kCategoryCount>& fileCounts,
                       int64_t totalBytes);
