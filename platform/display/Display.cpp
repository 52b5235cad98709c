/*
 * Holds the process's single display back end and passes display calls on to it. StartDisplay
 * opens the SDL back end and ties it into the message pump and the idle wait; StopDisplay undoes
 * those ties before destroying it. A non-null sdl means the back end is running, and kind changes
 * along with it. While headless, the forwarding functions do nothing or return an empty result.
 */
#include "platform/display/Display.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "platform/display/DisplayLoss.h"
#include "platform/display/SdlBackend.h"
#include "platform/win/Backend.h"
#include "platform/win/MessageIds.h"
#include "platform/win/Messages.h"

namespace {

TDisplayKind kind = TDisplayKind::Headless;
std::unique_ptr<TSdlBackend> sdl;
std::function<void()> closeHandler;
std::function<void()> lostHandler;
std::string lastError;

bool EnvSet(const char* name) {
  // A variable that is set but empty counts as not set, so an empty TRENVIK_HEADLESS does not
  // force headless mode.
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

// Used by the SDL back end when the desktop asks the window to close.
void RequestDisplayClose() {
  // A handler replaces the default completely: no WM_CLOSE is posted and the loop is not told to
  // quit.
  if (closeHandler) {
    closeHandler();
    return;
  }
  if (HWND active = GetActiveWindow())
    PostMessage(active, WM_CLOSE, 0, 0);
  else
    PostQuitMessage(0);
}

void OnDisplayLost() {
  if (sdl) sdl->GiveUp();
  // The program's things belong to the user-interface thread.
  if (!lostHandler || GetCurrentThreadId() != GetUiThreadId()) return;
  try {
    lostHandler();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: keeping what closing keeps failed\n", program_invocation_short_name);
  }
}

TDisplayKind PreferredDisplayKind() {
  if (EnvSet("TRENVIK_HEADLESS")) return TDisplayKind::Headless;
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") ? TDisplayKind::Sdl : TDisplayKind::Headless;
}

bool StartDisplay(TDisplayKind requested) {
  // Any running back end is stopped first, so a failed start leaves the program headless even if
  // SDL was running before.
  StopDisplay();
  if (requested == TDisplayKind::Headless) return true;
  auto backend = std::make_unique<TSdlBackend>();
  if (!backend->Open()) {
    // Copied before backend is destroyed on return, as SDL calls during its teardown could replace
    // the text.
    lastError = SDL_GetError();
    return false;
  }
  sdl = std::move(backend);
  kind = TDisplayKind::Sdl;
  ScreenSurface()->SetTrackDamage(true);
  SetMessagePumpHook([] {
    if (!sdl) return;
    sdl->Pump();
    sdl->Present(false);
  });
  // The idle loop sleeps in SDL's wait, so desktop events wake it as queue events do.
  TSdlBackend* open = sdl.get();
  // These callbacks keep a plain pointer to the back end, which stays valid because StopDisplay
  // clears them before it resets sdl.
  SetDisplayWait({[open](Int64 timeoutMs) { open->Wait(timeoutMs); }, [open] { open->Wake(); }});
  return true;
}

void StopDisplay() {
  if (!sdl) return;
  // The wait and the pump hook are removed before the reset, so neither can call into a destroyed
  // back end.
  SetDisplayWait({});
  SetMessagePumpHook(nullptr);
  sdl.reset();
  kind = TDisplayKind::Headless;
}

TDisplayKind CurrentDisplayKind() { return kind; }

std::string LastDisplayError() { return lastError; }

void PresentDisplay() {
  if (sdl) sdl->Present(true);
}

bool SyncDisplay() { return sdl && sdl->Sync(); }

void SetDisplayCloseHandler(std::function<void()> handler) { closeHandler = std::move(handler); }

void SetDisplayLostHandler(std::function<void()> handler) { lostHandler = std::move(handler); }

void* DisplaySdlWindow() { return sdl ? sdl->Window() : nullptr; }

RECT DisplayLastPresented() { return sdl ? sdl->LastPresented() : RECT{}; }

int DisplayPresentCount() { return sdl ? sdl->PresentCount() : 0; }
