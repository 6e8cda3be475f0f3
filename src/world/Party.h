// Walks over the party list that the other rules share; a null list counts as empty.
#pragma once

class CVPList;

// Mode 1 the occupied slots, 2 the living members, 3 the usable members that are not waiting,
// any other mode the usable members.
int CountPartyMembers(const CVPList* party, int mode);
// Every living member off the map is put back on it, as when the whole party changes map.
void ReturnOffMapMembers(CVPList* party);
void ClearPartyDelays(CVPList* party);
