// TODO: the menu actions of the window catalogue.
#include "interface/interface_manager.h"

int OnGUIEvent(int nEvent, int nControlId, int nWindowId, int nValue) { return 0; }
