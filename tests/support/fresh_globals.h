// The owners of the game's global state, in the order the listener (fresh_globals.cpp) calls them
// before and after each test. Each owner puts its module's globals back to what a fresh start has;
// the symbol test (tests/globals/) checks every writable data symbol of the game's libraries
// against the names listed here, so a new global without an owner fails a test.
#pragma once
#include <string_view>
#include <vector>

struct GlobalOwner {
  const char* name;  // the owner as the code calls it, or why the symbols need none
  void (*reset)();   // null: nothing to reset (a constant built at run time, a scratch buffer)
  // The symbols as nm -C names them, without "(anonymous namespace)::", ABI tags and parameter
  // lists: "g_nScreen", "os::g_os", "gfx::damage::Rectangles()::open".
  std::vector<std::string_view> symbols;
};

const std::vector<GlobalOwner>& GlobalOwners();

// Every owner in order, as around each test.
void ResetAllGlobals();
