// SPDX-License-Identifier: MIT
// ALSA's messages about a missing sound card stay off the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <alsa/asoundlib.h>

#include <cstdio>
#include <string>

#include "platform/sdl/alsa_quiet.h"

namespace tilkana {
namespace {

// What fd 2 receives while f runs.
template <typename F>
std::string Stderr(F f) {
  std::fflush(stderr);
  FILE* sink = std::tmpfile();
  const int saved = dup(2);
  dup2(fileno(sink), 2);
  f();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string text;
  std::rewind(sink);
  for (int c; (c = std::fgetc(sink)) != EOF;) text += static_cast<char>(c);
  std::fclose(sink);
  return text;
}

TEST(AlsaQuiet, OpeningAMissingCardPrintsNothing) {
  QuietAlsa();
  int err = 0;
  const std::string printed = Stderr([&] {
    snd_pcm_t* pcm = nullptr;
    err = snd_pcm_open(&pcm, "hw:CARD=TilkanaNoSuchCard", SND_PCM_STREAM_PLAYBACK, 0);
    if (err == 0) snd_pcm_close(pcm);
  });
  EXPECT_LT(err, 0);
  EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace tilkana
