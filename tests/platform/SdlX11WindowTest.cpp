// The SDL window on an X server of its own: what the window shown tells a window manager.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SdlDummyWindow.h"
#include "TestSupport.h"
#include "platform/Platform.h"

// Last: Xlib's macros (None, Bool, Status) would rename what the headers above declare.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The game's window, a screen that holds it and one that does not.
constexpr int kWidth = 800, kHeight = 650;
constexpr const char* kScreen = "1280x1024x24";
constexpr const char* kSmallScreen = "640x480x24";
constexpr int kSmallWidth = 640, kSmallHeight = 480;
constexpr int kStartMilliseconds = 10000;

std::string FindOnPath(const char* program) {
  std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string path = folder + "/" + program;
    if (!folder.empty() && ::access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

// An Xvfb of the screen given ("<width>x<height>x<depth>") on a display number it finds free
// itself, so that tests run at the same time never meet; it ends with the object, or with this
// process.
class OwnXServer {
 public:
  explicit OwnXServer(const char* screen) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
      failure_ = "Xvfb is not installed";
      return;
    }
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
      failure_ = "no pipe";
      return;
    }
    const std::string fd = std::to_string(ready[1]);
    const char* argv[] = {xvfb.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp",
                          "-screen",    "0",          screen,     nullptr};
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::fcntl(ready[1], F_SETFD, 0);
      if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
      }
      ::execv(argv[0], const_cast<char**>(argv));
      ::_exit(127);
    }
    if (quiet >= 0) ::close(quiet);
    ::close(ready[1]);
    if (pid_ < 0)
      failure_ = "no fork";
    else
      display_ = ReadDisplay(ready[0]);
    ::close(ready[0]);
    if (display_.empty() && failure_.empty()) failure_ = xvfb + " gave no display";
  }
  ~OwnXServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  // Empty when none started, and then why not.
  const std::string& Display() const { return display_; }
  const std::string& Failure() const { return failure_; }

 private:
  // The number the server writes once it takes connections, as ":n".
  static std::string ReadDisplay(int fd) {
    std::string number;
    char c = 0;
    pollfd ready = {fd, POLLIN, 0};
    while (::poll(&ready, 1, kStartMilliseconds) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
      number += c;
    return c == '\n' && !number.empty() ? ":" + number : "";
  }

  pid_t pid_ = -1;
  std::string display_, failure_;
};

// A window manager that puts a frame with a title bar round every window (openbox, fluxbox), on
// the X display given, until the object ends; Running() once it manages the screen, which is
// awaited unless told otherwise. Its files go to a folder of its own.
class OwnWindowManager {
 public:
  OwnWindowManager(const std::string& display, const char* program, bool await = true) {
    const std::string path = FindOnPath(program);
    if (path.empty() || display.empty()) return;
    const bool openbox = std::string(program) == "openbox";
    const std::string folder = home_.path();
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
      }
      for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        ::setenv(name, folder.c_str(), 1);
      ::setenv("DISPLAY", display.c_str(), 1);
      if (openbox)  // kept from asking a session manager in
        ::execl(path.c_str(), path.c_str(), "--sm-disable", static_cast<char*>(nullptr));
      else
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (quiet >= 0) ::close(quiet);
    running_ = await && pid_ > 0 && AwaitManager(display);
  }
  ~OwnWindowManager() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  bool Running() const { return running_; }

 private:
  // A manager that follows the common hints names its own window on the root window. It does so
  // before it is done starting, and a window asked to be shown meanwhile is never shown (SDL
  // then waits for it without end): ready once a window of its own, asked again until then, is.
  static bool AwaitManager(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    bool found = false;
    int waited = 0;
    for (; !found && waited < kStartMilliseconds; waited += 20) {
      Atom type;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* value = nullptr;
      found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType,
                                 &type, &format, &count, &after, &value) == Success &&
              count == 1;
      if (value) XFree(value);
      if (!found) ::usleep(20 * 1000);
    }
    bool mapped = false;
    while (found && !mapped && waited < kStartMilliseconds) {
      const ::Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
      XSelectInput(x, probe, StructureNotifyMask);
      XMapWindow(x, probe);
      XFlush(x);
      for (int tried = 0; !mapped && tried < 10; ++tried, waited += 20) {
        XEvent e;
        mapped = XCheckTypedWindowEvent(x, probe, MapNotify, &e);
        if (!mapped) ::usleep(20 * 1000);
      }
      XDestroyWindow(x, probe);
    }
    XCloseDisplay(x);
    return mapped;
  }

  testsupport::TempDir home_;
  pid_t pid_ = -1;
  bool running_ = false;
};

// Every library now loaded stays loaded: the GL driver SDL unloads keeps its allocations in its
// own globals, which the leak checker at the end would no longer see.
void KeepLibrariesLoaded() {
  std::vector<std::string> loaded;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* names) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
        return 0;
      },
      &loaded);
  for (const std::string& name : loaded)
    if (void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
      ::dlclose(library);
}

class SdlX11WindowTest : public ::testing::Test {
 protected:
  explicit SdlX11WindowTest(const char* screen = kScreen) : x(screen) {}

  void SetUp() override {
    if (x.Display().empty()) GTEST_SKIP() << "no X server: " << x.Failure();
    plat::Shutdown();
    setenv("DISPLAY", x.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("ORVEL_VIDEO");
    window = plat::CreateWindow("test", kWidth, kHeight, false, false, sdltest::NullProc);
    ASSERT_NE(window, 0u);
    ASSERT_FALSE(plat::IsHeadless());
    sdl = sdltest::OnlySdlWindow();
    ASSERT_NE(sdl, nullptr);
  }
  // Before the server ends: SDL ends the program when its display goes away.
  void TearDown() override {
    KeepLibrariesLoaded();
    plat::Shutdown();
  }

  // The X window shown; false when there is none.
  bool Shown(Display** display, ::Window* shown) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) ||
        attributes.map_state != IsViewable)
      return false;
    *display = info.info.x11.display;
    *shown = info.info.x11.window;
    return true;
  }

  // The least size the X window shown asks of a window manager; 0 x 0 when it asks none.
  SDL_Point Least() {
    Display* display;
    ::Window shown;
    if (!Shown(&display, &shown)) return {-1, -1};
    XSizeHints hints;
    long supplied = 0;
    if (!XGetWMNormalHints(display, shown, &hints, &supplied) || !(hints.flags & PMinSize))
      return {0, 0};
    return {hints.min_width, hints.min_height};
  }

  // The window manager's frame round the X window shown, as it lies on the screen; the window
  // itself while it has none, empty when none is shown.
  SDL_Rect Frame() {
    Display* display;
    ::Window shown, root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!Shown(&display, &shown)) return {0, 0, 0, 0};
    for (::Window w = shown;; w = parent) {
      if (!XQueryTree(display, w, &root, &parent, &children, &count)) return {0, 0, 0, 0};
      if (children) XFree(children);
      XWindowAttributes a;
      if (parent == root)
        return XGetWindowAttributes(display, w, &a)
                   ? SDL_Rect{a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width}
                   : SDL_Rect{0, 0, 0, 0};
    }
  }

  // Where the X window shown lies on the screen; empty when none is shown.
  SDL_Rect Place() {
    Display* display;
    ::Window shown, child;
    XWindowAttributes attributes;
    int x = 0, y = 0;
    if (!Shown(&display, &shown) || !XGetWindowAttributes(display, shown, &attributes) ||
        !XTranslateCoordinates(display, shown, attributes.root, 0, 0, &x, &y, &child))
      return {0, 0, 0, 0};
    return {x, y, attributes.width, attributes.height};
  }

  void Show(uint32_t colour) {
    plat::FillRect(window, 0, 0, kWidth, kHeight, colour);
    plat::Present(window);
  }

  OwnXServer x;
  plat::WindowId window = 0;
  SDL_Window* sdl = nullptr;
};

// SDL puts a window of its own under the game as it makes the first surface to show.
TEST_F(SdlX11WindowTest, TheWindowShownAsksToBeNoSmallerThanTheGame) {
  Show(0x336699);
  SDL_Point least = Least();
  EXPECT_EQ(least.x, kWidth);
  EXPECT_EQ(least.y, kHeight);

  SDL_SetWindowSize(sdl, kWidth + 200, kHeight + 100);
  Show(0x996633);
  least = Least();
  EXPECT_EQ(least.x, kWidth);
  EXPECT_EQ(least.y, kHeight);
}

// The X error handler in place now.
XErrorHandler CurrentXErrorHandler() {
  const XErrorHandler current = XSetErrorHandler(nullptr);
  XSetErrorHandler(current);
  return current;
}

// An X error that is not fatal, as a starting window manager can bring about in a request for
// the focus of a window it has not yet shown, is written out and the game goes on; the X
// library's own handler would end the program. A child of this test meets it, on a connection
// of its own, under the game's window; and the handler is the game's only while its window is
// up (a window made again at once is not always served under load, so none is).
TEST_F(SdlX11WindowTest, AnXErrorThatIsNotFatalLeavesTheGameRunning) {
  const XErrorHandler held = CurrentXErrorHandler();
  Show(0x336699);
  // SDL runs threads of its own: the child starts afresh rather than as a copy of this process.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Display* display = XOpenDisplay(x.Display().c_str());
        if (!display) ::_exit(3);
        const ::Window hidden =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XSetInputFocus(display, hidden, RevertToParent, CurrentTime);  // BadMatch: not shown
        XSync(display, False);
        ::_exit(0);  // still here
      },
      testing::ExitedWithCode(0), "X error not acted on: BadMatch.*request 42");
  GTEST_FLAG_SET(death_test_style, style);
  KeepLibrariesLoaded();
  plat::Shutdown();
  EXPECT_NE(CurrentXErrorHandler(), held);
}

class SdlX11SmallScreenTest : public SdlX11WindowTest {
 protected:
  SdlX11SmallScreenTest() : SdlX11WindowTest(kSmallScreen) {}
};

// The whole picture shows from the first frame: the window opens within the screen, as large as
// the screen (the picture in it shrunk to 590 x 480), and may be made no smaller.
TEST_F(SdlX11SmallScreenTest, TheWindowOpensWithinTheScreen) {
  Show(0x336699);
  const SDL_Rect place = Place();
  EXPECT_GE(place.x, 0);
  EXPECT_GE(place.y, 0);
  EXPECT_LE(place.x + place.w, kSmallWidth);
  EXPECT_LE(place.y + place.h, kSmallHeight);
  EXPECT_GE(place.w, kWidth * kSmallHeight / kHeight);
  EXPECT_EQ(place.h, kSmallHeight);
  const SDL_Point least = Least();
  EXPECT_EQ(least.x, kSmallWidth);
  EXPECT_EQ(least.y, kSmallHeight);
}

// When the window manager starts, beside the game's start: done before it, still starting as the
// game makes its window (its first requests about the window may then fail), or only once the
// window is shown.
enum class ManagerStart { kBefore, kStarting, kAfter };
struct Framing {
  const char* manager;
  ManagerStart start;
};

std::string FramingName(const testing::TestParamInfo<Framing>& info) {
  const char* names[] = {"Before", "Starting", "After"};
  return std::string(info.param.manager) + names[int(info.param.start)];
}

// Under a window manager whose frame has a title bar the window lies lower by its height: it is
// made smaller, and may be, until window and frame together fit the screen, so that its last
// rows, the prompt among them, show.
class SdlX11FramedSmallScreenTest : public SdlX11SmallScreenTest,
                                    public testing::WithParamInterface<Framing> {
 protected:
  void SetUp() override {
    if (x.Display().empty()) GTEST_SKIP() << "no X server: " << x.Failure();
    if (FindOnPath(GetParam().manager).empty())
      GTEST_SKIP() << "no window manager is installed (" << GetParam().manager << ")";
    // SDL waits without end for the manager to map its window: a manager that never does ends
    // the program (a failure) instead of holding the whole run.
    ::alarm(kGuardSeconds);
    if (GetParam().start != ManagerStart::kAfter) {
      ASSERT_NO_FATAL_FAILURE(StartManager());
    }
    SdlX11SmallScreenTest::SetUp();
  }
  void TearDown() override {
    SdlX11SmallScreenTest::TearDown();
    manager.reset();
    ::alarm(0);
  }
  static constexpr unsigned kGuardSeconds = 120;

  void StartManager() {
    const bool await = GetParam().start != ManagerStart::kStarting;
    manager = std::make_unique<OwnWindowManager>(x.Display(), GetParam().manager, await);
    if (await) {
      ASSERT_TRUE(manager->Running()) << GetParam().manager << " does not manage the screen";
    }
  }

  // What the screen leaves to windows: less the manager's own bars (fluxbox's toolbar).
  static SDL_Rect Usable() {
    SDL_Rect usable = {0, 0, kSmallWidth, kSmallHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    return usable;
  }
  static bool Inside(const SDL_Rect& r, const SDL_Rect& room) {
    return r.w > 0 && r.x >= room.x && r.y >= room.y && r.x + r.w <= room.x + room.w &&
           r.y + r.h <= room.y + room.h;
  }

  std::unique_ptr<OwnWindowManager> manager;
};

INSTANTIATE_TEST_SUITE_P(Managers, SdlX11FramedSmallScreenTest,
                         testing::Values(Framing{"openbox", ManagerStart::kBefore},
                                         Framing{"openbox", ManagerStart::kStarting},
                                         Framing{"openbox", ManagerStart::kAfter},
                                         Framing{"fluxbox", ManagerStart::kBefore},
                                         Framing{"fluxbox", ManagerStart::kStarting},
                                         Framing{"fluxbox", ManagerStart::kAfter}),
                         FramingName);

TEST_P(SdlX11FramedSmallScreenTest, TheWindowAndItsFrameFitTheScreen) {
  Show(0x336699);
  if (GetParam().start == ManagerStart::kAfter) {
    ASSERT_NO_FATAL_FAILURE(StartManager());
  }
  // The frame comes as the manager takes the window, and the window is fitted to it as the
  // game waits for input; a guard against a manager that never frames it.
  ASSERT_TRUE(plat::SetTimer(window, 1, 20));
  SDL_Rect frame = Frame(), place = Place(), usable = Usable();
  const uint64_t deadline = plat::MonotonicMs() + kStartMilliseconds;
  while (!(frame.h > place.h && Inside(frame, usable)) && plat::MonotonicMs() < deadline) {
    plat::Message m;
    plat::GetMessage(&m);
    if (m.id == plat::kMsgPaint) plat::ValidateWindow(m.window);
    frame = Frame();
    place = Place();
    usable = Usable();
  }
  plat::KillTimer(window, 1);
  EXPECT_GT(frame.h, place.h) << "no frame";
  EXPECT_TRUE(Inside(frame, usable)) << frame.x << "," << frame.y << " " << frame.w << "x"
                                     << frame.h << " in " << usable.w << "x" << usable.h;
  EXPECT_TRUE(Inside(place, usable))
      << place.x << "," << place.y << " " << place.w << "x" << place.h;
  // The picture as large as the room left by the frame allows, and no smaller than that room.
  const int roomWidth = usable.w - (frame.w - place.w), roomHeight = usable.h - (frame.h - place.h);
  EXPECT_GE(place.h, roomHeight - 1);
  const SDL_Point least = Least();
  EXPECT_LE(least.x, roomWidth);
  EXPECT_LE(least.y, roomHeight);
  EXPECT_GE(least.y, roomHeight - 1);
}

}  // namespace
