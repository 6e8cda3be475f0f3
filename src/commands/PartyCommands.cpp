/*
 * Runs the two script commands that work on the party. A Party line is read left to right: some
 * options select a member, and later ones on the same line test, move or activate that selection,
 * so their order matters. PartyIterator makes one step of a loop at each run and keeps its place
 * between runs in an iterator object held by the game's scriptObject; -INIT creates it, and the
 * step that finds no further member clears it, settles the active character and jumps to the end
 * tag. Switching characters also moves state between the party fields of CGame and the members'
 * figures.
 */
#include "commands/PartyCommands.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "commands/CommandArgs.h"
#include "commands/OptionLine.h"
#include "data/KeywordValues.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextOps.h"
#include "framework/VPList.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/party/Party.h"

namespace {

// An option's outcome: go on with the next, the error exit taken, the command over with
// success, or over with failure and no error line.
namespace Step {
// Failed and Refused share one value, so the engine sees the same failure; they differ in whether
// an error was reported. End counts as success.
constexpr int Next = kOptionGoOn, Failed = kOptionFailed, End = kOptionDone,
              Refused = kOptionFailed;
}

// Slots count from 1, so a splitSlot of 0 means the party moves as one.
bool IsSplit(const CGame& game) { return game.party && game.splitSlot; }

// The member takes over from the active character, whose figure keeps the party's state; the
// party position follows the member when asked.
void MakeActive(CGame& game, CPCRecord* member, bool takePosition) {
  // This must come first: after SetActiveChar the old character is no longer the active one, and
  // its state could not be stored in its figure.
  game.StoreActiveFigure();
  game.SetActiveChar(member);
  const CCreatureObj* figure = member->creature;
  // A member without a figure still becomes active, but the party's tile, delay and position then
  // stay as they were.
  if (!figure) return;
  if (figure->def) game.pcTile = figure->def->tile;
  game.delayTurns = figure->delay;
  if (takePosition) {
    game.pcX = figure->x;
    game.pcY = figure->y;
  }
}

// A file word that stays inside the scenario folder: no root, no drive or other ":" prefix and
// no ".." component.
bool IsScenarioFileWord(std::string_view word) {
  if (word.empty() || word.front() == '\\' || word.front() == '/') return false;
  if (word.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  // The word is checked component by component. "a\..\b" splits into "a", ".." and "b" and is
  // refused at the second, while "a..b" is one component and passes. A trailing separator leaves
  // an empty last part, which is allowed.
  while (start <= word.size()) {
    const size_t end = word.find_first_of("\\/", start);
    const std::string_view part =
        word.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// The active character and the party tile set aside while CreatePCFromFile builds a record in
// their place, and back on every way out; the record built is handed over.
class AsideForALoad {
 public:
  // Releasing the pointer empties the game's slot without destroying the character, so a record
  // built in that slot cannot delete the active one. Until the destructor runs, active_ is the
  // owner.
  explicit AsideForALoad(CGame& game)
      : game_(game), active_(game.activeChar.release()), tile_(game.pcTile) {}
  ~AsideForALoad() {
    // On success Load has moved the new record out, so the slot is empty here and putting the old
    // character back destroys nothing.
    game_.activeChar.reset(active_);
    game_.pcTile = tile_;
  }
  AsideForALoad(const AsideForALoad&) = delete;
  AsideForALoad& operator=(const AsideForALoad&) = delete;

  std::unique_ptr<CPCRecord> Load(const std::string& path) {
    if (!AFileExists(path.c_str()) || !game_.CreatePCFromFile(path.c_str())) {
      // A failed load may leave a record in the slot; it is destroyed here.
      game_.activeChar.reset();
      return nullptr;
    }
    return std::move(game_.activeChar);
  }

 private:
  CGame& game_;
  CPCRecord* active_;
  uint16_t tile_;
};

// One Party line: the selection and the start slot live as long as the line, and each option
// is a member run with the argument index on the option.
class PartyLine : OptionLine {
 public:
  PartyLine(CGame& game, CScriptEngine& engine, CScriptLine& line)
      : OptionLine("Party", game, engine, line) {}

  int Run();

  // The bound must match the list below. A larger one leaves empty rules at the end, which the
  // static_assert behind kOptionWordsOf rejects; a smaller one does not compile.
  static const OptionRule<PartyLine> kOptions[34];

 private:
  int Error(const char* option, const char* message) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party %s): %s", option, message);
    return Step::Failed;
  }
  int Failed() { return ScriptErrorExit(engine_), Step::Failed; }
  // The jump to the tag text; the command ends after it when asked.
  int Jump(const char* option, const char* tag, bool end);
  // The placed creature of a creature value: the target creature for 0.
  CCreatureObj* CreatureArg(int position) const;

  // Selection.
  int AddPC();
  int GetPPC();
  int GetTargetPosPC();
  int GetClassPC();
  int GetAChar();
  int GetOAChar();
  int Select();
  // Tests.
  int Check();
  int CheckSplit();
  int CheckID();
  int CheckPC();
  int CheckIsAChar();
  int CheckPCDead();
  int CheckSaveSPC();
  int CheckItem();
  // Actions.
  int MoveByDef();
  int StartChar();
  int CToPC();
  int PName();
  int SetAmount();
  int SetUpAChar();
  int UpdateAChar();
  int SetAChar();
  int ACharToTarget();
  int TargetToAChar();
  int SetCreature();
  int UISetAChar();
  int SetCheckDeath();
  int SetUpCharDeath();
  int CharDeathMessage();
  int Split();
  int SetSplit();
  int SplitEndTurns();
  int SwapPos();

  // ADDPC's record from the target creature or the file word, or null after its message.
  std::unique_ptr<CPCRecord> LoadMember(const char* file, uint16_t id, int* step);
  int PartyFull();

  // Not owned: it points at a party member or at the active character. It is null until an option
  // selects somebody, and a selection that finds nobody sets it back to null.
  CPCRecord* selected_ = nullptr;
  // Where -MOVEBYDEF begins, so -STARTCHAR must stand before it on the line.
  uint8_t startSlot_ = 1;
};

// With `end` false the remaining options of the line still run although the engine has been sent
// to the tag; with `end` true the line stops there. -CHECK, -CHECKSPLIT, -CHECKID and
// -CHECKSAVESPC go on, the other tests end the line.
int PartyLine::Jump(const char* option, const char* tag, bool end) {
  if (!engine_.GotoTag(tag)) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party %s): Invalid tag %s", option, TextArg(tag));
    return Step::Failed;
  }
  return end ? Step::End : Step::Next;
}

CCreatureObj* PartyLine::CreatureArg(int position) const {
  return position ? AtPosition(game_.creatures.get(), position) : game_.scriptCreature;
}

int PartyLine::PartyFull() {
  PrintLine(
      "PARTY SYSTEM: Failed to add new character.  If you have reached this scenario's party "
      "maximum (%d), you may be able to remove a character and try again.",
      int(game_.PARTY));
  // The state change is how the script learns of the full party; the command itself ends as a
  // success and skips its remaining options.
  engine_.SetState(sstate::INC);
  return Step::End;
}

// SAVED takes the record that the target creature's definition owns or, failing that, loads the
// file kept for the id. Any other word names a file in the scenario folder: with scenario 7, "BOB"
// gives "DATA7\BOB". Whenever the result is null, `step` has been set to what the option must
// return.
std::unique_ptr<CPCRecord> PartyLine::LoadMember(const char* file, uint16_t id, int* step) {
  std::string path;
  if (IsWord(file, "SAVED")) {
    CCreatureObj* creature = game_.scriptCreature;
    if (!creature) {
      *step = Step::Refused;
      return nullptr;
    }
    CCreatureDef* def = creature->def;
    if (def && def->pcRecord && (def->defFlags & kDefOwnsPCRecord)) {
      // A full party leaves the record where it is.
      if (CountPartyMembers(game_.party, 1) >= game_.party->GetSize()) {
        *step = PartyFull();
        return nullptr;
      }
      // Pointer and ownership flag are cleared together, so the definition does not go on claiming
      // a record that the party will own. The full-party test has to come before this: AddPC
      // destroys a record that finds no slot.
      std::unique_ptr<CPCRecord> record(def->pcRecord);
      def->pcRecord = nullptr;
      def->defFlags &= uint8_t(~kDefOwnsPCRecord);
      return record;
    }
    path = game_.GetPCIDPath(id);
  } else if (IsScenarioFileWord(file)) {
    path = "DATA" + std::to_string(game_.scenarioID) + "\\" + file;
  }
  std::unique_ptr<CPCRecord> record;
  // The temporary is destroyed at the end of this statement, so the active character and the party
  // tile are back before the result is looked at. A refused file word leaves the path empty and
  // ends in the same message as a failed load.
  if (!path.empty()) record = AsideForALoad(game_).Load(path);
  if (!record) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party -ADDPC): Failed to load %s", file);
    *step = Step::Failed;
  }
  return record;
}

int PartyLine::AddPC() {
  if (!game_.party) game_.CreateParty();
  if (!game_.party) return Error("-ADDPC", "Could not create party");
  // Both arguments are counted here, so the two reads below can step the index without checks of
  // their own.
  if (!args_.CheckCount("-ADDPC", 2)) return Failed();
  const char* file = line_.GetArg(++i_);
  const auto id = uint16_t(ArgInt(line_, ++i_));
  // The id has been cut to 16 bits, so 65536 is refused like 0.
  if (!id) return Error("-ADDPC", "An ID is required");
  int step = Step::Next;
  std::unique_ptr<CPCRecord> record = LoadMember(file, id, &step);
  if (!record) return step;
  int slot = 0;
  // When no slot is free, `record` still owns the character and frees it on return.
  if (!game_.party->AddToFreeSlot(&slot, record.get())) return PartyFull();
  CPCRecord* member = record.release();  // the party list's now
  // In a split party members stand on their own cells, so the newcomer is put on the current party
  // cell.
  if (IsSplit(game_) && member->creature) {
    member->creature->x = int16_t(game_.pcX);
    member->creature->y = int16_t(game_.pcY);
  }
  member->charID = id;
  // The new member becomes the selection, so options after -ADDPC on the same line act on it.
  selected_ = member;
  return Step::Next;
}

int PartyLine::GetPPC() {
  // Without a party the line ends as a success and its later options do not run; many options
  // below follow this rule.
  if (!game_.party) return Step::End;
  selected_ = GetPartyLeader(game_.party);
  return Step::Next;
}

int PartyLine::GetTargetPosPC() {
  if (!game_.party) return Step::End;
  selected_ = game_.GetPartyMemberAt(game_.scriptX, game_.scriptY);
  return Step::Next;
}

int PartyLine::GetClassPC() {
  int classID = 0;
  // The value is read before the party is tested, so a missing one is reported even when there is
  // no party.
  if (!args_.NextInt("-GETCLASSPC", &classID)) return Failed();
  if (!game_.party) return Step::End;
  selected_ = FindPartyMember(game_.party, 2, uint16_t(classID));
  return Step::Next;
}

int PartyLine::GetAChar() {
  selected_ = game_.activeChar.get();
  return Step::Next;
}

int PartyLine::GetOAChar() {
  if (!game_.party) return Step::End;
  CPCRecord* member = nullptr;
  uint8_t slot = 0, wrapped = 0;
  // `wrapped` is not looked at here, unlike in -MOVEBYDEF and the iterator, where it ends the
  // walk.
  selected_ = GetNextPartyMember(game_.party, game_.preSplitSlot, &member, &slot, &wrapped)
                  ? member
                  : nullptr;
  return Step::Next;
}

// Waits for a key and reads it in one of three ways: 0 lists the party and asks for a slot, 1 to 9
// and A to F are slots 1 to 15, and another printable key is looked up as a keyword of the script.
int PartyLine::Select() {
  if (!game_.party) return Step::End;
  const int key = GetKey();
  if (key == '0') {
    PrintLine("%s", "");
    DisplayPartyList(game_.party, 0);
    PrintNoNewLine("Which? ");
    uint8_t slot = 0;
    if (!GetByte(&slot)) return Step::End;
    selected_ = GetPartyMember(game_.party, slot);
    return Step::Next;
  }
  int slot = 0;
  if (key >= '1' && key <= '9') slot = key - '0';
  // A gives 10 and C gives 12. The letters A to F are used up here, so they do not reach the
  // keyword lookup below.
  if (key >= 'A' && key <= 'F') slot = key - 'A' + 10;
  if (slot) {
    PrintLine("%d", slot);
    selected_ = GetPartyMember(game_.party, slot);
    return Step::Next;
  }
  const int printable = FilterPrintableKey(key);
  // A key without a printable character, or one that matches no keyword, leaves the selection as
  // it was and the line goes on.
  if (!(printable & 0xFF)) return Step::Next;
  const char text[2] = {char(printable), 0};
  const uint16_t tag = engine_.FindKeyWord(text);
  if (!tag) return Step::Next;
  if (!engine_.JumpToTag(tag)) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party -SELECT): Invalid tag %d", int(tag));
    return Step::Failed;
  }
  // The key was an answer to the script and selected nobody, so the options that would act on a
  // selection are skipped.
  return Step::End;
}

int PartyLine::Check() {
  const char* tag = nullptr;
  if (!args_.NextString("-CHECK", &tag)) return Failed();
  bool inverted = false;
  tag = ConditionArg(tag, &inverted);
  // The jump is taken when the condition and the inversion differ: a party with a plain tag jumps,
  // a party with an inverted tag does not. -CHECKPC and -CHECKITEM use the same comparison.
  return (game_.party != nullptr) != inverted ? Jump("-CHECK", tag, false) : Step::Next;
}

int PartyLine::CheckSplit() {
  const char* tag = nullptr;
  if (!args_.NextString("-CHECKSPLIT", &tag)) return Failed();
  bool inverted = false;
  tag = ConditionArg(tag, &inverted);
  if (IsSplit(game_) == inverted) return Step::Next;
  // STOP is not looked up as a tag: it ends the line as a success when the test holds.
  return IsWord(tag, "STOP") ? Step::End : Jump("-CHECKSPLIT", tag, false);
}

int PartyLine::CheckID() {
  if (!args_.CheckCount("-CHECKID", 2)) return Failed();
  const auto id = uint16_t(args_.NextIntUnchecked());
  // The unchecked read has moved the shared index onto the id, so one more step reaches the tag.
  // The id must be read first.
  const char* tag = line_.GetArg(++i_);
  if (game_.party && FindPartyMemberByID(game_.party, id)) return Jump("-CHECKID", tag, false);
  return Step::Next;
}

int PartyLine::CheckPC() {
  const char* tag = nullptr;
  if (!args_.NextString("-CHECKPC", &tag)) return Failed();
  bool inverted = false;
  tag = ConditionArg(tag, &inverted);
  return (selected_ != nullptr) != inverted ? Jump("-CHECKPC", tag, true) : Step::Next;
}

int PartyLine::CheckIsAChar() {
  const char* tag = nullptr;
  if (!args_.NextString("-CHECKISACHAR", &tag)) return Failed();
  // The first test keeps an empty selection from matching when there is no active character
  // either.
  if (selected_ && selected_ == game_.activeChar.get()) return Jump("-CHECKISACHAR", tag, true);
  return Step::Next;
}

int PartyLine::CheckPCDead() {
  const char* tag = nullptr;
  if (!args_.NextString("-CHECKPCDEAD", &tag)) return Failed();
  // Death is hp of 0 or less. A member without a figure does not count as dead.
  if (selected_ && selected_->creature && selected_->creature->hp <= 0)
    return Jump("-CHECKPCDEAD", tag, true);
  return Step::Next;
}

int PartyLine::CheckSaveSPC() {
  if (!args_.CheckCount("-CHECKSAVESPC", 2)) return Failed();
  const int position = args_.NextIntUnchecked();
  const char* tag = line_.GetArg(++i_);
  const CCreatureObj* creature = CreatureArg(position);
  if (!creature) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party -CHECKSAVESPC): Could not get creature: %d",
                       position);
    return Step::Failed;
  }
  return creature->stateFlags & kStateSaveSPC ? Jump("-CHECKSAVESPC", tag, false) : Step::Next;
}

int PartyLine::CheckItem() {
  if (!game_.party) return Step::End;
  if (!args_.CheckCount("-CHECKITEM", 3)) return Failed();
  const auto item = uint16_t(args_.NextIntUnchecked());
  const int wanted = args_.NextIntUnchecked();
  bool inverted = false;
  const char* tag = ConditionArg(line_.GetArg(++i_), &inverted);
  int64_t carried = 0;
  // The count stops as soon as enough is found: for 5 wanted and members carrying 3, 0 and 4, the
  // third brings it to 7 and the loop ends. A wanted number of 0 or less skips the loop and counts
  // as met. The 64-bit sum cannot overflow while adding up stacks.
  for (int slot = 1; slot <= game_.party->GetSize() && carried < wanted; ++slot) {
    const CPCRecord* member = GetPartyMember(game_.party, slot);
    const CItemObj* entry =
        member && member->inventory ? member->inventory->GetItemObj(item) : nullptr;
    if (entry && entry->count >= 1) carried += entry->count;
  }
  return (carried >= wanted) != inverted ? Jump("-CHECKITEM", tag, true) : Step::Next;
}

int PartyLine::MoveByDef() {
  if (!game_.party) return Step::End;
  int tag = 0;
  if (!args_.NextInt("-MOVEBYDEF", &tag)) return Failed();
  // The DEF line holds x and y in pairs, one pair for each member in slot order from startSlot_.
  const CScriptLine* def = engine_.GetLineByTag(uint16_t(tag));
  if (!def) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party -MOVEBYDEF): Invalid DEF tag %d", tag);
    return Step::Failed;
  }
  const int values = def->GetArgCount();
  if (values < 2 || values % 2) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party -MOVEBYDEF): Low or uneven number of args: %d",
                       values);
    return Step::Failed;
  }
  int start = startSlot_;
  for (int pair = 0; pair < values; pair += 2) {
    CPCRecord* member = nullptr;
    uint8_t slot = 0, wrapped = 0;
    if (!GetNextPartyMember(game_.party, start, &member, &slot, &wrapped))
      return Error("-MOVEBYDEF", "Get party member failed");
    // Reaching the end of the party stops the walk, so surplus pairs are ignored without an error.
    if (wrapped || !member) break;
    member->creature->x = int16_t(ArgInt(*def, pair));
    member->creature->y = int16_t(ArgInt(*def, pair + 1));
    // The search begins at the slot given, so it must move past the one just served. With members
    // in slots 1 and 3, the first pair goes to slot 1, the next search starts at 2, and the second
    // pair goes to slot 3.
    start = slot + 1;
  }
  return Step::Next;
}

int PartyLine::StartChar() {
  if (!game_.party) return Step::End;
  int slot = 0;
  if (!args_.NextInt("-STARTCHAR", &slot)) return Failed();
  startSlot_ = uint8_t(slot);
  return Step::Next;
}

int PartyLine::CToPC() {
  if (!game_.party) return Error("-CTOPC", "No party");
  if (!args_.CheckCount("-CTOPC", 2)) return Failed();
  const int position = args_.NextIntUnchecked();
  const int slot = args_.NextIntUnchecked();
  const CCreatureObj* creature = CreatureArg(position);
  if (!creature) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party -CTOPC): Could not get creature: %d",
                       position);
    return Step::Failed;
  }
  // Slot 0 means the member selected earlier on the line.
  CPCRecord* member = slot ? GetPartyMember(game_.party, slot) : selected_;
  if (!member || !member->creature) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party -CTOPC): Could not get party member: %d",
                       slot);
    return Step::Failed;
  }
  // Just the two ids are taken over; the figure's own hp, position and `def` pointer are not
  // touched here.
  member->creature->defId = creature->defId;
  member->creature->npcId = creature->npcId;
  return Step::Next;
}

int PartyLine::PName() {
  if (!game_.party) return Step::End;
  PrintLine("%s:", MemberName(game_.activeChar.get()));
  return Step::Next;
}

int PartyLine::SetAmount() {
  if (!game_.party) return Step::End;
  game_.scriptAmount = CountPartyMembers(game_.party, 0);
  return Step::Next;
}

// Loads the party's tile and delay from the active figure, as MakeActive does, but without
// switching characters. A character without a figure is no error.
int PartyLine::SetUpAChar() {
  const CCreatureObj* figure = game_.activeChar ? game_.activeChar->creature : nullptr;
  if (!figure) return Step::Next;
  if (figure->def) game_.pcTile = figure->def->tile;
  game_.delayTurns = figure->delay;
  // Unless the party is split it has one common position, which an individual figure must not
  // overwrite.
  if (IsSplit(game_)) {
    game_.pcX = figure->x;
    game_.pcY = figure->y;
  }
  return Step::Next;
}

int PartyLine::UpdateAChar() {
  game_.StoreActiveFigure();
  return Step::Next;
}

int PartyLine::SetAChar() {
  if (!game_.party || !selected_) return Step::End;
  // This changes the active character alone. The store and load that MakeActive adds are separate
  // options here: -UPDATEACHAR before the switch and -SETUPACHAR after it.
  game_.SetActiveChar(selected_);
  return Step::Next;
}

int PartyLine::ACharToTarget() {
  if (!game_.party) return Step::End;
  game_.scriptObject.SetCharacter(game_.activeChar.get());
  return Step::Next;
}

int PartyLine::TargetToAChar() {
  // Only a character record that is still a member; anything else counts as nothing held.
  CPCRecord* member = game_.scriptObject.Character();
  if (!game_.party || !GetPartyMemberSlot(game_.party, member)) return Step::End;
  game_.SetActiveChar(member);
  return Step::Next;
}

int PartyLine::SetCreature() {
  if (!selected_) return Step::End;
  // A selected member without a figure sets the target creature to null.
  game_.scriptCreature = selected_->creature;
  return Step::Next;
}

int PartyLine::UISetAChar() {
  const uint8_t slot = GetPartyMemberSlot(game_.party, selected_);
  // Slot 0 means that the selection is empty or no longer in the party, which ends the line
  // quietly.
  if (!slot) return Step::End;
  if (!SetActiveChar(game_, slot)) {
    ScriptCommandError(engine_, "SCRIPT ERROR (Party -UISETACHAR): SetActiveChar failed for %d",
                       int(slot));
    return Step::Failed;
  }
  return Step::Next;
}

int PartyLine::SetCheckDeath() {
  // This just marks the check as due; nothing is examined at this point.
  game_.partyFlags |= kPartyCheckPending;
  return Step::Next;
}

int PartyLine::SetUpCharDeath() {
  // A living member ends the line, so the options after this one run for the dead alone.
  // -CHARDEATHMESSAGE applies the same test.
  if (!game_.party || !selected_ || !selected_->creature || selected_->creature->hp > 0)
    return Step::End;
  CCreatureObj& figure = *selected_->creature;
  // Damage may have taken hp below zero; it is brought up to 0, so -7 becomes 0.
  figure.hp = 0;
  figure.stateOff = 1;
  ClearConditions(figure);
  return Step::Next;
}

int PartyLine::CharDeathMessage() {
  if (!game_.party || !selected_ || !selected_->creature || selected_->creature->hp > 0)
    return Step::End;
  PrintLine("%s is dead!", MemberName(selected_));
  return Step::Next;
}

int PartyLine::Split() {
  if (!game_.party) return Step::End;
  const char* word = nullptr;
  if (!args_.NextString("-SPLIT", &word)) return Failed();
  const auto direction = IsWord(word, "BORDER") ? game_.borderDir : uint8_t(ParseDecimal(word));
  const int split = game_.SplitPartyAndRedraw(direction);
  // The result has three outcomes: 0 is an error, 2 means the party could not be split, and
  // anything else lets the line go on.
  if (split == 0) return Error("-SPLIT", "Error in split");
  if (split == 2) return Error("-SPLIT", "Could not split party");
  return Step::Next;
}

int PartyLine::SetSplit() {
  const char* word = nullptr;
  if (!args_.NextString("-SETSPLIT", &word)) return Failed();
  // Without map data the word is still consumed, but nothing is stored.
  if (game_.curMapData) game_.curMapData->PARTYSPLIT = uint8_t(ParsePartySplit(word));
  return Step::Next;
}

// Ends turns one after another until the round starts again. From slot 2 of three, the turn passes
// to 3 and then to 1, which is below 2 and stops the loop. The party size limits the number of
// turns in case the slot does not fall.
int PartyLine::SplitEndTurns() {
  if (!IsSplit(game_)) return Step::Next;
  const uint8_t remembered = game_.splitSlot;
  for (int turn = 0; turn < game_.party->GetSize(); ++turn) {
    if (!game_.EndPlayerTurnPM()) return Error("-SPLITENDTURNS", "Error in EndPlayerTurnPM");
    PrintLine("(TURN ENDS)");
    // Ending a turn can remove the party, so it is tested before the loop condition uses it again.
    // A split that is over leaves slot 0, which is also below the remembered one.
    if (!game_.party || game_.splitSlot < remembered) break;
  }
  return Step::Next;
}

// Exchanges the selected member's cell with another member's, named by "P" and a slot number as in
// "P3", or with a map cell given as x and y. On a cell where no member stands, the selected one
// simply moves there.
int PartyLine::SwapPos() {
  if (!game_.party || !selected_ || !selected_->creature) return Step::End;
  const char* first = nullptr;
  if (!args_.NextString("-SWAPPOS", &first)) return Failed();
  CPCRecord* member = nullptr;
  int x = 0, y = 0;
  if (first[0] == 'P') {
    // The search starts at this slot, so an empty slot gives way to the next member found.
    const int start = ParseDecimal(first + 1);
    uint8_t slot = 0, wrapped = 0;
    if (!GetNextPartyMember(game_.party, start, &member, &slot, &wrapped) || !member) {
      ScriptCommandError(engine_, "SCRIPT ERROR (Party -SWAPPOS): Could not get party member %d",
                         start & 0xFF);
      return Step::Failed;
    }
    x = member->creature->x;
    y = member->creature->y;
  } else {
    if (!args_.NextInt("-SWAPPOS", &y)) return Failed();
    x = ParseDecimal(first);
    member = game_.GetPartyMemberAt(x, y);
  }
  CCreatureObj& figure = *selected_->creature;
  // The other member takes the selected one's cell before that figure is overwritten below; x and
  // y already hold the other cell.
  if (member) {
    member->creature->x = figure.x;
    member->creature->y = figure.y;
  }
  figure.x = int16_t(x);
  figure.y = int16_t(y);
  // Either of the two may be the active character, so the party position is read again from its
  // figure.
  if (const CCreatureObj* active = game_.activeChar ? game_.activeChar->creature : nullptr) {
    game_.pcX = active->x;
    game_.pcY = active->y;
  }
  return Step::Next;
}

// Words are compared whole, so -CHECK does not catch -CHECKSPLIT and the order of the rules is
// free. -SWAPPOS names no count because it takes one value or two.
constexpr OptionRule<PartyLine> PartyLine::kOptions[] = {
    Method<&PartyLine::MoveByDef>("-MOVEBYDEF", 1),
    Method<&PartyLine::StartChar>("-STARTCHAR", 1),
    Method<&PartyLine::AddPC>("-ADDPC", 2),
    Method<&PartyLine::CToPC>("-CTOPC", 2),
    Method<&PartyLine::CheckSaveSPC>("-CHECKSAVESPC", 2),
    Method<&PartyLine::Check>("-CHECK", 1),
    Method<&PartyLine::CheckSplit>("-CHECKSPLIT", 1),
    Method<&PartyLine::CheckID>("-CHECKID", 2),
    Method<&PartyLine::CheckPC>("-CHECKPC", 1),
    Method<&PartyLine::CheckIsAChar>("-CHECKISACHAR", 1),
    Method<&PartyLine::CheckPCDead>("-CHECKPCDEAD", 1),
    Method<&PartyLine::PName>("-PNAME", 0),
    Method<&PartyLine::SetAmount>("-SETAMOUNT", 0),
    Method<&PartyLine::SetUpAChar>("-SETUPACHAR", 0),
    Method<&PartyLine::UpdateAChar>("-UPDATEACHAR", 0),
    Method<&PartyLine::GetPPC>("-GETPPC", 0),
    Method<&PartyLine::GetTargetPosPC>("-GETTARGETPOSPC", 0),
    Method<&PartyLine::GetClassPC>("-GETCLASSPC", 1),
    Method<&PartyLine::SetAChar>("-SETACHAR", 0),
    Method<&PartyLine::GetAChar>("-GETACHAR", 0),
    Method<&PartyLine::GetOAChar>("-GETOACHAR", 0),
    Method<&PartyLine::ACharToTarget>("-ACHARTOTARGET", 0),
    Method<&PartyLine::TargetToAChar>("-TARGETTOACHAR", 0),
    Method<&PartyLine::SetCreature>("-SETCREATURE", 0),
    Method<&PartyLine::Select>("-SELECT", 0),
    Method<&PartyLine::UISetAChar>("-UISETACHAR", 0),
    Method<&PartyLine::SetCheckDeath>("-SETCHECKDEATH", 0),
    Method<&PartyLine::SetUpCharDeath>("-SETUPCHARDEATH", 0),
    Method<&PartyLine::CharDeathMessage>("-CHARDEATHMESSAGE", 0),
    Method<&PartyLine::Split>("-SPLIT", 1),
    Method<&PartyLine::SetSplit>("-SETSPLIT", 1),
    Method<&PartyLine::CheckItem>("-CHECKITEM", 3),
    Method<&PartyLine::SplitEndTurns>("-SPLITENDTURNS", 0),
    Method<&PartyLine::SwapPos>("-SWAPPOS"),
};

// Next and End both count as success; an option that failed makes the command return 0.
int PartyLine::Run() { return reader_.Read(kOptions, *this, OtherOptions::kRefused) != 0; }

// One PartyIterator line: "-INIT", or one step of the loop.
class IteratorLine : OptionLine {
 public:
  IteratorLine(CGame& game, CScriptEngine& engine, CScriptLine& line)
      : OptionLine("PartyIterator", game, engine, line) {}

  int Run();

  static const OptionRule<IteratorLine> kOptions[4];

 private:
  int Error(const char* message) {
    return ScriptCommandError(engine_, "SCRIPT ERROR (PartyIterator): %s", message);
  }
  // The saved record while the slot it was saved from still holds it; else null.
  CPCRecord* Saved(const CPartyIterator& iterator) const;
  // The member of this step; 0 after an error.
  int NextMember(CPartyIterator& iterator, CPCRecord** member);
  int End(const CPartyIterator& iterator);

  bool init_ = false;
  // Needed just for the step that ends the walk, so a line without -ETAG fails there and not
  // earlier.
  const char* endTag_ = nullptr;
  // Set when the line has -CHECKSPLIT and the party is split at that moment. The walk then covers
  // the saved character alone.
  bool splitMode_ = false;
  bool printNames_ = false;
};

constexpr OptionRule<IteratorLine> IteratorLine::kOptions[] = {
    Flag<&IteratorLine::init_>("-INIT"),
    // Its value's underrun is reported under "-TAG".
    Call<IteratorLine>(
        "-ETAG",
        [](OptionReader& r, IteratorLine& l) {
          if (r.Args().NextString("-TAG", &l.endTag_)) return int(kOptionGoOn);
          return ScriptErrorExit(r.Engine());
        },
        1),
    Call<IteratorLine>(
        "-CHECKSPLIT",
        [](OptionReader&, IteratorLine& l) {
          l.splitMode_ = IsSplit(l.game_);
          return int(kOptionGoOn);
        },
        0),
    Flag<&IteratorLine::printNames_>("-PNAME"),
};

CPCRecord* IteratorLine::Saved(const CPartyIterator& iterator) const {
  if (!game_.party) return iterator.savedActive;
  // The saved pointer may belong to a member removed since, so it is compared with the slot's
  // present holder and not followed.
  const CPCRecord* held = GetPartyMember(game_.party, iterator.savedSlot);
  return held && held == iterator.savedActive ? iterator.savedActive : nullptr;
}

int IteratorLine::NextMember(CPartyIterator& iterator, CPCRecord** member) {
  *member = nullptr;
  if (!game_.party) {
    // Without a party the active character serves as the single step; at the next position the
    // member stays null and the walk ends. Split mode works the same way with the saved character.
    if (iterator.position == 1) *member = game_.activeChar.get();
    return 1;
  }
  if (splitMode_) {
    if (iterator.position == 1) *member = Saved(iterator);
    return 1;
  }
  uint8_t slot = 0, wrapped = 0;
  if (!GetNextPartyMember(game_.party, iterator.position, member, &slot, &wrapped))
    return Error("Get party member failed");
  // Empty slots are skipped by moving the position to the slot found, and Run then adds 1. With
  // members in slots 1 and 4, position 2 finds slot 4 and becomes 5, from where the search wraps
  // and ends the walk.
  iterator.position = slot;
  if (wrapped) *member = nullptr;
  return 1;
}

int IteratorLine::End(const CPartyIterator& iterator) {
  CPCRecord* saved = Saved(iterator);
  // The active character goes back to the one saved at -INIT or, if that one is unusable, to the
  // next member after it. Nothing is restored when the saved record has left its slot.
  if (CVPList* party = game_.party; party && saved) {
    CPCRecord* back = nullptr;
    uint8_t slot = 0, wrapped = 0;
    // Nobody left usable keeps the active character: the death checks see to the party.
    if (GetNextPartyMember(party, iterator.savedSlot, &back, &slot, &wrapped) && back &&
        back != game_.activeChar.get()) {
      MakeActive(game_, back, true);
      SwapPCFlags(saved, back);
      if (printNames_) PrintLine("%s:", MemberName(back));
    }
  }
  // The rest is needed only when the walk ends on another character than it began with.
  if (game_.activeChar.get() != iterator.savedActive) {
    game_.redrawPending = 1;
    if (IsSplit(game_)) {
      // The turn passes to the new character if it still belonged to the saved slot; a splitSlot
      // changed in the meantime is left alone.
      if (game_.splitSlot == iterator.savedSlot)
        game_.splitSlot = GetPartyMemberSlot(game_.party, game_.activeChar.get());
      if (!game_.MoveDisplayWithLock(game_.pcX, game_.pcY)) {
        return ScriptCommandError(engine_,
                                  "SCRIPT ERROR (PartyIterator): Could not change display to %d %d",
                                  int(game_.pcX), int(game_.pcY));
      }
      PrintLine("TURN: %s", MemberName(game_.activeChar.get()));
    }
  }
  // The jump comes last, so the script goes on with the active character and the display already
  // settled. A failed display move returns before it.
  if (!endTag_ || !engine_.GotoTag(endTag_)) {
    return ScriptCommandError(engine_, "SCRIPT ERROR (PartyIterator): Invalid tag %s",
                              TextArg(endTag_));
  }
  return 1;
}

int IteratorLine::Run() {
  if (count_ < 1) return ScriptUnderrun(engine_, "PartyIterator");
  if (!reader_.Read(kOptions, *this, OtherOptions::kRefused)) return 0;
  if (init_) {
    // The nothrow form gives null when memory runs out, which becomes a script error below.
    std::shared_ptr<CPartyIterator> iterator(new (std::nothrow) CPartyIterator);
    if (!iterator) return Error("Could not allocate iterator object");
    iterator->savedActive = game_.activeChar.get();
    // The slot is saved with the pointer, so that later steps can tell whether the record is still
    // in its place.
    iterator->savedSlot = GetPartyMemberSlot(game_.party, iterator->savedActive);
    game_.scriptObject.SetPartyIterator(std::move(iterator));
    return 1;
  }
  CPartyIterator* iterator = game_.scriptObject.PartyIterator();
  // A step needs an earlier -INIT, and the end of a walk clears the object, so a new walk needs
  // -INIT again.
  if (!iterator) return Error("Could not get iterator object");
  CPCRecord* member = nullptr;
  if (!NextMember(*iterator, &member)) return 0;
  if (!member) {
    // The iterator goes before the end's messages and jump, whatever way the end takes.
    const CPartyIterator ended = *iterator;
    // `ended` is a copy because Clear may free the object that `iterator` points to.
    game_.scriptObject.Clear();
    return End(ended);
  }
  if (game_.party) {
    // A split party takes on the member's own cell; otherwise the walk changes the active
    // character and leaves the party where it is.
    MakeActive(game_, member, IsSplit(game_));
    if (printNames_) PrintLine("%s:", MemberName(member));
  }
  // NextMember left the position on the member just handled, so the next step begins behind it.
  ++iterator->position;
  return 1;
}

int Party(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  return PartyLine(GameOf(host), engine, line).Run();
}

int PartyIterator(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  return IteratorLine(GameOf(host), engine, line).Run();
}

constexpr ScriptCommandEntry kPartyCommands[] = {
    {scmd::kPartyIterator, PartyIterator, kOptionWordsOf<IteratorLine::kOptions>},
    {scmd::kParty, Party, kOptionWordsOf<PartyLine::kOptions>},
};

}  // namespace

std::span<const ScriptCommandEntry> PartyCommands() { return kPartyCommands; }
