// The party split, each member on a cell of its own across the chosen direction; and gathered
// again: whether its members stand close enough, in a line without gaps, and the party made one
// character again.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/characters/PCRecord.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

// A side without a border counts as closed.
bool Wraps(const CGame& game, int side) {
  const CMapBorder* border = game.GetSideBorder(side);
  return border && border->linkType == kBorderWrap;
}

// A wrapping border within the line's reach lets the members meet across it wherever they stand.
bool WrapWithinReach(const CGame& game, int ax, int ay, int reach) {
  // Sides run 0 for low y, 1 for high x, 2 for high y and 3 for low x. With a width of 50, ax 48
  // and reach 2, the sum is 50, one past the last column 49, so side 1 is looked at.
  return (ax + reach >= game.mapWidth && Wraps(game, 1)) || (ax - reach < 0 && Wraps(game, 3)) ||
         (ay + reach >= game.mapHeight && Wraps(game, 2)) || (ay - reach < 0 && Wraps(game, 0));
}

// The cell h steps out along the line across the direction: even h to the right as seen facing
// it, odd h to the left, one more cell every second member.
void CellAcross(int direction, int h, int* x, int* y) {
  // Steps 0, 1, 2, 3, 4 give distances 0, 1, 1, 2, 2. Facing direction 0 from x 10, that is x 10,
  // 9, 11, 8, 12; direction 2 mirrors it. A direction outside 0 to 3 leaves the cell as it was.
  const int distance = (h + 1) / 2, sign = h % 2 ? -1 : 1;
  switch (direction) {
    case 0:
      *x += sign * distance;
      break;
    case 1:
      *y += sign * distance;
      break;
    case 2:
      *x -= sign * distance;
      break;
    case 3:
      *y -= sign * distance;
      break;
  }
}

}  // namespace

int CGame::SplitParty(uint8_t direction) {
  // A refusal returns 2 before anything has changed.
  if (!party || splitSlot || !activeChar || activeChar->vehicle || party->GetSize() < 2) return 2;
  CPCRecord* first = nullptr;
  uint8_t slot = 0, wrapped = 0;
  if (!GetNextPartyMember(party, 1, &first, &slot, &wrapped) || !first) return 2;
  // The slot is noted before the active character changes, so that RestoreActiveChar can bring the
  // same one back. From the next line on, a nonzero splitSlot is what marks the party as split.
  preSplitSlot = GetPartyMemberSlot(party, activeChar.get());
  splitSlot = slot;
  if (first != activeChar.get()) MakeMemberActive(*this, first);
  // Each side is closed on its own: after the first cell that cannot be used, later members of
  // that side stay on the active one's cell while the other side goes on filling.
  bool blocked[2] = {false, false};  // right, left
  int h = 0;
  for (int index = 1; index <= party->GetSize(); ++index) {
    CPCRecord* member = GetPartyMember(party, index);
    // An empty slot does not advance h, so it leaves no hole in the line.
    if (!member) continue;
    const int side = h % 2;
    int x = pcX, y = pcY;
    if (member != activeChar.get() && !blocked[side]) {
      CellAcross(direction, h, &x, &y);
      int16_t wrapX = int16_t(x), wrapY = int16_t(y);
      if (WrapMapPos(&wrapX, &wrapY, nullptr)) {
        // Off a closed edge: the line stops there on this side.
        if (wrapX < 0 || wrapX >= mapWidth) wrapX = int16_t(pcX);
        // The line runs along one axis, so putting back the coordinate that left the map returns
        // the member to the active one's cell.
        if (wrapY < 0 || wrapY >= mapHeight) wrapY = int16_t(pcY);
        blocked[side] = true;
      }
      x = wrapX;
      y = wrapY;
      const CCreatureDef* def = member->creature ? member->creature->def : nullptr;
      // A member without a figure or definition is tested with move class 0. One that cannot enter
      // stays stacked on the active one's cell, a case ChooseNextMember handles through
      // CheckStackedPM.
      if (IsCellBlocked(def ? def->moveClass : 0, x, y)) {
        x = pcX;
        y = pcY;
        blocked[side] = true;
      }
    }
    if (member->creature) {
      member->creature->x = int16_t(x);
      member->creature->y = int16_t(y);
    }
    ++h;
  }
  return 1;
}

// The farthest living member sets the axis and direction of the line; the others are then measured
// along it from the active one, and each step up to the last must be filled.
int CGame::UnsplitPartyValid() {
  const int size = party ? party->GetSize() : 0;
  if (size < 1) {
    PrintLine("ERROR (UnsplitPartyValid): Could not get party size");
    return 0;
  }
  const CCreatureObj* active = activeChar ? activeChar->creature : nullptr;
  if (!active) return 0;
  // A line of size members spans at most size - 1 steps from one end to the other.
  const int reach = size - 1, ax = active->x, ay = active->y;
  if (WrapWithinReach(*this, ax, ay, reach)) return 1;
  std::vector<const CCreatureObj*> living;
  int farthest = -1, lineX = 0, lineY = 0;
  for (int slot = 1; slot <= size; ++slot) {
    const CPCRecord* member = GetPartyMember(party, slot);
    const CCreatureObj* figure = member ? member->creature : nullptr;
    // The dead neither hold the party apart nor fill a gap.
    if (!figure || figure->hp <= 0) continue;
    living.push_back(figure);
    const int dx = figure->x - ax, dy = figure->y - ay;
    const int distance = ApproxDistance(std::abs(dx), std::abs(dy));
    if (distance > reach) return 0;
    if (distance <= farthest) continue;
    farthest = distance;
    // Equal differences count as a line along y.
    const bool alongX = std::abs(dx) > std::abs(dy);
    lineX = alongX ? (dx < 0 ? -1 : 1) : 0;
    lineY = alongX ? 0 : (dy < 0 ? -1 : 1);
  }
  const int count = int(living.size());
  // This limit is tighter than reach because it counts the living: with four members and two
  // alive, reach is 3 but the farthest may be only 1 away. With nobody living both sides are -1
  // and the next line returns 1.
  if (farthest > count - 1) return 0;
  if (count <= 2) return 1;
  std::vector<bool> taken(size_t(count), false);
  int largest = 0;
  for (const CCreatureObj* figure : living) {
    const int offset = (figure->x - ax) * lineX + (figure->y - ay) * lineY;
    // Members beside or behind the active one are left out. With it at x 10, the line towards
    // higher x and others at 9, 11 and 13, the offsets are -1, 1 and 3; step 2 is empty, so the
    // answer is 0.
    if (offset < 1 || offset > count - 1) continue;
    taken[size_t(offset)] = true;
    largest = std::max(largest, offset);
  }
  for (int offset = 1; offset <= largest; ++offset)
    if (!taken[size_t(offset)]) return 0;
  return 1;
}

int CGame::RestoreActiveChar() {
  splitSlot = 0;
  if (preSplitSlot) {
    CPCRecord* found = nullptr;
    uint8_t slot = 0, wrapped = 0;
    if (GetNextPartyMember(party, preSplitSlot, &found, &slot, &wrapped) && found) {
      if (found != activeChar.get()) {
        const CCreatureObj* active = activeChar ? activeChar->creature : nullptr;
        // The returning member takes over the cell of the one who was active, and must do so
        // before the switch, while activeChar still names that one.
        if (active && found->creature) {
          found->creature->x = active->x;
          found->creature->y = active->y;
        }
        MakeMemberActive(*this, found);
      }
    } else {
      PrintLine("WARNING: Could not restore original active character %d", preSplitSlot);
    }
  }
  preSplitSlot = 0;
  return 1;
}

// The party made whole waits as long as its slowest member: delayTurns 1 with delays 0, 3 and 2
// becomes 3. The members' own delays are cleared so that they are not served twice.
int CGame::CollectPartyDelay() {
  for (int slot = 1; party && slot <= party->GetSize(); ++slot) {
    CPCRecord* member = GetPartyMember(party, slot);
    if (!member || !member->creature) continue;
    delayTurns = std::max(delayTurns, member->creature->delay);
    member->creature->delay = 0;
  }
  return 1;
}
