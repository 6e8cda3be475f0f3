// The developer menu that times the overhead display's drawing steps.
#include "display/MDisplay.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/System.h"

namespace {

// The "FSB display test": the composed buffer drawn n times, with animation
// off and the buffer mode on meanwhile.
int TimeBufferDraws(CMDisplay* display, int iterations) {
  // Both settings are saved here and put back below on the failure paths as well.
  const uint8_t animate = display->GetAnimate(), mode = display->GetFSBMode();
  display->SetAnimate(0);
  int result = 1;
  // The mode has to be on before RenderFSBuffer, which otherwise returns at once without composing
  // anything.
  if (!display->SetFSBMode(1)) {
    PrintLine("ERROR (UIBenchmark): SetFSBMode failed");
    result = 0;
  } else if (!display->RenderFSBuffer()) {
    PrintLine("ERROR (UIBenchmark): RenderFSBuffer failed");
    result = 0;
  } else {
    // Composing happens once, before the loop, so the repeated work is the draw alone. A count of
    // zero or less draws nothing.
    for (int i = 0; i < iterations; ++i) display->DisplayFSB();
  }
  display->SetFSBMode(mode);
  display->SetAnimate(animate);
  return result;
}

}  // namespace

int CMDisplay::UIBenchmark() {
  PrintLine("*** CMDisplay Benchmarks ***");
  PrintLine("1) CreateSTMap");
  PrintLine("2) CreateSFMap");
  PrintLine("3) Display");
  PrintLine("4) FS buffer");
  PrintLine("5) FSB display test");
  int choice = 0, iterations = 0;
  PrintNoNewLine("Choice: ");
  // Leaving the menu or choosing outside 1..5 counts as success, not as an error.
  if (!GetInt(&choice) || choice < 1 || choice > 5) return 1;
  PrintNoNewLine("Iterations: ");
  if (!GetInt(&iterations)) return 1;
  char start[64], end[64];
  GetTimeStampString(start, sizeof start);
  if (choice == 5) {
    if (!TimeBufferDraws(this, iterations)) return 0;
  } else {
    // The order must match the menu lines above: choice 1 calls steps[0] and choice 4 calls
    // steps[3]. Choice 5 needs its own set-up and never reaches this table.
    int (CMDisplay::*const steps[])() = {&CMDisplay::CreateSTMap, &CMDisplay::CreateSFMap,
                                         &CMDisplay::Display, &CMDisplay::RenderFSBuffer};
    for (int i = 0; i < iterations; ++i) (this->*steps[choice - 1])();
  }
  GetTimeStampString(end, sizeof end);
  PrintLine("Start time: %s", start);
  PrintLine("End time: %s", end);
  return 1;
}
