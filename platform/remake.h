// Remake: a global object put back as the program made it. Most of the game's objects cannot be
// copied or assigned, so the old one is destroyed and a new one built in its place; the module
// that owns a global calls this from its Reset function.
#pragma once
#include <cstddef>
#include <memory>

template <typename T>
void Remake(T& object) {
  std::destroy_at(&object);
  std::construct_at(&object);
}

template <typename T, size_t N>
void Remake(T (&objects)[N]) {
  for (T& object : objects) Remake(object);
}
