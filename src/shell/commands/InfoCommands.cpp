/*
 * Shows the active character's statistics and inventory, and handles the object-state view and the
 * inventory order. Both statistics commands first ask Character whether the record is complete,
 * then read it through a Sheet of references. Stats switches printing to the full-screen display
 * between LeaveMapScreen and ReturnToMapScreen, so the Print calls of the screen functions land
 * there; the other commands print on the display in use and end in a prompt. The object-state
 * mode, the inventory order and its load flag live in CGame and outlast the command.
 */
#include "shell/commands/InfoCommands.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "data/characters/PCResistances.h"
#include "data/characters/PointCounters.h"
#include "data/defs/PowerDef.h"
#include "data/items/InvOrder.h"
#include "data/items/Inventory.h"
#include "data/items/InventoryListing.h"
#include "data/rules/ClassDef.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/GameUIControl.h"
#include "world/creatures/CreatureState.h"
#include "world/items/Containers.h"
#include "world/saves/GameDat.h"

namespace {

// Slot numbers as GetEquippedItemName takes them; a changed value would print another slot's item
// under the label.
constexpr int kSlotWeapon = 6, kSlotArmour = 7, kSlotShield = 8, kSlotAmmo = 9, kSlotSpell = 10;
// Fractions for PrintBlock's alignment: 0 is the left edge, 0.5 the middle, 1 the right edge.
constexpr double kRight = 1.0, kCentre = 0.5;

// The attribute lets the compiler check the arguments against the format string; it stands on a
// separate declaration because GCC does not accept it after the parameters of a definition.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text longer than the buffer is cut to fit, its terminator included; the returned string is a
// copy, so the local array may go.
std::string Format(const char* format, ...) {
  char text[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Passing null to a %s is undefined, so a missing name becomes an empty string here.
const char* Text(const char* text) { return text ? text : ""; }

// What the screens and the list show of one character.
struct Sheet {
  // References into the game's own objects, not copies: a Sheet serves for one command and must
  // not outlive a change of the active character.
  CGame& game;
  CPCRecord& pc;
  CCreatureObj& figure;
  CCreatureDef& def;

  int32_t Held(uint16_t type) const { return pc.inventory->GetTypeCount(type); }
  // Reads the count of the one entry found, so with 3 of one light and 2 of another found later it
  // gives 3; 0 when none is held.
  int32_t FirstHeld(uint16_t type) const {
    const CItemObj* entry = pc.inventory->FindHeldType(type);
    return entry ? entry->count : 0;
  }
  const char* Name() const { return Text(def.name.Get()); }
  const char* ClassName() const { return GetClassListName(game.classes.get(), pc.classID); }
  const char* RaceName() const { return GetClassListName(game.races.get(), pc.raceID); }
  const char* GenderName() const { return GetClassListName(game.genders.get(), pc.genderID); }
  bool TwoHanded() const { return IsTwoHandedItemDef(game.itemDefs.get(), pc.weapon); }
  // A plain neighbouring attack, range 0 or 1 without delay, needs no line; range 1 with a delay
  // of 2 gets one.
  bool ShowsRange() const { return def.range > 1 || def.attackDelay; }
  // The one aboard, else the one left for a zoom battle.
  CVehicleObj* Vehicle() const { return pc.vehicle ? pc.vehicle.get() : game.zmVehicle.get(); }
  int32_t VehicleAmmo(CVehicleObj& vehicle) const {
    return GetCargoItemCount(&vehicle, vehicle.ammo);
  }
};

// ---- the statistics screen

// Lines from a row on, starting at the column that aligns the template.
void PrintBlock(TextDisplay& display, double fraction, const char* templateText, int row,
                std::initializer_list<std::string> lines) {
  // The margin makes each line of the block start at the same column, and must go back to 0 or
  // what is printed next would be indented too. The x's of a template reserve room for digits, so
  // the column does not move with the numbers.
  display.SetCursorRow(row);
  display.SetMargin(display.GetAlignedColumn(fraction, templateText));
  for (const std::string& line : lines) PrintLineClipped("%s", line.c_str());
  display.SetMargin(0);
}

// "LABEL" followed by the held stacks of the category, all on one line, and a blank line.
void PrintHeldList(CGame& game, const char* label, int category) {
  PrintNoNewLine("%s", label);
  game.ListInvItems(2, category);
  PrintNewLine();
}

// The rows are fixed: three-line blocks at 3, two-line blocks at 7 and the lists from 10, which
// leaves rows 6 and 9 blank. A line added to a block takes up that gap.
void ClassicScreen(const Sheet& s, TextDisplay& display) {
  const int16_t* a = s.pc.attrib;
  PrintLineClipped("%s", s.Name());
  PrintLineClipped("A level %d %s %s %s", s.pc.level, s.GenderName(), s.RaceName(), s.ClassName());
  PrintBlock(display, 0, "", 3,
             {Format("WEAPON: %s", s.game.GetEquippedItemName(kSlotWeapon)),
              Format("ARMOUR: %s", s.game.GetEquippedItemName(kSlotArmour)),
              Format(" SPELL: %s", s.game.GetEquippedItemName(kSlotSpell))});
  // The leading spaces bring each label to the width of "TORCHES-", so the numbers stand in one
  // column.
  PrintBlock(display, kRight, "TORCHES-xxxxx", 3,
             {Format("TORCHES-%d", s.FirstHeld(kItemTypeLight)),
              Format("   KEYS-%d", s.FirstHeld(kItemTypeKey)),
              Format("  TOOLS-%d", s.FirstHeld(kItemTypeTool))});
  PrintBlock(display, 0, "", 7,
             {Format("STRENGTH-%d", a[kAttribSTR]), Format(" AGILITY-%d", a[kAttribDEX])});
  PrintBlock(display, kCentre, " STAMINA-xx", 7,
             {Format(" STAMINA-%d", a[kAttribCON]), Format("CHARISMA-%d", a[kAttribCHA])});
  PrintBlock(display, kRight, "WISDOM-xx", 7,
             {Format("WISDOM-%d", a[kAttribWIS]), Format("INTEL.-%d", a[kAttribINT])});
  display.SetCursorRow(10);
  PrintHeldList(s.game, "WEAPONS: ", kCategoryWeapons);
  PrintHeldList(s.game, "ARMOUR: ", kCategoryArmor);
  PrintHeldList(s.game, "SPELLS: ", kItemTypeSpell);
  PrintNoNewLine("ITEMS: ");
  s.game.ListInvItems(2, kCategoryOther);
}

// The vehicle's lines and a blank line; nothing without one.
void VehicleLines(const Sheet& s) {
  CVehicleObj* vehicle = s.Vehicle();
  if (!vehicle) return;
  std::string line = Format("VEHICLE: %s", Text(vehicle->GetName()));
  // A maximum of 0 leaves the hit points out, while the armour class is left out only when
  // negative: 0 is a value to show.
  if (vehicle->def && vehicle->def->maxHP)
    line += Format("  HP: %d/%d", vehicle->hp, vehicle->def->maxHP);
  if (s.pc.vehicleAC >= 0) line += Format("  AC: %d", s.pc.vehicleAC);
  PrintLineClipped("%s", line.c_str());
  PrintLineClipped("AMMO: %s (%d)", s.game.GetItemDefName(vehicle->ammo), s.VehicleAmmo(*vehicle));
  PrintNewLine();
}

// Unlike the classic screen, this one has optional lines, so from the weight down the rows are
// taken from the cursor instead of being fixed.
void ExtendedScreen(const Sheet& s, TextDisplay& display) {
  const int16_t* a = s.pc.attrib;
  PrintLineClipped("%s", s.Name());
  PrintNoNewLine("%s %s %s", s.GenderName(), s.RaceName(), s.ClassName());
  const std::string level = Format("LVL: %d  EXP: %d", s.pc.level, s.pc.xp);
  // The text is its own template, so it ends at the right edge whatever its length; row 1 is the
  // line just begun with gender, race and class.
  PrintBlock(display, kRight, level.c_str(), 1, {level});
  PrintNoNewLine("HP: %d/%d  CONDITION:", s.figure.hp, s.def.maxHP);
  DisplayCondition(s.figure);
  PrintLineClipped("AC: %d  ATTACK: %d (%dd%d+%d)", s.def.ac, s.def.ab, s.def.damageDiceCount,
                   s.def.damageDiceSides, s.def.damageBonus);
  if (s.ShowsRange()) PrintLineClipped("RANGE: %d  DELAY: %d", s.def.range, s.def.attackDelay);
  if (s.pc.spMax) PrintLineClipped("SP: %d/%d", s.pc.sp, s.pc.spMax);
  if (s.game.weightOn) {
    // The weight shares the last line printed: with the cursor on row 5 it goes to row 4, and its
    // line end brings the cursor back to 5. Whole thousands are shown, 12999 as 12.
    const int row = display.GetCursorRow();
    const std::string weight = Format("WEIGHT: %d/%d", s.pc.weight / 1000, s.pc.maxWeight / 1000);
    PrintBlock(display, kRight, weight.c_str(), row - 1, {weight});
  }
  PrintNewLine();
  VehicleLines(s);

  // Remembered so that the supplies can be printed on the right beside the arms, starting at the
  // same row.
  const int armsRow = display.GetCursorRow();
  std::string weapon = Format("WEAPON: %s", s.game.GetEquippedItemName(kSlotWeapon));
  if (s.TwoHanded()) weapon += " (2H)";
  PrintLineClipped("%s", weapon.c_str());
  if (s.pc.ammo)
    PrintLineClipped("AMMO: %s (%d)", s.game.GetEquippedItemName(kSlotAmmo),
                     s.pc.inventory->GetItemCount(s.pc.ammo));
  PrintLineClipped("ARMOUR: %s", s.game.GetEquippedItemName(kSlotArmour));
  if (s.pc.shield) PrintLineClipped("SHIELD: %s", s.game.GetEquippedItemName(kSlotShield));
  if (s.pc.readySpell) PrintLineClipped(" SPELL: %s", s.game.GetEquippedItemName(kSlotSpell));
  const int armsEnd = display.GetCursorRow();
  PrintBlock(display, kRight, "TORCHES: xxxxx", armsRow,
             {Format("   GOLD: %d", s.Held(kItemTypeCurrency)),
              Format("   FOOD: %d", s.Held(kItemTypeFood)),
              Format("TORCHES: %d", s.Held(kItemTypeLight))});
  // The attributes start below the longer column. From row 7, weapon and armour alone end at 9 and
  // the three supply lines at 10, so 10 is taken; with ammo, shield and spell as well the arms end
  // at 12.
  const int attribRow = std::max(armsEnd, display.GetCursorRow());
  PrintBlock(display, 0, "", attribRow,
             {Format("STRENGTH: %d", a[kAttribSTR]), Format("  INTEL.: %d", a[kAttribINT])});
  PrintBlock(display, kCentre, "AGILITY: xx", attribRow,
             {Format("AGILITY: %d", a[kAttribDEX]), Format(" WISDOM: %d", a[kAttribWIS])});
  PrintBlock(display, kRight, " STAMINA: xx", attribRow,
             {Format(" STAMINA: %d", a[kAttribCON]), Format("CHARISMA: %d", a[kAttribCHA])});
  PrintNewLine();
  PrintHeldList(s.game, "WEAPONS: ", kCategoryWeapons);
  PrintHeldList(s.game, "ARMOUR: ", kCategoryArmor);
  // Shields and spells get a heading only when some are held; weapons and armour keep theirs even
  // when empty.
  if (s.pc.inventory->FindHeldType(kItemTypeShield))
    PrintHeldList(s.game, "SHIELDS: ", kItemTypeShield);
  if (s.pc.inventory->FindHeldType(kItemTypeSpell))
    PrintHeldList(s.game, "SPELLS: ", kItemTypeSpell);
  PrintNoNewLine("ITEMS: ");
  s.game.ListInvItems(2, kCategoryOther);
}

// Null while the character lacks a part the sheets read.
const CPCRecord* Character(const CGame& game) {
  const CPCRecord* pc = game.activeChar.get();
  return pc && pc->creature && pc->creature->def && pc->inventory ? pc : nullptr;
}

// Dereferences without checking, so Character must have accepted the game first. The initialisers
// follow the order of Sheet's members.
Sheet SheetOf(CGame& game) {
  CPCRecord& pc = *game.activeChar;
  return {game, pc, *pc.creature, *pc.creature->def};
}

// The map screen gives way to the full-screen display.
void LeaveMapScreen(CGame& game) {
  if (game.mainText) game.mainText->ResetScrollBack();
  game.ClearDisplay();
  if (game.sideText) game.sideText->BlankWindow();
  SwitchTextDisplay(game.fullText);
  if (game.uiControl) game.uiControl->uiMode = uimode::NONE;
  game.fullText->Clear();
  game.fullText->HideCaret();
  game.fullText->SetCaretEnabled(0);
}

// Waits for a key, then undoes LeaveMapScreen: printing returns to the main display before the map
// is redrawn. DisplaySideBar stands first in the result so that the side bar is drawn even when
// RedrawAll gave 0.
int ReturnToMapScreen(CGame& game) {
  game.fullText->ShowFirstPage();
  GetKey();
  SwitchTextDisplay(game.mainText);
  game.SetPlayUIMode();
  const int drawn = game.RedrawAll();
  if (game.mainText) game.mainText->Redraw();
  return game.DisplaySideBar() && drawn;
}

// ---- object states

struct ObjectStateMode {
  // The value kept in game.objectStateMode and handed to ShowGObjectState.
  uint8_t mode;
  int key;  // of the menu, or one it does not offer
  const char* word;
};
// Serves both the lookup by key and the one by mode, so keys and modes must each stay unique. The
// digit keys are matched like the letters: '1' picks mode 6.
constexpr ObjectStateMode kObjectStateModes[] = {
    {1, '0', "CREATURES"}, {2, 'M', "NOT MET"}, {3, 'A', "NOT ATTACKING"}, {4, 'H', "HP"},
    {5, 'D', "DISABLED"},  {6, '1', "DELAYED"}, {7, '2', "ALLIES"},
};
// Must be a mode of the table, since the lookup that falls back on it is not checked for null.
constexpr uint8_t kDefaultObjectState = 2;

const ObjectStateMode* FindObjectStateMode(uint8_t mode) {
  for (const ObjectStateMode& entry : kObjectStateModes)
    if (entry.mode == mode) return &entry;
  return nullptr;
}

}  // namespace

// The checks come before the map screen is left, so an error is printed on the display in use and
// there is no early return with the full screen still up.
int Stats(CGame& game) {
  if (game.STATS > 1) {
    PrintLine("ERROR (Stats): Invalid type %d", game.STATS);
    return 0;
  }
  if (!Character(game) || !game.fullText) return 0;
  LeaveMapScreen(game);
  const Sheet sheet = SheetOf(game);
  if (game.STATS == 0)
    ClassicScreen(sheet, *game.fullText);
  else
    ExtendedScreen(sheet, *game.fullText);
  return ReturnToMapScreen(game);
}

int StatsList(CGame& game) {
  if (!Character(game)) return 0;
  const Sheet s = SheetOf(game);
  const CPCRecord& pc = s.pc;
  const CCreatureDef& def = s.def;
  PrintLine("Stats:");
  PrintNewLine();
  PrintLine("Name: %s", s.Name());
  PrintLine("Class: %s", s.ClassName());
  PrintLine("Race: %s", s.RaceName());
  PrintLine("Gender: %s", s.GenderName());
  PrintNoNewLine("Condition:");
  DisplayCondition(s.figure);
  PrintLine("HP: %d/%d", s.figure.hp, def.maxHP);
  PrintLine("LVL and XP: %d %d", pc.level, pc.xp);
  PrintLine("Attributes: %d %d %d %d %d %d", pc.attrib[0], pc.attrib[1], pc.attrib[2], pc.attrib[3],
            pc.attrib[4], pc.attrib[5]);
  PrintLine("AC: %d  Attack: %d (%dd%d+%d)", def.ac, def.ab, def.damageDiceCount,
            def.damageDiceSides, def.damageBonus);
  if (s.ShowsRange()) PrintLine("Range: %d  Delay: %d", def.range, def.attackDelay);
  // No line when the attack has no effect or its power is not found.
  if (const CPowerDef* power = def.attackEffect ? game.GetEffectPower(def.attackEffect) : nullptr)
    PrintLine("Attack effect: %s", Text(power->name.Get()));
  PrintLine("Saves: %d %d %d", def.refSave, def.fortSave, def.willSave);
  if (pc.spMax) PrintLine("SP: %d/%d", pc.sp, pc.spMax);
  game.morale.Display(&pc);
  // Fractions are kept here, unlike on the full screen: 12500 prints as 12.5.
  if (game.weightOn) PrintLine("Weight: %g/%g", pc.weight * 0.001, pc.maxWeight * 0.001);
  PrintLine("Weapon: %s%s", game.GetEquippedItemName(kSlotWeapon), s.TwoHanded() ? " (2H)" : "");
  if (pc.ammo)
    PrintLine("Ammo: %s (%d)", game.GetEquippedItemName(kSlotAmmo),
              pc.inventory->GetItemCount(pc.ammo));
  PrintLine("Armor: %s", game.GetEquippedItemName(kSlotArmour));
  if (pc.shield) PrintLine("Shield: %s", game.GetEquippedItemName(kSlotShield));
  if (pc.readySpell) PrintLine("Spell: %s", game.GetEquippedItemName(kSlotSpell));
  if (CVehicleObj* vehicle = s.Vehicle()) {
    PrintLine("Vehicle: %s", Text(vehicle->GetName()));
    // The hit points end without a line break, so VAC follows on the same line, or VAMMO when the
    // vehicle's armour class is negative.
    if (vehicle->def && vehicle->def->maxHP)
      PrintNoNewLine("VHP: %d/%d  ", vehicle->hp, vehicle->def->maxHP);
    else
      PrintNewLine();
    if (pc.vehicleAC >= 0) PrintLine("VAC: %d", pc.vehicleAC);
    PrintLine("VAMMO: %s (%d)", game.GetItemDefName(vehicle->ammo), s.VehicleAmmo(*vehicle));
  }
  if (pc.pointMods) CPointCounterModList::Display(pc.pointMods.get());
  if (pc.resists) CPCResList::Display(pc.resists.get());
  if (game.lightPoints) PrintLine("Light: %d", game.lightPoints);
  PrintNewLine();
  return Reprompt(game);
}

// Without an active character the listing is given a null inventory and the weight is left out.
int InventoryListCommand(CGame& game) {
  const CPCRecord* pc = game.activeChar.get();
  DisplayInventory(pc ? pc->inventory.get() : nullptr, game.weightOn, game.userInvOrder.get());
  if (pc && game.weightOn) {
    PrintLine("Weight: %g/%g", pc->weight * 0.001, pc->maxWeight * 0.001);
    PrintNewLine();
  }
  return Reprompt(game);
}

int ShowObjectStateCommand(CGame& game, uint8_t how, uint8_t mode) {
  PrintNoNewLine("SHOW OBJECT STATE");
  const ObjectStateMode* chosen = nullptr;
  if (how == 1) {
    PrintNewLine();
    PrintLine("M: Not met creatures");
    PrintLine("A: Non-attacking creatures");
    PrintLine("H: HP of wounded creatures");
    PrintLine("D: Disabled creatures");
    PrintNoNewLine("> ");
    const int key = GetKey();
    for (const ObjectStateMode& entry : kObjectStateModes)
      if (entry.key == key) chosen = &entry;
    // Returns before the mode is stored, so an unknown key leaves the earlier choice in force.
    if (!chosen) return RefuseCommand(game, "NONE!");
    PrintLine("%s", chosen->word);
  } else {
    // Stored unchecked; a mode outside the table is replaced below. Given 9, the lookup fails, the
    // default 2 is chosen and 2 is what stays stored.
    if (how == 2) game.objectStateMode = mode;
    chosen = FindObjectStateMode(game.objectStateMode);
    if (!chosen) chosen = FindObjectStateMode(kDefaultObjectState);
    PrintLine(" - %s", chosen->word);
  }
  game.objectStateMode = chosen->mode;
  // The result is kept so that the prompt is printed whether or not the colouring succeeded.
  const int shown = game.ShowGObjectState(chosen->mode);
  Reprompt(game);
  return shown;
}

int InventoryOptions(CGame& game) {
  // Auto-pause is off while the menu prints and comes back before the question, but only if it was
  // on.
  const int paused = GetTextAutoPause();
  SetTextAutoPause(0);
  PrintLine("*** Inventory Options ***");
  PrintLine("R: Reorder");
  PrintLine("D: Restore default order");
  PrintLine("S: Set to definition order");
  if (game.loadFlags & kLoadFlagInvOrder) PrintLine("(Custom order currently defined)");
  if (paused) SetTextAutoPause(1);
  PrintNoNewLine("Which? ");
  const CGInventory* inventory = game.activeChar ? game.activeChar->inventory.get() : nullptr;
  switch (GetKey()) {
    case 'R': {
      PrintLine("Reorder");
      // 0 is a failure and 2 marks the order as custom; another result leaves the flag as it was.
      const int result = ReorderInventory(inventory, &game.userInvOrder, game.itemDefs.get());
      if (!result) {
        Reprompt(game);
        return 0;
      }
      if (result == 2) game.loadFlags |= kLoadFlagInvOrder;
      return Reprompt(game);
    }
    case 'D':
      PrintLine("Restore default order");
      // Both a list and the flag are needed: a list without the flag is not a custom order.
      if (!game.userInvOrder || !(game.loadFlags & kLoadFlagInvOrder))
        return RefuseCommand(game, "No custom order defined");
      PrintNoNewLine("Are you sure you wish to delete your custom inventory order? ");
      if (!GetYesNo()) return Reprompt(game);
      game.userInvOrder.reset();
      if (!LoadGameDefaultsLastFile(game, "INVORDER:")) {
        PrintLine("ERROR (InventoryOptions): Could not load inventory order list");
        Reprompt(game);
        return 0;
      }
      // Cleared only once the default order has loaded. The complement is an int with its high
      // bits set, and the cast narrows it to the eight bits of the flags.
      game.loadFlags &= uint8_t(~kLoadFlagInvOrder);
      return Reprompt(game);
    case 'S':
      PrintLine("Definition order");
      PrintLine(
          "This will set the custom order to a copy of the definition order (the same order that "
          "was used in older versions).  Any existing custom order will be lost.");
      PrintNoNewLine("Are you sure you wish to proceed? ");
      if (!GetYesNo()) return Reprompt(game);
      // The assignment frees the earlier list; when no list could be made the flag is left alone
      // and the command gives 0.
      game.userInvOrder = CreateInvOrderList(game.itemDefs.get());
      if (!game.userInvOrder) {
        Reprompt(game);
        return 0;
      }
      game.loadFlags |= kLoadFlagInvOrder;
      return Reprompt(game);
    default:
      PrintNewLine();
      return Reprompt(game);
  }
}
