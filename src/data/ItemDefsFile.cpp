// The I section of objdefs.dat: item definitions with their spells and resistances.
#include "data/KeywordValues.h"
#include "data/ObjDefsFile.h"
#include "data/ObjDefsLoad.h"

namespace {

using Def = CItemDef;

// These have to match the numbers kItemTypes in KeywordValues.cpp gives SHIELD, AMMO, SPELL and
// ICONTAINER, because ReadEntry fills d.kind from that table and the readers here compare it with
// these or set it to them.
constexpr uint16_t kItemTypeShield = 8, kItemTypeAmmo = 9, kItemTypeSpell = 10,
                   kItemTypeIContainer = 16;

// The :: is needed, since this function's own name hides the global one here.
int SetFlag(Def& d, uint8_t bit) { return ::SetFlag(&d.itemFlags, bit); }

// Returns 1 even when the line holds no number, so a bad value does not count as a failed read.
template <class Field>
int ReadLineDecimal(FILE* f, Field* field) {
  CLineScan::FromFile(f).Decimal(field);
  return 1;
}

// "SPELL: <spell type> <sound> <FX kind> <tile or script> <tile> <first-person tile>
// [<strength>]": the strength is what a LIGHT spell lights against the map's darkness.
int ReadSpell(FILE* f, Def& d) {
  // Filled apart and handed to the definition at the end, so a second SPELL: line replaces the
  // whole spell, along with dice from an earlier SPM: line.
  std::unique_ptr<CItemSpell> spell(new (std::nothrow) CItemSpell);
  if (!spell) return 0;
  CLineScan v = CLineScan::FromFile(f);
  std::string word;
  if (v.Word(&word)) spell->spellType = uint16_t(ParseSpellType(word.c_str()));
  v.Short(&spell->sound);
  v.Short(&spell->fx);
  v.Decimal(&spell->tileOrScript);
  v.Short(&spell->replaceTile);
  v.Short(&spell->replaceVTile);
  v.Short(&spell->strength);
  // Overrides the type the I: line gave, so a SPELL: line makes the entry kind 10 whatever was
  // written there.
  d.kind = kItemTypeSpell;
  d.spell = std::move(spell);
  return 1;
}

// "SPM: <dice bonus> <dice count> <dice sides> [-PURE]".
int ReadSpellDice(FILE* f, Def& d) {
  // There is no check for a spell here: this may run only after a SPELL: line, which is what
  // kEntryPart in kItemKeys and HasPart stand for.
  CItemSpell& spell = *d.spell;
  CLineScan v = CLineScan::FromFile(f);
  v.Short(&spell.diceBonus);
  v.Short(&spell.diceCount);
  v.Short(&spell.diceSides);
  std::string word;
  if (v.Word(&word) && word == "-PURE") spell.pure = 1;
  return 1;
}

// "RES: [G]<id> [CHANCE <n>] [UCHARGES <n>] [REPITEM <n>]": only the first RES: line counts.
int ReadRes(FILE* f, Def& d) {
  if (d.res) return 1;
  std::unique_ptr<CItemRes> res(new (std::nothrow) CItemRes);
  if (!res) {
    PrintLine("ERROR (LoadCreateDefs RES): Could not create object");
    return 0;
  }
  CLineScan v = CLineScan::FromFile(f);
  std::string word, value;
  if (v.Word(&word)) {
    const char* id = word.c_str();
    // "G12" gives id 12 with bit 0 of the flags set, "12" the id alone.
    if (*id == 'G') {
      res->flags |= 1;
      ++id;
    }
    res->id = int16_t(ParseDecimal(id));
  }
  // Goes word by word: in "CHANCE 50 UCHARGES 2" CHANCE picks the field and 50 fills it, then
  // UCHARGES takes 2. An unknown word is passed over alone, so the word after it is tried as a
  // keyword too. A keyword at the end of the line has no value and changes nothing.
  while (v.Word(&word)) {
    int16_t* field = word == "CHANCE"     ? &res->chance
                     : word == "UCHARGES" ? &res->useCharges
                     : word == "REPITEM"  ? &res->replacementItem
                                          : nullptr;
    if (field && v.Word(&value)) *field = int16_t(ParseDecimal(value.c_str()));
  }
  d.res = std::move(res);
  SetFlag(d, kItemHasRes);
  return 1;
}

// Depends on d.kind, so the I: line has to be read first. A line without a number leaves the flag
// as it was.
int ReadGet(FILE* f, Def& d) {
  int value;
  if (!CLineScan::FromFile(f).Int(&value)) return 1;
  if (value && d.kind == kItemTypeIContainer) {
    PrintLine("ERROR (LoadCreateDefs): GET must be 0 for an interactive container, resetting");
    value = 0;
  }
  d.itemFlags =
      value ? uint8_t(d.itemFlags | kItemGettable) : uint8_t(d.itemFlags & ~kItemGettable);
  return 1;
}

// Several keys write the same field, and the later line wins: ARMOR: and SHIELD: share armorBonus,
// SPPOWER: and POWER: share power, AMMO: and AMMOTYPE: share ammoType, REFID: and VEHICLE: share
// refId. ARMOR: sets a flag and leaves the kind alone, while SHIELD: changes the kind.
const DefKey<Def> kItemKeys[] = {
    {"LOOK:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineText(f, &d.lookText); }},
    {"CORE", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kItemCore); }},
    {"WEAPON:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       SetFlag(d, kItemWeapon);
       return ReadLineValues(f, &d.attackBonus, &d.damageDiceCount, &d.damageDiceSides,
                             &d.damageBonus, &d.range, &d.attackDelay);
     }},
    {"2H", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kItemTwoHanded); }},
    {"NDMULT:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.damageMultiplier); }},
    {"RANGEFX:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.rangeFX); }},
    {"ARMOR:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       SetFlag(d, kItemArmor);
       return ReadLineValues(f, &d.armorBonus);
     }},
    {"SHIELD:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       d.kind = kItemTypeShield;
       return ReadLineValues(f, &d.armorBonus);
     }},
    {"AMMO:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       d.kind = kItemTypeAmmo;
       // A WEAPON: line before this one keeps its dice and bonuses in the definition but loses its
       // flag; one after it sets the flag again.
       d.itemFlags &= uint8_t(~kItemWeapon);
       return ReadLineValues(f, &d.ammoType);
     }},
    {"AMMOTYPE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.ammoType); }},
    {"SPELL:", KeyNeed::kEntry, ReadSpell},
    {"SPM:", KeyNeed::kEntryPart, ReadSpellDice},
    {"SPPOWER:", KeyNeed::kPartLoose, [](FILE* f, Def& d) { return ReadLineDecimal(f, &d.power); }},
    {"VTILE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.vtile); }},
    {"USECHARGES:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineDecimal(f, &d.useCharges); }},
    {"CHARGES:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineDecimal(f, &d.maxCharges); }},
    {"TREASURE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.treasureTable); }},
    {"EFFECT:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.effect); }},
    {"ISOUND:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.sounds[0], &d.sounds[1]); }},
    {"IMESSAGE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineText(f, &d.useText); }},
    {"REFID:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.refId); }},
    {"VEHICLE:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       // One vehicle to a stack, unless a later MAX: line sets another count.
       d.maxCount = 1;
       return ReadLineValues(f, &d.refId);
     }},
    {"ISCRIPT:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineDecimal(f, &d.useScript); }},
    {"GSCRIPT:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineDecimal(f, &d.getScript); }},
    {"GET:", KeyNeed::kEntry, ReadGet},
    {"MAX:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.maxCount); }},
    {"POWER:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineDecimal(f, &d.power); }},
    {"CAPACITY:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineDecimal(f, &d.capacity); }},
    {"SECURITY:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       // SAFE is stored as 101 and UNSAFE as 102; other text is read as a number and cut to a
       // byte.
       if (const char* word = FReadWord(f)) d.security = uint8_t(ParseSecurity(word));
       return 1;
     }},
    {"TYPE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.useClass); }},
    {"BPARAM:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.param); }},
    {"NODARK", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kItemNoDark); }},
    {"HIDDEN", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kItemHidden); }},
    {"COVERUSE", KeyNeed::kEntry,
     [](FILE*, Def& d) { return ::SetFlag(&d.itemFlags2, kItemCoverUse); }},
    {"RES:", KeyNeed::kEntry, ReadRes},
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
    // Clears the flag as the entry opens; ReadGet then refuses to set it for this kind.
    if (d.kind == kItemTypeIContainer) d.itemFlags &= uint8_t(~kItemGettable);
    uint16_t weight;
    // "5" is stored as 5000 and "250m" as 250. The largest count of units, 65535, comes to
    // 65535000, which still fits an int.
    if (v.Short(&weight)) d.weight = v.Literal('m') ? weight : weight * 1000;
  }
};

}  // namespace

int LoadCreateDefs(std::unique_ptr<CItemDefList>* outList, int scenarioId) {
  return LoadDefsSection<ItemKind>(outList, scenarioId);
}
