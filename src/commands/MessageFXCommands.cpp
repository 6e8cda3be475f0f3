/*
 * Prints message text, plays sounds, starts effects, draws tiles and shows pictures on behalf of
 * the script. A handler first turns away a line with too few arguments, then works on the CGame
 * behind the host. CMessage, TileFX and DrawTiles run their words through an OptionReader and a
 * rule table; Sound, FX and Image read their arguments by position. The rules of CMessage and
 * DrawTiles act as each word is read, so what came before a bad option stays done, while TileFX
 * gathers its options first and makes one call at the end. The table that closes the code ties
 * each handler to its command number and option words.
 */
#include "commands/MessageFXCommands.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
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
  // A result of 0 sends the argument to the name lookup, so a sound cannot be asked for by the
  // number 0. Other numbers keep their low 16 bits: 65537 plays sound 1.
  const int number = ArgInt(line, i);
  return number ? uint16_t(number) : GetSoundIDByName(line.GetArg(i));
}

// A price cut to an int: the quotient of a zero factor is infinite and a large cost leaves the
// int range, so both are held at its ends before the cut.
int CutPrice(double price) {
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  // NaN compares false with both limits and would reach the cast, which is undefined for it, so it
  // is caught first.
  if (std::isnan(price)) return 0;
  if (price >= kMax) return std::numeric_limits<int>::max();
  if (price <= kMin) return std::numeric_limits<int>::min();
  return int(price);
}

// Null stands for no active character as well as for one without an inventory, so callers need a
// single test.
CGInventory* ActiveInventory(const CGame& game) {
  return game.activeChar ? game.activeChar->inventory.get() : nullptr;
}

CCSpell* ComplexSpell(const CGame& game, int n) {
  return game.complexSpells ? game.complexSpells->spells.Get(n) : nullptr;
}

// The text goes through "%s" so that a percent sign in script text is printed and not taken as a
// format. Null prints nothing.
void PrintText(const char* text) {
  if (text) PrintNoNewLine("%s", text);
}

// Buying multiplies the cost by the price factor and selling divides by it. With cost 10 and
// factor 1.5, buying gives 15.0 and selling 6.67; the half added before the cut rounds them to 15
// and 7.
template <bool selling>
int PriceOption(OptionReader& r, CGame& game) {
  CScriptEngine& engine = r.Engine();
  const char* option = r.Word();
  int cost = 0;
  if (!r.ReadNumber(&cost)) return kOptionFailed;
  if (cost < 1)
    return ScriptCommandError(engine, "SCRIPT ERROR (CMessage %s): Invalid cost %d", option, cost);
  const double factor = game.GetPriceFactor(0);
  const double price = selling ? double(cost) / factor : double(cost) * factor;
  PrintNoNewLine("%d", CutPrice(price + 0.5));
  // 1 is kOptionGoOn here, so the words after the price are still read and printed.
  return 1;
}

// -DEFARGS reports its underrun as -DEF does.
template <bool wholeLine>
int DefOption(OptionReader& r, CGame&) {
  CScriptEngine& engine = r.Engine();
  int tag = 0;
  if (!r.Args().NextInt("-DEF", &tag)) return ScriptErrorExit(engine);
  // The tag is looked up by its low 16 bits, but the error message shows the number as the script
  // gave it.
  const CScriptLine* def = engine.GetLineByTag(uint16_t(tag));
  const char* value = wholeLine ? nullptr : engine.GetDefValue(uint16_t(tag), 0);
  // The whole-line form needs just the DEF line to exist; the short form needs its first value
  // too.
  if (wholeLine ? !def : !value)
    return ScriptCommandError(engine, "SCRIPT ERROR (CMessage -DEF): Invalid DEF tag %d", tag);
  if (!wholeLine) {
    PrintText(value);
    return 1;
  }
  // The values are joined by single spaces. A null value prints nothing but keeps the space before
  // it.
  for (int i = 0; i < def->GetArgCount(); ++i) {
    if (i) PrintNoNewLine(" ");
    PrintText(def->GetArg(i));
  }
  return 1;
}

int SpellCostOption(OptionReader& r, CGame& game) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  const CCSpell* spell = ComplexSpell(game, ParseDecimal(text));
  // An unknown spell costs 0. A star multiplies the cost by the number after it: cost 100 with
  // "*3" gives 300, and the low byte prints 44. Without a star the cost is printed whole. The
  // product is taken unsigned because signed overflow would be undefined.
  int64_t cost = spell ? spell->cost : 0;
  // The product of a large factor leaves 32 bits; only its low byte is printed.
  if (const char* star = text ? std::strchr(text, '*') : nullptr)
    cost = int64_t(uint64_t(cost) * uint64_t(int64_t(ParseDecimal(star + 1)))) & 0xFF;
  PrintNoNewLine("%d", int(cost));
  return 1;
}

int ItemCountOption(OptionReader& r, CGame& game) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  const CItemObj* item = nullptr;
  // TARGET counts the item held in scriptObject; any other text is an item number sought in the
  // active character's inventory. Nothing found prints 0, so the message keeps a number in that
  // place.
  if (IsWord(text, "TARGET")) {
    item = game.scriptObject.Item();
  } else if (const CGInventory* inventory = ActiveInventory(game)) {
    item = inventory->GetItemObj(uint16_t(ParseDecimal(text)));
  }
  PrintNoNewLine("%d", item ? int(item->count) : 0);
  return 1;
}

// A CMessage word that prints a value of the game.
template <void (*Print)(const CGame&)>
int PrintValue(OptionReader&, CGame& game) {
  Print(game);
  return kOptionGoOn;
}

void PrintNumber(int number) { PrintNoNewLine("%d", number); }

// The reader takes the first rule that matches, and under kPlain the wordless Plain rule matches
// every argument, so it must stay last: a rule below it would not be reached. The number closing a
// Call is not checked by Read; it feeds the registry and PassOver.
constexpr OptionRule<CGame> kMessageRules[] = {
    Call<CGame>(
        "-NL", [](OptionReader&, CGame&) { return PrintNewLine(), 1; }, 0),
    Call("-PCNAME", PrintValue<[](const CGame& game) {
           if (game.activeChar && game.activeChar->creature)
             PrintText(game.activeChar->creature->GetName());
         }>,
         0),
    Call("-CURRENCY", PrintValue<[](const CGame& game) {
           const CGInventory* inventory = ActiveInventory(game);
           const CItemObj* purse = inventory ? inventory->FindType(kItemTypeCurrency) : nullptr;
           PrintNumber(purse ? int(purse->count) : 0);
         }>,
         0),
    Call("-PRICE", PriceOption<false>, 1),
    Call("-SELLPRICE", PriceOption<true>, 1),
    Call("-CREDIT", PrintValue<[](const CGame& game) {
           PrintNumber(game.scriptCreature ? int(game.scriptCreature->credit) : 0);
         }>,
         0),
    Call("-CREATURE", PrintValue<[](const CGame& game) {
           if (game.scriptCreature) PrintText(game.scriptCreature->GetName());
         }>,
         0),
    Call("-DIR", PrintValue<[](const CGame& game) {
           static constexpr const char* kFacings[] = {"NORTH", "EAST", "SOUTH", "WEST"};
           // The facing indexes the four names, so a value of 4 or more prints nothing instead of
           // reading past the array.
           if (game.facing < 4) PrintText(kFacings[game.facing]);
         }>,
         0),
    Call("-DEF", DefOption<false>, 1),
    Call("-DEFARGS", DefOption<true>, 1),
    // Its underrun is reported under -SPNAME.
    Call<CGame>(
        "-SPELLNAME",
        [](OptionReader& r, CGame& game) {
          int n = 0;
          if (!r.Args().NextInt("-SPNAME", &n)) return ScriptErrorExit(r.Engine());
          if (const CCSpell* spell = ComplexSpell(game, n)) PrintText(spell->name.Get());
          return int(kOptionGoOn);
        },
        1),
    Call("-SPCOST", SpellCostOption, 1),
    Call("-ICOUNT", ItemCountOption, 1),
    Call<CGame>(
        "-SHM",
        [](OptionReader& r, CGame&) {
          const char* code = nullptr;
          if (!r.ReadText(&code)) return int(kOptionFailed);
          // Any code but NEUSE ends the whole message with success, so the words after it are not
          // printed. -PARTYONLY stops a message the same way when there is no party.
          if (!IsWord(code, "NEUSE")) return int(kOptionDone);
          PrintText(GetSHMsgText(1));
          return int(kOptionGoOn);
        },
        1),
    Call("-TARGETX", PrintValue<[](const CGame& game) { PrintNumber(game.scriptX); }>, 0),
    Call("-TARGETY", PrintValue<[](const CGame& game) { PrintNumber(game.scriptY); }>, 0),
    Call("-TARGETNUMBER", PrintValue<[](const CGame& game) { PrintNumber(game.scriptNumber); }>, 0),
    Call("-SFLAG", PrintValue<[](const CGame& game) { PrintNumber(game.SFLAG); }>, 0),
    Call<CGame>(
        "-PARTYONLY",
        [](OptionReader&, CGame& game) { return game.party ? int(kOptionGoOn) : int(kOptionDone); },
        0),
    // Any other word, an option too, is printed as it stands.
    Plain<CGame>([](OptionReader& r, CGame&) {
      PrintText(r.Word());
      return int(kOptionGoOn);
    }),
};

int CMessage(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "CMessage");
  OptionReader reader("CMessage", engine, line, 0);
  // Read gives 1 for a finished line and 3 when a rule ended it early; both become 1 for the
  // executor, and kOptionFailed alone becomes 0.
  return reader.Read(kMessageRules, GameOf(host), OtherOptions::kPlain) != kOptionFailed;
}

// One option of Sound: the number handed to PlaySound and a message to show first, or null for
// none. Mode 0 has no entry, as it is what a line without an option uses.
struct SoundMode {
  const char* word;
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
      // The search does not stop at a match, so a word entered twice would take its later entry.
      if (IsWord(option, entry.word)) found = &entry;
    }
    if (!found) return ScriptInvalidOption(engine, "Sound", option ? option : "");
    // The warning does not stop the command: the sound is still played in the mode asked for.
    if (found->warning) DBGMessage("%s", found->warning);
    mode = found->mode;
  }
  // The sound is looked up after the option has been accepted, so a refused option plays nothing.
  GameOf(host).PlaySound(SoundArg(line, 0), mode);
  return 1;
}

// Read by hand, in place of the cell.
constexpr OptionWord kFXWords[] = {{"-TARGET", 0}};

int FX(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "FX");
  CGame& game = GameOf(host);
  const uint16_t kind = uint16_t(ArgInt(line, 0));
  const uint16_t sound = count > 1 ? SoundArg(line, 1) : 0;
  // An x of -1 stands for no cell given. A script that passes a negative x therefore gets the
  // effect at the party as well, and its y is not used.
  int x = -1, y = 0;
  if (count > 2) {
    // -TARGET takes the place of both coordinates; otherwise arguments 2 and 3 are x and y.
    const bool target = IsWord(line.GetArg(2), kFXWords[0].word);
    x = target ? game.scriptX : ArgInt(line, 2);
    y = target ? game.scriptY : ArgInt(line, 3);
  }
  const int ok = x >= 0 ? game.DoFX(kind, sound, x, y) : game.DoFXAtPC(kind, sound);
  return ok ? 1 : ScriptCommandError(engine, "SCRIPT ERROR (FX): Failed");
}

// What a TileFX line has gathered so far. It starts at the party's cell with sound 0, and the
// fields of `options` count only once withOptions is set.
struct TileFXLine {
  CGame& game;
  int x, y;
  int sound = 0;
  bool withOptions = false, fullScreen = false;
  CTileFXOptions options{};
};

// The options that shape the effect hand them all to it.
int ShapeTileFX(OptionReader& r, TileFXLine& fx) {
  int v[3] = {};
  // The letter after the dash tells -COLOR from -DELAY, so another option sharing this function
  // would need its own test here.
  const bool color = r.Word()[1] == 'C';
  if (!r.ReadNumbers(color ? 3 : 1, v)) return kOptionFailed;
  if (color) {
    // Each part keeps its low byte: 300 becomes 44.
    fx.options.red = uint8_t(v[0]);
    fx.options.green = uint8_t(v[1]);
    fx.options.blue = uint8_t(v[2]);
  } else {
    fx.options.delay = int16_t(v[0]);
  }
  // Without this the values just stored would not be passed on, since TileFX hands over null
  // instead of the options.
  fx.withOptions = true;
  return kOptionGoOn;
}

// -POS and -TARGET write the same two fields, so whichever stands later on the line decides the
// cell.
constexpr OptionRule<TileFXLine> kTileFXRules[] = {
    Ints<&TileFXLine::sound>("-SOUND"),
    Call("-DELAY", ShapeTileFX, 1),
    Call("-COLOR", ShapeTileFX, 3),
    Call<TileFXLine>(
        "-POS",
        [](OptionReader& r, TileFXLine& fx) {
          int v[2] = {};
          if (!r.ReadNumbers(2, v)) return int(kOptionFailed);
          // Cells are cut to a byte: 260 becomes 4.
          fx.x = uint8_t(v[0]);
          fx.y = uint8_t(v[1]);
          return int(kOptionGoOn);
        },
        2),
    Call<TileFXLine>(
        "-TARGET",
        [](OptionReader&, TileFXLine& fx) {
          fx.x = fx.game.scriptX;
          fx.y = fx.game.scriptY;
          return int(kOptionGoOn);
        },
        0),
    Flag<&TileFXLine::fullScreen>("-FS"),
    Call<TileFXLine>(
        "-NOEMPTY",
        [](OptionReader&, TileFXLine& fx) {
          fx.options.flag = 1;
          fx.withOptions = true;
          return int(kOptionGoOn);
        },
        0),
};

int TileFX(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "TileFX");
  CGame& game = GameOf(host);
  const uint16_t tile = uint16_t(ArgInt(line, 0));
  const uint16_t times = uint16_t(ArgInt(line, 1));
  TileFXLine fx{game, game.pcX, game.pcY};
  OptionReader reader("TileFX", engine, line, 2);
  // All options are read before the effect starts, so a refused or short option leaves the screen
  // as it was.
  if (!reader.Read(kTileFXRules, fx, OtherOptions::kRefused)) return 0;
  const int x = fx.x, y = fx.y, sound = fx.sound;
  const bool fullScreen = fx.fullScreen;
  const CTileFXOptions* handed = fx.withOptions ? &fx.options : nullptr;
  // The full-screen form takes no cell, so with -FS a position given on the line has no effect.
  const int ok = fullScreen ? TileOLFXMulti(game, tile, times, uint16_t(sound), handed)
                            : TileOLFX(game, x, y, tile, times, uint16_t(sound), handed);
  return ok ? 1 : ScriptCommandError(engine, "SCRIPT ERROR (TileFX): Failed");
}

// DrawTiles puts the last tile number before each place word there; any other word is a tile.
struct TileDrawing {
  CGame& game;
  CMDisplay* display;
  uint16_t tile = 0;
  bool redraw = true;
};

// Serves -PC, -MPOS and -SPOS, told apart by the letter after the dash. The numbers are read
// before the display is tested: a short line then fails with or without a display, and the index
// moves past the coordinates, which would otherwise be taken as tile numbers.
int DrawAtPlace(OptionReader& r, TileDrawing& d) {
  const char* place = r.Word();
  int v[2] = {};
  if (place[1] != 'P' && !r.ReadNumbers(2, v)) return kOptionFailed;
  CMDisplay* display = d.display;
  if (!display) return kOptionGoOn;
  CGame& game = d.game;
  if (place[1] == 'P') {
    if (game.lockedDraw)
      display->SetViewTileAtMap(game.pcX, game.pcY, d.tile);
    else
      display->SetViewTileRel(0, 0, d.tile);
  } else if (place[1] == 'M') {
    display->SetViewTileAtMap(v[0], v[1], d.tile);
  } else {
    display->SetViewTileRel(v[0], v[1], d.tile);
  }
  return kOptionGoOn;
}

// Order on the line matters. In "5 -MPOS 3 4 7 -PC" the 5 is stored, drawn at map cell 3, 4, then
// replaced by 7, which is drawn at the party. A place word before any number draws tile 0.
constexpr OptionRule<TileDrawing> kDrawTilesRules[] = {
    Call("-PC", DrawAtPlace, 0),
    Call("-MPOS", DrawAtPlace, 2),
    Call("-SPOS", DrawAtPlace, 2),
    Call<TileDrawing>(
        "-TARGET",
        [](OptionReader&, TileDrawing& d) {
          if (d.display) d.display->SetViewTileAtMap(d.game.scriptX, d.game.scriptY, d.tile);
          return int(kOptionGoOn);
        },
        0),
    Flag<&TileDrawing::redraw, false>("-NOREDRAW"),
    Plain<TileDrawing>([](OptionReader& r, TileDrawing& d) {
      d.tile = uint16_t(ArgInt(r.Line(), r.Index()));
      return int(kOptionGoOn);
    }),
};

int DrawTiles(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "DrawTiles");
  CGame& game = GameOf(host);
  // A game may run without an overhead display: then nothing is drawn.
  CMDisplay* display = game.ohDisplay;
  TileDrawing drawing{game, display};
  OptionReader reader("DrawTiles", engine, line, 0);
  if (!reader.Read(kDrawTilesRules, drawing, OtherOptions::kPlain)) return 0;
  const bool redraw = drawing.redraw;
  // The places drawn are shown by one refresh at the end. Without a display that refresh counts as
  // failed, so such a line succeeds just with -NOREDRAW.
  if (redraw && (!display || !display->Refresh()))
    return ScriptCommandError(engine, "SCRIPT ERROR (DrawTiles): Could not redraw");
  return 1;
}

int Image(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Image");
  CGame& game = GameOf(host);
  const char* name = line.GetArg(0);
  if (IsWord(name, "DONE")) {
    // The picture's buffer is freed after the display has let go of it; when hiding fails, it is
    // kept.
    if (!game.HidePicture(game.pictureImage.get()))
      return ScriptCommandError(engine, "SCRIPT ERROR (Image/DONE): Set to normal display failed");
    game.pictureImage.reset();
    return 1;
  }
  // The buffer is made for the first picture and reused by later ones until DONE frees it.
  if (!game.pictureImage) game.pictureImage = std::make_unique<CBArray>();
  if (!game.ShowPicture(name, game.pictureImage.get()))
    return ScriptCommandError(engine, "SCRIPT ERROR (Image): Could not display %s",
                              name ? name : "");
  return 1;
}

// Sound's words come from the table it searches, so a mode added there is registered too. Image is
// entered without option words, as DONE is an ordinary argument.
constexpr ScriptCommandEntry kMessageFXCommands[] = {
    {23, CMessage, kOptionWordsOf<kMessageRules>},
    {24, Sound, kHandWordsOf<kSoundModes>},
    {25, FX, kFXWords},
    {26, TileFX, kOptionWordsOf<kTileFXRules>},
    {27, DrawTiles, kOptionWordsOf<kDrawTilesRules>},
    {85, Image},
};

}  // namespace

std::span<const ScriptCommandEntry> MessageFXCommands() { return kMessageFXCommands; }
