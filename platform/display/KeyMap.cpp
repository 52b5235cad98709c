/*
 * Turns SDL scancodes, which name physical keys, into the virtual keys of the window layer, and
 * tells which keys are left to text input. TSdlBackend::OnKey asks TypesText first and drops a key
 * whose characters will arrive as text, unless Ctrl or Alt is held. What remains goes through
 * VirtualKeyOf, where 0 makes OnKey ignore the key. Both functions keep no state and lean on the
 * order of SDL's scancodes for their range checks.
 */
#include "platform/display/KeyMap.h"

#include "platform/win/Input.h"

UINT VirtualKeyOf(SDL_Scancode sc, bool numLock) {
  // Num Lock off is settled first, because the ranges below take no notice of it: KP_7 leaves here
  // as VK_HOME, while with Num Lock on it becomes VK_NUMPAD0 + 1 + 6, the keypad's 7.
  if (!numLock) {
    switch (sc) {
      case SDL_SCANCODE_KP_7:
        return VK_HOME;
      case SDL_SCANCODE_KP_8:
        return VK_UP;
      case SDL_SCANCODE_KP_9:
        return VK_PRIOR;
      case SDL_SCANCODE_KP_4:
        return VK_LEFT;
      case SDL_SCANCODE_KP_5:
        return VK_CLEAR;
      case SDL_SCANCODE_KP_6:
        return VK_RIGHT;
      case SDL_SCANCODE_KP_1:
        return VK_END;
      case SDL_SCANCODE_KP_2:
        return VK_DOWN;
      case SDL_SCANCODE_KP_3:
        return VK_NEXT;
      case SDL_SCANCODE_KP_0:
        return VK_INSERT;
      case SDL_SCANCODE_KP_PERIOD:
        return VK_DELETE;
      default:
        break;
    }
  }
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  // SDL numbers 0 after 9, but the character codes have '0' before '1', so this range stops at 9
  // and both zeros, this one and the keypad's, have their own cases below.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_RETURN:
      return VK_RETURN;
    case SDL_SCANCODE_KP_ENTER:
      return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
      return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
      return VK_BACK;
    case SDL_SCANCODE_TAB:
      return VK_TAB;
    case SDL_SCANCODE_SPACE:
      return VK_SPACE;
    case SDL_SCANCODE_MINUS:
      return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS:
      return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET:
      return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET:
      return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH:
      return VK_OEM_5;
    case SDL_SCANCODE_SEMICOLON:
      return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE:
      return VK_OEM_7;
    case SDL_SCANCODE_GRAVE:
      return VK_OEM_3;
    case SDL_SCANCODE_COMMA:
      return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD:
      return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
      return VK_OEM_2;
    case SDL_SCANCODE_CAPSLOCK:
      return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN:
      return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK:
      return VK_SCROLL;
    case SDL_SCANCODE_PAUSE:
      return VK_PAUSE;
    case SDL_SCANCODE_INSERT:
      return VK_INSERT;
    case SDL_SCANCODE_HOME:
      return VK_HOME;
    case SDL_SCANCODE_PAGEUP:
      return VK_PRIOR;
    case SDL_SCANCODE_DELETE:
      return VK_DELETE;
    case SDL_SCANCODE_END:
      return VK_END;
    case SDL_SCANCODE_PAGEDOWN:
      return VK_NEXT;
    case SDL_SCANCODE_RIGHT:
      return VK_RIGHT;
    case SDL_SCANCODE_LEFT:
      return VK_LEFT;
    case SDL_SCANCODE_DOWN:
      return VK_DOWN;
    case SDL_SCANCODE_UP:
      return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return VK_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE:
      return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS:
      return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS:
      return VK_ADD;
    case SDL_SCANCODE_KP_0:
      return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD:
      return VK_DECIMAL;
    case SDL_SCANCODE_APPLICATION:
      return VK_APPS;
    // Left and right share one code, so the side is lost here.
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return VK_CONTROL;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return VK_SHIFT;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return VK_MENU;
    case SDL_SCANCODE_LGUI:
      return VK_LWIN;
    case SDL_SCANCODE_RGUI:
      return VK_RWIN;
    default:
      return 0;
  }
}

// In SDL's numbering A to Z, 1 to 9 and 0 follow each other without a gap. Return, Escape,
// Backspace and Tab lie between 0 and Space, so they fall outside both ranges and stay keys.
bool TypesText(SDL_Scancode sc, bool numLock) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_0) return true;                // letters and digits
  if (sc >= SDL_SCANCODE_SPACE && sc <= SDL_SCANCODE_SLASH) return true;        // space and punctuation
  if (sc >= SDL_SCANCODE_KP_DIVIDE && sc <= SDL_SCANCODE_KP_PLUS) return true;  // / * - +
  // With Num Lock off these keys move the caret or edit, so they have to arrive as keys.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_PERIOD) return numLock;
  return false;
}
