#include "data/maps/StackOrderFile.h"

#include <algorithm>
#include <cstring>

#include "data/FileKeywords.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "framework/DataFileReader.h"
#include "framework/LineScan.h"
#include "framework/Print.h"

namespace {

// A stack's cell, then one line for each of its objects from the top down.
constexpr KeywordWord kStackLine{"STACK:", KeywordReads::kLine};
constexpr KeywordWord kEntryLine{"E:", KeywordReads::kLine};

int SaveFailed(const char* text) {
  PrintLine("ERROR (SaveQMapStackOrder): %s", text);
  return 0;
}

// The placed object in a slot of a list of that kind, and whether it stays out of the file.
const CMapObject* ObjectAt(const CVPList& list, int kind, int slot, bool* passedOver) {
  void* item = list.GetAt(slot);
  if (!item) return nullptr;
  const CMapObject* object = nullptr;
  switch (kind) {
    case kObjectCreature: {
      const auto* creature = static_cast<const CCreatureObj*>(item);
      *passedOver = creature->stateFlags & kStateTempDef;
      object = creature;
      break;
    }
    case kObjectVehicle:
      object = static_cast<const CVehicleObj*>(item);
      break;
    case kObjectLocation:
      object = static_cast<const CLocationObj*>(item);
      break;
    default:
      object = static_cast<const CItemObj*>(item);
      break;
  }
  *passedOver = *passedOver || object->stateOff == 1;
  return object;
}

// The stack being read: the cell's nodes, and which of them the file has named.
struct StackCheck {
  std::vector<CQNode*> nodes;
  std::vector<bool> named;
};

// A STACK: line with no E: line below it changes nothing.
void DropIfEmpty(std::vector<QMapStack>* stacks) {
  if (!stacks->empty() && stacks->back().entries.empty()) stacks->pop_back();
}

bool Names(const QMapStack& stack, const CQNode& node) {
  return std::any_of(stack.entries.begin(), stack.entries.end(), [&](const QMapStackEntry& e) {
    return e.kind == node.kind && e.objectId == node.objectId;
  });
}

}  // namespace

int SaveQMapStackOrderList(FILE* file, const CQMap& qmap, const CVPList* list, int kind) {
  if (!file) return SaveFailed("File handle cannot be NULL");
  if (!list) return SaveFailed("List cannot be NULL");
  if (kind < kObjectCreature || kind > kObjectItem) {
    PrintLine("ERROR (SaveQMapStackOrder): Invalid object type %d", kind);
    return 0;
  }
  for (int slot = 0; slot < list->GetSize(); ++slot) {
    bool passedOver = false;
    const CMapObject* object = ObjectAt(*list, kind, slot, &passedOver);
    if (!object || passedOver) continue;
    // Written by its top object only, so each stack once.
    const CQNode* top = qmap.GetTopNode(object->x, object->y, uint16_t(kind));
    if (!top || top->objectId != slot + 1 || !top->next) continue;
    std::fprintf(file, "STACK: %d %d\n", object->x, object->y);
    for (const CQNode* node : qmap.GetStack(object->x, object->y))
      std::fprintf(file, "E: %d %d %d\n", node->kind, node->objectId, node->mark);
  }
  return 1;
}

int ReadQMapStackOrder(CDataFileReader& reader, const CQMap& qmap, std::vector<QMapStack>* out) {
  std::vector<QMapStack> stacks;
  StackCheck check;
  // The stack being read; none before the first STACK: line and after one that does not match,
  // whose E: lines are then passed over with it.
  QMapStack* stack = nullptr;
  bool matched = true;
  const auto passOver = [&] {
    if (stack) stacks.pop_back();
    stack = nullptr;
    matched = false;
  };
  while (const char* token = reader.NextToken()) {
    if (std::strcmp(token, kStackLine.keyword) == 0) {
      DropIfEmpty(&stacks);
      stack = nullptr;
      CLineScan line = CLineScan::FromFile(reader.GetFile());
      QMapStack next;
      const bool cell = line.Int(&next.x) && line.Int(&next.y);
      check.nodes = cell ? qmap.GetStack(next.x, next.y) : std::vector<CQNode*>();
      if (check.nodes.empty()) {
        passOver();
      } else {
        check.named.assign(check.nodes.size(), false);
        stacks.push_back(std::move(next));
        stack = &stacks.back();
      }
    } else if (std::strcmp(token, kEntryLine.keyword) == 0) {
      CLineScan line = CLineScan::FromFile(reader.GetFile());
      QMapStackEntry entry;
      if (!stack) {
        matched = false;  // part of a stack passed over, or of none
      } else if (stack->entries.size() == check.nodes.size() || !line.Short(&entry.kind) ||
                 !line.Short(&entry.objectId) || !line.Short(&entry.mark)) {
        passOver();
      } else {
        // Each object of the cell once, and none from elsewhere.
        size_t at = 0;
        while (at < check.nodes.size() &&
               (check.named[at] || check.nodes[at]->kind != entry.kind ||
                check.nodes[at]->objectId != entry.objectId))
          ++at;
        if (at == check.nodes.size()) {
          passOver();
        } else {
          check.named[at] = true;
          stack->entries.push_back(entry);
        }
      }
    }
    reader.SkipLine();
  }
  DropIfEmpty(&stacks);
  *out = std::move(stacks);
  return matched ? 1 : 0;
}

void ApplyQMapStackOrder(CQMap& qmap, const std::vector<QMapStack>& stacks) {
  for (const QMapStack& stack : stacks) {
    const std::vector<CQNode*> nodes = qmap.GetStack(stack.x, stack.y);
    // The objects the file does not name (one put back since the save) keep their order
    // below the named ones, so none of the cell's objects is lost.
    std::vector<QMapStackEntry> order = stack.entries;
    for (const CQNode* node : nodes)
      if (!Names(stack, *node)) order.push_back({node->kind, node->objectId, node->mark});
    for (size_t i = 0; i < std::min(nodes.size(), order.size()); ++i) {
      nodes[i]->kind = order[i].kind;
      nodes[i]->objectId = order[i].objectId;
      nodes[i]->mark = order[i].mark;
    }
  }
}

std::vector<KeywordWord> StackOrderFileKeywords() { return {kStackLine, kEntryLine}; }
