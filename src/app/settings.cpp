// SPDX-License-Identifier: MIT
#include "app/settings.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/display_mode.h"
#include "base/paths.h"

namespace tilkana {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxBytes = 4096;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

std::string SettingsPath() {
  const std::string folder = XdgFolder("XDG_CONFIG_HOME", ".config");
  return folder.empty() ? "" : folder + "settings";
}

Settings LoadSettings(const std::string& path, std::string& warning) {
  warning.clear();
  Settings s;
  if (path.empty()) return s;
  std::error_code ec;
  if (!fs::exists(path, ec)) return s;
  auto damaged = [&](const std::string& why) {
    warning = "tilkana: settings file " + path + " is damaged (" + why + "); using the defaults";
    return Settings{};
  };
  if (!fs::is_regular_file(path, ec)) return damaged("not a file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxBytes) return damaged("too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) return damaged("cannot be read");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = "line " + std::to_string(number);
    if (line.find('\0') != std::string::npos) return damaged(where);
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return damaged(where);
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "scale") {
      if (value == "auto")
        s.scale = 0;
      else if (value.size() == 1 && value[0] >= '1' && value[0] <= '4')
        s.scale = value[0] - '0';
      else
        return damaged(where);
    }
    // Other keys belong to later versions: let them be.
  }
  if (in.bad()) return damaged("cannot be read");
  return s;
}

bool SaveSettings(const std::string& path, const Settings& settings) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << "# Tilkana's window settings\n"
        << "scale=" << (settings.scale >= 1 && settings.scale <= 4 ? std::to_string(settings.scale)
                                                                  : std::string("auto"))
        << "\n";
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

RunSettings::RunSettings(std::string path) : path_(std::move(path)) {
  std::string warning;
  loaded_ = LoadSettings(path_, warning);
  if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
}

void RunSettings::Apply(const CommandLine& commandLine, TForm1& form) {
  form.WindowScale = commandLine.scale >= 0 ? commandLine.scale : loaded_.scale;
  form.StartFullScreen = commandLine.fullScreen;
  form.QuestionsDir = commandLine.questionsDir;
  form.P.window.SetScale(ChosenScale(form.WindowScale, form.P.display));
}

void RunSettings::Keep(const TForm1& form) {
  const Settings now{form.WindowScale};
  if (now == loaded_) return;
  if (!SaveSettings(path_, now))
    std::fprintf(stderr, "tilkana: cannot write the settings file %s\n", path_.c_str());
}

}  // namespace tilkana
