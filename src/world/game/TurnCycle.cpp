// The turn cycle: when the player's command has used time the world takes its turns, paced by
// waits while the party is delayed or asleep, until the player may act again; the win, the death
// of the active character and the loss of the party's vehicle end or change the game.
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/GameUIControl.h"
#include "world/PlacedObjects.h"

namespace {

constexpr int kTurnLoopQuestion = 8;  // waited turns in a row before the player is asked
constexpr uint32_t kFastWaitMs = 100, kWaitMs = 250;
constexpr int kStopLoopSound = 4;

CCreatureObj* ActiveFigure(const CGame& game) {
  return game.activeChar ? game.activeChar->creature : nullptr;
}

}  // namespace

// Only posts the request and clears inPlay; nothing unwinds here. Callers must return, and the
// turn loop stops when it next tests inPlay.
void CGame::EndGame(uint8_t saveAllowed) {
  if (uiControl) {
    uiControl->endMenuRequest = 1;
    uiControl->saveAllowed = saveAllowed;
  }
  inPlay = 0;
}

// Each pass is one world turn. A delayed or sleeping party loops without a prompt; otherwise the
// turn script runs and ResumeTurn hands control back. With delayTurns at 2 the world takes three
// turns: two are waited out, and the third ends in the prompt. Returns 0 only when a world turn
// fails.
int CGame::EndPlayerTurn() {
  if (splitSlot) return EndPlayerTurnPM();
  for (int waited = 0;; ++waited) {
    if (!DoGameTurn()) return 0;
    if (!inPlay) return 1;
    const CCreatureObj* figure = ActiveFigure(*this);
    if (delayTurns) {
      --delayTurns;
      if (fastTurns) {
        --fastTurns;
        ASleep(kFastWaitMs);
      } else {
        ASleep(kWaitMs);
      }
    } else if (figure && figure->asleep && (activeChar->pcFlags & kPCAsleep)) {
      ASleep(kWaitMs);
    } else {
      CheckRunTurnScript(*this);
      if (inPlay) ResumeTurn();
      // Counted down after the world turn, so a grant of 1 made during the player's command still
      // suppresses the upkeep and creature steps of that turn.
      if (extraTurns) --extraTurns;
      return 1;
    }
    if (waited == kTurnLoopQuestion) {
      PrintNoNewLine("Turn looping has reached %d; quit? ", kTurnLoopQuestion);
      if (GetYesNo()) {
        EndGame(0);
        return 1;
      }
      // The loop's increment follows, so the count goes on from 1.
      waited = 0;
    }
    CheckRunTurnScript(*this);
    if (!inPlay) return 1;
  }
}

// Returns 0 on failure, 1 when the creature phase broke off and the rest of the turn must be
// skipped, and 2 when DoGameTurn should go on.
int CGame::BeginGameTurn() {
  if (CCreatureObj* figure = ActiveFigure(*this)) {
    // The triggers look up the cell by the figure's own coordinates, so these must match the
    // party's position first.
    figure->x = int16_t(pcX);
    figure->y = int16_t(pcY);
    figure->facing = facing;
    CheckTriggersUnder(figure);
  }
  // A trigger or a script of these steps may grant free turns and stop the ones after it.
  if (!extraTurns) UpdateFood();
  if (!extraTurns) UpdateLight();
  if (!extraTurns && windDir) UpdateWind();
  // On the turn of arrival creatures act only after a border that lets them.
  if ((!arrivalCheck || (mapFlags & kMapFlagCreaturesFirstTurn)) && npcAIOn && !extraTurns) {
    const int phase = DoCreaturePhase(1);
    if (!phase) return 0;
    if (phase == 1) {
      if (inPlay) DisplaySideBar();
      return 1;
    }
  }
  return 2;
}

int CGame::DoGameTurn() {
  if (party) return DoPartyGameTurn();
  if (CheckWin()) return 1;
  const int begun = BeginGameTurn();
  if (begun != 2) return begun;
  UpdatePoisonAndSleep(ActiveFigure(*this));
  CheckPCVehicle();
  CheckPCDeath();
  if (!inPlay) return 1;
  if (!extraTurns) DoRandomEncounter();
  if (redrawPending && !RedrawAll()) return 0;
  DisplaySideBar();
  // Cleared last because the trigger checks earlier in the turn read both: move-only triggers need
  // lastMoveKind, and arrivalCheck holds some back.
  lastMoveKind = 0;
  arrivalCheck = 0;
  return 1;
}

// Runs the creatures from slot first, counting from 1. A result of 0 or 1 from a step breaks off
// the phase and is passed up; 2 means the list was finished.
int CGame::DoCreaturePhase(int first) {
  const int size = creatures ? creatures->GetSize() : 0;
  for (int i = first; i <= size; ++i) {
    CCreatureObj* creature = AtPosition(creatures.get(), i);
    // A creature that ApplyCreatureList left without definition waits for VerifyCreatureList.
    if (!creature || creature->stateOff == 1 || !creature->def) continue;
    // Recorded before the creature acts, so a phase broken off at slot 3 leaves 3 here and
    // ResumeTurn goes on from slot 4. Only a finished phase resets it to 0.
    creatureResume = int16_t(i);
    const int step = DoNPCTurn(creature);
    if (step == 0 || step == 1) return step;
    // Its step may have removed it: a move-effect script, a power.
    if (AtPosition(creatures.get(), i) != creature) continue;
    if (creature->aiState == aistate::LEAVING) {
      const int left = NPCRetreated(creature);
      if (left == 0 || left == 1) return left;
      continue;
    }
    UpdatePoisonAndSleep(creature);
    const int kill = CheckKillOrRetreat(creature, nullptr);
    if (kill == 0 || kill == 1) return kill;
  }
  creatureResume = 0;
  return 2;
}

int CGame::ResumeTurn() {
  if (creatureResume) {
    const int phase = DoCreaturePhase(creatureResume + 1);
    if (!phase) return 0;
    // Broken off again: the player gets a prompt, and creatureResume still marks where to
    // continue.
    if (phase == 1) return PromptCommand();
    if (redrawPending && !RedrawAll()) return 0;
  }
  if (mapFlags & kMapFlagDoTriggers) {
    CheckTriggersUnder(ActiveFigure(*this));
    // Cleared on the map in play and in its data, so that the request is served once.
    mapFlags &= uint8_t(~kMapFlagDoTriggers);
    if (curMapData) curMapData->flags &= uint8_t(~kMapDoTriggers);
  }
  return PromptCommand();
}

int CGame::PromptCommand() {
  PrintNoNewLine("CMD: ");
  if (mainText) mainText->ResetPauseCount();
  return 1;
}

int CGame::CheckWin() {
  // A flag win is polled here each turn, while a kill win has already set won in CheckKillResult.
  if (winKind == winkind::FLAG) {
    uint8_t set = 0;
    if (GetPCFlag(winID, &set) && set) won = 1;
  }
  if (!won) return 0;
  PrintLine("You have won!");
  RunScriptByFileName(*this, "script-win.dat", 1);
  showParty = 0;
  RedrawAll();
  PressAnyKey();
  EndGame(1);
  return 1;
}

void CGame::CheckKillResult(CCreatureObj* creature) {
  if (!creature) return;
  // Compares defId rather than the definition, so a creature without one still counts for the win.
  if (winKind == winkind::KILL && creature->defId == winID) won = 1;
  const uint16_t script = creature->def ? creature->def->killScript : 0;
  if (!script) return;
  scriptCreature = creature;
  if (!RunScriptByID(*this, script, stype::NONE))
    PrintLine("ERROR (CheckKillResult): Failed to run kill result script %d", script);
  // Reset after a failed run too, so that no later script sees this creature.
  scriptCreature = nullptr;
}

void CGame::CheckPCDeath() {
  const CCreatureObj* figure = ActiveFigure(*this);
  if (!figure || figure->hp > 0) return;
  const CVehicleObj* vehicle = activeChar->vehicle.get();
  if (vehicle && vehicle->def && vehicle->def->loopSound)
    PlaySound(vehicle->def->loopSound, kStopLoopSound);
  PrintLine("%s is dead!", figure->GetName());
  for (int line = 0; line <= 3; ++line) SetSBLineValue(line, 0);
  showParty = 0;
  RedrawAll();
  PressAnyKey();
  EndGame(1);
}

void CGame::CheckPCVehicle() {
  const CVehicleObj* vehicle =
      activeChar && activeChar->vehicle ? activeChar->vehicle.get() : zmVehicle.get();
  // A vehicle whose definition has a maxHP of 0 cannot be destroyed.
  if (!vehicle || !vehicle->def || !vehicle->def->maxHP || vehicle->hp > 0) return;
  PrintLine("Your %s has been destroyed!", vehicle->GetName());
  if (zmVehicle) {
    PressAnyKey();
    if (!ZoomRetreat(1)) {
      PrintLine("ERROR (CheckPCVehicle): ZM exit failed");
      return;
    }
  }
  UpdateSBField(sbfield::VHP, 0);
  PrintLine("Checking for escape craft...");
  int escape = 0;
  do {
    escape = BoardSecondaryCraft(1);
  } while (escape == 2);
  if (escape == 3) {
    // DoGameTurn calls CheckPCDeath next, which finds 0 hit points, announces the death and ends
    // the game. Clearing inPlay covers the case of no figure.
    if (CCreatureObj* figure = ActiveFigure(*this)) figure->hp = 0;
    inPlay = 0;
  }
  // Costs the party a turn: EndPlayerTurn waits once and runs the world again before prompting.
  ++delayTurns;
}
