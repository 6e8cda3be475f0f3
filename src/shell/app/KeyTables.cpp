// The key tables of map play. An empty command stands for one that a later part of the game
// brings; the comment says which.
#include "shell/app/KeyTables.h"

#include <iterator>

#include "framework/Print.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "shell/app/GameUI.h"
#include "shell/app/Help.h"
#include "shell/cheat/CheatConsole.h"
#include "shell/cheat/CheatMode.h"
#include "shell/commands/AttackCommands.h"
#include "shell/commands/FireCommand.h"
#include "shell/commands/InfoCommands.h"
#include "shell/commands/InteractionCommands.h"
#include "shell/commands/ItemCommands.h"
#include "shell/commands/MagicCommands.h"
#include "shell/commands/MoveCommands.h"
#include "shell/commands/MoveNPCCommand.h"
#include "shell/commands/ScreenLockCommands.h"
#include "shell/commands/TalkCommands.h"
#include "shell/commands/TravelCommands.h"
#include "shell/commands/UseCommand.h"
#include "shell/commands/VehicleCommands.h"
#include "shell/commands/ViewCommands.h"
#include "shell/consoles/ScriptConsole.h"
#include "world/Game.h"

namespace {

// A command of the game that needs nothing more.
template <int (*command)(CGame&)>
int Game(CGameUI& ui) {
  // The game is dereferenced unchecked. PlayKey and ViewMapKey return early when no game exists,
  // so their tables may hold Game commands. PictureKey makes no such check, which is why
  // kPictureKeys must not list one.
  return command(*ui.game);
}

// The two numbers are the x and y steps. West is negative x and north negative y, so y grows
// southwards; the scroll commands of the view map use the same signs.
int West(CGameUI& ui) { return MoveCommand(*ui.game, -1, 0, "WEST"); }
int North(CGameUI& ui) { return MoveCommand(*ui.game, 0, -1, "NORTH"); }
int East(CGameUI& ui) { return MoveCommand(*ui.game, 1, 0, "EAST"); }
int South(CGameUI& ui) { return MoveCommand(*ui.game, 0, 1, "SOUTH"); }
// First person has no compass steps: the sideways arrows turn by -1 or 1, and the up and down
// arrows go 1 or -1 along the facing direction.
int TurnLeft(CGameUI& ui) { return TurnCommand(*ui.game, -1, "LEFT"); }
int TurnRight(CGameUI& ui) { return TurnCommand(*ui.game, 1, "RIGHT"); }
int Advance(CGameUI& ui) { return AdvanceCommand(*ui.game, 1, "ADVANCE"); }
int Retreat(CGameUI& ui) { return AdvanceCommand(*ui.game, -1, "RETREAT"); }

// The argument is withoutSaving, so 0 is the call that offers a save. QuitGame's 0 after a failed
// save is passed on as the key's result, unlike in SaveGame below.
int QuitSave(CGameUI& ui) { return ui.QuitGame(0); }
int QuitNoSave(CGameUI& ui) { return ui.QuitGame(1); }

// Plain F1 comes here for the full text area, while Ctrl+F1 goes straight to QuickHelp, which
// leaves the display layout alone.
int ShowHelp(CGameUI& ui) { return ui.ShowHelp(); }

int UseAsk(CGameUI& ui) { return Use(*ui.game, usemode::ASK); }
int UseInventory(CGameUI& ui) { return Use(*ui.game, usemode::INVENTORY); }
int UseVehicle(CGameUI& ui) { return Use(*ui.game, usemode::VEHICLE); }

int Options(CGameUI& ui) {
  // The menu returns nothing, so the 1 only meets the KeyCommand signature, where 0 would report a
  // failed command.
  ui.OptionsMenu();
  return 1;
}

// The save and the load of the function keys go on whatever they answered.
int SaveGame(CGameUI& ui) {
  PrintLine("Save Game");
  // The answer is dropped on purpose: a cancelled or failed save must not count as a failed
  // command for whoever receives the key's result.
  ui.SaveGameAndState();
  return 1;
}

int LoadGame(CGameUI& ui) {
  PrintLine("Load Game");
  ui.game->PromptLoadGame();
  return 1;
}

// The object-state view: how it picks its mode, and the mode.
template <uint8_t how, uint8_t mode>
int ObjectState(CGameUI& ui) {
  // Both values are template arguments because a table slot holds a bare function pointer with no
  // room for data. Each pair thus becomes a function of its own. In the tables, 0 and 1 as the
  // first value go with mode 0, and 2 goes with a mode from 1 to 7.
  return ShowObjectStateCommand(*ui.game, how, mode);
}

int CenterView(CGameUI& ui) { return CenterViewMap(*ui.game, 0.5f, 0.5f); }
int ScrollWest(CGameUI& ui) { return ScrollViewMap(*ui.game, -1, 0); }
int ScrollNorth(CGameUI& ui) { return ScrollViewMap(*ui.game, 0, -1); }
int ScrollEast(CGameUI& ui) { return ScrollViewMap(*ui.game, 1, 0); }
int ScrollSouth(CGameUI& ui) { return ScrollViewMap(*ui.game, 0, 1); }

// PartyMenu is a member of the game, and Game takes only free functions, so it needs this wrapper.
int PartyMenu(CGameUI& ui) { return ui.game->PartyMenu(); }

// No question and no save.
int QuitAtOnce(CGameUI&) {
  // Reached only from the picture screen, where PictureKey ignores the result.
  QuitApp();
  return 1;
}

// Each constant is the address of one Game instance or wrapper, known at compile time, which lets
// the tables below be constexpr.
constexpr KeyCommand kPass = Game<PassTurn>, kPartyMenu = PartyMenu;
// The Ahead forms fill the first-person slots of the tables, and the plain forms the overhead
// slots.
constexpr KeyCommand kAttack = Game<AttackCommand>, kAttackAhead = Game<AttackAheadCommand>;
constexpr KeyCommand kLook = Game<LookCommand>, kLookAhead = Game<LookAheadCommand>;
constexpr KeyCommand kUnlock = Game<UnlockCommand>, kUnlockAhead = Game<UnlockAheadCommand>;
constexpr KeyCommand kTalk = Game<TalkCommand>, kOffer = Game<OfferGoldCommand>;
constexpr KeyCommand kSteal = Game<StealCommand>, kView = Game<ViewCommand>;
constexpr KeyCommand kFire = Game<FireCommand>, kMoveNPC = Game<MoveNPCCommand>;
constexpr KeyCommand kEnter = Game<EnterCommand>, kKlimb = Game<KlimbCommand>,
                     kDescend = Game<DescendCommand>, kJump = Game<JumpCommand>;
constexpr KeyCommand kDrop = Game<DropCommand>, kGet = Game<GetCommand>,
                     kIgnite = Game<IgniteCommand>, kReady = Game<Ready>, kWear = Game<WearCommand>;
constexpr KeyCommand kCast = Game<CastSSpell>, kMagic = Game<MagicCommand>,
                     kNegate = Game<NegateTimeCommand>, kRest = Game<Rest>,
                     kYell = Game<YellCommand>;
constexpr KeyCommand kStats = Game<Stats>, kStatsList = Game<StatsList>,
                     kInventory = Game<InventoryListCommand>;
constexpr KeyCommand kBoard = Game<Board>, kExitVehicle = Game<ExitVehicleCommand>,
                     kLaunch = Game<LaunchCommand>;
constexpr KeyCommand kScriptConsole = Game<OpenScriptConsole>;

// The test key answers in every scenario, CHEAT or not.
int TestKey(CGameUI& ui) {
  PrintLine("F11: Test key");
  return RunTestKey(*ui.game);
}
int FrameBack(CGameUI& ui) { return AdjustAnimationFrame(*ui.game, -1); }
int FrameOn(CGameUI& ui) { return AdjustAnimationFrame(*ui.game, 1); }
// CheatConsole already takes the CGameUI, so it fits a slot without the Game wrapper and can also
// stand in the picture table.
constexpr KeyCommand kTestKey = TestKey, kCheatConsole = CheatConsole,
                     kCheatMode = Game<ToggleCheatMode>, kFrameBack = FrameBack,
                     kFrameOn = FrameOn;

// The function keys have consecutive codes, so key n is F1 + n - 1: F8 is F1 + 7.
constexpr int kF2 = vk::F1 + 1, kF3 = vk::F1 + 2, kF4 = vk::F1 + 3, kF8 = vk::F1 + 7,
              kF11 = vk::F1 + 10;

// RunBuiltInKey takes the held slot when the row's second key is down and never falls back to the
// plain one, so a command that ignores Ctrl is listed twice. An empty slot passes the key on to
// the unused keys. If those don't bind it either, F in first person gets the illegal-command
// reply, while Return and F8 do nothing, being neither letters nor digits. Rows that share a key,
// as the two for P do, must differ in their party value, because the first match wins.
constexpr PlayKeyRow kPlayKeys[] = {
    // key, overhead {plain, Ctrl}, first person {plain, Ctrl}
    {vk::Left, {West, West}, {TurnLeft, TurnLeft}},
    {vk::Up, {North, North}, {Advance, Advance}},
    {vk::Right, {East, East}, {TurnRight, TurnRight}},
    {vk::Down, {South, South}, {Retreat, Retreat}},
    {vk::Space, {kPass, kPass}, {kPass, kPass}},
    {'A', {kAttack, kAttack}, {kAttackAhead, kAttackAhead}},
    {'B', {kBoard, kBoard}, {kBoard, kBoard}},
    {'C', {kCast, kCast}, {kCast, kCast}},
    {'D', {kDescend, kDrop}, {kDescend, kDrop}},
    {'E', {kEnter, kEnter}, {kEnter, kEnter}},
    {'F', {kFire, kFire}, {}},  // overhead only
    {'G', {kGet, kGet}, {kGet, kGet}},
    {'I', {kIgnite, kInventory}, {kIgnite, kInventory}},
    {'J', {kJump, kJump}, {kJump, kJump}},
    {'K', {kKlimb, kKlimb}, {kKlimb, kKlimb}},
    {'L', {kLaunch, kLook}, {kLaunch, kLookAhead}},  // Ctrl: look
    {'M', {kMagic, kMoveNPC}, {kMagic, kMagic}},
    {'N', {kNegate, kNegate}, {kNegate, kNegate}},
    {'O', {kOffer, kOffer}, {}},  // overhead only
    {'P', {kPass, kPass}, {kPass, kPass}, keyparty::NOT_ALLOWED},
    {'P', {kPartyMenu, kPartyMenu}, {kPartyMenu, kPartyMenu}, keyparty::ALLOWED},
    {'Q', {QuitSave, QuitNoSave}, {QuitSave, QuitNoSave}},
    {'R', {kReady, kRest}, {kReady, kRest}},
    {'S', {kSteal, kSteal}, {}},  // overhead only
    {'T', {kTalk, kTalk}, {}},    // overhead only
    {'U', {kUnlock, UseAsk}, {kUnlockAhead, UseAsk}},
    {'V', {kView, kView}, {kView, kView}},
    {'W', {kWear, kWear}, {kWear, kWear}},
    {'X', {kExitVehicle, kExitVehicle}, {kExitVehicle, kExitVehicle}},
    {'Y', {kYell, kYell}, {kYell, kYell}},
    {'Z', {kStats, kStatsList}, {kStats, kStatsList}},
    {vk::Return, {ObjectState<0, 0>, ObjectState<1, 0>}, {}},  // overhead only
    {vk::F1, {ShowHelp, Game<QuickHelp>}, {ShowHelp, Game<QuickHelp>}},
    {kF2, {Options, Options}, {Options, Options}},
    {kF3, {SaveGame, SaveGame}, {SaveGame, SaveGame}},
    {kF4, {LoadGame, LoadGame}, {LoadGame, LoadGame}},
    {kF8, {Game<ToggleScreenLock>, Game<ScreenLockOptions>}, {}},  // none in first person
    {kF11, {kTestKey, kTestKey}, {kTestKey, kTestKey}},
    {vk::F12, {kCheatConsole, kScriptConsole}, {kCheatConsole, kScriptConsole}, keyparty::ANY,
     keysecond::SHIFT},
    {vk::Tab, {kCheatMode, kCheatMode}, {kCheatMode, kCheatMode}},
    {vk::Minus, {kFrameBack, kFrameBack}, {kFrameBack, kFrameBack}},
    {vk::Equals, {kFrameOn, kFrameOn}, {kFrameOn, kFrameOn}},
};

// By code: overhead, first person.
constexpr KeymapCommand kKeymapCommands[] = {
    /* 0, any other word */ {},
    /* 1 LEFT */ {West, TurnLeft},
    /* 2 RIGHT */ {East, TurnRight},
    /* 3 UP */ {North, Advance},
    /* 4 DOWN */ {South, Retreat},
    /* 5 ATTACK */ {kAttack, kAttackAhead},
    /* 6 BOARD */ {kBoard, kBoard},
    /* 7 CAST */ {kCast, kCast},
    /* 8 DESCEND */ {kDescend, kDescend},
    /* 9 DROP */ {kDrop, kDrop},
    /* 10 ENTER */ {kEnter, kEnter},
    /* 11 FIRE */ {kFire, nullptr},
    /* 12 GET */ {kGet, kGet},
    /* 13 HYPERWARP */ {},  // in neither mode
    /* 14 IGNITE */ {kIgnite, kIgnite},
    /* 15 INVENTORY */ {kInventory, kInventory},
    /* 16 JUMP */ {kJump, kJump},
    /* 17 KLIMB */ {kKlimb, kKlimb},
    /* 18 LAUNCH */ {kLaunch, kLaunch},
    /* 19 LOOK */ {kLook, kLookAhead},
    /* 20 MAGIC */ {kMagic, kMagic},
    /* 21 MOVENPC */ {kMoveNPC, kMoveNPC},
    /* 22 NEGATE */ {kNegate, kNegate},
    /* 23 OFFER */ {kOffer, nullptr},
    /* 24 PASS */ {kPass, kPass},
    /* 25 QUITSAVE */ {QuitSave, QuitSave},
    /* 26 QUITNOSAVE */ {QuitNoSave, QuitNoSave},
    /* 27 READY */ {kReady, kReady},
    /* 28 REST */ {kRest, kRest},
    /* 29 STEAL */ {kSteal, nullptr},
    /* 30 TALK */ {kTalk, nullptr},
    /* 31 UNLOCK */ {kUnlock, kUnlockAhead},
    /* 32 USE */ {UseAsk, UseAsk},
    /* 33 USEINV */ {UseInventory, UseInventory},
    /* 34 USEVEH */ {UseVehicle, UseVehicle},
    /* 35 VIEW */ {kView, kView},
    /* 36 WEAR */ {kWear, kWear},
    /* 37 EXIT */ {kExitVehicle, kExitVehicle},
    /* 38 YELL */ {kYell, kYell},
    /* 39 STATS */ {kStats, kStats},
    /* 40 STATSLIST */ {kStatsList, kStatsList},
    // 41 to 49, the object states, overhead only.
    /* 41 SGO */ {ObjectState<0, 0>, nullptr},
    /* 42 SGOSELECT */ {ObjectState<1, 0>, nullptr},
    /* 43 SGONMET */ {ObjectState<2, 2>, nullptr},
    /* 44 SGONATTACK */ {ObjectState<2, 3>, nullptr},
    /* 45 SGOHP */ {ObjectState<2, 4>, nullptr},
    /* 46 SGODISABLED */ {ObjectState<2, 5>, nullptr},
    /* 47 SGODELAY */ {ObjectState<2, 6>, nullptr},
    /* 48 SGOALLY */ {ObjectState<2, 7>, nullptr},
    /* 49 SGOCREATURE */ {ObjectState<2, 1>, nullptr},
};
// The code is the index, so an entry left out would shift all later commands by one. The count
// catches that, but not two entries that have changed places.
static_assert(std::size(kKeymapCommands) == 50);

// Stands for every key the view map does not list.
constexpr int kAnyOtherKey = -1;

// ViewMapKey runs the plain slot alone, so Ctrl makes no difference here and the held slots stay
// empty.
constexpr ScreenKeyRow kViewMapKeys[] = {
    {vk::Space, {CenterView}}, {vk::Left, {ScrollWest}},  {vk::Up, {ScrollNorth}},
    {vk::Right, {ScrollEast}}, {vk::Down, {ScrollSouth}}, {kAnyOtherKey, {Game<CloseViewMap>}},
};

// Q alone does nothing; only Ctrl+Q quits. PictureKey tests Ctrl for every row, so Shift+F12 opens
// the cheat console here, not the script console as in play.
constexpr ScreenKeyRow kPictureKeys[] = {
    {'Q', {nullptr, QuitAtOnce}},
    {vk::F12, {kCheatConsole, kCheatConsole}},
};

// The result points into a constexpr table that lasts as long as the program, so callers may keep
// it. Play rows need FindPlayKey instead, since this search ignores the party value.
template <class Row, size_t n>
const Row* FindRow(const Row (&rows)[n], int key) {
  for (const Row& row : rows)
    if (row.key == key) return &row;
  return nullptr;
}

}  // namespace

const PlayKeyRow* FindPlayKey(int key, bool partyAllowed) {
  const uint8_t party = partyAllowed ? keyparty::ALLOWED : keyparty::NOT_ALLOWED;
  // With a party allowed, P skips its first row, marked NOT_ALLOWED, and gets the party menu from
  // the second; otherwise the first row matches and P passes the turn.
  for (const PlayKeyRow& row : kPlayKeys)
    if (row.key == key && (row.party == keyparty::ANY || row.party == party)) return &row;
  return nullptr;
}

const KeymapCommand* FindKeymapCommand(uint8_t code) {
  // Code 49 is the last valid one, and 50 gives null. DoKeymapCommand treats null like an empty
  // slot: it gives the illegal-command reply and still counts the key as handled. An override key
  // set to FIRE therefore never reaches its built-in command in first person.
  return code < std::size(kKeymapCommands) ? &kKeymapCommands[code] : nullptr;
}

const ScreenKeyRow* FindViewMapKey(int key) {
  const ScreenKeyRow* row = FindRow(kViewMapKeys, key);
  // The second search makes the closing row independent of its place in the table. For 'A' the
  // first search finds nothing and the second returns the row for -1, so the map closes.
  return row ? row : FindRow(kViewMapKeys, kAnyOtherKey);
}

// Null for an unlisted key, which PictureKey ignores, so the picture stays up.
const ScreenKeyRow* FindPictureKey(int key) { return FindRow(kPictureKeys, key); }
