#pragma once

namespace ui::detail {

// SDL (2.26) ends its own wait by sending an event to its newest window over a second X
// connection. When that window has just been destroyed on the first connection (a menu or a
// dialog that closed, or every window at the end), the server may handle the two connections'
// requests in the other order and answer the send with BadWindow, which Xlib's default handler
// turns into exit(1), mid-run or while SDL closes the connection at the end. A lost wake-up
// costs nothing (the loop never waits longer than its limit), so exactly that error is ignored;
// every other one goes on to Xlib's default handler.
//
// Called before SDL opens the display when there is an X display: SDL keeps the handler it
// finds as the one its own calls on to, and puts it back when it closes the display, so the
// filter covers the whole run.
void IgnoreLostX11WakeUps();

}  // namespace ui::detail
