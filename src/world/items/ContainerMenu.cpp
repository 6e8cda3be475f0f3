// The container menu that chests, bags and cargo holds share: list, put, take, combine,
// split, reorder and destroy, each asking which stack by the numbers of the list.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/items/IContainer.h"
#include "data/items/Inventory.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "world/Game.h"
#include "world/items/Containers.h"

namespace {

// An entry without a definition, or whose definition has no name, gives "" so that the %s in
// PutInContainer does not receive null.
const char* NameOf(const CItemObj& entry) {
  const char* name = entry.def ? entry.def->name.Get() : nullptr;
  return name ? name : "";
}

// Lists print without pausing; the question after them pauses again.
void PauseOff(CGame& game) {
  if (game.mainText) game.mainText->SetAutoPause(0);
}

// Automatic pausing comes back after the question and before the wait for input, which undoes the
// PauseOff a caller ran before its list. The result is GetInt's, and callers test it before they
// use the number.
int AskNumber(CGame& game, const char* question, int* number) {
  PrintNoNewLine("%s", question);
  game.RestoreAutoPause();
  return GetInt(number);
}

// A stack of the container chosen under "0: None" and the list, with its 0-based position;
// null for an empty answer or a number that names none.
CItemObj* ChooseEntry(CGame& game, const CIContainer& container, const char* question,
                      int* position) {
  PauseOff(game);
  PrintLine("0: None");
  container.List();
  int number = 0;
  // An answer of 0 picks the "None" line and ends here like an empty one, so GetListedItem is
  // asked only for numbers from 1 up.
  if (!AskNumber(game, question, &number) || number < 1) return nullptr;
  return container.GetListedItem(position, 0, number);
}

void PrintMenu(const CUseContainerOpts& options) {
  PrintLine("L: List content");
  PrintLine("P: Put in content");
  if (options.takeAllowed) PrintLine("T: Take from content");
  PrintLine("C: Combine items");
  PrintLine("S: Split items");
  PrintLine("R: Reorder item");
  if (options.destroyAllowed) PrintLine("D: Destroy item");
  PrintLine("M: Display menu");
  PrintLine("(<RETURN> to exit)");
}

}  // namespace

// Runs until a key matches no permitted option, then returns 1; T or D pressed while its option is
// off leaves the menu the same way. What the operations return is ignored, so a failed one leads
// back to the prompt, and 0 comes only from a missing container.
int CGame::UseContainer(CIContainer* container, int32_t capacity, int mark,
                        const CUseContainerOpts* options) {
  if (!container) {
    PrintLine("ERROR (UseContainer): Missing parameter");
    return 0;
  }
  const CUseContainerOpts opts = options ? *options : CUseContainerOpts();
  bool menu = true;
  for (;;) {
    if (menu) {
      PauseOff(*this);
      PrintMenu(opts);
      PrintNoNewLine("Option? ");
    } else {
      PrintNoNewLine("Option (M for menu)? ");
    }
    RestoreAutoPause();
    menu = false;
    const int key = GetKey();
    if (key == 'L') {
      PrintLine("List");
      ListContainer(container, capacity);
    } else if (key == 'P') {
      PrintLine("Put");
      PutInContainer(container, capacity, mark);
    } else if (key == 'T' && opts.takeAllowed) {
      PrintLine("Take");
      TakeFromContainer(container, capacity);
    } else if (key == 'C') {
      PrintLine("Combine");
      CombineContainerItem(container);
    } else if (key == 'S') {
      PrintLine("Split");
      SplitContainerItem(container);
    } else if (key == 'R') {
      PrintLine("Reorder");
      ReorderContainerItem(container);
    } else if (key == 'D' && opts.destroyAllowed) {
      PrintLine("Destroy");
      DestroyContainerItem(container, capacity);
    } else if (key == 'M') {
      PrintLine("Menu");
      menu = true;
    } else {
      PrintNewLine();
      return 1;
    }
  }
}

void CGame::ListContainer(CIContainer* container, int32_t capacity) {
  PauseOff(*this);
  container->List();
  // Weights are kept in thousandths of the unit shown: 2500 in a capacity of 10000 prints "Weight:
  // 2.5/10". A capacity of 0 leaves the line out.
  if (capacity) PrintLine("Weight: %g/%g", container->weight * 0.001, capacity * 0.001);
  RestoreAutoPause();
}

int CGame::PutInContainer(CIContainer* container, int32_t capacity, int mark) {
  PauseOff(*this);
  PrintLine("0: None");
  ListInvItems(3, kCategoryAll);
  int number = 0;
  CItemObj* entry = AskNumber(*this, "Which? ", &number) && number > 0
                        ? GetListedInvItem(kCategoryAll, number)
                        : nullptr;
  if (!entry) return 1;
  int32_t count = 1;
  if (entry->count >= 2) {
    PrintNoNewLine("You own %d; move how many? ", entry->count);
    int answer = 0;
    if (!GetInt(&answer) || answer <= 0) return 1;
    // Asking for more than the stack holds moves all of it: 50 from a stack of 12 becomes 12.
    count = std::min(int32_t(answer), entry->count);
  }
  // Only a move of the whole stack is checked for use, since a smaller one leaves at least one
  // unit in the pack.
  if (count == entry->count && IsInvItemInUse(entry, activeChar.get())) {
    PrintLine("In use!  You may not move this item.");
    return 1;
  }
  // With count 10 and over 4, six units go in and four stay in the pack; with over 10 nothing
  // moves.
  const int32_t over = container->OverMaxItem(entry->def, count, capacity);
  if (over >= count) {
    PrintLine("There is not enough room");
    return 1;
  }
  if (over > 0) PrintLine("Could not put %d %s (too heavy)", over, NameOf(*entry));
  // The stack is made before the pack loses anything, so a failure here leaves the units with the
  // character.
  CItemObj* stack = CreateContainerItem(*this, container, capacity, entry->defId, count - over);
  if (!stack) {
    PrintLine("ERROR (PutInContainer): Could not create inventory object");
    return 0;
  }
  TransferItemCharges(entry, stack);
  if (mark) stack->itemFlags |= kItemObjSecCheck;
  ApplyDecInvItem(entry, count - over);
  return 1;
}

int CGame::TakeFromContainer(CIContainer* container, int32_t capacity) {
  int position = 0;
  CItemObj* stack = ChooseEntry(*this, *container, "Which? ", &position);
  if (!stack) return 1;
  // The pack gets an entry for the item if it had none, so null here is a failure and not an item
  // the character lacks.
  CItemObj* entry = GetInvItemObj(stack->defId);
  if (!entry) {
    PrintLine("ERROR (TakeFromContainer): Could not get inventory object");
    return 0;
  }
  // OverMaxInvItem prints why units are refused, so the next line returns without a message. It
  // gives 0 for a stack of 0 units, which therefore stops there too.
  const int32_t left = OverMaxInvItem(entry, stack->count);
  if (left >= stack->count) return 1;
  // Units that stay behind keep the partly used top unit.
  if (!ApplyIncInvItem(entry, stack->count - left, left ? 0 : stack->charges, &stack->vehicle))
    return 0;
  stack->vehicle.reset();
  // The pack already has its units. A partial take lowers the stack by that number: 8 units with 3
  // left over lose 5. A full take removes the stack, and taken frees it on return.
  if (left) return container->DecItem(stack, stack->count - left, capacity);
  std::unique_ptr<CItemObj> taken(container->Remove(position, capacity));
  if (!taken) {
    PrintLine("ERROR (TakeFromContainer): Could not remove item %d", position);
    return 0;
  }
  return 1;
}

int CGame::CombineContainerItem(CIContainer* container) {
  PrintLine("Source:");
  int from = 0;
  CItemObj* source = ChooseEntry(*this, *container, "Which? ", &from);
  if (!source) return 1;
  // A stack has a single vehicle pointer, and the source is freed at the end, so its vehicle would
  // be lost with it.
  if (source->def && source->def->kind == kItemTypeVehicle) {
    PrintLine("You may not combine vehicles");
    return 1;
  }
  PrintLine("Destination:");
  int to = 0;
  CItemObj* target = ChooseEntry(*this, *container, "Which? ", &to);
  if (!target) return 1;
  // Without this test a stack would be added to itself and then removed, and all its units would
  // be gone.
  if (target == source) {
    PrintLine("You must choose different items of the same type");
    return 1;
  }
  if (target->defId != source->defId) {
    PrintLine("You may not combine these items; they must be the same type");
    return 1;
  }
  // The sum is made in 64 bits because it could wrap in 32: 2000000000 + 200000000 is over
  // 2147483647 and is refused before either stack changes.
  if (int64_t(target->count) + source->count > INT32_MAX) {
    PrintLine("ERROR (CombineContainerItem): Count too large");
    return 0;
  }
  int32_t count = source->count;
  if (!CombineItemCharges(&count, target, source->charges)) {
    PrintLine("ERROR (CombineContainerItem): Failed to combine item charges");
    return 0;
  }
  // Adds what CombineItemCharges left in count, which it receives by address, and not
  // source->count.
  target->count += count;
  std::unique_ptr<CItemObj> taken(container->Remove(from, 0));
  if (!taken) {
    PrintLine("ERROR (CombineContainerItem): Could not remove item %d", from);
    return 0;
  }
  return 1;
}

int CGame::SplitContainerItem(CIContainer* container) {
  int position = 0;
  CItemObj* stack = ChooseEntry(*this, *container, "Which? ", &position);
  if (!stack) return 1;
  if (stack->count < 2) {
    PrintLine("You may only split an item with a quantity of 2 or more");
    return 1;
  }
  PrintNoNewLine("How many of %d? ", stack->count);
  int split = 0;
  // The result is not tested: split starts at 0, so an answer that stores nothing ends at the next
  // line.
  GetInt(&split);
  if (split < 1) return 0;
  if (split >= stack->count) {
    PrintLine("You may only split up to %d", stack->count - 1);
    return 1;
  }
  // The units keep their weight, so the capacity is not asked again.
  if (!CreateContainerItem(*this, container, 0, stack->defId, split)) {
    PrintLine("ERROR (SplitContainerItem): Could not create inventory object");
    return 0;
  }
  // Lowered only once the new stack exists, so a failure keeps the old one whole. Since split is
  // below the count, at least one unit stays: 5 can become 4 and 1, not 5 and 0.
  stack->count -= split;
  return 1;
}

int CGame::ReorderContainerItem(CIContainer* container) {
  PauseOff(*this);
  PrintLine("0: None");
  const int entries = container->List();
  int from = 0;
  if (!AskNumber(*this, "Move which? ", &from)) return 1;
  if (from < 1 || from > entries) {
    PrintLine("None");
    return 1;
  }
  PrintNoNewLine("To where? ");
  int to = 0;
  if (!GetInt(&to)) return 1;
  if (to < 1 || to > entries) {
    PrintLine("None");
    return 1;
  }
  if (to == from) return 1;
  CVPLinkedListNode* node = container->contents->GetNodeAt(from - 1, 1);
  if (!node) {
    PrintLine("Get/remove source failed for item %d", from);
    return 1;
  }
  // The source node is already out of the list, so the node it must follow is at 0-based to - 2,
  // whichever way it moves. In A B C D, moving 1 to 3 leaves B C D; position 1 is C, giving B C A
  // D. Place 1 has no node before it, hence the null.
  container->contents->InsertNode(node,
                                  to == 1 ? nullptr : container->contents->GetNodeAt(to - 2, 0));
  return 1;
}

int CGame::DestroyContainerItem(CIContainer* container, int32_t capacity) {
  int position = 0;
  if (!ChooseEntry(*this, *container, "Which? ", &position)) return 1;
  PrintNoNewLine("Are you sure? ");
  if (!GetYesNo()) return 1;
  // Remove hands the stack over, and taken frees it when the method returns.
  std::unique_ptr<CItemObj> taken(container->Remove(position, capacity));
  if (!taken) {
    PrintLine("ERROR (DestroyContainerItem): Could not remove item %d", position);
    return 0;
  }
  return 1;
}
