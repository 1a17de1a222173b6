// SPDX-License-Identifier: MIT
// System libraries that keep a few bytes to the end of the process: not our
// leaks, and they would fail every sanitized run that draws text or opens a
// window.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TILKANA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TILKANA_ASAN)
extern "C" const char* __lsan_default_suppressions() {
  // fontconfig 2.14 drops a few bytes while parsing its own configuration;
  // SDL's X11 start-up asks D-Bus for the screensaver and input methods.
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
#endif
