// Drops files on a window the way a file manager does, over the X drag-and-drop protocol (XDND),
// for the end-to-end scenarios: xdotool can move and click, but it cannot drag files in.
//
//   zz_xdnd_drop WINDOW X Y PATH...
//
// WINDOW is the target's X window id (decimal or 0x hexadecimal), X Y the drop point on the
// screen. The paths go over as a text/uri-list of file URIs. Exits 0 once the target has
// taken the drop and said it is finished, 1 when it refuses or does not answer within 10 s.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kAnswerTimeoutMs = 10000;
constexpr long kOurVersion = 5;

struct Atoms {
  Atom aware, enter, position, status, drop, finished, actionCopy, selection, uriList;
};

// "file://" and the path with every byte outside the unreserved set and '/' written %XX.
std::string FileUri(const std::string& path) {
  std::string uri = "file://";
  for (unsigned char c : path) {
    bool plain = std::isalnum(c) || std::strchr("-._~/", c) != nullptr;
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

void SendClientMessage(Display* display, Window target, Atom type, const long (&data)[5]) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The next event, or false when none comes within the time left.
bool NextEvent(Display* display, XEvent& event, int& msLeft) {
  while (!XPending(display)) {
    if (msLeft <= 0) return false;
    pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
    int step = msLeft < 50 ? msLeft : 50;
    poll(&descriptor, 1, step);
    msLeft -= step;
  }
  XNextEvent(display, &event);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s WINDOW X Y PATH...\n", argv[0]);
    return 2;
  }
  Window target = std::strtoul(argv[1], nullptr, 0);
  int x = std::atoi(argv[2]);
  int y = std::atoi(argv[3]);
  std::string uris;
  for (int i = 4; i < argc; ++i) uris += FileUri(argv[i]) + "\r\n";

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xdnd drop: no display\n");
    return 2;
  }
  Atoms atoms{
      XInternAtom(display, "XdndAware", False),      XInternAtom(display, "XdndEnter", False),
      XInternAtom(display, "XdndPosition", False),   XInternAtom(display, "XdndStatus", False),
      XInternAtom(display, "XdndDrop", False),       XInternAtom(display, "XdndFinished", False),
      XInternAtom(display, "XdndActionCopy", False), XInternAtom(display, "XdndSelection", False),
      XInternAtom(display, "text/uri-list", False)};

  // The target says which version it speaks.
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(display, target, atoms.aware, 0, 1, False, XA_ATOM, &type, &format, &count,
                         &after, &value) != Success ||
      count == 0) {
    std::fprintf(stderr, "xdnd drop: window 0x%lx takes no drops\n", target);
    return 1;
  }
  long version = *reinterpret_cast<Atom*>(value);
  XFree(value);
  if (version > kOurVersion) version = kOurVersion;

  Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

  SendClientMessage(
      display, target, atoms.enter,
      {static_cast<long>(source), version << 24, static_cast<long>(atoms.uriList), None, None});
  SendClientMessage(display, target, atoms.position,
                    {static_cast<long>(source), 0, (static_cast<long>(x) << 16) | (y & 0xFFFF),
                     CurrentTime, static_cast<long>(atoms.actionCopy)});

  int msLeft = kAnswerTimeoutMs;
  XEvent event;
  while (NextEvent(display, event, msLeft)) {
    if (event.type == ClientMessage && event.xclient.message_type == atoms.status) {
      if (!(event.xclient.data.l[1] & 1)) {
        std::fprintf(stderr, "xdnd drop: the target refused the files\n");
        return 1;
      }
      SendClientMessage(display, target, atoms.drop,
                        {static_cast<long>(source), 0, CurrentTime, None, None});
    } else if (event.type == SelectionRequest) {
      // The target asks for the data: the URI list, in the type it asked for.
      XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.display = display;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      reply.xselection.property = None;
      if (request.selection == atoms.selection && request.property != None) {
        XChangeProperty(display, request.requestor, request.property, request.target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(uris.data()),
                        static_cast<int>(uris.size()));
        reply.xselection.property = request.property;
      }
      XSendEvent(display, request.requestor, False, NoEventMask, &reply);
      XFlush(display);
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
      XCloseDisplay(display);
      return 0;
    }
  }
  std::fprintf(stderr, "xdnd drop: the target did not finish the drop within %d ms\n",
               kAnswerTimeoutMs);
  return 1;
}
