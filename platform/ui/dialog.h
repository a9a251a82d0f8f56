#pragma once

#include <cstdint>

#include "platform/ui/window.h"

namespace ui {

// A modal dialog: a top-level window that runs a nested message loop while its owner's
// top-level is disabled. Every window keeps receiving posted and sent messages and timers
// meanwhile; dialogs nest.
class Dialog : public Window {
 public:
  // Makes the dialog window (owned by `owner`'s top-level, or unowned), sends WM_INITDIALOG,
  // centres it on its owner unless it placed itself, shows it, and runs the loop until
  // EndDialog. Returns the EndDialog value; -1 when the window cannot be made or the dialog is
  // already running; IDCANCEL when the loop ends because the program quits. UI thread only.
  intptr_t DoModal(WindowHandle owner = {});
  // Ends the running loop once the current message is handled.
  void EndDialog(intptr_t result);
  bool IsRunning() const { return running; }

 protected:
  // Size and styles of the dialog window; the position is worked out by DoModal.
  virtual CreateParams DialogParams();
  // From WM_INITDIALOG, with the window made but not shown.
  virtual bool OnInitDialog() { return true; }

  // WM_INITDIALOG, WM_CLOSE (as IDCANCEL) and WM_COMMAND IDOK / IDCANCEL (end the dialog).
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override;
  // Escape asks for IDCANCEL and Enter for IDOK, as dialogs do.
  bool PreTranslateMessage(const Message& message) override;

 private:
  bool running = false;
  bool ended = false;
  intptr_t result = 0;
};

}  // namespace ui
