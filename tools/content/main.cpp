// Placeholder content builder: makes the two folders the game reads.
#include <cstring>
#include <filesystem>
int main(int argc, char** argv) {
  std::filesystem::path out = ".";
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  std::filesystem::create_directories(out / "Resources");
  std::filesystem::create_directories(out / "Publishers");
  return 0;
}
