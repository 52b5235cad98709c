/*
 * Keeps the clipboard contents as format and handle pairs in one shared state, next to a table of
 * memory blocks that carry the data. A writer opens the clipboard, empties it, sets its formats
 * and closes it; the close hands any text to the bridge and then notifies the first viewer. A
 * reader gets the stored handle, or a conversion made on demand from a related format and kept
 * until the contents are cleared or its source is replaced. Text imported from the desktop
 * replaces the contents directly, without that open and close sequence.
 */
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/BmpFormat.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/PixelBitmap.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/WinInternal.h"

namespace {

struct TGlobal {
  // Sized once in GlobalAlloc and not resized afterwards, so a pointer from GlobalLock holds until
  // the block is freed.
  std::vector<unsigned char> bytes;
  int locks = 0;
};
std::unordered_map<HGLOBAL, std::unique_ptr<TGlobal>>& Globals() {
  static std::unordered_map<HGLOBAL, std::unique_ptr<TGlobal>> globals;
  return globals;
}

struct TClip {
  bool open = false;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  // Set by emptying or setting data and consumed by CloseClipboard, so a session that sets several
  // formats is announced once.
  bool changed = false;
  std::vector<std::pair<UINT, HANDLE>> formats;  // in the order they were set
  // Only the head of the viewer chain is known here; passing messages further down is up to the
  // viewers.
  HWND viewer = nullptr;
  DWORD sequence = 1;
  std::function<void(const String&)> bridge;
  // Data made for a reader from another format; freed with the contents.
  std::vector<std::pair<UINT, HANDLE>> synthesized;
} g_clip;

HANDLE Find(UINT format) {
  for (auto& [f, h] : g_clip.formats)
    if (f == format) return h;
  return nullptr;
}

// A CF_BITMAP handle is a graphics object, while the other formats are treated as memory blocks,
// so each needs its own release call.
void FreeData(UINT format, HANDLE h) {
  if (!h) return;
  if (format == CF_BITMAP)
    DeleteObject(h);
  else
    GlobalFree(h);
}

HGLOBAL MakeGlobal(const void* data, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), data, size);
  GlobalUnlock(h);
  return h;
}

String UnicodeOf(HANDLE h) {
  auto* p = static_cast<const Char*>(GlobalLock(h));
  size_t n = GlobalSize(h) / sizeof(Char);
  String s(p, p + n);
  GlobalUnlock(h);
  // A block may be larger than its text, so the string ends at the first zero: five units holding
  // "AB", a zero and two leftovers give "AB". Without a zero the whole block is the text.
  s.resize(std::find(s.begin(), s.end(), u'\0') - s.begin());
  return s;
}

AnsiString AnsiOf(HANDLE h) {
  auto* p = static_cast<const char*>(GlobalLock(h));
  AnsiString s(p, p + GlobalSize(h));
  GlobalUnlock(h);
  s.resize(std::find(s.begin(), s.end(), '\0') - s.begin());
  return s;
}

String CurrentText() {
  // Unicode text wins when both are stored, since it needs no code page conversion.
  if (HANDLE u = Find(CF_UNICODETEXT)) return UnicodeOf(u);
  if (HANDLE a = Find(CF_TEXT)) return AnsiToString(AnsiOf(a));
  return String();
}

// Bitmaps are kept in one form and read in either: CF_BITMAP (a bitmap handle) or CF_DIB (a block
// holding a device-independent bitmap).
UINT BitmapPartner(UINT format) {
  if (format == CF_BITMAP) return CF_DIB;
  if (format == CF_DIB) return CF_BITMAP;
  return 0;
}

HANDLE BitmapFromDib(HANDLE dib) {
  const auto* bytes = static_cast<const Byte*>(GlobalLock(dib));
  if (!bytes) return nullptr;
  TDibImage image;
  try {
    image = DecodeDib(bytes, GlobalSize(dib));
  } catch (const Exception&) {
    GlobalUnlock(dib);
    return nullptr;  // a malformed block reads as no bitmap, as any other missing format
  }
  GlobalUnlock(dib);
  return CreateBitmapOverPixels(image.Width, image.Height, false, std::move(image.Pixels));
}

HANDLE DibFromBitmap(HANDLE bitmap) {
  const TSurface* surface = BitmapSurface(static_cast<HBITMAP>(bitmap));
  if (!surface || surface->Width() <= 0 || surface->Height() <= 0) return nullptr;
  std::vector<Pixel> pixels;
  pixels.reserve(static_cast<size_t>(surface->Width()) * surface->Height());
  for (int y = 0; y < surface->Height(); ++y)
    pixels.insert(pixels.end(), surface->Row(y), surface->Row(y) + surface->Width());
  // A bitmap handle's alpha carries no meaning, so the block holds 24-bit colours.
  std::vector<Byte> dib = EncodeDib(pixels.data(), surface->Width(), surface->Height(), 24);
  return MakeGlobal(dib.data(), dib.size());
}

HANDLE SynthesizedBitmap(UINT format) {
  // A bitmap converted earlier is handed out again, so repeated reads return the same handle.
  for (auto& [f, h] : g_clip.synthesized)
    if (f == format) return h;
  // Looks only among the stored formats, so a converted bitmap never becomes the source of another
  // conversion.
  HANDLE source = Find(BitmapPartner(format));
  if (!source) return nullptr;
  HANDLE made = format == CF_BITMAP ? BitmapFromDib(source) : DibFromBitmap(source);
  if (made) g_clip.synthesized.emplace_back(format, made);
  return made;
}

// What a reader can ask for: the stored formats in their order, then the ones made from them.
std::vector<UINT> ListedFormats() {
  std::vector<UINT> list;
  for (auto& [f, h] : g_clip.formats) list.push_back(f);
  if (Find(CF_UNICODETEXT) && !Find(CF_TEXT)) list.push_back(CF_TEXT);
  if (Find(CF_TEXT) && !Find(CF_UNICODETEXT)) list.push_back(CF_UNICODETEXT);
  for (UINT bitmap : {CF_BITMAP, CF_DIB})
    if (Find(BitmapPartner(bitmap)) && !Find(bitmap)) list.push_back(bitmap);
  return list;
}

void Changed() {
  // Counted up before the message goes out, so a viewer that asks for the number in its handler
  // sees the new one.
  g_clip.sequence++;
  if (g_clip.viewer && IsWindow(g_clip.viewer)) SendMessage(g_clip.viewer, WM_DRAWCLIPBOARD, 0, 0);
}

void Clear() {
  for (auto& [f, h] : g_clip.formats) FreeData(f, h);
  g_clip.formats.clear();
  for (auto& [f, h] : g_clip.synthesized) FreeData(f, h);
  g_clip.synthesized.clear();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  // Handles are made-up numbers, not addresses, so data is reached only through GlobalLock. Freed
  // values are not handed out again, so a stale handle is simply not found.
  static std::uintptr_t next = 0x40010;
  HGLOBAL h = reinterpret_cast<HGLOBAL>(next);
  next += 2;
  auto g = std::make_unique<TGlobal>();
  g->bytes.assign(bytes, 0);
  (void)flags;
  Globals().emplace(h, std::move(g));
  return h;
}

void* GlobalLock(HGLOBAL mem) {
  auto it = Globals().find(mem);
  if (it == Globals().end()) return nullptr;
  it->second->locks++;
  // An empty vector may have a null data pointer; the record's address stands in, so null still
  // means an unknown handle. There are no bytes to read or write behind it.
  return it->second->bytes.empty() ? static_cast<void*>(it->second.get()) : it->second->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL mem) {
  auto it = Globals().find(mem);
  if (it == Globals().end() || it->second->locks == 0) return FALSE;
  // TRUE means the block is still locked: from two locks the first unlock returns TRUE and the
  // second FALSE, the same value as for an unknown or unlocked block.
  return --it->second->locks > 0;
}

size_t GlobalSize(HGLOBAL mem) {
  auto it = Globals().find(mem);
  return it == Globals().end() ? 0 : it->second->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  if (!mem) return nullptr;
  return Globals().erase(mem) ? nullptr : mem;
}

BOOL OpenClipboard(HWND owner) {
  // The same owner may open again, but opens are not counted, so a single close ends the session.
  if (g_clip.open && g_clip.openedBy != owner) return FALSE;
  if (owner && !IsWindow(owner)) return FALSE;
  g_clip.open = true;
  g_clip.openedBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!g_clip.open) return FALSE;
  g_clip.open = false;
  g_clip.openedBy = nullptr;
  if (g_clip.changed) {
    // Cleared, like the open flag, before the bridge and the viewer run, since a handler may open
    // and change the clipboard again.
    g_clip.changed = false;
    if (g_clip.bridge && (Find(CF_UNICODETEXT) || Find(CF_TEXT))) g_clip.bridge(CurrentText());
    Changed();
  }
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!g_clip.open) return FALSE;
  HWND previous = g_clip.owner;
  // The previous owner hears of the loss while its data still exists, and not at all when it is
  // the one emptying.
  if (previous && previous != g_clip.openedBy && IsWindow(previous))
    SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
  Clear();
  g_clip.owner = g_clip.openedBy;
  g_clip.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (!g_clip.open || !format) return nullptr;
  for (auto it = g_clip.formats.begin(); it != g_clip.formats.end(); ++it)
    if (it->first == format) {
      FreeData(format, it->second);
      // Replacing a format moves it to the end of the order. The erase invalidates the iterator,
      // hence the break.
      g_clip.formats.erase(it);
      break;
    }
  // A bitmap made from the format's previous data would no longer match it.
  std::erase_if(g_clip.synthesized, [&](const std::pair<UINT, HANDLE>& made) {
    // For formats other than the two bitmap ones the partner is 0, which matches no entry, so
    // nothing is dropped.
    if (made.first != BitmapPartner(format)) return false;
    FreeData(made.first, made.second);
    return true;
  });
  g_clip.formats.emplace_back(format, data);
  g_clip.changed = true;
  return data;
}

// The returned handle still belongs to the clipboard, so the caller must not free it. Text is
// converted afresh on each call, and the earlier blocks stay valid until the contents are cleared.
HANDLE GetClipboardData(UINT format) {
  if (!g_clip.open) return nullptr;
  if (HANDLE h = Find(format)) return h;
  if (format == CF_UNICODETEXT && Find(CF_TEXT)) {
    String s = AnsiToString(AnsiOf(Find(CF_TEXT)));
    // The extra unit carries the terminating zero, so three characters take four units.
    HGLOBAL h = MakeGlobal(s.c_str(), (s.size() + 1) * sizeof(Char));
    g_clip.synthesized.emplace_back(CF_UNICODETEXT, h);
    return h;
  }
  if ((format == CF_TEXT || format == CF_OEMTEXT) && Find(CF_UNICODETEXT)) {
    AnsiString s = StringToAnsi(UnicodeOf(Find(CF_UNICODETEXT)));
    HGLOBAL h = MakeGlobal(s.c_str(), s.size() + 1);
    g_clip.synthesized.emplace_back(format, h);
    return h;
  }
  if (BitmapPartner(format)) return SynthesizedBitmap(format);
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (Find(format)) return TRUE;
  if (format == CF_UNICODETEXT) return Find(CF_TEXT) != nullptr;
  if (format == CF_TEXT || format == CF_OEMTEXT)
    return Find(CF_UNICODETEXT) != nullptr || Find(CF_TEXT) != nullptr;
  if (BitmapPartner(format)) return Find(BitmapPartner(format)) != nullptr;
  return FALSE;
}

UINT EnumClipboardFormats(UINT format) {
  if (!g_clip.open) return 0;
  const std::vector<UINT> list = ListedFormats();
  if (format == 0) return list.empty() ? 0 : list.front();
  auto it = std::find(list.begin(), list.end(), format);
  // Zero ends the walk, also for a format not in the list. With only CF_DIB stored, the list is 8,
  // 2: asking with 0 gives 8, with 8 gives 2, and with 2 gives 0.
  return (it == list.end() || it + 1 == list.end()) ? 0 : *(it + 1);
}

int CountClipboardFormats() { return static_cast<int>(ListedFormats().size()); }

// Names differing only in case get the same number, as the atom table folds them.
UINT RegisterClipboardFormat(LPCWSTR name) { return name && *name ? GlobalAddAtom(name) : 0; }

int GetClipboardFormatName(UINT format, LPWSTR buffer, int maxCount) {
  if (format < 0xC000 || format > 0xFFFF || !buffer || maxCount <= 0) return 0;
  String name = AtomName(static_cast<ATOM>(format));
  // Leaves room for the terminating zero: a six-letter name with maxCount 4 is cut to three
  // letters, and 3 is returned.
  int n = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
  std::copy_n(name.begin(), n, buffer);
  buffer[n] = 0;
  return n;
}

HWND GetClipboardOwner() { return g_clip.owner; }
HWND GetOpenClipboardWindow() { return g_clip.open ? g_clip.openedBy : nullptr; }
DWORD GetClipboardSequenceNumber() { return g_clip.sequence; }

HWND SetClipboardViewer(HWND viewer) {
  HWND next = g_clip.viewer;
  g_clip.viewer = viewer;
  // The new viewer is told at once, so it can show the current contents without waiting for a
  // change.
  if (viewer && IsWindow(viewer)) SendMessage(viewer, WM_DRAWCLIPBOARD, 0, 0);
  return next;
}

BOOL ChangeClipboardChain(HWND remove, HWND next) {
  HWND head = g_clip.viewer;
  if (head == remove) g_clip.viewer = next;
  // When the head itself leaves, its successor has already taken its place; otherwise the head is
  // told, to relink or pass the message on.
  if (head && IsWindow(head) && head != remove)
    SendMessage(head, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(remove), reinterpret_cast<LPARAM>(next));
  return TRUE;
}

HWND GetClipboardViewer() { return g_clip.viewer; }

void SetClipboardBridge(std::function<void(const String&)> publish) { g_clip.bridge = std::move(publish); }

void ImportClipboardText(const String& text) {
  // The clipboard state has no lock, so a call from another thread is run again on the
  // user-interface thread.
  if (!IsUiThread()) return MarshalToUi([&] { ImportClipboardText(text); });
  // The import is dropped while the clipboard is open, so the contents do not change under whoever
  // is using it.
  if (g_clip.open) return;
  Clear();
  g_clip.owner = nullptr;
  g_clip.formats.emplace_back(CF_UNICODETEXT, MakeGlobal(text.c_str(), (text.size() + 1) * sizeof(Char)));
  // Called directly instead of through CloseClipboard, so the bridge does not send the desktop its
  // own text back.
  Changed();
}
