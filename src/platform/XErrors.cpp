/*
 * Swaps the X library's process-wide error handler for one that logs and returns, and puts the
 * earlier one back on release.
 */
#include "platform/XErrors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace plat {

namespace {

// Xlib ignores the returned value; returning at all is what lets the program go on.
int LogXError(Display* display, XErrorEvent* error) {
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "orvel: X error not acted on: %s (request %d.%d)\n", text,
               error->request_code, error->minor_code);
  return 0;
}

}  // namespace

XErrorGuard::XErrorGuard() {
  previous_ = reinterpret_cast<void*>(XSetErrorHandler(LogXError));
  held_ = true;
}

// Clears held_, so that the destructor after an early release does not set the old handler a
// second time.
void XErrorGuard::Release() {
  if (!held_) return;
  XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
  held_ = false;
}

}  // namespace plat
