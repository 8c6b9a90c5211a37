// What the player is told when memory runs short. The pictures of the loading screen's first
// point are those every level needs (the fonts, the interface, the HUD, the board and the
// walker): one of them that did not fit ends the start with a box, since a level without its
// gauges and buttons cannot be played. A picture or sound that did not fit later in the run is
// told once, in a notice over the next calm screen; the game plays on without it.
#pragma once

// Call after the first point has loaded, with ShortOfMemoryCount() from before it. True when one
// of its pictures did not fit: the box has been shown and the game asked to end with exit code 1.
bool RefuseStartShortOfMemory(int nCountBefore);
// Queues the notice the first time a picture or sound did not fit; once a run.
void TellShortOfMemory();
void ResetMemoryNotice();
