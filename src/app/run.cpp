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

void RunMessageLoop(TForm1& form) {
  Platform& p = form.P;
  for (;;) {
    p.window.ProcessMessages();
    if (p.window.CloseRequested()) return;
    bool done = true;
    if (form.IdleHooked) ShowingErrors(p, [&] { form.AppIdle(done); });
    if (p.window.CloseRequested()) return;
    if (done) p.window.WaitMessage();
  }
}

}  // namespace tilkana
