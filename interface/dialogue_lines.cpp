// The lines of the open dialogue and the dialogue records the CT_DIALOGUE control plays.
#include "interface/interface_manager.h"

DialogueLineList g_DialogueLines;

const int g_DialogueDescs[DIALOGUE_COUNT][DIALOGUE_DESC_SIZE] = {
    {0, 294, 1, 295, 0, 296, 1, 297, DIALOGUE_END},
    {1, 298, 0, 299, 1, 300, 0, 301, DIALOGUE_END},
    {1, 302, 2, 303, 0, 304, 2, 305, 1, 306, DIALOGUE_END},
    {0, 307, 3, 308, 1, 309, 3, 310, 0, 311, DIALOGUE_END},
    {1, 312, 4, 313, 0, 314, 4, 315, 0, 316, DIALOGUE_END},
    {0, 317, 5, 318, 0, 319, 5, 320, 1, 321, DIALOGUE_END},
    {0, 322, 1, 323, 6, 324, 0, 325, DIALOGUE_END},
};
