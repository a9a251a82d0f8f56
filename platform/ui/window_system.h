#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>

#include "platform/ui/messages.h"
#include "platform/ui/window_handle.h"

// The message loop of the UI thread: SDL start-up, posted and sent messages, timers, painting
// when the queue is idle, and the nested loops of modal dialogs.

namespace ui {

struct WindowSystemOptions {
  // Refuse to start on a driver that shows nothing (SDL falls back to "offscreen" or "dummy"
  // silently when there is no display). Tests set this to false.
  bool requireVisibleDisplay = false;
};

// Starts SDL's video subsystem on the calling thread, which becomes the UI thread, and shuts it
// down again. Exactly one exists at a time; every window must be gone before it is destroyed.
class WindowSystem {
 public:
  WindowSystem();
  explicit WindowSystem(const WindowSystemOptions& options);
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // False when SDL could not start (or started on an invisible driver the options refuse);
  // Error() then says why, in words a user can act on.
  bool IsReady() const { return ready; }
  const std::string& Error() const { return error; }
  // "x11", "wayland", "offscreen", ...
  std::string DriverName() const;

 private:
  bool ready = false;
  std::string error;
};

// True on the thread of the running window system.
bool IsUiThread();

// Aborts the program with a message naming `where` when a window system runs and the caller is
// another thread. Every window operation checks this, in every build (a thread-id compare), so
// a worker that touches a window fails at once instead of racing with painting. Code above the
// window system calls it where it keeps UI-thread-only state of its own (the skin caches).
void RequireUiThread(std::source_location where = std::source_location::current());

// Queues a message for the window and returns at once; the UI thread handles it in order with
// other posted messages. Any thread. False when no window system runs; a message for a window
// that is gone by then is dropped.
bool PostMessage(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0);

// Handles the message and returns the window's result. On the UI thread it is a direct call.
// From another thread it waits until the UI thread has handled it: the UI thread serves sent
// messages in every loop, nested modal loops included, so this cannot deadlock against a modal
// wait. Returns 0 when the window is gone or the window system stops meanwhile.
LResult SendMessage(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0);

// Runs `task` on the UI thread, served like a sent message, and returns its result. Any thread;
// returns 0 without running it when the window system stops first.
LResult CallOnUiThread(const std::function<LResult()>& task);

// Starts (or restarts: same window and id replaces) a timer that posts WM_TIMER with the id as
// first parameter every `periodMs` milliseconds while the loop runs. Timers die with their
// window. UI thread only; returns the id, or 0 when the window is gone.
uintptr_t SetTimer(WindowHandle window, uintptr_t id, uint32_t periodMs);
bool KillTimer(WindowHandle window, uintptr_t id);

// Runs the loop until PostQuitMessage; returns its code.
int32_t RunMessageLoop();
void PostQuitMessage(int32_t code);

// Runs the loop until `done` answers true (checked after every handled message and timer).
// Modal dialogs run on this; it nests.
void RunLoopUntil(const std::function<bool()>& done);

// Handles everything that is due now (SDL events, sent and posted messages, due timers) and
// paints, without waiting; repeats until nothing is left. Tests pump with this.
void PumpUntilIdle();

// Writes a top-level window's pixels as a PNG file after painting what is invalid.
bool SaveWindowPng(WindowHandle topLevel, const std::string& path);

}  // namespace ui
