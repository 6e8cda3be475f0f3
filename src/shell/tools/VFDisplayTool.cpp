/*
 * Draws a scenario's vector frames into an image in memory and shows it enlarged in the window.
 * VFDisplayTool turns keys into runs and keeps the layout and the depth shift between them.
 * VFDisplayRun puts the layout back to its defaults, reads the configuration through the kKeys
 * table, checks it, sets up image, renderer and frame set, and calls DrawStep once per animation
 * step. DrawStep sends the corridor frames through VFDisplayDrawAt, which turns a distance into a
 * place and a scale.
 */
#include "shell/tools/VFDisplayTool.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "display/ImageDisplay.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/KeywordRule.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "shell/FileKeywords.h"
#include "shell/tools/ToolSupport.h"

namespace {

// What VFDisplay.cfg sets; frame id 0 is none.
struct VFDisplayConfig {
  // Row of the centre wall; the side walls fill the rows in front of it, 0 to distance - 1.
  int distance = 0;
  uint8_t showLeft = 1, showRight = 1, showCentre = 1;
  uint16_t testFrame = 0;
  // Rows of the test frame and of the animation frames, both ends included.
  int testFrom = 0, testTo = 0;
  uint16_t centreWall = 0;
  uint16_t leftWall = 0, leftFar = 0;
  uint16_t rightWall = 0, rightFar = 0;
  std::vector<uint16_t> animation;
  int delay = 1000;
  uint16_t border = 0;
};

// Distances past the last that draws anything would only cost time.
int CapDistance(int distance) {
  if (distance <= kMaxVFDistance) return distance;
  PrintLine("ERROR: Invalid distance %d, using 31", distance);
  return kMaxVFDistance;
}

// Adds in 64 bits, so no pair of ints can overflow before the clamp: 30 shifted by 5 gives 31, and
// 2 shifted by -5 gives 0.
int ShiftDistance(int distance, int shift) {
  return int(std::clamp<int64_t>(int64_t(distance) + shift, 0, kMaxVFDistance));
}

bool ReadPair(CDataFileReader& r, int* a, int* b) { return r.ReadInt(a) && r.ReadInt(b); }

bool ReadFramePair(CDataFileReader& r, uint16_t* id, uint16_t* far) {
  return r.ReadUShort(id) && r.ReadUShort(far);
}

// The count comes first, so there are 1 to 255 frames; a count of 0 fails like a missing one.
bool ReadAnimation(CDataFileReader& r, std::vector<uint16_t>* frames) {
  uint8_t count = 0;
  if (!r.ReadByte(&count) || count == 0) return false;
  frames->assign(count, 0);
  for (uint16_t& id : *frames)
    if (!r.ReadUShort(&id)) return false;
  return true;
}

// One key's values go into the settings; 0 ends the read.
struct VFKeyLoad {
  CDataFileReader& r;
  VFDisplayConfig* c;
  VFDisplayTest* t;
};

using K = VFKeyLoad;
constexpr KeywordReads kValues = KeywordReads::kValues;

// Also puts the test rows just in front of the centre wall: "DIST: 5" gives row 4. A "TESTFRDIST:"
// therefore has to follow "DIST:" in the file, or it is overwritten. CapDistance limits only the
// upper end, so the max keeps the subtraction from overflowing at INT32_MIN.
int ReadDistance(K& l) {
  if (!l.r.ReadInt(&l.c->distance)) return 0;
  l.c->distance = CapDistance(l.c->distance);
  l.c->testFrom = l.c->testTo = std::max(l.c->distance, INT32_MIN + 1) - 1;
  return 1;
}

// An end before the start is raised to it: "5 2" becomes the single row 5.
int ReadTestRows(K& l) {
  if (!ReadPair(l.r, &l.c->testFrom, &l.c->testTo)) return 0;
  l.c->testFrom = CapDistance(l.c->testFrom);
  l.c->testTo = std::max(CapDistance(l.c->testTo), l.c->testFrom);
  return 1;
}

constexpr KeywordRule<VFKeyLoad> kKeys[] = {
    {"DIST:", kValues, ReadDistance},
    {"SHOWLWALLS:", kValues, [](K& l) { return l.r.ReadByte(&l.c->showLeft); }},
    {"SHOWRWALLS:", kValues, [](K& l) { return l.r.ReadByte(&l.c->showRight); }},
    {"SHOWCWALL:", kValues, [](K& l) { return l.r.ReadByte(&l.c->showCentre); }},
    {"TESTFRID:", kValues, [](K& l) { return l.r.ReadUShort(&l.c->testFrame); }},
    {"TESTFRDIST:", kValues, ReadTestRows},
    {"CWALLID:", kValues, [](K& l) { return l.r.ReadUShort(&l.c->centreWall); }},
    {"LWALLID:", kValues,
     [](K& l) { return int(ReadFramePair(l.r, &l.c->leftWall, &l.c->leftFar)); }},
    {"RWALLID:", kValues,
     [](K& l) { return int(ReadFramePair(l.r, &l.c->rightWall, &l.c->rightFar)); }},
    {"AFRAMES:", kValues, [](K& l) { return int(ReadAnimation(l.r, &l.c->animation)); }},
    {"ADELAY:", kValues, [](K& l) { return l.r.ReadInt(&l.c->delay); }},
    {"ROFFSET:", kValues, [](K& l) { return int(ReadPair(l.r, &l.t->offsetX, &l.t->offsetY)); }},
    {"SIZE:", kValues, [](K& l) { return int(ReadPair(l.r, &l.t->width, &l.t->height)); }},
    {"POS:", kValues, [](K& l) { return int(ReadPair(l.r, &l.t->screenX, &l.t->screenY)); }},
    {"BORDER:", kValues, [](K& l) { return l.r.ReadUShort(&l.c->border); }},
};

// Without a file the settings keep their defaults. A key whose values cannot be read ends the
// read, and what was set before it stays in force.
void ReadConfig(int scenario, VFDisplayConfig* c, VFDisplayTest* t) {
  const std::string path = GetScenarioDir(scenario) + "\\VFDisplay.cfg";
  CDataFileReader reader;
  if (!AFileExists(path.c_str()) || !reader.Open(path.c_str())) return;
  VFKeyLoad load{reader, c, t};
  while (const char* key = reader.NextToken())
    if (!HandleKeyword<VFKeyLoad>(kKeys, key, load)) return;
}

// Accepts 0 to size - 1: with a width of 258, 257 passes and 258 is reset. The message needs one
// %d for the rejected value.
void CheckOffset(int* offset, int size, const char* message) {
  if (*offset >= 0 && *offset < size) return;
  PrintLine(message, *offset);
  *offset = 0;
}

// A place beyond the window shows nothing there, and times the scale it could overflow.
void CheckPosition(int* position, int windowSize, int scale, const char* message) {
  // Positions count image pixels, which DrawStep multiplies by the scale: a window 800 wide at
  // scale 3 admits -266 to 266, and 266 * 3 is 798.
  const int most = windowSize / std::max(1, scale);
  if (*position >= -most && *position <= most) return;
  PrintLine(message, *position);
  *position = 0;
}

// The white lines come last and so take the corners.
void DrawEdges(CBArray* image, int width, int height) {
  uint8_t left[4], right[4], white[4];
  PackRGB(left, 31, 191, 0);
  PackRGB(right, 159, 0, 255);
  PackRGB(white, 255, 255, 255);
  image->DrawVLine(left, 0, 0, height - 1);
  image->DrawVLine(right, width - 1, 0, height - 1);
  image->DrawHLine(white, 0, width - 1, 0);
  image->DrawHLine(white, 0, width - 1, height - 1);
}

class VFDisplayDraw {
 public:
  VFDisplayDraw(VFDisplayTest* test, CVFrameSet* frames) : test_(test), frames_(frames) {}

  // The frame at every distance of the range; a missing frame or a failed render fails.
  bool Range(uint16_t id, int from, int to) {
    CVFrame* frame = frames_->GetByID(id);
    if (!frame) return false;
    for (int d = from; d <= to; ++d)
      if (!VFDisplayDrawAt(test_, frame, d)) return false;
    return true;
  }
  // A wall that is switched off or has no id counts as drawn, so it does not fail the step. At
  // distance 3 the near frame fills rows 0, 1 and 2, and the far frame is then drawn over row 2.
  bool Wall(uint8_t show, uint16_t id, uint16_t far, int distance) {
    if (!id || !show) return true;
    return Range(id, 0, distance - 1) && (!far || Range(far, distance - 1, distance - 1));
  }

 private:
  VFDisplayTest* test_;
  CVFrameSet* frames_;
};

// Later drawing covers earlier: border or edges, side walls, centre wall, test frame, animation
// frame. The image is shared by the steps, so it is cleared first, and it is displayed only when
// everything was drawn; a failed step leaves the window as it was.
bool DrawStep(VFDisplayTest* test, const VFDisplayConfig& c, CBArray* image, CVFrameSet* frames,
              uint16_t animationFrame) {
  image->FillBytes(0);
  VFDisplayDraw draw(test, frames);
  if (c.border) {
    CVFrame* frame = frames->GetByID(c.border);
    if (!frame || !test->renderer->Render(frame, 0, 0, 1.0f, 1.0f, 0)) return false;
  } else {
    DrawEdges(image, test->width, test->height);
  }
  if (!draw.Wall(c.showLeft, c.leftWall, c.leftFar, c.distance) ||
      !draw.Wall(c.showRight, c.rightWall, c.rightFar, c.distance))
    return false;
  if (c.centreWall && c.showCentre && !draw.Range(c.centreWall, c.distance, c.distance))
    return false;
  if (c.testFrame && !draw.Range(c.testFrame, c.testFrom, c.testTo)) return false;
  if (animationFrame && !draw.Range(animationFrame, c.testFrom, c.testTo)) return false;
  DisplayCBArray(image, test->scale * test->screenX, test->scale * test->screenY, test->scale);
  return true;
}

// Frees the renderer whichever way the run ends.
struct RendererRelease {
  VFDisplayTest* test;
  ~RendererRelease() { test->renderer.reset(); }
};

}  // namespace

int VFDisplayRun(VFDisplayTest* test, int scenario, int depthShift) {
  // The test object outlives a run, so without this a key removed from the file would keep its
  // value from the run before.
  const VFDisplayTest defaults;
  test->width = defaults.width;
  test->height = defaults.height;
  test->scale = defaults.scale;
  test->screenX = defaults.screenX;
  test->screenY = defaults.screenY;
  test->offsetX = defaults.offsetX;
  test->offsetY = defaults.offsetY;
  VFDisplayConfig c;
  ReadConfig(scenario, &c, test);
  // Checked only after the whole file is read, because "SIZE:" may come after "ROFFSET:" and
  // changes the limits.
  CheckOffset(&test->offsetX, test->width, "ERROR: Invalid X offset of %d, resetting to 0");
  CheckOffset(&test->offsetY, test->height, "ERROR: Invalid Y offset of %d, resetting to 0");
  int windowWidth = 0, windowHeight = 0;
  GetClientSize(&windowWidth, &windowHeight);
  CheckPosition(&test->screenX, windowWidth, test->scale,
                "ERROR: Invalid X position of %d, resetting to 0");
  CheckPosition(&test->screenY, windowHeight, test->scale,
                "ERROR: Invalid Y position of %d, resetting to 0");

  CBArray image;
  if (!image.Init(test->width, test->height, 4)) return 0;
  // Declared after the image, so the renderer is freed before the image it draws into, and before
  // the renderer is made, so the early returns below are covered.
  RendererRelease release{test};
  test->renderer.reset(new (std::nothrow) CVFRenderer);
  if (!test->renderer || !test->renderer->SetImage(&image)) return 0;
  const std::unique_ptr<CVFrameSet> frames =
      LoadCreateVFrameSet(GetScenarioDir(scenario).c_str(), "VFSET.dat");
  if (!frames || !test->renderer->SetFrameSet(frames.get())) return 0;

  // The shift is the tool's running total, applied to the distance just read, so runs do not add
  // up.
  c.distance = ShiftDistance(c.distance, depthShift);
  // A single test row moves with the wall: with "DIST: 4" and a shift of 2, the wall goes to 6 and
  // the test row from 3 to 5. A real range stays where the file put it.
  if (c.testFrom == c.testTo) c.testFrom = c.testTo = ShiftDistance(c.testTo, depthShift);

  // At least one step, so a configuration without animation is still drawn once, with frame id 0
  // for none.
  const size_t steps = std::max<size_t>(1, c.animation.size());
  for (size_t step = 0; step < steps; ++step) {
    const uint16_t frame = step < c.animation.size() ? c.animation[step] : 0;
    if (!DrawStep(test, c, &image, frames.get(), frame)) return 0;
    // No wait after the last step. A negative delay becomes 0, since the unsigned cast would turn
    // it into a huge one.
    if (step + 1 < steps) ASleep(uint32_t(std::max(0, c.delay)));
  }
  return 1;
}

// Each row halves the scale and the step to the next row, so the places close in on a vanishing
// point. With offset 1,1 and step 64,32, row 1 is at 65,33 with scale 0.5 and row 2 at 97,49 with
// 0.25. The integer steps reach 0 after seven rows, and from 128,64 on only the scale still
// shrinks.
int VFDisplayDrawAt(VFDisplayTest* test, CVFrame* frame, int distance) {
  int x = test->offsetX, y = test->offsetY;
  int stepX = test->stepX, stepY = test->stepY;
  float scale = 1.0f;
  for (int d = 0; d < distance; ++d) {
    scale /= 2;
    x += stepX;
    y += stepY;
    stepX /= 2;
    stepY /= 2;
  }
  return test->renderer->Render(frame, x, y, scale, scale, 0);
}

// Covers the place the last run used, as the test object still holds its layout; before a first
// run that is the default place.
void VFDisplayClear(const VFDisplayTest& test) {
  CBArray black;
  if (black.Init(test.width, test.height, 4) && black.FillBytes(0))
    DisplayCBArray(&black, test.scale * test.screenX, test.scale * test.screenY, test.scale);
}

void VFDisplayTool(int scenario) {
  AutoPauseOff pause;
  VFDisplayTest test;
  int shift = 0;
  PrintLine("*** Vector Frame Display ***");
  PrintLine("RETURN: Display");
  PrintLine("ESCAPE: Exit");
  for (;;) {
    const int key = GetToolKey();
    if (!key) return;
    if (key == vk::Escape) {
      VFDisplayClear(test);
      return;
    }
    if (key == vk::Return) {
      PrintNewLine();
      PrintLine("Displaying");
    } else if (key == vk::Up || key == vk::Down) {
      shift += key == vk::Up ? 1 : -1;
      PrintNewLine();
      PrintLine("POS: +%d", shift);
    } else if (key == 'D') {
      PrintNewLine();
      PrintNoNewLine("Data ID? ");
      PrintNewLine();
      uint16_t id = 0;
      // Takes effect at the next display key; an answer that is not accepted keeps the scenario.
      if (GetUShort(&id)) scenario = id;
      continue;
    } else {
      continue;
    }
    if (!VFDisplayRun(&test, scenario, shift)) PrintLine("ERROR in display");
  }
}

// Taken from the table ReadConfig uses, so a key added to kKeys is listed here as well.
std::vector<KeywordWord> VFDisplayConfigKeywords() { return KeywordWordsOf(kKeys); }
