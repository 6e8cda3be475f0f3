// The first-person display's benchmark menu.
#include "display/MVDisplay.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/System.h"

// Prompts for a test, a frame ID where one is needed and a number of runs, then repeats the test
// and prints the time stamps taken before and after. Only drawing into the image is timed, as
// Display is not called. Unusable input ends it silently, a failed run with an error.
void CMVDisplay::Benchmark() {
  PrintLine("*** CMVDisplay Benchmarks ***");
  PrintLine("1) Render frame");
  PrintLine("2) Full render");
  PrintNoNewLine("Choice: ");
  int choice = 0, iterations = 0;
  uint16_t frame = 0;
  if (!GetInt(&choice) || (choice != 1 && choice != 2)) return;
  if (choice == 1) {
    PrintNoNewLine("Frame? ");
    if (!GetUShort(&frame)) return;
  }
  PrintNoNewLine("Iterations? ");
  if (!GetInt(&iterations)) return;
  char start[64], end[64];
  GetTimeStampString(start, sizeof start);
  for (int i = 0; i < iterations; ++i) {
    const int done =
        choice == 1 ? renderer_ && renderer_->RenderFrameID(frame, rOffsetX_, rOffsetY_, 1.0f, 1.0f)
                    : Render();
    if (!done) {
      PrintLine("ERROR (Benchmark)");
      return;
    }
  }
  GetTimeStampString(end, sizeof end);
  PrintLine("Start time: %s", start);
  PrintLine("End time: %s", end);
}
