/*
 * Holds the library's process-wide state in one record and gives the other units access to it
 * through free functions. InitServices fills in the system version, the USER32 handle, the manager
 * list, the screen depth and the checker brush, and FinalizeServices releases what was acquired.
 * In between, item classes, temporary items and bar windows are added to lists and removed from
 * them. The item and window lists hold plain pointers and own nothing, so an object must be taken
 * out before it is gone. The remaining helpers for captions, metrics, fonts and mouse tracking
 * work on their arguments, this state or the system's answers.
 */
#include "dx/bars/dxBarServices.h"

#include <algorithm>
#include <memory>

#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/forms/GraphicsObjects.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Region.h"
#include "platform/win/Input.h"
#include "platform/win/Libraries.h"
#include "platform/win/Messages.h"
#include "platform/win/MessageIds.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/Paint.h"
#include "platform/win/Sound.h"
#include "platform/win/SysColors.h"

namespace {

using TMonitorFromPointFunc = HMONITOR (*)(POINT, DWORD);
using TGetMonitorInfoFunc = BOOL (*)(HMONITOR, MONITORINFO*);

struct TBarLibraryState {
  std::vector<TdxBarItemClassEntry> itemClasses;
  std::unique_ptr<TdxBarManagerList> managers;
  std::vector<TdxBarItem*> temporaryItems;
  std::vector<TCustomdxBarControl*> barControls;
  TCustomdxBarControl* activeBarControl = nullptr;
  bool menusExpanded = false;
  bool resettingFromDesign = false;
  bool rebuildingDesignForm = false;
  TdxWindowsVersion version;
  int bitsPerPixel = 32;
  HBRUSH checkerBrush = nullptr;
  COLORREF checkerFace = 0, checkerHighlight = 0;  // the colours it was made of
  // Held for looking up the monitor functions; while it is null, GetWorkAreaAt answers with the
  // primary screen's work area.
  HMODULE user32 = nullptr;
};

// The record is made on the first call, so code that runs during static initialisation finds it
// ready whatever the order of the units.
TBarLibraryState& BarState() {
  static TBarLibraryState state;
  return state;
}

void DeleteCheckerBrush() {
  if (BarState().checkerBrush) DeleteObject(BarState().checkerBrush);
  BarState().checkerBrush = nullptr;
}

}  // namespace

// Earlier entries are not looked for. Lookups stop at the first match, so the first registration
// of a class decides its control class until it is removed.
void RegisterBarItemClass(TClass ItemClass, TClass ItemControlClass, bool ShowInAddDialog) {
  BarState().itemClasses.push_back({ItemClass, ItemControlClass, ShowInAddDialog});
  RegisterClass(ItemClass);
}

void UnregisterBarItemClass(TClass ItemClass) {
  auto& entries = BarState().itemClasses;
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const TdxBarItemClassEntry& e) { return e.ItemClass == ItemClass; });
  // A class that was not registered here keeps its streaming registration.
  if (it == entries.end()) return;
  entries.erase(it);
  UnRegisterClass(ItemClass);
}

int RegisteredItemClassCount() {
  return static_cast<int>(std::count_if(BarState().itemClasses.begin(), BarState().itemClasses.end(),
                                        [](const TdxBarItemClassEntry& e) { return e.ShowInAddDialog; }));
}

TClass GetRegisteredItemClass(int N) {
  if (N < 0) return nullptr;
  for (const TdxBarItemClassEntry& e : BarState().itemClasses) {
    if (!e.ShowInAddDialog) continue;
    // N counts down on offered entries only, in step with RegisteredItemClassCount. With entries
    // offered, hidden, offered, N = 1 drops to 0 at the first, passes the hidden one and returns
    // the third.
    if (N-- == 0) return e.ItemClass;
  }
  return nullptr;
}

TClass GetItemControlClass(const TdxBarItem* Item) {
  if (!Item) return nullptr;
  for (const TdxBarItemClassEntry& e : BarState().itemClasses)
    if (e.ItemClass == Item->ClassType()) return e.ItemControlClass;
  return nullptr;
}

void AddBarControl(TCustomdxBarControl* Control) { BarState().barControls.push_back(Control); }

// The active pointer is dropped together with the list entry, so ActiveBarControl does not hand
// out a window that has left the list.
void RemoveBarControl(TCustomdxBarControl* Control) {
  std::erase(BarState().barControls, Control);
  if (BarState().activeBarControl == Control) BarState().activeBarControl = nullptr;
}

// Compares addresses and never reads through the pointer, so it can be asked about a window that
// has already been freed.
bool IsBarControlAlive(const TCustomdxBarControl* Control) {
  if (!Control) return false;
  const auto& controls = BarState().barControls;
  return std::find(controls.begin(), controls.end(), Control) != controls.end();
}

std::vector<TCustomdxBarControl*> LiveBarControls() { return BarState().barControls; }

TCustomdxBarControl* ActiveBarControl() { return BarState().activeBarControl; }

// Only the step from no window to some window resets the menus. Moving on to a sub-menu keeps them
// expanded, and clearing the active window leaves the flag as it is until the next chain starts.
void SetActiveBarControl(TCustomdxBarControl* Control) {
  // A new chain starts with short menus again.
  if (!BarState().activeBarControl && Control) BarState().menusExpanded = false;
  BarState().activeBarControl = Control;
}

bool MenusExpanded() { return BarState().menusExpanded; }

void SetMenusExpanded(bool Value) { BarState().menusExpanded = Value; }

bool ResettingFromDesign() { return BarState().resettingFromDesign; }

void SetResettingFromDesign(bool Value) { BarState().resettingFromDesign = Value; }

bool RebuildingDesignForm() { return BarState().rebuildingDesignForm; }

void SetRebuildingDesignForm(bool Value) { BarState().rebuildingDesignForm = Value; }

TdxBarManagerList* BarManagers() { return BarState().managers.get(); }

TdxBarManager* BarManagerByForm(TCustomForm* Form) {
  // Without the test for a null form, a manager that has no parent form would match it.
  if (!Form || !BarManagers()) return nullptr;
  for (int i = 0; i < BarManagers()->Count(); ++i)
    if (BarManagers()->Items(i)->ParentForm() == Form) return BarManagers()->Items(i);
  return nullptr;
}

void ManagerChanged(TdxBarManager* Manager) {
  if (Manager) Manager->DesignerModified();
}

void AddTemporaryItem(TdxBarItem* Item) { BarState().temporaryItems.push_back(Item); }

void RemoveTemporaryItem(TdxBarItem* Item) { std::erase(BarState().temporaryItems, Item); }

const std::vector<TdxBarItem*>& TemporaryItems() { return BarState().temporaryItems; }

void FreeTemporaryItems() {
  // A freed item takes itself out of the list, so walk a copy.
  std::vector<TdxBarItem*> items = BarState().temporaryItems;
  // An item that still shows a control stays in the list and is tried again at the next call.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (!(*it)->HasControls()) delete *it;
}

// Works on the record alone, so any system can be tried. Platform WINDOWS with minor version 0
// sets IsWin95; with minor version 10 it sets the larger-record flag instead; NT with major
// version 4 sets none of the three.
TdxWindowsVersion WindowsVersionOf(const OSVERSIONINFO& Info) {
  TdxWindowsVersion v;
  bool windows9x = Info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
  v.IsWin9x = windows9x;
  v.IsWin95 = windows9x && Info.dwMinorVersion == 0;
  // Every NT from 5 on takes the larger record; a test for exactly 5 would hand later systems
  // a record they read short.
  v.IsWin98MEOr2000XP = (windows9x && Info.dwMinorVersion != 0) ||
                        (Info.dwPlatformId == VER_PLATFORM_WIN32_NT && Info.dwMajorVersion >= 5);
  return v;
}

void DetectWindowsVersion() {
  OSVERSIONINFO info;
  // The call needs the record's size beforehand. If it fails, the version keeps its defaults, all
  // false, and MenuItemInfoSize answers 44.
  info.dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
  if (GetVersionEx(&info)) BarState().version = WindowsVersionOf(info);
}

const TdxWindowsVersion& WindowsVersion() { return BarState().version; }

UINT MenuItemInfoSize(const TdxWindowsVersion& Version) { return Version.IsWin98MEOr2000XP ? 48 : 44; }

int ScreenBitsPerPixel() { return BarState().bitsPerPixel; }

void dxbars_internal::SetScreenBitsPerPixelForTesting(int Bits) { BarState().bitsPerPixel = Bits; }

void RefreshDeviceConsts() {
  HDC dc = GetDC(nullptr);
  BarState().bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(nullptr, dc);
}

// A manager's form hears of new system colours and makes the brush again; colours changed while
// no manager was there are seen here, as the brush is next asked for.
HBRUSH CheckerBrush() {
  TBarLibraryState& state = BarState();
  // Without a brush none is made here and null is returned.
  if (state.checkerBrush &&
      (state.checkerFace != GetSysColor(COLOR_BTNFACE) || state.checkerHighlight != GetSysColor(COLOR_BTNHIGHLIGHT)))
    CreateCheckerBrush();
  return state.checkerBrush;
}

// Deletes the brush handed out before, so callers should ask CheckerBrush each time they paint and
// not keep the handle.
void CreateCheckerBrush() {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Equal parity takes the face colour: (0,0) and (1,1) are face, (1,0) and (0,1) highlight.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(dc, x, y, (x % 2) == (y % 2) ? face : highlight);
  // The bitmap has to leave the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteCheckerBrush();
  BarState().checkerBrush = CreatePatternBrush(bitmap);
  BarState().checkerFace = face;
  BarState().checkerHighlight = highlight;
  // The brush has its own copy of the pattern, so the bitmap is no longer needed.
  DeleteObject(bitmap);
}

TdxBarItemVisible ItemVisibleOf(bool Value) { return Value ? ivAlways : ivNever; }

String StripAccelerators(const String& Text) {
  String result;
  result.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    // The bound lets a final "&" fall through and be copied. "Save && E&xit" becomes "Save &
    // Exit".
    if (Text[i] == u'&' && i + 1 < Text.size()) {
      // The character after an "&" is kept as it stands, so "&&" leaves one "&".
      ++i;
    }
    result += Text[i];
  }
  return result;
}

// Only the first "&" goes: "&Open..." gives "Open", while "&A&B" gives "A&B".
String GetPlainCaption(const String& Caption) {
  String result = Caption;
  if (size_t amp = result.find(u'&'); amp != String::npos) result.erase(amp, 1);
  if (size_t dots = result.find(u"..."); dots != String::npos) result.erase(dots, 3);
  return result;
}

Char AcceleratorOf(const String& Caption) {
  Char found = 0;
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != u'&') continue;
    // Steps over the pair, so the second half of "&&" is not taken for a new mark. "Save && E&xit"
    // gives "x", and of two marks the later one wins.
    ++i;
    if (Caption[i] != u'&') found = Caption[i];
  }
  return found;
}

int ClampWidth(int Value) { return std::clamp(Value, 20, kLargestBarExtent); }

// An odd remainder is rounded up and an even one gives half less one: a horizontal width of 19
// leaves 11 and gives 6, a width of 20 leaves 12 and gives 5. Tiny or empty rectangles, where the
// remainder may be negative, give 3.
int ArrowSizeFor(const RECT& R, bool Horizontal) {
  int d = Horizontal ? (R.right - R.left) - 8 : (R.bottom - R.top) - 6;
  int size = (d % 2 != 0 ? 1 : 0) + (d - 1) / 2;
  return std::max(size, 3);
}

TModalPeek PeekModalMessage(MSG& Msg, const std::function<bool()>& Running) {
  if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    // HandleMessage may wait for input, so a loop that has already ended must not get here or it
    // would hang until the next message. Msg holds nothing for the caller after Handled.
    if (!Running || Running()) Application->HandleMessage();
    return TModalPeek::Handled;
  }
  if (Msg.message != WM_QUIT) return TModalPeek::Message;
  // The exit code travels on in the new message.
  PostQuitMessage(static_cast<int>(Msg.wParam));
  return TModalPeek::Quit;
}

RECT GetWorkAreaAt(POINT P) {
  RECT work{};
  if (HMODULE user32 = BarState().user32) {
    // Looked up at run time, so the library still loads on a system that lacks these functions.
    // The record holds no text, so the ANSI entry point serves.
    auto monitorFromPoint = reinterpret_cast<TMonitorFromPointFunc>(GetProcAddress(user32, "MonitorFromPoint"));
    auto getMonitorInfo = reinterpret_cast<TGetMonitorInfoFunc>(GetProcAddress(user32, "GetMonitorInfoA"));
    if (monitorFromPoint && getMonitorInfo) {
      MONITORINFO info;
      if (getMonitorInfo(monitorFromPoint(P, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
    }
  }
  // Reached when the handle, either function or the monitor query itself is not to be had.
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

int SmallCaptionHeight() { return GetSystemMetrics(SM_CYSMCAPTION); }

bool IsMouseLeaveTracked(HWND Window) {
  TRACKMOUSEEVENT query;
  query.dwFlags = TME_QUERY;
  query.hwndTrack = Window;
  // The query writes the tracking in force back into the same record, which is why the flag and
  // the window are both read after the call.
  return TrackMouseEvent(&query) && (query.dwFlags & TME_LEAVE) && query.hwndTrack == Window;
}

void StartMouseLeaveTracking(HWND Window) {
  if (IsMouseLeaveTracked(Window)) return;
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = Window;
  TrackMouseEvent(&track);
}

void StopMouseLeaveTracking(HWND Window) {
  if (!IsMouseLeaveTracked(Window)) return;
  TRACKMOUSEEVENT cancel;
  cancel.dwFlags = TME_CANCEL | TME_LEAVE;
  cancel.hwndTrack = Window;
  TrackMouseEvent(&cancel);
  // Cancelled tracking brings no leave message from the system, so it is sent here and handled
  // before this returns. A window that was not tracked gets none.
  SendMessage(Window, WM_MOUSELEAVE, 0, 0);
}

void PlayMenuSound(int Index) {
  static constexpr const char16_t* kSounds[] = {u"MenuPopup", u"MenuCommand"};
  if (Index < 0 || Index > 1) return;
  // Plays in the background, and stays silent when the user has assigned no sound to the alias.
  PlaySound(kSounds[Index], nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
}

HFONT CopyFontHandle(HFONT Handle) {
  LOGFONT description{};
  if (!Handle || !GetObject(Handle, sizeof(LOGFONT), &description)) return nullptr;
  return CreateFontIndirect(&description);
}

// Handle must be null or a font the caller owns, since it is deleted first; it must not be the
// font's own handle, which is read afterwards.
void CreateBarFont(TFont* Font, HFONT& Handle, bool Scaled) {
  if (Handle) DeleteObject(Handle);
  if (!Scaled) {
    Handle = CopyFontHandle(Font->Handle());
    return;
  }
  LOGFONT description = Font->LogFont();
  LOGFONT iconTitle{};
  SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), &iconTitle, 0);
  // Negative heights measure the characters, so the smaller number is the larger text: -9 becomes
  // -11, and -16 stays.
  description.lfHeight = std::min<LONG>(iconTitle.lfHeight, -11);
  Handle = CreateFontIndirect(&description);
}

namespace dxbars_internal {

// Has to run before the first manager is made, as the manager list does not exist until then.
void InitServices() {
  DetectWindowsVersion();
  BarState().user32 = LoadLibrary(u"USER32");
  BarState().managers = std::make_unique<TdxBarManagerList>();
  RefreshDeviceConsts();
  CreateCheckerBrush();
}

void FinalizeServices() {
  DeleteCheckerBrush();
  BarState().managers.reset();
  BarState().temporaryItems.clear();
  BarState().itemClasses.clear();
  if (BarState().user32) FreeLibrary(BarState().user32);
  // Cleared so that a later GetWorkAreaAt does not look up functions through a released handle.
  BarState().user32 = nullptr;
}

}  // namespace dxbars_internal
