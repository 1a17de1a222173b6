// SPDX-License-Identifier: MIT
// The tune notation, one part after another:
//   tempo 140
//   define KD { d4:2 a4:2 }        a named phrase, used as @KD
//   part koto channel 1 program 107 volume 90 pan 40 [legato]
//   v70 d5:2 e5:2 c4+e4+g4:8 r:4 n41:2 | repeat 2 { @KD } |
// Lengths count sixteenths, "|" checks that a bar line falls there, "vN" sets
// the velocity, "nK" is a raw key (drums), "#" at a word's start comments to the line's end.
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

#include "midi.h"

namespace tilkana::assets {
namespace {

// Turns the notation into a Score in one pass over a flat list of words. Tokenize splits the text
// and keeps each word's line for error messages; Parser::Run then moves pos_ through the list and
// hands a part's words to Play, which adds notes at the part's current length and moves that
// length on. Phrases are stored as unexpanded words and go through PlayAll at each use. Once the
// first part starts, everything up to the next "part" is played, so tempo and define must come
// before it.
struct Token {
  std::string text;
  int line;
};

std::vector<Token> Tokenize(const std::string& text) {
  std::vector<Token> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // "#" starts a comment only at a word's start; inside a note it is a sharp.
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
        line.resize(i);
        break;
      }
    std::istringstream words(line);
    std::string w;
    while (words >> w) out.push_back({w, number});
  }
  return out;
}

[[noreturn]] void Fail(const Token& t, const std::string& why) {
  throw std::runtime_error("tune line " + std::to_string(t.line) + " at '" + t.text + "': " + why);
}

// Adds the letter's step within the octave, the accidental and twelve keys per octave: "c#4" gives
// 0 + 1 + 60 = 61, "eb4" gives 4 - 1 + 60 = 63. A name with "n" skips all that, so "n41" is key
// 41.
int Key(const Token& t, const std::string& name) {
  if (name.size() > 1 && name[0] == 'n') return std::stoi(name.substr(1));
  static const std::map<char, int> kStep{{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                         {'g', 7}, {'a', 9}, {'b', 11}};
  if (name.empty() || !kStep.count(name[0])) Fail(t, "not a note");
  size_t i = 1;
  int key = kStep.at(name[0]);
  if (i < name.size() && name[i] == '#')
    ++key, ++i;
  else if (i < name.size() && name[i] == 'b' && i + 1 < name.size())
    --key, ++i;
  // A digit must stand here, so a negative octave such as "c-1" is refused and stoi has a number
  // to read.
  if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) Fail(t, "no octave");
  return key + 12 * (std::stoi(name.substr(i)) + 1);  // c4 is 60
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  Score Run() {
    Score score;
    while (pos_ < t_.size()) {
      const Token& w = t_[pos_++];
      if (w.text == "tempo") {
        score.tempo_bpm = Number();
      } else if (w.text == "define") {
        // Copied before Block moves on. Defining a name again replaces the earlier words, and a
        // phrase may use one defined after it, because "@" is looked up only when played.
        const std::string name = Next().text;
        defines_[name] = Block();
      } else if (w.text == "part") {
        score.parts.push_back(PartHeader());
        Part& p = score.parts.back();
        // Velocity belongs to the parser, not the part, so without this reset a part would start
        // with whatever the one before it left.
        velocity_ = 90;
        while (pos_ < t_.size() && t_[pos_].text != "part") Play(p, t_[pos_++]);
      } else {
        Fail(w, "expected tempo, define or part");
      }
    }
    // Must come before front(), which needs at least one part.
    if (score.parts.empty()) throw std::runtime_error("tune has no parts");
    score.length = score.parts.front().length;
    for (const Part& p : score.parts)
      if (p.length != score.length)
        throw std::runtime_error("part " + p.name + " is " + std::to_string(p.length) +
                                 " ticks, the first part " + std::to_string(score.length));
    // All parts have the same length by now, so one check covers them all.
    if (score.length % (kUnitsPerBar * kTicksPerUnit) != 0)
      throw std::runtime_error("tune does not end on a bar line");
    return score;
  }

 private:
  const Token& Next() {
    if (pos_ >= t_.size()) throw std::runtime_error("tune ends too soon");
    return t_[pos_++];
  }
  int Number() {
    const Token& w = Next();
    try {
      return std::stoi(w.text);
    } catch (const std::exception&) {
      // Fail does not return, so this path needs no value.
      Fail(w, "expected a number");
    }
  }
  // Tokens between "{" and the matching "}".
  std::vector<Token> Block() {
    // Next has already stepped past the word, so the one to report is at pos_ - 1.
    if (Next().text != "{") Fail(t_[pos_ - 1], "expected {");
    std::vector<Token> body;
    int depth = 1;
    while (true) {
      const Token& w = Next();
      if (w.text == "{") ++depth;
      // Only the brace that brings depth to 0 is dropped. From "{ a { b } c }" the body is "a { b
      // } c": inner braces stay, because PlayAll needs them to find nested repeats.
      if (w.text == "}" && --depth == 0) return body;
      body.push_back(w);
    }
  }

  Part PartHeader() {
    Part p;
    p.name = Next().text;
    // Settings may come in any order, and the last of a repeated one wins. The first word that is
    // no setting ends the header and stays unread for Play.
    while (pos_ < t_.size()) {
      const std::string& k = t_[pos_].text;
      if (k == "channel")
        ++pos_, p.channel = Number();
      else if (k == "program")
        ++pos_, p.program = Number();
      else if (k == "volume")
        ++pos_, p.volume = Number();
      else if (k == "pan")
        ++pos_, p.pan = Number();
      else if (k == "reverb")
        ++pos_, p.reverb = Number();
      else if (k == "legato")
        ++pos_, p.legato = true;
      else
        break;
    }
    return p;
  }

  // Plays words from a stored list instead of from t_. It must handle "repeat" itself, because
  // Play would read the count and block at pos_, which has nothing to do with this list.
  void PlayAll(Part& p, const std::vector<Token>& body) {
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i].text == "repeat") {
        // Nested repeats inside defines: gather the block by hand.
        if (i + 2 >= body.size() || body[i + 2].text != "{") Fail(body[i], "repeat N { ... }");
        const int n = std::stoi(body[i + 1].text);
        std::vector<Token> inner;
        int depth = 1;
        size_t j = i + 3;
        for (; j < body.size(); ++j) {
          if (body[j].text == "{") ++depth;
          if (body[j].text == "}" && --depth == 0) break;
          inner.push_back(body[j]);
        }
        if (j >= body.size()) Fail(body[i], "unclosed repeat");
        for (int k = 0; k < n; ++k) PlayAll(p, inner);
        // Lands on the closing brace, and the loop's ++i steps past it. In "repeat 2 { d4:2 }
        // e4:2" j is 4, so the next word played is number 5.
        i = j;
      } else {
        Play(p, body[i]);
      }
    }
  }

  void Play(Part& p, const Token& w) {
    const std::string& s = w.text;
    if (s == "|") {
      // Counts from the start of the part, so a bar sign inside a repeated phrase is checked again
      // on each pass.
      if (p.length % (kUnitsPerBar * kTicksPerUnit) != 0) Fail(w, "bar does not add up");
      return;
    }
    if (s == "repeat") {
      const int n = Number();
      // The block is read before the loop, so pos_ ends up behind it even when the count is 0.
      const std::vector<Token> body = Block();
      for (int k = 0; k < n; ++k) PlayAll(p, body);
      return;
    }
    if (s[0] == '@') {
      auto it = defines_.find(s.substr(1));
      if (it == defines_.end()) Fail(w, "no such phrase");
      PlayAll(p, it->second);
      return;
    }
    if (s[0] == 'v' && s.size() > 1 && std::isdigit(static_cast<unsigned char>(s[1]))) {
      // Stays in force until the next "v" word or part, also across the passes of a repeat and
      // after a phrase ends.
      velocity_ = std::stoi(s.substr(1));
      return;
    }
    const size_t colon = s.find(':');
    if (colon == std::string::npos) Fail(w, "expected note:length");
    const int units = std::stoi(s.substr(colon + 1));
    if (units <= 0) Fail(w, "length must be positive");
    const int ticks = units * kTicksPerUnit;
    const std::string keys = s.substr(0, colon);
    if (keys != "r") {
      std::istringstream chord(keys);
      std::string one;
      while (std::getline(chord, one, '+'))
        p.notes.push_back({p.length, ticks, Key(w, one), velocity_});
    }
    // Moves on once per word: the notes of "c4+e4+g4:8" share one start and length, and a rest
    // does nothing but this.
    p.length += ticks;
  }

  // Not changed after construction, so references to its words stay valid while pos_ moves.
  std::vector<Token> t_;
  size_t pos_ = 0;
  int velocity_ = 90;
  std::map<std::string, std::vector<Token>> defines_;
};

}  // namespace

Score ParseScore(const std::string& text) { return Parser(Tokenize(text)).Run(); }

double Seconds(const Score& score) {
  // The cast comes first to keep the fraction of a quarter. Sixteen quarters at tempo 140 last 16
  // * 60 / 140, about 6.86 seconds.
  return static_cast<double>(score.length) / kTicksPerQuarter * 60.0 / score.tempo_bpm;
}

}  // namespace tilkana::assets
