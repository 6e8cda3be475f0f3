// X errors that are not fatal, such as a request about a window a starting window manager has
// just taken over, end the program under the X library's own handler. While a guard lives, each
// is written to stderr instead and the program goes on; a lost connection still ends it.
#pragma once

namespace plat {

class XErrorGuard {
 public:
  XErrorGuard();
  ~XErrorGuard() { Release(); }
  XErrorGuard(const XErrorGuard&) = delete;
  XErrorGuard& operator=(const XErrorGuard&) = delete;

  // Puts back the handler found; once whatever set a handler of its own above this one is gone.
  void Release();

 private:
  void* previous_ = nullptr;
  bool held_ = false;
};

}  // namespace plat
