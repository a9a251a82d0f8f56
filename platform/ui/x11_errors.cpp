#include "platform/ui/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace ui::detail {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler g_previousHandler = nullptr;

int FilterErrors(Display* display, XErrorEvent* event) {
  if (event->error_code == BadWindow && event->request_code == X_SendEvent) return 0;
  return g_previousHandler ? g_previousHandler(display, event) : 0;
}

}  // namespace

void IgnoreLostX11WakeUps() {
  // The library SDL's x11 driver loads too; it stays loaded, since the handler lives in it.
  static void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
  if (!x11) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"))) {
    ErrorHandler previous = set(FilterErrors);
    if (previous != FilterErrors) g_previousHandler = previous;
  }
}

}  // namespace ui::detail
