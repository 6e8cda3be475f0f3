#include "shell/cheat/CheatParty.h"

#include <memory>
#include <string>

#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/VPList.h"
#include "shell/cheat/CheatNames.h"
#include "shell/creation/CreateCharacter.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

constexpr size_t kPathSize = 260;
constexpr const char* kSaveFolder = "save";

// The typed name as a path inside the save folder, or as typed when it holds a backslash; an
// empty path for a name that leaves the working folder.
std::string CharacterFilePath(const char* name) {
  char path[kPathSize];
  if (!TypedNameStaysInside(name) || !MakeFilePath(path, sizeof path, name, kSaveFolder)) return "";
  return path;
}

// A character read from the file as a record of its own; the active character and the tile
// and step sound it set stay as they were. Null after "ERROR: Failed to load".
std::unique_ptr<CPCRecord> LoadMember(CGame& game, const std::string& path) {
  if (path.empty()) {
    PrintLine("ERROR: Failed to load");
    return nullptr;
  }
  CPCRecord* active = game.activeChar.release();
  const uint16_t tile = game.pcTile;
  const int16_t stepSound = game.stepSound;
  const int made = game.CreatePCFromFile(path.c_str());
  std::unique_ptr<CPCRecord> member(game.activeChar.release());
  game.activeChar.reset(active);
  game.pcTile = tile;
  game.stepSound = stepSound;
  if (!made) {
    PrintLine("ERROR: Failed to load");
    return nullptr;
  }
  return member;
}

bool IsPlayable(const CPCRecord& member) {
  return member.creature && member.creature->def && member.creature->def->maxHP > 0;
}

bool HasMemberBeyond(const CVPList* party, int size) {
  for (int slot = size + 1; party && slot <= party->GetSize(); ++slot)
    if (GetPartyMember(party, slot)) return true;
  return false;
}

}  // namespace

int CheatPartyAdd(CGame& game) {
  if (!game.party && !game.PARTY) {
    PrintLine("Party not allowed in this scenario");
    return 1;
  }
  PrintNoNewLine("File? ");
  char* text = nullptr;
  if (!GetStringDefault(&text, nullptr)) return 1;
  std::unique_ptr<CPCRecord> member = LoadMember(game, CharacterFilePath(text));
  if (!member) return 0;
  if (!IsPlayable(*member)) {
    PrintLine("ERROR: Invalid character");
    return 0;
  }
  if (!game.CreateParty() || !game.party) {
    PrintLine("ERROR: Could not create party");
    return 0;
  }
  if (!game.party->AddToFreeSlot(nullptr, member.get())) {
    PrintLine("ERROR: Failed to add new char (reached party maximum of %d?)", game.PARTY);
    return 0;
  }
  CPCRecord* added = member.release();  // the party list's now
  PrintNoNewLine("ID (0 for none)? ");
  if (!GetUShort(&added->charID)) PrintLine("ID unchanged from %d", added->charID);
  game.redrawPending = 1;
  PrintLine("Done");
  return 1;
}

int CheatPartyCreate(CGame& game) {
  std::unique_ptr<CPCRecord> pc;
  const int made = CreateCharacter(game, &pc);
  if (made != 1) {
    game.RedrawAll();
    PrintNewLine();
    return made == 2 ? 1 : 0;
  }
  for (;;) {
    PrintNoNewLine("File? ");
    char* text = nullptr;
    if (!GetStringDefault(&text, nullptr)) return 1;
    const std::string name = text;  // the input buffer is read again below
    const std::string path = CharacterFilePath(name.c_str());
    if (path.empty()) continue;
    if (AFileExists(path.c_str())) {
      PrintLine("Save to: %s", path.c_str());
      PrintNoNewLine("File exists, overwrite? ");
      if (!GetYesNo()) continue;
    }
    if (!SavePC(*pc, path.c_str())) return 0;
    if (path != name) PrintLine("%s", path.c_str());
    PrintLine("Done");
    return 1;
  }
}

int CheatPartyMaxSize(CGame& game) {
  PrintLine("Current max party size: %d", game.PARTY);
  PrintNoNewLine("New value? ");
  uint8_t size = 0;
  if (!GetByte(&size) || !size) return 1;
  if (size < game.PARTY) {
    PrintLine(
        "This will reduce the party size which will cause problems for any existing party "
        "members that are beyond the new limit (including leaking memory).  Any such party "
        "members should first be removed or deleted.");
    // Dropped from the list, a member would be lost with every slot that still names it.
    if (HasMemberBeyond(game.party, size)) {
      PrintLine("Remove the party members beyond slot %d first", size);
      return 1;
    }
    PrintNoNewLine("Are you sure that you wish to proceed? ");
    if (!GetYesNo()) return 1;
  }
  if (game.party && !game.party->Resize(size)) return 0;
  game.PARTY = size;
  PrintLine("Done");
  return 1;
}

int CheatPartySplit(CGame& game) {
  if (!game.party) {
    PrintLine("No party!");
    return 1;
  }
  if (game.splitSlot) {
    PrintLine("UNSPLIT");
    game.RestoreActiveChar();
    game.RedrawAll();
    return game.PulseActiveChar();
  }
  PrintNoNewLine("SPLIT -- ");
  uint8_t direction = 0;
  if (!GetDirectionIndexInput(&direction)) return 1;
  return game.SplitPartyAndRedraw(direction) == 1;
}
