// The party's files in the current save folder: party.dat naming the occupied slots and the
// active member, each member's pc.dat (slot 1) or pc<i>.dat, and the pcid<id>.dat of former
// members who stand on a map as creatures.
#include <algorithm>
#include <new>
#include <string>

#include "data/LineWriter.h"
#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/VPList.h"
#include "world/FileKeywords.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/party/Party.h"

namespace {

constexpr const char* kMagicLine = "QUENDALIRAFILE DATA V1";

std::string PartyFilePath(int scenarioID) {
  return MakeSaveDirFilePath(scenarioID, SaveFile::kParty);
}

// Slot 1 keeps the single character's file, so a save made before the party loads the same.
std::string MemberFilePath(int scenarioID, int slot) {
  return MakeSaveDirFilePath(scenarioID, slot == 1 ? SaveFile::kCharacter : SaveFile::kMember,
                             uint32_t(slot));
}

// A party being read: every member loaded becomes the active character for its load and is then
// stored in its slot, the list its only owner until the load ends.
class PartyLoad {
 public:
  PartyLoad(CGame& game, CDataFileReader& reader, CVPList* list)
      : game_(game), reader_(reader), list_(list) {}

  int ReadMember() {
    const char* text = reader_.ReadRestOfLine();
    if (!text) return Fail("Could not read line");
    CLineScan line(text, CLineScan::kFormatted);
    uint16_t slot = 0;
    if (!line.Short(&slot)) return Fail("Argument underrun");
    const int loaded = slot == 1
                           ? game_.CreatePC()
                           : game_.CreatePCFromFile(MemberFilePath(game_.scenarioID, slot).c_str());
    if (!loaded || !game_.activeChar) {
      PrintLine("ERROR (LoadParty PC): Failed to load character %d", slot);
      return Fail();
    }
    // A slot given twice would lose the member already in it.
    if (slot < 1 || slot > list_->GetSize() || list_->GetAt(slot - 1)) {
      PrintLine("ERROR (LoadParty PC): Failed to add to party character %d", slot);
      return Fail();
    }
    CPCRecord* member = game_.activeChar.release();
    list_->Set(slot, member);
    if (member->creature && member->creature->hp < 1) member->creature->stateOff = 1;
    last_ = member;
    if (!first_) first_ = member;
    return 1;
  }
  int MarkActive() {
    if (last_) active_ = last_;
    return 1;
  }
  // The member to make active; null when the file named none.
  CPCRecord* Chosen() const { return active_ ? active_ : first_; }

 private:
  int Fail(const char* text = nullptr) {
    if (text) PrintLine("ERROR (LoadParty PC): %s", text);
    game_.activeChar.reset();  // the member being loaded, never one of the list
    return 0;
  }

  CGame& game_;
  CDataFileReader& reader_;
  CVPList* list_;
  CPCRecord *first_ = nullptr, *last_ = nullptr, *active_ = nullptr;
};

const KeywordRule<PartyLoad> kPartyRules[] = {
    {"PC:", KeywordReads::kLine, [](PartyLoad& load) { return load.ReadMember(); }},
    {"ACTIVE", KeywordReads::kNothing, [](PartyLoad& load) { return load.MarkActive(); }},
};

}  // namespace

int SaveParty(CGame& game, const CVPList* party) {
  if (!party || party->GetSize() < 1) return 1;
  const std::string path = PartyFilePath(game.scenarioID);
  FilePtr file(AOpenFile(path.c_str(), "w"));
  if (!file) {
    PrintLine("ERROR (SaveParty): Could not open file: %s", path.c_str());
    return 0;
  }
  CLineWriter out(file.get());
  out.Line("%s", kMagicLine);
  out.Line("%s", "");
  out.Line("LIST: %d", party->GetSize());
  for (int slot = 1; slot <= party->GetSize(); ++slot) {
    const CPCRecord* member = GetPartyMember(party, slot);
    if (!member) continue;
    out.Line("PC: %d", slot);
    out.Word("ACTIVE", member == game.activeChar.get());
    const std::string memberPath = MemberFilePath(game.scenarioID, slot);
    if (!SavePC(*member, memberPath.c_str())) {
      PrintLine("ERROR (SaveParty): Save failed for character %d (%s)", slot, memberPath.c_str());
      return 0;
    }
  }
  return out.ok() ? 1 : 0;
}

CVPList* LoadParty(CGame& game) {
  CDataFileReader reader;
  if (!reader.Open(PartyFilePath(game.scenarioID).c_str())) return nullptr;
  auto* list = new (std::nothrow) CVPList;
  if (!list) {
    PrintLine("ERROR (LoadParty): Failed to create party object");
    return nullptr;
  }
  int size = 0;
  // No slot beyond the party maximum: the walks over the party count slots in a byte.
  if (!reader.ReadLISTSize(&size) || !list->Init(std::min(size, int(game.PARTY)))) {
    PrintLine("ERROR (LoadParty): Failed to get list");
    delete list;
    return nullptr;
  }
  PartyLoad load(game, reader, list);
  if (!ReadKeywordLines<PartyLoad>(reader, kPartyRules, load)) {
    FreePartyList(list);
    return nullptr;
  }
  if (CPCRecord* chosen = load.Chosen()) {
    game.activeChar.reset(chosen);  // shared with the list, which the game takes next
    if (chosen->creature && chosen->creature->def) game.pcTile = chosen->creature->def->tile;
  }
  return list;
}

int CGame::CleanUpPartyFiles() {
  if ((partyFlags & kPartyDisbanded) && !party) {
    const std::string path = PartyFilePath(scenarioID);
    if (AFileExists(path.c_str())) ARemoveFile(path.c_str());
    for (int slot = 2; slot <= PARTY; ++slot) {
      const std::string member = MemberFilePath(scenarioID, slot);
      if (AFileExists(member.c_str())) ARemoveFile(member.c_str());
    }
  }
  partyFlags &= uint8_t(~kPartyDisbanded);
  return 1;
}

std::string CGame::GetPCIDPath(uint16_t charID) const {
  return MakeSaveDirFilePath(scenarioID, SaveFile::kFormerMember, charID);
}

int CGame::SaveCreaturePCData() {
  if (!(partyFlags & kPartyFormerMembers)) return 1;
  int result = 1;
  for (int position = 1; creatures && position <= creatures->GetSize(); ++position) {
    const CCreatureObj* creature = AtPosition(creatures.get(), position);
    const CPCRecord* former = creature && creature->def ? creature->def->pcRecord : nullptr;
    if (!former) continue;
    const std::string path = GetPCIDPath(former->charID);
    if (!SavePC(*former, path.c_str())) {
      PrintLine("ERROR (SaveCreaturePCData): Save failed for %s", path.c_str());
      result = 0;
    }
  }
  return result;
}

std::vector<KeywordWord> PartyDatKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kListHeader}, kPartyRules);
}
