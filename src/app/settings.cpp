// SPDX-License-Identifier: MIT
#include "app/settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "display/display_mode.h"
#include "base/paths.h"
#include "platform/file_read.h"
#include "platform/fs_path.h"

namespace tilkana {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxBytes = 4096;
const char* const kHeader = "# Tilkana's window settings\n";

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The key of a line that sets one, else "".
std::string KeyOf(const std::string& line) {
  const std::string t = Trim(line);
  const size_t eq = t.find('=');
  return t.empty() || t[0] == '#' || eq == std::string::npos ? "" : Trim(t.substr(0, eq));
}

std::string ScaleLine(const Settings& s) {
  if (s.scale == kScaleFit) return "scale=fit";
  return "scale=" + (s.scale >= 1 && s.scale <= 4 ? std::to_string(s.scale) : std::string("auto"));
}

std::string ReviewLine(const Settings& s) { return s.review ? "review=on" : "review=off"; }

// Reads the text into `s`; what is damaged ("line 3"), or "" when nothing is.
std::string Parse(const std::string& text, Settings& s) {
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = "line " + std::to_string(number);
    if (line.find('\0') != std::string::npos) return where;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return where;
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "scale") {
      if (value == "auto")
        s.scale = 0;
      else if (value == "fit")
        s.scale = kScaleFit;
      else if (value.size() == 1 && value[0] >= '1' && value[0] <= '4')
        s.scale = value[0] - '0';
      else
        return where;
    } else if (key == "face") {
      const std::optional<FaceSetting> face = ParseFaceSetting(value);
      if (!face) return where;
      s.face = *face;
    } else if (key == "review") {
      if (value == "on")
        s.review = true;
      else if (value == "off")
        s.review = false;
      else
        return where;
    }
    // Other keys belong to later versions or to the player: let them be.
  }
  return "";
}

// The file's text with our keys set: each scale line rewritten where it
// stands, or one added at the end; every other line kept byte for byte.
std::string WithSettings(const std::string& text, const Settings& s) {
  std::string out;
  bool set = false, reviewSet = false;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    const std::string cr = !line.empty() && line.back() == '\r' ? "\r" : "";
    if (KeyOf(line) == "scale") {
      line = ScaleLine(s) + cr;
      set = true;
    } else if (KeyOf(line) == "review") {
      line = ReviewLine(s) + cr;
      reviewSet = true;
    }
    out += line;
    if (end < text.size()) out += '\n';
    at = end + 1;
  }
  if (!set) {
    if (out.empty()) out = kHeader;
    if (out.back() != '\n') out += '\n';
    out += ScaleLine(s) + "\n";
  }
  if (!reviewSet && !s.review) {
    if (out.back() != '\n') out += '\n';
    out += ReviewLine(s) + "\n";
  }
  return out;
}

}  // namespace

std::string SettingsPath() {
  const std::string folder = XdgFolder("XDG_CONFIG_HOME", ".config");
  return folder.empty() ? "" : folder + "settings";
}

namespace {

// The file's settings, or the defaults with what is damaged in `why`.
Settings Load(const std::string& path, std::string& why) {
  why.clear();
  if (path.empty()) return {};
  const FileBytes file = ReadRegularFile(path, kMaxBytes);
  if (file.fault == FileFault::Missing) return {};
  auto damaged = [&](const std::string& what) {
    why = what;
    return Settings{};
  };
  if (file.fault == FileFault::NotAFile) return damaged("not a file");
  if (file.fault == FileFault::TooLarge) return damaged("too large");
  if (!file.Ok()) return damaged("cannot be read");
  Settings s;
  const std::string where = Parse(file.bytes, s);
  return where.empty() ? s : damaged(where);
}

std::string DamagedWarning(const std::string& path, const std::string& why) {
  return "tilkana: settings file " + path + " is damaged (" + why +
         "); using the defaults, and the file is left as it is";
}

}  // namespace

Settings LoadSettings(const std::string& path, std::string& warning) {
  std::string why;
  const Settings s = Load(path, why);
  warning = why.empty() ? "" : DamagedWarning(path, why);
  return s;
}

WriteResult SaveSettings(const std::string& path, const Settings& settings) {
  if (path.empty()) return {false, "neither XDG_CONFIG_HOME nor HOME gives a folder for it"};
  std::error_code ec;
  fs::create_directories(FsPath(path).parent_path(), ec);
  return WriteMerged(path, kMaxBytes, [&](const CurrentFile& now, std::string& why) {
    std::optional<std::string> text;
    if (now.longer) {
      why = "it is larger than " + std::to_string(kMaxBytes) + " bytes";
      return text;
    }
    // A damaged file would lose what the player meant by it (a review=Off
    // rewritten as on): it is the player's to mend, never ours.
    Settings current;
    const std::string damagedAt = now.exists ? Parse(now.bytes, current) : "";
    if (!damagedAt.empty()) {
      why = "it is damaged (" + damagedAt + ")";
      return text;
    }
    text = now.exists ? WithSettings(now.bytes, settings) : WithSettings("", settings);
    // Past the limit the next start would refuse the whole file.
    if (text->size() > kMaxBytes) {
      why = "it would grow larger than " + std::to_string(kMaxBytes) + " bytes";
      text.reset();
      return text;
    }
    // A damaged line elsewhere would make the next start throw it all
    // away: leave the player's file for the player to mend.
    Settings back;
    const std::string where = Parse(*text, back);
    back.face = settings.face;  // the player's own line, which the game never writes
    if (!where.empty() || back != settings) {
      why = "it is damaged (" + (where.empty() ? std::string("unreadable") : where) + ")";
      text.reset();
    }
    return text;
  });
}

RunSettings::RunSettings(std::string path) : path_(std::move(path)) {
  loaded_ = Load(path_, damaged_);
  if (!damaged_.empty()) std::fprintf(stderr, "%s\n", DamagedWarning(path_, damaged_).c_str());
}

void RunSettings::Apply(const CommandLine& commandLine, TForm1& form) {
  const bool given = commandLine.scale >= 0 || commandLine.scale == kScaleFit;
  form.WindowScale = given ? commandLine.scale : loaded_.scale;
  form.StartFullScreen = commandLine.fullScreen;
  form.QuestionsDir = commandLine.questionsDir;
  form.ReviewOn = loaded_.review && !commandLine.noReview;
  form.StartIn = commandLine.daily   ? StartScreen::Daily
                 : commandLine.study ? StartScreen::Study
                                     : StartScreen::Title;
  form.Face = loaded_.face;
  form.P.window.SetScale(ChosenScale(form.WindowScale, form.P.display));
  form.P.window.SetFill(FillOf(form.WindowScale));
}

void RunSettings::Keep(const TForm1& form) {
  // The review's and the face's settings are the player's to write: the
  // game keeps them.
  const Settings now{form.WindowScale, loaded_.review, loaded_.face};
  if (now == loaded_) return;
  // What was loaded are the defaults, not what the player wrote: a file
  // damaged at start is never written, even if it was mended meanwhile.
  if (!damaged_.empty()) {
    std::fprintf(stderr,
                 "tilkana: cannot write the settings file %s: it was damaged at start (%s); it "
                 "is left for you to mend\n",
                 path_.c_str(), damaged_.c_str());
    return;
  }
  const WriteResult written = SaveSettings(path_, now);
  if (!written)
    std::fprintf(stderr, "tilkana: cannot write the settings file %s: %s\n", path_.c_str(),
                 written.why.c_str());
}

}  // namespace tilkana
