// The commands that speak to a creature beside the party: TALK, and OFFER of gold.
#pragma once

class CGame;

// Overhead: a compass direction, the party's own square refused; a shop counter is talked
// across.
int TalkCommand(CGame& game);
// Overhead: gold offered to the creature in a compass direction, the party's own square
// allowed; nothing at all while the scenario's OFFER factor is 0.
int OfferGoldCommand(CGame& game);
