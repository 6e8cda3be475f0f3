// A spaceship's launch: into orbit over the planet the party rose from, hyperwarps through the
// bodies of space.dat on the fuel carried, and the landing with its descent over the landing
// map. The space table lives as long as the flight.
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "data/rules/SpaceTable.h"
#include "display/ImageDisplay.h"
#include "framework/BArray.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

// One beat serves two loops: how often the flight polls for a key, and how long each cell of the
// descent stays on screen.
constexpr uint32_t kSpaceStepMs = 100;
constexpr int kSoundOnce = 1, kSoundLoop = 3, kSoundStop = 4;
constexpr uint16_t kSoundLaunch = 31, kSoundOrbit = 30, kSoundWarp = 32, kSoundArrive = 33;
constexpr int kCoordinateLimit = 12;

void SetUIMode(CGame& game, uint8_t mode) {
  if (game.uiControl) game.uiControl->uiMode = mode;
}

// A key wait must be begun again after each key that leaves the flight running, so the prompt and
// the wait go together here.
void PromptKey(CGame& game, TextInputHandler& input) {
  game.PromptCommand();
  input.BeginKeyWait();
}

// The ship is lost: the game ends without a save.
void EndFlight(CGame& game, CBArray* image) {
  game.EndGame(0);
  SetUIMode(game, uimode::NONE);
  game.ClearSpacePicture(image);
  if (game.sideText) game.sideText->BlankWindow();
}

// One coordinate typed after its label; false for an empty line.
bool ReadCoordinate(const char* label, int32_t* value) {
  PrintNoNewLine("%s", label);
  const char* text = GetString(kCoordinateLimit);
  // An empty line leaves *value as it was. Text that is not a number reads as 0, because atoi
  // gives 0 for it.
  if (!text || !*text) return false;
  *value = std::atoi(text);
  return true;
}

// Holds one flight's state and owns the space table. at_ points into that table, so it must not
// outlive table_; it is null in deep space. Run comes first, then End unless Run set done.
class SpaceFlight {
 public:
  SpaceFlight(CGame& game, CVehicleObj& vehicle, std::unique_ptr<CSpaceTable> table,
              const CSpaceEntry& start, CBArray* image)
      : game_(game),
        vehicle_(vehicle),
        table_(std::move(table)),
        at_(&start),
        x_(start.x),
        y_(start.y),
        z_(start.z),
        image_(image) {}

  // 1 ended, 0 failure; done is set when the flight reached its end inside (a landing, the
  // game over) and the caller has nothing left to undo.
  int Run(bool* done) {
    const CVehicleDef& def = *vehicle_.def;
    // items[2] is the fuel, looked up in the active character's inventory. Without a character, an
    // inventory or such an entry, the flight starts with 0 fuel and can still land where it is.
    fuelEntry_ = game_.activeChar && game_.activeChar->inventory
                     ? game_.activeChar->inventory->GetItemObj(def.items[2])
                     : nullptr;
    fuel_ = fuelEntry_ ? fuelEntry_->count : 0;
    PrintLine("PREPARE FOR LAUNCH!");
    game_.ShowSpaceStatus(fuel_, x_, y_, z_);
    // Kept before the mode is first changed, since End and Land both give it back.
    oldMode_ = game_.uiControl ? game_.uiControl->uiMode : uint8_t(uimode::NONE);
    SetUIMode(game_, uimode::NONE);
    game_.ClearDisplay();
    PrintLine("HYPERWARP ENGAGED!");
    game_.PlaySound(kSoundLaunch, kSoundOnce);
    game_.ShowSpacePicture(image_);
    SetUIMode(game_, uimode::PICTURE);
    // items[1] is the armour the active character must wear, 0 for none. With 40 required and 12
    // worn, the flight ends here.
    if (def.items[1] && game_.activeChar && game_.activeChar->armour != def.items[1]) {
      PrintLine("YOU HAVE EXPLODED!");
      PressAnyKey();
      EndFlight(game_, image_);
      *done = true;
      return 1;
    }
    input_ = GetTextInputHandler();
    // done is still false, so the caller runs End and the picture and mode set above are undone.
    if (!input_) return 0;
    PrintLine("YOU ARE ORBITTING %s.", NameOf(*at_));
    game_.PlaySound(kSoundOrbit, kSoundLoop);
    PromptKey(game_, *input_);
    for (;;) {
      ASleep(kSpaceStepMs, plat::kTimerPollWait);
      // Quitting counts as an ended flight, not a failure; the caller still runs End.
      if (IsQuitting()) return 1;
      int key = 0;
      if (!input_->PollKey(&key)) continue;
      const int step = Key(key, done);
      // The two loop codes are negative so that they cannot be mistaken for a result, which is 0
      // or 1.
      if (step == kGoOn)
        PromptKey(game_, *input_);
      else if (step != kNoPrompt)
        return step;
    }
  }

  // What every way out but the landing and the game over undoes.
  void End() {
    game_.PlaySound(kSoundOrbit, kSoundStop);
    SetUIMode(game_, oldMode_);
    game_.ClearSpacePicture(image_);
    game_.redrawPending = 1;
  }

 private:
  static constexpr int kGoOn = -1, kNoPrompt = -2;

  static const char* NameOf(const CSpaceEntry& entry) {
    return entry.name.Get() ? entry.name.Get() : "";
  }

  // kGoOn for a key that printed (the prompt follows), kNoPrompt for one that did not, else
  // the flight's result.
  int Key(int key, bool* done) {
    switch (key) {
      case vk::Space:
        PrintLine("CENTER");
        return kGoOn;
      case vk::Left:
        PrintLine("LEFT");
        return kGoOn;
      case vk::Up:
        PrintLine("CLIMB");
        return kGoOn;
      case vk::Right:
        PrintLine("RIGHT");
        return kGoOn;
      case vk::Down:
        PrintLine("DIVE");
        return kGoOn;
      case 'H':
        return Hyperwarp(done);
      case 'L':
        return Land(done);
      case vk::F12:
        // Without CHEAT the key is treated like one that has no meaning here.
        if (!game_.CHEAT) break;
        PrintLine("(DEBUG EXIT)");
        return 1;
    }
    // PollKey has used up the wait, so it is begun again, but without a second prompt on a line
    // where nothing was printed.
    input_->BeginKeyWait();
    return kNoPrompt;
  }

  int Hyperwarp(bool* done) {
    PrintLine("HYPERWARP TO:");
    int32_t x = 0, y = 0, z = 0;
    // The || stops at the first empty answer, so the warp is called off before fuel or position
    // change.
    if (!ReadCoordinate("XENO=", &x) || !ReadCoordinate("YAKO=", &y) ||
        !ReadCoordinate("ZABO=", &z))
      return kGoOn;
    if (fuel_ <= 0) {
      PrintLine("NO FUEL!");
      return kGoOn;
    }
    // fuel_ above 0 means fuelEntry_ is not null. The count shown and the stack go down together,
    // and once fuel_ is 0 the check above keeps fuelEntry_ from being used again.
    --fuel_;
    game_.DecInvItem(fuelEntry_);
    x_ = x;
    y_ = y;
    z_ = z;
    // Null when no body lies at exactly these coordinates; the fuel is spent all the same.
    at_ = FindSpaceEntryByPos(table_.get(), x, y, z);
    PrintLine("PREPARE FOR HYPERWARP!");
    game_.PlaySound(kSoundWarp, kSoundOnce);
    PrintLine("HYPERWARP ENGAGED!");
    game_.ClearSpacePicture(image_);
    game_.PlaySound(kSoundArrive, kSoundOnce);
    game_.ShowSpacePicture(image_);
    game_.ShowSpaceStatus(fuel_, x_, y_, z_);
    if (!at_) {
      PrintLine("YOU ARE IN DEEP SPACE.");
    } else if (at_->kind == kSpaceOrbit) {
      PrintLine("YOU ARE ORBITTING %s.", NameOf(*at_));
    } else if (at_->kind == kSpaceDestroy) {
      PrintLine("YOU HAVE HIT %s!", NameOf(*at_));
      // The looping sound must stop here, because done makes the caller skip End.
      game_.PlaySound(kSoundOrbit, kSoundStop);
      game_.ClearSpacePicture(image_);
      PressAnyKey();
      EndFlight(game_, image_);
      *done = true;
      return 1;
    }
    return kGoOn;
  }

  int Land(bool* done) {
    PrintLine("LAND");
    // Deep space has no entry, and an entry whose map is 0 has no landing map.
    if (!at_ || !at_->map) {
      PrintLine("NOT HERE!");
      return kGoOn;
    }
    const uint16_t map = at_->map;
    game_.PlaySound(kSoundOrbit, kSoundStop);
    // done is set only once the map has changed. On a failure it stays false, and End restores the
    // mode and the picture.
    if (!game_.ChangeMap(map, 0, 0, 0)) return 0;
    *done = true;
    // LaunchSpaceship prefers exitMap when it looks for its start, so a value left here would
    // outrank the map just landed on.
    game_.exitMap = 0;
    SetUIMode(game_, oldMode_);
    game_.ClearSpacePicture(image_);
    // Freed before the descent, which no longer needs it.
    table_.reset();
    // The entry it pointed to went with the table.
    at_ = nullptr;
    return game_.DescendToPlanet(&vehicle_);
  }

  CGame& game_;
  CVehicleObj& vehicle_;
  std::unique_ptr<CSpaceTable> table_;
  const CSpaceEntry* at_;
  int32_t x_, y_, z_;
  CBArray* image_;
  TextInputHandler* input_ = nullptr;
  CItemObj* fuelEntry_ = nullptr;
  int32_t fuel_ = 0;
  uint8_t oldMode_ = uimode::NONE;
};

}  // namespace

int CGame::LaunchSpaceship(CVehicleObj* vehicle) {
  if (!vehicle || !vehicle->def) return 0;
  std::unique_ptr<CSpaceTable> table = LoadSpaceDat(scenarioID);
  if (!table) return 0;
  // The start is the entry for exitMap, or for the current map when exitMap is 0: with exitMap 0
  // on map 12, entry 12. No matching entry means no launch.
  const CSpaceEntry* start = FindSpaceEntryByID(table.get(), exitMap  ? exitMap
                                                             : curMap ? curMap->mapID
                                                                      : 0);
  if (!start) return 0;
  // This may stay null when memory is short; the picture methods then return 0 and the flight goes
  // on without a picture.
  if (!pictureImage) pictureImage.reset(new (std::nothrow) CBArray);
  // Moving the unique_ptr leaves the table where it is in memory, so start still points to a live
  // entry.
  SpaceFlight flight(*this, *vehicle, std::move(table), *start, pictureImage.get());
  bool done = false;
  const int result = flight.Run(&done);
  if (!done) flight.End();
  return result;
}

int CGame::DescendToPlanet(CVehicleObj* vehicle) {
  const CVehicleDef* def = vehicle ? vehicle->def : nullptr;
  if (!def || !curMap) return 0;
  const uint16_t map = curMap->mapID;
  // The same map is entered again at 0, 0, so the sweep starts from the top left corner.
  if (!ChangeMap(map, 0, 0, 0) || !RedrawAll()) return 0;
  TextInputHandler* input = GetTextInputHandler();
  if (!input) return 0;
  if (mainText) mainText->SetAutoPause(0);
  PrintNoNewLine("CMD: ");
  input->BeginKeyWait();
  int result = 1;
  for (bool sweeping = true; sweeping;) {
    // Down the column, then the next column from its top; past the last, the first again.
    int x = pcX, y = pcY + 1;
    // On a map 30 wide and 20 high, 4,19 is followed by 5,0, and 29,19 by 0,0.
    if (y >= mapHeight) {
      y = 0;
      x = x + 1 >= mapWidth ? 0 : x + 1;
    }
    if (!ChangeMap(map, x, y, 0) || !RedrawAll()) {
      result = 0;
      break;
    }
    ASleep(kSpaceStepMs, plat::kTimerPollWait);
    if (IsQuitting()) break;
    int key = 0;
    if (!input->PollKey(&key)) continue;
    // The key is read after the step, so the landing is on the cell now shown.
    if (key == 'L') {
      // A blocked cell is a crash: the active character's hit points drop to 0 and no landing is
      // told.
      if (IsCellBlocked(def->landingMoveClass, pcX, pcY)) {
        if (activeChar && activeChar->creature) activeChar->creature->hp = 0;
      } else {
        PrintLine("LAND %s.", vehicle->GetName());
      }
      sweeping = false;
    } else if (key == vk::F12 && CHEAT) {
      PrintLine("(DEBUG EXIT)");
      sweeping = false;
    } else {
      input->BeginKeyWait();
    }
  }
  // Every way out of the loop is a break, so the pause turned off above is restored on failure and
  // on quitting too.
  RestoreAutoPause();
  return result;
}

int CGame::ShowSpacePicture(CBArray* image) {
  if (!image || !imageDisplay) return 0;
  const std::string path = GetScenarioDir(scenarioID) + "\\space.til";
  // Loaded anew each time, because ClearSpacePicture overwrites the same image with zeros.
  if (!image->Load(path.c_str())) return 0;
  return imageDisplay->SetImage(image) && imageDisplay->Display();
}

int CGame::ClearSpacePicture(CBArray* image) {
  if (!image || !imageDisplay) return 0;
  image->FillBytes(0);
  return imageDisplay->SetImage(image) && imageDisplay->Display();
}

int CGame::ShowSpaceStatus(int32_t fuel, int32_t x, int32_t y, int32_t z) {
  if (!sideText) return 1;
  const struct {
    const char* label;
    int32_t value;
  } lines[] = {{"FUEL=", fuel}, {"XENO=", x}, {"YAKO=", y}, {"ZABO=", z}};
  sideText->MoveCursor(0, 0);
  for (const auto& line : lines) {
    // The address test is true for all but the first entry, so line breaks fall only between the
    // four values.
    if (&line != lines) sideText->NewLine();
    sideText->PrintClipped(line.label);
    PrintSBNumber(line.value);
  }
  return 1;
}
