// fitx: runs a form file through a scenario on the simulated desktop.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/fitx/Cli.h"

int main(int argc, char** argv) {
#if defined(SIGPIPE)
  // A reader that went away is a failed write that fitx reports, not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  fitx::SetProgramFile(argc > 0 ? argv[0] : "");
  std::vector<std::string> args(argv + 1, argv + argc);
  return fitx::Main(args, std::cin, std::cout, std::cerr);
}
