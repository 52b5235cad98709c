/*
 * Connects one SDL window to the simulated screen in both directions. Pump turns desktop events
 * into Simulate calls, clipboard imports and activation changes; Present takes the screen's
 * damage, composes those rectangles into composed_ and copies them to the window's surface. Open
 * has to succeed before the rest is of use, and it installs a clipboard and a cursor hook that
 * call back into this object until the destructor removes them. Once lost_ is set, the methods
 * that would talk to the desktop return early.
 */
#include "platform/display/SdlBackend.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/display/DisplayLoss.h"
#include "platform/display/KeyMap.h"
#include "platform/rtl/String.h"
#include "platform/win/Backend.h"

namespace {

TSimButton ButtonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_RIGHT:
      return TSimButton::Right;
    case SDL_BUTTON_MIDDLE:
      return TSimButton::Middle;
    default:
      return TSimButton::Left;
  }
}

// An id without a case gets the arrow, 0 included, which OnCursor passes for a cursor with neither
// a standard id nor pixels.
SDL_SystemCursor SystemCursorOf(int id) {
  switch (id) {
    case 32513:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514:
      return SDL_SYSTEM_CURSOR_WAIT;
    case 32515:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648:
      return SDL_SYSTEM_CURSOR_NO;
    case 32649:
      return SDL_SYSTEM_CURSOR_HAND;
    case 32650:
      return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

// The hooks go first because they hold this object's pointer. The watch goes last, since freeing
// the cursor and window still uses the connection.
TSdlBackend::~TSdlBackend() {
  SetClipboardBridge(nullptr);
  SetCursorChangedHook(nullptr);
  if (cursor_) SDL_FreeCursor(cursor_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (watching_) StopWatchingDisplayConnection();
}

bool TSdlBackend::Open() {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window's surface in shared memory, updated by rectangles: a renderer behind it would upload
  // and draw the whole window for every caret blink.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The desktop the environment names, and no other: a display that cannot be opened is an error,
  // not a reason to try another video driver.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A driver chosen by the user in SDL_VIDEODRIVER stands; otherwise X11 wins when both displays
  // are named.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    if (x11 && *x11)
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    else if (wayland && *wayland)
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Asks which driver SDL really started, as SDL_VIDEODRIVER may have overruled the choice above;
  // the watch is for Xlib only.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "x11") {
    WatchDisplayConnection();
    watching_ = true;
  }
  TSurface* screen = ScreenSurface();
  int width = screen->Width(), height = screen->Height();
  SDL_Rect usable;
  // A screen of 1920 by 1200 on a desktop with 1920 by 1160 usable opens a window of 1920 by 1160.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  window_ = SDL_CreateWindow("Trenvik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  // Presents copy the damaged rectangles into the window's own surface: nothing else is redrawn.
  if (!SDL_GetWindowSurface(window_)) return false;
  wakeEvent_ = SDL_RegisterEvents(1);
  // The window may have come out at another size than asked for, and the screen follows it so that
  // the two stay 1:1.
  SDL_GetWindowSize(window_, &width, &height);
  if (width != screen->Width() || height != screen->Height()) SetScreenSize(width, height);
  composed_ = std::make_unique<TSurface>(width, height);
  SDL_StartTextInput();

  // Both strings are set before the desktop gets the text, so the clipboard event this causes
  // finds its own text in ImportDesktopClipboard and stops there.
  SetClipboardBridge([this](const String& text) {
    if (lost_) return;
    published_ = StringToUtf8(text);
    seen_ = published_;
    SDL_SetClipboardText(published_.c_str());
  });
  ImportDesktopClipboard();
  SetCursorChangedHook([this](HCURSOR c) { OnCursor(c); });
  ScreenSurface()->AddDamageAll();
  Present(true);
  return true;
}

// The screen is asked for again after SetScreenSize instead of going on with the earlier pointer.
void TSdlBackend::Resize(int width, int height) {
  TSurface* screen = ScreenSurface();
  if (width != screen->Width() || height != screen->Height()) SetScreenSize(width, height);
  ScreenSurface()->AddDamageAll();
  Present(true);
}

void TSdlBackend::Present(bool force) {
  TSurface* screen = ScreenSurface();
  if (!window_ || lost_ || (!force && !screen->HasDamage())) return;
  // The window's surface is made anew when the window's size changed.
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  // Leaving before TakeDamage keeps the damage for the next present.
  if (!out) return;
  GdiRegion damage = screen->TakeDamage();
  // The damage is taken even when forced, so that the next present does not repeat it.
  if (force) damage = GdiRegion(screen->Bounds());
  // During a resize the screen and the window's surface can differ in size. With a screen of 1024
  // by 768 and a surface of 1000 by 700 only 1000 by 700 is copied; more would write past the
  // surface's pixels.
  const RECT visible{0, 0, std::min(screen->Width(), out->w), std::min(screen->Height(), out->h)};
  damage = damage & GdiRegion(visible);
  if (damage.IsEmpty()) return;
  ComposeScreen(*composed_, damage);
  std::vector<SDL_Rect> rects;
  for (const RECT& r : damage.Rects()) {
    // Right and bottom are exclusive: left 10, top 20, right 30, bottom 25 gives an area of 20 by
    // 5, copied to row 20, pixel 10 of the window.
    const SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
    // Our pixels are 0xAARRGGBB words; SDL converts when the desktop's layout differs.
    SDL_ConvertPixels(
        area.w, area.h, SDL_PIXELFORMAT_ARGB8888, composed_->Row(r.top) + r.left, composed_->Stride() * 4,
        out->format->format,
        static_cast<Uint8*>(out->pixels) + r.top * out->pitch + r.left * out->format->BytesPerPixel,
        out->pitch);
    rects.push_back(area);
  }
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  // The box around all rectangles, which can include pixels between them that were not copied.
  lastPresented_ = damage.Bounds();
  ++presents_;
}

void TSdlBackend::Wait(Int64 timeoutMs) {
  if (lost_) return;
  Present(false);
  // Without an event to fill, SDL leaves what arrived in the queue for Pump. The cap of 1 << 30
  // ms, about 12 days, keeps the value within int.
  SDL_WaitEventTimeout(nullptr, timeoutMs < 0 ? -1 : static_cast<int>(std::min<Int64>(timeoutMs, 1 << 30)));
}

bool TSdlBackend::Sync() {
  if (!window_ || lost_) return false;
  Present(false);
  // The server answers a later request only once it has drawn what the present sent.
  return RoundTripToDisplay(window_);
}

// SDL_PushEvent may be called from any thread. Pump has no case for this event type and drops it;
// its only effect is to end the wait.
void TSdlBackend::Wake() {
  SDL_Event e{};
  e.type = wakeEvent_;
  SDL_PushEvent(&e);
}

void TSdlBackend::ImportDesktopClipboard() {
  if (lost_ || !SDL_HasClipboardText()) return;
  char* text = SDL_GetClipboardText();
  // Focus changes and clipboard events both lead here, often with the same text, so text already
  // seen or published is skipped.
  if (text && *text && seen_ != text && published_ != text) {
    seen_ = text;
    ImportClipboardText(Utf8ToString(text));
  }
  SDL_free(text);
}

void TSdlBackend::ReleaseHeldKeys() {
  // The high bit of the state is set while a key is down.
  for (UINT vk = 1; vk < 256; ++vk)
    if (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) SimulateKeyUp(vk);
}

void TSdlBackend::OnKey(const SDL_KeyboardEvent& e) {
  const bool numLock = (SDL_GetModState() & KMOD_NUM) != 0;
  // With Ctrl or Alt held, text keys go on as keys: a plain A returns below and comes as text
  // input, but Ctrl+A reaches SimulateKeyDown as 'A'.
  const bool chord = (e.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
  // Keys that type text arrive as text input, so the desktop's layout decides the characters.
  if (TypesText(e.keysym.scancode, numLock) && !chord) return;
  const UINT vk = VirtualKeyOf(e.keysym.scancode, numLock);
  if (!vk) return;
  if (e.type == SDL_KEYDOWN)
    SimulateKeyDown(vk);
  else
    SimulateKeyUp(vk);
}

void TSdlBackend::OnCursor(HCURSOR cursor) {
  if (lost_) return;
  TCursorInfo info;
  SDL_Cursor* next = nullptr;
  if (cursor && GetCursorDetails(cursor, &info)) {
    if (info.standardId || info.pixels.empty()) {
      next = SDL_CreateSystemCursor(SystemCursorOf(info.standardId));
    } else {
      // The surface only borrows info.pixels; the colour cursor made from it has its own copy, so
      // the surface can be freed at once.
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(info.pixels.data(), info.width, info.height, 32,
                                                          info.width * 4, SDL_PIXELFORMAT_ARGB8888);
      if (s) {
        next = SDL_CreateColorCursor(s, info.hotSpot.x, info.hotSpot.y);
        SDL_FreeSurface(s);
      }
    }
  }
  SDL_ShowCursor(next ? SDL_ENABLE : SDL_DISABLE);
  // The new cursor is in use before the old one is freed. Without a next one the pointer is
  // hidden.
  if (next) SDL_SetCursor(next);
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = next;
}

void TSdlBackend::Pump() {
  // A handler below may end up calling Pump again; pumping_ makes that inner call return at once,
  // so events are not handled nested.
  if (pumping_ || !window_ || lost_) return;
  pumping_ = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        SimulateMouseMove({e.motion.x, e.motion.y});
        break;
      case SDL_MOUSEBUTTONDOWN:
        SimulateMouseDown(ButtonOf(e.button.button), {e.button.x, e.button.y});
        break;
      case SDL_MOUSEBUTTONUP:
        SimulateMouseUp(ButtonOf(e.button.button), {e.button.x, e.button.y});
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // A flipped wheel reports the opposite sign. One notch is 120, so 3 notches give 360; a
        // purely sideways turn has y 0 and is ignored.
        const int lines = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (lines) SimulateWheel(lines * 120, {x, y});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        OnKey(e.key);
        break;
      case SDL_TEXTINPUT:
        SimulateText(Utf8ToString(e.text.text));
        break;
      case SDL_CLIPBOARDUPDATE:
        ImportDesktopClipboard();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resize(e.window.data1, e.window.data2);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
            // The desktop may have dropped what the window showed: all of it again.
            ScreenSurface()->AddDamageAll();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Text copied in another program arrives when the user comes back.
            ImportDesktopClipboard();
            // Activation comes after the import, so code that reacts to it already finds the new
            // clipboard text.
            SetApplicationActive(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys held when the window lost the keyboard (Alt of a desktop shortcut that minimised
            // it) are released: their key-up goes to another window.
            ReleaseHeldKeys();
            SetApplicationActive(false);
            break;
          default:
            break;
        }
        break;
      case SDL_QUIT:
        RequestDisplayClose();
        break;
      default:
        break;
    }
  }
  pumping_ = false;
}
