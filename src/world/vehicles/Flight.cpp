// An aircraft in flight: the party moves a cell by its heading every 250 ms over whatever lies
// below, steered by the arrows, until it lands where its landing class may stand.
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "world/Game.h"

namespace {

constexpr uint32_t kFlightStepMs = 250;

void PromptKey(TextInputHandler& input) {
  PrintNoNewLine("CMD: ");
  input.BeginKeyWait();
}

// A new heading: the word, then the prompt again.
void Steer(TextInputHandler& input, int* dx, int* dy, int toX, int toY, const char* word) {
  PrintLine("%s", word);
  *dx = toX;
  *dy = toY;
  PromptKey(input);
}

int Fly(CGame& game, TextInputHandler& input, const CVehicleObj& vehicle, uint16_t landing) {
  int dx = 0, dy = -1;
  PromptKey(input);
  for (;;) {
    // A border that refuses keeps the aircraft in place and says so; only a failure ends it.
    if (!game.MoveWithoutChecks(dx, dy)) return 0;
    ASleep(kFlightStepMs, plat::kTimerPollWait);
    if (IsQuitting()) return 1;
    int key = 0;
    if (!input.PollKey(&key)) continue;
    switch (key) {
      case vk::Up:
        Steer(input, &dx, &dy, 0, -1, "NORTH");
        break;
      case vk::Down:
        Steer(input, &dx, &dy, 0, 1, "SOUTH");
        break;
      case vk::Right:
        Steer(input, &dx, &dy, 1, 0, "EAST");
        break;
      case vk::Left:
        Steer(input, &dx, &dy, -1, 0, "WEST");
        break;
      case 'L':
        if (!game.IsCellBlocked(landing, game.pcX, game.pcY)) {
          PrintLine("LAND %s.", vehicle.GetName());
          return 1;
        }
        PrintLine("LAND--NOT HERE!");
        PromptKey(input);
        break;
      case vk::F12:
        if (game.CHEAT) {
          PrintLine("(DEBUG EXIT)");
          return 1;
        }
        input.BeginKeyWait();
        break;
      default:
        input.BeginKeyWait();
        break;
    }
  }
}

}  // namespace

int CGame::FlyAircraft(CVehicleObj* vehicle) {
  const CVehicleDef* def = vehicle ? vehicle->def : nullptr;
  if (!def) return 0;
  if (screenLocking) UnlockScreen();
  if (mainText) mainText->SetAutoPause(0);
  stepSound = 0;
  const uint16_t landing = def->landingMoveClass ? def->landingMoveClass : def->moveClass;
  TextInputHandler* input = GetTextInputHandler();
  const int result = input ? Fly(*this, *input, *vehicle, landing) : 0;
  stepSound = int16_t(def->moveSound);
  RestoreAutoPause();
  return result;
}
