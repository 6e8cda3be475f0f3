#include "commands/CharacterDevelopmentCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "commands/CommandArgs.h"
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

const char* Shown(const char* text) { return text ? text : ""; }

// Points held in 16 bits stop at its ends instead of wrapping.
int16_t Saturated16(int64_t value) {
  return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The class's CASTERDURMOD multiplier times the level, over its divisor when there is one.
int32_t ClassCount(const CPCRecord& pc) {
  const CClassDef* def = pc.classDef;
  if (!def) return 0;
  const int32_t count = def->casterDurMods[0] * int32_t(int16_t(pc.level));
  return def->casterDurMods[1] ? count / def->casterDurMods[1] : count;
}

// "PC": the level times CPCMMAX per level plus its base; anything else its number.
int32_t ClassMaximum(const CPCRecord& pc, const char* text) {
  if (!IsWord(text, "PC")) return ParseDecimal(text);
  const CClassDef* def = pc.classDef;
  return def ? int32_t(int16_t(pc.level)) * def->pcmMax[1] + def->pcmMax[0] : 0;
}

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

int GivePointCM(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  if (!pc) return 1;
  int type = kModALL, group = 0, points = 1, useMax = 1;
  int32_t count = 0, maximum = 0;
  const char* tag = nullptr;
  int index = 0;
  CScriptArgs args;
  args.Init("GivePointCM", int16_t(line.GetArgCount()), &line, &index);
  for (; index < line.GetArgCount(); ++index) {
    const char* arg = line.GetArg(index);
    const char* text = nullptr;
    if (IsWord(arg, "-GR")) {
      if (!args.NextInt("-GR", &group)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-PTS")) {
      if (!args.NextInt("-PTS", &points)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-UM")) {
      if (!args.NextInt("-UM", &useMax)) return ScriptErrorExit(engine);
      useMax &= 0xFF;
    } else if (IsWord(arg, "-TYPE")) {
      if (!args.NextString("-TYPE", &text)) return ScriptErrorExit(engine);
      type = ParseModType(text);
    } else if (IsWord(arg, "-TAGNE")) {
      if (!args.NextString("-TAGNE", &tag)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-CAMOD")) {
      count = ClassCount(*pc);
    } else if (IsWord(arg, "-CAMAX")) {
      if (!args.NextString("-CAMAX", &text)) return ScriptErrorExit(engine);
      maximum = ClassMaximum(*pc, text);
    } else {
      return ScriptInvalidOption(engine, "GivePointCM", Shown(arg));
    }
  }
  if (!CheckCreatePointCMList(&pc->pointMods)) return ScriptErrorExit(engine);
  // A high level times a large use max would wrap the gift negative in 16 bits.
  int16_t given = Saturated16(count ? int64_t(count) * useMax + int16_t(points) : int16_t(points));
  if (maximum)
    given = Saturated16(
        CPointCounterModList::LimitPoints(pc->pointMods.get(), given, maximum, uint16_t(group)));
  if (given > 0) {
    const int result = CPointCounterModList::AddOrReplace(pc->pointMods.get(), uint8_t(type),
                                                          uint16_t(group), given, uint8_t(useMax));
    if (!result)
      return ScriptCommandError(engine, "%s",
                                "SCRIPT ERROR (GivePointCM): Could not add new point counter mod");
    if (result != 3) return 1;
  }
  return tag ? JumpOrError(engine, "GivePointCM", tag) : 1;
}

int RemovePointCM(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  if (!pc) return 1;
  int limit = 0;
  bool all = false;
  const char* tag = nullptr;
  int index = 0;
  CScriptArgs args;
  args.Init("RemovePointCM", int16_t(line.GetArgCount()), &line, &index);
  for (; index < line.GetArgCount(); ++index) {
    const char* arg = line.GetArg(index);
    if (IsWord(arg, "-PTS")) {
      if (!args.NextInt("-PTS", &limit)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-NOMAX")) {
      if (!args.NextInt("-NOMAX", &limit)) return ScriptErrorExit(engine);
      all = true;
    } else if (IsWord(arg, "-TAGNE")) {
      if (!args.NextString("-TAGNE", &tag)) return ScriptErrorExit(engine);
    } else {
      return ScriptInvalidOption(engine, "RemovePointCM", Shown(arg));
    }
  }
  CPointCounterModList* list = pc->pointMods.get();
  const int result = !list ? 2
                     : all ? CPointCounterModList::RemoveAllBySign(list, limit)
                           : CPointCounterModList::RemoveByPoints(list, limit);
  return result == 2 && tag ? JumpOrError(engine, "RemovePointCM", tag) : 1;
}

// The complex spell checks before a spell is taught: 0 with the result code when one fails.
bool MayLearn(const CGame& game, const CPCRecord& pc, uint16_t id, int* code) {
  if (!pc.classDef || !pc.classDef->IsSpellAllowed(id)) {
    *code = 2;
    return false;
  }
  if (pc.spells && pc.spells->Contains(id)) {
    *code = 3;
    return false;
  }
  const CCSpell* spell = game.complexSpells ? game.complexSpells->spells.Get(id) : nullptr;
  if (!spell) return false;
  if (spell->cost > pc.spMax) {
    *code = 4;
    return false;
  }
  return true;
}

int Learn(CPCRecord& pc, uint16_t id) {
  if (!pc.spells) pc.spells = std::make_unique<CWListEx>();
  return pc.spells->Append(id);
}

// What the two spell commands share: the tag with its "!", the result flag and the ending.
struct SpellGift {
  bool success = true;
  int code = 0;
  const char* tag = nullptr;
  bool negated = false;
  bool resultFlag = false;

  int ReadTag(CScriptArgs& args) {
    if (!args.NextString("-TAG", &tag)) return 0;
    if (tag && *tag == '!') {
      negated = true;
      ++tag;
    }
    return 1;
  }
  int End(CGame& game, CScriptEngine& engine, const char* command) const {
    if (tag && success != negated && !JumpOrError(engine, command, tag)) return 0;
    if (resultFlag) game.SFLAG = uint8_t(code);
    return 1;
  }
};

int GiveCSpells(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  if (!pc || !line.GetArgCount()) return 1;
  SpellGift gift;
  uint16_t id = 0;
  int index = 0;
  CScriptArgs args;
  args.Init("GiveCSpells", int16_t(line.GetArgCount()), &line, &index);
  for (; index < line.GetArgCount(); ++index) {
    const char* arg = line.GetArg(index);
    if (IsWord(arg, "-ID")) {
      int value = 0;
      if (!args.NextInt("-ID", &value)) return ScriptErrorExit(engine);
      id = uint16_t(value);
    } else if (IsWord(arg, "-VERIFY")) {
      if (!id)
        return ScriptCommandError(engine, "%s", "SCRIPT ERROR (GiveCSpells -VERIFY): ID undefined");
      if (!MayLearn(game, *pc, id, &gift.code)) {
        gift.success = false;
        break;
      }
    } else if (IsWord(arg, "-TAG")) {
      if (!gift.ReadTag(args)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-GIVE")) {
      if (!id)
        return ScriptCommandError(engine, "%s", "SCRIPT ERROR (GiveCSpells -GIVE): ID undefined");
      if (!Learn(*pc, id))
        return ScriptCommandError(
            engine, "%s", "SCRIPT ERROR (GiveCSpells -GIVE): Could not append new spell to list");
      gift.code = 1;
    } else if (IsWord(arg, "-RESULTFLAG")) {
      gift.resultFlag = true;
    } else {
      return ScriptInvalidOption(engine, "GiveCSpells", Shown(arg));
    }
  }
  return gift.End(game, engine, "GiveCSpells");
}

int GiveCSpellsEx(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  if (!pc || !line.GetArgCount()) return 1;
  SpellGift gift;
  bool verify = true, give = true;
  int index = 0;
  CScriptArgs args;
  args.Init("GiveCSpellsEx", int16_t(line.GetArgCount()), &line, &index);
  for (; index < line.GetArgCount(); ++index) {
    const char* arg = line.GetArg(index);
    if (IsWord(arg, "-VERIFY")) {
      give = false;
    } else if (IsWord(arg, "-GIVE")) {
      verify = false;
    } else if (IsWord(arg, "-TAG")) {
      if (!gift.ReadTag(args)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-RESULTFLAG")) {
      gift.resultFlag = true;
    } else if (IsOptionArg(line, index)) {
      return ScriptInvalidOption(engine, "GiveCSpellsEx", Shown(arg));
    } else {
      const uint16_t id = uint16_t(ArgInt(line, index));
      if (!id)
        return ScriptCommandError(engine, "%s", "SCRIPT ERROR (GiveCSpellsEx): ID undefined");
      if (verify && !MayLearn(game, *pc, id, &gift.code)) {
        gift.success = false;
        break;
      }
      if (give) {
        if (!Learn(*pc, id)) return ScriptErrorExit(engine);
        gift.code = 1;
      }
    }
  }
  return gift.End(game, engine, "GiveCSpellsEx");
}

int CheckSPCost(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "CheckSPCost");
  const CPCRecord* pc = game.activeChar.get();
  const CCSpell* spell =
      game.complexSpells ? game.complexSpells->spells.Get(ArgInt(line, 0)) : nullptr;
  if (!spell || !pc) return 1;
  int64_t cost = spell->cost;
  const char* which = line.GetArg(2);
  const int32_t value = IsWord(which, "SPM")  ? pc->spMax
                        : IsWord(which, "SP") ? pc->sp
                                              : ArgInt(line, 2);
  int index = 4;
  CScriptArgs args;
  args.Init("CheckSPCost", int16_t(line.GetArgCount()), &line, &index);
  for (; index < line.GetArgCount(); ++index) {
    const char* arg = line.GetArg(index);
    int factor = 0;
    if (!IsWord(arg, "-MULT")) return ScriptInvalidOption(engine, "CheckSPCost", Shown(arg));
    if (!args.NextInt("-MULT", &factor)) return ScriptErrorExit(engine);
    // Held at the 16-bit top: a wrapped cost would pass as affordable.
    cost = Saturated16(cost * uint8_t(factor));
  }
  const char* condition = line.GetArg(1);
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
      : pc_(pc), engine_(engine), line_(line) {
    args_.Init("GivePCRes", int16_t(line.GetArgCount()), &line, &index_);
  }

  int Run();

 private:
  int Error() { return ScriptErrorExit(engine_); }
  int Pool();
  int Definition();
  // The points after the class count and the maximum, for a pool or a pool-less definition.
  int16_t Limited(int points) const;

  CPCRecord& pc_;
  CScriptEngine& engine_;
  CScriptLine& line_;
  CScriptArgs args_;
  int index_ = 0;
  CPCResEntry* pool_ = nullptr;
  int trid_ = 0;
  int32_t count_ = 0, maximum_ = 0;
  bool added_ = false, stopped_ = false;
};

int ResistanceGift::Run() {
  if (!CheckCreatePCResList(&pc_.resists)) return Error();
  for (; index_ < line_.GetArgCount(); ++index_) {
    const char* arg = line_.GetArg(index_);
    const char* text = nullptr;
    if (IsWord(arg, "-POOL")) {
      if (!Pool()) return 0;
    } else if (IsWord(arg, "-DEF")) {
      if (!Definition()) return 0;
    } else if (IsWord(arg, "-TAGNE")) {
      if (!args_.NextString("-TAGNE", &text)) return Error();
      if (!added_ && !JumpOrError(engine_, "GivePCRes", text)) return 0;
    } else if (IsWord(arg, "-CAMOD")) {
      count_ = ClassCount(pc_);
    } else if (IsWord(arg, "-CAMAX")) {
      if (!args_.NextString("-CAMAX", &text)) return Error();
      maximum_ = ClassMaximum(pc_, text);
    } else if (IsWord(arg, "-TRID")) {
      if (!args_.NextInt("-TRID", &trid_)) return Error();
    } else {
      return ScriptInvalidOption(engine_, "GivePCRes", Shown(arg));
    }
  }
  return 1;
}

int16_t ResistanceGift::Limited(int points) const {
  // Summed in 32 bits: a high level's class count would wrap the points negative.
  int16_t limited = Saturated16(int64_t(points) + count_);
  if (maximum_)
    limited = Saturated16(CapPCResPoints(CPCResList::SumPoints(pc_.resists.get(), uint16_t(trid_)),
                                         limited, maximum_));
  return limited;
}

int ResistanceGift::Pool() {
  int points = 0;
  if (!args_.NextInt("-POOL", &points)) return Error();
  if (!int16_t(points))
    return ScriptCommandError(engine_, "%s", "ERROR (GivePCRes -POOL): Points 0 invalid");
  if (stopped_) return 1;
  const int16_t limited = Limited(int16_t(points));
  if (!limited) {
    stopped_ = true;
    return 1;
  }
  CPCResEntry* pool = CPCResList::AddPointPool(pc_.resists.get(), limited);
  if (!pool) return ScriptCommandError(engine_, "%s", "ERROR (GivePCRes -POOL): Add failed");
  CPCResList::SetTRID(pool, uint16_t(trid_));
  pool_ = pool;
  return 1;
}

int ResistanceGift::Definition() {
  if (!args_.CheckCount("-DEF", 3)) return Error();
  const uint16_t rid = uint16_t(args_.NextIntUnchecked());
  const uint8_t chance = uint8_t(args_.NextIntUnchecked());
  const int16_t points = int16_t(args_.NextIntUnchecked());
  if (!rid) return ScriptCommandError(engine_, "%s", "ERROR (GivePCRes -DEF): RID 0 invalid");
  if (chance < 1 || chance > 100)
    return ScriptCommandError(engine_, "ERROR (GivePCRes -DEF): Chance %d out of range", chance);
  if (!points) return ScriptCommandError(engine_, "%s", "ERROR (GivePCRes -DEF): Points 0 invalid");
  if (stopped_) return 1;
  const int16_t given = pool_ ? points : Limited(points);
  if (!given) return 1;
  CPCResList* list = pc_.resists.get();
  if (CPCResList::AddPointDef(list, rid, chance, given, uint16_t(trid_), pool_)) {
    added_ = true;
    return 1;
  }
  // Refused by a stronger definition of the same group: the pool made for it goes again.
  const CPCResEntry* existing = CPCResList::Find(list, rid);
  if (pool_ && trid_ && !added_ && existing && CPCResList::GetTRID(existing) == uint16_t(trid_)) {
    CPCResList::Remove(list, pool_);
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

int PCRes(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (!line.GetArgCount()) return ScriptUnderrun(engine, "PCRes");
  CPCRecord* pc = game.activeChar.get();
  bool removed = false;
  int index = 0;
  CScriptArgs args;
  args.Init("PCRes", int16_t(line.GetArgCount()), &line, &index);
  for (; index < line.GetArgCount(); ++index) {
    const char* arg = line.GetArg(index);
    if (IsWord(arg, "-REMOVEDEFS")) {
      if (pc && CPCResList::RemovePointEntries(pc->resists.get())) removed = true;
    } else if (IsWord(arg, "-TAGNE")) {
      const char* tag = nullptr;
      if (!args.NextString("-TAGNE", &tag)) return ScriptErrorExit(engine);
      if (!removed && !JumpOrError(engine, "PCRes", tag)) return 0;
    } else {
      return ScriptInvalidOption(engine, "PCRes", Shown(arg));
    }
  }
  return 1;
}

const ScriptCommandEntry kCommands[] = {
    {scmd::kGivePCMB, GivePCMB},           {scmd::kGivePointCM, GivePointCM},
    {scmd::kRemovePointCM, RemovePointCM}, {scmd::kGiveCSpells, GiveCSpells},
    {scmd::kGiveCSpellsEx, GiveCSpellsEx}, {scmd::kCheckSPCost, CheckSPCost},
    {scmd::kGivePCRes, GivePCRes},         {scmd::kPCRes, PCRes},
};

}  // namespace

std::span<const ScriptCommandEntry> CharacterDevelopmentCommands() { return kCommands; }
