/*
 * Gives and removes a character's point counters, spells and resistances, and tests spell costs,
 * as script commands on the active character. Most of them read their line through an option table
 * into a small state struct, then apply the result to lists owned by the character record.
 * Class-based options turn level and class into a count or a maximum, and sums are widened before
 * being held to 16 bits. Where a command accepts a tag, its outcome decides whether the script
 * jumps. Handlers act as they are read, so options that set values must precede those that use
 * them.
 */
#include "commands/CharacterDevelopmentCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/KeywordValues.h"
#include "data/characters/PCRecord.h"
#include "data/characters/PCResistances.h"
#include "data/characters/PointCounters.h"
#include "data/rules/CSpells.h"
#include "data/rules/ClassDef.h"
#include "framework/FileScan.h"
#include "framework/TypedArrays.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Dice.h"
#include "world/Game.h"

namespace {

// Keeps a null pointer out of the %s of an error message, where it would be undefined behaviour.
const char* Shown(const char* text) { return text ? text : ""; }

// Points held in 16 bits stop at its ends instead of wrapping.
int16_t Saturated16(int64_t value) {
  return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The class's CASTERDURMOD multiplier times the level, over its divisor when there is one.
int32_t ClassCount(const CPCRecord& pc) {
  const CClassDef* def = pc.classDef;
  if (!def) return 0;
  // Multiplied before dividing, to lose less to rounding: multiplier 3, divisor 2 and level 5 give
  // 15 / 2 = 7, where dividing first would give 5. Divisor 0 means no division.
  const int32_t count = def->casterDurMods[0] * int32_t(int16_t(pc.level));
  return def->casterDurMods[1] ? count / def->casterDurMods[1] : count;
}

// "PC": the level times CPCMMAX per level plus its base; anything else its number.
int32_t ClassMaximum(const CPCRecord& pc, const char* text) {
  if (!IsWord(text, "PC")) return ParseDecimal(text);
  const CClassDef* def = pc.classDef;
  // With a base of 10, 2 per level and level 5 this gives 5 * 2 + 10 = 20. A character without a
  // class gets 0, which the callers take as no maximum.
  return def ? int32_t(int16_t(pc.level)) * def->pcmMax[1] + def->pcmMax[0] : 0;
}

// Looks the tag up by its text, whereas CheckSPCost jumps by number.
int JumpOrError(CScriptEngine& engine, const char* command, const char* tag) {
  if (engine.GotoTag(tag)) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid tag %s", command, Shown(tag));
}

int GivePCMB(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "GivePCMB");
  if (!game.morale.Add(game.activeChar.get(), ArgInt(line, 0), ArgInt(line, 1), ArgInt(line, 2)))
    return ScriptErrorExit(engine);
  return 1;
}

// What a GivePointCM line asks for, starting from the values used when an option is absent: one
// point, a use max of 1 and group 0. A count of 0 means that the points are taken as given, a
// maximum of 0 that nothing limits them.
struct PointGift {
  const CPCRecord& pc;
  int type = kModALL, group = 0, points = 1, useMax = 1;
  int32_t count = 0, maximum = 0;
  const char* tag = nullptr;
};

constexpr OptionRule<PointGift> kPointGiftRules[] = {
    Ints<&PointGift::group>("-GR"),
    Ints<&PointGift::points>("-PTS"),
    Call<PointGift>(
        "-UM",
        [](OptionReader& r, PointGift& g) {
          if (!r.ReadNumber(&g.useMax)) return int(kOptionFailed);
          // Cut to a byte here because the list takes it as one; otherwise the multiplication
          // would use another value than the list stores. 300 becomes 44 for both.
          g.useMax &= 0xFF;
          return int(kOptionGoOn);
        },
        1),
    Call<PointGift>(
        "-TYPE",
        [](OptionReader& r, PointGift& g) {
          const char* text = nullptr;
          if (!r.ReadText(&text)) return int(kOptionFailed);
          g.type = ParseModType(text);
          return int(kOptionGoOn);
        },
        1),
    Text<&PointGift::tag>("-TAGNE"),
    Call<PointGift>(
        "-CAMOD",
        [](OptionReader&, PointGift& g) {
          g.count = ClassCount(g.pc);
          return int(kOptionGoOn);
        },
        0),
    Call<PointGift>(
        "-CAMAX",
        [](OptionReader& r, PointGift& g) {
          const char* text = nullptr;
          if (!r.ReadText(&text)) return int(kOptionFailed);
          g.maximum = ClassMaximum(g.pc, text);
          return int(kOptionGoOn);
        },
        1),
};

int GivePointCM(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  // No active character is not an error: the command does nothing and the script goes on.
  if (!pc) return 1;
  PointGift gift{*pc};
  OptionReader reader("GivePointCM", engine, line, 0);
  if (!reader.Read(kPointGiftRules, gift, OtherOptions::kRefused)) return 0;
  const int type = gift.type, group = gift.group, points = gift.points, useMax = gift.useMax;
  const int32_t count = gift.count, maximum = gift.maximum;
  const char* tag = gift.tag;
  // The list has to exist before the limit and the addition below work on it.
  if (!CheckCreatePointCMList(&pc->pointMods)) return ScriptErrorExit(engine);
  // A high level times a large use max would wrap the gift negative in 16 bits.
  int16_t given = Saturated16(count ? int64_t(count) * useMax + int16_t(points) : int16_t(points));
  // The limit applies to the finished amount: with a count of 7, a use max of 3 and 2 points, 7 *
  // 3 + 2 = 23 goes to LimitPoints; without a count only the 2 points do.
  if (maximum)
    given = Saturated16(
        CPointCounterModList::LimitPoints(pc->pointMods.get(), given, maximum, uint16_t(group)));
  // An amount of 0 or less adds nothing and goes straight to the -TAGNE jump.
  if (given > 0) {
    const int result = CPointCounterModList::AddOrReplace(pc->pointMods.get(), uint8_t(type),
                                                          uint16_t(group), given, uint8_t(useMax));
    if (!result)
      return ScriptCommandError(engine, "%s",
                                "SCRIPT ERROR (GivePointCM): Could not add new point counter mod");
    // Result 3 takes the same way out as an amount of 0; the other nonzero results end the command
    // without a jump.
    if (result != 3) return 1;
  }
  return tag ? JumpOrError(engine, "GivePointCM", tag) : 1;
}

struct PointRemoval {
  int limit = 0;
  bool all = false;
  const char* tag = nullptr;
};

constexpr OptionRule<PointRemoval> kPointRemovalRules[] = {
    Ints<&PointRemoval::limit>("-PTS"),
    Call<PointRemoval>(
        "-NOMAX",
        [](OptionReader& r, PointRemoval& p) {
          if (!r.ReadNumber(&p.limit)) return int(kOptionFailed);
          // Shares its number with -PTS, so the later of the two sets it, but only -NOMAX switches
          // the kind of removal, and a following -PTS does not switch it back.
          p.all = true;
          return int(kOptionGoOn);
        },
        1),
    Text<&PointRemoval::tag>("-TAGNE"),
};

int RemovePointCM(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  if (!pc) return 1;
  PointRemoval removal;
  OptionReader reader("RemovePointCM", engine, line, 0);
  if (!reader.Read(kPointRemovalRules, removal, OtherOptions::kRefused)) return 0;
  const int limit = removal.limit;
  const bool all = removal.all;
  const char* tag = removal.tag;
  CPointCounterModList* list = pc->pointMods.get();
  // A character without a list is treated like result 2, the one that leads to the -TAGNE jump.
  const int result = !list ? 2
                     : all ? CPointCounterModList::RemoveAllBySign(list, limit)
                           : CPointCounterModList::RemoveByPoints(list, limit);
  return result == 2 && tag ? JumpOrError(engine, "RemovePointCM", tag) : 1;
}

// The complex spell checks before a spell is taught: 0 with the result code when one fails.
bool MayLearn(const CGame& game, const CPCRecord& pc, uint16_t id, int* code) {
  // The order of the tests fixes which code is reported when several would fail: 2 for a spell the
  // class may not have, then 3 for one already known, then 4 for the cost.
  if (!pc.classDef || !pc.classDef->IsSpellAllowed(id)) {
    *code = 2;
    return false;
  }
  if (pc.spells && pc.spells->Contains(id)) {
    *code = 3;
    return false;
  }
  const CCSpell* spell = game.complexSpells ? game.complexSpells->spells.Get(id) : nullptr;
  // An id without a spell definition is refused without a code of its own.
  if (!spell) return false;
  // Compared with the maximum, not the current points, so a character who has spent points can
  // still learn.
  if (spell->cost > pc.spMax) {
    *code = 4;
    return false;
  }
  return true;
}

int Learn(CPCRecord& pc, uint16_t id) {
  // The list is made with the first spell; until then MayLearn takes its absence as knowing none.
  if (!pc.spells) pc.spells = std::make_unique<CWListEx>();
  return pc.spells->Append(id);
}

// What the two spell commands share: the tag with its "!", the result flag and the ending.
struct SpellGift {
  CGame& game;
  CPCRecord& pc;
  uint16_t id = 0;
  // Read only by VerifyOrGiveSpell. With both left on, each id is checked and then taught.
  bool verify = true, give = true;
  // Starts true and is cleared by a refused check, so a line without checks counts as a success.
  bool success = true;
  int code = 0;
  const char* tag = nullptr;
  bool negated = false;
  bool resultFlag = false;

  static int ReadTag(OptionReader& r, SpellGift& g) {
    if (!r.ReadText(&g.tag)) return kOptionFailed;
    // The mark is stripped so that the rest is the tag itself: DONE jumps on success, !DONE on a
    // refused spell.
    if (g.tag && *g.tag == '!') {
      g.negated = true;
      ++g.tag;
    }
    return kOptionGoOn;
  }
  int End(CScriptEngine& engine, const char* command) const {
    // The jump comes first: an invalid tag returns an error and leaves SFLAG alone. After a jump
    // that works, SFLAG still receives the code, so the script can read it at the tag.
    if (tag && success != negated && !JumpOrError(engine, command, tag)) return 0;
    if (resultFlag) game.SFLAG = uint8_t(code);
    return 1;
  }
};

// Needs an -ID before it, as 0 stands for no id. A refusal asks the reader to stop, which keeps a
// later -GIVE from teaching the spell.
int VerifySpell(OptionReader& r, SpellGift& g) {
  if (!g.id)
    return ScriptCommandError(r.Engine(), "%s", "SCRIPT ERROR (GiveCSpells -VERIFY): ID undefined");
  if (MayLearn(g.game, g.pc, g.id, &g.code)) return kOptionGoOn;
  g.success = false;
  return kOptionStop;
}

// Makes no checks itself: without a -VERIFY before it the spell is taught whatever the class, the
// cost or the spells already known.
int GiveSpell(OptionReader& r, SpellGift& g) {
  if (!g.id)
    return ScriptCommandError(r.Engine(), "%s", "SCRIPT ERROR (GiveCSpells -GIVE): ID undefined");
  if (!Learn(g.pc, g.id))
    return ScriptCommandError(
        r.Engine(), "%s", "SCRIPT ERROR (GiveCSpells -GIVE): Could not append new spell to list");
  g.code = 1;
  return kOptionGoOn;
}

constexpr OptionRule<SpellGift> kGiveCSpellsRules[] = {
    Ints<&SpellGift::id>("-ID"),
    Call("-VERIFY", VerifySpell, 0),
    Call("-TAG", SpellGift::ReadTag, 1),
    Call("-GIVE", GiveSpell, 0),
    Flag<&SpellGift::resultFlag>("-RESULTFLAG"),
};

int GiveCSpells(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  // Leaves before End, so SFLAG keeps its value even if the line has -RESULTFLAG.
  if (!pc || !line.GetArgCount()) return 1;
  SpellGift gift{game, *pc};
  OptionReader reader("GiveCSpells", engine, line, 0);
  if (!reader.Read(kGiveCSpellsRules, gift, OtherOptions::kRefused)) return 0;
  return gift.End(engine, "GiveCSpells");
}

// Each spell ID on the line is checked unless -GIVE came before it, taught unless -VERIFY did.
int VerifyOrGiveSpell(OptionReader& r, SpellGift& g) {
  // The word at the index is itself the id, so the index is not advanced. Cut to 16 bits, 65536
  // becomes 0 and is refused as undefined.
  const uint16_t id = uint16_t(ArgInt(r.Line(), r.Index()));
  if (!id)
    return ScriptCommandError(r.Engine(), "%s", "SCRIPT ERROR (GiveCSpellsEx): ID undefined");
  // The first refused id stops the line; spells taught before it on the same line stay taught.
  if (g.verify && !MayLearn(g.game, g.pc, id, &g.code)) {
    g.success = false;
    return kOptionStop;
  }
  if (g.give) {
    if (!Learn(g.pc, id)) return ScriptErrorExit(r.Engine());
    g.code = 1;
  }
  return kOptionGoOn;
}

// Each word switches off the other half: -VERIFY turns teaching off, -GIVE turns checking off.
// With both, only the test for id 0 remains. Ids that come before the word are handled under the
// old setting.
constexpr OptionRule<SpellGift> kGiveCSpellsExRules[] = {
    Flag<&SpellGift::give, false>("-VERIFY"),
    Flag<&SpellGift::verify, false>("-GIVE"),
    Call("-TAG", SpellGift::ReadTag, 1),
    Flag<&SpellGift::resultFlag>("-RESULTFLAG"),
    Plain(VerifyOrGiveSpell),
};

int GiveCSpellsEx(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  if (!pc || !line.GetArgCount()) return 1;
  SpellGift gift{game, *pc};
  OptionReader reader("GiveCSpellsEx", engine, line, 0);
  if (!reader.Read(kGiveCSpellsExRules, gift, OtherOptions::kRefused)) return 0;
  return gift.End(engine, "GiveCSpellsEx");
}

// Each -MULT multiplies by the low byte of its number, held at the 16-bit top: a wrapped
// cost would pass as affordable.
constexpr OptionRule<int64_t> kSPCostRules[] = {
    Call<int64_t>(
        "-MULT",
        [](OptionReader& r, int64_t& c) {
          int factor = 0;
          if (!r.ReadNumber(&factor)) return int(kOptionFailed);
          // A cost of 300 times 200 would be 60000 and is held at 32767; a factor of 257 counts as
          // 1.
          c = Saturated16(c * uint8_t(factor));
          return int(kOptionGoOn);
        },
        1),
};

// The line holds the spell id, the condition, the value to compare with and the tag, then the
// options from index 4. SPM and SP in place of the value stand for the character's maximum and
// current points.
int CheckSPCost(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "CheckSPCost");
  const CPCRecord* pc = game.activeChar.get();
  const CCSpell* spell =
      game.complexSpells ? game.complexSpells->spells.Get(ArgInt(line, 0)) : nullptr;
  // With no such spell or no active character the script simply goes on, and neither the condition
  // nor the tag is examined.
  if (!spell || !pc) return 1;
  int64_t cost = spell->cost;
  const char* which = line.GetArg(2);
  const int32_t value = IsWord(which, "SPM")  ? pc->spMax
                        : IsWord(which, "SP") ? pc->sp
                                              : ArgInt(line, 2);
  OptionReader reader("CheckSPCost", engine, line, 4);
  // Read before the comparison because -MULT changes the cost.
  if (!reader.Read(kSPCostRules, cost, OtherOptions::kRefused)) return 0;
  const char* condition = line.GetArg(1);
  // There is just one value to compare with, so it fills both of the last arguments. A negative
  // result means that the condition is unknown, which must be sorted out before the result is used
  // as a yes.
  const int holds = CompareByOp(int32_t(cost), condition, value, value);
  if (holds < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckSPCost): Unknown condition: %s",
                              Shown(condition));
  const int tag = ArgInt(line, 3);
  if (holds && !engine.JumpToTag(uint16_t(tag)))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckSPCost): Invalid tag %d", tag);
  return 1;
}

// One GivePCRes line: the pool its definitions draw on and what limits their points.
class ResistanceGift {
 public:
  ResistanceGift(CPCRecord& pc, CScriptEngine& engine, CScriptLine& line)
      : pc_(pc), engine_(engine), line_(line) {}

  int Run();

  // A member so that it can name the private handlers and trid_. The size has to match the number
  // of entries in the definition.
  static const OptionRule<ResistanceGift> kRules[6];

 private:
  int Error() { return ScriptErrorExit(engine_); }
  static int Pool(OptionReader& r, ResistanceGift& g);
  static int Definition(OptionReader& r, ResistanceGift& g);
  int Pool(OptionReader& r);
  int Definition(OptionReader& r);
  static int TagIfNone(OptionReader& r, ResistanceGift& g);
  static int ClassCountOption(OptionReader& r, ResistanceGift& g);
  static int ClassMaximumOption(OptionReader& r, ResistanceGift& g);
  // The points after the class count and the maximum, for a pool or a pool-less definition.
  int16_t Limited(int points) const;

  CPCRecord& pc_;
  CScriptEngine& engine_;
  CScriptLine& line_;
  // Points to an entry in the character's list, which owns it; it has to be cleared when that
  // entry is removed.
  CPCResEntry* pool_ = nullptr;
  // Like the count and the maximum, this is read when a pool or definition is handled, so its
  // option has to come before them on the line.
  int trid_ = 0;
  int32_t count_ = 0, maximum_ = 0;
  // added_ records that at least one definition was accepted. stopped_ makes later pools and
  // definitions have no effect, though their arguments are still read and checked.
  bool added_ = false, stopped_ = false;
};

constexpr OptionRule<ResistanceGift> ResistanceGift::kRules[] = {
    Call("-POOL", Pool, 1),
    Call("-DEF", Definition, 3),
    Call("-TAGNE", TagIfNone, 1),
    Call("-CAMOD", ClassCountOption, 0),
    Call("-CAMAX", ClassMaximumOption, 1),
    Ints<&ResistanceGift::trid_>("-TRID"),
};

int ResistanceGift::Run() {
  // Done before any option runs, since the handlers pass the list on without creating it.
  if (!CheckCreatePCResList(&pc_.resists)) return Error();
  OptionReader reader("GivePCRes", engine_, line_, 0);
  return reader.Read(kRules, *this, OtherOptions::kRefused);
}

int ResistanceGift::TagIfNone(OptionReader& r, ResistanceGift& g) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  // Judged at the option's place on the line: a -DEF that succeeds after it comes too late. After
  // the jump the remaining options are still read.
  if (!g.added_ && !JumpOrError(g.engine_, "GivePCRes", text)) return kOptionFailed;
  return kOptionGoOn;
}

int ResistanceGift::ClassCountOption(OptionReader&, ResistanceGift& g) {
  g.count_ = ClassCount(g.pc_);
  return kOptionGoOn;
}

int ResistanceGift::ClassMaximumOption(OptionReader& r, ResistanceGift& g) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  g.maximum_ = ClassMaximum(g.pc_, text);
  return kOptionGoOn;
}

int16_t ResistanceGift::Limited(int points) const {
  // Summed in 32 bits: a high level's class count would wrap the points negative.
  int16_t limited = Saturated16(int64_t(points) + count_);
  // The points the character already has under the current TRID count towards the maximum. Without
  // a maximum, 5 points and a class count of 7 simply give 12.
  if (maximum_)
    limited = Saturated16(CapPCResPoints(CPCResList::SumPoints(pc_.resists.get(), uint16_t(trid_)),
                                         limited, maximum_));
  return limited;
}

int ResistanceGift::Pool(OptionReader& r, ResistanceGift& g) { return g.Pool(r); }

int ResistanceGift::Pool(OptionReader& r) {
  int points = 0;
  if (!r.ReadNumber(&points)) return kOptionFailed;
  if (!int16_t(points))
    return ScriptCommandError(engine_, "%s", "ERROR (GivePCRes -POOL): Points 0 invalid");
  // Comes after the checks, so a bad number is reported even on a line that has already stopped.
  if (stopped_) return 1;
  const int16_t limited = Limited(int16_t(points));
  // A pool with no points left by the limit also ends the definitions that would have drawn on it.
  if (!limited) {
    stopped_ = true;
    return 1;
  }
  CPCResEntry* pool = CPCResList::AddPointPool(pc_.resists.get(), limited);
  if (!pool) return ScriptCommandError(engine_, "%s", "ERROR (GivePCRes -POOL): Add failed");
  // The pool gets the TRID in force now; Definition compares that number when it decides whether
  // to take the pool back.
  CPCResList::SetTRID(pool, uint16_t(trid_));
  pool_ = pool;
  return 1;
}

int ResistanceGift::Definition(OptionReader& r, ResistanceGift& g) { return g.Definition(r); }

int ResistanceGift::Definition(OptionReader& r) {
  int values[3] = {};
  if (!r.ReadNumbers(3, values)) return kOptionFailed;
  const uint16_t rid = uint16_t(values[0]);
  const uint8_t chance = uint8_t(values[1]);
  const int16_t points = int16_t(values[2]);
  if (!rid) return ScriptCommandError(engine_, "%s", "ERROR (GivePCRes -DEF): RID 0 invalid");
  if (chance < 1 || chance > 100)
    return ScriptCommandError(engine_, "ERROR (GivePCRes -DEF): Chance %d out of range", chance);
  if (!points) return ScriptCommandError(engine_, "%s", "ERROR (GivePCRes -DEF): Points 0 invalid");
  if (stopped_) return 1;
  // With a pool, the class count and maximum were already applied to the pool, so the definition's
  // points are used as written. Applying Limited again would count them twice.
  const int16_t given = pool_ ? points : Limited(points);
  // Nothing left under the maximum skips this definition only; later ones are still tried.
  if (!given) return 1;
  CPCResList* list = pc_.resists.get();
  if (CPCResList::AddPointDef(list, rid, chance, given, uint16_t(trid_), pool_)) {
    added_ = true;
    return 1;
  }
  // Refused by a stronger definition of the same group: the pool made for it goes again.
  const CPCResEntry* existing = CPCResList::Find(list, rid);
  // The pool is taken back only if no definition has been accepted yet, as an accepted one may
  // draw on it, and only if the entry in the way has the same nonzero TRID. Otherwise it stays for
  // the definitions that follow.
  if (pool_ && trid_ && !added_ && existing && CPCResList::GetTRID(existing) == uint16_t(trid_)) {
    CPCResList::Remove(list, pool_);
    // The entry has left the list, so the pointer must not reach another AddPointDef.
    pool_ = nullptr;
    stopped_ = true;
  }
  return 1;
}

int GivePCRes(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (!line.GetArgCount()) return ScriptUnderrun(engine, "GivePCRes");
  if (!game.activeChar) return 1;
  return ResistanceGift(*game.activeChar, engine, line).Run();
}

struct ResistanceRemoval {
  // May be null: -REMOVEDEFS then removes nothing, and -TAGNE jumps as it does when there was
  // nothing to remove.
  CPCRecord* pc;
  bool removed = false;
};

constexpr OptionRule<ResistanceRemoval> kPCResRules[] = {
    Call<ResistanceRemoval>(
        "-REMOVEDEFS",
        [](OptionReader&, ResistanceRemoval& d) {
          if (d.pc && CPCResList::RemovePointEntries(d.pc->resists.get())) d.removed = true;
          return int(kOptionGoOn);
        },
        0),
    Call<ResistanceRemoval>(
        "-TAGNE",
        [](OptionReader& r, ResistanceRemoval& d) {
          const char* tag = nullptr;
          if (!r.ReadText(&tag)) return int(kOptionFailed);
          // Looks only at removals made so far, so -TAGNE has to follow -REMOVEDEFS; placed before
          // it, it jumps every time.
          if (!d.removed && !JumpOrError(r.Engine(), "PCRes", tag)) return int(kOptionFailed);
          return int(kOptionGoOn);
        },
        1),
};

int PCRes(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (!line.GetArgCount()) return ScriptUnderrun(engine, "PCRes");
  CPCRecord* pc = game.activeChar.get();
  ResistanceRemoval removal{pc};
  OptionReader reader("PCRes", engine, line, 0);
  return reader.Read(kPCResRules, removal, OtherOptions::kRefused);
}

// Each entry takes its option words from the same table the command reads, so an option added to a
// table is registered with it. GivePCMB takes plain numbers and has no words.
const ScriptCommandEntry kCommands[] = {
    {scmd::kGivePCMB, GivePCMB},
    {scmd::kGivePointCM, GivePointCM, kOptionWordsOf<kPointGiftRules>},
    {scmd::kRemovePointCM, RemovePointCM, kOptionWordsOf<kPointRemovalRules>},
    {scmd::kGiveCSpells, GiveCSpells, kOptionWordsOf<kGiveCSpellsRules>},
    {scmd::kGiveCSpellsEx, GiveCSpellsEx, kOptionWordsOf<kGiveCSpellsExRules>},
    {scmd::kCheckSPCost, CheckSPCost, kOptionWordsOf<kSPCostRules>},
    {scmd::kGivePCRes, GivePCRes, kOptionWordsOf<ResistanceGift::kRules>},
    {scmd::kPCRes, PCRes, kOptionWordsOf<kPCResRules>},
};

}  // namespace

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const ScriptCommandEntry> CharacterDevelopmentCommands() { return kCommands; }
