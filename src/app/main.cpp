/*
 * Checks the command line and gives the result as exit code: 2 with a message on stderr for bad
 * arguments, otherwise 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  // Leaves out the program name, since Parse would refuse it as an unknown option.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!cw::CommandLine::Parse(args, &error)) {
    std::fprintf(stderr, "cogwork: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
