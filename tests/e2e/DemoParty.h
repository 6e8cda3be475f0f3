// The demo's current saves the tests start from. Its party of two for the tests that play it: the hero and a companion made from the
// scenario's character template, named Tamsin, in slot 2, saved as the current game in the
// working folder.
#pragma once

namespace e2e {

void SaveDemoPartyOfTwo();

}  // namespace e2e
