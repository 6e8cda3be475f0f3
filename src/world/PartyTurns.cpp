// The party's turns: the world turn of a party together and the rotation of a split one.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::EndPlayerTurnPM() {
  PrintLine("ERROR (EndPlayerTurnPM): not built yet");
  return 0;
}

int CGame::DoPartyGameTurn() {
  PrintLine("ERROR (DoPartyGameTurn): not built yet");
  return 0;
}
