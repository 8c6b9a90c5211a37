// Drawing of the interface: every window bottom up with its controls, the tooltip, the panels
// and the dialogue screen, all from the interface bank and the three fonts.
#include "interface/interface_manager.h"

const uint32_t g_DialogueSpeakerColours[SPEAKER_COUNT] = {
    0xFFFFD1ED, 0xFFC9EAFF, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9, 0xFFFAFFC9};

// TODO: draw the windows and the tooltip.
void CInterfaceManager::Render(float t) {}

// TODO: the window's controls in list order.
void CInterfaceWindow::Render(float fTime) {}

// TODO: each control kind's drawing.
void CInterfaceControl::Render(CInterfaceWindow& window, float fTime) {}

// TODO: the tooltip panel with its wobble and scrolled text.
void CInterfaceManager::RenderTooltip() {}

// TODO: nine-slice panel.
void CInterfaceManager::DrawPanel(int nStyle, int x, int y, int w, int h, int nTextId,
                                  float fAlpha) {}

// TODO: titled panel.
void CInterfaceManager::DrawTitledPanel(int nStyle, int x, int y, int w, int h, int nTextId,
                                        float fAlpha) {}

// TODO: callout bubble.
void CInterfaceManager::DrawCallout(int nStyle, int ax, int ay, int w, int nTextId, int nFont,
                                    float fAlpha) {}

// TODO: the dialogue screen.
void CInterfaceManager::DrawDialogue(const CInterfaceWindow& window,
                                     const CInterfaceControl& control) {}
