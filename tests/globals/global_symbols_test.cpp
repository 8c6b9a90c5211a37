// Every writable global of the game's libraries has an owner that resets it between tests. The
// libraries' data symbols are listed with nm and each must be named in the listener's owner list
// (tests/support/fresh_globals.cpp); a new global the list does not know fails here by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fresh_globals.h"

namespace {

struct DataSymbol {
  std::string name;    // normalised: as the owner list writes it
  std::string object;  // "liborvandel_game.a[screens.cpp.o]"
};

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string_view::npos ? "" : std::string(text.substr(first, last - first + 1));
}

void EraseAll(std::string& text, std::string_view what) {
  for (size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
}

// nm -C's name without what differs from one build to the next or says nothing of where the
// global lives: "(anonymous namespace)::", ABI tags, and the parameters of the function a static
// local belongs to.
std::string NormalName(std::string name) {
  EraseAll(name, "(anonymous namespace)::");
  EraseAll(name, "[abi:cxx11]");
  std::string out;
  int depth = 0;
  for (char c : name) {
    if (c == '(' && depth++ == 0) out += "()";
    if (depth == 0) out += c;
    if (c == ')') --depth;
  }
  return out;
}

// Data the compiler, the C++ library or a sanitizer makes, which no code of the game defines:
// guard variables of static locals, vtables and typeinfo, exception-handling references, the
// standard library's (and gtest's) own objects, and the reserved names beginning with '_' or '.'
// (AddressSanitizer's __odr_asan_gen_ and its kin).
bool CompilerMade(std::string_view name) {
  static constexpr std::array<std::string_view, 13> kPrefixes = {
      "guard variable for ",
      "vtable for ",
      "VTT for ",
      "construction vtable for ",
      "typeinfo for ",
      "typeinfo name for ",
      "reference temporary #",
      "TLS init function for ",
      "TLS wrapper function for ",
      "DW.ref.",
      "std::",
      "__gnu_cxx::",
      "testing::",
  };
  for (std::string_view prefix : kPrefixes)
    if (name.starts_with(prefix)) return true;
  return name.starts_with('_') || name.starts_with('.');
}

// State is what the program can write: .data and .bss (thread-local ones too). .data.rel.ro holds
// tables of pointers, written once by the loader and read-only after that: constants.
bool WritableSection(std::string_view section) {
  if (section.starts_with(".data.rel.ro")) return false;
  return section.starts_with(".data") || section.starts_with(".bss") ||
         section.starts_with(".tdata") || section.starts_with(".tbss");
}

// b/B/d/D: local and global data; u: unique globals (statics of inline functions); V/v: weak
// objects (inline variables).
bool DataClass(std::string_view type) {
  return type.size() == 1 && std::string_view("bBdDuVv").find(type) != std::string_view::npos;
}

// Runs nm over one library in its System V format, whose last column names each symbol's
// section. False when nm could not be run.
bool ReadSymbols(const std::string& nm, const std::string& library, std::vector<DataSymbol>& out) {
  const std::string command = "'" + nm + "' -C --format=sysv '" + library + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::string text;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
  if (pclose(pipe) != 0) return false;
  std::istringstream lines(text);
  std::string line, object = library;
  while (std::getline(lines, line)) {
    if (line.starts_with("Symbols from ")) {
      object = Trim(std::string_view(line).substr(13));
      if (object.ends_with(':')) object.pop_back();
      continue;
    }
    std::vector<std::string> fields;
    std::istringstream columns(line);
    for (std::string field; std::getline(columns, field, '|');) fields.push_back(Trim(field));
    if (fields.size() != 7 || !DataClass(fields[2]) || !WritableSection(fields[6])) continue;
    if (!CompilerMade(fields[0])) out.push_back({NormalName(fields[0]), object});
  }
  return true;
}

std::vector<std::string> GameLibraries() {
  std::vector<std::string> libraries;
  std::istringstream list(ORVANDEL_GAME_LIBRARIES);
  for (std::string library; std::getline(list, library, ':');) libraries.push_back(library);
  return libraries;
}

TEST(GlobalSymbols, TheNamesAreWrittenAsTheOwnerListWritesThem) {
  const struct {
    const char* demangled;
    const char* normal;
  } kCases[] = {
      {"g_nScreen", "g_nScreen"},
      {"(anonymous namespace)::g_nScreenChanges", "g_nScreenChanges"},
      {"g_szAppPath[abi:cxx11]", "g_szAppPath"},
      {"os::(anonymous namespace)::ReportNoFolder(std::basic_string_view<char16_t, "
       "std::char_traits<char16_t> >)::s_bReported",
       "os::ReportNoFolder()::s_bReported"},
      {"gfx::layer::(anonymous namespace)::Match(std::vector<Now, std::allocator<Now> >&, "
       "int)::used",
       "gfx::layer::Match()::used"},
  };
  for (const auto& c : kCases) EXPECT_EQ(NormalName(c.demangled), c.normal) << c.demangled;
  EXPECT_TRUE(CompilerMade("guard variable for (anonymous namespace)::Pool()::pool"));
  EXPECT_TRUE(CompilerMade("__odr_asan_gen_g_nScreen"));
  EXPECT_TRUE(CompilerMade("std::__ioinit"));
  EXPECT_FALSE(CompilerMade("g_nScreen"));
  EXPECT_FALSE(WritableSection(".data.rel.ro.local"));
  EXPECT_TRUE(WritableSection(".data.rel.local"));
  EXPECT_TRUE(WritableSection(".bss"));
}

// The libraries' data symbols, read once for the tests below; skipped where there is no nm.
class GameGlobals : public testing::Test {
 protected:
  void SetUp() override {
    const std::string nm = ORVANDEL_NM;
    if (nm.empty() || access(nm.c_str(), X_OK) != 0)
      GTEST_SKIP() << "no nm (CMAKE_NM is '" << nm << "'): the game's globals are not checked";
    for (const std::string& library : GameLibraries())
      ASSERT_TRUE(ReadSymbols(nm, library, m_symbols)) << nm << " could not read " << library;
    // A library with no data at all would mean nm read nothing of it.
    ASSERT_FALSE(m_symbols.empty()) << "nm listed no data symbols in " << ORVANDEL_GAME_LIBRARIES;
  }

  std::vector<DataSymbol> m_symbols;
};

TEST_F(GameGlobals, EveryWritableGlobalOfTheGameHasAnOwner) {
  std::set<std::string_view> owned;
  for (const GlobalOwner& owner : GlobalOwners())
    owned.insert(owner.symbols.begin(), owner.symbols.end());
  for (const DataSymbol& symbol : m_symbols)
    EXPECT_TRUE(owned.contains(symbol.name))
        << symbol.object << " defines the global '" << symbol.name
        << "', which no owner resets between tests. Give its module a Reset function that puts it "
           "back to its value at start-up (beside it in the module's .cpp, declared in its "
           "header), and list it with the symbol in GlobalOwners() in "
           "tests/support/fresh_globals.cpp; a constant made at run time or a scratch buffer goes "
           "under one of the owners there that reset nothing, with the reason.";
}

// A global renamed or removed leaves its line behind, which would then own a name no code has.
// An optimised build may fold a constant away, so only an unoptimised one holds the list to this.
TEST_F(GameGlobals, EveryListedSymbolIsStillAGlobalOfTheGame) {
#ifdef __OPTIMIZE__
  GTEST_SKIP() << "an optimised build may have folded listed constants away";
#endif
  std::set<std::string> defined;
  for (const DataSymbol& symbol : m_symbols) defined.insert(symbol.name);
  for (const GlobalOwner& owner : GlobalOwners())
    for (std::string_view symbol : owner.symbols)
      EXPECT_TRUE(defined.contains(std::string(symbol)))
          << "'" << symbol << "' is listed under " << owner.name
          << " in tests/support/fresh_globals.cpp, but no library of the game defines it: take "
             "its line out, or write the global's new name there.";
}

}  // namespace
