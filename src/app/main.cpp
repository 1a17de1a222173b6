// SPDX-License-Identifier: MIT
// Program entry: the command line, the platform, the main form's life.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "app/settings.h"
#include "base/atomic_file.h"
#include "game/form.h"
#include "base/paths.h"
#include "gfx/icon.h"
#include "platform/process.h"
#include "platform/sdl/sdl_face.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/translate.h"

int main(int argc, char** argv) {
  // Before anything can fail, so that every message, --help's too, is in the
  // player's language.
  tilkana::StartTranslation(tilkana::FindLocaleDir(tilkana::RunningExecutable()));
  const tilkana::CommandLine cl =
      tilkana::ParseCommandLine(tilkana::CommandLineArguments(argc, argv), TILKANA_VERSION);
  if (cl.exitStatus >= 0) {
    std::fputs(cl.out.c_str(), stdout);
    std::fputs(cl.err.c_str(), stderr);
    return cl.exitStatus;
  }
  // A file write waiting for a folder another program keeps locked ends
  // when SIGTERM, SIGINT or SIGHUP asks the game to close.
  tilkana::SetLockWaitStop(&tilkana::CloseSignalled);
  tilkana::RunSettings settings;
  std::unique_ptr<tilkana::SdlFace> sdl;
  try {
    sdl = tilkana::MakeSdlFace({tilkana::kIconBmp, tilkana::kIconBmpSize});
  } catch (...) {
    return tilkana::ReportStartFailure(std::current_exception());
  }
  return tilkana::RunApplication(
      sdl->Get(),
      [&](tilkana::TForm1& form) {
        form.PictureLanguage = tilkana::CurrentLanguage();
        settings.Apply(cl, form);
      },
      [&](tilkana::TForm1& form) { settings.Keep(form); });
}
