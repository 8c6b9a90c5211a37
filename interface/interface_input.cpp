// The input pass of the focus window and the events it raises.
#include "interface/interface_manager.h"

GuiEventHandler g_pGuiEventHandler = &OnGUIEvent;
bool g_bDragging = false;
CInterfaceControl* g_pDragControl = nullptr;
float g_fScrollRepeat = 0.0f;
int g_nLastMouseX = 0, g_nLastMouseY = 0;
float g_fCaretBlink = 0.0f;

// TODO: move by the step within 0 to maximum.
bool CInterfaceControl::Scroll(int nStep) { return false; }
