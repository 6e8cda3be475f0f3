/*
 * Keeps the stacks of the map grid as chains of 16-bit ids: a cell holds the id of its top node,
 * each node the id of the one below, and id n is slot n - 1 of nodes_, which owns the nodes. Cell
 * records are made on first use, by a push or a trigger. PushNode and Unlink do the linking and
 * keep the block counts that let AnyTopNode skip empty blocks. Until Init succeeds the size is 0 x
 * 0, so Contains turns every position away before cells_ is read.
 */
#include "data/maps/QMap.h"

#include <algorithm>
#include <new>

#include "framework/BArray.h"
#include "framework/ZeroedArray.h"

namespace {

// The largest side that the int16_t width_ and height_ can hold.
constexpr int kMaxSide = 32767;
constexpr int kMaxGrowth = 256;

}  // namespace

int CQMap::Init(int width, int height, int n) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
  // The grid costs what a grid of pointers would, and is held to the same limit.
  if (!GridByteSize(width, height, sizeof(void*))) return 0;
  n = std::clamp(n, 1, kMaxQMapNodes);
  // Made before the old nodes go, so a refusal up to here leaves the map as it was.
  auto cells = NewZeroedArray<std::unique_ptr<Cell>>(width * height);
  if (!cells) return 0;
  nodes_.DeleteAll();
  firstFree_ = 0;
  if (!nodes_.Init(n)) return 0;
  cells_ = std::move(cells);
  // Rounded up so that a partial block counts: width 10 gives (10 + 3) >> 2 = 3 blocks, the last
  // with columns 8 and 9.
  blocksWide_ = (width + kBlockSide - 1) >> kBlockShift;
  blockNodes_.assign(size_t(blocksWide_) * size_t((height + kBlockSide - 1) >> kBlockShift), 0);
  width_ = int16_t(width);
  height_ = int16_t(height);
  growth_ = int16_t(std::min(n, kMaxGrowth));
  return 1;
}

// Cell records and their triggers stay; just the stacks are emptied.
int CQMap::FreeNodes() {
  nodes_.DeleteAll();
  firstFree_ = 0;
  // Every stack named nodes that are gone.
  for (int i = 0; cells_ && i < width_ * height_; ++i)
    if (cells_[size_t(i)]) cells_[size_t(i)]->top = 0;
  std::fill(blockNodes_.begin(), blockNodes_.end(), 0);
  return 1;
}

void CQMap::GetSize(int16_t* width, int16_t* height) const {
  if (width) *width = width_;
  if (height) *height = height_;
}

// The node belongs to the list at once but to no cell until PushNode links it.
CQNode* CQMap::CreateNode(uint16_t* outId, uint16_t kind, uint16_t objectId) {
  std::unique_ptr<CQNode> node(new (std::nothrow) CQNode);
  if (!node) return nullptr;
  node->kind = kind;
  node->objectId = objectId;
  // The search starts at the hint: with slots 0 and 1 taken, 2 free and firstFree_ 1, it stops at
  // slot 2, which gives id 3.
  int slot = firstFree_;
  while (slot < nodes_.GetSize() && nodes_.GetAt(slot)) ++slot;
  if (slot == nodes_.GetSize()) {
    // The list grows only as far as 16-bit ids reach: a node numbered 65536 would read as 0.
    const int growth = std::min<int>(growth_, kMaxQMapNodes - nodes_.GetSize());
    // At 65500 slots a step of 256 shrinks to 35; at 65535 none is left and the new node is freed
    // on return.
    if (growth < 1 || !nodes_.Resize(nodes_.GetSize() + growth)) return nullptr;
  }
  nodes_.Set(slot + 1, node.get());
  firstFree_ = slot + 1;
  if (outId) *outId = uint16_t(slot + 1);
  return node.release();
}

// The id must name a node, which callers check first: 0 would push firstFree_ below the list. A
// released id can be given out again, so an id kept elsewhere may later name another node.
std::unique_ptr<CQNode> CQMap::ReleaseSlot(uint16_t id) {
  std::unique_ptr<CQNode> node(nodes_.GetAt(int(id) - 1));
  nodes_.Set(id, nullptr);
  firstFree_ = std::min(firstFree_, int(id) - 1);
  return node;
}

CQNode* CQMap::GetNode(uint16_t id, uint16_t kind) const {
  CQNode* node = nodes_.GetAt(int(id) - 1);
  return node && (kind == 0 || node->kind == kind) ? node : nullptr;
}

// Cell chains are not touched, so a node should be off its stack before it is taken.
std::unique_ptr<CQNode> CQMap::TakeNode(uint16_t id, uint16_t kind) {
  return GetNode(id, kind) ? ReleaseSlot(id) : nullptr;
}

CQMap::Cell* CQMap::MakeCell(int x, int y) {
  std::unique_ptr<Cell>& cell = cells_[size_t(y) * size_t(width_) + size_t(x)];
  if (!cell) cell.reset(new (std::nothrow) Cell);
  return cell.get();
}

// The node must not be in a stack already, since its next is overwritten. With 7 on top, pushing
// 12 makes 12 point to 7 and the cell to 12.
int CQMap::PushNode(int x, int y, uint16_t id, CQNode* node) {
  if (!Contains(x, y)) return 0;
  CQNode* stored = GetNode(id, 0);
  // A stale id, or a node that is not the one of its id, would link what the list does not hold.
  if (!stored || (node && node != stored)) return 0;
  Cell* cell = MakeCell(x, y);
  if (!cell) return 0;
  stored->next = cell->top;
  cell->top = id;
  ++BlockNodes(x, y);
  return 1;
}

uint16_t CQMap::PopNode(int x, int y, bool remove) {
  if (!Contains(x, y)) return 0;
  Cell* cell = CellAt(x, y);
  if (!cell || !cell->top) return 0;
  return Unlink(nullptr, x, y, cell, GetNode(cell->top, 0), remove);
}

// Walks down from the top, remembering the node above to close the gap: in 12, 7, 3, taking out 7
// links 12 to 3 and gives depth 1. When nothing is found, depth is left unwritten.
uint16_t CQMap::Unlink(int* depth, int x, int y, Cell* cell, const CQNode* node, bool remove) {
  if (!node) return 0;
  // At most one pass over the list: a damaged chain cannot hold the walk.
  CQNode* above = nullptr;
  uint16_t id = cell->top;
  for (int place = 0; id && place < nodes_.GetSize(); ++place) {
    CQNode* current = GetNode(id, 0);
    if (!current) return 0;
    if (current == node) {
      (above ? above->next : cell->top) = current->next;
      current->next = 0;
      // The test keeps an unsigned count of 0 from wrapping round.
      if (uint32_t& count = BlockNodes(x, y)) --count;
      if (depth) *depth = place;
      // Comes last, as dropping the returned pointer frees the node.
      if (remove) ReleaseSlot(id);
      return id;
    }
    above = current;
    id = current->next;
  }
  return 0;
}

uint16_t CQMap::RemoveNodeAt(int* depth, int x, int y, const CQNode* node, bool remove) {
  if (!Contains(x, y)) return 0;
  Cell* cell = CellAt(x, y);
  return cell ? Unlink(depth, x, y, cell, node, remove) : 0;
}

uint16_t CQMap::RemoveObjectAt(int* depth, int x, int y, uint16_t kind, uint16_t objectId,
                               bool remove) {
  if (!Contains(x, y)) return 0;
  Cell* cell = CellAt(x, y);
  if (!cell) return 0;
  // Finds the node only; Unlink walks again for its depth and the node above.
  const CQNode* found = nullptr;
  uint16_t id = cell->top;
  for (int place = 0; id && !found && place < nodes_.GetSize(); ++place) {
    const CQNode* node = GetNode(id, 0);
    if (!node) return 0;
    if ((kind == 0 || node->kind == kind) && node->objectId == objectId) found = node;
    id = node->next;
  }
  return Unlink(depth, x, y, cell, found, remove);
}

CQNode* CQMap::AddObject(int x, int y, uint16_t kind, uint16_t objectId) {
  if (!Contains(x, y)) return nullptr;
  uint16_t id = 0;
  CQNode* node = CreateNode(&id, kind, objectId);
  if (!node) return nullptr;
  if (PushNode(x, y, id, node)) return node;
  // Without this the unplaced node would keep its slot.
  TakeNode(id, 0);  // freed here
  return nullptr;
}

int CQMap::DeleteTopNode(int x, int y) { return PopNode(x, y, true) != 0; }

int CQMap::IsCellEmpty(int x, int y) const {
  if (!Contains(x, y)) return 0;
  const Cell* cell = CellAt(x, y);
  return !cell || !cell->top;
}

CQNode* CQMap::GetTopNode(int x, int y, uint16_t kind) const {
  if (!Contains(x, y)) return nullptr;
  const Cell* cell = CellAt(x, y);
  return cell ? GetNode(cell->top, kind) : nullptr;
}

std::vector<CQNode*> CQMap::GetStack(int x, int y) const {
  std::vector<CQNode*> stack;
  // A chain never holds more nodes than the list: one that seems to is damaged.
  for (CQNode* node = GetTopNode(x, y, 0); node && int(stack.size()) < nodes_.GetSize();
       node = GetNode(node->next, 0))
    stack.push_back(node);
  return stack;
}

int CQMap::SetTriggerID(uint16_t id, int x1, int y1, int x2, int y2) {
  if (x2 < 0) x2 = x1;
  if (y2 < 0) y2 = y1;
  // Negative ends were replaced above, so just their upper bounds need a test. 3 4 -1 -1 is one
  // cell, and 3 4 6 -1 is columns 3 to 6 of row 4.
  if (!Contains(x1, y1) || x2 >= width_ || y2 >= height_) return 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      // A cell never used has no trigger already.
      Cell* cell = id ? MakeCell(x, y) : CellAt(x, y);
      if (cell) {
        cell->trigger = id;
      } else if (id) {
        // Out of memory: cells already passed keep the new id.
        return 0;
      }
    }
  }
  return 1;
}

uint16_t CQMap::GetTriggerID(int x, int y) const {
  return Contains(x, y) ? GetTriggerIDUnchecked(x, y) : 0;
}

// Indexes the grid directly, so a position off the map would read outside it or in another row.
uint16_t CQMap::GetTriggerIDUnchecked(int x, int y) const {
  const Cell* cell = CellAt(x, y);
  return cell ? cell->trigger : 0;
}

int CQMap::ClearTriggerIDs() {
  for (int i = 0; cells_ && i < width_ * height_; ++i)
    if (cells_[size_t(i)]) cells_[size_t(i)]->trigger = 0;
  return 1;
}
