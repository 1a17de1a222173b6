// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include "platform/translate.h"
#include "platform/window.h"

namespace tilkana {

namespace {

// In the player's language, like every message (the English is in po/en.po).
constexpr const char* kUsage =
    "使い方: tilkana [オプション]...\n"
    "漢字クイズ: 大きな漢字がばらばらのタイルになっています。時間切れになる前に、\n"
    "よく似た四つの字の中から正しい字を選んでください。\n"
    "\n"
    "  --fullscreen      全画面で始める\n"
    "  --window          ウィンドウで始める\n"
    "  --scale N|auto|fit\n"
    "                    絵を N 倍 (1〜4) の大きさにする。auto は画面に合わせた\n"
    "                    大きさ (既定)、fit は整数倍のあいだもなめらかに広げて\n"
    "                    画面いっぱいに。次に始めるときも同じ\n"
    "  --questions DIR   問題ファイルを DIR から読む\n"
    "  --no-review       ラウンドのあと、出た漢字のふりかえりをせずにタイトルへ\n"
    "                    戻る (設定ファイルの review=off と同じ)\n"
    "  --study           学習画面 (覚えた字の地図、練習、今日のセット) で始める\n"
    "  --daily           今日のセットで始める\n"
    "  --help            このヘルプを表示して終了する\n"
    "  --version         バージョンを表示して終了する\n"
    "\n"
    "キー: 矢印キーかテンキーで移動、Z で決定、X で一つ戻る。\n"
    "F11 か Alt+Enter で全画面との切り替え、Ctrl と + か - でウィンドウの\n"
    "大きさを変える。\n";

// Every refusal goes through here. The result is a fresh object, so options already read from the
// line are dropped and only the status 2 and the message remain.
CommandLine Fail(const std::string& line) {
  CommandLine c;
  c.exitStatus = 2;
  c.err = "tilkana: " + line + "\n";
  return c;
}

}  // namespace

// Reads left to right and stops at the first error, --help or --version, so "--help --bogus"
// prints the help while "--bogus --help" fails. exitStatus stays -1 when the game is to start.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& version) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string name = a, value;
    bool hasValue = false;
    if (a.rfind("--", 0) == 0) {
      // Only the first '=' splits, so "--questions=a=b" gives the value "a=b".
      const size_t eq = a.find('=');
      if (eq != std::string::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        hasValue = true;
      }
    }
    const bool takesValue = name == "--scale" || name == "--questions";
    const bool known = takesValue || name == "--help" || name == "--version" ||
                       name == "--fullscreen" || name == "--window" || name == "--no-review" ||
                       name == "--study" || name == "--daily";
    // Checked before any value is looked at, so "--bogus=1" is reported as unknown, not as an
    // option that takes no value.
    if (!known) {
      if (a.rfind("-", 0) == 0) return Fail("unknown option '" + name + "'");
      return Fail("unexpected argument '" + a + "'");
    }
    if (takesValue && !hasValue) {
      if (i + 1 >= args.size()) return Fail("option '" + name + "' needs a value");
      // The next argument is taken whatever it looks like, and the loop skips it: "--scale --help"
      // fails on the value "--help" instead of printing the help.
      value = args[++i];
    } else if (!takesValue && hasValue) {
      return Fail("option '" + name + "' takes no value");
    }
    if (name == "--help") {
      c.exitStatus = 0;
      c.out = Tr(kUsage);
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
    } else if (name == "--study") {
      // Each of the two clears the other, so at most one is set.
      c.study = true;
      c.daily = false;
    } else if (name == "--daily") {
      c.daily = true;
      c.study = false;
    } else if (name == "--scale") {
      // The length is tested before the digit, so "0", "5", "10" and an empty value all reach the
      // error.
      if (value == "auto")
        c.scale = 0;
      else if (value == "fit")
        c.scale = kScaleFit;
      else if (value.size() == 1 && value[0] >= '1' && value[0] <= '4')
        c.scale = value[0] - '0';
      else
        return Fail("--scale takes 1, 2, 3, 4, auto or fit, not '" + value + "'");
    } else if (name == "--questions") {
      // "--questions=" passes the missing value test above, but an empty questionsDir means the
      // option was not given.
      if (value.empty()) return Fail("option '--questions' needs a folder");
      c.questionsDir = value;
    }
  }
  return c;
}

}  // namespace tilkana
