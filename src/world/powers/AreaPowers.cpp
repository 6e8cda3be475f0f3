// The CIRCLE power: its referenced power on the centre target, then on whoever stands on the
// rings around it out to its radius.
#include <memory>
#include <new>

#include "display/CellIterators.h"
#include "display/FXParams.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/combat/VisualFX.h"
#include "world/powers/PowerRules.h"

namespace {

constexpr int kPartySide = 1, kCreatureSide = 2;
constexpr int kMaxRingPositions = 256;
constexpr int kRingCell = 1, kRingDone = 3;
constexpr uint8_t kSightClear = 1;

// The standard FX picture of the circle in the colour of its FX kind.
CFXDef CircleFX(const CPowerDef& circle) {
  CFXDef fx;
  fx.fxType = 1;
  fx.type = 5;
  static const uint8_t kColours[][3] = {
      {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {63, 63, 63}};
  if (circle.fxKind >= 1 && circle.fxKind <= 5) {
    const uint8_t* colour = kColours[circle.fxKind - 1];
    fx.red = colour[0];
    fx.green = colour[1];
    fx.blue = colour[2];
  }
  fx.sound = circle.fxSound;
  return fx;
}

// While the circle runs, its sleep is one the turn cycle counts, as a circle cannot play out
// every sleeper's turns at once.
class SleepAsSleepEx {
 public:
  explicit SleepAsSleepEx(CPowerDef& power) : power_(power), kind_(power.powerType) {
    if (kind_ == powerkind::SLEEP) power_.powerType = powerkind::SLEEPEX;
  }
  ~SleepAsSleepEx() { power_.powerType = kind_; }
  SleepAsSleepEx(const SleepAsSleepEx&) = delete;
  SleepAsSleepEx& operator=(const SleepAsSleepEx&) = delete;

 private:
  CPowerDef& power_;
  uint16_t kind_;
};

struct Target {
  int side = 0;  // 0: nobody there
  CCreatureObj* creature = nullptr;
};

// Whoever the circle reaches on a cell: the creature on top, else a split party's member, else
// the party on its own cell.
Target TargetAt(CGame& game, int x, int y) {
  if (CCreatureObj* creature = game.GetCreatureAt(x, y, false)) return {kCreatureSide, creature};
  if (game.splitSlot) {
    CPCRecord* member = game.GetPartyMemberAt(x, y);
    if (member && member->creature->def) {
      CCreatureDef* def = member->creature->def;
      def->pcRecord = member;
      def->defFlags &= uint8_t(~kDefOwnsPCRecord);
      return {kPartySide, member->creature};
    }
  }
  if (x == game.pcX && y == game.pcY && game.activeChar && game.activeChar->creature)
    return {kPartySide, game.activeChar->creature};
  return {};
}

}  // namespace

int CGame::DoAreaPowerCircle(int side, CPowerDef* circle, CCreatureObj* centre,
                             CCreatureObj* source, const CNPCPowerOptions* options) {
  const uint16_t referenced = circle ? circle->param1 : 0;
  CPowerDef* power = GetEffectPower(referenced);
  if (!power) {
    PrintLine("ERROR (DoAreaPowerCircle): Undefined referenced power %d", referenced);
    return 0;
  }
  if (!centre && side == kPartySide && activeChar) centre = activeChar->creature;
  if (!centre) {
    PrintLine("ERROR (DoAreaPowerCircle): No centre target");
    return 0;
  }
  const auto radius = uint8_t(circle->param2);
  const int16_t centreX = centre->x, centreY = centre->y;
  if (circle->fxKind) {
    const CFXDef fx = CircleFX(*circle);
    if (!FXCircleIteratorEx(*this, centreX, centreY, radius, 1, &fx)) return 0;
  }
  std::unique_ptr<CRingIterator> rings(new (std::nothrow) CRingIterator);
  if (!rings) {
    PrintLine("ERROR (DoAreaPowerCircle): Could not create iterator object");
    return 0;
  }
  if (!rings->Init(1, radius)) {
    PrintLine("ERROR (DoAreaPowerCircle): Could not init iterator");
    return 0;
  }
  rings->SetCenter(centreX, centreY);
  SleepAsSleepEx sleep(*power);

  // With FLAG1 the circle takes sides: a friendly source spares the party and the creatures
  // friendly to it, a hostile one spares its own kind.
  const bool sides = (circle->optionFlags & kPowerFlag1) && source;
  const bool friendlySource = sides && IsFriendly(*source);
  const auto spared = [&](const Target& target) {
    if (!sides || !target.side) return false;
    if (target.side == kPartySide) return friendlySource;
    return friendlySource == bool(IsFriendly(*target.creature));
  };
  const auto apply = [&](const Target& target, int x, int y) {
    if (spared(target)) return 1;
    int result = 1;
    if (target.side == kPartySide)
      result = party && !splitSlot ? ApplyPowerToParty(power, source)
                                   : DoPower(power, source, target.creature, nullptr);
    else if (target.side == kCreatureSide)
      result = DoPowerNPC(power, target.creature, source, options);
    if (!result)
      PrintLine("ERROR (DoAreaPowerCircle): Effect %d failed for pos %d %d", referenced, x, y);
    return result;
  };

  if (!apply({side, centre}, centreX, centreY)) return 0;
  for (int taken = 0; taken < kMaxRingPositions; ++taken) {
    int16_t x = 0, y = 0;
    const int answer = rings->Next(&x, &y);
    if (answer == kRingDone) return 1;
    if (answer != kRingCell) {
      PrintLine("ERROR (DoAreaPowerCircle): Error in iterator");
      return 0;
    }
    if (WrapMapPos(&x, &y, nullptr)) continue;  // beyond a border that leads nowhere
    if (rings->GetRadius() >= 2 && power->checkLOS) {
      uint8_t seen = 0;
      CheckLineOfSight(&seen, centreX, centreY, x, y);
      if (seen != kSightClear) continue;
    }
    if (!apply(TargetAt(*this, x, y), x, y)) return 0;
  }
  return 1;
}
