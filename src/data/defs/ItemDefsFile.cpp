// The I section of objdefs.dat: item definitions with their spells and resistances.
#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/defs/ObjDefsFile.h"
#include "data/defs/ObjDefsLoad.h"

namespace {

using Def = CItemDef;
using Load = DefLoad<Def>;

using enum KeywordReads;

// Shortens the table below for flags in itemFlags. This overload hides the global SetFlag inside
// the namespace, so the global one must be called with the leading colons, as COVERUSE does for
// itemFlags2.
int SetFlag(Def& d, uint8_t bit) { return ::SetFlag(&d.itemFlags, bit); }

template <class Field>
int ReadLineDecimal(FILE* f, Field* field) {
  // The result of Decimal is not passed on, so a line without a number does not make the rule
  // fail.
  CLineScan::FromFile(f).Decimal(field);
  return 1;
}

// "SPELL: <spell type> <sound> <FX kind> <tile or script> <tile> <first-person tile>
// [<strength>]": the strength is what a LIGHT spell lights against the map's darkness.
int ReadSpell(Load& l) {
  std::unique_ptr<CItemSpell> spell(new (std::nothrow) CItemSpell);
  if (!spell) return 0;
  CLineScan v = CLineScan::FromFile(l.file);
  std::string word;
  if (v.Word(&word)) spell->spellType = uint16_t(ParseSpellType(word.c_str()));
  v.Short(&spell->sound);
  v.Short(&spell->fx);
  v.Decimal(&spell->tileOrScript);
  v.Short(&spell->replaceTile);
  v.Short(&spell->replaceVTile);
  v.Short(&spell->strength);
  // Overrides the item type from the I: line, so a SPELL: line is enough to make the item a spell
  // item.
  l.def.kind = kItemTypeSpell;
  // Moving the new spell in frees an earlier one, so a second SPELL: line also discards what SPM:
  // had stored.
  l.def.spell = std::move(spell);
  return 1;
}

// "SPM: <dice bonus> <dice count> <dice sides> [-PURE]".
int ReadSpellDice(Load& l) {
  // Dereferenced without a test: the rule's KeyNeed::kEntryPart has to make sure that a SPELL:
  // line came first.
  CItemSpell& spell = *l.def.spell;
  CLineScan v = CLineScan::FromFile(l.file);
  // The bonus stands before the dice, so "3 2 6" means two six-sided dice plus 3.
  v.Short(&spell.diceBonus);
  v.Short(&spell.diceCount);
  v.Short(&spell.diceSides);
  std::string word;
  if (v.Word(&word) && word == "-PURE") spell.pure = 1;
  return 1;
}

// "RES: [G]<id> [CHANCE <n>] [UCHARGES <n>] [REPITEM <n>]": only the first RES: line counts.
int ReadRes(Load& l) {
  if (l.def.res) return 1;
  std::unique_ptr<CItemRes> res(new (std::nothrow) CItemRes);
  if (!res) {
    PrintLine("ERROR (LoadCreateDefs RES): Could not create object");
    return 0;
  }
  CLineScan v = CLineScan::FromFile(l.file);
  std::string word, value;
  if (v.Word(&word)) {
    const char* id = word.c_str();
    // The G is stepped over before the number is parsed: "G12" sets the group flag and id 12,
    // while "12" gives the plain resistance 12.
    if (*id == 'G') {
      res->flags |= kItemResGroup;
      ++id;
    }
    res->id = int16_t(ParseDecimal(id));
  }
  while (v.Word(&word)) {
    // Each known word picks the field that the next word fills, so the options may come in any
    // order. An unknown word picks none and is passed over; a number after it is then taken as a
    // word itself and passed over too.
    int16_t* field = word == "CHANCE"     ? &res->chance
                     : word == "UCHARGES" ? &res->useCharges
                     : word == "REPITEM"  ? &res->replacementItem
                                          : nullptr;
    if (field && v.Word(&value)) *field = int16_t(ParseDecimal(value.c_str()));
  }
  // The flag is set only once the object is in place, because CheckAddItemPCRes treats kItemHasRes
  // without a resistance object as an error.
  l.def.res = std::move(res);
  SetFlag(l.def, kItemHasRes);
  return 1;
}

int ReadGet(Load& l) {
  int value;
  // A line without a number leaves the flag as it is.
  if (!CLineScan::FromFile(l.file).Int(&value)) return 1;
  // The test looks at the kind known so far, which the I: line sets and lines such as SHIELD: or
  // SPELL: change, so the order of the lines matters.
  if (value && l.def.kind == kItemTypeIContainer) {
    PrintLine("ERROR (LoadCreateDefs): GET must be 0 for an interactive container, resetting");
    value = 0;
  }
  l.def.itemFlags =
      value ? uint8_t(l.def.itemFlags | kItemGettable) : uint8_t(l.def.itemFlags & ~kItemGettable);
  return 1;
}

// The rules run as their lines are met, and several share a field, so the later line decides:
// POWER: and SPPOWER: both write power, ARMOR: and SHIELD: both write armorBonus, and REFID: and
// VEHICLE: both write refId.
const DefRule<Def> kItemKeys[] = {
    {"LOOK:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineText(l.file, &l.def.lookText); }},
    {"CORE", kNothing, KeyNeed::kEntry, [](Load& l) { return SetFlag(l.def, kItemCore); }},
    {"WEAPON:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       SetFlag(l.def, kItemWeapon);
       return ReadLineValues(l.file, &l.def.attackBonus, &l.def.damageDiceCount,
                             &l.def.damageDiceSides, &l.def.damageBonus, &l.def.range,
                             &l.def.attackDelay);
     }},
    {"2H", kNothing, KeyNeed::kEntry, [](Load& l) { return SetFlag(l.def, kItemTwoHanded); }},
    {"NDMULT:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.damageMultiplier); }},
    {"RANGEFX:", kValues, KeyNeed::kEntry,
     [](Load& l) { return ReadValue(l.file, &l.def.rangeFX); }},
    {"ARMOR:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       SetFlag(l.def, kItemArmor);
       return ReadLineValues(l.file, &l.def.armorBonus);
     }},
    {"SHIELD:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       // A shield is marked by its item type, where ARMOR: sets a flag and leaves the type alone.
       l.def.kind = kItemTypeShield;
       return ReadLineValues(l.file, &l.def.armorBonus);
     }},
    {"AMMO:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       l.def.kind = kItemTypeAmmo;
       // Ammunition does not count as a weapon, so a flag set by an earlier WEAPON: line is
       // cleared while its attack values remain. A WEAPON: line after this one sets the flag
       // again.
       l.def.itemFlags &= uint8_t(~kItemWeapon);
       return ReadLineValues(l.file, &l.def.ammoType);
     }},
    {"AMMOTYPE:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.ammoType); }},
    {"SPELL:", kLine, KeyNeed::kEntry, ReadSpell},
    {"SPM:", kLine, KeyNeed::kEntryPart, ReadSpellDice},
    {"SPPOWER:", kLine, KeyNeed::kEntryPart,
     [](Load& l) { return ReadLineDecimal(l.file, &l.def.power); }},
    {"VTILE:", kValues, KeyNeed::kEntry, [](Load& l) { return ReadValue(l.file, &l.def.vtile); }},
    {"USECHARGES:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineDecimal(l.file, &l.def.useCharges); }},
    {"CHARGES:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineDecimal(l.file, &l.def.maxCharges); }},
    {"TREASURE:", kValues, KeyNeed::kEntry,
     [](Load& l) { return ReadValue(l.file, &l.def.treasureTable); }},
    {"EFFECT:", kValues, KeyNeed::kEntry, [](Load& l) { return ReadValue(l.file, &l.def.effect); }},
    {"ISOUND:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.sounds[0], &l.def.sounds[1]); }},
    {"IMESSAGE:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineText(l.file, &l.def.useText); }},
    {"REFID:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.refId); }},
    {"VEHICLE:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       // Limits a vehicle to one unit, though a later MAX: line still overrides this.
       l.def.maxCount = 1;
       return ReadLineValues(l.file, &l.def.refId);
     }},
    {"ISCRIPT:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineDecimal(l.file, &l.def.useScript); }},
    {"GSCRIPT:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineDecimal(l.file, &l.def.getScript); }},
    {"GET:", kLine, KeyNeed::kEntry, ReadGet},
    {"MAX:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.maxCount); }},
    {"POWER:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineDecimal(l.file, &l.def.power); }},
    {"CAPACITY:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineDecimal(l.file, &l.def.capacity); }},
    {"SECURITY:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       // With no word on the line the security already in the definition stays.
       if (const char* word = FReadWord(l.file)) l.def.security = uint8_t(ParseSecurity(word));
       return 1;
     }},
    {"TYPE:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.useClass); }},
    {"BPARAM:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.param); }},
    {"NODARK", kNothing, KeyNeed::kEntry, [](Load& l) { return SetFlag(l.def, kItemNoDark); }},
    {"HIDDEN", kNothing, KeyNeed::kEntry, [](Load& l) { return SetFlag(l.def, kItemHidden); }},
    {"COVERUSE", kNothing, KeyNeed::kEntry,
     [](Load& l) { return ::SetFlag(&l.def.itemFlags2, kItemCoverUse); }},
    {"RES:", kLine, KeyNeed::kEntry, ReadRes},
};

struct ItemKind {
  using Def = CItemDef;
  static constexpr char kLetter = 'I';
  static constexpr const char* kEntry = "I:";
  static constexpr const char* kName = "item def";
  static constexpr const char* kPart = "SPELL:";
  static constexpr auto& kKeys = kItemKeys;
  static bool HasPart(const Def& def) { return def.spell != nullptr; }

  // "I: <id> "<name>" <tile> <item type> [<weight>[m]]" on one line: the weight in units, or
  // with m in thousandths.
  static void ReadEntry(FILE* f, Def& d) {
    CLineScan v = CLineScan::FromFile(f);
    if (!ReadEntryHead(v, d)) return;
    std::string text;
    if (v.Word(&text)) d.kind = uint16_t(ParseItemType(text.c_str()));
    // Keeps an interactive container from being picked up even when its entry has no GET: line;
    // ReadGet upholds the same rule when there is one.
    if (d.kind == kItemTypeIContainer) d.itemFlags &= uint8_t(~kItemGettable);
    uint16_t weight;
    // Weights are stored in thousandths of a unit: "5" becomes 5000 and "250m" stays 250. Without
    // a weight the field keeps its value.
    if (v.Short(&weight)) d.weight = v.Literal('m') ? weight : weight * 1000;
  }
};

}  // namespace

int LoadCreateDefs(std::unique_ptr<CItemDefList>* outList, int scenarioId) {
  return LoadDefsSection<ItemKind>(outList, scenarioId);
}

std::vector<KeywordWord> ItemDefKeywords() {
  // I: opens an entry and has no rule in kItemKeys, so it is added here to the returned words.
  const KeywordWord entry[] = {{ItemKind::kEntry, KeywordReads::kLine}};
  return KeywordWordsOf(entry, kItemKeys);
}
