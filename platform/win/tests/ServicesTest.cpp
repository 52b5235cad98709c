// The clipboard and its viewer chain, settings broadcasts, metrics and monitors, the shell,
// the beep, cursors and the caret.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"
#include "platform/win/Backend.h"
#include "platform/win/tests/WinTestSupport.h"

// The tests work on state shared by the whole process, such as the clipboard, the screen size, the
// system colours and the shell launcher, so many end by putting a setting back. Variables used by
// captureless handlers are static for that reason, and are cleared or assigned anew before use.
class ServicesTest : public WinTest {};

namespace {

// ShellExecute returns a status in the form of a handle: above 32 means success, and lower values
// are SE_ERR codes.
std::uintptr_t ShellCode(HINSTANCE r) { return reinterpret_cast<std::uintptr_t>(r); }

// A folder of files for one test, removed after it.
class TTempFolder {
 public:
  TTempFolder() {
    // mkdtemp writes the unique name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/trenvik-shell-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TTempFolder() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so a process started next sees
    // the whole text. Writing over an existing file replaces its text but keeps its permissions.
    std::ofstream(std::filesystem::u8path(path_ + "/" + name), std::ios::binary) << text;
  }
  // A named pipe in the folder: opening it blocks until another process opens its other end.
  void MakePipe(const std::string& name) { ASSERT_EQ(mkfifo((path_ + "/" + name).c_str(), 0600), 0); }
  // Writes a line into a named pipe, once a process reads it.
  void Signal(const std::string& name) { std::ofstream(path_ + "/" + name) << "go\n"; }
  // All a process writes into a named pipe, once it has written and closed it.
  std::string ReadPipe(const std::string& name) {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

// An environment variable set for the scope.
class TEnvironment {
 public:
  // The old value is copied before setenv runs, because getenv's pointer may not survive the
  // change. The name is kept as a pointer, so it must outlive the object, as a literal does.
  TEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~TEnvironment() {
    // An empty saved_ means the variable did not exist, which is different from one set to an
    // empty value, so it is removed again. Nested objects for one name unwind in reverse order,
    // each restoring what it found.
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// A movable block holding the text and its terminator, the form the clipboard takes. Passing it to
// SetClipboardData hands over ownership, so the callers do not free it.
HGLOBAL UnicodeBlock(const String& s) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(Char));
  std::memcpy(GlobalLock(h), s.c_str(), (s.size() + 1) * sizeof(Char));
  GlobalUnlock(h);
  return h;
}

// Copies the text up to its terminator before unlocking. The block is not freed, since it still
// belongs to the clipboard.
String UnicodeText(HANDLE h) {
  auto* p = static_cast<const Char*>(GlobalLock(h));
  String s(p);
  GlobalUnlock(h);
  return s;
}

}  // namespace

// One Unicode text is stored, and CF_TEXT must then be offered as well, converted through the
// locale's code page. Formats are listed in the order they were set, with the converted one last.
TEST_F(ServicesTest, ClipboardTextConvertsBetweenUnicodeAndTheCodePage) {
  SetLocale("ru-RU");
  HWND w = Top(0, 0, 100, 100, WS_POPUP);
  ASSERT_TRUE(OpenClipboard(w));
  EXPECT_FALSE(OpenClipboard(Top(0, 0, 10, 10, WS_POPUP)));  // held by w
  EXPECT_TRUE(EmptyClipboard());
  SetClipboardData(CF_UNICODETEXT, UnicodeBlock(u"Иванов И.И."));
  UINT picture = RegisterClipboardFormat(u"Trenvik Picture");
  EXPECT_EQ(picture, RegisterClipboardFormat(u"Trenvik Picture"));
  // Left unfilled, since the test asks whether the format is present and not what it holds.
  HGLOBAL blob = GlobalAlloc(GMEM_MOVEABLE, 3);
  SetClipboardData(picture, blob);
  EXPECT_TRUE(CloseClipboard());
  // EmptyClipboard made w the owner, and closing the clipboard does not change that.
  EXPECT_EQ(GetClipboardOwner(), w);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(picture));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::vector<UINT> formats;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
  EXPECT_EQ(formats, (std::vector<UINT>{CF_UNICODETEXT, picture, CF_TEXT}));
  HANDLE ansi = GetClipboardData(CF_TEXT);
  ASSERT_NE(ansi, nullptr);
  const char* bytes = static_cast<const char*>(GlobalLock(ansi));
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC8u);  // 'И' in Windows-1251
  GlobalUnlock(ansi);
  EXPECT_EQ(UnicodeText(GetClipboardData(CF_UNICODETEXT)), u"Иванов И.И.");
  WCHAR name[64];
  EXPECT_GT(GetClipboardFormatName(picture, name, 64), 0);
  EXPECT_EQ(String(name), u"Trenvik Picture");
  CloseClipboard();
  // Bitmaps are owned by the clipboard once given.
  OpenClipboard(w);
  EmptyClipboard();
  HBITMAP bmp = CreateBitmap(4, 4, 1, 32, nullptr);
  SetClipboardData(CF_BITMAP, bmp);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  OpenClipboard(w);
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(GetObjectType(bmp), 0u);  // freed with the contents
}

// New viewers go in at the head, so the chain is second, first, then whatever was there before.
// The system notifies the head alone, and the others hear of a change because each viewer passes
// it on.
TEST_F(ServicesTest, ViewerChainHearsChangesAndRemovals) {
  HWND first = Top(0, 0, 10, 10, WS_POPUP);
  HWND second = Top(0, 0, 10, 10, WS_POPUP);
  static HWND nextOfSecond = nullptr;
  HWND nextOfFirst = SetClipboardViewer(first);
  nextOfSecond = SetClipboardViewer(second);
  EXPECT_EQ(nextOfSecond, first);
  EXPECT_EQ(Logged(second, WM_DRAWCLIPBOARD).size(), 1u);  // told at once
  // A well-behaved viewer passes changes on down the chain.
  Overrides()[second] = [](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    if (m == WM_DRAWCLIPBOARD && nextOfSecond) SendMessage(nextOfSecond, m, wp, lp);
    // wParam is the window leaving and lParam its successor. If the leaver is this viewer's next
    // window, the link skips over it; otherwise the message travels on to the viewer that does
    // point to it.
    if (m == WM_CHANGECBCHAIN) {
      if (reinterpret_cast<HWND>(wp) == nextOfSecond)
        nextOfSecond = reinterpret_cast<HWND>(lp);
      else if (nextOfSecond)
        SendMessage(nextOfSecond, m, wp, lp);
      return 0;
    }
    return std::nullopt;
  };
  ClearLog();
  OpenClipboard(second);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, UnicodeBlock(u"x"));
  CloseClipboard();
  EXPECT_EQ(Logged(second, WM_DRAWCLIPBOARD).size(), 1u);
  // This one arrived through second's handler, not straight from the system.
  EXPECT_EQ(Logged(first, WM_DRAWCLIPBOARD).size(), 1u);
  // Opening and closing without a change tells nobody.
  ClearLog();
  OpenClipboard(second);
  CloseClipboard();
  EXPECT_TRUE(MessageLog().empty());
  // The first viewer leaves: the head hears of it and relinks.
  ClearLog();
  ChangeClipboardChain(first, nextOfFirst);
  auto change = Logged(second, WM_CHANGECBCHAIN);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(change[0].wParam), first);
  EXPECT_EQ(nextOfSecond, nextOfFirst);
  // The head leaves: the chain starts at its successor.
  ChangeClipboardChain(second, nextOfSecond);
  EXPECT_EQ(GetClipboardViewer(), nextOfSecond);
}

TEST_F(ServicesTest, BridgePublishesTextAndImportsTheDesktopsText) {
  static String published;
  published.clear();
  SetClipboardBridge([](const String& text) { published = text; });
  HWND w = Top(0, 0, 10, 10, WS_POPUP);
  OpenClipboard(w);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, UnicodeBlock(u"to the desktop"));
  CloseClipboard();
  // The bridge has been given the text by the time CloseClipboard returns.
  EXPECT_EQ(published, u"to the desktop");
  SetClipboardViewer(w);
  ClearLog();
  // An import counts as a change, so viewers are told, but no window owns the result.
  ImportClipboardText(u"from the desktop");
  EXPECT_EQ(Logged(w, WM_DRAWCLIPBOARD).size(), 1u);
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  OpenClipboard(w);
  EXPECT_EQ(UnicodeText(GetClipboardData(CF_UNICODETEXT)), u"from the desktop");
  CloseClipboard();
  ChangeClipboardChain(w, nullptr);
  // Takes the test's handler out, so later clipboard changes no longer reach it.
  SetClipboardBridge(nullptr);
}

TEST_F(ServicesTest, SettingsChangesAreBroadcastToTopLevelWindows) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP);
  HWND child = Child(top, 0, 0, 10, 10);
  ClearLog();
  SetLocale("en-US");
  SetLocale("ru-RU");
  auto intl = Logged(top, WM_SETTINGCHANGE);
  ASSERT_EQ(intl.size(), 2u);
  EXPECT_EQ(intl[0].wParam, 0u);
  // The log holds the pointer and not the text, so the section name must still be readable after
  // the broadcast has ended.
  EXPECT_EQ(String(reinterpret_cast<LPCWSTR>(intl[0].lParam)), u"intl");
  EXPECT_TRUE(Logged(child, WM_SETTINGCHANGE).empty());
  ClearLog();
  int index = COLOR_BTNFACE;
  COLORREF color = RGB(1, 2, 3);
  // Takes a count and two parallel arrays, here of one element each.
  SetSysColors(1, &index, &color);
  EXPECT_EQ(Logged(top, WM_SYSCOLORCHANGE).size(), 1u);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  EXPECT_EQ(GdiSysColor(COLOR_BTNFACE), RGB(1, 2, 3));  // the drawing layer paints with it
  ResetSysColors();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  // The colour brushes are shared: deleting one leaves it usable.
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  DeleteObject(face);
  EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  ClearLog();
  RECT work{0, 0, 800, 560};
  SetWorkArea(work);
  auto wa = Logged(top, WM_SETTINGCHANGE);
  ASSERT_EQ(wa.size(), 1u);
  EXPECT_EQ(wa[0].wParam, SPI_SETWORKAREA);
  MONITORINFO mi;
  // (5000, 5000) lies off the screen: the nearest monitor is still found, while
  // MONITOR_DEFAULTTONULL gives none.
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONEAREST), &mi));
  EXPECT_EQ(mi.rcWork, work);
  EXPECT_EQ(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONULL), nullptr);
  // Puts the work area back to the whole screen.
  SetWorkArea(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

TEST_F(ServicesTest, ScreenSizeIsSettableAndReported) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP);
  // The size is saved here and set again at the end, since later tests place windows and click at
  // fixed points.
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  ClearLog();
  SetScreenSize(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  // The surface that is drawn on must follow the reported metric, and so must the desktop window
  // below.
  EXPECT_EQ(ScreenSurface()->Width(), 800);
  EXPECT_EQ(Logged(top, WM_DISPLAYCHANGE).size(), 1u);
  RECT d;
  GetWindowRect(GetDesktopWindow(), &d);
  EXPECT_EQ(d, (RECT{0, 0, 800, 600}));
  SetScreenSize(w, h);
}

TEST_F(ServicesTest, ShellOpensThroughTheLauncherWithAnArgumentVector) {
  TTempFolder folder;
  // The space, semicolon and tilde would break this name apart if a command shell parsed it, and
  // the Cyrillic letters test the conversion back to UTF-8. It must arrive as a single argument.
  // The file is really created because a missing one is reported as SE_ERR_FNF.
  const std::string file = folder.Path() + "/отчёт; rm -rf ~.xls";
  folder.Write("отчёт; rm -rf ~.xls", "");
  static std::vector<std::string> argv;
  // Stands in for starting a process: it records the arguments, and its result says whether the
  // start succeeded.
  SetShellLauncher([](const std::vector<std::string>& a) {
    argv = a;
    return true;
  });
  HINSTANCE r = ShellExecute(nullptr, u"open", Utf8ToString(file).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  EXPECT_GT(ShellCode(r), 32u);
  EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", file}));
  // A web address is passed on unchanged, with no file behind it.
  EXPECT_GT(ShellCode(ShellExecute(nullptr, u"open", u"https://example.org/a?b=1", nullptr, nullptr, 1)),
            32u);
  EXPECT_EQ(argv.back(), "https://example.org/a?b=1");
  SetShellLauncher([](const std::vector<std::string>&) { return false; });
  EXPECT_EQ(ShellCode(ShellExecute(nullptr, u"open", Utf8ToString(file).c_str(), nullptr, nullptr, 1)),
            static_cast<std::uintptr_t>(SE_ERR_NOASSOC));
  // Removes the test's launcher; the next test relies on real processes being started.
  SetShellLauncher(nullptr);
  // The count runs on across calls, so it is compared with its earlier value rather than with 1.
  int beeps = MessageBeepCount();
  MessageBeep(0);
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
}

// Two named pipes put the steps in a fixed order without sleeping. The script blocks on "go" until
// ShellExecute has returned and the test signals it, and the test then blocks on "opened" until
// the script has written its argument and closed the pipe.
TEST_F(ServicesTest, ShellStartsTheOpenerWithoutWaitingForItsEndAndReportsWhyItCouldNot) {
  TTempFolder folder;
  folder.Write("document.txt", "");
  const std::string document = folder.Path() + "/document.txt";
  // An opener that waits for the test's go-ahead, then hands its argument back. A ShellExecute that
  // waited for its opener would never return to give it: the test binary's timeout reports that.
  folder.MakePipe("go");
  folder.MakePipe("opened");
  folder.Write("xdg-open",
               "#!/bin/sh\n"
               "read go < \"$(dirname \"$0\")/go\"\n"
               "printf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n");
  std::filesystem::permissions(folder.Path() + "/xdg-open", std::filesystem::perms::owner_all);
  // The folder comes first so that its xdg-open is the one found. The system folders stay on the
  // path because the script calls dirname.
  TEnvironment path("PATH", folder.Path() + ":/usr/bin:/bin");
  HINSTANCE r = ShellExecute(nullptr, u"open", Utf8ToString(document).c_str(), nullptr, nullptr, 1);
  // This has to stop the test on failure: with no script reading the pipe, Signal would block for
  // good.
  ASSERT_GT(ShellCode(r), 32u);
  folder.Signal("go");
  EXPECT_EQ(folder.ReadPipe("opened"), document);

  // An opener that fails at once found no program for the file (xdg-open says so on its error
  // output only, with its code 3).
  folder.Write("xdg-open", "#!/bin/sh\nexit 3\n");
  // Rewriting the script kept its execute permission, so it still starts, and its quick exit with
  // code 3 becomes SE_ERR_NOASSOC.
  EXPECT_EQ(ShellCode(ShellExecute(nullptr, u"open", Utf8ToString(document).c_str(), nullptr, nullptr, 1)),
            static_cast<std::uintptr_t>(SE_ERR_NOASSOC));

  // The opener on the path still exits with 3, which would give SE_ERR_NOASSOC, so a different
  // code shows that the missing file is recognised apart from the opener's result.
  EXPECT_EQ(ShellCode(ShellExecute(nullptr, u"open", u"/no/such/file.xls", nullptr, nullptr, 1)),
            static_cast<std::uintptr_t>(SE_ERR_FNF));
  // That folder does not exist, so no opener can be found. Declared after the first TEnvironment,
  // this one is undone before it.
  TEnvironment noOpener("PATH", folder.Path() + "/empty");
  EXPECT_EQ(ShellCode(ShellExecute(nullptr, u"open", Utf8ToString(document).c_str(), nullptr, nullptr, 1)),
            static_cast<std::uintptr_t>(SE_ERR_NOASSOC));
}

TEST_F(ServicesTest, SetCursorMessageChoosesTheClassCursorOrTheSizingOnes) {
  WNDCLASSEX wc;
  wc.lpfnWndProc = &LoggingProc;
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  wc.lpszClassName = u"TestIBeam";
  RegisterClassEx(&wc);
  // The window spans x 100 to 400, so (200, 200) is in the client area, where the class cursor
  // applies, and (398, 200) is on the right sizing frame.
  HWND w = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr, u"TestIBeam");
  Pump();
  SimulateMouseMove(POINT{200, 200});
  Pump();
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
  SimulateMouseMove(POINT{398, 200});
  Pump();
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
  TCursorInfo info;
  ASSERT_TRUE(GetCursorDetails(GetCursor(), &info));
  EXPECT_EQ(info.standardId, 32644);
  // Cursors made from masks: AND 0 + XOR 1 is white, AND 1 + XOR 0 transparent.
  BYTE andMask[2 * 2] = {0x00, 0x00, 0xFF, 0xFF};
  BYTE xorMask[2 * 2] = {0xFF, 0xFF, 0x00, 0x00};
  // The cursor is 16 x 2, so each mask row takes 16 bits, or two bytes. Pixels are stored row by
  // row, which makes index 16 the first pixel of the second row.
  HCURSOR made = CreateCursor(nullptr, 1, 1, 16, 2, andMask, xorMask);
  ASSERT_TRUE(GetCursorDetails(made, &info));
  EXPECT_EQ(info.pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(info.pixels[16], 0u);
  EXPECT_TRUE(DestroyCursor(made));
  // The window goes first, because a class cannot be unregistered while a window of it exists.
  DestroyWindow(w);
  UnregisterClass(u"TestIBeam", nullptr);
}

// The caret is drawn by inverting pixels, so drawing it a second time restores what was there. The
// pixel at (10, 5) is its top left corner and is compared between the two phases of the blink.
TEST_F(ServicesTest, CaretBlinksOnTheClockAndHidesForPainting) {
  HWND w = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  ASSERT_TRUE(CreateCaret(w, nullptr, 2, 14));
  SetCaretPos(10, 5);
  EXPECT_FALSE(IsCaretDrawn());  // created hidden
  ShowCaret(w);
  Pump();
  EXPECT_TRUE(IsCaretDrawn());
  COLORREF on = 0;
  {
    HDC dc = GetDC(w);
    on = GetPixel(dc, 10, 5);
    ReleaseDC(w, dc);
  }
  clock_->Advance(GetCaretBlinkTime());
  Pump();
  EXPECT_FALSE(IsCaretDrawn());
  HDC dc = GetDC(w);
  EXPECT_NE(GetPixel(dc, 10, 5), on);  // inverted back
  ReleaseDC(w, dc);
  clock_->Advance(GetCaretBlinkTime());
  Pump();
  EXPECT_TRUE(IsCaretDrawn());
  HideCaret(w);
  // Hiding takes effect within the call, with no pump, so that painting can follow at once.
  EXPECT_FALSE(IsCaretDrawn());
  POINT p;
  GetCaretPos(&p);
  // A hidden caret keeps its position; a destroyed one has none, so the last call fails.
  EXPECT_EQ(p, (POINT{10, 5}));
  DestroyCaret();
  EXPECT_FALSE(GetCaretPos(&p));
}

TEST_F(ServicesTest, CursorFilesAreReadWithTheirHotSpot) {
  // A 2 x 2 cursor, 32 bits per pixel, hot spot (1, 0): red top row, transparent bottom row.
  std::string d;
  // Numbers in the file are little-endian, so the low byte goes first; u32 writes its low half
  // first in the same way.
  auto u16 = [&](int v) { d += static_cast<char>(v & 0xFF), d += static_cast<char>((v >> 8) & 0xFF); };
  auto u32 = [&](long v) { u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>((v >> 16) & 0xFFFF)); };
  u16(0), u16(2), u16(1);                                      // directory: cursor, one image
  d += '\2', d += '\2', d += '\0', d += '\0', u16(1), u16(0);  // 2 x 2, hot spot x 1, y 0
  u32(40 + 8 + 8), u32(22);                                    // size, offset
  // The header gives a height of 4 for a 2-row cursor because it counts the colour rows and the
  // mask rows stacked together.
  u32(40), u32(2), u32(4), u16(1), u16(32), u32(0), u32(0), u32(0), u32(0), u32(0), u32(0);
  u32(0), u32(0);                    // bottom row (stored first): black
  u32(0x00FF0000), u32(0x00FF0000);  // top row: red
  // Mask rows are also stored bottom first, one bit per pixel and padded to four bytes. 0xC0 sets
  // the top two bits, covering both pixels of the bottom row.
  u32(0xC0), u32(0);                 // AND mask: bottom row transparent
  std::string path = ::testing::TempDir() + "/test.cur";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(d.data(), 1, d.size(), f);
  std::fclose(f);
  HCURSOR c = LoadCursorFromFile(Utf8ToString(path).c_str());
  ASSERT_NE(c, nullptr);
  TCursorInfo info;
  ASSERT_TRUE(GetCursorDetails(c, &info));
  EXPECT_EQ(info.hotSpot, (POINT{1, 0}));
  EXPECT_EQ(info.width, 2);
  // Pixels come back with the top row first. The file's red has a zero alpha byte yet turns out
  // opaque, so here the mask decides what is transparent.
  EXPECT_EQ(info.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFFFF0000u, 0u, 0u}));
  EXPECT_EQ(LoadCursorFromFile(u"/nonexistent.cur"), nullptr);
  // Named resources come from the resource folder, once.
  SetCursorResourceFolder(::testing::TempDir());
  // The name "test" finds the test.cur written above. The instance must not be null, since null
  // selects the standard cursors. The second load returns the same handle, so the file is not
  // turned into a new cursor each time.
  HCURSOR named = LoadCursor(reinterpret_cast<HINSTANCE>(1), u"test");
  EXPECT_NE(named, nullptr);
  EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(1), u"test"), named);
  EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(1), u"missing"), nullptr);
  SetCursorResourceFolder("");
}

// Each file is well formed except for the one field or length named in its row. A file is refused
// when its pixels cannot be read, but a wrong palette count or index alone does not make it
// unreadable.
TEST_F(ServicesTest, DamagedCursorFilesAreRefusedOrReadWithinTheirBytes) {
  // A 2 x 2 cursor of the given bit count and colours-used field; `tail` is the palette and the
  // rows, as many bytes as the case gives.
  auto cursor = [](int bits, std::uint32_t colorsUsed, const std::string& tail) {
    std::string d;
    auto u16 = [&](int v) { d += static_cast<char>(v & 0xFF), d += static_cast<char>((v >> 8) & 0xFF); };
    auto u32 = [&](std::uint32_t v) { u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>(v >> 16)); };
    u16(0), u16(2), u16(1);
    d += '\2', d += '\2', d += '\0', d += '\0', u16(0), u16(0);
    u32(static_cast<std::uint32_t>(40 + tail.size())), u32(22);
    u32(40), u32(2), u32(4), u16(1), u16(bits), u32(0), u32(0), u32(0), u32(0), u32(colorsUsed), u32(0);
    return d + tail;
  };
  const std::string rows8(16, '\0');  // two 4-byte rows of indexes, two 4-byte mask rows
  struct Case {
    const char* what;
    std::string file;
    // Whether loading must give a cursor rather than null.
    bool read;
  };
  // The bit-count rows carry 64 bytes so that a lack of data is not what gets them refused. At 8
  // bits a palette has at most 256 entries, so the huge count must be read as 256, which is what
  // the file holds. In the next row index 255 points past a one-entry palette. The last row has 8
  // palette bytes but just 5 of the 16 bytes its rows need.
  const Case cases[] = {
      {"3 bits per pixel", cursor(3, 0, std::string(64, '\0')), false},
      {"no bits per pixel", cursor(0, 0, std::string(64, '\0')), false},
      {"64 bits per pixel", cursor(64, 0, std::string(64, '\0')), false},
      {"a negative colours-used count", cursor(8, 0xFFFFFFFFu, std::string(4 * 256, '\0') + rows8), true},
      {"an index past the one colour used", cursor(8, 1, std::string("\xff\0\0\0", 4) + std::string(4, '\xff') +
                                                           std::string(12, '\0')), true},
      {"rows cut short", cursor(8, 2, std::string(8 + 5, '\0')), false},
  };
  const std::string path = ::testing::TempDir() + "/damaged.cur";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(c.file.data(), 1, c.file.size(), f);
    std::fclose(f);
    HCURSOR h = LoadCursorFromFile(Utf8ToString(path).c_str());
    EXPECT_EQ(h != nullptr, c.read);
    TCursorInfo info;
    if (h && GetCursorDetails(h, &info)) {
      // A cursor that was read has its full 2 x 2 pixels, however odd its palette was.
      EXPECT_EQ(info.pixels.size(), 4u);
    }
  }
}

TEST_F(ServicesTest, NonClientMetricsDescribeTheClassicLook) {
  NONCLIENTMETRICS m;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
  EXPECT_EQ(m.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
  // The caption metric includes one pixel more than the caption height given here.
  EXPECT_EQ(m.iCaptionHeight + 1, GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(m.lfCaptionFont.lfWeight, FW_BOLD);
  EXPECT_EQ(String(m.lfStatusFont.lfFaceName), u"Tahoma");
  HWND top = Top(0, 0, 10, 10, WS_POPUP);
  ClearLog();
  // A negative height gives the size of the characters themselves, without the leading in the
  // cell.
  m.lfStatusFont.lfHeight = -13;
  // SPIF_SENDCHANGE asks for the broadcast checked below; the last call passes 0 and so does not
  // ask for one.
  SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof m, &m, SPIF_SENDCHANGE);
  auto change = Logged(top, WM_SETTINGCHANGE);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].wParam, SPI_SETNONCLIENTMETRICS);
  NONCLIENTMETRICS back;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof back, &back, 0);
  EXPECT_EQ(back.lfStatusFont.lfHeight, -13);
  m.lfStatusFont.lfHeight = -11;
  SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof m, &m, 0);
}
