// Placeholder until the start-up code lands.
int WinMain() { return 0; }
