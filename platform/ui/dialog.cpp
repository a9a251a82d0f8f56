/*
 * Runs a modal dialog on a nested message loop. DoModal makes the dialog window as a popup owned
 * by the owner's top-level window and centred on it, then sends WM_INITDIALOG and disables the
 * owner. It then loops until EndDialog sets the ended flag or the window disappears, and
 * afterwards re-enables the owner and destroys the window. WindowProc and PreTranslateMessage turn
 * WM_CLOSE, Escape and Enter into IDOK or IDCANCEL commands that end in EndDialog, which shares
 * result and ended with the running DoModal.
 */
#include "platform/ui/dialog.h"

#include "platform/ui/window_system.h"

namespace ui {
namespace {

Rect CentredOn(WindowHandle owner, Size size) {
  Rect area = owner ? GetWindowRect(owner) : GetUsableScreenArea({});
  int32_t left = area.left + (area.Width() - size.width) / 2;
  int32_t top = area.top + (area.Height() - size.height) / 2;
  return {left, top, left + size.width, top + size.height};
}

}  // namespace

intptr_t Dialog::DoModal(WindowHandle owner) {
  // The flags below serve one loop at a time, so a second DoModal on the same object is refused.
  if (running) return -1;
  WindowHandle ownerTop = GetTopLevel(owner);
  CreateParams params = DialogParams();
  params.parent = ownerTop;
  params.style = (params.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  params.rect = CentredOn(ownerTop, {params.rect.Width(), params.rect.Height()});
  if (!Create(params)) return -1;
  WindowHandle self = Handle();
  running = true;
  ended = false;
  // The result stays IDCANCEL unless EndDialog runs, for example when the window is destroyed
  // under the loop.
  result = IDCANCEL;

  Rect made = GetWindowRect(self);
  SendMessage(self, WM_INITDIALOG, 0, 0);
  Rect initialised = GetWindowRect(self);
  // The dialog is re-centred only when OnInitDialog changed its size but kept its top-left corner.
  // One that moved itself keeps its place.
  if (IsWindow(self) && initialised.left == made.left && initialised.top == made.top &&
      initialised != made) {
    Rect centred = CentredOn(ownerTop, {initialised.Width(), initialised.Height()});
    SetWindowPos(self, HWND_TOP, centred.left, centred.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // Only an owner that was enabled is disabled and later re-enabled, so a nested dialog leaves an
  // already disabled owner disabled.
  bool disabledOwner = ownerTop && IsWindowEnabled(ownerTop);
  if (disabledOwner) EnableWindow(ownerTop, false);
  // If EndDialog was called from OnInitDialog, the dialog ends without ever being shown.
  if (IsWindow(self) && !ended) ShowWindow(self, SW_SHOW);
  RunLoopUntil([&] { return ended || !IsWindow(self); });
  // The owner is enabled before the dialog goes, so that it takes the activation back.
  if (disabledOwner) EnableWindow(ownerTop, true);
  DestroyWindow(self);
  running = false;
  return result;
}

void Dialog::EndDialog(intptr_t value) {
  result = value;
  ended = true;
}

CreateParams Dialog::DialogParams() {
  CreateParams params;
  params.rect = {0, 0, 320, 200};
  params.style = WS_POPUP;
  return params;
}

LResult Dialog::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog() ? 1 : 0;
    case WM_CLOSE:
      SendMessage(Handle(), WM_COMMAND, IDCANCEL, 0);
      return 0;
    case WM_COMMAND:
      if (LoWord(wParam) == IDOK || LoWord(wParam) == IDCANCEL) {
        EndDialog(LoWord(wParam));
        return 0;
      }
      break;
    default:
      break;
  }
  return Window::WindowProc(message, wParam, lParam);
}

bool Dialog::PreTranslateMessage(const Message& message) {
  if (message.message != WM_KEYDOWN) return false;
  if (message.wParam == VK_ESCAPE || message.wParam == VK_RETURN) {
    // The key message is consumed here, and the posted command reaches WindowProc and EndDialog on
    // a later turn of the loop.
    PostMessage(Handle(), WM_COMMAND, message.wParam == VK_ESCAPE ? IDCANCEL : IDOK, 0);
    return true;
  }
  return false;
}

}  // namespace ui
