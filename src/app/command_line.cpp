// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include "platform/window.h"

namespace tilkana {

namespace {

constexpr const char* kUsage =
    "Usage: tilkana [OPTION]...\n"
    "A kanji quiz: a large kanji is cut into shuffled tiles; pick it among four\n"
    "look-alikes before the clock runs out.\n"
    "\n"
    "  --fullscreen      start full screen\n"
    "  --window          start in a window\n"
    "  --scale N|auto|fit\n"
    "                    show the picture N times as large (1 to 4), as large\n"
    "                    as suits the screen (the default), or filling the\n"
    "                    screen smoothly between whole factors; remembered\n"
    "  --questions DIR   read the question files from DIR\n"
    "  --no-review       go straight back to the title after a round, without\n"
    "                    the review of its kanji (review=off in the settings)\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Keys: arrows or keypad to move, Z to confirm, X to step back;\n"
    "F11 or Alt+Enter switches full screen, Ctrl and + or - resize the window.\n";

CommandLine Fail(const std::string& line) {
  CommandLine c;
  c.exitStatus = 2;
  c.err = "tilkana: " + line + "\n";
  return c;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& version) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string name = a, value;
    bool hasValue = false;
    if (a.rfind("--", 0) == 0) {
      const size_t eq = a.find('=');
      if (eq != std::string::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        hasValue = true;
      }
    }
    const bool takesValue = name == "--scale" || name == "--questions";
    const bool known = takesValue || name == "--help" || name == "--version" ||
                       name == "--fullscreen" || name == "--window" || name == "--no-review";
    if (!known) {
      if (a.rfind("-", 0) == 0) return Fail("unknown option '" + name + "'");
      return Fail("unexpected argument '" + a + "'");
    }
    if (takesValue && !hasValue) {
      if (i + 1 >= args.size()) return Fail("option '" + name + "' needs a value");
      value = args[++i];
    } else if (!takesValue && hasValue) {
      return Fail("option '" + name + "' takes no value");
    }
    if (name == "--help") {
      c.exitStatus = 0;
      c.out = kUsage;
      return c;
    } else if (name == "--version") {
      c.exitStatus = 0;
      c.out = "tilkana " + version + "\n";
      return c;
    } else if (name == "--fullscreen") {
      c.fullScreen = 1;
    } else if (name == "--window") {
      c.fullScreen = 0;
    } else if (name == "--no-review") {
      c.noReview = true;
    } else if (name == "--scale") {
      if (value == "auto")
        c.scale = 0;
      else if (value == "fit")
        c.scale = kScaleFit;
      else if (value.size() == 1 && value[0] >= '1' && value[0] <= '4')
        c.scale = value[0] - '0';
      else
        return Fail("--scale takes 1, 2, 3, 4, auto or fit, not '" + value + "'");
    } else if (name == "--questions") {
      if (value.empty()) return Fail("option '--questions' needs a folder");
      c.questionsDir = value;
    }
  }
  return c;
}

}  // namespace tilkana
