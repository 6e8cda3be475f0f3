// The status panel: the active character's hit points, food, experience and gold on the side
// bar's first four lines and the two fields the scenario chooses on lines 4 and 5, each value in
// the five columns after its five-character label.
#include <cstdio>
#include <iterator>

#include "framework/TextDisplay.h"
#include "world/Game.h"

namespace {

constexpr int kValueColumn = 5;
constexpr int kLastValueColumn = 9;
constexpr int kFoodMax = 100;
constexpr int kOptionalLine4 = 4, kOptionalLine5 = 5;

const char* const kWindTexts[] = {"WIND=NONE ", "WIND=NORTH", "WIND=EAST ",
                                  "WIND=SOUTH", "WIND=WEST ", "WIND=CALM "};

// The vehicle aboard when it shows on the hit-point line: one whose definition has hit points.
const CVehicleObj* ShownVehicle(const CPCRecord& pc) {
  const CVehicleObj* vehicle = pc.vehicle.get();
  return vehicle && vehicle->def && vehicle->def->maxHP > 0 ? vehicle : nullptr;
}

const CCreatureDef* FigureDef(const CPCRecord& pc) {
  return pc.creature ? pc.creature->def : nullptr;
}

int32_t TypeCount(const CPCRecord& pc, uint16_t type) {
  return pc.inventory ? pc.inventory->GetTypeCount(type) : 0;
}

// A side bar of fewer rows has no line for an optional field: the cursor would stay on the
// last row and the field would cover GOLD.
bool HasRow(const TextDisplay& side, int line) { return line < side.GetRows(); }

// The line of an optional field, 0 when neither shows it or the side bar has no such row.
int OptionalLine(const CGame& game, int code) {
  int line = 0;
  if (game.sbField4 == code)
    line = kOptionalLine4;
  else if (game.sbField5 == code)
    line = kOptionalLine5;
  return line && HasRow(*game.sideText, line) ? line : 0;
}

// At least four digits; from 100000 on, the whole thousands and a K.
void PrintDigits(TextDisplay& side, int32_t value) {
  char text[16];
  if (value >= 100000)
    std::snprintf(text, sizeof text, "%.4dK", value / 1000);
  else
    std::snprintf(text, sizeof text, "%.4d", value);
  side.PrintClipped(text);
}

void WriteSBValue(CGame& game, int line, int32_t value, int32_t maximum) {
  game.sideText->MoveCursor(line, kValueColumn);
  if (maximum != 0)
    game.PrintSBNumberMax(value, maximum);
  else
    game.PrintSBNumber(value);
}

}  // namespace

int CGame::DisplaySideBar() {
  const CPCRecord* pc = activeChar.get();
  if (!pc || !sideText) return 1;
  sideText->MoveCursor(0, 0);
  sideText->PrintClipped("H.P.=");
  if (const CVehicleObj* vehicle = ShownVehicle(*pc)) {
    PrintSBNumberMax(vehicle->hp, vehicle->def->maxHP);
  } else {
    const CCreatureDef* def = FigureDef(*pc);
    PrintSBNumberMax(pc->creature ? pc->creature->hp : 0, def ? def->maxHP : 0);
  }
  sideText->NewLine();
  sideText->PrintClipped("FOOD=");
  PrintSBNumberMax(TypeCount(*pc, kItemTypeFood), kFoodMax);
  sideText->NewLine();
  sideText->PrintClipped("EXP.=");
  PrintSBNumber(pc->xp);
  sideText->NewLine();
  sideText->PrintClipped("GOLD=");
  PrintSBNumber(TypeCount(*pc, kItemTypeCurrency));
  DisplaySBField(sbField4, kOptionalLine4);
  DisplaySBField(sbField5, kOptionalLine5);
  return 1;
}

int CGame::DisplaySBField(uint8_t code, int line) {
  const CPCRecord* pc = activeChar.get();
  if (!pc || !sideText || !HasRow(*sideText, line)) return 1;
  switch (code) {
    case sbfield::TORCHES:
      sideText->MoveCursor(line, 0);
      sideText->PrintClipped("TRCH=");
      PrintSBNumber(TypeCount(*pc, kItemTypeLight));
      break;
    case sbfield::WIND:
      if (!WIND) break;
      sideText->MoveCursor(line, 0);
      if (windDir < std::size(kWindTexts)) sideText->PrintClipped(kWindTexts[windDir]);
      break;
    case sbfield::SP:
      if (pc->spMax == 0) break;
      sideText->MoveCursor(line, 0);
      sideText->PrintClipped("S.P.=");
      PrintSBNumberMax(pc->sp, pc->spMax);
      sbFlags |= kSBShowsSP;
      break;
    default:
      break;
  }
  return 1;
}

int CGame::UpdateSBField(int code, int32_t value) {
  const CPCRecord* pc = activeChar.get();
  if (!pc || !sideText) return 1;
  const CVehicleObj* vehicle = ShownVehicle(*pc);
  switch (code) {
    case sbfield::HP:  // while aboard, the line shows the vehicle
      if (!vehicle) SetSBLineValue(0, value);
      return 1;
    case sbfield::FOOD:
      SetSBLineValue(1, value);
      return 1;
    case sbfield::XP:
      SetSBLineValue(2, value);
      return 1;
    case sbfield::GOLD:
      SetSBLineValue(3, value);
      return 1;
    case sbfield::VHP:
      if (vehicle) WriteSBValue(*this, 0, value, vehicle->def->maxHP);
      return 1;
    case sbfield::SP:
      if (!(sbFlags & kSBShowsSP)) return 1;
      [[fallthrough]];
    case sbfield::TORCHES:
    case sbfield::WIND:
      if (const int line = OptionalLine(*this, code))
        WriteSBValue(*this, line, value, code == sbfield::SP ? pc->spMax : 0);
      return 1;
    default:
      WriteSBValue(*this, 0, value, 0);
      return 1;
  }
}

int CGame::UpdateSBItemField(const CItemObj* entry) {
  if (!entry || !entry->def) return 1;
  switch (entry->def->kind) {
    case kItemTypeCurrency:
      return UpdateSBField(sbfield::GOLD, entry->count);
    case kItemTypeFood:
      return UpdateSBField(sbfield::FOOD, entry->count);
    case kItemTypeLight:
      return UpdateSBField(sbfield::TORCHES, entry->count);
    default:
      return 1;
  }
}

void CGame::SetSBLineValue(int line, int32_t value) {
  const CPCRecord* pc = activeChar.get();
  if (!pc || !sideText || line < 0 || line > 3) return;
  int32_t maximum = 0;
  if (line == 0) {
    const CCreatureDef* def = FigureDef(*pc);
    maximum = def ? def->maxHP : 0;
  } else if (line == 1) {
    maximum = kFoodMax;
  }
  WriteSBValue(*this, line, value, maximum);
}

int CGame::ClearSBField(int code) {
  if (code != sbfield::TORCHES && code != sbfield::WIND && code != sbfield::SP) return 0;
  if (code == sbfield::SP) sbFlags &= uint8_t(~kSBShowsSP);
  if (!activeChar || !sideText) return 1;
  const int line = OptionalLine(*this, code);
  if (!line) return 1;
  sideText->MoveCursor(line, 0);
  sideText->PrintClipped("          ");
  if (code == sbfield::SP) {
    // The marks of a spell-point value below its maximum would swap whatever comes next.
    sideText->SetCursorColumn(kValueColumn);
    sideText->SetColorSwap(0);
    sideText->SetCursorColumn(kLastValueColumn);
    sideText->SetColorSwap(0);
  }
  return 1;
}

void CGame::PrintSBNumber(int32_t value) {
  if (!sideText) return;
  sideText->PrintClipped("     ");
  sideText->SetCursorColumn(kValueColumn);
  PrintDigits(*sideText, value);
}

void CGame::PrintSBNumberMax(int32_t value, int32_t maximum) {
  if (!sideText) return;
  const int swap = value < maximum ? 1 : 0;
  sideText->PrintClipped("     ");
  sideText->SetCursorColumn(kValueColumn);
  sideText->SetColorSwap(swap);
  PrintDigits(*sideText, value);
  sideText->SetCursorColumn(kLastValueColumn);
  sideText->SetColorSwap(swap);
}
