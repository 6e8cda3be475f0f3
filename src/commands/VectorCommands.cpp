/*
 * Creates, edits and deletes the vector frames and tiles of the first-person display. A create
 * command reads its options, builds the object outside the set, lets PlaceUnderID put it under its
 * ID, and passes whatever it displaced to Conclude, which records the change or disposes of the
 * old object. CreateVTile then reads its line a second time to fill in the placed tile. EditVFrame
 * instead works directly on a frame in the set, and its options share one FrameEditor, so a colour
 * or image chosen by one option serves those after it.
 */
#include "commands/VectorCommands.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "commands/TileOptions.h"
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

// Null when there is no first-person display or it has no frame set; the frame commands test for
// this before using the result.
CVFrameSet* FrameSetOf(const CGame& game) {
  return game.fpDisplay ? game.fpDisplay->GetFrameSet() : nullptr;
}

// The change recorded unless "-NOREV", which disposes of what it displaced at once.
int Conclude(CGame& game, CScriptEngine& engine, const char* command, uint8_t kind, uint16_t id,
             void* displaced, bool record) {
  // By now the new object is already in the set, so a failure here reports the problem but does
  // not take the object out again. The displaced pointer is null where the ID was free, and it is
  // passed on all the same.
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
  // Until the release at the end, item still owns the new object, so each error return frees it
  // through its deleter.
  int slot = 0;
  const bool exists = set.GetPos(id, &slot);
  // Since a used ID is replaced in any case, -REPLACE merely adds the demand that the ID exist
  // already.
  if (replace && !exists)
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not find replace %s %d", command,
                              thing, int(id));
  if (exists) {
    T* old = set.GetAt(slot);
    if (!old)
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not get replace %s %d", command,
                                thing, int(id));
    // The slot is emptied before the new object goes in. From here on the set no longer holds the
    // old object, and this function must hand it on or free it.
    if (!set.ClearAt(slot))
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not remove replace %s %d",
                                command, thing, int(id));
    // If the slot refuses the new object, the old one is out of the set and has not reached the
    // caller, so it is freed here with the same deleter as the new one.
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

// Both functions have the signature that PlaceUnderID's deleter type names. That lets one template
// handle frames, which go through FreeVFrame, and tiles, which are plainly deleted.
void FreeFrame(CVFrame* frame) { FreeVFrame(frame); }
void FreeTile(CVTile* tile) { delete tile; }

struct CreateVFrameOptions {
  // 0 means no copy, so frame 0 cannot be named as a source.
  uint16_t copy = 0;
  // Used only when nothing is copied; with -COPY the source frame takes the place of the plain
  // Init.
  int entityCount = 1;
  const char* load = nullptr;
  bool replace = false;
  // True unless -NOREV is given, whose flag rule stores false.
  bool record = true;
};

constexpr OptionRule<CreateVFrameOptions> kCreateVFrameRules[] = {
    Ints<&CreateVFrameOptions::copy>("-COPY"),
    Ints<&CreateVFrameOptions::entityCount>("-ECOUNT"),
    Text<&CreateVFrameOptions::load>("-LOAD"),
    Flag<&CreateVFrameOptions::replace>("-REPLACE"),
    Flag<&CreateVFrameOptions::record, false>("-NOREV"),
};

int CreateVFrame(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CreateVFrame");
  CGame& game = GameOf(host);
  // IDs are 16 bits wide, so a larger number is cut: 65537 becomes 1.
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CreateVFrameOptions options;
  OptionReader reader("CreateVFrame", engine, line, 1);
  if (!reader.Read(kCreateVFrameRules, options, OtherOptions::kRefused)) return 0;
  CVFrameSet* frames = FrameSetOf(game);
  if (!frames)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVFrame): Could not get frameset");
  // The nothrow form gives null instead of an exception, so that a lack of memory ends in a script
  // error. The pointer frees the half-built frame on each early return below.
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
  // Loading comes after Init or the copy, because it works on a frame that is already set up.
  if (options.load) {
    const std::string folder = GetScenarioDir(game.scenarioID);
    // The name comes from the script, so it is tested before it is joined to the scenario folder.
    // The order matters: a refused name never reaches the loader.
    if (!StaysInsideFolder(options.load) ||
        !LoadCreateVFrameSet(folder.c_str(), options.load, nullptr, frame.get()))
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateVFrame): Could not load %s\\%s",
                                folder.c_str(), options.load);
  }
  CVFrame* displaced = nullptr;
  // The frame is moved away here and the local pointer is empty afterwards. On success the set
  // owns the frame, and displaced holds the old one or null.
  if (!PlaceUnderID(engine, "CreateVFrame", "frame", "frameset", *frames, id, std::move(frame),
                    options.replace, &displaced))
    return 0;
  return Conclude(game, engine, "CreateVFrame", tcrev::VFRAME, id, displaced, options.record);
}

// EditVFrame's state for one line.
struct FrameEditor {
  // References to the game, engine and frame, valid for the one line being run.
  CGame& game;
  CScriptEngine& engine;
  CVFrame& frame;
  uint16_t id;
  // The colour that -COLOR sets and that the replace options write in place of the old one.
  VFColor color;
  // The colour -TCOLOR sets. AdjustColors uses it as its key cell, and SetGrey derives its key
  // byte from it.
  VFColor transparent;
  bool transparency = true;
  // The packed colour from -MINCOLOR. While its first three bytes are zero, AdjustColors applies
  // no limit.
  uint8_t lowerLimit[4] = {};
  CBArray* image = nullptr;
  int imageNumber = 1;

  int Error(const char* option, const char* text) {
    return ScriptCommandError(engine, "SCRIPT ERROR (EditVFrame %s): %s", option, text);
  }
  // The current image, taken on first use; null after the option's message.
  CBArray* Image(const char* option) {
    // The pointer is kept for later options, so whoever changes imageNumber must also reset image,
    // as GetImage does.
    if (!image) image = GetVFrameImage(&frame, imageNumber);
    if (!image)
      ScriptCommandError(engine,
                         "SCRIPT ERROR (EditVFrame %s): Could not get image number %d for frame %d",
                         option, imageNumber, int(id));
    return image;
  }
};

int ReadRGB(OptionReader& r, VFColor* color) {
  int rgb[3] = {};
  if (!r.ReadNumbers(3, rgb)) return kOptionFailed;
  // Each part is cut to 8 bits, so 256 becomes 0 and -1 becomes 255. The colour stays untouched
  // when the numbers cannot be read.
  color->SetRGB(uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]));
  return kOptionGoOn;
}

// The byte order is left to PackRGB, so colours compared with or written into image cells must all
// pass through here.
void PackColor(uint8_t* cell, const VFColor& color) {
  PackRGB(cell, color.red, color.green, color.blue);
}

// The null test for a failed allocation sits here, so callers fill the payload only if they got
// one and pass it on either way. The frame takes over the payload through the move.
template <uint16_t Type>
int AddEntity(FrameEditor& e, const char* option, std::unique_ptr<VFPayload<Type>> payload) {
  if (!payload) return e.Error(option, "Could not allocate memory");
  if (!e.frame.Add<Type>(std::move(payload))) return e.Error(option, "Could not add to frame");
  return 1;
}

template <uint16_t Type>
int AddCoords(OptionReader& r, FrameEditor& e) {
  int v[4] = {};
  if (!r.ReadNumbers(4, v)) return kOptionFailed;
  auto payload = NewVFPayload<Type>();
  // The type parameter alone sets lines, fills and boxes apart; the four numbers are cut to 16
  // bits and handed to the payload in the order read.
  if (payload) payload->Set(int16_t(v[0]), int16_t(v[1]), int16_t(v[2]), int16_t(v[3]));
  return AddEntity<Type>(e, r.Word(), std::move(payload));
}

// A decimal fraction; text that is no number reads as 0.
float ArgFraction(const CScriptLine& line, int* index) {
  // Steps the index before reading, so it must point at the argument before the number. The caller
  // has to check the count.
  return std::strtof(TextArg(line.GetArg(++*index)), nullptr);
}

int AdjustColors(OptionReader& r, FrameEditor& e) {
  // The arguments are taken by stepping the index, without the reader's own checks, so all four
  // must be known to exist first.
  if (!r.Args().CheckCount("-ADJICOLORS", 4)) return ScriptErrorExit(e.engine);
  const CScriptLine& line = r.Line();
  int* index = &r.Index();
  const char* type = line.GetArg(++*index);
  // One statement per colour keeps the index steps in order. Written as arguments of a single
  // call, they could be evaluated in any order and mix up the colours.
  const float red = ArgFraction(line, index);
  const float green = ArgFraction(line, index);
  const float blue = ArgFraction(line, index);
  CBArray* image = e.Image("-ADJICOLORS");
  if (!image) return 0;
  int mode = 0;
  // Only the first letter counts: M selects mode 1 and A mode 0, while anything else, including a
  // missing word, is an error.
  if (type && type[0] == 'M')
    mode = 1;
  else if (!type || type[0] != 'A')
    return ScriptCommandError(e.engine, "SCRIPT ERROR (EditVFrame -ADJICOLORS): Invalid type: %s",
                              TextArg(type));
  float values[4];
  CBAMakeAdjustValues(values, red, green, blue);
  uint8_t key[4] = {};
  PackColor(key, e.transparent);
  // With -TRANSP 0 no key is passed at all. Passing the zeroed array instead would name black as
  // the key.
  const void* keyCell = e.transparency ? key : nullptr;
  // "-MINCOLOR 0 0 0" is the same as no limit; one part above zero is enough to choose the call
  // that takes a limit.
  const bool limited = e.lowerLimit[0] || e.lowerLimit[1] || e.lowerLimit[2];
  const int ok = limited ? CBAAdjustAllColorsEx(image, mode, values, keyCell, e.lowerLimit)
                         : CBAAdjustAllColors(image, mode, values, keyCell);
  if (!ok)
    return ScriptCommandError(
        e.engine, "SCRIPT ERROR (EditVFrame -ADJICOLORS): Adjustment failed for frame %d",
        int(e.id));
  return 1;
}

int SetGrey(OptionReader&, FrameEditor& e) {
  CBArray* image = e.Image("-SETIGREY");
  if (!image) return 0;
  const VFColor& t = e.transparent;
  // The greyscale call takes a one-byte key, so only a transparent colour with three equal parts
  // can be expressed: 40 40 40 gives 40, but 40 40 41 gives 0.
  const uint8_t key = t.red == t.green && t.green == t.blue ? t.red : 0;
  const float weights[4] = {1.0f, 1.0f, 1.0f, -1.0f};
  if (!CBASetGreyscale(image, weights, key))
    return ScriptCommandError(
        e.engine, "SCRIPT ERROR (EditVFrame -SETIGREY): Adjustment failed for frame %d", int(e.id));
  return 1;
}

// A grid file of the scenario into the image; the renderer draws only 4-byte cells. The file
// is read twice so that a refused one leaves the image as it was.
int LoadImage(OptionReader& r, FrameEditor& e) {
  const char* name = nullptr;
  if (!r.ReadText(&name)) return kOptionFailed;
  CBArray* image = e.Image("-ILOAD");
  if (!image) return 0;
  // A name that would leave the scenario folder gives an empty path, which the test below never
  // tries to load.
  const std::string path =
      StaysInsideFolder(name) ? GetScenarioDir(e.game.scenarioID) + "\\" + name : std::string();
  CBArray loaded;
  // Stays 0 unless the trial load works, so the one comparison with 4 covers a refused name, a
  // file that does not load and a wrong cell size.
  int cellSize = 0;
  if (!path.empty() && loaded.Load(path.c_str())) loaded.GetDims(nullptr, nullptr, &cellSize);
  // The frame's own image is touched only after the trial copy has passed.
  if (cellSize != 4 || !image->Load(path.c_str()))
    return ScriptCommandError(e.engine, "SCRIPT ERROR (EditVFrame -ILOAD): Could not load %s",
                              TextArg(name));
  return 1;
}

int MinColor(OptionReader& r, FrameEditor& e) {
  VFColor limit;
  if (!ReadRGB(r, &limit)) return kOptionFailed;
  // The limit is stored packed, in the same form as the key cell it is passed along with in
  // AdjustColors.
  PackColor(e.lowerLimit, limit);
  return kOptionGoOn;
}

// -REPCOLOR in the frame's entities, -REPICOLOR in its image: the colour read becomes the
// current one.
int ReplaceColor(OptionReader& r, FrameEditor& e) {
  VFColor old;
  if (!ReadRGB(r, &old)) return kOptionFailed;
  const char* option = r.Word();
  int replaced = 0;
  if (option[4] == 'I') {
    CBArray* image = e.Image(option);
    if (!image) return kOptionFailed;
    uint8_t from[4] = {}, to[4] = {};
    PackColor(from, old);
    // The replacement is whatever -COLOR last set, so that option has to stand earlier on the
    // line.
    PackColor(to, e.color);
    replaced = image->ReplaceValue(from, to);
  } else {
    replaced = ReplaceVFColor(&e.frame, &old, &e.color);
  }
  if (!replaced)
    return ScriptCommandError(
        e.engine, "SCRIPT ERROR (EditVFrame %s): Could not replace color %d %d %d for frame %d",
        option, old.red, old.green, old.blue, int(e.id));
  return kOptionGoOn;
}

int GetImage(OptionReader& r, FrameEditor& e) {
  if (!r.ReadNumber(&e.imageNumber)) return kOptionFailed;
  // Dropping the kept pointer forces Image to fetch the new number. It is fetched at once, so a
  // wrong number fails at this option and not at a later one.
  e.image = nullptr;
  return e.Image("-GETIMAGE") != nullptr;
}

int SetTransparency(OptionReader& r, FrameEditor& e) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  // Switches the key in AdjustColors on or off without losing the colour itself; SetGrey does not
  // look at it.
  e.transparency = value != 0;
  return kOptionGoOn;
}

int AddFrame(OptionReader& r, FrameEditor& e) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  auto payload = NewVFPayload<kVFFrame>();
  // The payload holds the other frame's ID, not a pointer to it.
  if (payload) payload->frameID = uint16_t(value);
  return AddEntity<kVFFrame>(e, "-FRAME", std::move(payload));
}

int AddColor(OptionReader& r, FrameEditor& e) {
  VFColor color;
  if (!ReadRGB(r, &color)) return kOptionFailed;
  // This puts a colour entity into the frame, whereas -COLOR only changes the editor's current
  // colour. The two do not affect each other.
  auto payload = NewVFPayload<kVFColor>();
  if (payload) *payload = color;
  return AddEntity<kVFColor>(e, "-ECOLOR", std::move(payload));
}

int AddMirrors(OptionReader& r, FrameEditor& e) {
  int v[4] = {};
  if (!r.ReadNumbers(4, v)) return kOptionFailed;
  uint8_t switches = 0;
  // Follows the order of the four values, and any non-zero value sets its bit: "1 0 0 1" sets
  // kVFMirrorX1 and kVFMirrorY2 and leaves the other two clear.
  const uint8_t bits[4] = {kVFMirrorX1, kVFMirrorY1, kVFMirrorX2, kVFMirrorY2};
  for (int k = 0; k < 4; ++k)
    if (v[k]) switches |= bits[k];
  auto payload = NewVFPayload<kVFRev>();
  if (payload) payload->value = switches;
  return AddEntity<kVFRev>(e, "-EREV", std::move(payload));
}

constexpr OptionRule<FrameEditor> kEditVFrameRules[] = {
    Call<FrameEditor>(
        "-COLOR", [](OptionReader& r, FrameEditor& e) { return ReadRGB(r, &e.color); }, 3),
    Call<FrameEditor>(
        "-TCOLOR", [](OptionReader& r, FrameEditor& e) { return ReadRGB(r, &e.transparent); }, 3),
    Call("-MINCOLOR", MinColor, 3),
    Call("-REPCOLOR", ReplaceColor, 3),
    Call("-REPICOLOR", ReplaceColor, 3),
    Call("-GETIMAGE", GetImage, 1),
    Call("-ILOAD", LoadImage, 1),
    Call("-ADJICOLORS", AdjustColors, 4),
    Call("-SETIGREY", SetGrey, 0),
    Call("-TRANSP", SetTransparency, 1),
    Call("-FRAME", AddFrame, 1),
    Call("-ELINE", AddCoords<kVFLine>, 4),
    Call("-EVFILL", AddCoords<kVFVFill>, 4),
    Call("-EHFILL", AddCoords<kVFHFill>, 4),
    Call("-EBOX", AddCoords<kVFBox>, 4),
    Call("-ECOLOR", AddColor, 3),
    Call("-EREV", AddMirrors, 4),
};

// The frame is edited where it stands and Conclude is not called. Changes made by options before a
// failing one therefore remain.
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
  // The braces fill the fields in the order they are declared, up to the two colours; the rest
  // keep their defaults. Reordering the struct means changing this line.
  FrameEditor editor{game, engine, *frame, id, {}, {}};
  OptionReader reader("EditVFrame", engine, line, 1);
  return reader.Read(kEditVFrameRules, editor, OtherOptions::kRefused);
}

int DeleteVFrame(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "DeleteVFrame");
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CVFrameSet* frames = FrameSetOf(GameOf(host));
  if (!frames)
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteVFrame): Could not get frameset");
  // Goes straight to the set's delete function, with no options and no call to Conclude.
  if (!DeleteVFrameByID(frames, id))
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteVFrame): Could not delete ID %d",
                              int(id));
  return 1;
}

struct CreateVTileOptions {
  uint16_t copy = 0;
  // -FPCOUNT gives the rows and -FCOUNT the columns; without them the tile is 1 by 1.
  int rows = 1;
  int columns = 1;
  bool replace = false;
  bool record = true;
};

// The options that shape the new tile; the others are passed over with their values.
constexpr OptionRule<CreateVTileOptions> kCreateVTileRules[] = {
    Ints<&CreateVTileOptions::copy>("-COPY"),
    Ints<&CreateVTileOptions::rows>("-FPCOUNT"),
    Ints<&CreateVTileOptions::columns>("-FCOUNT"),
    Flag<&CreateVTileOptions::replace>("-REPLACE"),
    Flag<&CreateVTileOptions::record, false>("-NOREV"),
    Skip<CreateVTileOptions>("-FRAME", 3),
    Skip<CreateVTileOptions>("-FRAMES", 1, true),
    Skip<CreateVTileOptions>("-CONDIR", 3, true),
    Skip<CreateVTileOptions>("-NAME", 1),
    Skip<CreateVTileOptions>("-VIEW", 1),
    Skip<CreateVTileOptions>("-TERRAIN", 1),
    Skip<CreateVTileOptions>("-GID", 1),
    Skip<CreateVTileOptions>("-CONARRAY", 1),
    Skip<CreateVTileOptions>("-CONDF", 1),
};

using VTileEdit = TileEdit<CVTile>;

int SetFrame(OptionReader& r, VTileEdit& e) {
  int v[3] = {};
  if (!r.ReadNumbers(3, v)) return kOptionFailed;
  const uint16_t frame = uint16_t(v[2]);
  // The three values are row, column and frame ID. Range checking is left to the tile, whose
  // refusal becomes the error.
  if (!e.tile.SetFrame(v[0], v[1], frame))
    return ScriptCommandError(
        r.Engine(), "SCRIPT ERROR (CreateVTile -FRAME): Could not add frame %d to tile %d",
        int(frame), int(e.id));
  return kOptionGoOn;
}

int SetFrames(OptionReader& r, VTileEdit& e) {
  const CScriptLine& line = r.Line();
  const int count = r.Count();
  int& i = r.Index();
  // The index is still on the option word, so i + 1 is the row and i + 2 must be at least one
  // frame.
  if (i + 2 >= count || IsOptionArg(line, i + 2))
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (CreateVTile -FRAMES): Argument underrun");
  const int row = ArgInt(line, ++i);
  uint16_t frame = 0;
  for (int column = 0; column < e.tile.GetColumns(); ++column) {
    // When the numbers run out, the last frame is repeated: "-FRAMES 0 5 6" on a tile of four
    // columns writes 5 6 6 6 into row 0.
    if (i + 1 < count && !IsOptionArg(line, i + 1)) frame = uint16_t(ArgInt(line, ++i));
    if (!e.tile.SetFrame(row, column, frame))
      return ScriptCommandError(
          r.Engine(), "SCRIPT ERROR (CreateVTile -FRAMES): Could not add frame %d to tile %d",
          int(frame), int(e.id));
  }
  // Numbers beyond the tile's columns are passed over, so that reading resumes at the next option.
  SkipToNextOption(line, count, &i);
  return kOptionGoOn;
}

int SetConditions(OptionReader& r, VTileEdit& e) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  // The size is taken as a signed byte, so 127 is the largest: 200 becomes -56 and is refused.
  const int size = int8_t(value);
  if (size < 0 || !e.tile.ReinitConditions(size))
    return ScriptCommandError(
        r.Engine(), "SCRIPT ERROR (CreateVTile -CONARRAY): Could not init/reinit to size %d", size);
  return kOptionGoOn;
}

int SetConditionDefault(OptionReader& r, VTileEdit& e) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  // The parser writes straight into the tile's field; its result only tells whether the word was
  // known.
  if (!ParseVTileCondDefault(text, &e.tile.conditionDefault))
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (CreateVTile -CONDF): Invalid type: %s",
                              TextArg(text));
  return kOptionGoOn;
}

int SetConditionDirs(OptionReader& r, VTileEdit& e) {
  // Three is the least that makes sense: condition number, row and one direction. The unchecked
  // reads below depend on this test.
  if (!r.Args().CheckCount("-CONDIR", 3)) return ScriptErrorExit(r.Engine());
  CScriptArgs& args = r.Args();
  const uint8_t number = uint8_t(args.NextIntUnchecked());
  const uint8_t row = uint8_t(args.NextIntUnchecked());
  // The condition must exist already, so a -CONARRAY that makes room for it has to come earlier on
  // the line.
  CVTileCondition* condition = e.tile.GetCondition(number);
  if (!condition)
    return ScriptCommandError(
        r.Engine(), "SCRIPT ERROR (CreateVTile -CONDIR): Could not get condition %d", int(number));
  condition->row = row;
  const CScriptLine& line = r.Line();
  const int count = r.Count();
  int& i = r.Index();
  // The first word is taken even if it looks like an option, as the count promised a direction
  // there. Later words are read until the next option, each parsed into the same facings field.
  for (bool first = true; i + 1 < count && (first || !IsOptionArg(line, i + 1)); first = false) {
    const char* word = line.GetArg(++i);
    if (!ParseVTileDir(word, &condition->facings))
      return ScriptCommandError(r.Engine(), "SCRIPT ERROR (CreateVTile -CONDIR): Invalid dir: %s",
                                TextArg(word));
  }
  return kOptionGoOn;
}

// The second pass: the values written into the tile now in the set.
constexpr OptionRule<VTileEdit> kApplyVTileRules[] = {
    Call("-FRAME", SetFrame),
    Call("-FRAMES", SetFrames),
    Call("-NAME", TileNameOption<CVTile>),
    Call("-VIEW", TileViewOption<CVTile>),
    Call("-TERRAIN", TileTerrainOption<CVTile>),
    Call("-GID", TileValueOption<CVTile>),
    Call("-CONARRAY", SetConditions),
    Call("-CONDF", SetConditionDefault),
    Call("-CONDIR", SetConditionDirs),
    Skip<VTileEdit>("-COPY", 1),
    Skip<VTileEdit>("-FCOUNT", 1),
    Skip<VTileEdit>("-FPCOUNT", 1),
};

int CreateVTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CreateVTile");
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  CreateVTileOptions options;
  OptionReader reader("CreateVTile", engine, line, 1);
  // This pass refuses unknown options before anything is built, so a misspelt word leaves the set
  // unchanged.
  if (!reader.Read(kCreateVTileRules, options, OtherOptions::kRefused)) return 0;
  CVTileSet* tiles = game.fpTileSet;
  std::unique_ptr<CVTile, void (*)(CVTile*)> tile(new (std::nothrow) CVTile, FreeTile);
  if (!tile)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile): Could not create tile object");
  if (options.copy) {
    const CVTile* source = tiles ? tiles->GetByID(options.copy) : nullptr;
    if (!source)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile): Could not get copy tile %d",
                                int(options.copy));
    // The wanted rows and columns go along with the source, so the copy is not simply given the
    // source's shape.
    if (!tile->InitByCopy(source, options.rows, options.columns))
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile): Could not init tile by copy");
  } else if (!tile->Init(options.rows, options.columns)) {
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateVTile): Could not init tile");
  }
  if (!tiles)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateVTile): Could not add tile %d to tileset", int(id));
  // The raw pointer is saved because the move below empties tile, while the second pass still has
  // to reach the object.
  CVTile* placed = tile.get();
  CVTile* displaced = nullptr;
  if (!PlaceUnderID(engine, "CreateVTile", "tile", "tileset", *tiles, id, std::move(tile),
                    options.replace, &displaced))
    return 0;
  // The change is concluded before the values are written. If an option fails in the second pass,
  // the new tile stays in the set with its change already handled.
  if (!Conclude(game, engine, "CreateVTile", tcrev::VTILE, id, displaced, options.record)) return 0;
  VTileEdit edit{*placed, id};
  // The first reader has used up the line, so a new one starts again at argument 1. -REPLACE and
  // -NOREV are absent from the second table and are passed over; unknown words were refused in the
  // first pass.
  OptionReader again("CreateVTile", engine, line, 1);
  return again.Read(kApplyVTileRules, edit, OtherOptions::kPassedOver);
}

int DeleteVTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "DeleteVTile");
  const uint16_t id = uint16_t(ArgInt(line, 0));
  if (!DeleteVTileByID(GameOf(host).fpTileSet, id))
    return ScriptCommandError(engine, "SCRIPT ERROR (DeleteVTile): Could not delete ID %d",
                              int(id));
  return 1;
}

// CreateVTile lists the words of its first table, which names all its options; the second lacks
// -REPLACE and -NOREV.
constexpr ScriptCommandEntry kVectorCommands[] = {
    {173, CreateVFrame, kOptionWordsOf<kCreateVFrameRules>},
    {174, EditVFrame, kOptionWordsOf<kEditVFrameRules>},
    {175, DeleteVFrame},
    {176, CreateVTile, kOptionWordsOf<kCreateVTileRules>},
    {177, DeleteVTile},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const ScriptCommandEntry> VectorCommands() { return kVectorCommands; }
