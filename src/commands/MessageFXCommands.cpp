#include "commands/MessageFXCommands.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "commands/CommandArgs.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"
#include "data/rules/CSpells.h"
#include "display/FXParams.h"
#include "display/MDisplay.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/combat/VisualFX.h"
#include "world/game/NameTables.h"

namespace {

// A number, or else the name of a built-in sound.
uint16_t SoundArg(const CScriptLine& line, int i) {
  const int number = ArgInt(line, i);
  return number ? uint16_t(number) : GetSoundIDByName(line.GetArg(i));
}

// A price cut to an int: the quotient of a zero factor is infinite and a large cost leaves the
// int range, so both are held at its ends before the cut.
int CutPrice(double price) {
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  if (std::isnan(price)) return 0;
  if (price >= kMax) return std::numeric_limits<int>::max();
  if (price <= kMin) return std::numeric_limits<int>::min();
  return int(price);
}

CGInventory* ActiveInventory(const CGame& game) {
  return game.activeChar ? game.activeChar->inventory.get() : nullptr;
}

CCSpell* ComplexSpell(const CGame& game, int n) {
  return game.complexSpells ? game.complexSpells->spells.Get(n) : nullptr;
}

void PrintText(const char* text) {
  if (text) PrintNoNewLine("%s", text);
}

// Each CMessage option: 1 to go on, 0 after the error exit, 2 to end with success.
constexpr int kMessageEnd = 2;

int PriceOption(CGame& game, CScriptEngine& engine, CScriptArgs& args, const char* option,
                bool selling) {
  int cost = 0;
  if (!args.NextInt(option, &cost)) return ScriptErrorExit(engine);
  if (cost < 1)
    return ScriptCommandError(engine, "SCRIPT ERROR (CMessage %s): Invalid cost %d", option, cost);
  const double factor = game.GetPriceFactor(0);
  const double price = selling ? double(cost) / factor : double(cost) * factor;
  PrintNoNewLine("%d", CutPrice(price + 0.5));
  return 1;
}

int DefOption(CScriptEngine& engine, CScriptArgs& args, bool wholeLine) {
  int tag = 0;
  if (!args.NextInt("-DEF", &tag)) return ScriptErrorExit(engine);
  const CScriptLine* def = engine.GetLineByTag(uint16_t(tag));
  const char* value = wholeLine ? nullptr : engine.GetDefValue(uint16_t(tag), 0);
  if (wholeLine ? !def : !value)
    return ScriptCommandError(engine, "SCRIPT ERROR (CMessage -DEF): Invalid DEF tag %d", tag);
  if (!wholeLine) {
    PrintText(value);
    return 1;
  }
  for (int i = 0; i < def->GetArgCount(); ++i) {
    if (i) PrintNoNewLine(" ");
    PrintText(def->GetArg(i));
  }
  return 1;
}

int SpellCostOption(CGame& game, CScriptEngine& engine, CScriptArgs& args) {
  const char* text = nullptr;
  if (!args.NextString("-SPCOST", &text)) return ScriptErrorExit(engine);
  const CCSpell* spell = ComplexSpell(game, ParseDecimal(text));
  int64_t cost = spell ? spell->cost : 0;
  // The product of a large factor leaves 32 bits; only its low byte is printed.
  if (const char* star = text ? std::strchr(text, '*') : nullptr)
    cost = int64_t(uint64_t(cost) * uint64_t(int64_t(ParseDecimal(star + 1)))) & 0xFF;
  PrintNoNewLine("%d", int(cost));
  return 1;
}

int ItemCountOption(CGame& game, CScriptEngine& engine, CScriptArgs& args) {
  const char* text = nullptr;
  if (!args.NextString("-ICOUNT", &text)) return ScriptErrorExit(engine);
  const CItemObj* item = nullptr;
  if (IsWord(text, "TARGET")) {
    item = game.scriptObject.Item();
  } else if (const CGInventory* inventory = ActiveInventory(game)) {
    item = inventory->GetItemObj(uint16_t(ParseDecimal(text)));
  }
  PrintNoNewLine("%d", item ? int(item->count) : 0);
  return 1;
}

int MessageOption(CGame& game, CScriptEngine& engine, CScriptArgs& args, const char* arg) {
  const std::string_view option(arg);
  if (option == "-NL") {
    PrintNewLine();
  } else if (option == "-PCNAME") {
    if (game.activeChar && game.activeChar->creature)
      PrintText(game.activeChar->creature->GetName());
  } else if (option == "-CURRENCY") {
    const CGInventory* inventory = ActiveInventory(game);
    const CItemObj* purse = inventory ? inventory->FindType(kItemTypeCurrency) : nullptr;
    PrintNoNewLine("%d", purse ? int(purse->count) : 0);
  } else if (option == "-PRICE") {
    return PriceOption(game, engine, args, "-PRICE", false);
  } else if (option == "-SELLPRICE") {
    return PriceOption(game, engine, args, "-SELLPRICE", true);
  } else if (option == "-CREDIT") {
    PrintNoNewLine("%d", game.scriptCreature ? int(game.scriptCreature->credit) : 0);
  } else if (option == "-CREATURE") {
    if (game.scriptCreature) PrintText(game.scriptCreature->GetName());
  } else if (option == "-DIR") {
    static constexpr const char* kFacings[] = {"NORTH", "EAST", "SOUTH", "WEST"};
    if (game.facing < 4) PrintText(kFacings[game.facing]);
  } else if (option == "-DEF" || option == "-DEFARGS") {
    return DefOption(engine, args, option == "-DEFARGS");
  } else if (option == "-SPELLNAME") {
    int n = 0;
    if (!args.NextInt("-SPNAME", &n)) return ScriptErrorExit(engine);
    if (const CCSpell* spell = ComplexSpell(game, n)) PrintText(spell->name.Get());
  } else if (option == "-SPCOST") {
    return SpellCostOption(game, engine, args);
  } else if (option == "-ICOUNT") {
    return ItemCountOption(game, engine, args);
  } else if (option == "-SHM") {
    const char* code = nullptr;
    if (!args.NextString("-SHM", &code)) return ScriptErrorExit(engine);
    if (!IsWord(code, "NEUSE")) return kMessageEnd;
    PrintText(GetSHMsgText(1));
  } else if (option == "-TARGETX") {
    PrintNoNewLine("%d", int(game.scriptX));
  } else if (option == "-TARGETY") {
    PrintNoNewLine("%d", int(game.scriptY));
  } else if (option == "-TARGETNUMBER") {
    PrintNoNewLine("%d", int(game.scriptNumber));
  } else if (option == "-SFLAG") {
    PrintNoNewLine("%d", int(game.SFLAG));
  } else if (option == "-PARTYONLY") {
    if (!game.party) return kMessageEnd;
  } else {
    PrintText(arg);
  }
  return 1;
}

int CMessage(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "CMessage");
  CGame& game = GameOf(host);
  int i = 0;
  CScriptArgs args;
  args.Init("CMessage", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* arg = line.GetArg(i);
    if (!IsOptionArg(line, i)) {
      PrintText(arg);
      continue;
    }
    const int result = MessageOption(game, engine, args, arg);
    if (result != 1) return result ? 1 : 0;
  }
  return 1;
}

struct SoundMode {
  const char* option;
  int mode;
  const char* warning;
};

constexpr SoundMode kSoundModes[] = {
    {"-SYNC", 1, nullptr},
    {"-ASYNC", 2,
     "WARNING (Script, Sound -ASYNC): Do NOT use any subsequent control calls for ASYNC mode "
     "(-WAIT, etc.)"},
    {"-CONTINUAL", 3, nullptr},
    {"-STOP", 4,
     "WARNING (Script, Sound -STOP): This command should only be used to stop a "
     "-CONTINUAL sound"},
    {"-USYNC", 5,
     "WARNING (Script, Sound -USYNC): The command must be used again with the -WAIT "
     "option to complete USYNC mode"},
    {"-WAIT", 7,
     "WARNING (Script, Sound -WAIT): This command should only be used to resolve a "
     "-USYNC sound"},
};

int Sound(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Sound");
  int mode = 0;
  if (line.GetArgCount() > 1) {
    const char* option = line.GetArg(1);
    const SoundMode* found = nullptr;
    for (const SoundMode& entry : kSoundModes) {
      if (IsWord(option, entry.option)) found = &entry;
    }
    if (!found) return ScriptInvalidOption(engine, "Sound", option ? option : "");
    if (found->warning) DBGMessage("%s", found->warning);
    mode = found->mode;
  }
  GameOf(host).PlaySound(SoundArg(line, 0), mode);
  return 1;
}

int FX(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "FX");
  CGame& game = GameOf(host);
  const uint16_t kind = uint16_t(ArgInt(line, 0));
  const uint16_t sound = count > 1 ? SoundArg(line, 1) : 0;
  int x = -1, y = 0;
  if (count > 2) {
    const bool target = IsWord(line.GetArg(2), "-TARGET");
    x = target ? game.scriptX : ArgInt(line, 2);
    y = target ? game.scriptY : ArgInt(line, 3);
  }
  const int ok = x >= 0 ? game.DoFX(kind, sound, x, y) : game.DoFXAtPC(kind, sound);
  return ok ? 1 : ScriptCommandError(engine, "SCRIPT ERROR (FX): Failed");
}

int TileFX(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "TileFX");
  CGame& game = GameOf(host);
  const uint16_t tile = uint16_t(ArgInt(line, 0));
  const uint16_t times = uint16_t(ArgInt(line, 1));
  int x = game.pcX, y = game.pcY, sound = 0;
  bool withOptions = false, fullScreen = false;
  CTileFXOptions options;
  int i = 2;
  CScriptArgs args;
  args.Init("TileFX", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* option = line.GetArg(i);
    if (IsWord(option, "-SOUND")) {
      if (!args.NextInt("-SOUND", &sound)) return ScriptErrorExit(engine);
    } else if (IsWord(option, "-DELAY")) {
      int delay = 0;
      if (!args.NextInt("-DELAY", &delay)) return ScriptErrorExit(engine);
      options.delay = int16_t(delay);
      withOptions = true;
    } else if (IsWord(option, "-COLOR")) {
      if (!args.CheckCount("-COLOR", 3)) return ScriptErrorExit(engine);
      options.red = uint8_t(args.NextIntUnchecked());
      options.green = uint8_t(args.NextIntUnchecked());
      options.blue = uint8_t(args.NextIntUnchecked());
      withOptions = true;
    } else if (IsWord(option, "-POS")) {
      if (!args.CheckCount("-POS", 2)) return ScriptErrorExit(engine);
      x = uint8_t(args.NextIntUnchecked());
      y = uint8_t(args.NextIntUnchecked());
    } else if (IsWord(option, "-TARGET")) {
      x = game.scriptX;
      y = game.scriptY;
    } else if (IsWord(option, "-FS")) {
      fullScreen = true;
    } else if (IsWord(option, "-NOEMPTY")) {
      options.flag = 1;
      withOptions = true;
    } else {
      return ScriptInvalidOption(engine, "TileFX", option ? option : "");
    }
  }
  const CTileFXOptions* handed = withOptions ? &options : nullptr;
  const int ok = fullScreen ? TileOLFXMulti(game, tile, times, uint16_t(sound), handed)
                            : TileOLFX(game, x, y, tile, times, uint16_t(sound), handed);
  return ok ? 1 : ScriptCommandError(engine, "SCRIPT ERROR (TileFX): Failed");
}

int DrawTiles(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "DrawTiles");
  CGame& game = GameOf(host);
  // A game may run without an overhead display: then nothing is drawn.
  CMDisplay* display = game.ohDisplay;
  uint16_t tile = 0;
  bool redraw = true;
  int i = 0;
  CScriptArgs args;
  args.Init("DrawTiles", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* arg = line.GetArg(i);
    if (IsWord(arg, "-PC")) {
      if (!display) continue;
      if (game.lockedDraw)
        display->SetViewTileAtMap(game.pcX, game.pcY, tile);
      else
        display->SetViewTileRel(0, 0, tile);
    } else if (IsWord(arg, "-MPOS") || IsWord(arg, "-SPOS")) {
      if (!args.CheckCount(arg, 2)) return ScriptErrorExit(engine);
      const int a = args.NextIntUnchecked();
      const int b = args.NextIntUnchecked();
      if (!display) continue;
      if (arg[1] == 'M')
        display->SetViewTileAtMap(a, b, tile);
      else
        display->SetViewTileRel(a, b, tile);
    } else if (IsWord(arg, "-TARGET")) {
      if (display) display->SetViewTileAtMap(game.scriptX, game.scriptY, tile);
    } else if (IsWord(arg, "-NOREDRAW")) {
      redraw = false;
    } else {
      tile = uint16_t(ArgInt(line, i));
    }
  }
  if (redraw && (!display || !display->Refresh()))
    return ScriptCommandError(engine, "SCRIPT ERROR (DrawTiles): Could not redraw");
  return 1;
}

int Image(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Image");
  CGame& game = GameOf(host);
  const char* name = line.GetArg(0);
  if (IsWord(name, "DONE")) {
    if (!game.HidePicture(game.pictureImage.get()))
      return ScriptCommandError(engine, "SCRIPT ERROR (Image/DONE): Set to normal display failed");
    game.pictureImage.reset();
    return 1;
  }
  if (!game.pictureImage) game.pictureImage = std::make_unique<CBArray>();
  if (!game.ShowPicture(name, game.pictureImage.get()))
    return ScriptCommandError(engine, "SCRIPT ERROR (Image): Could not display %s",
                              name ? name : "");
  return 1;
}

constexpr ScriptCommandEntry kMessageFXCommands[] = {
    {23, CMessage}, {24, Sound}, {25, FX}, {26, TileFX}, {27, DrawTiles}, {85, Image},
};

}  // namespace

std::span<const ScriptCommandEntry> MessageFXCommands() { return kMessageFXCommands; }
