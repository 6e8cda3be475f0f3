/*
 * Reads one encounter group from a scenario's egroup file and rolls it into creature counts.
 * LoadEGroup looks for the group's id, follows references to other files, and gives the keyword
 * lines after the GROUP: line to handlers that fill the group through a shared EGroupLoad. The
 * handlers insist on the primary entry coming first, because ProcessEGroup takes the first
 * occupied slot as the primary. ProcessEGroup then asks GetAmount for the number of each entry in
 * slot order, takes subtractive entries out of the primary, and last scales the counts to the
 * ADJTOTAL roll if there is one.
 */
#include "data/zoom/EGroup.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/rules/Dice.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

// Depth starts at 0, so eight references in a row are followed and a ninth is refused, which also
// ends files that refer to each other in a circle.
constexpr int kMaxNesting = 8;
// Counts are 16-bit.
constexpr int kMaxCount = 32767;

// Gives the handlers' failure value, so that a rule can print its message and stop the load in one
// return.
int Fail(const char* message) {
  PrintLine("%s", message);
  return 0;
}

// The lines of the wanted group; each keyword's values are the rest of its line.
struct EGroupLoad {
  CDataFileReader& reader;
  uint16_t id;
  CEGroup* group = nullptr;      // once its GROUP: line is found
  CEGroupEntry* last = nullptr;  // the entry read last, owned by the group
  bool primaryDefined = false;
};

CLineScan RestOfLine(EGroupLoad& l) { return CLineScan::FromFile(l.reader.GetFile()); }

// Up to n numbers ("%hd" each) into values; how many there were.
int ReadNumbers(CLineScan& line, int16_t* values, int n) {
  int read = 0;
  while (read < n && line.Short(&values[read])) ++read;
  return read;
}

// The dice of count, sides and base from the two or three numbers read.
void SetDice(CEGroupEntry* entry, const int16_t* values, int read) {
  entry->diceCount = values[0];
  entry->diceSides = values[1];
  entry->amount = read > 2 ? values[2] : 0;
}

// Takes ownership of the entry. The pointer is released only once the list has a slot for it; when
// the group is full, the unique_ptr frees it on return. The added entry becomes the one that a
// following ID: line changes.
int AddEntry(EGroupLoad& l, std::unique_ptr<CEGroupEntry> entry) {
  // An entry beyond the group's capacity has no slot to go to.
  if (!l.group->entries.AddToFreeSlot(nullptr, entry.get())) {
    PrintLine("ERROR (LoadEGroup): Group %d has room for %d entries only", l.id,
              l.group->entries.GetSize());
    return 0;
  }
  l.last = entry.release();
  return 1;
}

// One number is a plain total, more are dice: "ADJTOTAL: 40" sets the base to 40, "ADJTOTAL: 2 6
// 3" gives count 2, sides 6 and base 3, and "ADJTOTAL: 2 6" has base 0.
int ReadAdjTotal(EGroupLoad& l) {
  if (!l.group->entries.GetSize()) return Fail("ERROR (LoadEGroup): List has not been defined");
  CLineScan line = RestOfLine(l);
  int16_t values[3] = {};
  const int read = ReadNumbers(line, values, 3);
  if (read < 1) return Fail("ERROR (LoadEGroup/ADJTOTAL): Use 1 or 3 params");
  if (read == 1) {
    l.group->adjBase = values[0];
  } else {
    l.group->adjCount = values[0];
    l.group->adjSides = values[1];
    l.group->adjBase = read > 2 ? values[2] : 0;
  }
  return 1;
}

int ReadPrimary(EGroupLoad& l) {
  if (!l.group->entries.GetSize()) return Fail("ERROR (LoadEGroup): List has not been defined");
  if (l.primaryDefined) return Fail("ERROR (LoadEGroup): Primary entry already defined");
  CLineScan line = RestOfLine(l);
  int16_t values[3] = {};
  const int read = ReadNumbers(line, values, 3);
  if (read < 1) return Fail("ERROR (LoadEGroup/P): Use 1 or 3 params");
  std::unique_ptr<CEGroupEntry> entry(new (std::nothrow) CEGroupEntry);
  if (!entry) return 0;
  if (read == 1) {
    entry->kind = egkind::FIXED;
    entry->amount = values[0];
  } else {
    entry->kind = egkind::DICE;
    SetDice(entry.get(), values, read);
  }
  if (!AddEntry(l, std::move(entry))) return 0;
  // Set only after AddEntry succeeded, so for S: and ID: lines the flag also promises that l.last
  // is not null.
  l.primaryDefined = true;
  return 1;
}

// "S- 50 12 4" is there half the time and takes 4 creatures out of the primary, as id 12. "% 0 12
// 1 6 20" is there at every roll, with one six-sided die plus 20 as the percentage of the primary
// amount.
int ReadSecondary(EGroupLoad& l) {
  if (!l.primaryDefined) return Fail("ERROR (LoadEGroup): Primary entry not defined");
  CLineScan line = RestOfLine(l);
  std::string type;
  line.Word(&type);
  // The chance, the id and the amount, or the dice.
  int16_t values[5] = {};
  // An empty type counts as no numbers and fails on the next line.
  const int read = type.empty() ? 0 : ReadNumbers(line, values, 5);
  if (read < 3) return Fail("ERROR (LoadEGroup/S): Use 4 or 6 params");
  const bool percent = type == "%" || type == "%-";
  if (!percent && type != "S" && type != "S-") {
    PrintLine("ERROR (LoadEGroup/S): Invalid type %s", type.c_str());
    return 0;
  }
  std::unique_ptr<CEGroupEntry> entry(new (std::nothrow) CEGroupEntry);
  if (!entry) return 0;
  entry->subtractive = type.back() == '-' ? 1 : 0;
  entry->chance = uint16_t(values[0]);
  entry->id = uint16_t(values[1]);
  if (read == 3) {
    // A percentage given as one number leaves the dice count at 0 and serves as the base.
    entry->kind = percent ? egkind::PERCENT : egkind::FIXED;
    entry->amount = values[2];
  } else {
    entry->kind = percent ? egkind::PERCENT : egkind::DICE;
    // The dice follow the chance and the id, hence the 2 taken off both the pointer and the count.
    SetDice(entry.get(), values + 2, read - 2);
  }
  return AddEntry(l, std::move(entry));
}

// For a primary entry this is the only source of an id, as P: carries none; for a secondary one it
// replaces the id of the S: line.
int ReadID(EGroupLoad& l) {
  if (!l.primaryDefined) return Fail("ERROR (LoadEGroup): Primary entry not defined");
  RestOfLine(l).Short(&l.last->id);
  return 1;
}

constexpr KeywordReads kLine = KeywordReads::kLine;

// The lines that open a group, or send its id to another file.
constexpr KeywordWord kGroupLine{"GROUP:", KeywordReads::kLine};
constexpr KeywordWord kFileRefLine{"FILEIDREF:", KeywordReads::kLine};

const KeywordRule<EGroupLoad> kGroupRules[] = {
    {"ADJTOTAL:", kLine, ReadAdjTotal},
    {"P:", kLine, ReadPrimary},
    {"S:", kLine, ReadSecondary},
    {"ID:", kLine, ReadID},
};

bool IsToken(const char* token, const char* word) { return std::strcmp(token, word) == 0; }

// The percent of the primary amount, to the nearest whole creature (a half rounded down), and
// at least one.
int PercentOfPrimary(int primary, int percent) {
  // 64 bits keep the product from overflowing. With a primary of 7, 50 percent makes 350 and gives
  // 3, while 51 percent makes 357 and gives 4. A primary of 0 still gives 1.
  const int64_t scaled = int64_t(primary) * percent;
  const int64_t rounded = scaled / 100 + (scaled % 100 > 50 ? 1 : 0);
  return int(std::clamp<int64_t>(rounded, 1, kMaxCount));
}

}  // namespace

// named is only ever set to true here, so the caller has to start it as false. It is set as soon
// as the id turns up, before the group's own lines can fail.
std::unique_ptr<CEGroup> LoadEGroup(int scenarioID, int fileNumber, uint16_t id, int depth,
                                    bool* named) {
  const std::string path =
      GetScenarioDir(scenarioID) + "\\egroup" + std::to_string(fileNumber) + ".dat";
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) {
    DBGMessage("Could not open %s", path.c_str());
    return nullptr;
  }
  std::unique_ptr<CEGroup> group;
  EGroupLoad load{reader, id};
  while (const char* token = reader.NextToken()) {
    const bool groupLine = IsToken(token, kGroupLine.keyword);
    if (groupLine || IsToken(token, kFileRefLine.keyword)) {
      // The next group's line ends the one read.
      if (group) break;
      CLineScan line = CLineScan::FromFile(reader.GetFile());
      // The second number is the entry capacity on a GROUP: line and the file number on a
      // FILEIDREF: line.
      uint16_t found = 0, value = 0;
      if (line.Short(&found)) line.Short(&value);
      if (found == id && named) *named = true;
      if (found == id && groupLine) {
        group.reset(new (std::nothrow) CEGroup);
        // Without a capacity the list is not initialised; P: and ADJTOTAL: test its size for that.
        if (!group || (value && !group->entries.Init(BoundListSize(value)))) return nullptr;
        load.group = group.get();
      } else if (found == id) {
        if (depth >= kMaxNesting) {
          PrintLine("ERROR (LoadEGroup FILEIDREF): Too many nested references");
          return nullptr;
        }
        return LoadEGroup(scenarioID, value, id, depth + 1, named);
      }
    } else if (group) {
      // Reached only once the wanted group is open, so the handlers can use l.group without a
      // check. Unknown keywords are passed over.
      const KeywordRule<EGroupLoad>* rule = FindKeywordRule<EGroupLoad>(kGroupRules, token);
      if (rule && !rule->handle(load)) return nullptr;
    }
    reader.SkipLine();
  }
  return group;
}

// A result of 1 with amount 0 means no creatures, not an error. The primary has to be passed
// first, with the same primaryAmount as the entries after it, or a PERCENT entry fails.
int GetAmount(std::optional<int>* primaryAmount, const CEGroupEntry& entry, bool primary,
              int* out) {
  *out = 0;
  if (!primary && entry.chance >= 1 && entry.chance <= 99 && !PercentChance(entry.chance)) return 1;
  switch (entry.kind) {
    case egkind::FIXED:
      *out = entry.amount;
      break;
    case egkind::DICE:
      *out = DiceRoll(entry.diceCount, entry.diceSides, entry.amount);
      break;
    case egkind::PERCENT:
      if (primary) {
        PrintLine("ERROR (GetAmount): Entry type 3 not allowed for primary entry");
        return 0;
      }
      if (!primaryAmount->has_value()) {
        PrintLine("ERROR (GetAmount): Primary entry not yet processed");
        return 0;
      }
      *out = PercentOfPrimary(**primaryAmount,
                              DiceRoll(entry.diceCount, entry.diceSides, entry.amount));
      return 1;
    default:
      PrintLine("ERROR (GetAmount): Entry type %d not defined", entry.kind);
      return 0;
  }
  // Kept as rolled, before ProcessEGroup holds the amount to 0 and up.
  if (primary) *primaryAmount = *out;
  return 1;
}

// list and total are written only on success; after a 0 they are as the caller left them.
int ProcessEGroup(std::unique_ptr<ZMSpecList>* list, int* total, const CEGroup& group,
                  uint16_t defaultID) {
  std::unique_ptr<ZMSpecList> specs(new (std::nothrow) ZMSpecList);
  // An entry makes at most one spec, so as many slots as the group has are enough.
  if (!specs || !specs->Init(group.entries.GetSize())) return 0;
  std::optional<int> primaryAmount;
  ZMEncSpec* primarySpec = nullptr;
  int sum = 0;
  bool primary = true;
  for (int slot = 0; slot < group.entries.GetSize(); ++slot) {
    const CEGroupEntry* entry = group.entries.GetAt(slot);
    if (!entry) continue;
    int amount = 0;
    if (!GetAmount(&primaryAmount, *entry, primary, &amount)) return 0;
    if (primary && entry->subtractive) {
      PrintLine("ERROR (ProcessEGroup): Subtractive flag not allowed for primary entry");
      return 0;
    }
    // Dice with a negative base may roll below 0: no creatures.
    amount = std::clamp(amount, 0, kMaxCount);
    // The creatures change kind while the total stays: a primary of 10 with 3 taken out becomes 7
    // and 3. One primary creature is always left, so 12 asked of 10 takes 9, and a primary of 1
    // gives up none.
    if (entry->subtractive && primarySpec) {
      const int kept = primarySpec->count;
      if (kept > amount) {
        primarySpec->count = int16_t(kept - amount);
      } else {
        amount = kept - 1;
        primarySpec->count = 1;
      }
    } else if (entry->subtractive) {
      amount = 0;  // no primary creatures to take them from
    }
    if (amount) {
      const uint16_t id = primary && !entry->id ? defaultID : entry->id;
      std::unique_ptr<ZMEncSpec> spec(new (std::nothrow) ZMEncSpec{id, int16_t(amount)});
      if (!spec || !specs->AddToFreeSlot(nullptr, spec.get())) return 0;
      // Stays null when the primary came to 0. The list owns the spec, so the pointer holds for
      // later subtractions.
      if (primary) primarySpec = spec.get();
      spec.release();
      // Subtracted creatures were already counted with the primary.
      if (!entry->subtractive) sum = std::min(sum + amount, kMaxCount);
    }
    primary = false;
  }

  // A sum above 0 is also needed for the division below.
  if ((group.adjBase || group.adjCount) && sum > 0) {
    const int target = DiceRoll(group.adjCount, group.adjSides, group.adjBase);
    if (target > 0 && target != sum) {
      int scaled = 0;
      ZMEncSpec* first = nullptr;
      for (int slot = 0; slot < specs->GetSize(); ++slot) {
        ZMEncSpec* spec = specs->GetAt(slot);
        if (!spec) continue;
        // The division drops fractions: counts of 5 and 2, scaled from 7 to 10, become 7 and 2,
        // and the missing 1 goes to the first spec, which ends at 8. No kind is scaled away, as 1
        // is the least.
        spec->count =
            int16_t(std::clamp<int64_t>(int64_t(spec->count) * target / sum, 1, kMaxCount));
        scaled += spec->count;
        if (!first) first = spec;
      }
      if (first && scaled < target)
        first->count = int16_t(std::min(first->count + (target - scaled), kMaxCount));
      sum = std::min(target, kMaxCount);
    }
  }
  if (!sum) return 0;
  *list = std::move(specs);
  *total = sum;
  return 1;
}

// GROUP: and FILEIDREF: are matched by LoadEGroup itself and are not in the rule table, so they
// are added here.
std::vector<KeywordWord> EGroupFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kGroupLine, kFileRefLine}, kGroupRules);
}
