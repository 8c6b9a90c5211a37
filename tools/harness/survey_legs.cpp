/*
 * Sets up saved games for the survey's legs and runs a leg in a forked child, so that what the leg
 * changes in memory dies with it. The child's frames come back through a temporary file and are
 * added to the caller's survey.
 */
#include "tools/harness/survey_legs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "base/folders.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "platform/crt.h"

namespace harness {

std::vector<SurveyLeg> SurveyLegs(int firstFrames) {
  return {
      {"first", -1, false, true, 0, firstFrames},
      {"boards", 0, true, true, 2, 12000},
      {"ending", MAX_BOARDS_DONE - 4, false, false, 0, 20000},
  };
}

void PrepareBoardSave(const std::string& folder, int boardsDone, int mode, bool timeOutsLeft,
                      bool secondPlayer) {
  // Gives the folder its closing slash and leaves the global path pointing there after the return.
  g_szUserDataPath = crt::FromUtf8(folder.empty() || folder.back() == '/' ? folder : folder + "/");
  if (secondPlayer && !CreateUser(u"Guest")) return;
  if (!CreateUser(u"Bot")) return;
  g_Progress[PROG_PLAY_MODE] = mode;
  g_Progress[PROG_INTRO_SEEN] = 1;
  g_Progress[PROG_TOTAL_SCORE] = 2000000;  // above the whole first-start table
  g_Progress[PROG_LEVELS_WON] = MAX_LEVELS_WON;
  g_Progress[PROG_BOARDS_DONE] = boardsDone;
  g_Progress[PROG_LEVELS_TO_BOARD] = 0;
  g_Progress[PROG_BUILD_PAGE] = MAX_BUILD_PAGE;
  for (int b = 0; b < BUILDING_COUNT; ++b) g_Progress[PROG_BUILDING_FIRST + b] = 1;
  if (!timeOutsLeft) g_Progress[PROG_TIMEOUTS_LEFT] = 0;
  SaveProgress();
  ReleaseUsers();
}

int RunSurveyLeg(const std::function<int(CSurvey&)>& body, CSurvey& into) {
  std::FILE* frames = std::tmpfile();
  if (!frames) return 1;
  // Output still buffered at the fork would be copied into the child and printed twice.
  std::cout.flush();
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    std::fclose(frames);
    return 1;
  }
  if (child == 0) {
    CSurvey survey;
    survey.Observe();
    const int code = body(survey);
    survey.Write(frames);
    std::fflush(frames);
    std::cout.flush();
    std::fflush(stdout);
    // _exit skips the usual flushing at exit, hence the explicit flushes above.
    _exit(code);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then taken up again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Parent and child share one file offset, which the child's writing left at the end.
  std::rewind(frames);
  into.Read(frames);
  std::fclose(frames);
  // A child killed by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace harness
