// cogwork-records: look into saved machines, level files and cloud records, and repair them.
#include <iostream>
#include <string>
#include <vector>

#include "RecordsTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return cw::RecordsTool::Run(args, std::cin, std::cout, std::cerr);
}
