#include "platform/ui/window_system.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/ui/window_internal.h"
#include "platform/ui/x11_errors.h"

namespace ui {
namespace detail {
namespace {

// A message or task another thread waits on; lives on that thread's stack.
struct SentMessage {
  WindowHandle window;
  uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  const std::function<LResult()>* task = nullptr;
  LResult result = 0;
  bool done = false;
};

// The part of the loop other threads touch. Never destroyed: a worker may post after the
// window system (or the whole program) has begun to shut down, and must find a closed queue
// rather than freed memory.
struct MessageCore {
  std::mutex mutex;
  std::condition_variable answered;
  // Signalled with every post and send, for the UI thread's short waits during a burst.
  std::condition_variable arrived;
  std::deque<Message> posted;     // guarded by mutex
  std::deque<SentMessage*> sent;  // guarded by mutex
  bool running = false;           // guarded by mutex
  std::thread::id uiThread;       // written while not running
  uint32_t wakeEventType = 0;     // written while not running
  // Set while a wake event sits in SDL's queue, so a burst of posts pushes only one. Relaxed
  // is enough: a lost race only pushes one wake event too many.
  std::atomic<bool> wakePending{false};
  std::atomic<size_t> sentCount{0};

  // Caller holds the mutex.
  void WakeLocked() {
    if (wakePending.exchange(true, std::memory_order_relaxed)) return;
    SDL_Event event{};
    event.type = wakeEventType;
    SDL_PushEvent(&event);
  }
};

// The thread of the running window system; a default id while none runs. Read by every UI call
// on any thread (a worker's call must be caught), so atomic; relaxed is enough, since a thread
// only ever compares it with its own id, which no other thread's store can make equal.
std::atomic<std::thread::id> g_uiThread{};

MessageCore& Core() {
  static MessageCore* core = new MessageCore;
  return *core;
}

UiState* g_ui = nullptr;

// Painting waits this long between two paints while another thread keeps sending, so that
// filling a tree from a worker does not repaint after every row.
constexpr uint64_t kBusyPaintIntervalMs = 16;
// Longest wait without an event, so that nothing depends on a wake-up never being lost.
constexpr uint64_t kMaxWaitMs = 250;

bool ServeSent() {
  MessageCore& core = Core();
  bool served = false;
  while (core.sentCount.load() > 0) {
    SentMessage* sent = nullptr;
    {
      std::lock_guard lock(core.mutex);
      if (core.sent.empty()) break;
      sent = core.sent.front();
      core.sent.pop_front();
      core.sentCount.store(core.sent.size());
    }
    LResult result = sent->task
                         ? (*sent->task)()
                         : Dispatch(Find(sent->window), sent->message, sent->wParam, sent->lParam);
    {
      std::lock_guard lock(core.mutex);
      sent->result = result;
      sent->done = true;
    }
    core.answered.notify_all();
    served = true;
  }
  if (served) {
    g_ui->servedSentRecently = true;
    g_ui->servedSentThisRound = true;
  }
  return served;
}

bool DispatchPosted() {
  MessageCore& core = Core();
  core.wakePending.store(false, std::memory_order_relaxed);
  // Only what is queued now: messages posted by these handlers wait for the next round, so
  // sent messages, input and timers are served in between.
  size_t count;
  {
    std::lock_guard lock(core.mutex);
    count = core.posted.size();
  }
  for (size_t i = 0; i < count; ++i) {
    Message message;
    {
      std::lock_guard lock(core.mutex);
      if (core.posted.empty()) break;
      message = core.posted.front();
      core.posted.pop_front();
    }
    if (message.message == WM_QUIT) {
      g_ui->quitRequested = true;
      g_ui->quitCode = static_cast<int32_t>(message.wParam);
      continue;
    }
    WindowState* state = Find(message.window);
    if (!state) continue;
    bool input = message.message == WM_KEYDOWN || message.message == WM_CHAR ||
                 (message.message >= WM_MOUSEMOVE && message.message <= WM_MOUSEWHEEL);
    if (input) {
      DispatchInput(state, message.message, message.wParam, message.lParam);
    } else {
      Dispatch(state, message.message, message.wParam, message.lParam);
    }
    ServeSent();
  }
  return count > 0;
}

bool PostedPending() {
  MessageCore& core = Core();
  std::lock_guard lock(core.mutex);
  return !core.posted.empty();
}

bool FireDueTimers() {
  uint64_t now = NowMs();
  std::vector<std::pair<WindowHandle, uintptr_t>> due;
  for (const Timer& timer : g_ui->timers) {
    if (timer.dueMs <= now) due.emplace_back(timer.window, timer.id);
  }
  for (auto [window, id] : due) {
    auto timer = std::find_if(g_ui->timers.begin(), g_ui->timers.end(),
                              [&](const Timer& t) { return t.window == window && t.id == id; });
    // Killed or restarted by an earlier handler in this round.
    if (timer == g_ui->timers.end() || timer->dueMs > now) continue;
    timer->dueMs = now + std::max<uint32_t>(1, timer->periodMs);
    Dispatch(Find(window), WM_TIMER, id, 0);
  }
  return !due.empty();
}

uint64_t NextTimerDueMs() {
  uint64_t next = UINT64_MAX;
  for (const Timer& timer : g_ui->timers) next = std::min(next, timer.dueMs);
  return next;
}

bool AnyInvalid(WindowState* state) {
  if (!state->visible) return false;
  if (!state->invalid.IsEmpty() && state->redraw) return true;
  for (WindowState* child : state->children) {
    if (AnyInvalid(child)) return true;
  }
  return false;
}

bool NeedsPaintOrPresent() {
  for (WindowState* top : g_ui->topLevels) {
    if (!top->visible || top->top->minimized) continue;
    if (!top->top->presentDirty.IsEmpty() || AnyInvalid(top)) return true;
  }
  return false;
}

// One window of a top-level's paint pass; see PaintTopLevel.
void PaintWindow(WindowHandle window, const Rect& clipInTop, std::vector<Rect>& painted) {
  WindowState* state = Find(window);
  if (!state || !state->visible) return;
  WindowState* top = TopOf(state);
  Point origin = OriginInTop(state);
  Rect own{origin.x, origin.y, origin.x + state->rect.Width(), origin.y + state->rect.Height()};
  Rect visible = own.Intersect(clipInTop);
  if (visible.IsEmpty()) return;

  Rect area;
  bool erase = state->erase;
  if (state->redraw) {
    area = state->invalid.Offset(origin.x, origin.y).Intersect(visible);
    // Whatever was painted below this window in this pass covered it; paint it again there.
    for (const Rect& below : painted) {
      Rect covered = below.Intersect(visible);
      if (covered.IsEmpty()) continue;
      area = Union(area, covered);
      erase = true;
    }
  }
  if (!area.IsEmpty()) {
    state->invalid = {};
    state->erase = false;
    DeviceContext dc(*top->top->surface, origin, area);
    if (erase) Dispatch(state, WM_ERASEBKGND, reinterpret_cast<WParam>(&dc), 0);
    if ((state = Find(window))) {
      g_ui->painting = window;
      g_ui->paint = {&dc, area.Offset(-origin.x, -origin.y), erase};
      Dispatch(state, WM_PAINT, 0, 0);
      g_ui->painting = {};
      g_ui->paint = {};
    }
    painted.push_back(area);
    if ((top = TopOf(Find(window)))) {
      top->top->presentDirty = Union(top->top->presentDirty, area);
    }
    if (!(state = Find(window))) return;
  }
  std::vector<WindowHandle> children;
  for (WindowState* child : state->children) children.push_back(child->handle);
  for (WindowHandle child : children) PaintWindow(child, visible, painted);
}

void PaintAll() {
  std::vector<WindowHandle> tops;
  for (WindowState* top : g_ui->topLevels) tops.push_back(top->handle);
  for (WindowHandle handle : tops) {
    WindowState* top = Find(handle);
    if (!top || !top->visible || top->top->minimized) continue;
    PaintTopLevel(top);
    if ((top = Find(handle))) PresentTopLevel(top);
  }
  g_ui->lastPaintMs = NowMs();
  g_ui->servedSentRecently = false;
}

// Paints unless another thread is sending in a burst and the last paint was just now.
void PaintWhenDue() {
  if (!NeedsPaintOrPresent()) return;
  if (g_ui->servedSentRecently && NowMs() < g_ui->lastPaintMs + kBusyPaintIntervalMs) return;
  PaintAll();
}

bool ProcessPending() {
  g_ui->servedSentThisRound = false;
  bool did = ServeSent();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    HandleSdlEvent(event);
    ServeSent();
    did = true;
  }
  ResolveFocusLoss();
  did |= DispatchPosted();
  did |= FireDueTimers();
  return did;
}

// A worker that sends one message after another (filling a tree row by row) sends the next
// within microseconds; waiting for it here hands over much faster than a round through SDL's
// event queue. Input is still polled between two waits.
constexpr auto kBurstWait = std::chrono::milliseconds(2);

void WaitForWork() {
  if (g_ui->servedSentThisRound) {
    MessageCore& core = Core();
    std::unique_lock lock(core.mutex);
    core.arrived.wait_for(lock, kBurstWait,
                          [&] { return !core.sent.empty() || !core.posted.empty(); });
    return;
  }
  uint64_t now = NowMs();
  uint64_t until = std::min(NextTimerDueMs(), now + kMaxWaitMs);
  if (NeedsPaintOrPresent()) until = std::min(until, g_ui->lastPaintMs + kBusyPaintIntervalMs);
  if (until <= now) return;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(until - now))) HandleSdlEvent(event);
}

}  // namespace

UiState* Ui(std::source_location where) {
  RequireUiThread(where);
  return g_ui;
}

uint64_t NowMs() {
  return SDL_GetTicks64();
}

void PaintTopLevel(WindowState* top) {
  if (!top || !top->top || !top->top->surface->IsValid()) return;
  std::vector<Rect> painted;
  PaintWindow(top->handle, {0, 0, top->rect.Width(), top->rect.Height()}, painted);
}

void PresentTopLevel(WindowState* top) {
  TopLevelState& state = *top->top;
  if (state.presentDirty.IsEmpty() || !top->visible || state.minimized) return;
  SDL_Surface* screen = SDL_GetWindowSurface(state.sdl.get());
  Surface& surface = *state.surface;
  Rect area = state.presentDirty.Intersect({0, 0, surface.Width(), surface.Height()});
  state.presentDirty = {};
  if (!screen || area.IsEmpty()) return;
  area = area.Intersect({0, 0, screen->w, screen->h});
  if (area.IsEmpty()) return;
  cairo_surface_flush(surface.Native());
  const auto* source = cairo_image_surface_get_data(surface.Native());
  int sourceStride = cairo_image_surface_get_stride(surface.Native());
  // Cairo's ARGB32 and SDL's ARGB8888 / RGB888 share one layout for opaque pixels.
  SDL_ConvertPixels(area.Width(), area.Height(), SDL_PIXELFORMAT_ARGB8888,
                    source + static_cast<ptrdiff_t>(area.top) * sourceStride + area.left * 4,
                    sourceStride, screen->format->format,
                    static_cast<uint8_t*>(screen->pixels) +
                        static_cast<ptrdiff_t>(area.top) * screen->pitch +
                        area.left * screen->format->BytesPerPixel,
                    screen->pitch);
  SDL_Rect rect{area.left, area.top, area.Width(), area.Height()};
  SDL_UpdateWindowSurfaceRects(state.sdl.get(), &rect, 1);
}

void ApplyCursor(CursorKind cursor) {
  UiState* ui = Ui();
  auto index = static_cast<size_t>(cursor);
  if (!ui->cursors[index]) {
    static constexpr SDL_SystemCursor kSystem[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                                   SDL_SYSTEM_CURSOR_WAIT, SDL_SYSTEM_CURSOR_IBEAM};
    // Offscreen drivers have no cursors: nothing to show then.
    ui->cursors[index].reset(SDL_CreateSystemCursor(kSystem[index]));
  }
  SDL_Cursor* wanted = ui->cursors[index].get();
  if (wanted && wanted != ui->shownCursor) {
    SDL_SetCursor(wanted);
    ui->shownCursor = wanted;
  }
}

}  // namespace detail

using namespace detail;

WindowSystem::WindowSystem() : WindowSystem(WindowSystemOptions{}) {}

WindowSystem::WindowSystem(const WindowSystemOptions& options) {
  assert(!g_ui && "one WindowSystem at a time");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // We draw with cairo and only copy pixels: the plain framebuffer is enough. The accelerated
  // one makes SDL recreate each X window with a GL visual after it was first shown.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* display = std::getenv("DISPLAY");
  const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
  if (display && *display && (!videoDriver || std::strcmp(videoDriver, "x11") == 0)) {
    IgnoreLostX11WakeUps();
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("The display could not be opened: ") + SDL_GetError();
    return;
  }
  std::string driver = DriverName();
  if (options.requireVisibleDisplay && (driver == "offscreen" || driver == "dummy")) {
    error =
        "No display was found (is DISPLAY or WAYLAND_DISPLAY set?); windows would not be "
        "visible.";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  MessageCore& core = Core();
  {
    std::lock_guard lock(core.mutex);
    if (core.wakeEventType == 0) core.wakeEventType = SDL_RegisterEvents(1);
    core.uiThread = std::this_thread::get_id();
    g_uiThread.store(core.uiThread, std::memory_order_relaxed);
    core.posted.clear();
    core.running = true;
  }
  g_ui = new UiState;
  SDL_StartTextInput();
  ready = true;
}

WindowSystem::~WindowSystem() {
  if (!ready) return;
  DestroyEverything();
  MessageCore& core = Core();
  {
    std::lock_guard lock(core.mutex);
    core.running = false;
    core.posted.clear();
    for (SentMessage* sent : core.sent) sent->done = true;
    core.sent.clear();
    core.sentCount.store(0);
  }
  core.answered.notify_all();
  delete g_ui;
  g_ui = nullptr;
  g_uiThread.store({}, std::memory_order_relaxed);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string WindowSystem::DriverName() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void RequireUiThread(std::source_location where) {
  std::thread::id owner = detail::g_uiThread.load(std::memory_order_relaxed);
  if (owner == std::thread::id() || owner == std::this_thread::get_id()) return;
  // Windows, items, fonts and the models they draw belong to the UI thread; a call from any
  // other thread races with painting. Fail at once, in every build, with the call named.
  std::fprintf(stderr,
               "zudiroroz: %s was called on a thread that is not the UI thread. A worker hands "
               "its results over with PostMessage or CallOnUiThread.\n",
               where.function_name());
  std::fflush(stderr);
  std::abort();
}

bool IsUiThread() {
  MessageCore& core = Core();
  std::lock_guard lock(core.mutex);
  return core.running && std::this_thread::get_id() == core.uiThread;
}

bool PostMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  MessageCore& core = Core();
  std::lock_guard lock(core.mutex);
  if (!core.running) return false;
  core.posted.push_back({window, message, wParam, lParam});
  core.WakeLocked();
  core.arrived.notify_one();
  return true;
}

void PostQuitMessage(int32_t code) {
  PostMessage({}, WM_QUIT, static_cast<WParam>(code), 0);
}

namespace {

LResult SendFromWorker(SentMessage& sent) {
  MessageCore& core = Core();
  std::unique_lock lock(core.mutex);
  if (!core.running) return 0;
  core.sent.push_back(&sent);
  core.sentCount.store(core.sent.size());
  core.WakeLocked();
  core.arrived.notify_one();
  // Ends when the UI thread has answered, or when the window system stops (which answers
  // every waiting message with 0).
  core.answered.wait(lock, [&] { return sent.done; });
  return sent.result;
}

}  // namespace

LResult SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (IsUiThread()) return Dispatch(Find(window), message, wParam, lParam);
  SentMessage sent{window, message, wParam, lParam};
  return SendFromWorker(sent);
}

LResult CallOnUiThread(const std::function<LResult()>& task) {
  if (IsUiThread()) return task();
  SentMessage sent;
  sent.task = &task;
  return SendFromWorker(sent);
}

uintptr_t SetTimer(WindowHandle window, uintptr_t id, uint32_t periodMs) {
  UiState* ui = Ui();
  if (!ui || !Find(window)) return 0;
  uint64_t due = NowMs() + std::max<uint32_t>(1, periodMs);
  for (Timer& timer : ui->timers) {
    if (timer.window == window && timer.id == id) {
      timer.periodMs = periodMs;
      timer.dueMs = due;
      return id;
    }
  }
  ui->timers.push_back({window, id, periodMs, due});
  return id;
}

bool KillTimer(WindowHandle window, uintptr_t id) {
  UiState* ui = Ui();
  if (!ui) return false;
  return std::erase_if(ui->timers,
                       [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

void RunLoopUntil(const std::function<bool()>& done) {
  UiState* ui = Ui();
  if (!ui) return;
  while (!done() && !ui->quitRequested) {
    ProcessPending();
    if (done() || ui->quitRequested) break;
    PaintWhenDue();
    if (done() || ui->quitRequested) break;
    if (!PostedPending() && Core().sentCount.load() == 0) WaitForWork();
  }
}

int32_t RunMessageLoop() {
  UiState* ui = Ui();
  if (!ui) return -1;
  RunLoopUntil([] { return false; });
  ui->quitRequested = false;
  return ui->quitCode;
}

void PumpUntilIdle() {
  UiState* ui = Ui();
  if (!ui) return;
  // Bounded: a window that invalidates itself while painting must not hang a test.
  for (int round = 0; round < 1000; ++round) {
    bool did = ProcessPending();
    bool paint = NeedsPaintOrPresent();
    if (paint) PaintAll();
    if (!did && !paint) break;
  }
}

bool SaveWindowPng(WindowHandle topLevel, const std::string& path) {
  WindowState* top = TopOf(Find(topLevel));
  if (!top) return false;
  PaintTopLevel(top);
  return top->top->surface->SavePng(path);
}

}  // namespace ui
