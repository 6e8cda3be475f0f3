#include "commands/VectorCommands.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "commands/CommandArgs.h"
#include "display/MVDisplay.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "framework/BArray.h"
#include "framework/FilePath.h"
#include "framework/ImageColors.h"
#include "framework/ScenarioPaths.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/game/TempChanges.h"

namespace {

CVFrameSet* FrameSetOf(const CGame& game) {
  return game.fpDisplay ? game.fpDisplay->GetFrameSet() : nullptr;
}

// The change recorded unless "-NOREV", which disposes of what it displaced at once.
int Conclude(CGame& game, CScriptEngine& engine, const char* command, uint8_t kind, uint16_t id,
             void* displaced, bool record) {
  const char* failure = nullptr;
  if (record)
    failure = game.RecordTempChange(kind, id, displaced);
  else
    game.DisposeTempChange(kind, displaced);
  if (failure) return ScriptCommandError(engine, "SCRIPT ERROR (%s): %s", command, failure);
  return 1;
}

// The new object under the ID: in the slot of the one it displaces (*displaced), else in the
// first free slot. A Create on a used ID always replaces, so that undoing it cannot delete the
// scenario's own object. Messages name the command and the thing ("frame", "tile", "frameset").
template <class Set, class T>
int PlaceUnderID(CScriptEngine& engine, const char* command, const char* thing, const char* setName,
                 Set& set, uint16_t id, std::unique_ptr<T, void (*)(T*)> item, bool replace,
                 T** displaced) {
  int slot = 0;
  const bool exists = set.GetPos(id, &slot);
  if (replace && !exists)
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not find replace %s %d", command,
                              thing, int(id));
  if (exists) {
    T* old = set.GetAt(slot);
    if (!old)
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not get replace %s %d", command,
                                thing, int(id));
    if (!set.ClearAt(slot))
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not remove replace %s %d",
                                command, thing, int(id));
    if (!set.SetAt(slot, id, item.get())) {
      std::unique_ptr<T, void (*)(T*)> lost(old, item.get_deleter());
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not add %s %d to %s", command,
                                thing, int(id), setName);
    }
    *displaced = old;
  } else if (!set.AddToFreeSlot(id, item.get())) {
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not add %s %d to %s", command,
                              thing, int(id), setName);
  }
  item.release();  // the set's now
  return 1;
}

void FreeFrame(CVFrame* frame) { FreeVFrame(frame); }
void FreeTile(CVTile* tile) { delete tile; }

struct CreateVFrameOptions {
  uint16_t copy = 0;
  int entityCount = 1;
  const char* load = nullptr;
  bool replace = false;
  bool record = true;
};

int ReadCreateVFrameOptions(CScriptEngine& engine, const CScriptLine& line,
                            CreateVFrameOptions* options) {
  const int count = line.GetArgCount();
  int i = 1;
  CScriptArgs args;
  args.Init("CreateVFrame", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* arg = line.GetArg(i);
    int value = 0;
    if (IsWord(arg, "-COPY")) {
      if (!args.NextInt("-COPY", &value)) return ScriptErrorExit(engine);
      options->copy = uint16_t(value);
    } else if (IsWord(arg, "-ECOUNT")) {
      if (!args.NextInt("-ECOUNT", &options->entityCount)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-LOAD")) {
      if (!args.NextString("-LOAD", &options->load)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-REPLACE")) {
      options->replace = true;
    } else if (IsWord(arg, "-NOREV")) {
      options->record = false;
    } else {
      return ScriptInvalidOption(engine, "CreateVFrame", TextArg(arg));
    }
  }
  return 1;
}

int CreateVFrame(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CreateVFrame");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CreateVFrameOptions options;
  if (!ReadCreateVFrameOptions(engine, line, &options)) return 0;
  CVFrameSet* frames = FrameSetOf(game);
  if (!frames)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVFrame): Could not get frameset");
  std::unique_ptr<CVFrame, void (*)(CVFrame*)> frame(new (std::nothrow) CVFrame, FreeFrame);
  if (!frame)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVFrame): Could not create frame object");
  if (options.copy) {
    const CVFrame* source = frames->GetByID(options.copy);
    if (!source)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateVFrame): Could not get copy frame %d",
                                int(options.copy));
    if (!InitByCopyVFrame(source, frame.get()))
      return ScriptCommandError(engine,
                                "SCRIPT ERROR (CreateVFrame): Could not init frame by copy");
  } else if (!frame->Init(options.entityCount)) {
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVFrame): Could not init frame");
  }
  if (options.load) {
    const std::string folder = GetScenarioDir(game.scenarioID);
    if (!StaysInsideFolder(options.load) ||
        !LoadCreateVFrameSet(folder.c_str(), options.load, nullptr, frame.get()))
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateVFrame): Could not load %s\\%s",
                                folder.c_str(), options.load);
  }
  CVFrame* displaced = nullptr;
  if (!PlaceUnderID(engine, "CreateVFrame", "frame", "frameset", *frames, id, std::move(frame),
                    options.replace, &displaced))
    return 0;
  return Conclude(game, engine, "CreateVFrame", tcrev::VFRAME, id, displaced, options.record);
}

// EditVFrame's state for one line.
struct FrameEditor {
  CScriptEngine& engine;
  CVFrame& frame;
  uint16_t id;
  VFColor color;
  VFColor transparent;
  bool transparency = true;
  uint8_t lowerLimit[4] = {};
  CBArray* image = nullptr;
  int imageNumber = 1;

  int Error(const char* option, const char* text) {
    return ScriptCommandError(engine, "SCRIPT ERROR (EditVFrame %s): %s", option, text);
  }
  // The current image, taken on first use; null after the option's message.
  CBArray* Image(const char* option) {
    if (!image) image = GetVFrameImage(&frame, imageNumber);
    if (!image)
      ScriptCommandError(engine,
                         "SCRIPT ERROR (EditVFrame %s): Could not get image number %d for frame %d",
                         option, imageNumber, int(id));
    return image;
  }
};

int ReadRGB(CScriptEngine& engine, CScriptArgs& args, const char* option, VFColor* color) {
  if (!args.CheckCount(option, 3)) return ScriptErrorExit(engine);
  const uint8_t red = uint8_t(args.NextIntUnchecked());
  const uint8_t green = uint8_t(args.NextIntUnchecked());
  const uint8_t blue = uint8_t(args.NextIntUnchecked());
  color->SetRGB(red, green, blue);
  return 1;
}

void PackColor(uint8_t* cell, const VFColor& color) {
  PackRGB(cell, color.red, color.green, color.blue);
}

template <uint16_t Type>
int AddEntity(FrameEditor& e, const char* option, std::unique_ptr<VFPayload<Type>> payload) {
  if (!payload) return e.Error(option, "Could not allocate memory");
  if (!e.frame.Add<Type>(std::move(payload))) return e.Error(option, "Could not add to frame");
  return 1;
}

template <uint16_t Type>
int AddCoords(FrameEditor& e, CScriptArgs& args, const char* option) {
  if (!args.CheckCount(option, 4)) return ScriptErrorExit(e.engine);
  const int16_t x1 = int16_t(args.NextIntUnchecked());
  const int16_t y1 = int16_t(args.NextIntUnchecked());
  const int16_t x2 = int16_t(args.NextIntUnchecked());
  const int16_t y2 = int16_t(args.NextIntUnchecked());
  auto payload = NewVFPayload<Type>();
  if (payload) payload->Set(x1, y1, x2, y2);
  return AddEntity<Type>(e, option, std::move(payload));
}

// A decimal fraction; text that is no number reads as 0.
float ArgFraction(const CScriptLine& line, int* index) {
  return std::strtof(TextArg(line.GetArg(++*index)), nullptr);
}

int AdjustColors(FrameEditor& e, CScriptArgs& args, const CScriptLine& line, int* index) {
  if (!args.CheckCount("-ADJICOLORS", 4)) return ScriptErrorExit(e.engine);
  const char* type = line.GetArg(++*index);
  const float red = ArgFraction(line, index);
  const float green = ArgFraction(line, index);
  const float blue = ArgFraction(line, index);
  CBArray* image = e.Image("-ADJICOLORS");
  if (!image) return 0;
  int mode = 0;
  if (type && type[0] == 'M')
    mode = 1;
  else if (!type || type[0] != 'A')
    return ScriptCommandError(e.engine, "SCRIPT ERROR (EditVFrame -ADJICOLORS): Invalid type: %s",
                              TextArg(type));
  float values[4];
  CBAMakeAdjustValues(values, red, green, blue);
  uint8_t key[4] = {};
  PackColor(key, e.transparent);
  const void* keyCell = e.transparency ? key : nullptr;
  const bool limited = e.lowerLimit[0] || e.lowerLimit[1] || e.lowerLimit[2];
  const int ok = limited ? CBAAdjustAllColorsEx(image, mode, values, keyCell, e.lowerLimit)
                         : CBAAdjustAllColors(image, mode, values, keyCell);
  if (!ok)
    return ScriptCommandError(
        e.engine, "SCRIPT ERROR (EditVFrame -ADJICOLORS): Adjustment failed for frame %d",
        int(e.id));
  return 1;
}

int SetGrey(FrameEditor& e) {
  CBArray* image = e.Image("-SETIGREY");
  if (!image) return 0;
  const VFColor& t = e.transparent;
  const uint8_t key = t.red == t.green && t.green == t.blue ? t.red : 0;
  const float weights[4] = {1.0f, 1.0f, 1.0f, -1.0f};
  if (!CBASetGreyscale(image, weights, key))
    return ScriptCommandError(
        e.engine, "SCRIPT ERROR (EditVFrame -SETIGREY): Adjustment failed for frame %d", int(e.id));
  return 1;
}

// A grid file of the scenario into the image; the renderer draws only 4-byte cells. The file
// is read twice so that a refused one leaves the image as it was.
int LoadImage(FrameEditor& e, CGame& game, CScriptArgs& args) {
  const char* name = nullptr;
  if (!args.NextString("-ILOAD", &name)) return ScriptErrorExit(e.engine);
  CBArray* image = e.Image("-ILOAD");
  if (!image) return 0;
  const std::string path =
      StaysInsideFolder(name) ? GetScenarioDir(game.scenarioID) + "\\" + name : std::string();
  CBArray loaded;
  int cellSize = 0;
  if (!path.empty() && loaded.Load(path.c_str())) loaded.GetDims(nullptr, nullptr, &cellSize);
  if (cellSize != 4 || !image->Load(path.c_str()))
    return ScriptCommandError(e.engine, "SCRIPT ERROR (EditVFrame -ILOAD): Could not load %s",
                              TextArg(name));
  return 1;
}

int EditOption(FrameEditor& e, CGame& game, CScriptArgs& args, const CScriptLine& line,
               int* index) {
  const char* arg = line.GetArg(*index);
  int value = 0;
  VFColor old;
  if (IsWord(arg, "-COLOR")) return ReadRGB(e.engine, args, "-COLOR", &e.color);
  if (IsWord(arg, "-TCOLOR")) return ReadRGB(e.engine, args, "-TCOLOR", &e.transparent);
  if (IsWord(arg, "-MINCOLOR")) {
    if (!ReadRGB(e.engine, args, "-MINCOLOR", &old)) return 0;
    PackColor(e.lowerLimit, old);
    return 1;
  }
  if (IsWord(arg, "-REPCOLOR")) {
    if (!ReadRGB(e.engine, args, "-REPCOLOR", &old)) return 0;
    if (!ReplaceVFColor(&e.frame, &old, &e.color))
      return ScriptCommandError(e.engine,
                                "SCRIPT ERROR (EditVFrame -REPCOLOR): Could not replace color %d "
                                "%d %d for frame %d",
                                old.red, old.green, old.blue, int(e.id));
    return 1;
  }
  if (IsWord(arg, "-REPICOLOR")) {
    if (!ReadRGB(e.engine, args, "-REPICOLOR", &old)) return 0;
    CBArray* image = e.Image("-REPICOLOR");
    if (!image) return 0;
    uint8_t from[4] = {}, to[4] = {};
    PackColor(from, old);
    PackColor(to, e.color);
    if (!image->ReplaceValue(from, to))
      return ScriptCommandError(e.engine,
                                "SCRIPT ERROR (EditVFrame -REPICOLOR): Could not replace color %d "
                                "%d %d for frame %d",
                                old.red, old.green, old.blue, int(e.id));
    return 1;
  }
  if (IsWord(arg, "-GETIMAGE")) {
    if (!args.NextInt("-GETIMAGE", &value)) return ScriptErrorExit(e.engine);
    e.imageNumber = value;
    e.image = nullptr;
    return e.Image("-GETIMAGE") != nullptr;
  }
  if (IsWord(arg, "-ILOAD")) return LoadImage(e, game, args);
  if (IsWord(arg, "-ADJICOLORS")) return AdjustColors(e, args, line, index);
  if (IsWord(arg, "-SETIGREY")) return SetGrey(e);
  if (IsWord(arg, "-TRANSP")) {
    if (!args.NextInt("-TRANSP", &value)) return ScriptErrorExit(e.engine);
    e.transparency = value != 0;
    return 1;
  }
  if (IsWord(arg, "-FRAME")) {
    if (!args.NextInt("-FRAME", &value)) return ScriptErrorExit(e.engine);
    auto payload = NewVFPayload<kVFFrame>();
    if (payload) payload->frameID = uint16_t(value);
    return AddEntity<kVFFrame>(e, "-FRAME", std::move(payload));
  }
  if (IsWord(arg, "-ELINE")) return AddCoords<kVFLine>(e, args, "-ELINE");
  if (IsWord(arg, "-EVFILL")) return AddCoords<kVFVFill>(e, args, "-EVFILL");
  if (IsWord(arg, "-EHFILL")) return AddCoords<kVFHFill>(e, args, "-EHFILL");
  if (IsWord(arg, "-EBOX")) return AddCoords<kVFBox>(e, args, "-EBOX");
  if (IsWord(arg, "-ECOLOR")) {
    VFColor color;
    if (!ReadRGB(e.engine, args, "-ECOLOR", &color)) return 0;
    auto payload = NewVFPayload<kVFColor>();
    if (payload) *payload = color;
    return AddEntity<kVFColor>(e, "-ECOLOR", std::move(payload));
  }
  if (IsWord(arg, "-EREV")) {
    if (!args.CheckCount("-EREV", 4)) return ScriptErrorExit(e.engine);
    uint8_t switches = 0;
    for (uint8_t bit : {kVFMirrorX1, kVFMirrorY1, kVFMirrorX2, kVFMirrorY2})
      if (args.NextIntUnchecked()) switches |= bit;
    auto payload = NewVFPayload<kVFRev>();
    if (payload) payload->value = switches;
    return AddEntity<kVFRev>(e, "-EREV", std::move(payload));
  }
  return ScriptInvalidOption(e.engine, "EditVFrame", TextArg(arg));
}

int EditVFrame(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "EditVFrame");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CVFrameSet* frames = FrameSetOf(game);
  if (!frames)
    return ScriptCommandError(engine, "SCRIPT ERROR (EditVFrame): Could not get frameset");
  CVFrame* frame = frames->GetByID(id);
  if (!frame) return ScriptErrorExit(engine);
  FrameEditor editor{engine, *frame, id, {}, {}};
  int i = 1;
  CScriptArgs args;
  args.Init("EditVFrame", int16_t(count), &line, &i);
  for (; i < count; ++i)
    if (!EditOption(editor, game, args, line, &i)) return 0;
  return 1;
}

int DeleteVFrame(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "DeleteVFrame");
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CVFrameSet* frames = FrameSetOf(GameOf(host));
  if (!frames)
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteVFrame): Could not get frameset");
  if (!DeleteVFrameByID(frames, id))
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteVFrame): Could not delete ID %d",
                              int(id));
  return 1;
}

struct CreateVTileOptions {
  uint16_t copy = 0;
  int rows = 1;
  int columns = 1;
  bool replace = false;
  bool record = true;
};

// The options that shape the new tile; the others are passed over with their values.
int ReadCreateVTileOptions(CScriptEngine& engine, const CScriptLine& line,
                           CreateVTileOptions* options) {
  const int count = line.GetArgCount();
  int i = 1;
  CScriptArgs args;
  args.Init("CreateVTile", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* arg = line.GetArg(i);
    int value = 0;
    if (IsWord(arg, "-COPY")) {
      if (!args.NextInt("-COPY", &value)) return ScriptErrorExit(engine);
      options->copy = uint16_t(value);
    } else if (IsWord(arg, "-FPCOUNT")) {
      if (!args.NextInt("-FPCOUNT", &options->rows)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-FCOUNT")) {
      if (!args.NextInt("-FCOUNT", &options->columns)) return ScriptErrorExit(engine);
    } else if (IsWord(arg, "-REPLACE")) {
      options->replace = true;
    } else if (IsWord(arg, "-NOREV")) {
      options->record = false;
    } else if (IsWord(arg, "-FRAME")) {
      i += 3;
    } else if (IsWord(arg, "-FRAMES")) {
      ++i;
      SkipToNextOption(line, count, &i);
    } else if (IsWord(arg, "-CONDIR")) {
      i += 3;
      SkipToNextOption(line, count, &i);
    } else if (IsWord(arg, "-NAME") || IsWord(arg, "-VIEW") || IsWord(arg, "-TERRAIN") ||
               IsWord(arg, "-GID") || IsWord(arg, "-CONARRAY") || IsWord(arg, "-CONDF")) {
      ++i;
    } else {
      return ScriptInvalidOption(engine, "CreateVTile", TextArg(arg));
    }
  }
  return 1;
}

int SetFrames(CScriptEngine& engine, const CScriptLine& line, int* index, uint16_t id,
              CVTile& tile) {
  const int count = line.GetArgCount();
  int& i = *index;
  if (i + 2 >= count || IsOptionArg(line, i + 2))
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile -FRAMES): Argument underrun");
  const int row = ArgInt(line, ++i);
  uint16_t frame = 0;
  for (int column = 0; column < tile.GetColumns(); ++column) {
    if (i + 1 < count && !IsOptionArg(line, i + 1)) frame = uint16_t(ArgInt(line, ++i));
    if (!tile.SetFrame(row, column, frame))
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateVTile -FRAMES): Could not add frame %d to tile %d",
          int(frame), int(id));
  }
  SkipToNextOption(line, count, &i);
  return 1;
}

int SetConditionDirs(CScriptEngine& engine, CScriptArgs& args, const CScriptLine& line, int* index,
                     CVTile& tile) {
  if (!args.CheckCount("-CONDIR", 3)) return ScriptErrorExit(engine);
  const uint8_t number = uint8_t(args.NextIntUnchecked());
  const uint8_t row = uint8_t(args.NextIntUnchecked());
  CVTileCondition* condition = tile.GetCondition(number);
  if (!condition)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateVTile -CONDIR): Could not get condition %d", int(number));
  condition->row = row;
  const int count = line.GetArgCount();
  int& i = *index;
  for (bool first = true; i + 1 < count && (first || !IsOptionArg(line, i + 1)); first = false) {
    const char* word = line.GetArg(++i);
    if (!ParseVTileDir(word, &condition->facings))
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile -CONDIR): Invalid dir: %s",
                                TextArg(word));
  }
  return 1;
}

// The second pass: the values written into the tile now in the set.
int ApplyVTileOptions(CScriptEngine& engine, const CScriptLine& line, uint16_t id, CVTile& tile) {
  const int count = line.GetArgCount();
  int i = 1;
  CScriptArgs args;
  args.Init("CreateVTile", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* arg = line.GetArg(i);
    const char* text = nullptr;
    int value = 0;
    if (IsWord(arg, "-FRAME")) {
      if (!args.CheckCount("-FRAME", 3)) return ScriptErrorExit(engine);
      const int row = args.NextIntUnchecked();
      const int column = args.NextIntUnchecked();
      const uint16_t frame = uint16_t(args.NextIntUnchecked());
      if (!tile.SetFrame(row, column, frame))
        return ScriptCommandError(
            engine, "SCRIPT ERROR (CreateVTile -FRAME): Could not add frame %d to tile %d",
            int(frame), int(id));
    } else if (IsWord(arg, "-FRAMES")) {
      if (!SetFrames(engine, line, &i, id, tile)) return 0;
    } else if (IsWord(arg, "-NAME")) {
      if (!args.NextString("-NAME", &text)) return ScriptErrorExit(engine);
      if (!tile.SetName(text))
        return ScriptCommandError(
            engine, "SCRIPT ERROR (CreateVTile -NAME): Could not set name \"%s\"", TextArg(text));
    } else if (IsWord(arg, "-VIEW")) {
      if (!args.NextString("-VIEW", &text)) return ScriptErrorExit(engine);
      tile.view = ParseViewType(text);
    } else if (IsWord(arg, "-TERRAIN")) {
      if (!args.NextString("-TERRAIN", &text)) return ScriptErrorExit(engine);
      tile.terrain = ParseTerrainType(text);
    } else if (IsWord(arg, "-GID")) {
      if (!args.NextInt("-GID", &value)) return ScriptErrorExit(engine);
      tile.value = uint16_t(value);
    } else if (IsWord(arg, "-CONARRAY")) {
      if (!args.NextInt("-CONARRAY", &value)) return ScriptErrorExit(engine);
      const int size = int8_t(value);
      if (size < 0 || !tile.ReinitConditions(size))
        return ScriptCommandError(
            engine, "SCRIPT ERROR (CreateVTile -CONARRAY): Could not init/reinit to size %d", size);
    } else if (IsWord(arg, "-CONDF")) {
      if (!args.NextString("-CONDF", &text)) return ScriptErrorExit(engine);
      if (!ParseVTileCondDefault(text, &tile.conditionDefault))
        return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile -CONDF): Invalid type: %s",
                                  TextArg(text));
    } else if (IsWord(arg, "-CONDIR")) {
      if (!SetConditionDirs(engine, args, line, &i, tile)) return 0;
    } else if (IsWord(arg, "-COPY") || IsWord(arg, "-FCOUNT") || IsWord(arg, "-FPCOUNT")) {
      ++i;
    }
  }
  return 1;
}

int CreateVTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CreateVTile");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CreateVTileOptions options;
  if (!ReadCreateVTileOptions(engine, line, &options)) return 0;
  CVTileSet* tiles = game.fpTileSet;
  std::unique_ptr<CVTile, void (*)(CVTile*)> tile(new (std::nothrow) CVTile, FreeTile);
  if (!tile)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile): Could not create tile object");
  if (options.copy) {
    const CVTile* source = tiles ? tiles->GetByID(options.copy) : nullptr;
    if (!source)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile): Could not get copy tile %d",
                                int(options.copy));
    if (!tile->InitByCopy(source, options.rows, options.columns))
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile): Could not init tile by copy");
  } else if (!tile->Init(options.rows, options.columns)) {
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile): Could not init tile");
  }
  if (!tiles)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateVTile): Could not add tile %d to tileset", int(id));
  CVTile* placed = tile.get();
  CVTile* displaced = nullptr;
  if (!PlaceUnderID(engine, "CreateVTile", "tile", "tileset", *tiles, id, std::move(tile),
                    options.replace, &displaced))
    return 0;
  if (!Conclude(game, engine, "CreateVTile", tcrev::VTILE, id, displaced, options.record)) return 0;
  return ApplyVTileOptions(engine, line, id, *placed);
}

int DeleteVTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "DeleteVTile");
  const uint16_t id = uint16_t(ArgInt(line, 0));
  if (!DeleteVTileByID(GameOf(host).fpTileSet, id))
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteVTile): Could not delete ID %d",
                              int(id));
  return 1;
}

constexpr ScriptCommandEntry kVectorCommands[] = {
    {173, CreateVFrame}, {174, EditVFrame},  {175, DeleteVFrame},
    {176, CreateVTile},  {177, DeleteVTile},
};

}  // namespace

std::span<const ScriptCommandEntry> VectorCommands() { return kVectorCommands; }
