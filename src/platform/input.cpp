#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <utility>

#include "platform/display_internal.h"
#include "platform/hooks_internal.h"
#include "platform/input_internal.h"
#include "platform/system_internal.h"

namespace {
constexpr int kKeys = 256;
constexpr int kButtons = 4;  // 1 left, 2 right, 3 middle
constexpr int kPorts = 2;
constexpr size_t kTypedLimit = 64;  // presses kept for NextKeyPressed when nobody reads them
constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;

struct TJoystickPort {
  SDL_Joystick* device = nullptr;
  bool scripted = false;
  bool scriptedPresent = false;
  double x = 0, y = 0;
  uint32_t buttons = 0;
};

struct TInputState {
  std::array<bool, kKeys> keyDown{};
  // A tap shorter than a frame still reads as down: a press not yet seen held stays down for
  // IsKeyDown until the frame it was first read in ends, and at most two flips after it came.
  std::array<int, kKeys> tapFlipsLeft{};
  std::array<bool, kKeys> pressSeen{};
  std::array<int, kKeys> keyPresses{};
  std::deque<int> typed;
  std::array<bool, kButtons> buttonDown{};
  std::array<int, kButtons> buttonClicks{};
  std::array<TMousePress, kButtons> presses{};  // of each button while it is held
  int pressesSoFar = 0;
  int framesShown = 0;  // flips so far
  int mouseX = 0, mouseY = 0;
  bool warped = false;  // the last SetMousePosition, until the pointer really moves
  std::array<TJoystickPort, kPorts> ports{};
  // Reading the display's events costs a round of system calls, and the game asks for input
  // many times a frame (a key-hit test asks every key): the display is read at most once a
  // millisecond, and again at each flip.
  uint64_t pumpedAt = 0;
  bool pumpDue = true;
};
TInputState gInput;

// Windows virtual-key code of a key by its position on the keyboard; 0 for keys the game has no code for.
int VirtualKey(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_PRINTSCREEN: return 44;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_LGUI: return 91;
    case SDL_SCANCODE_RGUI: return 92;
    case SDL_SCANCODE_APPLICATION: return 93;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    case SDL_SCANCODE_LSHIFT: return 160;
    case SDL_SCANCODE_RSHIFT: return 161;
    case SDL_SCANCODE_LCTRL: return 162;
    case SDL_SCANCODE_RCTRL: return 163;
    case SDL_SCANCODE_LALT: return 164;
    case SDL_SCANCODE_RALT: return 165;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;
    default: return 0;
  }
}

int GameButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

// The letterboxed 1024x768 picture inside the window: scale and top-left corner in window units.
bool GameArea(SDL_Window* window, double& scale, double& left, double& top) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return false;
  scale = std::min(static_cast<double>(w) / kGameWidth, static_cast<double>(h) / kGameHeight);
  left = (w - kGameWidth * scale) / 2;
  top = (h - kGameHeight * scale) / 2;
  return scale > 0;
}

// A point of a mouse event in game coordinates. SDL hands a window renderer that has a logical
// size (the GPU path) its events in that size, which is the game's; without one (the software
// path) they come in window units, and the letterboxed picture is found in them here.
bool EventPointInGame(int ex, int ey, int& x, int& y) {
  SDL_Window* window = FindGameWindow();
  int logicalW = 0, logicalH = 0;
  if (SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr)
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  double scale = 1, left = 0, top = 0;
  if (logicalW <= 0 && window && !GameArea(window, scale, left, top)) return false;
  x = static_cast<int>((ex - left) / scale);
  y = static_cast<int>((ey - top) / scale);
  return true;
}

// The pointer where a mouse event says it is. The event a warp of ours causes comes back through
// the rounding of two mappings: the pointer stays exactly where it was put until it really moves.
void PointerAt(int ex, int ey) {
  int x = 0, y = 0;
  if (!EventPointInGame(ex, ey, x, y)) return;
  if (gInput.warped && std::abs(x - gInput.mouseX) <= 1 && std::abs(y - gInput.mouseY) <= 1) return;
  gInput.warped = false;
  InputMouseMoveEvent(x, y);
}

void OpenJoystick(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (auto& port : gInput.ports)
    if (port.device && SDL_JoystickInstanceID(port.device) == id) return;
  for (auto& port : gInput.ports)
    if (!port.device) {
      port.device = SDL_JoystickOpen(deviceIndex);
      return;
    }
}

void CloseJoystick(SDL_JoystickID id) {
  for (auto& port : gInput.ports)
    if (port.device && SDL_JoystickInstanceID(port.device) == id) {
      SDL_JoystickClose(port.device);
      port.device = nullptr;
    }
}

void ForgetTaps() {
  gInput.tapFlipsLeft.fill(0);
  gInput.pressSeen.fill(false);
}

void ForgetHeldInput() {
  gInput.keyDown.fill(false);
  ForgetTaps();
  gInput.buttonDown.fill(false);
}

const TJoystickPort* Port(int port) {
  if (port < 0 || port >= kPorts) return nullptr;
  PollEvents();
  const TJoystickPort& p = gInput.ports[port];
  if (p.scripted) return p.scriptedPresent ? &p : nullptr;
  if (!p.device) return nullptr;
  // A stick is read afresh at each look, which costs little, unlike the display's events.
  SDL_JoystickUpdate();
  return &p;
}

// Both ends exactly -1 and +1, the centre exactly 0.
double NormalisedAxis(int16_t raw) { return raw >= 0 ? raw / 32767.0 : raw / 32768.0; }

double Axis(int portIndex, bool vertical) {
  const TJoystickPort* p = Port(portIndex);
  if (!p) return 0.0;
  if (p->scripted) return std::clamp(vertical ? p->y : p->x, -1.0, 1.0);
  // A pushed hat wins over the stick.
  const uint8_t hat = SDL_JoystickNumHats(p->device) > 0 ? SDL_JoystickGetHat(p->device, 0) : SDL_HAT_CENTERED;
  if (vertical) {
    if (hat & SDL_HAT_UP) return -1.0;
    if (hat & SDL_HAT_DOWN) return 1.0;
  } else {
    if (hat & SDL_HAT_LEFT) return -1.0;
    if (hat & SDL_HAT_RIGHT) return 1.0;
  }
  const int axis = vertical ? 1 : 0;
  if (SDL_JoystickNumAxes(p->device) <= axis) return 0.0;
  return NormalisedAxis(SDL_JoystickGetAxis(p->device, axis));
}
}  // namespace

void InputStart() {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenJoystick(i);
}

void InputKeyEvent(int key, bool down, bool repeat) {
  if (key <= 0 || key >= kKeys) return;
  if (down && !repeat && !gInput.keyDown[key]) {
    ++gInput.keyPresses[key];
    gInput.tapFlipsLeft[key] = 2;
    gInput.pressSeen[key] = false;
    if (gInput.typed.size() < kTypedLimit) gInput.typed.push_back(key);
  }
  // A press already seen while held needs no tap.
  if (!down && gInput.pressSeen[key]) gInput.tapFlipsLeft[key] = 0;
  gInput.keyDown[key] = down;
}

void InputMouseButtonEvent(int button, bool down) {
  if (button <= 0 || button >= kButtons) return;
  if (down && !gInput.buttonDown[button]) {
    ++gInput.buttonClicks[button];
    gInput.presses[button] = {++gInput.pressesSoFar, gInput.mouseX, gInput.mouseY, 0};
  }
  gInput.buttonDown[button] = down;
}

void InputMouseMoveEvent(int x, int y) {
  gInput.mouseX = std::clamp(x, 0, kGameWidth - 1);
  gInput.mouseY = std::clamp(y, 0, kGameHeight - 1);
}

void InputScriptJoystick(int port, bool present, double x, double y, uint32_t buttons) {
  if (port < 0 || port >= kPorts) return;
  TJoystickPort& p = gInput.ports[port];
  p.scripted = true;
  p.scriptedPresent = present;
  p.x = x;
  p.y = y;
  p.buttons = buttons;
}

void InputReset() {
  for (auto& port : gInput.ports) {
    port.scripted = false;
    port.scriptedPresent = false;
  }
  ClearKeyState();
  gInput.mouseX = gInput.mouseY = 0;
  gInput.warped = false;
}

void PollEvents() {
  HooksApplyScriptedInput();
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  const uint64_t now = SDL_GetTicks64();
  if (gInput.pumpDue || now != gInput.pumpedAt) {
    SDL_PumpEvents();
    gInput.pumpDue = false;
    gInput.pumpedAt = now;
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        InputKeyEvent(VirtualKey(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // A press goes down where the button did, not where the pointer has gone since.
        PointerAt(e.button.x, e.button.y);
        InputMouseButtonEvent(GameButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEMOTION:
        PointerAt(e.motion.x, e.motion.y);
        break;
      case SDL_JOYDEVICEADDED:
        OpenJoystick(e.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        CloseJoystick(e.jdevice.which);
        break;
      case SDL_WINDOWEVENT:
        // Keys released while another window had the keyboard would stay down for good.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ForgetHeldInput();
        break;
      default:  // a close request is not acted upon
        break;
    }
  }
  RepaintUncoveredWindow();
}

int KeyPressCount(int key) {
  if (key <= 0 || key >= kKeys) return 0;
  PollEvents();
  return std::exchange(gInput.keyPresses[key], 0);
}

bool IsKeyDown(int key) {
  PollEvents();
  if (key <= 0 || key >= kKeys) return false;
  const bool down = gInput.keyDown[key] || gInput.tapFlipsLeft[key] > 0;
  if (down) gInput.pressSeen[key] = true;
  return down;
}

void InputFrameEnded() {
  ++gInput.framesShown;
  gInput.pumpDue = true;
  for (int button = 1; button < kButtons; ++button)
    if (gInput.buttonDown[button]) ++gInput.presses[button].framesShown;
  for (int key = 0; key < kKeys; ++key) {
    int& left = gInput.tapFlipsLeft[key];
    if (left > 0 && (gInput.pressSeen[key] || --left == 0)) left = 0;
  }
}

void ClearKeyState() {
  gInput.keyDown.fill(false);
  ForgetTaps();
  gInput.keyPresses.fill(0);
  gInput.typed.clear();
  gInput.buttonDown.fill(false);
  gInput.buttonClicks.fill(0);
}

int NextKeyPressed() {
  PollEvents();
  if (gInput.typed.empty()) return 0;
  const int key = gInput.typed.front();
  gInput.typed.pop_front();
  return key;
}

int GetMouseX() {
  PollEvents();
  return gInput.mouseX;
}

int GetMouseY() {
  PollEvents();
  return gInput.mouseY;
}

int MouseClickCount(int button) {
  if (button <= 0 || button >= kButtons) return 0;
  PollEvents();
  return std::exchange(gInput.buttonClicks[button], 0);
}

bool IsMouseButtonDown(int button) {
  PollEvents();
  return button > 0 && button < kButtons && gInput.buttonDown[button];
}

int FramesShown() { return gInput.framesShown; }

TMousePress HeldMousePress(int button) {
  if (!IsMouseButtonDown(button)) return {};
  return gInput.presses[button];
}

void SetMousePosition(int x, int y) {
  InputMouseMoveEvent(x, y);
  SDL_Window* window = FindGameWindow();
  double scale = 1, left = 0, top = 0;
  if (!window || !GameArea(window, scale, left, top)) return;
  gInput.warped = true;
  SDL_WarpMouseInWindow(window, static_cast<int>(left + gInput.mouseX * scale + 0.5),
                        static_cast<int>(top + gInput.mouseY * scale + 0.5));
}

void HideMouseCursor() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMouseCursor() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

int JoystickCount() {
  int count = 0;
  for (int port = 0; port < kPorts; ++port)
    if (Port(port)) ++count;
  return count;
}

bool IsJoyButtonDown(int button, int port) {
  const TJoystickPort* p = Port(port);
  if (!p || button < 0 || button > 31) return false;
  if (p->scripted) return (p->buttons >> button) & 1u;
  return button < SDL_JoystickNumButtons(p->device) && SDL_JoystickGetButton(p->device, button);
}

int JoyButtonCount(int port) {
  const TJoystickPort* p = Port(port);
  if (!p) return 0;
  return p->scripted ? 32 : std::min(32, SDL_JoystickNumButtons(p->device));
}

double JoyAxisX(int port) { return Axis(port, false); }
double JoyAxisY(int port) { return Axis(port, true); }
