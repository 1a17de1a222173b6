// SPDX-License-Identifier: MIT
// The round's tune: opened as a round is set up, and played again each time
// it reports a successful end.
#include "game/form.h"

namespace tilkana {

void TForm1::OpenRoundTune() {
  if (Options.MusicMode == 0) return;
  MediaPlayer1.Notify = false;
  MediaPlayer1.FileName = DataPath(Options.MusicMode == 1 ? "mus/01g.mid" : "mus/01.mid");
  MediaPlayer1.Open();
}

void TForm1::MediaPlayer1Notify() {
  if (MediaPlayer1.GetNotifyValue() == NotifyValue::nvSuccessful) MediaPlayer1.Play();
}

}  // namespace tilkana
