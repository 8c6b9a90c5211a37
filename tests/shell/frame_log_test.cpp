// The frame log (ORVANDEL_FRAME_LOG): a line a frame with the game's state, and a file that
// cannot be written costs the log, never the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/run_game.h"

namespace {

std::vector<std::vector<std::string>> Rows(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    rows.emplace_back();
    for (std::string word; words >> word;) rows.back().push_back(word);
  }
  return rows;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each frame's line names the frame, eight timings, the screen, the window on top, how it was
// drawn and the time it waited for a processor; the first start shows the name window over the
// main menu once loading is done.
TEST(FrameLog, WritesALineAFrameNamingTheScreenAndTheWindowOnTop) {
  TempFolder userData, logFolder;
  const std::string path = logFolder.native() + "frames.txt";
  setenv("ORVANDEL_FRAME_LOG", path.c_str(), 1);
  ASSERT_EQ(RunGame(userData, 1100, ""), 0);
  EXPECT_EQ(Slurp(path).rfind("# frame interval cpu", 0), 0u);
  const auto rows = Rows(path);
  ASSERT_EQ(rows.size(), 1100u);
  bool nameOverMenu = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 13u) << i;
    EXPECT_EQ(rows[i][0], std::to_string(i));
    EXPECT_GE(std::stod(rows[i][2]), 0.0);
    EXPECT_GE(std::stod(rows[i][12]), 0.0);
    EXPECT_LE(std::stod(rows[i][12]), std::stod(rows[i][3]) + 0.01);  // within the frame's awake
    EXPECT_EQ(rows[i][11], "none");  // the null backend draws nothing
    nameOverMenu |= rows[i][9] == "mainmenu" && rows[i][10] == "name";
  }
  EXPECT_EQ(rows.front()[9], "publishers");
  EXPECT_TRUE(nameOverMenu);
}

TEST(FrameLog, AFileThatCannotBeOpenedIsLoggedAndTheGameRunsOn) {
  TempFolder userData;
  setenv("ORVANDEL_FRAME_LOG", userData.native().c_str(), 1);  // a folder
  ASSERT_EQ(RunGame(userData, 20, ""), 0);
  EXPECT_NE(Slurp(userData.native() + "error.log").find("frame log"), std::string::npos);
}

}  // namespace
