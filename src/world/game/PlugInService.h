// What the game needs of plug-ins: the scenario configuration creates a manager, loads
// libraries into it and sends it commands. The plug-in layer provides the service at start-up;
// without one, no manager can be made.
#pragma once

class CGame;
class CPlugInManager;

struct PlugInService {
  // A manager with `capacity` slots for the game, which becomes the plug-ins' API context;
  // null when it cannot be made.
  CPlugInManager* (*create)(CGame& game, int capacity);
  // 1 loaded, 2 the manager tried that file already, under any name (a library is never
  // loaded twice in one manager), 0 it could not be loaded (the manager prints why).
  int (*load)(CPlugInManager& manager, const char* library);
  // The first plug-in's reply, or null when none answers.
  const char* (*sendCommand)(CPlugInManager& manager, const char* command);
  // Frees the manager; the API context is withdrawn when it names this game.
  void (*release)(CPlugInManager* manager, CGame& game);
};

// Null withdraws the service.
void SetPlugInService(const PlugInService* service);
const PlugInService* GetPlugInService();
