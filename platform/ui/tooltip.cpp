/*
 * Shows a small popup that never takes focus, sized to its text and kept on the usable screen area
 * near a point the owner tracks. Create makes it hidden as a popup of the owner's top-level
 * window. SetText, SetFont and TrackPosition only record state until TrackActivate(true) has run;
 * after that they re-measure or move it. The text is fixed when the tip is shown: either copied
 * from `text` or, for the callback marker, asked of the owner through WM_NOTIFY. Painting always
 * draws that copy, so SetText on a hidden tip takes effect at the next show.
 */
#include "platform/ui/tooltip.h"

#include <algorithm>

#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

// Space on each side between the frame and the text, in pixels.
constexpr int32_t kPaddingX = 6;
constexpr int32_t kPaddingY = 3;

}  // namespace

TrackingTooltip::TrackingTooltip() : font("Arial", 14) {}

TrackingTooltip::~TrackingTooltip() {
  if (Handle()) DestroyWindow(Handle());
}

bool TrackingTooltip::Create(WindowHandle ownerWindow) {
  owner = ownerWindow;
  CreateParams params;
  params.parent = GetTopLevel(ownerWindow);
  params.rect = {0, 0, 1, 1};
  params.style = WS_POPUP;
  params.exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST;
  return Window::Create(params);
}

void TrackingTooltip::SetColors(ColorRef newBackground, ColorRef newText) {
  background = newBackground;
  textColor = newText;
  InvalidateRect(Handle(), Erase::No);
}

void TrackingTooltip::SetFont(const Font& newFont) {
  font = newFont;
  if (active) Place();
}

void TrackingTooltip::SetText(std::string_view newText) {
  text = std::string(newText);
  if (active) TrackActivate(true);
}

void TrackingTooltip::TrackPosition(Point screen, bool isCentred) {
  position = screen;
  centred = isCentred;
  if (active) Place();
}

void TrackingTooltip::TrackActivate(bool show) {
  active = show;
  if (!show) {
    ShowWindow(Handle(), SW_HIDE);
    return;
  }
  shownText = text;
  // The owner fills `request.text`. With no owner the reply stays empty, so the tip shows no text.
  if (text == kTextCallback) {
    ToolTipText request{{Handle(), 0, TTN_GETDISPINFO}, {}};
    if (owner) SendMessage(owner, WM_NOTIFY, 0, reinterpret_cast<LParam>(&request));
    shownText = request.text;
  }
  Place();
  InvalidateRect(Handle(), Erase::No);
  ShowWindow(Handle(), SW_SHOWNA);
}

void TrackingTooltip::Place() {
  // A zero-size surface is invalid, so this context measures text without drawing anything. It is
  // static, so it is made only once.
  static Surface measuring(0, 0);
  DeviceContext dc(measuring);
  dc.SelectFont(font);
  // Lines wrap at 400 pixels. DT_CALCRECT sets `right` and `bottom` to the wrapped text's extent
  // instead of drawing.
  Rect measured{0, 0, 400, 0};
  dc.DrawText(shownText, measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  int32_t width = measured.Width() + 2 * kPaddingX;
  // The tip is at least one line of the font tall, so an empty text still gives a visible tip.
  int32_t height = std::max(measured.Height(), font.LineHeight()) + 2 * kPaddingY;
  int32_t left = centred ? position.x - width / 2 : position.x;
  int32_t top = position.y;
  Rect area = GetUsableScreenArea(owner);
  if (!area.IsEmpty()) {
    // The max() keeps a tip wider than the area pinned to the area's left edge. For example, with
    // an area from 0 to 1920 and a width of 300, a left edge of 1800 becomes 1620.
    left = std::clamp(left, area.left, std::max(area.left, area.right - width));
    top = std::clamp(top, area.top, std::max(area.top, area.bottom - height));
  }
  SetWindowPos(Handle(), HWND_TOPMOST, left, top, width, height, SWP_NOACTIVATE);
}

LResult TrackingTooltip::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  // Answering 1 skips a separate erase, because the paint below fills the whole client area.
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return Window::WindowProc(message, wParam, lParam);
  PaintStruct paint;
  if (DeviceContext* dc = BeginPaint(Handle(), paint)) {
    Rect client = GetClientRect(Handle());
    dc->FillRect(client, background);
    dc->FrameRect(client, 0x767676);
    FontScope scope(*dc, font, textColor);
    Rect text = client.Inflate(-kPaddingX, -kPaddingY);
    dc->DrawText(shownText, text, DT_WORDBREAK | DT_NOPREFIX | DT_VCENTER);
    EndPaint(Handle(), paint);
  }
  return 0;
}

}  // namespace ui
