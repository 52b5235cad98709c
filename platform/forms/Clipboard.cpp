/*
 * Moves text, graphics and raw handles between the program and the system clipboard. Operations
 * that read or write data hold a TClipboardScope, which nests through openCount_ so that only the
 * outermost Open and Close reach the system. Outgoing text and graphics become bytes, which
 * SetBytes copies into global memory and passes to SetAsHandle; incoming pictures are read through
 * GetBytes. Clipboard() makes the shared object on demand and SetClipboard replaces it.
 */
#include "platform/forms/Clipboard.h"

#include <cstring>
#include <memory>

#include "platform/forms/Graphic.h"
#include "platform/forms/Picture.h"

namespace {

std::unique_ptr<TClipboard>& TheClipboard() {
  static std::unique_ptr<TClipboard> clipboard;
  return clipboard;
}

// A bitmap's DIB bytes travel as CF_DIB: CF_BITMAP data on the clipboard is a bitmap handle, which
// the window system makes for readers that ask for it.
Word StoredFormat(Word Format) { return Format == CF_BITMAP ? CF_DIB : Format; }

// Opens the clipboard for the length of one operation (nested inside an outer Open).
class TClipboardScope {
 public:
  // If Open throws, the destructor does not run, so the count stays balanced.
  explicit TClipboardScope(TClipboard& Clipboard) : clipboard_(Clipboard) { clipboard_.Open(); }
  ~TClipboardScope() { clipboard_.Close(); }
  TClipboardScope(const TClipboardScope&) = delete;
  TClipboardScope& operator=(const TClipboardScope&) = delete;

 private:
  TClipboard& clipboard_;
};

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TClipboard)

TClipboard::~TClipboard() {
  // One call is enough whatever the count, since nested opens made a single system open.
  if (openCount_ > 0) CloseClipboard();
}

void TClipboard::Open() {
  if (openCount_ == 0 && !OpenClipboard(nullptr)) throw EClipboardException("Cannot open clipboard");
  // Raised only after a successful open. Two nested pairs count 1, 2, 1, 0, and the system
  // clipboard closes at 0.
  ++openCount_;
}

void TClipboard::Close() {
  // A surplus Close is ignored instead of driving the count negative.
  if (openCount_ == 0) return;
  if (--openCount_ == 0) CloseClipboard();
}

void TClipboard::Clear() {
  TClipboardScope scope(*this);
  EmptyClipboard();
}

bool TClipboard::HasFormat(Word Format) const { return IsClipboardFormatAvailable(Format) != FALSE; }

int TClipboard::FormatCount() const { return CountClipboardFormats(); }

Word TClipboard::Formats(int Index) const {
  UINT format = 0;
  for (int i = 0; i <= Index; ++i) {
    // Each format leads to the next, starting from 0, so Index 2 takes three steps.
    // EnumClipboardFormats needs an open clipboard, so the caller must hold an Open.
    format = EnumClipboardFormats(format);
    if (format == 0) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  }
  return static_cast<Word>(format);
}

String TClipboard::AsText() {
  TClipboardScope scope(*this);
  HANDLE mem = GetClipboardData(CF_UNICODETEXT);
  if (!mem) return String();
  const auto* p = static_cast<const Char*>(GlobalLock(mem));
  if (!p) return String();
  // The block may be larger than the text or lack a terminator, so the scan stops at the first
  // zero or at the block's end. A 16-byte block holding "abc" and a zero gives max = 8 and n = 3.
  size_t max = GlobalSize(mem) / sizeof(Char);
  size_t n = 0;
  while (n < max && p[n]) ++n;
  String text(p, n);
  GlobalUnlock(mem);
  return text;
}

void TClipboard::SetAsText(const String& Value) {
  // One more character for the terminating zero: "abc" takes 8 bytes.
  std::vector<Byte> bytes((Value.size() + 1) * sizeof(Char));
  std::memcpy(bytes.data(), Value.c_str(), bytes.size());
  SetBytes(CF_UNICODETEXT, bytes);
}

void TClipboard::SetTextBuf(const Char* Buffer) { SetAsText(Buffer ? String(Buffer) : String()); }

int TClipboard::GetTextBuf(Char* Buffer, int BufSize) {
  if (!Buffer || BufSize <= 0) return 0;
  String text = AsText();
  // With BufSize 4, "hello" is cut to "hel" plus the zero, and 3 is returned.
  int count = std::min(static_cast<int>(text.size()), BufSize - 1);
  std::memcpy(Buffer, text.data(), static_cast<size_t>(count) * sizeof(Char));
  Buffer[count] = 0;
  return count;
}

HANDLE TClipboard::GetAsHandle(Word Format) {
  TClipboardScope scope(*this);
  return GetClipboardData(Format);
}

void TClipboard::SetAsHandle(Word Format, HANDLE Value) {
  TClipboardScope scope(*this);
  EmptyClipboard();
  SetClipboardData(Format, Value);
}

void TClipboard::SetBytes(Word Format, const std::vector<Byte>& Data) {
  // SetClipboardData requires movable memory.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, Data.size());
  if (!mem) throw EClipboardException("Out of memory while copying to the clipboard");
  if (!Data.empty()) {
    std::memcpy(GlobalLock(mem), Data.data(), Data.size());
    GlobalUnlock(mem);
  }
  SetAsHandle(StoredFormat(Format), mem);
}

std::vector<Byte> TClipboard::GetBytes(Word Format) {
  TClipboardScope scope(*this);
  HANDLE mem = GetClipboardData(Format);
  if (!mem) return {};
  const auto* p = static_cast<const Byte*>(GlobalLock(mem));
  // A failed lock gives an empty result. GlobalSize can exceed the size first asked for, so
  // trailing bytes may follow the data.
  std::vector<Byte> bytes(p, p + (p ? GlobalSize(mem) : 0));
  GlobalUnlock(mem);
  return bytes;
}

void TClipboard::Assign(TPersistent* Source) {
  TGraphic* graphic = nullptr;
  if (auto* picture = dynamic_cast<TPicture*>(Source))
    graphic = picture->Graphic();
  else
    graphic = dynamic_cast<TGraphic*>(Source);
  if (!graphic) {
    if (dynamic_cast<TPicture*>(Source)) {
      Clear();  // an empty picture empties the clipboard
      return;
    }
    TPersistent::Assign(Source);
    return;
  }
  Word format = 0;
  std::vector<Byte> data;
  // The graphic itself chooses the format and fills in the bytes.
  graphic->SaveToClipboardFormat(format, data);
  SetBytes(format, data);
}

void TClipboard::AssignTo(TPersistent* Dest) {
  if (auto* picture = dynamic_cast<TPicture*>(Dest)) {
    AssignPictureFromClipboard(picture);
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(Dest)) {
    // A graphic takes what a picture would read, converted by its own Assign.
    TPicture picture;
    AssignPictureFromClipboard(&picture);
    graphic->Assign(picture.Graphic());
    return;
  }
  TPersistent::AssignTo(Dest);
}

void TClipboard::AssignPictureFromClipboard(TPicture* Picture) {
  TClipboardScope scope(*this);
  // Takes the first readable format in clipboard order. Graphic classes are asked about CF_BITMAP
  // even where the clipboard lists CF_DIB, and the bytes are then fetched as CF_DIB. GetBytes only
  // nests inside this scope, so the enumeration stays open.
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    Word readable = format == CF_DIB ? static_cast<Word>(CF_BITMAP) : static_cast<Word>(format);
    if (!TPicture::SupportsClipboardFormat(readable)) continue;
    // A bitmap handle is read through its DIB block, which the window system makes from it.
    Picture->LoadFromClipboardFormat(readable, GetBytes(StoredFormat(static_cast<Word>(format))));
    return;
  }
  throw EInvalidGraphic("Unsupported clipboard format");
}

TClipboard* Clipboard() {
  auto& clipboard = TheClipboard();
  if (!clipboard) clipboard = std::make_unique<TClipboard>();
  return clipboard.get();
}

TClipboard* SetClipboard(TClipboard* NewClipboard) {
  // Takes ownership and deletes the previous object, so pointers kept from Clipboard() go stale.
  // After nullptr the next Clipboard() call makes a new object.
  TheClipboard().reset(NewClipboard);
  return NewClipboard;
}
