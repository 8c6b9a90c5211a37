/*
 * Turns the command line into one Options value and hands it to Run, whose result becomes the exit
 * status; a malformed line is reported on standard error before the game starts.
 */
#include <iostream>

#include "tools/harness/harness.h"

int main(int argc, char** argv) {
  harness::Options options;
  std::string error;
  if (!harness::ParseArguments(argc, argv, options, error)) {
    std::cerr
        << "orvandel-harness: " << error << "\n"
        << "usage: orvandel-harness [--frames N] [--dt SECONDS] [--app-dir DIR] [--userdata DIR]\n"
           "                        [--script FILE] [--capture FRAME=FILE.png]... [--log-screens]\n"
           "                        [--level N | --board N | --screen NAME] [--buildings N]\n"
           "                        [--charges N] [--timed]\n"
           "                        [--first-frame-clock] [--bot FRAME] [--present]\n"
           "A FRAME may be EVENT+N: N frames after play, won or a screen's name.\n";
    // Exits with 2, where a failed capture gives 3, so a calling script can tell the two apart.
    return harness::kUsageError;
  }
  return harness::Run(options);
}
