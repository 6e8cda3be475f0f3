/* The interface between the engine and its plug-ins, in plain C: a plug-in includes this header
   and nothing else of the engine.

   A plug-in is a shared library that exports APIPlugInMain and APIPlugInCommand. It leaves the
   engine's four API functions undefined; they bind when the engine loads it. Every call happens
   on the engine's thread, inside the engine call that reached the plug-in. */
#ifndef ORVEL_PLUGIN_API_H
#define ORVEL_PLUGIN_API_H

#if defined(__GNUC__)
#define ORVEL_PLUGIN_VISIBLE __attribute__((visibility("default")))
#else
#define ORVEL_PLUGIN_VISIBLE
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- what a plug-in exports */
/* Called once when the library is loaded; 0 refuses the plug-in. */
ORVEL_PLUGIN_VISIBLE int APIPlugInMain(void);
/* The reply to a command text, or null when the plug-in does not handle it. The plug-in keeps
   the reply; the engine uses it at once. */
ORVEL_PLUGIN_VISIBLE const char* APIPlugInCommand(const char* command);

typedef int (*APIPlugInMainFn)(void);
typedef const char* (*APIPlugInCommandFn)(const char* command);

/* ---- what the engine exports */
/* Prints "APIAppTest" as a line. */
ORVEL_PLUGIN_VISIBLE int APIAppTest(void);
/* Prints the text as it is, ending the line when newline is not 0. */
ORVEL_PLUGIN_VISIBLE int APIMessage(const char* text, unsigned char newline);
/* A query of the running game: Message, Input, InputKey, RandomInt, GetScriptTag, GetScriptState,
   GetWorkDir, GetDataDir, GetFlag, GetDarkness, GetItemCount. The reply lies in a buffer the
   engine reuses: copy it before calling the engine again. Null without a reply. */
ORVEL_PLUGIN_VISIBLE const char* APICommand(const char* command, int count,
                                            const char* const* args);
/* Runs one script command (its word and arguments) in the game's main script instance; 1 when it
   succeeded. */
ORVEL_PLUGIN_VISIBLE int APIScriptCommand(const char* word, int count, const char* const* args);

#ifdef __cplusplus
}
#endif

#endif /* ORVEL_PLUGIN_API_H */
