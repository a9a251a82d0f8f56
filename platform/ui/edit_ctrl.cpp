/*
 * Provides an editable text field laid out and drawn with Pango, holding UTF-8 text and two byte
 * offsets, anchor and caret, whose span is the selection. Edits go through Insert or
 * DeleteSelection followed by Changed, which rebuilds the layout, scrolls the caret into view,
 * restarts the blink, repaints and sends EN_CHANGE to the parent. SetSel, GetSel's message form
 * and ReplaceSel are routed as messages into WindowProc, which also handles keys, mouse,
 * clipboard, focus and painting. PositionAt, LineStep and ScrollToCaret map between byte offsets
 * and pixels through the layout. OnPaint shows the selection as layout attributes and the caret as
 * a one-pixel bar.
 */
#include "platform/ui/edit_ctrl.h"

#include <algorithm>

#include "platform/ui/clipboard.h"
#include "platform/ui/device_context.h"
#include "platform/ui/native_handles.h"
#include "platform/ui/pixels.h"
#include "platform/ui/text_engine.h"
#include "platform/ui/utf8.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

constexpr int32_t kMarginX = 3;
constexpr int32_t kMarginY = 2;
constexpr uintptr_t kBlinkTimer = 1;
constexpr uint32_t kBlinkMs = 530;
constexpr int32_t kWheelLines = 3;
constexpr ColorRef kSelectionColor = 0xD77800;
constexpr ColorRef kSelectionTextColor = 0xFFFFFF;

guint16 Channel(uint8_t value) {
  // Widens an 8-bit channel to Pango's 16-bit range: 255 × 257 = 65535, and 0 stays 0.
  return static_cast<guint16>(value * 257);
}

bool IsSpace(char c) {
  // These are the word boundaries used by a double-click.
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

// The Pango layout is kept and reused across relayouts, together with the font's line height used
// for wheel scrolling, centring and the caret.
struct EditCtrl::Layout {
  UniqueGObject<PangoLayout> pango;
  int32_t lineHeight = 0;
};

EditCtrl::EditCtrl() : layout(std::make_unique<Layout>()) {}

EditCtrl::~EditCtrl() {
  if (Handle()) DestroyWindow(Handle());
}

bool EditCtrl::Create(WindowHandle parent, const Rect& rect, uint32_t style, int32_t id) {
  CreateParams params;
  params.parent = parent;
  params.rect = rect;
  params.style = style | WS_CHILD;
  params.classStyle = CS_DBLCLKS;
  params.id = id;
  if (!Window::Create(params)) return false;
  SetClassCursor(Handle(), CursorKind::IBeam);
  // PositionAt, LineStep and OnPaint use layout->pango without checking it, so the layout is built
  // as soon as the window exists.
  Relayout();
  return true;
}

void EditCtrl::SetSel(int32_t start, int32_t end) {
  // The start goes through intptr_t so that a negative start survives in the WParam, where
  // EM_SETSEL reads it as "deselect".
  SendMessage(Handle(), EM_SETSEL, static_cast<WParam>(static_cast<intptr_t>(start)), end);
}

void EditCtrl::GetSel(int32_t& start, int32_t& end) const {
  start = static_cast<int32_t>(std::min(anchor, caret));
  end = static_cast<int32_t>(std::max(anchor, caret));
}

void EditCtrl::ReplaceSel(std::string_view replacement) {
  std::string copy(replacement);
  // EM_REPLACESEL reads a std::string through lParam, so the view is copied into one that lives
  // for the call.
  SendMessage(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LParam>(&copy));
}

void EditCtrl::SetLimitText(int32_t characters) {
  // Negative limits become 0, which Insert treats as no limit.
  SendMessage(Handle(), EM_SETLIMITTEXT, static_cast<WParam>(std::max(0, characters)));
}

void EditCtrl::SetFont(const Font& newFont) {
  font = newFont;
  Relayout();
  InvalidateRect(Handle(), Erase::Yes);
}

void EditCtrl::SetColors(ColorRef newText, ColorRef newBackground) {
  textColor = newText;
  background = newBackground;
  InvalidateRect(Handle(), Erase::Yes);
}

uint32_t EditCtrl::Style() const {
  return GetWindowStyle(Handle());
}

bool EditCtrl::IsMultiLine() const {
  return (Style() & ES_MULTILINE) != 0;
}

LResult EditCtrl::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_SETTEXT:
      if (lParam == 0) return 0;
      // Replacing the whole text resets the caret, selection and scroll to the start. Unlike
      // Insert, it applies no ES_NUMBER filter and no limit.
      text = DrawableText(*reinterpret_cast<const std::string*>(lParam), !IsMultiLine());
      anchor = caret = 0;
      scroll = {};
      Changed();
      return 1;
    case WM_GETTEXT:
      if (lParam != 0) *reinterpret_cast<std::string*>(lParam) = text;
      return static_cast<LResult>(text.size());
    case WM_GETTEXTLENGTH:
      return static_cast<LResult>(text.size());
    case EM_GETSEL: {
      int32_t start = 0;
      int32_t end = 0;
      GetSel(start, end);
      if (wParam) *reinterpret_cast<int32_t*>(wParam) = start;
      if (lParam) *reinterpret_cast<int32_t*>(lParam) = end;
      // The packed return keeps only the low 16 bits of each offset, while the pointers receive
      // the full values.
      return MakeLParam(static_cast<uint16_t>(start), static_cast<uint16_t>(end));
    }
    case EM_SETSEL: {
      auto start = static_cast<int64_t>(static_cast<intptr_t>(wParam));
      auto end = static_cast<int64_t>(lParam);
      auto clamp = [&](int64_t position) {
        // A negative position means the end of the text. The loop then steps back off UTF-8
        // continuation bytes (10xxxxxx): in "é" (two bytes), offset 1 moves to 0.
        size_t at = position < 0 ? text.size() : std::min<size_t>(text.size(), position);
        // Never inside a character.
        while (at > 0 && at < text.size() &&
               (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
          --at;
        }
        return at;
      };
      if (start < 0) {
        anchor = caret;  // deselect, keep the caret
      } else {
        anchor = clamp(start);
        caret = clamp(end);
      }
      ScrollToCaret();
      InvalidateRect(Handle(), Erase::No);
      return 1;
    }
    case EM_REPLACESEL:
      // With fromUser false, a read-only field still accepts text from code, though filtering and
      // the limit still apply.
      if (lParam) Insert(*reinterpret_cast<const std::string*>(lParam), false);
      return 0;
    case EM_SETLIMITTEXT:
      limit = static_cast<int32_t>(wParam);
      return 0;
    case EM_GETLIMITTEXT:
      return limit;
    case WM_COPY:
    case WM_CUT:
      if (anchor != caret) {
        size_t start = std::min(anchor, caret);
        // Copying works on read-only fields too; only the deletion half of a cut is blocked there.
        SetClipboardText(std::string_view(text).substr(start, std::max(anchor, caret) - start));
        if (message == WM_CUT && !(Style() & ES_READONLY)) {
          DeleteSelection();
          Changed();
        }
      }
      return 0;
    case WM_PASTE:
      // A paste counts as user input, so a read-only field ignores it.
      if (auto pasted = GetClipboardText()) Insert(*pasted, true);
      return 0;
    case WM_CLEAR:
      if (anchor != caret && !(Style() & ES_READONLY)) {
        DeleteSelection();
        Changed();
      }
      return 0;
    case WM_CHAR:
      OnChar(static_cast<char32_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<uint32_t>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(Handle());
      MoveCaret(PositionAt(UnpackPoint(lParam)), (wParam & MK_SHIFT) != 0);
      selecting = true;
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONDBLCLK: {
      // The word under the mouse.
      size_t at = PositionAt(UnpackPoint(lParam));
      size_t start = at;
      size_t end = at;
      while (start > 0 && !IsSpace(text[start - 1])) --start;
      while (end < text.size() && !IsSpace(text[end])) ++end;
      anchor = start;
      // Extending from the new anchor leaves the caret at the word's end and scrolls to it.
      MoveCaret(end, true);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (selecting) MoveCaret(PositionAt(UnpackPoint(lParam)), true);
      return 0;
    case WM_LBUTTONUP:
      if (selecting) {
        selecting = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      selecting = false;
      return 0;
    case WM_MOUSEWHEEL:
      if (!IsMultiLine()) break;
      // The integer division drops partial notches. One notch of +120 with a 16-pixel line scrolls
      // up by 3 × 16 = 48 pixels.
      scroll.y -= WheelDeltaOf(wParam) / WHEEL_DELTA * kWheelLines * layout->lineHeight;
      {
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout->pango.get(), nullptr, &logical);
        int32_t room = GetClientRect(Handle()).Height() - 2 * kMarginY;
        // The last line can reach the bottom but no further: text 300 high in 196 pixels of room
        // allows a scroll of 0 to 104.
        scroll.y = std::clamp(scroll.y, 0, std::max(0, logical.height - room));
      }
      InvalidateRect(Handle(), Erase::No);
      return 0;
    case WM_SETFOCUS:
      caretShown = true;
      BlinkRestart();
      InvalidateRect(Handle(), Erase::No);
      NotifyParent(EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      caretShown = false;
      selecting = false;
      KillTimer(Handle(), kBlinkTimer);
      InvalidateRect(Handle(), Erase::No);
      NotifyParent(EN_KILLFOCUS);
      return 0;
    case WM_TIMER:
      if (wParam != kBlinkTimer) break;
      caretShown = !caretShown;
      InvalidateRect(Handle(), Erase::No);
      return 0;
    case WM_SIZE:
      Relayout();
      ScrollToCaret();
      InvalidateRect(Handle(), Erase::No);
      return 0;
    case WM_ERASEBKGND:
      // Returning nonzero skips erasing; OnPaint fills the background itself.
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      break;
  }
  return Window::WindowProc(message, wParam, lParam);
}

void EditCtrl::OnChar(char32_t character) {
  // Backspace without a selection first selects the previous character, then deletes whatever is
  // selected.
  if (character == 0x08) {
    if (Style() & ES_READONLY) return;
    if (anchor == caret) anchor = utf8::Previous(text, caret);
    if (anchor != caret) {
      DeleteSelection();
      Changed();
    }
    return;
  }
  if (character == '\r' || character == '\n') {
    if (IsMultiLine()) Insert("\n", true);
    return;
  }
  // Other control characters, including Tab, and DEL are not inserted.
  if (character < 0x20 || character == 0x7F) return;
  std::string typed;
  utf8::Append(typed, character);
  Insert(typed, true);
}

void EditCtrl::OnKeyDown(uint32_t key) {
  bool shift = IsKeyDown(VK_SHIFT);
  bool control = IsKeyDown(VK_CONTROL);
  size_t start = std::min(anchor, caret);
  size_t end = std::max(anchor, caret);
  PangoLayout* pango = layout->pango.get();
  auto lineBounds = [&](size_t at) {
    int line = 0;
    int x = 0;
    pango_layout_index_to_line_x(pango, static_cast<int>(at), FALSE, &line, &x);
    PangoLayoutLine* current = pango_layout_get_line_readonly(pango, line);
    size_t first = static_cast<size_t>(current->start_index);
    size_t last = first + static_cast<size_t>(current->length);
    // A wrapped line's end sits before the break, not after the newline.
    while (last > first && text[last - 1] == '\n') --last;
    return std::pair{first, last};
  };
  switch (key) {
    case VK_LEFT:
      // With a selection and no Shift, Left and Right collapse to the selection's edge instead of
      // moving.
      MoveCaret(anchor != caret && !shift ? start : utf8::Previous(text, caret), shift);
      break;
    case VK_RIGHT:
      MoveCaret(anchor != caret && !shift ? end : utf8::Next(text, caret), shift);
      break;
    case VK_HOME:
      // Ctrl, or a single-line field, goes to the start of the whole text rather than of the
      // visual line.
      MoveCaret(control || !IsMultiLine() ? 0 : lineBounds(caret).first, shift);
      break;
    case VK_END:
      MoveCaret(control || !IsMultiLine() ? text.size() : lineBounds(caret).second, shift);
      break;
    case VK_UP:
    case VK_DOWN:
      if (IsMultiLine()) MoveCaret(LineStep(key == VK_UP ? -1 : 1), shift);
      break;
    case VK_DELETE:
      if (Style() & ES_READONLY) break;
      if (shift) {
        SendMessage(Handle(), WM_CUT);
        break;
      }
      // With no selection, Delete widens the span over the next character so DeleteSelection
      // removes it.
      if (anchor == caret) caret = utf8::Next(text, caret);
      if (anchor != caret) {
        DeleteSelection();
        Changed();
      }
      break;
    case VK_INSERT:
      // Ctrl+Insert copies and Shift+Insert pastes.
      if (control) SendMessage(Handle(), WM_COPY);
      if (shift) SendMessage(Handle(), WM_PASTE);
      break;
    case 'A':
      if (control) {
        anchor = 0;
        MoveCaret(text.size(), true);
      }
      break;
    case 'C':
      if (control) SendMessage(Handle(), WM_COPY);
      break;
    case 'X':
      if (control) SendMessage(Handle(), WM_CUT);
      break;
    case 'V':
      if (control) SendMessage(Handle(), WM_PASTE);
      break;
    default:
      break;
  }
}

std::string EditCtrl::FilterForInsert(std::string_view raw) const {
  std::string typed = DrawableText(raw, false);
  if (Style() & ES_NUMBER) {
    // Digits only, for typed and pasted text alike: a size field must hold a number.
    bool digits =
        std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
    // One non-digit drops the whole insertion: pasting "12a" inserts nothing.
    return digits ? typed : std::string();
  }
  // Only the part before the first line break is kept: "ab\ncd" becomes "ab".
  if (!IsMultiLine()) return typed.substr(0, typed.find_first_of("\r\n"));
  std::string lines;
  lines.reserve(typed.size());
  // Both "\r\n" and a lone "\r" become "\n".
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == '\r') {
      lines += '\n';
      if (i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
    } else {
      lines += typed[i];
    }
  }
  return lines;
}

void EditCtrl::Insert(std::string_view raw, bool fromUser) {
  if (fromUser && (Style() & ES_READONLY)) return;
  std::string typed = FilterForInsert(raw);
  size_t start = std::min(anchor, caret);
  size_t end = std::max(anchor, caret);
  // The limit counts characters, not bytes, and the selected characters do not count because they
  // are replaced. With a limit of 5, text "abcd" and "xyz" typed, the room is 1, only "x" goes in,
  // and EN_MAXTEXT is sent.
  if (limit > 0) {
    size_t kept =
        utf8::CountCharacters(text) - utf8::CountCharacters(text.substr(start, end - start));
    size_t room = kept >= static_cast<size_t>(limit) ? 0 : static_cast<size_t>(limit) - kept;
    size_t cut = 0;
    for (size_t chars = 0; cut < typed.size() && chars < room; ++chars)
      cut = utf8::Next(typed, cut);
    if (cut < typed.size()) {
      typed.resize(cut);
      NotifyParent(EN_MAXTEXT);
    }
  }
  // With nothing to insert and nothing selected, the text is unchanged and no EN_CHANGE is sent.
  if (typed.empty() && start == end) return;
  text.replace(start, end - start, typed);
  anchor = caret = start + typed.size();
  Changed();
}

void EditCtrl::DeleteSelection() {
  size_t start = std::min(anchor, caret);
  text.erase(start, std::max(anchor, caret) - start);
  anchor = caret = start;
}

void EditCtrl::Changed() {
  Relayout();
  ScrollToCaret();
  BlinkRestart();
  InvalidateRect(Handle(), Erase::No);
  NotifyParent(EN_CHANGE);
}

void EditCtrl::NotifyParent(uint16_t code) {
  if (WindowHandle parent = GetParent(Handle())) {
    SendMessage(parent, WM_COMMAND, MakeWParam(static_cast<uint16_t>(GetDlgCtrlId(Handle())), code),
                ToLParam(Handle()));
  }
}

void EditCtrl::MoveCaret(size_t position, bool extend) {
  caret = std::min(position, text.size());
  if (!extend) anchor = caret;
  ScrollToCaret();
  BlinkRestart();
  InvalidateRect(Handle(), Erase::No);
}

void EditCtrl::BlinkRestart() {
  // Only the focused field blinks. Resetting the timer keeps the caret visible right after it
  // moves.
  if (GetFocus() != Handle()) return;
  caretShown = true;
  SetTimer(Handle(), kBlinkTimer, kBlinkMs);
}

void EditCtrl::Relayout() {
  if (!layout->pango) {
    // The layout is made once; its font, text and width are set again on every call.
    layout->pango.reset(pango_layout_new(SharedPangoContext()));
  }
  PangoLayout* pango = layout->pango.get();
  const FontData& prepared = Prepared(font.Data());
  pango_layout_set_font_description(pango, prepared.description.get());
  // The line height is at least 1, so wheel scrolling and centring never use zero.
  layout->lineHeight = std::max(1, prepared.lineHeight);
  pango_layout_set_text(pango, text.data(), static_cast<int>(text.size()));
  if (IsMultiLine()) {
    // Multi-line text wraps at the client width less the margins, given to Pango in its units
    // (pixels × PANGO_SCALE).
    int32_t width = std::max(1, GetClientRect(Handle()).Width() - 2 * kMarginX);
    pango_layout_set_width(pango, width * PANGO_SCALE);
    pango_layout_set_wrap(pango, PANGO_WRAP_WORD_CHAR);
  } else {
    // Single-line text never wraps, and single-paragraph mode keeps a newline from starting a new
    // line.
    pango_layout_set_width(pango, -1);
    pango_layout_set_single_paragraph_mode(pango, TRUE);
  }
}

// Where the text's top-left corner is drawn, before scrolling.
static Point TextOrigin(bool multiLine, int32_t clientHeight, int32_t lineHeight) {
  // A single line is centred vertically: a client 24 high with a line of 16 gives y = 4.
  return {kMarginX, multiLine ? kMarginY : std::max(0, (clientHeight - lineHeight) / 2)};
}

size_t EditCtrl::PositionAt(Point point) {
  Point origin = TextOrigin(IsMultiLine(), GetClientRect(Handle()).Height(), layout->lineHeight);
  // Client pixels become layout coordinates by removing the origin and adding the scroll, then
  // become Pango units. A negative y is raised to 0 so that clicks above the text hit the first
  // line.
  int x = (point.x - origin.x + scroll.x) * PANGO_SCALE;
  int y = (point.y - origin.y + scroll.y) * PANGO_SCALE;
  int index = 0;
  int trailing = 0;
  pango_layout_xy_to_index(layout->pango.get(), x, std::max(0, y), &index, &trailing);
  size_t position = static_cast<size_t>(std::max(0, index));
  // A hit on the trailing side of a character puts the position after that character.
  for (int i = 0; i < trailing; ++i) position = utf8::Next(text, position);
  return std::min(position, text.size());
}

size_t EditCtrl::LineStep(int32_t lines) {
  PangoLayout* pango = layout->pango.get();
  int line = 0;
  int x = 0;
  pango_layout_index_to_line_x(pango, static_cast<int>(caret), FALSE, &line, &x);
  // The caret's x on the current line is kept, so Up and Down hold the column. Moving past the
  // first or last line goes to the start or end of the text.
  int target = line + lines;
  if (target < 0) return 0;
  if (target >= pango_layout_get_line_count(pango)) return text.size();
  PangoLayoutLine* destination = pango_layout_get_line_readonly(pango, target);
  int index = 0;
  int trailing = 0;
  pango_layout_line_x_to_index(destination, x, &index, &trailing);
  size_t position = static_cast<size_t>(index);
  for (int i = 0; i < trailing; ++i) position = utf8::Next(text, position);
  // Past the end of a wrapped line lands before its break, not on the next line.
  size_t lineEnd = static_cast<size_t>(destination->start_index + destination->length);
  if (position > lineEnd) position = lineEnd;
  return std::min(position, text.size());
}

void EditCtrl::ScrollToCaret() {
  if (!layout->pango) return;
  Rect client = GetClientRect(Handle());
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout->pango.get(), static_cast<int>(caret), &strong, nullptr);
  int32_t x = PANGO_PIXELS(strong.x);
  int32_t y = PANGO_PIXELS(strong.y);
  int32_t height = PANGO_PIXELS(strong.height);
  int32_t roomX = std::max(1, client.Width() - 2 * kMarginX);
  int32_t roomY = std::max(1, client.Height() - 2 * kMarginY);
  if (IsMultiLine()) {
    // Multi-line fields scroll vertically only, by just enough to bring the caret's line into
    // view.
    if (y < scroll.y) scroll.y = y;
    if (y + height > scroll.y + roomY) scroll.y = y + height - roomY;
    scroll.x = 0;
  } else {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout->pango.get(), nullptr, &logical);
    // When the caret leaves the view on the left, a quarter of the width is shown before it. With
    // a room of 200, a scroll of 120 and the caret at x = 100, the scroll becomes 50.
    if (x < scroll.x) scroll.x = std::max(0, x - roomX / 4);
    // The + 1 keeps the one-pixel caret at x inside the view at the right edge.
    if (x >= scroll.x + roomX) scroll.x = x - roomX + 1;
    // No blank space after the text while text is hidden on the left.
    scroll.x = std::clamp(scroll.x, 0, std::max(0, logical.width - roomX + 1));
    scroll.y = 0;
  }
}

void EditCtrl::OnPaint() {
  PaintStruct paint;
  DeviceContext* dc = BeginPaint(Handle(), paint);
  if (!dc) return;
  Rect client = GetClientRect(Handle());
  // The whole client area is filled before clipping, so the margins also get the background
  // colour.
  dc->FillRect(client, background);
  PangoLayout* pango = layout->pango.get();
  Point origin = TextOrigin(IsMultiLine(), client.Height(), layout->lineHeight);
  Point at{origin.x - scroll.x, origin.y - scroll.y};
  // A single-line field clips only at the sides, because its line is centred vertically.
  Rect inner{kMarginX, IsMultiLine() ? kMarginY : 0, client.right - kMarginX,
             IsMultiLine() ? client.bottom - kMarginY : client.bottom};
  ClipScope clip(*dc, inner);

  // The selection shows in the selection colours, whether or not the field has the focus.
  size_t start = std::min(anchor, caret);
  size_t end = std::max(anchor, caret);
  UniqueAttrList attributes(pango_attr_list_new());
  if (start != end) {
    PangoAttribute* back = pango_attr_background_new(Channel(RedOf(kSelectionColor)),
                                                     Channel(GreenOf(kSelectionColor)),
                                                     Channel(BlueOf(kSelectionColor)));
    PangoAttribute* fore = pango_attr_foreground_new(Channel(RedOf(kSelectionTextColor)),
                                                     Channel(GreenOf(kSelectionTextColor)),
                                                     Channel(BlueOf(kSelectionTextColor)));
    for (PangoAttribute* attribute : {back, fore}) {
      attribute->start_index = static_cast<guint>(start);
      attribute->end_index = static_cast<guint>(end);
      pango_attr_list_insert(attributes.get(), attribute);
    }
  }
  // The selection attributes are set only for this drawing and removed right after it.
  pango_layout_set_attributes(pango, attributes.get());
  cairo_t* cairo = dc->Native();
  if (cairo) {
    cairo_save(cairo);
    // The text colour is the cairo source; inside the selection, the foreground attribute
    // overrides it.
    SetSourceArgb(cairo, ToArgb(textColor));
    cairo_move_to(cairo, at.x, at.y);
    pango_cairo_show_layout(cairo, pango);
    cairo_restore(cairo);
  }
  pango_layout_set_attributes(pango, nullptr);

  if (caretShown && GetFocus() == Handle()) {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(pango, static_cast<int>(caret), &strong, nullptr);
    int32_t x = at.x + PANGO_PIXELS(strong.x);
    int32_t y = at.y + PANGO_PIXELS(strong.y);
    // The caret is drawn only while focused and in the visible blink phase, one pixel wide and at
    // least one pixel tall.
    dc->FillRect({x, y, x + 1, y + std::max(1, PANGO_PIXELS(strong.height))}, textColor);
  }
  EndPaint(Handle(), paint);
}

}  // namespace ui
