// The help texts. The run command's lists every scenario line, so that a scenario can be
// written from it alone; the README has the longer account.
#include "tools/fitx/Help.h"

#ifndef FITX_VERSION
#define FITX_VERSION "unknown"
#endif

namespace fitx {

std::string VersionLine() {
  return "fitx " FITX_VERSION "\n";
}

std::string ProgramHelp() {
  return "usage: fitx run [OPTIONS] [--] [FORM [SCENARIO]]   run a form file through a scenario\n"
         "       fitx show [--dump] [--] FORM               open a form file on real windows\n"
         "       fitx save [--dpi X] [--strict] FORM OUT    write a form back with its metrics\n"
         "       fitx --version | -h | --help | COMMAND --help\n"
         "\n"
         "fitx runs a form that carries a TFitscaler on a simulated desktop (or, in the Windows\n"
         "build, on the real one) and shows what the component makes of it.\n"
         "Exit status: 0 done, 1 failed (output, pictures), 2 bad input (nothing written).\n";
}

std::string RunHelp() {
  return "usage: fitx run [--native] [--strict] [--search-path DIR] [--out DIR] [--scenario FILE]\n"
         "                [--] [FORM [SCENARIO]]\n"
         "Runs FORM through SCENARIO ('-': standard input) on a simulated desktop and prints the\n"
         "form at every dump. No SCENARIO: shown, sized to 75%, 125%, 150%, maximised. No FORM:\n"
         "the scenario's own 'load FILE'; neither: the demo (pictures in out/demo).\n"
         "  --out DIR        pictures of the snapshots and strip.svg, replacing an earlier run's\n"
         "  --scenario FILE  the scenario (when it loads its own form, FORM can be left out)\n"
         "  --native         on the real system (Windows build); snapshots also save the screen\n"
         "  --strict         a class or property the model does not know is an error, not a warning\n"
         "  --search-path DIR  one more folder (repeatable) for an inherited form's ancestors\n"
         "Environment lines (before load):\n"
         "  screen W H                     screen size (1920 1080)\n"
         "  dpi X [Y]                      pixel density (96)\n"
         "  version V                      4.0 4.10 4.90 5.0 5.1 6.0 6.1 6.2 6.3 10.0 (10.0)\n"
         "  taskbar EDGE N [autohide]      top|left|right|bottom, N px; 'taskbar none'\n"
         "  composition on L T R B | off   desktop composition and its invisible frame\n"
         "  locale ABBR                    language abbreviation (JPN: Japanese messages)\n"
         "  style custom|system            a custom visual style is active or not\n"
         "  monitoraware on|off            forms loaded after it follow their monitor or not\n"
         "  monitor NAME L T W H dpi D [primary]   one more monitor; 'monitordpi NAME D' is a step\n"
         "Steps ('#' starts a comment; 'a b' and '' are quoted words):\n"
         "  load [FILE]                    read a form file (none: FORM)\n"
         "  show | hide                    the form's Show, Hide\n"
         "  move X Y | size W H | size N%  move, size the window (N%: of the loaded size)\n"
         "  drag EDGE W H                  the user drags EDGE (left, topright ...) to W x H\n"
         "  maximize | minimize | restore  ShowWindow\n"
         "  set PROP VALUE                 a TFitscaler property (set FormPos rpMiddleCenter)\n"
         "  create CLASS NAME OWNER PARENT L T W H   a control at run time (NAME '': none)\n"
         "  free NAME | rename NAME NEW    free or rename a component\n"
         "  font NAME SIZE                 a control's font size\n"
         "  parentfont NAME true|false     a control's ParentFont\n"
         "  dynamicadd | dynamicdelete     the component's DynamicAdd, DynamicDelete\n"
         "  enabled true|false             the component's Enabled\n"
         "  dump                           print the form (after '# LINE: STEP')\n"
         "  snapshot LABEL                 a picture of the form now\n"
         "  save FILE                      write the form as it stands, metrics measured now\n";
}

std::string SaveHelp() {
  return "usage: fitx save [--dpi X] [--strict] [--search-path DIR]... [--] FORM OUT\n"
         "Loads FORM as a designer opens it, on a screen of X pixels per inch (96 by default),\n"
         "and writes it to OUT with the design metrics measured there: the way to refresh a\n"
         "form's stored metrics after editing it on another screen. The layout is converted\n"
         "from the density FORM was designed at (its stored DesignDpiW, else its PixelsPerInch)\n"
         "to X, as a designer on that screen sees it, so geometry and metrics agree.\n"
         "  --search-path DIR  another folder to find an inherited form's ancestors in\n";
}

std::string ShowHelp() {
  return "usage: fitx show [--dump] [--] FORM\n"
         "Opens FORM (a text form file) on real windows and runs until its window is closed:\n"
         "drag its borders, maximise, restore and move it. With --dump, prints the form after\n"
         "each resize. Needs the Windows build (or Wine).\n";
}

}  // namespace fitx
