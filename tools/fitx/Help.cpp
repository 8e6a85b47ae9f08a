// The help texts. The run command's lists every scenario line from the table of lines, so that
// a scenario can be written from it alone; the README has the longer account.
#include "tools/fitx/Help.h"

#include "tools/fitx/Cli.h"
#include "tools/fitx/Convert.h"
#include "tools/fitx/Options.h"
#include "tools/fitx/Scenario.h"
#include "tools/fitx/Show.h"

#ifndef FITX_VERSION
// Each help function returns a new string made of hand-written usage text and, for the commands,
// an option list that OptionHelp formats from the command's table. RunHelp also walks the table of
// scenario lines twice, once for each kind of line. A new table entry therefore shows up in the
// lists by itself, while the usage lines above them have to be edited by hand.
#define FITX_VERSION "unknown"
#endif

namespace fitx {

std::string VersionLine() {
  // The three literals are joined at compile time, so a build that defines FITX_VERSION must
  // define it as a quoted string; a bare number would not compile here.
  return "fitx " FITX_VERSION "\n";
}

std::string ProgramHelp() {
  return "usage: fitx run [OPTIONS] [--] [FORM [SCENARIO]]     run a form file through a scenario\n"
         "       fitx show [--dump] [--] FORM                 open a form file on real windows\n"
         "       fitx save [--dpi X] [--strict] [--] FORM OUT write a form back with its metrics\n"
         "       fitx convert [--to text|binary] IN OUT       a form file from text to binary or back\n"
         "       fitx audit [OPTIONS] PATH...                 find what breaks at other densities, sizes\n"
         "       fitx --version | -h | --help | COMMAND --help\n"
         "\n"
         "fitx runs a form that carries a TFitscaler on a simulated desktop (or, in the Windows\n"
         "build, on the real one) and shows what the component makes of it.\n"
         "Exit status: 0 done, 1 a write failed (output, forms, pictures), 2 bad input (nothing written).\n";
}

namespace {

// The environment's lines or the steps, one a line, from the table of scenario lines.
std::string ScenarioLines(bool environment) {
  // The column where the descriptions start, counted from the line's edge, so it includes the two
  // spaces of indent.
  constexpr std::size_t kColumn = 33;
  std::string text;
  for (const StepEntry& entry : StepTable()) {
    // One table holds both kinds of line. RunHelp's two calls, with true and then false, put each
    // entry in exactly one list, in table order.
    if (entry.environment != environment) continue;
    const std::string usage = "  " + entry.usage;
    // A usage of 20 characters is 22 with its indent and gets 11 spaces. One that reaches column
    // 33 gets 3 spaces and pushes its description right; the test also keeps the unsigned
    // subtraction from wrapping round to a huge count.
    text += usage + std::string(usage.size() < kColumn ? kColumn - usage.size() : 3, ' ') + entry.help + "\n";
  }
  return text;
}

}  // namespace

std::string RunHelp() {
  // The adjacent literals merge first, then each + has a std::string on one side; two bare
  // literals could not be added.
  return "usage: fitx run [--native] [--strict] [--search-path DIR] [--out DIR] [--scenario FILE]\n"
         "                [--] [FORM [SCENARIO]]\n"
         "Runs FORM through SCENARIO ('-': standard input) on a simulated desktop and prints the\n"
         "form at every dump. No SCENARIO: shown, sized to 75%, 125%, 150%, maximised. No FORM:\n"
         "the scenario's own 'load FILE'; neither: the demo (pictures in out/demo).\n" +
         OptionHelp(RunOptionTable()) + "Environment lines (before load):\n" + ScenarioLines(true) +
         "Steps ('#' starts a comment; 'a b' and '' are quoted words):\n" + ScenarioLines(false);
}

std::string SaveHelp() {
  return "usage: fitx save [--dpi X] [--strict] [--search-path DIR]... [--] FORM OUT\n"
         "Loads FORM as a designer opens it, on a screen of X pixels per inch (96 by default),\n"
         "and writes it to OUT with the design metrics measured there: the way to refresh a\n"
         "form's stored metrics after editing it on another screen. The layout is converted\n"
         "from the density FORM was designed at (its stored DesignDpiW, else its PixelsPerInch)\n"
         "to X, as a designer on that screen sees it, so geometry and metrics agree.\n" +
         OptionHelp(SaveOptionTable());
}

std::string ShowHelp() {
  return "usage: fitx show [--dump] [--] FORM\n"
         "Opens FORM (a text form file) on real windows and runs until its window is closed:\n"
         "drag its borders, maximise, restore and move it. With --dump, prints the form after\n"
         "each resize. Needs the Windows build (or Wine).\n" +
         OptionHelp(ShowOptionTable());
}

std::string ConvertHelp() {
  return "usage: fitx convert [--to text|binary] [--encoding NAME] [--out-encoding NAME] [--strict] [--] IN "
         "OUT\n"
         "Converts the form file IN, text or binary, to the other format (or the one --to names)\n"
         "in OUT, whatever its classes and properties. Text is read as UTF-8, or when it is not,\n"
         "in the code page --encoding names (1252 by default; --strict refuses it); it is\n"
         "written in the code page read (UTF-8 from a binary file) or the one --out-encoding names.\n" +
         OptionHelp(ConvertOptionTable());
}

}  // namespace fitx
