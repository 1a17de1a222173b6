// SPDX-License-Identifier: MIT
// Writes the fuzzers' first inputs from the game's own data: the question
// files and a few variants, small crops of the pictures in three bitmap
// formats, save files written by the game itself, pieces of the kanji
// table, progress files the game writes and a few settings files.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "base/form.h"
#include "base/question_text.h"
#include "bmp/bmp_writer.h"
#include "dictionary/kanji_dictionary.h"
#include "gfx/bitmaps.h"
#include "platform/fake/fake_platform.h"
#include "platform/sdl/image_file.h"
#include "platform/sjis.h"
#include "progress/progress_file.h"
#include "ranking/save_file.h"

namespace fs = std::filesystem;
using namespace tilkana;

namespace {

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Bytes(const uint8_t* b, size_t n) { return std::string(reinterpret_cast<const char*>(b), n); }

// A bottom-up BMP of w×h pixels of `pic` from (x0, y0), at 8, 24 or 32 bits;
// at 8 bits the palette holds the first 256 colours met.
std::string Bmp(const Bitmap& pic, int x0, int y0, int w, int h, int bits) {
  std::vector<uint32_t> rgb;
  std::vector<uint32_t> palette;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p =
          pic.Pixel(std::min(x0 + x, pic.Width() - 1), std::min(y0 + y, pic.Height() - 1)) &
          0xFFFFFFu;
      rgb.push_back(p);
      if (bits == 8 && palette.size() < 256 &&
          std::find(palette.begin(), palette.end(), p) == palette.end())
        palette.push_back(p);
    }
  const std::vector<uint8_t> b = bmp::Encode(w, h, rgb, {.bits = bits, .palette = palette});
  return std::string(b.begin(), b.end());
}

std::string Scrambled(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& l : lines) text += l + end;
  Scramble(text, kQuestionKey);
  return text;
}

std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value_or(""); }

// Rounds recorded by the game's own code, and the file it writes of them.
void WriteProgressSeeds(const fs::path& dir) {
  const std::array<std::string, 4> a{Sjis("日"), Sjis("目"), Sjis("白"), Sjis("旧")};
  const std::array<std::string, 4> b{Sjis("土"), Sjis("士"), Sjis("王"), Sjis("玉")};
  RoundLog log;
  log.asked = {{a, 0, 0}, {a, 0, 1}, {b, 1, -1}, {b, 0, 1}, {a, 2, 1}, {b, 3, 3}};
  AnswerHistory h;
  Write(dir / "empty.txt", FormatProgress(h));
  RecordRound(h, log, "2026-12-19");
  Write(dir / "one.txt", FormatProgress(h));
  RecordRound(h, log, "2026-12-20");
  h = MergeHistory(h, h);
  const std::string two = FormatProgress(h);
  Write(dir / "merged.txt", two);
  std::string crlf = "\xEF\xBB\xBF";
  for (const char c : two) crlf += c == '\n' ? std::string("\r\n\r\n") : std::string(1, c);
  Write(dir / "crlf.txt", crlf);
  // A round to record after the text: a time, then answer and pick of each.
  std::string round = two + std::string(1, '\0') + std::string("\x80\x1f\x67\x67\x00\x00\x00\x00", 8);
  for (const auto& q : log.asked) {
    for (const auto& c : q.candidates) round += c;
    round += static_cast<char>(q.answer + 1);
    round += static_cast<char>(q.picked + 1);
  }
  Write(dir / "round.bin", round);
  h.rounds = kProgressCountLimit;
  for (auto& [key, p] : h.kanji) p.asked = p.right = p.wrong = p.lastRound = kProgressCountLimit;
  Write(dir / "full.txt", FormatProgress(h));
  // A file of the first version, before the schedule, as players still have.
  Write(dir / "version1.txt",
        "tilkana-progress\t1\trounds\t12\n"
        "kanji\tasked\tright\twrong\tlast asked\tlast round\tpicked instead\n"
        "人\t9\t6\t3\t2026-12-30\t12\t入:2,八:1\n"
        "大\t4\t4\t0\t2026-12-29\t11\t-\n");
}

// The first byte is the values written back; the file follows.
void WriteSettingsSeeds(const fs::path& dir) {
  Write(dir / "empty", std::string(1, '\0'));
  Write(dir / "scale", std::string("\x02# Tilkana's window settings\nscale=2\n"));
  Write(dir / "review", std::string("\x0bscale=auto\nreview=off\n"));
  Write(dir / "crlf", std::string("\x04 scale = 4 \r\n# note\r\nreview=on\r\nother=1"));
  Write(dir / "damaged", std::string("\x01scale=5\n"));
  Write(dir / "keys", std::string("\x03width=640\n\nscale=1\nscale=3\n"));
  // Near the size the game reads: what the writer adds may tip it over.
  std::string full = "\x09";
  while (full.size() < 4070) full += "# the window of the game, as the player left it\n";
  Write(dir / "full", full + "scale=2\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path data = argv[1];
  const fs::path out = argv[2];
  for (const char* t : {"fuzz_questions", "fuzz_save", "fuzz_picture", "fuzz_sound", "fuzz_dictionary",
                        "fuzz_catalogue", "fuzz_progress", "fuzz_settings"})
    fs::create_directories(out / t);
  // The tunes and the effects as they are.
  for (const char* f : {"mus/01g.mid", "mus/01.mid", "snd/00.wav", "snd/01.wav", "snd/02.wav",
                        "snd/03.wav", "snd/04.wav", "snd/05.wav"})
    fs::copy_file(data / f, out / "fuzz_sound" / fs::path(f).filename(),
                  fs::copy_options::overwrite_existing);

  std::vector<std::string> all;
  for (int f = 0; f < 4; ++f) {
    const fs::path rem = data / "data" / ("0" + std::to_string(f) + ".rem");
    fs::copy_file(rem, out / "fuzz_questions" / rem.filename(), fs::copy_options::overwrite_existing);
    for (const std::string& l : SplitLines(ReadQuestionFile(rem.string()))) all.push_back(l);
  }
  const std::vector<std::string> first(all.begin(), all.begin() + std::min<size_t>(25, all.size()));
  Write(out / "fuzz_questions" / "lf.rem", Scrambled(first, "\n"));
  Write(out / "fuzz_questions" / "cr.rem", Scrambled(first, "\r"));
  Write(out / "fuzz_questions" / "thirty.rem",
        Scrambled(std::vector<std::string>(all.begin(), all.begin() + std::min<size_t>(30, all.size())),
                  "\r\n"));
  Write(out / "fuzz_questions" / "short.rem",
        Scrambled(std::vector<std::string>(first.begin(), first.begin() + 10), "\r\n"));

  struct Crop {
    const char* file;
    int x, y, w, h;
  };
  const Crop crops[] = {{"mo00", 340, 290, 90, 300}, {"mo01", 0, 0, 120, 152},
                        {"mo02", 150, 150, 60, 60},  {"mo03", 0, 0, 64, 48},
                        {"title", 280, 250, 80, 40}};
  for (const Crop& c : crops) {
    const Bitmap pic = LoadBitmapFile((data / "lc" / (std::string(c.file) + ".lc")).string());
    for (int bits : {8, 24, 32})
      Write(out / "fuzz_picture" / (std::string(c.file) + "-" + std::to_string(bits) + ".bmp"),
            Bmp(pic, c.x, c.y, c.w, c.h, bits));
  }

  // The kanji table: its head, some lines of every kind, and a few ways to break it.
  {
    std::ifstream in(data / kKanjiTableName, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    if (lines.size() < 100) {
      std::fprintf(stderr, "no kanji table at %s\n", (data / kKanjiTableName).c_str());
      return 1;
    }
    const fs::path dir = out / "fuzz_dictionary";
    std::string head;
    for (size_t i = 0; i < 60; ++i) head += lines[i];
    Write(dir / "head.tsv", head);
    Write(dir / "cut.tsv", head.substr(0, head.size() - 7));
    Write(dir / "twice.tsv", head + lines[5]);
    Write(dir / "header.tsv", lines[0]);
    std::string some = lines[0];
    for (const std::string& line : lines)
      for (const char* kanji : {"日\t", "引\t", "亜\t", "生\t", "﨑\t", "鬱\t"})
        if (line.starts_with(kanji)) some += line;
    some += KanjiTableLine({"字", {"ジ"}, {"あざ.な", "-あざ"}, {"a|b", "c\\d", "tab\there", "line\nend"}, 0, 6, 0});
    Write(dir / "some.tsv", some);
  }

  // The English catalogue as the build compiles it, and with its magic
  // number's bytes turned, so that every word reads in the other order.
  {
    std::ifstream in(data / "locale/en/LC_MESSAGES/tilkana.mo", std::ios::binary);
    const std::string mo{std::istreambuf_iterator<char>(in), {}};
    if (mo.size() < 28) {
      std::fprintf(stderr, "no message catalogue under %s\n", (data / "locale").c_str());
      return 1;
    }
    const fs::path dir = out / "fuzz_catalogue";
    Write(dir / "en.mo", mo);
    Write(dir / "turned.mo", std::string("\x95\x04\x12\xde", 4) + mo.substr(4));
    Write(dir / "half.mo", mo.substr(0, mo.size() / 2));
    Write(dir / "header.mo", mo.substr(0, 28));
    // No hash table: the reader needs none.
    Write(dir / "no-hash.mo", mo.substr(0, 20) + std::string(4, '\0') + mo.substr(24));
    Write(dir / "empty.mo", "");
  }

  WriteProgressSeeds(out / "fuzz_progress");
  WriteSettingsSeeds(out / "fuzz_settings");

  // The game's own defaults, from a start without a save file.
  char tmpl[] = "/tmp/tilkana-seeds-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  fs::create_directory_symlink(fs::absolute(data / "lc"), dir / "lc");
  {
    FakePlatform fake(dir.string() + "/");
    TForm1 form(fake.Get());
    CreateForm(form);
    if (!form.SaveLoaded) {
      std::fprintf(stderr, "the game did not start: %s\n",
                   fake.errors.empty() ? "" : fake.errors.back().c_str());
      return 1;
    }
    const auto defaults = EncodeSave(form.Options, form.Ranks);
    const std::string bytes = Bytes(defaults.data(), defaults.size());
    Write(out / "fuzz_save" / "default.ktn", bytes);
    Write(out / "fuzz_save" / "empty.ktn", "");
    Write(out / "fuzz_save" / "options.ktn", bytes.substr(0, 5));
    Write(out / "fuzz_save" / "cut.ktn", bytes.substr(0, 47));
    // A result that ranks, then a name typed: right, confirm, left, back, confirm...
    Write(out / "fuzz_save" / "entry.ktn", bytes + std::string("\x01\x70\x17\x00\x0a\x02", 6) +
                                                 std::string("\x00\x02\x01\x03\x02\x00\x00\x02", 8));
    form.Options.ExtraOpen = 1;
    form.Options.MusicMode = 2;
    form.Options.FullScreen = 1;
    form.Options.UseJoystick = 1;
    const auto open = EncodeSave(form.Options, form.Ranks);
    Write(out / "fuzz_save" / "open.ktn", Bytes(open.data(), open.size()));
    ReleaseSharedBitmaps();
  }
  fs::remove_all(dir);
  return 0;
}
