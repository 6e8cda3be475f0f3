// CQMap: the cell object grid of the current map. Every cell holds a stack of nodes, each naming
// a placed object by kind and id (the object's slot in its list), newest on top, and the id of
// the cell's trigger. The objects themselves live in the game's object lists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/OwnedList.h"

// Object kinds of the nodes, of the stack order file and of the commands.
constexpr uint16_t kObjectCreature = 1, kObjectVehicle = 2, kObjectLocation = 3, kObjectItem = 4;

// Node ids are 16-bit and 0 marks an empty stack, so the node list never holds more.
constexpr int kMaxQMapNodes = 65535;

struct CQNode {
  uint16_t kind = 0;
  uint16_t objectId = 0;
  uint16_t next = 0;  // the node below in the same cell; 0 at the bottom
  uint8_t mark = 0;   // set by the object's owner for the collision rules
};

class CQMap {
 public:
  CQMap() = default;
  CQMap(const CQMap&) = delete;
  CQMap& operator=(const CQMap&) = delete;

  // A grid of width x height empty cells (each 1..32767) with room for n nodes, growing by
  // min(n, 256) when full; n below 1 counts as 1. 0 when the sizes are refused or memory
  // runs out.
  int Init(int width, int height, int n);
  // Frees every node and the node list; 1.
  int FreeNodes();
  void GetSize(int16_t* width, int16_t* height) const;
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // ---- nodes. Positions outside the map give 0 or null.
  // A node in the first free slot, the list growing when full; null when memory runs out or
  // every id up to kMaxQMapNodes is in use.
  CQNode* CreateNode(uint16_t* outId, uint16_t kind, uint16_t objectId);
  // The node with that id when its kind matches (0: any kind); null otherwise (id 0 names no
  // node, so a node's next gives the one below it).
  CQNode* GetNode(uint16_t id, uint16_t kind) const;
  // The same node taken out of the list: its slot is empty and the caller owns it.
  std::unique_ptr<CQNode> TakeNode(uint16_t id, uint16_t kind);
  // Puts the node with that id on top of the cell. With a node given it must be the one in
  // that slot. 0 when the id names no node.
  int PushNode(int x, int y, uint16_t id, CQNode* node = nullptr);
  // Takes the top node off the cell; with remove it also leaves the list and is freed. The
  // node's id, 0 for an empty cell.
  uint16_t PopNode(int x, int y, bool remove);
  // Unlinks the node from the cell's stack; depth is its place from the top (0: it was on
  // top). With remove it also leaves the list and is freed. Its id, 0 when not in the cell.
  uint16_t RemoveNodeAt(int* depth, int x, int y, const CQNode* node, bool remove);
  // As RemoveNodeAt for the topmost node of that kind (0: any) and object id.
  uint16_t RemoveObjectAt(int* depth, int x, int y, uint16_t kind, uint16_t objectId, bool remove);
  // A new node for the object on top of the cell; null when it cannot be made or placed.
  CQNode* AddObject(int x, int y, uint16_t kind, uint16_t objectId);
  // PopNode with remove; 1 when a node went.
  int DeleteTopNode(int x, int y);
  // The cell's nodes from the top down; empty outside the map.
  std::vector<CQNode*> GetStack(int x, int y) const;
  // 1 for a cell without objects; 0 for one with objects and outside the map.
  int IsCellEmpty(int x, int y) const;
  // The top node when its kind matches (0: any); nodes further down are not looked at.
  CQNode* GetTopNode(int x, int y, uint16_t kind) const;
  // visit(x, y, node) for each top node of that kind (0: any) in x1..x2, y1..y2 clipped to the
  // map, in no set order, until a visit returns true; true then. Blocks of cells without
  // nodes are passed over unread.
  template <class Visit>
  bool AnyTopNode(int x1, int y1, int x2, int y2, uint16_t kind, Visit visit) const {
    if (!cells_) return false;
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, width_ - 1), y2 = std::min(y2, height_ - 1);
    for (int by = y1 >> kBlockShift; by <= y2 >> kBlockShift; ++by)
      for (int bx = x1 >> kBlockShift; bx <= x2 >> kBlockShift; ++bx) {
        if (!blockNodes_[size_t(by) * size_t(blocksWide_) + size_t(bx)]) continue;
        const int yEnd = std::min(y2, (by << kBlockShift) + kBlockSide - 1);
        const int xEnd = std::min(x2, (bx << kBlockShift) + kBlockSide - 1);
        for (int y = std::max(y1, by << kBlockShift); y <= yEnd; ++y)
          for (int x = std::max(x1, bx << kBlockShift); x <= xEnd; ++x) {
            const Cell* cell = CellAt(x, y);
            const CQNode* node = cell && cell->top ? GetNode(cell->top, kind) : nullptr;
            if (node && visit(x, y, *node)) return true;
          }
      }
    return false;
  }

  // ---- triggers
  // The id into every cell of x1..x2, y1..y2; x2 < 0 means x1 and y2 < 0 means y1. 0 when a
  // corner is outside the map; 1 otherwise, also for an empty rectangle (x2 < x1).
  int SetTriggerID(uint16_t id, int x1, int y1, int x2, int y2);
  // 0 for a cell without trigger and outside the map.
  uint16_t GetTriggerID(int x, int y) const;
  // For a position the caller knows to be on the map.
  uint16_t GetTriggerIDUnchecked(int x, int y) const;
  int ClearTriggerIDs();

 private:
  struct Cell {
    uint16_t top = 0;
    uint16_t trigger = 0;
  };

  static constexpr int kBlockShift = 2, kBlockSide = 1 << kBlockShift;

  Cell* CellAt(int x, int y) const { return cells_[size_t(y) * size_t(width_) + size_t(x)].get(); }
  // The cell's record, made on first use; null when memory runs out.
  Cell* MakeCell(int x, int y);
  uint16_t Unlink(int* depth, int x, int y, Cell* cell, const CQNode* node, bool remove);
  uint32_t& BlockNodes(int x, int y) {
    return blockNodes_[size_t(y >> kBlockShift) * size_t(blocksWide_) + size_t(x >> kBlockShift)];
  }
  // Empties the node's slot; the caller owns the node.
  std::unique_ptr<CQNode> ReleaseSlot(uint16_t id);

  std::unique_ptr<std::unique_ptr<Cell>[]> cells_;
  OwnedVPList<CQNode> nodes_;
  // Nodes linked into the cells of each block of kBlockSide x kBlockSide cells; a node taken
  // out of the list while still linked leaves it high, which only costs a look.
  std::vector<uint32_t> blockNodes_;
  int blocksWide_ = 0;
  int16_t width_ = 0;
  int16_t height_ = 0;
  int16_t growth_ = 0;
  int firstFree_ = 0;  // no slot below it is free
};
