// The program's entry point: everything happens in WinMain, as on the game's original platform.
int WinMain();
int main() { return WinMain(); }
