// scenario1.dat: the scenario's rule settings, one key a line, read over the game's defaults.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "data/KeywordValues.h"
#include "data/rules/ConfigFile.h"
#include "display/MDisplay.h"
#include "framework/FilePath.h"
#include "framework/FileScan.h"
#include "framework/HeapString.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "platform/Platform.h"
#include "world/FileKeywords.h"
#include "world/Game.h"
#include "world/game/PlugInService.h"

namespace {

constexpr int kPlugInSlots = 256;

// What a key's handler works on. ReadConfigFile builds one for each line whose key is known, and
// it refers to that call's own plug-in list, so no handler may keep it.
struct ConfigLine {
  CGame& game;
  const char* value;
  std::vector<std::string>& plugIns;  // the PLUGIN names read so far from this file
};

// Values after the key as formatted input reads them: a missing or malformed one ends the line.
CLineScan Values(const ConfigLine& line) { return CLineScan(line.value, CLineScan::kFormatted); }

// A number kept in its field's width: the low bits, as every key keeps them.
template <auto Field>
int StoreNumber(ConfigLine& line) {
  // The field's own type sets the width: 300 stored in a uint8_t field becomes 44, without a
  // message.
  auto& field = line.game.*Field;
  field = static_cast<std::remove_reference_t<decltype(field)>>(ParseDecimal(line.value));
  return 1;
}

// Text that does not start with a number gives 0, which replaces the default.
template <auto Field>
int StoreReal(ConfigLine& line) {
  line.game.*Field = std::strtof(line.value, nullptr);
  return 1;
}

// A switch bit, set when the value's low byte is not 0.
template <auto Field, uint8_t Bit>
int StoreBit(ConfigLine& line) {
  // The field's other bits stay as they are, because several keys share one flags field. A value
  // of 256 has a low byte of 0 and so clears the bit.
  uint8_t& flags = line.game.*Field;
  flags = uint8_t(ParseDecimal(line.value)) ? flags | Bit : flags & ~Bit;
  return 1;
}

// The reset releases the text held before, so when a key is repeated the last line counts.
template <auto Field>
int StoreText(ConfigLine& line) {
  (line.game.*Field).reset(AllocString(line.value));
  return 1;
}

// The switch is taken from the stored field, not from the text, so it agrees with the number after
// any narrowing.
int StoreWeightMult(ConfigLine& line) {
  StoreNumber<&CGame::CCWEIGHTMULT>(line);
  line.game.weightOn = line.game.CCWEIGHTMULT != 0;
  return 1;
}

// The word must match exactly. With another word neither the kind nor the ID changes.
int StoreWin(ConfigLine& line) {
  CLineScan values = Values(line);
  const std::string word = values.Word();
  if (word == "KILL")
    line.game.winKind = 1;
  else if (word == "FLAG")
    line.game.winKind = 2;
  else
    return 1;
  values.Short(&line.game.winID);  // kept when missing
  return 1;
}

int StoreSBField(ConfigLine& line) {
  CLineScan values = Values(line);
  // 0 is not a valid position, so a line without a number ends in the error message below and
  // changes neither field.
  int pos = 0;
  std::string word;
  values.Decimal(&pos);
  values.Word(&word);
  const auto code = uint8_t(ParseSBField(word.c_str()));
  if (pos == 4)
    line.game.sbField4 = code;
  else if (pos == 5)
    line.game.sbField5 = code;
  else
    PrintLine("ERROR (ReadConfigFile/SBFIELD): Invalid pos %d", pos);
  return 1;
}

int StoreRetreatBaseXP(ConfigLine& line) {
  // The value is narrowed before the test for a negative: 40000 becomes -25536 and is therefore
  // stored as 0.
  const auto value = int16_t(ParseDecimal(line.value));
  line.game.RETREATCHECKBASEXP = value < 0 ? 0 : value;
  return 1;
}

// One number sets ZOOMENEMIESc alone and three set a, b and c in that order. None or two print the
// error and leave all three settings alone; a fourth is not read.
int StoreZoomEnemies(ConfigLine& line) {
  CLineScan values = Values(line);
  int n[3];
  int count = 0;
  while (count < 3 && values.Decimal(&n[count])) ++count;
  if (count == 1) {
    line.game.ZOOMENEMIESc = uint8_t(n[0]);
  } else if (count == 3) {
    line.game.ZOOMENEMIESa = uint8_t(n[0]);
    line.game.ZOOMENEMIESb = uint8_t(n[1]);
    line.game.ZOOMENEMIESc = uint8_t(n[2]);
  } else {
    PrintLine("ERROR (ReadConfigFile/ZOOMENEMIES): Use 1 or 3 params");
  }
  return 1;
}

// Two rates, each tested as 16 bits and kept in a byte.
struct RateKey {
  // These texts serve the error messages only; the target fields are passed to StoreRates
  // separately.
  const char* key;
  const char* firstName;
  const char* secondName;
};

// Both rates are stored or neither is. The locals start at 0, so a missing number is refused in
// the same way as a written 0, and only the first bad rate is reported.
int StoreRates(ConfigLine& line, const RateKey& names, uint8_t* first, uint8_t* second) {
  CLineScan values = Values(line);
  uint16_t a = 0, b = 0;
  values.Short(&a);
  values.Short(&b);
  if (a == 0) {
    PrintLine("ERROR (ReadConfigFile/%s): Invalid %s %d", names.key, names.firstName, a);
  } else if (b == 0) {
    PrintLine("ERROR (ReadConfigFile/%s): Invalid %s %d", names.key, names.secondName, b);
  } else {
    *first = uint8_t(a);
    *second = uint8_t(b);
  }
  return 1;
}

// The two form a ratio that CGame::SetLightRate applies to the base food rate. With a food rate of
// 10 and the values 3 and 2, the product 30 and the partner 2 are divided by 2, giving a base rate
// of 15 and an amount of 1.
int StoreLightRate(ConfigLine& line) {
  return StoreRates(line, {"LIGHTRATE", "light rate", "point rate"}, &line.game.LIGHTRATE,
                    &line.game.LIGHTRATE2);
}

// CGame::SetPoisonRate reduces this pair in the same way, and the reduced second number becomes
// the damage multiplier.
int StorePoisonRate(ConfigLine& line) {
  return StoreRates(line, {"POISONRATE", "duration rate", "damage rate"}, &line.game.POISONRATE,
                    &line.game.POISONRATE2);
}

int StoreAIAttackType(ConfigLine& line) {
  line.game.AIATTACKTYPE = uint8_t(ParseAIAttackType(line.value));
  return 1;
}

int StoreAnimate(ConfigLine& line) {
  StoreNumber<&CGame::ANIMATE>(line);
  // A display that already exists has to be told of the new setting; without one, only the field
  // is set.
  if (line.game.ohDisplay) line.game.ohDisplay->SetAnimate(line.game.ANIMATE);
  return 1;
}

int LoadPlugIn(ConfigLine& line) {
  CGame& game = line.game;
  const PlugInService* service = GetPlugInService();
  // The first PLUGIN line makes the manager, and later lines and later reads of the file use the
  // same one.
  if (!game.plugInManager && service) game.plugInManager = service->create(game, kPlugInSlots);
  if (!game.plugInManager) {
    PrintLine("ERROR (ReadConfigFile PLUGIN): Could not create plugin manager");
    return 1;
  }
  // A reset reads the file again into the same manager, which passes over every library it
  // tried before; only a file named twice in one file, in any spelling, is the author's slip.
  const std::string folder = GetScenarioDir(game.scenarioID);
  // This must be worked out before the name is added to the list below, or each line would find
  // itself there. Equal text is enough; otherwise the two paths are compared as files, which
  // catches other spellings.
  const bool named = std::any_of(line.plugIns.begin(), line.plugIns.end(), [&](const auto& name) {
    return name == line.value ||
           plat::IsSameFile(JoinPath(folder, name), JoinPath(folder, line.value));
  });
  line.plugIns.emplace_back(line.value);
  // The load is asked for even when the name is a repeat. A 2 alone is normal after a reset, so
  // the warning also needs the name to have come up earlier in this read.
  if (service->load(*game.plugInManager, line.value) == 2 && named)
    PrintLine("WARNING (PlugInLoad): Plugin %s already tried; skipped", line.value);
  return 1;
}

// Commands are sent as their lines are read, so one that stands before the PLUGIN line that makes
// the manager is dropped without a message.
int SendPlugInCommand(ConfigLine& line) {
  const PlugInService* service = GetPlugInService();
  if (!line.game.plugInManager || !service) return 1;
  if (const char* reply = service->sendCommand(*line.game.plugInManager, line.value))
    PrintStringLine(reply);
  return 1;
}

// The key alone turns cheating on; a value after it is not looked at, so no line can turn it off.
int AllowCheat(ConfigLine& line) {
  line.game.CHEAT = 1;
  return 1;
}

// The handlers here parse the value themselves; CHEAT, which has none to parse, is the one row
// that uses kNothing.
constexpr KeywordReads kLine = KeywordReads::kLine;

// In the order the keys are tested; the first match sets its setting.
constexpr KeywordRule<ConfigLine> kConfigKeys[] = {
    {"CCPOINTS", kLine, StoreNumber<&CGame::CCPOINTS>},
    {"CCMINATTRIB", kLine, StoreNumber<&CGame::CCMINATTRIB>},
    {"CCMAXATTRIB", kLine, StoreNumber<&CGame::CCMAXATTRIB>},
    {"CCABMULT", kLine, StoreReal<&CGame::CCABMULT>},
    {"CCDDBMULT", kLine, StoreReal<&CGame::CCDDBMULT>},
    {"CCSAVEMOD", kLine, StoreNumber<&CGame::CCSAVEMOD>},
    {"CCWEIGHTMULT", kLine, StoreWeightMult},
    {"PCATTRIBMOD", kLine, StoreNumber<&CGame::PCATTRIBMOD>},
    {"STARTMAP", kLine, StoreNumber<&CGame::STARTMAP>},
    {"WIN", kLine, StoreWin},
    {"FOOD", kLine, StoreNumber<&CGame::FOOD>},
    {"NOFOODDAMAGE", kLine, StoreNumber<&CGame::NOFOODDAMAGE>},
    {"OFFER", kLine, StoreNumber<&CGame::OFFER>},
    {"FPTURNINGFREE", kLine, StoreNumber<&CGame::FPTURNINGFREE>},
    {"ITEMTERRAINCAP", kLine, StoreNumber<&CGame::ITEMTERRAINCAP>},
    {"NOEVILXP", kLine, StoreBit<&CGame::optionFlags, kOptionNoEvilXP>},
    {"VERBOSITY", kLine, StoreNumber<&CGame::VERBOSITY>},
    {"TEXTPAUSE", kLine, StoreNumber<&CGame::TEXTPAUSE>},
    {"STATS", kLine, StoreNumber<&CGame::STATS>},
    {"SBFIELD", kLine, StoreSBField},
    {"STRREADY", kLine, StoreText<&CGame::STRREADY>},
    {"STRWEAR", kLine, StoreText<&CGame::STRWEAR>},
    {"EQUIPTYPE", kLine, StoreNumber<&CGame::EQUIPTYPE>},
    {"FXATTACK", kLine, StoreNumber<&CGame::FXATTACK>},
    {"FXDELAY", kLine, StoreNumber<&CGame::FXDELAY>},
    {"AIDIAGONAL", kLine, StoreNumber<&CGame::AIDIAGONAL>},
    {"AIMOVETYPE", kLine, StoreNumber<&CGame::AIMOVETYPE>},
    {"AIATTACKTYPE", kLine, StoreAIAttackType},
    {"AIRETREATTYPE", kLine, StoreNumber<&CGame::AIRETREATTYPE>},
    {"AINOWANDERFREQ", kLine, StoreNumber<&CGame::AINOWANDERFREQ>},
    {"AIDOGROUPRETREAT", kLine, StoreBit<&CGame::aiFlags, kAIDoGroupRetreat>},
    {"AIDOGROUPDISBAND", kLine, StoreBit<&CGame::aiFlags, kAIDoGroupDisband>},
    {"VISIBILITY", kLine, StoreNumber<&CGame::VISIBILITY>},
    {"WIND", kLine, StoreNumber<&CGame::WIND>},
    {"WINDCALM", kLine, StoreNumber<&CGame::WINDCALM>},
    {"VMTYPE", kLine, StoreNumber<&CGame::VMTYPE>},
    {"VMCHARTILE", kLine, StoreNumber<&CGame::VMCHARTILE>},
    {"TURNSCRIPTDELETE", kLine, StoreBit<&CGame::optionFlags, kOptionTurnScriptDelete>},
    {"ANIMATE", kLine, StoreAnimate},
    {"VMANIMATE", kLine, StoreNumber<&CGame::VMANIMATE>},
    {"FINDENEMYDIST", kLine, StoreNumber<&CGame::FINDENEMYDIST>},
    {"ATTACKERSDEFENDED", kLine, StoreBit<&CGame::aiFlags, kAIAttackersDefended>},
    {"GROUPRETREAT", kLine, StoreNumber<&CGame::GROUPRETREAT>},
    {"RETREATCHECKDELAY", kLine, StoreNumber<&CGame::RETREATCHECKDELAY>},
    {"RETREATCHECKXP", kLine, StoreNumber<&CGame::RETREATCHECKXP>},
    {"RETREATCHECKBASEXP", kLine, StoreRetreatBaseXP},
    {"RETREATCHECKDISTINC", kLine, StoreNumber<&CGame::RETREATCHECKDISTINC>},
    {"ZOOMENEMIES", kLine, StoreZoomEnemies},
    {"ZMSCREENLOCK", kLine, StoreBit<&CGame::optionFlags, kOptionZMScreenLock>},
    {"LIGHTRATE", kLine, StoreLightRate},
    {"POISONRATE", kLine, StorePoisonRate},
    {"TRAPUNSKILLED", kLine, StoreNumber<&CGame::TRAPUNSKILLED>},
    {"CFSAVE", kLine, StoreNumber<&CGame::CFSAVE>},
    {"PLUGIN", kLine, LoadPlugIn},
    {"PLUGINCMD", kLine, SendPlugInCommand},
    {"CHEAT", KeywordReads::kNothing, AllowCheat},
    {"PARTY", kLine, StoreNumber<&CGame::PARTY>},
};

}  // namespace

// Looks up each line's key in the table and hands its value to the handler found; an unknown key
// is passed over. The settings are changed in place as the lines come, so a later line overrides
// an earlier one for the same setting. The result is that of ReadConfigLines.
int ReadConfigFile(CGame& game) {
  const std::string path = GetScenarioDir(game.scenarioID) + "\\scenario1.dat";
  // Starts empty for each read, so names from an earlier read do not count as repeats.
  std::vector<std::string> plugIns;
  bool used = false;
  const int read =
      ReadConfigLines(path.c_str(), [&game, &plugIns, &used](const char* key, const char* value) {
        if (const KeywordRule<ConfigLine>* rule =
                FindKeywordRule(std::span<const KeywordRule<ConfigLine>>(kConfigKeys), key)) {
          ConfigLine line{game, value, plugIns};
          // The handler's result is not used: a bad value prints its message at most, and reading
          // goes on with the next line.
          rule->handle(line);
          used = true;
        }
      });
  // The rules stay on their defaults: say so, or a scenario without its file, or with an empty
  // or damaged one, plays unnoticed.
  if (!read) PrintLine("WARNING: Could not open file: %s", path.c_str());
  // One known key is enough to prevent this warning, even if its value was refused.
  if (read && !used) PrintLine("WARNING: Nothing usable in file: %s", path.c_str());
  return read;
}

// Taken from the same table that the reader searches, so a key added there appears here as well.
std::vector<KeywordWord> ScenarioConfigKeywords() { return KeywordWordsOf(kConfigKeys); }
