// Program entry: the platform, the main form, the message loop.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/app_title.h"
#include "app/command_line.h"
#include "app/form.h"
#include "app/run.h"
#include "app/settings.h"
#include "platform/sdl_face.h"

int main(int argc, char** argv) {
  const tilkana::CommandLine cl =
      tilkana::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), TILKANA_VERSION);
  if (cl.exitStatus >= 0) {
    std::fputs(cl.out.c_str(), stdout);
    std::fputs(cl.err.c_str(), stderr);
    return cl.exitStatus;
  }
  try {
    tilkana::RunSettings settings;
    const auto sdl = tilkana::MakeSdlFace();
    tilkana::TForm1 form(sdl->Get());
    settings.Apply(cl, form);
    tilkana::CreateForm(form);
    tilkana::RunMessageLoop(form);
    form.FormDestroy();
    settings.Keep(form);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", tilkana::kApplicationTitle, e.what());
  }
  return 0;
}
