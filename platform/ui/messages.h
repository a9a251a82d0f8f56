#pragma once

#include <cstdint>

// Message numbers, parameter packing and key codes of the window system. They keep the values
// the Windows code was written against, so handlers ported from it read the same and private
// numbers (0x4400 and up) never collide with ours.

namespace ui {

using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;

// Window lifecycle and painting.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETREDRAW = 0x000B;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
constexpr uint32_t WM_DROPFILES = 0x0233;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_USER = 0x0400;
// Reflected notifications: a parent that leaves WM_NOTIFY to its default handling sends it back
// to the control that sent it, as this number.
constexpr uint32_t WM_REFLECT = 0x2000;
constexpr uint32_t OCM_NOTIFY = WM_REFLECT + WM_NOTIFY;
constexpr uint32_t WM_APP = 0x8000;

// Scroll information of a window's own bars (first parameter: SB_HORZ or SB_VERT, second: a
// ScrollInfo*). A control that computes its scroll state lazily answers this itself.
constexpr uint32_t WM_GETSCROLLINFO = 0x00E9;

// WM_ACTIVATE first parameter.
constexpr WParam WA_INACTIVE = 0;
constexpr WParam WA_ACTIVE = 1;
constexpr WParam WA_CLICKACTIVE = 2;

// WM_SIZE first parameter.
constexpr WParam SIZE_RESTORED = 0;
constexpr WParam SIZE_MINIMIZED = 1;
constexpr WParam SIZE_MAXIMIZED = 2;

// WM_NCHITTEST results; a top-level window that answers HTCAPTION for a point is dragged by a
// left press there.
constexpr LResult HTCLIENT = 1;
constexpr LResult HTCAPTION = 2;

// Key-state flags of mouse messages (low word of the first parameter).
constexpr WParam MK_LBUTTON = 0x0001;
constexpr WParam MK_RBUTTON = 0x0002;
constexpr WParam MK_SHIFT = 0x0004;
constexpr WParam MK_CONTROL = 0x0008;

// One notch of the wheel, the high word of WM_MOUSEWHEEL's first parameter.
constexpr int32_t WHEEL_DELTA = 120;

// Dialog and message results.
constexpr intptr_t IDOK = 1;
constexpr intptr_t IDCANCEL = 2;

// Scroll bars and codes (low word of WM_VSCROLL / WM_HSCROLL's first parameter).
constexpr int32_t SB_HORZ = 0;
constexpr int32_t SB_VERT = 1;
constexpr uint32_t SB_LINEUP = 0;
constexpr uint32_t SB_LINEDOWN = 1;
constexpr uint32_t SB_PAGEUP = 2;
constexpr uint32_t SB_PAGEDOWN = 3;
constexpr uint32_t SB_THUMBPOSITION = 4;
constexpr uint32_t SB_THUMBTRACK = 5;
constexpr uint32_t SB_TOP = 6;
constexpr uint32_t SB_BOTTOM = 7;
constexpr uint32_t SB_ENDSCROLL = 8;

// Virtual key codes (WM_KEYDOWN's first parameter).
constexpr uint32_t VK_BACK = 0x08;
constexpr uint32_t VK_TAB = 0x09;
constexpr uint32_t VK_RETURN = 0x0D;
constexpr uint32_t VK_SHIFT = 0x10;
constexpr uint32_t VK_CONTROL = 0x11;
constexpr uint32_t VK_MENU = 0x12;
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_SPACE = 0x20;
constexpr uint32_t VK_PRIOR = 0x21;
constexpr uint32_t VK_NEXT = 0x22;
constexpr uint32_t VK_END = 0x23;
constexpr uint32_t VK_HOME = 0x24;
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
constexpr uint32_t VK_INSERT = 0x2D;
constexpr uint32_t VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr uint32_t VK_F1 = 0x70;
constexpr uint32_t VK_F4 = 0x73;

// Notification header of WM_NOTIFY (second parameter: a NotifyHeader* or a struct that starts
// with one).
constexpr int32_t NM_CLICK = -2;
constexpr int32_t NM_DBLCLK = -3;
constexpr int32_t NM_RCLICK = -5;

constexpr uint16_t LoWord(uintptr_t value) {
  return static_cast<uint16_t>(value & 0xFFFF);
}
constexpr uint16_t HiWord(uintptr_t value) {
  return static_cast<uint16_t>((value >> 16) & 0xFFFF);
}
constexpr WParam MakeWParam(uint16_t low, uint16_t high) {
  return static_cast<WParam>(low) | (static_cast<WParam>(high) << 16);
}
constexpr LParam MakeLParam(uint16_t low, uint16_t high) {
  return static_cast<LParam>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}
// The signed wheel delta of WM_MOUSEWHEEL.
constexpr int32_t WheelDeltaOf(WParam wParam) {
  return static_cast<int16_t>(HiWord(wParam));
}

// Thumb positions of SB_THUMBTRACK / SB_THUMBPOSITION. A 16-bit high word cannot hold the
// position of a 200,000-row tree, so the position takes every bit above the low word; HiWord of
// the result still reads small positions the Windows way.
constexpr WParam MakeScrollWParam(uint32_t code, int32_t position) {
  return static_cast<WParam>(code & 0xFFFF) |
         (static_cast<WParam>(static_cast<uint32_t>(position)) << 16);
}
constexpr int32_t ScrollPositionOf(WParam wParam) {
  return static_cast<int32_t>(static_cast<uint32_t>(wParam >> 16));
}

}  // namespace ui
