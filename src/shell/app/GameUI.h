// CGameUI: the one application object. It owns everything that lives at window level (the
// text displays and the input handler, the graphics sets, the map displays, the keymap lists
// and the running game) and receives every message of the main window. Its operations are
// spread over the files of src/shell/, one file per job.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/HeapString.h"
#include "framework/Window.h"

class CBArraySet;
class CGame;
class CImageDisplay;
class CMDisplay;
class CMVDisplay;
class CTileSet;
class CVFrameSet;
class CVTileSet;
class TextDisplay;
class TextInputHandler;
class CKeyDefList;
struct CGameUIControl;
struct TextFontSpec;

class CGameUI;
// The key handler of one UI mode: 0 only when the command it ran failed.
using ModeKeyHandler = int (*)(CGameUI& ui, uint32_t message, uintptr_t key);
// What runs when the game has asked for the End Menu: the End Menu, unless a test puts its own
// in its place.
using EndMenuHook = void (*)(CGameUI& ui);

class CGameUI : public CMessageHandler {
 public:
  CGameUI();
  ~CGameUI() override;
  CGameUI(const CGameUI&) = delete;
  CGameUI& operator=(const CGameUI&) = delete;

  // ---- message dispatch (MessageDispatch.cpp)
  int HandleMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override;
  // Runs the End Menu when the game has asked for it, then clears the request.
  void CheckEndMenu();
  // F9: map displays off and the main text display over the whole window, or back.
  void ToggleTextOnly();
  // The main text display moved to an origin and, when auto-positioned, fitted from there.
  void PlaceMainText(int x, int y);

  // ---- the keys of the map modes (KeyDispatch.cpp, KeyDispatchViews.cpp), each 0 only when
  // the command the key ran failed; the help on F1 (Help.cpp)
  int OverheadKey(uint32_t message, uintptr_t key);
  int FirstPersonKey(uint32_t message, uintptr_t key);
  int ViewMapKey(uint32_t message, uintptr_t key);
  int PictureKey(uint32_t message, uintptr_t key);
  // 1 when the list holds a definition of the key: its command ran in the play mode of the UI
  // mode, with its result in *result, which the illegal-command reply leaves. 0 for none.
  int DoKeymapCommand(int* result, const CKeyDefList* list, int key, uint8_t uiMode);
  // The help over the whole text area until a key; 0 when it could not be written.
  int ShowHelp();

  // ---- main.cfg (MainConfig.cpp)
  // The path of main.cfg; null reads DATA<n>\main.cfg. Not copied.
  void SetConfigPath(const char* path) { configPath = path; }
  // 1 when the file was read to its end; values read before a failure stay.
  int LoadMainConfig(const char* path);
  // The defaults of what another scenario's main.cfg may set again.
  void ResetMainConfig();
  int ApplyRelWindowSize();
  int SetTextDisplayFont(TextDisplay* display, int multiplier);

  // ---- start-up and the title screen (TitleScreen.cpp)
  // 1 when the title screen is up; 0 when start-up failed.
  int Start();
  int SetupTextDisplay(TextDisplay* display, int x, int y, int columns, int rows, int bufferLines);
  int CreateMainTextDisplay();
  int CreateFSTextDisplay();
  void ShowTitleScreen();
  void ShowMainMenu();
  // With or without the title's heading.
  void PrintMainMenu(bool heading);

  // ---- the main menu and the special tools menu (MainMenu.cpp)
  // Always 1.
  int MainMenuKey(uint32_t message, uintptr_t key);
  // Whether save\Default<n> holds a character file.
  int CurrentSaveExists();
  void DebugOptionsMenu();
  void RunTextBenchmarks();
  void RunTestRoutine();

  // ---- the running game's set-up and teardown (GameSetup.cpp)
  // 1 when the game object and its displays exist (also when they did already); 0 after a
  // failure, once everything made is freed again and the player has seen the message.
  int InitGame();
  // Safe without a game.
  void FreeGame();
  // Play started on the game a new game or a load made; 0 after its message.
  int StartGame();
  // The sidebar, first-person display, view map and picture pane; 0 when not made.
  int CreateSidebar();
  int CreateFPEngine();
  int CreateViewMap();
  int CreateImageDisplay();
  void FreeFPEngine();
  void FreeViewMap();
  void FreeImageDisplay();

  // ---- the save and quit commands of map play (SaveQuit.cpp)
  // The save command, with SaveNamedGame's result; only a save that answered 1 makes its name
  // the load name and rewrites save\game.dat.
  int SaveGameAndState();
  // Q offers to save first, Ctrl+Q does not; then the player confirms or play goes on. 0 when
  // the offered save failed.
  int QuitGame(uint8_t withoutSaving);

  // ---- the option menus of play (OptionsMenu.cpp) and the End Menu (EndMenu.cpp); none takes
  // a game turn
  // F2: the settings, the save, load, restart and quit, and the advanced options.
  void OptionsMenu();
  // The repairs of a game that older versions saved damaged, by number.
  void BugFixOptionsMenu();
  // Up until a game is loaded or restarted, the player leaves for the title screen or quits, or
  // a scenario with CHEAT lets play go on; always 1.
  int EndMenu();
  // The game freed without a save, and the title screen shown.
  void ReturnToMainMenu();

  // ---- the layout of a created game (Layout.cpp): where the map displays and the text
  // displays sit, from main.cfg, the frame size, the screen and the client area
  // The scale at which SCALERATIO's share of the screen holds whole frames; SCALE stands
  // while the y ratio gives none.
  int TileRationScale();
  // The map display's pixel size, and its origin from SCREENPOSREL.
  int SetPosition();
  // The main text display right below the map.
  int TextAutoPosition();
  // The sidebar at the right edge, level with the main text display.
  int TDSBAutoPosition();
  // The main text display and the sidebar placed, and the main text display fitted to the
  // room left of the sidebar.
  void PlaceTextDisplays();
  // The origin that centres a display of that pixel size on the overhead display's area,
  // never below 0; 0, the outputs left, while the map's pixel size is not known.
  int GetDisplayPosition(int* x, int* y, int width, int height) const;
  // The line that refuses a display at x, y so far outside the window that its pixel sums would
  // pass the range of int; empty for a place nearer.
  static std::string PlaceTooFarOut(const char* display, int x, int y);

  // ---- fields, in the order of the application object's table
  const char* configPath = nullptr;
  uint8_t fullScreen = 0;
  int32_t windowWidth = 800;
  int32_t windowHeight = 650;
  float relWindowWidth = 0;
  float relWindowHeight = 0;
  int32_t tdX = 0;
  int32_t tdY = 450;
  int16_t tdBufferLines = 100;
  int16_t tdColumns = 64;
  int16_t tdRows = 25;
  int16_t tdFontSize = 2;
  uint8_t tdAutoPosition = 1;
  int16_t fsBufferLines = 50;
  int16_t fsColumns = 128;
  int16_t fsRows = 51;
  int16_t fsFontSize = 2;
  int32_t sbX = 0;
  int32_t sbY = 0;
  int16_t sbColumns = 10;
  int16_t sbRows = 4;
  int16_t sbFontSize = 2;
  uint8_t sbAutoPosition = 1;
  int32_t mapX = 0;
  int32_t mapY = 0;
  float mapRelX = -1;  // negative: not used
  float mapRelY = -1;
  int32_t viewColumns = 5;
  int32_t viewRows = 5;
  int32_t scale = 1;
  float scaleRatioX = 0;
  float scaleRatioY = 0;
  int32_t fpScale = 0;  // 0: the scale
  int32_t vmScale = 0;
  uint8_t fsbDraw = 0;
  uint16_t scenarioID = 1;  // 0: no valid scenario
  HeapStringPtr title;
  int16_t ohAnimDivisor = 1;
  int16_t fpAnimDivisor = 1;
  int16_t vmAnimDivisor = 1;
  // The layout of a created game.
  int32_t sbLeft = 0;
  int32_t tdTopBelowMap = 0;
  int32_t mapPixelWidth = 0;
  int32_t mapPixelHeight = 0;
  int32_t tdWidthLimit = 0;
  std::unique_ptr<CGameUIControl> uiControl;
  std::unique_ptr<TextInputHandler> input;
  std::unique_ptr<TextDisplay> mainText;
  std::unique_ptr<TextDisplay> fullText;
  std::unique_ptr<TextDisplay> sideText;
  // The built-in font choice an earlier display fell back to; 0 none.
  uint8_t fontFallback = 0;
  std::unique_ptr<TextFontSpec> fontSpec;
  std::unique_ptr<CBArraySet> ohFrameSet;
  std::unique_ptr<CTileSet> ohTileSet;
  std::unique_ptr<CVFrameSet> fpFrameSet;
  std::unique_ptr<CVTileSet> fpTileSet;
  std::unique_ptr<CBArraySet> vmFrameSet;
  std::unique_ptr<CTileSet> vmTileSet;
  std::unique_ptr<CBArraySet> vmaFrameSet;
  std::unique_ptr<CTileSet> vmaTileSet;
  std::unique_ptr<CMDisplay> ohDisplay;
  std::unique_ptr<CMVDisplay> fpDisplay;
  std::unique_ptr<CMDisplay> vmDisplay;
  std::unique_ptr<CImageDisplay> imageDisplay;
  uint8_t displaysOn = 1;
  uint8_t textOnly = 0;
  int32_t fpImageWidth = 0;
  int32_t fpImageHeight = 0;
  uint16_t timerPeriod = 1000;
  int32_t frameCounter = 0;
  int32_t frameCounterMax = 23;
  std::unique_ptr<CGame> game;
  // Null while no game runs, and for a list the keymap gives no definition.
  std::unique_ptr<CKeyDefList> unusedKeys;
  std::unique_ptr<CKeyDefList> overrideKeys;
  HeapStringPtr loadName;
  // What start-up printed, shown on the title screen until a game is made or another scenario
  // chosen.
  std::vector<std::string> startLines;

  // The key handlers of the UI modes, by mode; an empty slot runs nothing.
  std::array<ModeKeyHandler, 6> modeKeys;
  EndMenuHook endMenu;
};
