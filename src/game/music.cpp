// SPDX-License-Identifier: MIT
// The round's tune plays again each time it reports a successful end.
#include "game/form.h"

namespace tilkana {

void TForm1::MediaPlayer1Notify() {
  if (MediaPlayer1.GetNotifyValue() == NotifyValue::nvSuccessful) MediaPlayer1.Play();
}

}  // namespace tilkana
