// Vector tiles: how a map cell is drawn in the first-person view. A tile
// names a vector frame for each view piece (row) and animation frame
// (column); conditions may pick another row by piece, distance and the
// viewer's facing, or show nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"
#include "display/Tile.h"
#include "display/VFrame.h"
#include "framework/HeapString.h"

// View pieces: 0 the front face straight ahead; in the left column 1 a
// cell's own face, 3 the side face seen past a nearer open cell, 5 the extra
// piece drawn with the own face when the cell behind is open; 2, 4, 6 the
// same on the right.
constexpr int kPieceFront = 0;

// What a piece that no condition names shows.
constexpr uint8_t kCondDefaultEmpty = 0;  // nothing
constexpr uint8_t kCondDefaultPos = 1;    // the row equal to the piece

// Distance tests.
constexpr uint8_t kDistanceAny = 0;
constexpr uint8_t kDistanceEqual = 1;  // equal to the low distance
constexpr uint8_t kDistanceRange = 2;  // low to high, both included

// Facing bits; 0 is any facing.
constexpr uint8_t kFacingBitN = 1, kFacingBitE = 2, kFacingBitS = 4, kFacingBitW = 8;

// MatchCondition results.
constexpr int kMatchNone = 1;     // no conditions: the row is the piece
constexpr int kMatchRow = 2;      // a row was chosen
constexpr int kMatchNothing = 3;  // draw nothing

// A frame table holds at most this many entries, a tile this many conditions.
constexpr int kMaxVTileEntries = 65536;
constexpr int kMaxVTileConditions = 255;

struct CVTileCondition {
  uint8_t row = 0;  // the table row to use
  uint8_t piece = 0;
  uint8_t distanceTest = kDistanceAny;
  uint8_t low = 0;
  uint8_t high = 0;
  uint8_t facings = 0;
};

class CVTile {
 public:
  CVTile() = default;
  CVTile(const CVTile&) = delete;
  CVTile& operator=(const CVTile&) = delete;

  // A table of rows x columns frame IDs, all 0, in place of any before.
  int Init(int rows, int columns);
  int GetRows() const { return rows_; }
  int GetColumns() const { return columns_; }
  int SetFrame(int row, int column, uint16_t frameID);
  // Column animFrame mod columns; 0 for a row outside the table or no columns.
  uint16_t GetFrame(int row, int animFrame) const;
  // Null leaves the tile without a name; 0 when memory fails.
  int SetName(const char* text);
  const char* GetName() const { return name_.get(); }

  // n zeroed records (0 for none) in place of any before.
  int InitConditions(int n);
  int ReinitConditions(int n) { return InitConditions(n); }
  int GetConditionCount() const { return conditionCount_; }
  // Counted from 0; null outside.
  CVTileCondition* GetCondition(int i) const;
  // kMatchNone, kMatchRow with the row, kMatchNothing, or 0 for a condition
  // default that is neither EMPTY nor POS.
  int MatchCondition(int* outRow, int piece, int distance, int facing) const;
  // The frame to draw, 0 for nothing; 0 on failure.
  int GetFrameFor(uint16_t* outFrameID, int animFrame, int piece, int distance, int facing) const;
  // A table of at least the source's size and the minimum, the source's
  // frames at its top-left, and everything else the source has.
  int InitByCopy(const CVTile* source, int minRows, int minColumns);

  uint8_t view = kViewUnblocked;  // above 1 blocks the view beyond the cell
  uint16_t terrain = 0;
  uint16_t value = 0;
  uint8_t conditionDefault = kCondDefaultEmpty;

 private:
  std::unique_ptr<uint16_t[]> table_;
  int columns_ = 0;
  int rows_ = 0;
  HeapStringPtr name_;
  std::unique_ptr<CVTileCondition[]> conditions_;
  int conditionCount_ = 0;
};

// 1 and the facing bit of N, E, S or W added to *facings; 0 for another word.
int ParseVTileDir(const char* word, uint8_t* facings);
// EMPTY or POS; 0 for another word.
int ParseVTileCondDefault(const char* word, uint8_t* out);

// Tiles under 16-bit tile IDs; the set owns its tiles.
class CVTileSet : public OwnedVPIList<CVTile> {};

void DeleteVTileSet(CVTileSet* set);
// Takes the tile out of the set and destroys it; 0 for a null set, ID 0 or
// an ID that is not there.
int DeleteVTileByID(CVTileSet* set, uint16_t id);

// Reads <folder>\<fileName> (VTSET.dat):
//   TS: <slots>
//   T: <ID> <rows> <columns> <view> <terrain> <value> ["<name>"]
//   P: <row> <frame ID> [<frame ID> ...]   columns 0, 1, ... of the row
//   CDEF: <count> [EMPTY|POS]
//   C: <row> [POS <piece>] [DIS ALL|<low>|<low>-<high>] [DIR <N|E|S|W> ...]
// A new set, or null when the file does not open, has no "TS:" line or
// fails; a failure prints "ERROR (LoadCreateVTileSet): Failed".
std::unique_ptr<CVTileSet> LoadCreateVTileSet(const char* folder, const char* fileName);

// DATA<n>\VFSET.dat and DATA<n>\VTSET.dat; the outputs are set only when
// both load.
int LoadVSets(std::unique_ptr<CVTileSet>* outTiles, std::unique_ptr<CVFrameSet>* outFrames,
              int scenarioID);
