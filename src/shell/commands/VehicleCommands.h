// The commands of the vehicles: BOARD the vehicle or rideable creature on the party's square,
// storing the craft aboard, X-IT the vehicle aboard and LAUNCH an aircraft or a spaceship.
#pragma once

class CGame;

// "BOARD ": a vehicle or creature on the square boarded, else the BOARD effect of the ground.
int Board(CGame& game);
// "X-IT": the vehicle aboard left on the party's square, which must hold nothing else.
int ExitVehicleCommand(CGame& game);
// "LAUNCH--": the flight of the aircraft or spaceship aboard; the turn ends unless the flight
// ended the game.
int LaunchCommand(CGame& game);
