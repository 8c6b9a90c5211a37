// The program's entry point: everything happens in WinMain, as on the game's original platform.
#include "shell/winmain.h"

int main(int argc, char** argv) { return WinMain(argc, argv); }
