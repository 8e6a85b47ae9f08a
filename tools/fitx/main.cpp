// fitx: runs a form file through a scenario on the simulated desktop.
#include <iostream>
#include <string>
#include <vector>

#include "tools/fitx/Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return fitx::Main(args, std::cout, std::cerr);
}
