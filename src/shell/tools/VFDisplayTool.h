// The vector frame display test: a corridor of a scenario's wall frames drawn at falling
// scales, as the first-person view draws them, laid out by DATA<n>\VFDisplay.cfg.
#pragma once

#include <memory>

#include "display/VFRenderer.h"

// One per tool run; the image's size, scale, place and offset are set again at every run.
struct VFDisplayTest {
  int width = 258, height = 128;
  int scale = 3;
  int screenX = 10, screenY = 30;
  int offsetX = 1, offsetY = 1;
  int stepX = 64, stepY = 32;
  std::unique_ptr<CVFRenderer> renderer;
};

// Each distance halves the scale once more; past this one nothing is left to draw.
constexpr int kMaxVFDistance = 31;

void VFDisplayTool(int scenario);
// Reads the configuration and draws every animation step; 1 on success. The renderer is freed
// again on every way out.
int VFDisplayRun(VFDisplayTest* test, int scenario, int depthShift);
int VFDisplayDrawAt(VFDisplayTest* test, CVFrame* frame, int distance);
// A black image of the configured size at the configured place.
void VFDisplayClear(const VFDisplayTest& test);
