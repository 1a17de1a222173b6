// SPDX-License-Identifier: MIT
// Keys by scancode, so the keypad keys count with NumLock off too; the
// letters follow the keyboard layout. A game controller is read by its standard
// mapping, anything else as a plain joystick.
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <cstdlib>

namespace tilkana {

namespace {

// The system's own codes for a missing and an unplugged joystick.
constexpr int kJoyErrParms = 165;
constexpr int kJoyErrUnplugged = 167;

SDL_Scancode ScancodeOf(VKey key) {
  switch (key) {
    case VKey::Numpad8:
      return SDL_SCANCODE_KP_8;
    case VKey::Up:
      return SDL_SCANCODE_UP;
    case VKey::Numpad2:
      return SDL_SCANCODE_KP_2;
    case VKey::Down:
      return SDL_SCANCODE_DOWN;
    case VKey::Numpad4:
      return SDL_SCANCODE_KP_4;
    case VKey::Left:
      return SDL_SCANCODE_LEFT;
    case VKey::Numpad6:
      return SDL_SCANCODE_KP_6;
    case VKey::Right:
      return SDL_SCANCODE_RIGHT;
    case VKey::Z:
      return SDL_GetScancodeFromKey(SDLK_z);
    case VKey::X:
      return SDL_GetScancodeFromKey(SDLK_x);
    case VKey::Return:
      return SDL_SCANCODE_RETURN;
    case VKey::KeypadEnter:
      return SDL_SCANCODE_KP_ENTER;
    case VKey::Space:
      return SDL_SCANCODE_SPACE;
    case VKey::Escape:
      return SDL_SCANCODE_ESCAPE;
    case VKey::S:
      return SDL_GetScancodeFromKey(SDLK_s);
    case VKey::P:
      return SDL_GetScancodeFromKey(SDLK_p);
    case VKey::D:
      return SDL_GetScancodeFromKey(SDLK_d);
    case VKey::L:
      return SDL_GetScancodeFromKey(SDLK_l);
    case VKey::Tab:
      return SDL_SCANCODE_TAB;
  }
  return SDL_SCANCODE_UNKNOWN;
}

uint32_t AxisToPos(int v) { return static_cast<uint32_t>(std::clamp(v, -32768, 32767) + 32768); }

// The pad decides when it is pushed; the stick otherwise.
int Steer(int stick, bool low, bool high) {
  if (low != high) return low ? -32768 : 32767;
  return stick;
}

}  // namespace

SdlInput::SdlInput() {
  // The game reads the stick once a frame and updates it then; left to SDL,
  // every message pump of every 5 ms wait would poll the devices too.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  joystickSystem_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
  if (!joystickSystem_ || SDL_NumJoysticks() < 1) return;
  if (SDL_IsGameController(0)) controller_.reset(SDL_GameControllerOpen(0));
  if (!controller_) joystick_.reset(SDL_JoystickOpen(0));
}

SdlInput::~SdlInput() {
  controller_.reset();
  joystick_.reset();
  if (joystickSystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::KeyHeld(VKey key) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  const SDL_Scancode sc = ScancodeOf(key);
  const bool down = state != nullptr && sc > SDL_SCANCODE_UNKNOWN && sc < count && state[sc] != 0;
  if (key != VKey::Return && key != VKey::KeypadEnter) return down;
  // Alt+Enter switches the screen mode (the window's own key): that press
  // confirms nothing, even once Alt is let go first.
  bool& withAlt = enterWithAlt_[key == VKey::Return ? 0 : 1];
  if (!down) withAlt = false;
  if (down && (SDL_GetModState() & KMOD_ALT) != 0) withAlt = true;
  return down && !withAlt;
}

int SdlInput::JoyGetDevCaps(JoyCaps& caps) {
  if (!controller_ && !joystick_) return kJoyErrParms;
  caps = JoyCaps{0, 65535, 0, 65535};
  return 0;
}

int SdlInput::JoyGetPos(JoyInfo& info) {
  if (controller_) {
    SDL_GameController* c = controller_.get();
    if (!SDL_GameControllerGetAttached(c)) return kJoyErrUnplugged;
    SDL_GameControllerUpdate();
    auto button = [c](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(c, b) != 0;
    };
    const int x =
        Steer(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
              button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    const int y =
        Steer(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY),
              button(SDL_CONTROLLER_BUTTON_DPAD_UP), button(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    info.wXpos = AxisToPos(x);
    info.wYpos = AxisToPos(y);
    info.wButtons = (button(SDL_CONTROLLER_BUTTON_A) ? JOY_BUTTON1 : 0u) |
                    (button(SDL_CONTROLLER_BUTTON_B) ? JOY_BUTTON2 : 0u) |
                    (button(SDL_CONTROLLER_BUTTON_Y) ? JOY_BUTTON3 : 0u);
    return 0;
  }
  if (joystick_) {
    SDL_Joystick* j = joystick_.get();
    if (!SDL_JoystickGetAttached(j)) return kJoyErrUnplugged;
    SDL_JoystickUpdate();
    const int axes = SDL_JoystickNumAxes(j);
    const Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
    const int x =
        Steer(axes > 0 ? SDL_JoystickGetAxis(j, 0) : 0, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT);
    const int y =
        Steer(axes > 1 ? SDL_JoystickGetAxis(j, 1) : 0, hat & SDL_HAT_UP, hat & SDL_HAT_DOWN);
    info.wXpos = AxisToPos(x);
    info.wYpos = AxisToPos(y);
    info.wButtons = (SDL_JoystickGetButton(j, 0) ? JOY_BUTTON1 : 0u) |
                    (SDL_JoystickGetButton(j, 1) ? JOY_BUTTON2 : 0u) |
                    (SDL_JoystickGetButton(j, 3) ? JOY_BUTTON3 : 0u);
    return 0;
  }
  return kJoyErrParms;
}

}  // namespace tilkana
