/*
 * Lets scripts add, repaint and delete frames, tiles and sounds in the sets of the running game.
 * The create commands build the new object aside, swap it into its set and then pass whatever it
 * displaced to Conclude, which records the change for undoing or disposes of the old object. Until
 * the set accepts an object the command owns it, and afterwards the set does. EditFrame works
 * differently: it paints straight into the set's own buffer through a borrowed grid. Whenever
 * frames or tiles are removed or replaced, the overhead display's cells must be linked again,
 * because they point into those sets.
 */
#include "commands/GraphicsCommands.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "commands/TileOptions.h"
#include "display/MDisplay.h"
#include "display/Tile.h"
#include "display/TileSet.h"
#include "framework/BArray.h"
#include "framework/BArraySet.h"
#include "framework/FilePath.h"
#include "framework/FileScan.h"
#include "framework/ScenarioPaths.h"
#include "framework/SoundSet.h"
#include "framework/WaveSound.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/game/TempChanges.h"

namespace {

// A frame ID, or "PC" for the party's tile.
uint16_t FrameArg(const CGame& game, const char* text) {
  return IsWord(text, "PC") ? game.pcTile : uint16_t(ParseDecimal(text));
}

// DATA<n>\<name>; empty for a name that would leave the scenario's folder.
std::string DataPath(const CGame& game, const char* name) {
  // The name comes from the script, so it is tested before the path is built. Callers must take an
  // empty result as a failure and not open it.
  if (!StaysInsideFolder(name)) return std::string();
  return GetScenarioDir(game.scenarioID) + "\\" + name;
}

// Null when there is no overhead display; each command reports that itself.
CBArraySet* FrameSetOf(const CGame& game) {
  return game.ohDisplay ? game.ohDisplay->GetFrameSet() : nullptr;
}

// The overhead display's cells point to tiles and pixels: after a removal or replacement in
// its sets they are looked up again, without drawing.
void RelinkCells(CGame& game) {
  if (game.ohDisplay) game.ohDisplay->CreateSFMap();
}

// The change recorded unless "-NOREV", which disposes of what it displaced at once.
int Conclude(CGame& game, CScriptEngine& engine, const char* command, uint8_t kind, uint16_t id,
             void* displaced, bool record) {
  // The failure is kept until the cells are linked again, so that they do not go on pointing to
  // the displaced object when recording it fails.
  const char* failure = nullptr;
  if (record)
    failure = game.RecordTempChange(kind, id, displaced);
  else
    game.DisposeTempChange(kind, displaced);
  // A plain addition displaces nothing and leaves existing pointers valid. Sounds are not part of
  // the display's cells, so they need no relinking either.
  if (displaced && kind != tcrev::SOUND) RelinkCells(game);
  if (failure) return ScriptCommandError(engine, "SCRIPT ERROR (%s): %s", command, failure);
  return 1;
}

// A grid file of the scenario into a grid of its own; 0 for a name outside the folder.
int LoadGrid(const CGame& game, const char* name, CBArray* grid) {
  const std::string path = DataPath(game, name);
  // An empty path stops the expression before Load is called.
  return !path.empty() && grid->Load(path.c_str());
}

// All three sizes must agree before a buffer is copied, because CopyFromBuffer gets a bare pointer
// that says nothing about its length.
bool SameDims(const CBArray& grid, int width, int height, int cellSize) {
  int w = 0, h = 0, cs = 0;
  grid.GetDims(&w, &h, &cs);
  return w == width && h == height && cs == cellSize;
}

// A frame of the set lent to a grid for as long as this lives; the set keeps the buffer.
class LentFrame {
 public:
  LentFrame() = default;
  // Detaching comes before the grid's own destructor runs, so that the grid no longer holds the
  // set's buffer when it is destroyed.
  ~LentFrame() { grid.DetachData(); }
  // Not copyable: a second holder would refer to the same borrowed buffer.
  LentFrame(const LentFrame&) = delete;
  LentFrame& operator=(const LentFrame&) = delete;

  int Lend(CBArraySet& frames, int slot) { return frames.LendToArray(slot, &grid); }

  CBArray grid;
};

struct CreateFrameOptions {
  // Kept as text because -COPY also takes "PC", which FrameArg resolves later.
  const char* copy = nullptr;
  const char* load = nullptr;
  bool replace = false;
  bool record = true;
};

constexpr OptionRule<CreateFrameOptions> kCreateFrameRules[] = {
    Text<&CreateFrameOptions::copy>("-COPY"),
    Text<&CreateFrameOptions::load>("-LOAD"),
    Flag<&CreateFrameOptions::replace>("-REPLACE"),
    Flag<&CreateFrameOptions::record, false>("-NOREV"),
};

// Everything up to the removal of an old frame works on a local grid, so an error in the options,
// the copy source or the file leaves the set as it was.
int CreateFrame(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CreateFrame");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CreateFrameOptions options;
  OptionReader reader("CreateFrame", engine, line, 1);
  if (!reader.Read(kCreateFrameRules, options, OtherOptions::kRefused)) return 0;
  // 0 stands for no copy, so "-COPY 0" acts as if the option were absent. When both options are
  // given, a copy goes before -LOAD.
  const uint16_t copy = options.copy ? FrameArg(game, options.copy) : 0;
  CBArraySet* frames = FrameSetOf(game);
  if (!frames)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateFrame): Could not get frameset");
  int width = 0, height = 0, cellSize = 0;
  frames->GetDims(&width, &height, &cellSize);
  CBArray frame;
  // The frame takes its size from the set and starts zeroed; with neither -COPY nor -LOAD it stays
  // that way.
  if (!frame.Init(width, height, cellSize) || !frame.FillBytes(0))
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateFrame): Could not init frame");
  if (copy) {
    // The pixels are copied while the source is still in the set, so a frame may be replaced by a
    // copy of itself.
    const uint8_t* source = frames->GetByID(copy);
    if (!source)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateFrame): Could not get copy frame %d",
                                int(copy));
    if (!frame.CopyFromBuffer(source))
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateFrame): Could not copy frame %d",
                                int(copy));
  } else if (options.load) {
    // Loaded into a grid of its own, because the file decides its dimensions and they have to be
    // compared with the set's first.
    CBArray loaded;
    if (!LoadGrid(game, options.load, &loaded))
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateFrame): Could not load %s",
                                options.load);
    if (!SameDims(loaded, width, height, cellSize)) {
      int w = 0, h = 0, cs = 0;
      loaded.GetDims(&w, &h, &cs);
      return ScriptCommandError(engine,
                                "SCRIPT ERROR (CreateFrame): Load dims %d %d %d do not match %d "
                                "%d %d",
                                h, w, cs, height, width, cellSize);
    }
    frame.CopyFromBuffer(loaded.GetFirstField());
  }
  // A frame already under the ID is replaced: a second slot of the ID would stay hidden behind
  // the first, and undoing the change would delete the first.
  int slot = 0;
  const bool exists = frames->FindIDSlot(id, &slot);
  // -REPLACE only adds the demand that the ID exists. Without it an existing frame is replaced all
  // the same, and a new ID is simply added.
  if (options.replace && !exists)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateFrame): Could not find replace frame %d",
                              int(id));
  uint8_t* displaced = nullptr;
  if (exists) {
    displaced = frames->GetAt(slot);
    if (!displaced)
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateFrame): Could not get replace frame %d", int(id));
    // The 0 leaves the buffer alive, since displaced is still needed for recording or disposal.
    if (!frames->RemoveAt(slot, 0))
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateFrame): Could not remove replace frame %d", int(id));
    if (!frames->SetAtFromArray(slot, id, &frame)) {
      // The old frame has left the set and no change was recorded, so this is the last pointer to
      // it and it is freed here. The cells may still point to it and are linked again.
      FreeGridBuffer(displaced);
      RelinkCells(game);
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateFrame): Could not add frame %d to frameset", int(id));
    }
  } else if (!frames->AddFromArray(id, &frame, 0)) {
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateFrame): Could not add frame %d to frameset", int(id));
  }
  // displaced is null for a new ID, which tells Conclude that there was nothing under it before.
  return Conclude(game, engine, "CreateFrame", tcrev::FRAME, id, displaced, options.record);
}

struct CreateTileOptions {
  // 0 means no copy. frameCount is used only in that case, since a copied tile is set up from its
  // source.
  uint16_t copy = 0;
  int frameCount = 1;
  bool replace = false;
  bool record = true;
};

// The options that shape the new tile; the others are passed over with their values.
constexpr OptionRule<CreateTileOptions> kCreateTileRules[] = {
    Ints<&CreateTileOptions::copy>("-COPY"),
    Ints<&CreateTileOptions::frameCount>("-FCOUNT"),
    Flag<&CreateTileOptions::replace>("-REPLACE"),
    Flag<&CreateTileOptions::record, false>("-NOREV"),
    Skip<CreateTileOptions>("-FRAME", 2),
    Skip<CreateTileOptions>("-NAME", 1),
    Skip<CreateTileOptions>("-VIEW", 1),
    Skip<CreateTileOptions>("-TERRAIN", 1),
    Skip<CreateTileOptions>("-GID", 1),
};

int SetTileFrame(OptionReader& r, TileEdit<CTile>& e) {
  // The first number is the position within the tile, the second the frame's ID: "-FRAME 1 300"
  // puts frame 300 at position 1.
  int values[2] = {};
  if (!r.ReadNumbers(2, values)) return kOptionFailed;
  const uint16_t frame = uint16_t(values[1]);
  if (!e.tile.SetFrame(values[0], frame))
    return ScriptCommandError(r.Engine(),
                              "SCRIPT ERROR (CreateTile -FRAME): Could not add frame %d to tile %d",
                              int(frame), int(e.id));
  return kOptionGoOn;
}

// The second pass: the values written into the tile now in the set.
constexpr OptionRule<TileEdit<CTile>> kApplyTileRules[] = {
    Call("-FRAME", SetTileFrame),
    Call("-VIEW", TileViewOption<CTile>),
    Call("-TERRAIN", TileTerrainOption<CTile>),
    Call("-GID", TileValueOption<CTile>),
    Call("-NAME", TileNameOption<CTile>),
    Skip<TileEdit<CTile>>("-COPY", 1),
    Skip<TileEdit<CTile>>("-FCOUNT", 1),
};

// Reads the options twice. The first pass settles how the tile is built and whether it replaces
// another; the second writes frames, view, terrain and name into the finished tile. An error in
// the second pass ends the command with the tile already in the set and the change already
// concluded.
int CreateTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CreateTile");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CreateTileOptions options;
  OptionReader reader("CreateTile", engine, line, 1);
  if (!reader.Read(kCreateTileRules, options, OtherOptions::kRefused)) return 0;
  // The nothrow form gives null when memory runs out, so the script gets an error message instead
  // of an exception passing through.
  std::unique_ptr<CTile> tile(new (std::nothrow) CTile);
  if (!tile)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateTile): Could not create tile object");
  CTileSet* tiles = game.ohTileSet;
  if (options.copy) {
    const CTile* source = tiles ? tiles->GetByID(options.copy) : nullptr;
    if (!source)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateTile): Could not get copy tile %d",
                                int(options.copy));
    // Copied before any swap, so the source may be the very tile that is about to be replaced.
    if (!tile->InitByCopy(source))
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateTile): Could not init tile by copy");
  } else if (!tile->InitFrames(options.frameCount)) {
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateTile): Could not init tile");
  }
  // Tested only here, since a tile without -COPY can be built without a set. The unique_ptr frees
  // it on this and every other early return.
  if (!tiles)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateTile): Could not add tile %d to tileset",
                              int(id));
  // A tile already under the ID is replaced, as a frame is.
  int slot = 0;
  const bool exists = tiles->FindIDSlot(id, &slot);
  if (options.replace && !exists)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateTile): Could not find replace tile %d",
                              int(id));
  // Kept because the second pass needs the tile after release() has emptied the unique_ptr.
  CTile* placed = tile.get();
  CTile* displaced = nullptr;
  if (exists) {
    displaced = tiles->GetAt(slot);
    if (!displaced)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateTile): Could not get replace tile %d",
                                int(id));
    // As with frames, the 0 takes the tile out without deleting it, because displaced is still
    // used.
    if (!tiles->ClearAt(slot, 0))
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateTile): Could not remove replace tile %d", int(id));
    if (!tiles->SetAt(slot, id, tile.get())) {
      // The old tile is out of the set and unrecorded, so it is deleted here; the new one is still
      // owned by the unique_ptr.
      delete displaced;
      RelinkCells(game);
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateTile): Could not add tile %d to tileset", int(id));
    }
  } else if (!tiles->AddToFreeSlot(id, tile.get())) {
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateTile): Could not add tile %d to tileset",
                              int(id));
  }
  tile.release();  // the set's now
  // Runs before the second pass, so the display's cells no longer refer to the old tile by the
  // time the new one is filled in.
  if (!Conclude(game, engine, "CreateTile", tcrev::TILE, id, displaced, options.record)) return 0;
  TileEdit<CTile> edit{*placed, id};
  OptionReader again("CreateTile", engine, line, 1);
  // Unknown words were refused in the first pass. Here they are passed over because -REPLACE and
  // -NOREV have no rule in the second table, while -COPY and -FCOUNT have one that steps over
  // their values.
  return again.Read(kApplyTileRules, edit, OtherOptions::kPassedOver);
}

// EditFrame's colours and the frame it paints, for one line.
struct FramePainter {
  // State shared by the options of one line. frame is a view of the set's own buffer, so each edit
  // takes effect at once and stays even if a later option fails. Nothing is recorded for undoing.
  CGame& game;
  CScriptEngine& engine;
  CBArraySet& frames;
  uint16_t id;
  CBArray& frame;
  int width = 0, height = 0, cellSize = 0;
  // Both colours start as zeros and keep their value from one option to the next, so a colour has
  // to be chosen before the option that uses it.
  uint8_t color[4] = {};
  uint8_t transparent[4] = {};

  // Script coordinates count rows the opposite way to the grid: with a height of 32, y 0 is row 31
  // and y 31 is row 0.
  int Row(int y) const { return height - 1 - y; }
  int Error(const char* option, const char* text, int value) {
    return ScriptCommandError(engine, "SCRIPT ERROR (EditFrame %s): %s %d", option, text, value);
  }
  // The buffer of another frame; null after the option's "Could not find frame" message.
  const uint8_t* Source(const char* option, uint16_t source) {
    const uint8_t* buffer = frames.GetByID(source);
    if (!buffer) Error(option, "Could not find frame", int(source));
    return buffer;
  }
  // Another frame lent to a grid; 0 after the option's message.
  int Lend(const char* option, uint16_t source, LentFrame* lent) {
    // The caller owns lent and must keep it for as long as it uses the grid; the buffer is given
    // back when it goes out of scope.
    int slot = 0;
    if (!frames.FindIDSlot(source, &slot)) return Error(option, "Could not find frame", source);
    if (!lent->Lend(frames, slot)) return Error(option, "Could not get frame", source);
    return 1;
  }
};

int ReadColor(OptionReader& r, uint8_t* cell) {
  int rgb[3] = {};
  // All three numbers are read before the cell is touched, so a failed read leaves the earlier
  // colour in place. Each part is cut to its low byte.
  if (!r.ReadNumbers(3, rgb)) return kOptionFailed;
  PackRGB(cell, uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]));
  return kOptionGoOn;
}

int MirrorType(const char* text) {
  // Only the first letter counts, and other text is read as the number itself, so "H" and "4"
  // choose the same mirroring.
  switch (text ? text[0] : 0) {
    case 'F':
      return 6;
    case 'H':
      return 4;
    case 'L':
      return 5;
    case 'R':
      return 3;
    case 'V':
      return 2;
    default:
      return ParseDecimal(text);
  }
}

int PaintPixels(OptionReader& r, FramePainter& p) {
  const CScriptLine& line = r.Line();
  const int count = r.Count();
  // A reference to the reader's own position, which stands on the option word. Moving it here
  // tells the reader where to go on: after "-PIXELS 3 4 5 6" it rests on the 6.
  int& i = r.Index();
  // At least one pair before the next option.
  if (i + 2 >= count || IsOptionArg(line, i + 1) || IsOptionArg(line, i + 2))
    return ScriptCommandError(p.engine, "SCRIPT ERROR (EditFrame -PIXELS): Argument underrun");
  while (i + 1 < count && !IsOptionArg(line, i + 1)) {
    const int x = ArgInt(line, i + 1);
    // An x was found but its y is missing or is already the next option. The pairs before it have
    // been painted by then.
    if (i + 2 >= count || IsOptionArg(line, i + 2))
      return ScriptCommandError(p.engine,
                                "SCRIPT ERROR (EditFrame -PIXELS): Uneven number of args");
    // The row is flipped before use, so the error message below names the grid's row and not the
    // script's y.
    const int row = p.Row(ArgInt(line, i + 2));
    i += 2;
    if (!p.frame.SetCell(p.color, x, row))
      return ScriptCommandError(p.engine,
                                "SCRIPT ERROR (EditFrame -PIXELS): Could not set pixel for frame "
                                "%d at %d %d",
                                int(p.id), x, row);
  }
  return 1;
}

int CopySection(OptionReader& r, FramePainter& p) {
  // The seven numbers are the source frame, the target x and y, and two corners x1 y1 and x2 y2 in
  // the source.
  int v[7] = {};
  if (!r.ReadNumbers(7, v)) return kOptionFailed;
  const uint16_t source = uint16_t(v[0]);
  const int x = v[1], y = v[2], x1 = v[3], y1 = v[4], x2 = v[5], y2 = v[6];
  LentFrame lent;
  if (!p.Lend("-COPYSEC", source, &lent)) return 0;
  // Finds the target's first grid row from the script's y and the number of rows copied. With
  // height 32, y 0, y1 0 and y2 7 it is 32 - 0 - 8 = 24, from which eight rows reach row 31.
  const int row = p.height - y - std::abs(y2 - y1 + 1);
  if (!p.frame.CopyRect(&lent.grid, x, row, x1, p.Row(y1), x2, p.Row(y2)))
    return p.Error("-COPYSEC", "Could not copy into frame", p.id);
  return 1;
}

int CopyColor(OptionReader& r, FramePainter& p) {
  int v[3] = {};
  if (!r.ReadNumbers(3, v)) return kOptionFailed;
  const uint16_t source = uint16_t(v[0]);
  const int x = v[1];
  // The painter's height serves for the source as well, since all frames of a set share its
  // dimensions.
  const int row = p.Row(v[2]);
  LentFrame lent;
  if (!p.Lend("-COPYCOLOR", source, &lent)) return 0;
  // The pixel goes into the painting colour, where a following -PIXELS or -REPCOLOR picks it up.
  // The source frame is only read.
  if (!lent.grid.GetCell(p.color, x, row))
    return ScriptCommandError(p.engine,
                              "SCRIPT ERROR (EditFrame -COPYCOLOR): Could not get pixel %d %d "
                              "from frame %d",
                              x, row, int(source));
  return 1;
}

// A grid file copied in only when its dimensions are the set's: a refused file leaves the frame.
int LoadInto(OptionReader& r, FramePainter& p) {
  const char* name = nullptr;
  if (!r.ReadText(&name)) return kOptionFailed;
  CBArray loaded;
  if (!LoadGrid(p.game, name, &loaded))
    return ScriptCommandError(p.engine, "SCRIPT ERROR (EditFrame -LOAD): Could not load %s",
                              TextArg(name));
  if (!SameDims(loaded, p.width, p.height, p.cellSize)) {
    int w = 0, h = 0, cs = 0;
    loaded.GetDims(&w, &h, &cs);
    return ScriptCommandError(p.engine,
                              "SCRIPT ERROR (EditFrame -LOAD): Dims %d %d %d do not match %d %d %d",
                              h, w, cs, p.height, p.width, p.cellSize);
  }
  // Copies the pixels into the borrowed buffer; the buffer itself stays where it is, so pointers
  // to the frame remain valid.
  p.frame.CopyFromBuffer(loaded.GetFirstField());
  return 1;
}

int MirrorFrame(OptionReader& r, FramePainter& p) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  if (!p.frame.Mirror(MirrorType(text)))
    return p.Error("-MIRROR", "Could not rescan for frame", p.id);
  return kOptionGoOn;
}

// -COPY takes a frame ID, -TCOPY also "PC", and copies over the transparent colour.
int CopyFrame(OptionReader& r, FramePainter& p) {
  // One handler serves both words and tells them apart by the second character. The word is
  // fetched before the text is read, so that it is at hand for the messages.
  const char* option = r.Word();
  const bool transparent = option[1] == 'T';
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  const uint8_t* source =
      p.Source(option, transparent ? FrameArg(p.game, text) : uint16_t(ParseDecimal(text)));
  if (!source) return kOptionFailed;
  // The transparent colour is the one set by an earlier -TCOLOR on the same line, or zeros if
  // there was none.
  const int ok = transparent ? p.frame.CopyFromBufferTransparent(source, p.transparent)
                             : p.frame.CopyFromBuffer(source);
  if (!ok) return p.Error(option, "Could not copy into frame", p.id);
  return kOptionGoOn;
}

int ReplaceColor(OptionReader& r, FramePainter& p) {
  uint8_t old[4];
  // The option names the colour to look for; the new one is the current painting colour. "-COLOR
  // 255 0 0 -REPCOLOR 0 0 0" turns black into red.
  if (!ReadColor(r, old)) return kOptionFailed;
  if (!p.frame.ReplaceValue(old, p.color)) {
    uint8_t red = 0, green = 0, blue = 0;
    // Unpacked from the cell, so the message shows the bytes really searched for: a 256 on the
    // line appears as 0.
    UnpackRGB(old, &red, &green, &blue);
    return ScriptCommandError(p.engine,
                              "SCRIPT ERROR (EditFrame -REPCOLOR): Could not replace color %d %d "
                              "%d for frame %d",
                              red, green, blue, int(p.id));
  }
  return kOptionGoOn;
}

// The number in a rule matches the count of values its handler reads. -PIXELS has none because its
// list can be of any length and PaintPixels finds the end itself.
constexpr OptionRule<FramePainter> kEditFrameRules[] = {
    Call("-MIRROR", MirrorFrame, 1),
    Call("-COPYSEC", CopySection, 7),
    Call<FramePainter>(
        "-TCOLOR", [](OptionReader& r, FramePainter& p) { return ReadColor(r, p.transparent); }, 3),
    Call("-TCOPY", CopyFrame, 1),
    Call("-COPY", CopyFrame, 1),
    Call<FramePainter>(
        "-COLOR", [](OptionReader& r, FramePainter& p) { return ReadColor(r, p.color); }, 3),
    Call("-COPYCOLOR", CopyColor, 3),
    Call("-PIXELS", PaintPixels),
    Call("-REPCOLOR", ReplaceColor, 3),
    Call("-LOAD", LoadInto, 1),
};

int EditFrame(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "EditFrame");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CBArraySet* frames = FrameSetOf(game);
  if (!frames)
    return ScriptCommandError(engine, "SCRIPT ERROR (EditFrame): Could not get frameset");
  int slot = 0;
  if (!frames->FindIDSlot(id, &slot))
    return ScriptCommandError(engine, "SCRIPT ERROR (EditFrame): Could not find frame %d", int(id));
  LentFrame lent;
  // Lending instead of copying means no frame has to be put back afterwards. The buffer keeps its
  // address, so the display's cells need no relinking here.
  if (!lent.Lend(*frames, slot))
    return ScriptCommandError(engine, "SCRIPT ERROR (EditFrame): Could not get frame %d", int(id));
  FramePainter painter{game, engine, *frames, id, lent.grid};
  // Must be filled in before the options are read, because Row and the size test of -LOAD depend
  // on them.
  frames->GetDims(&painter.width, &painter.height, &painter.cellSize);
  OptionReader reader("EditFrame", engine, line, 1);
  return reader.Read(kEditFrameRules, painter, OtherOptions::kRefused);
}

int DeleteFrame(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "DeleteFrame");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CBArraySet* frames = FrameSetOf(game);
  if (!frames)
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteFrame): Could not get frameset");
  // The 1 lets the set dispose of the frame right away, unlike the 0 in CreateFrame, where the old
  // buffer lives on. No change is recorded for undoing.
  const int ok = frames->RemoveByID(id, 1);
  // Done before the result is looked at, so the cells are current on the error path as well.
  RelinkCells(game);
  if (!ok)
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteFrame): Could not delete ID %d",
                              int(id));
  return 1;
}

int DeleteTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "DeleteTile");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  // A missing tile set counts as a failed deletion and gives the same message as an unknown ID.
  const int ok = game.ohTileSet && game.ohTileSet->RemoveByID(id, 1);
  RelinkCells(game);
  if (!ok)
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteTile): Could not delete ID %d", int(id));
  return 1;
}

struct CreateSoundOptions {
  // Null without -LOAD; the set is then handed a null sound for the ID.
  const char* load = nullptr;
  bool replace = false;
  bool record = true;
};

constexpr OptionRule<CreateSoundOptions> kCreateSoundRules[] = {
    Text<&CreateSoundOptions::load>("-LOAD"),
    Flag<&CreateSoundOptions::replace>("-REPLACE"),
    Flag<&CreateSoundOptions::record, false>("-NOREV"),
};

// Lets a unique_ptr free sounds through DeleteWaveSound, so every early return in CreateSound
// disposes of a loaded sound in the right way.
struct SoundDeleter {
  void operator()(CWaveSound* sound) const { DeleteWaveSound(sound); }
};
using SoundPtr = std::unique_ptr<CWaveSound, SoundDeleter>;

// Follows the same course as CreateFrame: load first, then swap, then conclude. A file that cannot
// be loaded therefore leaves the old sound in place.
int CreateSound(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CreateSound");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CreateSoundOptions options;
  OptionReader reader("CreateSound", engine, line, 1);
  if (!reader.Read(kCreateSoundRules, options, OtherOptions::kRefused)) return 0;
  SoundPtr sound;
  if (options.load) {
    const std::string path = DataPath(game, options.load);
    // A name outside the folder skips the load and leaves sound null, so it ends in the same
    // message as a file that fails to load.
    if (!path.empty()) sound.reset(LoadCreateSound(id, path.c_str()));
    if (!sound)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateSound): Could not load %s",
                                options.load);
  }
  CSoundSet* sounds = game.soundSet.get();
  // A sound already under the ID is replaced, as a frame is.
  int slot = 0;
  // Without a sound set exists is false; the command then fails either at the -REPLACE test or
  // where the sound would be added.
  const bool exists = sounds && sounds->GetPos(id, &slot);
  if (options.replace && !exists)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateSound): Could not find replace sound %d",
                              int(id));
  CWaveSound* displaced = nullptr;
  if (exists) {
    displaced = sounds->GetAt(slot);
    // An ID can be present in the set with no sound behind it. Such a slot is not overwritten, and
    // the message depends on whether -REPLACE was given.
    if (!displaced && !options.replace)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateSound): ID %d holds no sound",
                                int(id));
    if (!displaced)
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateSound): Could not get replace sound %d", int(id));
    if (!sounds->ClearAt(slot))
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateSound): Could not remove replace sound %d", int(id));
    if (!sounds->SetAt(slot, id, sound.get())) {
      // The old sound has left its slot and goes through the game's own disposal, as in
      // DeleteSound, not through SoundDeleter. The new one is freed by its unique_ptr.
      game.DisposeSound(displaced);
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateSound): Could not add sound %d to soundset", int(id));
    }
  } else if (!sounds || !sounds->AddToFreeSlot(id, sound.get())) {
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateSound): Could not add sound %d to soundset", int(id));
  }
  sound.release();  // the set's now
  return Conclude(game, engine, "CreateSound", tcrev::SOUND, id, displaced, options.record);
}

int DeleteSound(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "DeleteSound");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  // Every ID of the sound lets go of it; a recorded change may still keep it to put it back.
  CWaveSound* sound = TakeSoundByID(game.soundSet.get(), id);
  // An unknown ID gives no sound and is an error, as is a disposal that fails.
  if (!sound || !game.DisposeSound(sound))
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteSound): Could not delete ID %d",
                              int(id));
  return 1;
}

// The option words come straight from the rule tables, so a new rule is listed here without
// further work. For CreateTile they come from the first pass, which is why that table also names
// the options it merely skips.
constexpr ScriptCommandEntry kGraphicsCommands[] = {
    {161, CreateFrame, kOptionWordsOf<kCreateFrameRules>},
    {162, CreateTile, kOptionWordsOf<kCreateTileRules>},
    {163, EditFrame, kOptionWordsOf<kEditFrameRules>},
    {164, DeleteFrame},
    {165, DeleteTile},
    {166, CreateSound, kOptionWordsOf<kCreateSoundRules>},
    {167, DeleteSound},
};

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const ScriptCommandEntry> GraphicsCommands() { return kGraphicsCommands; }
