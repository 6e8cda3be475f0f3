// The vector frame set file (VFSET.dat), read with the common data reader.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/FileKeywords.h"
#include "display/OptionWord.h"
#include "display/TileSetFile.h"
#include "display/VFrame.h"
#include "framework/DataFileReader.h"
#include "framework/FilePath.h"
#include "framework/KeywordRule.h"
#include "framework/Print.h"

namespace {

// The state one load carries from line to line. Only made owns anything; set, frame and image are
// plain pointers to what the lines that follow work on, and a null one makes the lines that need
// it fail.
struct VFLoad {
  CDataFileReader reader;
  const char* folder = "";
  // The set of the latest FS: line; stays null when the file has none.
  std::unique_ptr<CVFrameSet> made;
  // Either made.get() or the set passed in by the caller.
  CVFrameSet* set = nullptr;
  CVFrame* frame = nullptr;
  CBArray* image = nullptr;  // the one the image-construction lines change
  // Neither FS: nor F: resets it, so a colour set for one frame still holds in the next.
  uint8_t icColor[4] = {};   // black
};

const char* OptionWord(VFLoad& load) { return ReadOptionWord(load.reader); }

// A missing word, a word that is no number, and an infinity or NaN all give 0, so no such value
// gets into a payload; "1e50" overflows a float to infinity and becomes 0.
float WordReal(const char* word) {
  const float v = word ? std::strtof(word, nullptr) : 0.0f;
  return std::isfinite(v) ? v : 0.0f;
}

int ReadCoords(VFLoad& load, VFCoords* c) {
  CDataFileReader& r = load.reader;
  return r.ReadShort(&c->x1) && r.ReadShort(&c->y1) && r.ReadShort(&c->x2) && r.ReadShort(&c->y2);
}

int ReadInts(VFLoad& load, int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!load.reader.ReadInt(&v[i])) return 0;
  return 1;
}

int ReadRGB(VFLoad& load, uint8_t* red, uint8_t* green, uint8_t* blue) {
  CDataFileReader& r = load.reader;
  return r.ReadByte(red) && r.ReadByte(green) && r.ReadByte(blue);
}

int ReadPair(VFLoad& load, VFPair* pair) {
  return load.reader.ReadFloat(&pair->x) && load.reader.ReadFloat(&pair->y);
}

// Grid files of the folder holding 32-bit pixels, as every image here must.
std::unique_ptr<CBArray> LoadImage(VFLoad& load, const char* name) {
  // The name comes from the data file, so it is checked before it is joined to the folder and
  // opened.
  if (!StaysInsideFolder(name)) return nullptr;
  std::unique_ptr<CBArray> image(new (std::nothrow) CBArray);
  int cellSize = 0;
  if (!image || !image->Load(JoinPath(load.folder, name).c_str()) ||
      !image->GetDims(nullptr, nullptr, &cellSize) || cellSize != 4)
    return nullptr;
  return image;
}

// Reads the entity's values into a new payload and adds it to the frame.
template <uint16_t Type, class Read>
int AddEntity(VFLoad& load, Read read) {
  // Entity lines fail until there is a current frame, from an F: line or from the caller.
  if (!load.frame) return 0;
  std::unique_ptr<VFPayload<Type>> payload = NewVFPayload<Type>();
  // The values are read before the payload is added, so a line that breaks off midway leaves no
  // half-read entity in the frame; the unique_ptr frees it.
  return payload && read(*payload) && load.frame->Add<Type>(std::move(payload));
}

// Shared by the entities whose record is VFCoords; the lambda's parameter type makes the compiler
// refuse any other entity type here.
template <uint16_t Type>
int Coords(VFLoad& load) {
  return AddEntity<Type>(load, [&](VFCoords& c) { return ReadCoords(load, &c); });
}

template <uint16_t Type>
int Pair(VFLoad& load) {
  return AddEntity<Type>(load, [&](VFPair& p) { return ReadPair(load, &p); });
}

// Reads no values: the entity type alone is the information. The payload is still allocated,
// because Add refuses a null one.
template <uint16_t Type>
int Marker(VFLoad& load) {
  return AddEntity<Type>(load, [](VFMarker&) { return 1; });
}

// The load goes on in a new set, which has no current frame yet. A set this load made before
// goes with its frames; the caller's set of append mode stays the caller's, and a set made in
// append mode goes when the load ends.
int FrameSet(VFLoad& load) {
  int capacity;
  if (!load.reader.ReadInt(&capacity) || !IsSetCapacity(capacity)) return 0;
  // The new set is complete before the old one is touched, so a failure up to here leaves the
  // current set, frame and image as they were.
  std::unique_ptr<CVFrameSet> set(new (std::nothrow) CVFrameSet);
  if (!set || !set->Init(capacity, 0)) return 0;
  // Frees the set of an earlier FS: line together with its frames. The frame and image pointers
  // may point into it, which is why both are cleared below.
  load.made = std::move(set);
  load.set = load.made.get();
  load.frame = nullptr;
  load.image = nullptr;
  return 1;
}

// The set refuses frames beyond its slots rather than replace the first ones.
int Frame(VFLoad& load) {
  uint16_t id;
  int capacity;
  if (!load.set || !load.reader.ReadUShort(&id) || !load.reader.ReadInt(&capacity)) return 0;
  std::unique_ptr<CVFrame> frame(new (std::nothrow) CVFrame);
  if (!frame || !frame->Init(capacity)) return 0;
  // The set is given the raw pointer while the unique_ptr still owns the frame, so a refused frame
  // is freed on return. Ownership passes to the set only with the release below.
  if (!load.set->AddToFreeSlot(id, frame.get())) {
    PrintLine("ERROR (LoadCreateVFrameSet): Frame set full, frame %d refused", id);
    return 0;
  }
  load.frame = frame.release();
  // The image belongs to the previous frame. The IC lines therefore fail until this frame gets an
  // image of its own through IMAGE or IMAGEREFCOPY.
  load.image = nullptr;
  return 1;
}

int Image(VFLoad& load) {
  if (!load.frame) return 0;
  const char* name = load.reader.ReadWord();
  std::unique_ptr<CBArray> image = name ? LoadImage(load, name) : nullptr;
  // Taken before the move, which empties the unique_ptr; the frame owns the image afterwards and
  // load.image only points to it.
  CBArray* added = image.get();
  // An image that did not load arrives as null, which Add refuses, so this one test covers both
  // failures.
  if (!load.frame->Add<kVFImage>(std::move(image))) return 0;
  load.image = added;
  return 1;
}

// Neither number is looked up here, so a reference may name a frame that comes later in the file.
int ImageRef(VFLoad& load) {
  return AddEntity<kVFImageRef>(load, [&](VFImageRef& ref) {
    return load.reader.ReadUShort(&ref.frameID) && load.reader.ReadUShort(&ref.position);
  });
}

int HFillFVL(VFLoad& load) {
  return AddEntity<kVFHFillFVL>(load, [&](VFHFillFVL& fill) {
    CDataFileReader& r = load.reader;
    if (!r.ReadShort(&fill.x) || !r.ReadShort(&fill.y1) || !r.ReadShort(&fill.y2)) return 0;
    fill.mode = uint8_t(WordValue(OptionWord(load)));
    return 1;
  });
}

int FrameRef(VFLoad& load) {
  return AddEntity<kVFFrame>(load,
                             [&](VFFrameRef& ref) { return load.reader.ReadUShort(&ref.frameID); });
}

int Color(VFLoad& load) {
  return AddEntity<kVFColor>(load,
                             [&](VFColor& c) { return ReadRGB(load, &c.red, &c.green, &c.blue); });
}

// Four numbers in the order X1, Y1, X2, Y2, where any non-zero value sets the flag: "0 1 0 1"
// gives 2 | 8 = 10. The new payload starts at 0, so the flags can be or-ed in.
int Rev(VFLoad& load) {
  return AddEntity<kVFRev>(load, [&](VFByte& flags) {
    int v[4];
    if (!ReadInts(load, v, 4)) return 0;
    const uint8_t bits[4] = {kVFMirrorX1, kVFMirrorY1, kVFMirrorX2, kVFMirrorY2};
    for (int i = 0; i < 4; ++i)
      if (v[i]) flags.value |= bits[i];
    return 1;
  });
}

int Offset(VFLoad& load) {
  return AddEntity<kVFOffset>(load, [&](VFOffset& o) {
    return load.reader.ReadShort(&o.dx) && load.reader.ReadShort(&o.dy);
  });
}

int TypeByte(VFLoad& load) {
  return AddEntity<kVFType>(load, [&](VFByte& type) { return load.reader.ReadByte(&type.value); });
}

int Pixels(VFLoad& load) {
  return AddEntity<kVFPixels>(load, [&](VFPixels& pixels) {
    int n;
    // The count is in pairs: 3 stands for six values. 0 is accepted and gives an entity without
    // pixels.
    if (!load.reader.ReadInt(&n) || n < 0) return 0;
    // Grown as the values come, so that a count the file does not hold
    // allocates nothing.
    for (int i = 0; i < n; ++i) {
      int16_t x, y;
      if (!load.reader.ReadShort(&x) || !load.reader.ReadShort(&y)) return 0;
      pixels.values.push_back(x);
      pixels.values.push_back(y);
    }
    return 1;
  });
}

int CLine(VFLoad& load) {
  return AddEntity<kVFCLine>(load, [&](VFCLine& line) {
    if (!ReadCoords(load, &line.line)) return 0;
    // Up to two options in either order, each followed by its value: "-RT 1 -RAM 0.5" sets
    // minorMode to 1 and majorOffset to 0.5. Without options the defaults of VFCLine stay, and an
    // option given twice keeps the later value.
    for (int n = 0; n < 2; ++n) {
      const char* word = OptionWord(load);
      if (!word) break;
      const std::string option = word;
      if (option == "-RT") {
        line.minorMode = uint8_t(WordValue(OptionWord(load)));
      } else if (option == "-RAM") {
        line.majorOffset = WordReal(OptionWord(load));
      } else {
        PrintLine("ERROR (LoadCreateVFrameSet/CLINE): Invalid option: %s", option.c_str());
        return 0;
      }
    }
    return 1;
  });
}

int PatBox(VFLoad& load) {
  return AddEntity<kVFPPatBox>(load, [&](VFPatBox& box) {
    CDataFileReader& r = load.reader;
    if (!r.ReadUShort(&box.width) || !r.ReadUShort(&box.height) || !r.ReadByte(&box.xGap) ||
        !r.ReadByte(&box.yGap))
      return 0;
    // Both options may be left out and may come in either order. "-OFFSET 2 3 -FAST" sets xOffset
    // 2, yOffset 3 and the fast flag; any other word fails the line.
    for (int n = 0; n < 2; ++n) {
      const char* word = OptionWord(load);
      if (!word) break;
      if (std::strcmp(word, "-FAST") == 0) {
        box.flags |= kVFPatBoxFast;
      } else if (std::strcmp(word, "-OFFSET") == 0) {
        box.xOffset = uint8_t(WordValue(OptionWord(load)));
        box.yOffset = uint8_t(WordValue(OptionWord(load)));
      } else {
        return 0;
      }
    }
    return 1;
  });
}

// ---- image construction: the current image changes in place

int ICColor(VFLoad& load) {
  uint8_t red, green, blue;
  // The colour needs a current image although it is not stored in one, so ICCOLOR has to come
  // after the IMAGE or IMAGEREFCOPY line of its frame.
  if (!load.frame || !load.image || !ReadRGB(load, &red, &green, &blue)) return 0;
  PackRGB(load.icColor, red, green, blue);
  return 1;
}

// Four coordinates, then the drawing on the current image.
template <class Draw>
int ICDraw(VFLoad& load, const char* name, Draw draw) {
  // The four numbers reach the drawing in file order. Only a failed drawing prints the keyword's
  // name; a missing image or number fails without it, and Read then prints the general message.
  int v[4];
  if (!load.frame || !load.image || !ReadInts(load, v, 4)) return 0;
  if (draw(load.image, v)) return 1;
  PrintLine("ERROR (%s): Failed", name);
  return 0;
}

int ICImageBox(VFLoad& load) {
  return ICDraw(load, "ICIMAGEBOX", [&](CBArray* image, const int* v) {
    return image->FillBox(load.icColor, v[0], v[1], v[2], v[3]);
  });
}

int ICImageLine(VFLoad& load) {
  return ICDraw(load, "ICIMAGELINE", [&](CBArray* image, const int* v) {
    return image->DrawLine(load.icColor, v[0], v[1], v[2], v[3]);
  });
}

int ICImageVFill(VFLoad& load) {
  return ICDraw(load, "ICIMAGEVFILL", [&](CBArray* image, const int* v) {
    return image->VFillFromLine(load.icColor, load.icColor, v[0], v[1], v[2], v[3], 0, 0);
  });
}

int ICCopyImage(VFLoad& load) {
  if (!load.frame || !load.image) return 0;
  const char* word = load.reader.ReadWord();
  if (!word) return 0;
  // Copied before the six numbers are read, so that the name does not depend on the reader's own
  // storage.
  const std::string name = word;
  int v[6];
  if (!ReadInts(load, v, 6)) return 0;
  // The source image lives only for this call. LoadImage has already made sure that it has 4-byte
  // cells.
  std::unique_ptr<CBArray> source = LoadImage(load, name.c_str());
  if (source && load.image->CopyRect(source.get(), v[0], v[1], v[2], v[3], v[4], v[5])) return 1;
  PrintLine("ERROR (ICCOPYIMAGE): Failed");
  return 0;
}

int ICRepImageColor(VFLoad& load) {
  uint8_t red, green, blue, old[4];
  if (!load.frame || !load.image || !ReadRGB(load, &red, &green, &blue)) return 0;
  // The colour on the line is the one to be replaced, and the last ICCOLOR takes its place: after
  // ICCOLOR 255 0 0, the line ICREPIMAGECOLOR 0 0 255 turns blue pixels red.
  if (load.image->ReplaceValue(PackRGB(old, red, green, blue), load.icColor)) return 1;
  PrintLine("ERROR (ICREPIMAGECOLOR): Failed");
  return 0;
}

int ImageRefCopy(VFLoad& load) {
  uint16_t id;
  int n;
  if (!load.frame || !load.reader.ReadUShort(&id) || !load.reader.ReadInt(&n)) return 0;
  // Looks in the current set at once, unlike IMAGEREF, so the source frame must already be there:
  // from an earlier F: line or in the caller's set.
  CVFrame* source = load.set ? load.set->GetByID(id) : nullptr;
  if (!source) {
    PrintLine("ERROR (IMAGEREFCOPY): Could not get frame %d", id);
    return 0;
  }
  const CBArray* image = GetVFrameImage(source, n);
  if (!image) {
    PrintLine("ERROR (IMAGEREFCOPY): Could not get image %d", n);
    return 0;
  }
  // A deep copy, so that IC lines after this one change the new image and leave the source frame's
  // image as it is.
  std::unique_ptr<CBArray> copy(new (std::nothrow) CBArray);
  if (!copy) {
    PrintLine("ERROR (IMAGEREFCOPY): Could not create new image object");
    return 0;
  }
  if (!copy->InitCopy(image)) {
    PrintLine("ERROR (IMAGEREFCOPY): Could not init new image by copy");
    return 0;
  }
  CBArray* added = copy.get();
  if (!load.frame->Add<kVFImage>(std::move(copy))) {
    PrintLine("ERROR (IMAGEREFCOPY): Could not create add new image to frame");
    return 0;
  }
  // The copy becomes the current image, just as after an IMAGE line.
  load.image = added;
  return 1;
}

using enum KeywordReads;

// Each row ties a keyword to its read mode and its handler, which returns 0 to fail the load.
// VFrameSetFileKeywords lists the words from the same table, so a new keyword needs only a row
// here.
constexpr KeywordRule<VFLoad> kRules[] = {
    {"FS:", kLine, FrameSet},
    {"F:", kLine, Frame},
    {"LINE", kLine, Coords<kVFLine>},
    {"VFILL", kLine, Coords<kVFVFill>},
    {"HFILL", kLine, Coords<kVFHFill>},
    {"BOX", kLine, Coords<kVFBox>},
    {"IMAGE", kLine, Image},
    {"IMAGEREF", kLine, ImageRef},
    {"HFILLFVL", kLine, HFillFVL},
    {"FRAME", kLine, FrameRef},
    {"COLOR", kLine, Color},
    {"REV", kLine, Rev},
    {"SCALE", kLine, Pair<kVFScale>},
    {"RA", kLine, Pair<kVFRA>},
    {"RA2", kLine, Pair<kVFRA2>},
    {"CSCALE", kLine, Pair<kVFCScale>},
    {"OFFSET", kLine, Offset},
    {"TYPE", kLine, TypeByte},
    {"CEND", kNothing, Marker<kVFCEnd>},
    {"CELSE", kNothing, Marker<kVFCElse>},
    {"DBGON", kNothing, Marker<kVFDbgOn>},
    {"DBG", kNothing, Marker<kVFDbg>},
    {"TEST", kNothing, Marker<kVFTest>},
    {"PIXELS", kValues, Pixels},
    {"CLINE", kLine, CLine},
    {"PPATBOX", kLine, PatBox},
    {"ICCOLOR", kLine, ICColor},
    {"ICIMAGEBOX", kLine, ICImageBox},
    {"ICIMAGELINE", kLine, ICImageLine},
    {"ICIMAGEVFILL", kLine, ICImageVFill},
    {"ICCOPYIMAGE", kLine, ICCopyImage},
    {"ICREPIMAGECOLOR", kLine, ICRepImageColor},
    {"IMAGEREFCOPY", kLine, ImageRefCopy},
};

int Read(VFLoad& load, const char* folder, const char* fileName) {
  load.folder = folder ? folder : "";
  // A file that does not open returns 0 without a message; the one below is for a line that
  // failed.
  if (!load.reader.Open(JoinPath(load.folder, fileName ? fileName : "").c_str())) return 0;
  if (ReadKeywordLines(load.reader, kRules, load)) return 1;
  PrintLine("ERROR (LoadCreateVFrameSet): Failed");
  return 0;
}

}  // namespace

std::unique_ptr<CVFrameSet> LoadCreateVFrameSet(const char* folder, const char* fileName) {
  VFLoad load;
  if (!Read(load, folder, fileName)) return nullptr;
  // The move is spelled out because a member of a local is not moved implicitly. On the failing
  // path above, the destructor of load frees the set instead.
  return std::move(load.made);
}

int LoadCreateVFrameSet(const char* folder, const char* fileName, CVFrameSet* set, CVFrame* frame) {
  VFLoad load;
  // With a null set, F: lines fail until an FS: line. A frame alone is enough for a file of entity
  // lines. Neither pointer is put into made, so the load does not free them.
  load.set = set;
  load.frame = frame;
  return Read(load, folder, fileName);
}

std::vector<KeywordWord> VFrameSetFileKeywords() { return KeywordWordsOf(kRules); }
