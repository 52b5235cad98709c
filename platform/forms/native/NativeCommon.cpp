/*
 * Gives control window procedures their shared plumbing: messages to the parent, choice of brush
 * and font, text measuring, clipboard text and scroll arithmetic. The senders use SendMessage, so
 * the parent's handler has finished, and may have changed or destroyed the control, by the time
 * they return. Owner-draw messages take their own route through OwnerDrawTarget, which prefers a
 * window property over the parent. Measuring goes through TMeasureDC, which needs SetFont before
 * its results mean anything for a given control.
 */
#include "platform/forms/native/NativeCommon.h"

#include <algorithm>
#include <cstring>

#include "platform/forms/native/Notify.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

// Packs the id in the low word and the code in the high word: id 5 with code 1 travels as
// 0x00010005. Without a parent nothing is sent.
void NotifyParentCommand(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
              reinterpret_cast<LPARAM>(hwnd));
}

// The header is completed before the parent is looked up, so it is filled in even when there is
// nobody to tell and the result is 0.
LRESULT NotifyParent(HWND hwnd, UINT code, NMHDR* header) {
  header->hwndFrom = hwnd;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  header->code = code;
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  return SendMessage(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

HBRUSH ParentColorBrush(HWND hwnd, HDC dc, UINT colorMsg, int textColor, int backColor) {
  HWND parent = GetParent(hwnd);
  // The defaults go in before the message, so that colours the parent sets on the DC while
  // answering it stay in force.
  SetTextColor(dc, GetSysColor(textColor));
  SetBkColor(dc, GetSysColor(backColor));
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessage(parent, colorMsg, reinterpret_cast<WPARAM>(dc),
                                                               reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
  return brush ? brush : GetSysColorBrush(backColor);
}

namespace {
constexpr const char16_t* kDroppedListOf = u"DroppedListOf";
}  // namespace

HWND OwnerDrawTarget(HWND hwnd) {
  if (HANDLE comboBox = GetProp(hwnd, kDroppedListOf)) return static_cast<HWND>(comboBox);
  return GetParent(hwnd);
}

void MarkDroppedList(HWND list, HWND comboBox) { SetProp(list, kDroppedListOf, comboBox); }

// Changes the caller's record, and does so even if there is no target to send it to.
void SendDrawItem(HWND hwnd, DRAWITEMSTRUCT& item) {
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  item.hwndItem = hwnd;
  if (HWND target = OwnerDrawTarget(hwnd))
    SendMessage(target, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

HFONT ControlFont(HFONT set) { return set ? set : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

int FontLineHeight(HFONT font) {
  TMeasureDC dc;
  dc.SetFont(font);
  TEXTMETRIC tm;
  GetTextMetrics(dc.Handle(), &tm);
  // At least 1, so a line height can be used as a divisor.
  return std::max<int>(1, tm.tmHeight);
}

TMeasureDC::TMeasureDC() : dc_(CreateCompatibleDC(nullptr)) {}

TMeasureDC::~TMeasureDC() {
  if (dc_) DeleteDC(dc_);
}

void TMeasureDC::SetFont(HFONT font) { SelectObject(dc_, ControlFont(font)); }

// The vector is sized first, so a count of zero or less leaves it empty. With a null fit pointer
// the maximum width of 0 is ignored and the whole text is measured: characters 7, 5 and 6 wide
// give 7, 12, 18.
void TMeasureDC::Extents(const Char* text, int count, std::vector<int>& extents) const {
  extents.resize(std::max(count, 0));
  if (count <= 0) return;
  SIZE size;
  GetTextExtentExPoint(dc_, text, count, 0, nullptr, extents.data(), &size);
}

int TMeasureDC::Width(const String& text) const {
  if (text.empty()) return 0;
  SIZE size;
  GetTextExtentPoint32(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

bool PutClipboardText(HWND owner, const String& text) {
  if (!OpenClipboard(owner)) return false;
  // Makes `owner` the clipboard's owner, which must happen before data is set. The old contents
  // are gone even if the allocation below fails.
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(Char));
  if (mem) {
    auto* p = static_cast<Char*>(GlobalLock(mem));
    std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(Char));
    GlobalUnlock(mem);
    // Once set, the block belongs to the system, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, mem);
  }
  CloseClipboard();
  return mem != nullptr;
}

bool GetClipboardText(HWND owner, String* text) {
  // CF_TEXT alone is enough, because the system converts it to CF_UNICODETEXT on request.
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) && !IsClipboardFormatAvailable(CF_TEXT)) return false;
  if (!OpenClipboard(owner)) return false;
  bool ok = false;
  HANDLE mem = GetClipboardData(CF_UNICODETEXT);
  if (mem) {
    const auto* p = static_cast<const Char*>(GlobalLock(mem));
    // The block's size bounds the search for the terminator: 10 bytes hold at most 5 units,
    // terminated or not.
    size_t max = GlobalSize(mem) / sizeof(Char);
    if (p) {
      size_t n = 0;
      while (n < max && p[n]) ++n;
      text->assign(p, n);
      ok = true;
    }
    GlobalUnlock(mem);
  }
  CloseClipboard();
  return ok;
}

// The result is not clamped: SB_PAGEUP from 3 with a page of 10 gives -7, so the caller has to
// bring it into its range.
std::optional<int> ScrollRequestTarget(WORD code, int pos, int line, int page, int track, int end) {
  switch (code) {
    case SB_LINEUP:
      return pos - line;
    case SB_LINEDOWN:
      return pos + line;
    case SB_PAGEUP:
      return pos - page;
    case SB_PAGEDOWN:
      return pos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return track;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return end;
    default:
      return std::nullopt;
  }
}

DWORD WindowStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
