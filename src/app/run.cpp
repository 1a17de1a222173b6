// SPDX-License-Identifier: MIT
#include "app/run.h"

#include <cstdio>
#include <string>

#include "app/app_title.h"
#include "platform/error.h"

namespace tilkana {

namespace {

struct Described {
  std::string text, detail;
};

// A thrown value that is not an error object shows as an empty message.
Described Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const GameError& e) {
    return {e.what(), e.detail()};
  } catch (const std::exception& e) {
    return {e.what(), {}};
  } catch (...) {
    return {};
  }
}

void PrintLine(const Described& d) {
  std::fprintf(stderr, "%s: %s\n", kApplicationTitle, WithDetail(d.text, d.detail).c_str());
  std::fflush(stderr);
}

template <typename F>
bool ShowingErrors(Platform& p, F&& f) {
  try {
    f();
    return true;
  } catch (...) {
    ShowErrorBox(p, std::current_exception());
  }
  return false;
}

}  // namespace

void ShowErrorBox(Platform& p, std::exception_ptr error) {
  const Described d = Describe(error);
  try {
    p.dialogs.ShowError(kApplicationTitle, d.text, d.detail);
  } catch (...) {
    PrintLine(d);
  }
}

int ReportStartFailure(std::exception_ptr error) {
  PrintLine(Describe(error));
  return 1;
}

void CreateForm(TForm1& form) {
  ShowingErrors(form.P, [&] { form.FormCreate(); });
}

bool RunMessageLoopOnce(TForm1& form) {
  Platform& p = form.P;
  ShowingErrors(p, [&] { p.window.ProcessMessages(); });
  if (p.window.CloseRequested()) return false;
  bool done = true;
  if (form.IdleHooked) ShowingErrors(p, [&] { form.AppIdle(done); });
  if (p.window.CloseRequested()) return false;
  if (done) p.window.WaitMessage();
  return true;
}

void RunMessageLoop(TForm1& form) {
  while (RunMessageLoopOnce(form)) {
  }
}

int RunApplication(Platform& p, const std::function<void(TForm1&)>& prepare,
                   const std::function<void(TForm1&)>& finish) {
  TForm1 form(p);
  if (prepare) prepare(form);
  CreateForm(form);
  int status = 0;
  try {
    RunMessageLoop(form);
  } catch (...) {
    ShowErrorBox(p, std::current_exception());
    status = 1;
  }
  // Saves only what FormCreate loaded, so a failed start keeps the file.
  if (!ShowingErrors(p, [&] { form.FormDestroy(); })) status = 1;
  // The player was told in a box; the status tells a script.
  if (form.SaveFailed) status = 1;
  if (finish) finish(form);
  return status;
}

}  // namespace tilkana
