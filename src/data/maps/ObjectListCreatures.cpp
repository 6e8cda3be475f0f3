// Creature lists (CLIST:): C: entries, the lines that fill the creature before them, and the
// default creature that DEFAULT: makes for the entries after it.
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/maps/ObjectListLoad.h"

namespace {

// State that the creature handlers share while one section is read. The keyword handlers write
// through current, which points either at the last entry or at the default creature, so the same
// lines can fill both.
struct CreatureLoad : ObjectLoad<CCreatureObj> {
  using ObjectLoad::ObjectLoad;
  // Never placed in the list, so its id stays 0.
  std::unique_ptr<CCreatureObj> defaultCreature;  // lives for this load only
};

// "C: id definition x y; hit-points NPC AI-state", starting from the default creature.
int ReadCreature(CreatureLoad& l) {
  std::unique_ptr<CCreatureObj> creature(new (std::nothrow) CCreatureObj);
  if (!creature) return 0;
  // The copy has to come before the line is read: a value missing from the line then keeps the
  // default's. Keyword lines never set the definition, so the default's defId is 0 and the C: line
  // must give one.
  if (l.defaultCreature) CopyCreatureObj(l.defaultCreature.get(), creature.get());
  uint16_t given = 0;
  std::string state;
  CLineScan line = l.Line();
  line.Short(&given);
  line.Short(&creature->defId);
  line.Short(&creature->x);
  line.Short(&creature->y);
  line.Literal(';');
  line.Short(&creature->hp);
  line.Short(&creature->npcId);
  if (line.Word(&state)) creature->aiState = uint8_t(ParseBehavior(state.c_str()));
  // Fails the whole load, before Place can use up an automatic id or a slot.
  if (!creature->defId) {
    PrintLine("ERROR: Must define type ID");
    return 0;
  }
  // Makes this creature current even when the list refuses it, so the lines after it never fall to
  // the creature before. A refused id is reported but does not fail the load.
  l.Place(std::move(creature), given);
  return 1;
}

// "DEFAULT: DEL" ends the default creature; any other word makes it, when there is none, and
// lets the lines after it fill it.
int ReadDefault(CreatureLoad& l) {
  if (l.Line().Word() == "DEL") {
    // Cleared before the reset, or current would point at a freed creature. Strict lines then fail
    // the load until the next C: or DEFAULT:. A current entry is left alone.
    if (l.current == l.defaultCreature.get()) l.current = nullptr;
    l.defaultCreature.reset();
    return 1;
  }
  // A second DEFAULT: goes on filling the same creature; only DEL in between starts afresh.
  // Entries already read hold their own copies and do not change.
  if (!l.defaultCreature) l.defaultCreature.reset(new (std::nothrow) CCreatureObj);
  l.current = l.defaultCreature.get();
  return l.current != nullptr;
}

// Only the low byte of value counts, so 256 clears the bit as 0 does. Clearing kAttacksPCs (2)
// from 6 leaves 4.
void SetAttackBit(CCreatureObj& c, uint8_t bit, uint16_t value) {
  if (uint8_t(value))
    c.attackTargets |= bit;
  else
    c.attackTargets &= uint8_t(~bit);
}

// "ATTACKTARGET: a b c d": who the creature attacks, in bit order.
int ReadAttackTargets(CreatureLoad& l) {
  CLineScan line = l.Line();
  // A number missing from the line leaves its bit as the default creature or an earlier line set
  // it. On a fresh creature "1 0 0 1" gives 2 + 16, and 19 with the set mark below.
  for (uint8_t bit : {kAttacksPCs, kAttacksAll, kAttacksPCEnemies, kAttacksDefenders}) {
    uint16_t value;
    if (line.Short(&value)) SetAttackBit(*l.current, bit, value);
  }
  // Marks the targets as given, so a line of four zeros leaves 1, not the 0 of a creature without
  // such a line.
  l.current->attackTargets |= kAttackTargetsSet;
  return 1;
}

// Changes one target and keeps the others; the bit is a template argument so that each keyword has
// a plain handler for the table.
template <uint8_t Bit>
int ReadAttackBit(CreatureLoad& l) {
  uint16_t value;
  if (l.Line().Short(&value)) SetAttackBit(*l.current, Bit, value);
  l.current->attackTargets |= kAttackTargetsSet;
  return 1;
}

using L = CreatureLoad;
using C = CCreatureObj;
using KeywordReads::kLine;
using KeywordReads::kNothing;
constexpr ObjNeed kStrict = ObjNeed::kObjectStrict;

// AIDIST: and AGRO: write the same field, so the later line wins. The flag lines can only switch
// on: an entry cannot drop a PEACEFUL taken from the default creature, while the attack lines can
// clear their bit with 0.
const ObjRule<L> kCreatureRules[] = {
    {"C:", kLine, ObjNeed::kNothing, ReadCreature},
    {"DEFAULT:", kLine, ObjNeed::kNothing, ReadDefault},
    {"CSTATEOFF", kNothing, kStrict, SetOne<L, &C::stateOff>},
    {"ANCHOR:", kLine, kStrict, ReadShorts<L, &C::anchorX, &C::anchorY>},
    {"AIDIST:", kLine, kStrict, ReadShorts<L, &C::aiDist>},
    {"AGRO:", kLine, kStrict, ReadShorts<L, &C::aiDist>},
    {"RETREAT:", kLine, kStrict, ReadShorts<L, &C::retreat>},
    {"AIDIR:", kLine, kStrict, ReadShorts<L, &C::aiDir>},
    {"DELAY:", kLine, kStrict, ReadShorts<L, &C::delay>},
    {"CONDITION:", kLine, kStrict,
     ReadShorts<L, &C::armsParalysed, &C::legsParalysed, &C::poisoned, &C::asleep>},
    {"POISON:", kLine, kStrict, ReadShorts<L, &C::poisonTimer>},
    {"GROUPID:", kLine, kStrict, ReadShorts<L, &C::groupId>},
    {"TARGETGROUP:", kLine, kStrict, ReadShorts<L, &C::targetGroup>},
    {"CREDIT:", kLine, kStrict, ReadShorts<L, &C::credit>},
    {"ATTACKTARGET:", kLine, kStrict, ReadAttackTargets},
    {"ATTACKSPCS:", kLine, kStrict, ReadAttackBit<kAttacksPCs>},
    {"ATTACKSPCENEMIES:", kLine, kStrict, ReadAttackBit<kAttacksPCEnemies>},
    {"ATTACKSALL:", kLine, kStrict, ReadAttackBit<kAttacksAll>},
    {"ATTACKSDEFENDERS:", kLine, kStrict, ReadAttackBit<kAttacksDefenders>},
    {"DEFENDER", kNothing, kStrict, SetBits<L, &C::creatureFlags, kCreatureDefender>},
    {"AGROLOS", kNothing, kStrict, SetBits<L, &C::creatureFlags, kCreatureAgroLOS>},
    {"PEACEFUL", kNothing, kStrict, SetBits<L, &C::stateFlags, kStatePeaceful>},
    {"NOGROUPREWARDS", kNothing, kStrict, SetBits<L, &C::stateFlags, kStateNoGroupRewards>},
    {"MET", kNothing, kStrict, SetBits<L, &C::stateFlags, kStateMet>},
    {"TEMPDEF", kNothing, kStrict, SetBits<L, &C::stateFlags, kStateTempDef>},
    {"TEMPREPDEF", kNothing, kStrict, SetBits<L, &C::stateFlags, kStateTempRepDef>},
    {"SAVESPC", kNothing, kStrict, SetBits<L, &C::stateFlags, kStateSaveSPC>},
};

}  // namespace

// The default creature and any refused entry are freed on return; the list keeps what it took even
// when the result is 0.
int ReadObjectSection(CDataFileReader& reader, CCreatureObjList& list) {
  CreatureLoad load(reader, list, "creature");
  return ReadObjectLines(load, kCreatureRules);
}

std::vector<KeywordWord> CreatureObjectKeywords() { return KeywordWordsOf(kCreatureRules); }
