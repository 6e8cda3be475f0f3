/*
 * Keeps a table of frame IDs, one row per look and one column per animation step, and finds the
 * frame for a situation. GetFrameFor has MatchCondition choose the row from piece, distance and
 * facing, then GetFrame wraps the animation count into a column. Init has to size the table before
 * SetFrame can store anything.
 */
#include "display/VTile.h"

#include <algorithm>
#include <cstring>

#include "framework/ZeroedArray.h"

int CVTile::Init(int rows, int columns) {
  // Multiplied in 64 bits, since 65536 * 65536 would overflow an int before the limit could reject
  // it.
  if (rows < 0 || columns < 0 || int64_t(rows) * columns > kMaxVTileEntries) return 0;
  std::unique_ptr<uint16_t[]> table = NewZeroedArray<uint16_t>(rows * columns);
  if (!table) return 0;
  // Replaced only once the new table exists, so a failed Init keeps the old one.
  table_ = std::move(table);
  rows_ = rows;
  columns_ = columns;
  return 1;
}

int CVTile::SetFrame(int row, int column, uint16_t frameID) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return 0;
  table_[size_t(row) * size_t(columns_) + size_t(column)] = frameID;
  return 1;
}

uint16_t CVTile::GetFrame(int row, int animFrame) const {
  if (row < 0 || row >= rows_ || columns_ <= 0) return 0;
  // Wraps negative counts too: with 4 columns, 9 gives column 1, and -1 gives (-1 + 4) % 4 = 3.
  const int column = (animFrame % columns_ + columns_) % columns_;
  return table_[size_t(row) * size_t(columns_) + size_t(column)];
}

int CVTile::SetName(const char* text) {
  name_.reset(AllocString(text));
  return !text || name_;
}

int CVTile::InitConditions(int n) {
  if (n < 0 || n > kMaxVTileConditions) return 0;
  std::unique_ptr<CVTileCondition[]> conditions(new (std::nothrow) CVTileCondition[size_t(n)]);
  if (!conditions) return 0;
  conditions_ = std::move(conditions);
  conditionCount_ = n;
  return 1;
}

CVTileCondition* CVTile::GetCondition(int i) const {
  return i >= 0 && i < conditionCount_ ? &conditions_[size_t(i)] : nullptr;
}

// The first condition that passes its piece, distance and facing tests wins, so their order
// matters. Without conditions the piece itself is the row.
int CVTile::MatchCondition(int* outRow, int piece, int distance, int facing) const {
  if (!outRow) return 0;
  if (!conditionCount_) {
    *outRow = piece;
    return kMatchNone;
  }
  for (int i = 0; i < conditionCount_; ++i) {
    const CVTileCondition& c = conditions_[size_t(i)];
    if (c.piece != piece) continue;
    if (c.distanceTest == kDistanceEqual && distance != c.low) continue;
    if (c.distanceTest == kDistanceRange && (distance < c.low || distance > c.high)) continue;
    // Bit n stands for facing n, and an empty mask accepts every facing. Mask 5 takes facings 0
    // and 2. The range test comes first to keep the shift valid.
    if (c.facings && (facing < 0 || facing > 3 || !(c.facings & (1 << facing)))) continue;
    *outRow = c.row;
    return kMatchRow;
  }
  if (conditionDefault == kCondDefaultPos) {
    *outRow = piece;
    return kMatchRow;
  }
  return conditionDefault == kCondDefaultEmpty ? kMatchNothing : 0;
}

int CVTile::GetFrameFor(uint16_t* outFrameID, int animFrame, int piece, int distance,
                        int facing) const {
  int row = 0;
  const int match = outFrameID ? MatchCondition(&row, piece, distance, facing) : 0;
  // On failure the output stays untouched, whereas kMatchNothing succeeds with frame ID 0.
  if (!match) return 0;
  *outFrameID = match == kMatchNothing ? 0 : GetFrame(row, animFrame);
  return 1;
}

int CVTile::InitByCopy(const CVTile* source, int minRows, int minColumns) {
  // Copying onto itself is refused because Init would replace the table being read.
  if (!source || source == this) return 0;
  const int rows = std::max(source->rows_, minRows),
            columns = std::max(source->columns_, minColumns);
  if (!Init(rows, columns)) return 0;
  // Copied row by row because the widths may differ: from 3 to 4 columns, row 1 moves from index 3
  // to index 4. Added cells stay 0.
  for (int r = 0; r < source->rows_; ++r)
    std::copy_n(&source->table_[size_t(r) * size_t(source->columns_)], source->columns_,
                &table_[size_t(r) * size_t(columns)]);
  if (source->conditionCount_) {
    if (!InitConditions(source->conditionCount_)) return 0;
    std::copy_n(source->conditions_.get(), conditionCount_, conditions_.get());
  }
  if (!SetName(source->GetName())) return 0;
  view = source->view;
  terrain = source->terrain;
  value = source->value;
  conditionDefault = source->conditionDefault;
  return 1;
}

// Adds to the mask, so calls for "N" and "S" on a mask of 0 leave 1 | 4 = 5, in the bit order
// MatchCondition tests.
int ParseVTileDir(const char* word, uint8_t* facings) {
  if (!word || !facings) return 0;
  const char* const kLetters[] = {"N", "E", "S", "W"};
  for (int i = 0; i < 4; ++i)
    if (std::strcmp(word, kLetters[i]) == 0) {
      *facings |= uint8_t(1 << i);
      return 1;
    }
  return 0;
}

int ParseVTileCondDefault(const char* word, uint8_t* out) {
  if (!word || !out) return 0;
  if (std::strcmp(word, "EMPTY") == 0)
    *out = kCondDefaultEmpty;
  else if (std::strcmp(word, "POS") == 0)
    *out = kCondDefaultPos;
  else
    return 0;
  return 1;
}

void DeleteVTileSet(CVTileSet* set) { delete set; }

int DeleteVTileByID(CVTileSet* set, uint16_t id) { return set ? set->DeleteByID(id) : 0; }
