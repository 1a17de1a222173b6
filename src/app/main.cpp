// Program entry: the platform, the main form, the message loop.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "app/run.h"
#include "platform/sdl_face.h"

namespace {

constexpr const char* kUsage =
    "Usage: tilkana [--help | --version | --questions DIR]\n"
    "A kanji quiz: a large kanji is cut into shuffled tiles; pick it among four\n"
    "look-alikes before the clock runs out.\n"
    "Keys: arrows or keypad to move, Z to confirm, X to step back.\n"
    "  --questions DIR  play the question files 00.rem to 03.rem of DIR this time\n";

}  // namespace

int main(int argc, char** argv) {
  std::string questionsDir;
  if (argc == 3 && std::strcmp(argv[1], "--questions") == 0 && argv[2][0] != '\0') {
    questionsDir = argv[2];
  } else if (argc > 1) {
    if (std::strcmp(argv[1], "--version") == 0) {
      std::printf("tilkana %s\n", TILKANA_VERSION);
      return 0;
    }
    std::fputs(kUsage, std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  std::unique_ptr<tilkana::SdlFace> sdl;
  try {
    sdl = tilkana::MakeSdlFace();
  } catch (...) {
    return tilkana::ReportStartFailure(std::current_exception());
  }
  return tilkana::RunApplication(sdl->Get(),
                                 [&](tilkana::TForm1& form) { form.QuestionsDir = questionsDir; });
}
