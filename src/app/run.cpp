#include "app/run.h"

#include <exception>

#include "app/app_title.h"

namespace tilkana {

namespace {

template <typename F>
bool ShowingErrors(Platform& p, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    p.dialogs.ShowError(kApplicationTitle, e.what());
  } catch (...) {
    p.dialogs.ShowError(kApplicationTitle, "");
  }
  return false;
}

}  // namespace

void CreateForm(TForm1& form) {
  ShowingErrors(form.P, [&] { form.FormCreate(); });
}

bool RunMessageLoopOnce(TForm1& form) {
  Platform& p = form.P;
  p.window.ProcessMessages();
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

}  // namespace tilkana
