// Which scenario a save was written for. Every scenario of a play folder shares its named saves,
// and each save's save.dat tells its scenario by its DATAID: line.
#pragma once

// 1 when the save in folder may be loaded into the scenario: its save.dat names no other one (a
// save without the line, or with a save.dat the checks would not let be read, is left to them).
// 0 after "ERROR (operation): Save <shown> belongs to scenario <id>, not to scenario <scenario>".
int CheckSaveScenario(const char* folder, const char* shown, int scenario, const char* operation);
