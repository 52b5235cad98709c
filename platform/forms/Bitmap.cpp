/*
 * Implements a bitmap whose pixels sit in a reference-counted TImage that several TBitmap objects
 * can share. Assign() shares the image, and OwnImage() makes a private copy before anything that
 * may write to it: the canvas, Handle() and ScanLine(). The canvas DC and the mask are derived
 * from the image, so HandleChanging() must drop both before the image is replaced. Streams,
 * resources and the clipboard pass their pixels through the BMP and DIB helpers, and changes to
 * the bitmap end in Changed().
 */
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/forms/Graphic.h"
#include "platform/gdi/BmpFormat.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/PixelBitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

// A local static is built on first use, so the setting is ready even for code that runs during
// static initialisation.
String& ResourceFolderSetting() {
  static String folder;
  return folder;
}

// A memory DC holding a bitmap for the length of a scope.
class TMemDC {
 public:
  explicit TMemDC(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)), old_(SelectObject(dc_, bitmap)) {}
  ~TMemDC() {
    // The old bitmap goes back before the DC is deleted, which leaves the caller's bitmap free to
    // be selected elsewhere or deleted. The bitmap itself is not freed here.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  TMemDC(const TMemDC&) = delete;
  TMemDC& operator=(const TMemDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  // Declared before old_ because members are initialised in this order and selecting the bitmap
  // needs the DC.
  HDC dc_;
  HGDIOBJ old_;
};

TPixelFormat FormatOfBits(int bits) {
  switch (bits) {
    case 1:
      return pf1bit;
    case 4:
      return pf4bit;
    case 8:
      return pf8bit;
    case 16:
      return pf16bit;
    case 24:
      return pf24bit;
    default:
      return pf32bit;
  }
}

}  // namespace

// The folder set by the program comes first, then a non-empty environment variable, then
// "resources" beside the executable. Setting an empty folder brings the last two back.
String ResourceFolder() {
  const String& set = ResourceFolderSetting();
  if (!set.empty()) return set;
  if (const char* env = std::getenv("TRENVIK_RESOURCES"); env && *env) return Utf8ToString(env);
  return ExtractFilePath(ApplicationExeName()) + u"resources";
}

void SetResourceFolder(const String& Folder) { ResourceFolderSetting() = Folder; }

// --- TBitmapCanvas ---

TRENVIK_IMPLEMENT_CLASS(TBitmapCanvas)

TBitmapCanvas::~TBitmapCanvas() { FreeContext(); }

void TBitmapCanvas::CreateHandle() {
  // Drawing on the canvas changes the pixels: they must be this bitmap's alone.
  bitmap_->OwnImage();
  HDC dc = CreateCompatibleDC(nullptr);
  // OwnImage() may have swapped the image, so the handle is fetched only after it. An empty bitmap
  // leaves the DC with its initial bitmap, and oldBitmap_ stays null.
  if (HBITMAP image = bitmap_->ImageHandle()) oldBitmap_ = SelectObject(dc, image);
  SetHandle(dc);
}

// Ends the DC but not the canvas, which can create a new one later. The image has to be deselected
// first, since GDI does not delete a bitmap that is still selected into a DC.
void TBitmapCanvas::FreeContext() {
  if (!HandleAllocated()) return;
  HDC dc = Handle();
  SetHandle(nullptr);
  if (oldBitmap_) SelectObject(dc, oldBitmap_);
  oldBitmap_ = nullptr;
  DeleteDC(dc);
}

// --- TBitmap ---

TRENVIK_IMPLEMENT_CLASS(TBitmap)

struct TBitmap::TImage {
  explicit TImage(HBITMAP AHandle) : handle(AHandle) {}
  ~TImage() {
    // The handle is null once ReleaseHandle() has given the bitmap away, and then there is nothing
    // to delete.
    if (handle) DeleteObject(handle);
  }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;
  HBITMAP handle;
};

namespace {

// Copies from surface to surface, so the source may stay selected into a DC meanwhile. The size
// must be positive and lie within the source; the caller owns the result.
HBITMAP CopyOfBitmap(HBITMAP Source, int Width, int Height, bool Mono) {
  HBITMAP copy = CreateBitmap(Width, Height, 1, Mono ? 1 : 32, nullptr);
  CopySurface(*BitmapSurface(copy), 0, 0, *BitmapSurface(Source), RECT{0, 0, Width, Height}, nullptr);
  return copy;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The canvas must let go of the image first: image_ is destroyed only after this body, and
  // deletes the bitmap if no other TBitmap shares it.
  canvas_.reset();
  if (mask_) DeleteObject(mask_);
}

HBITMAP TBitmap::ImageHandle() const { return image_ ? image_->handle : nullptr; }

// Takes ownership of the handle. Passing the handle already held would delete it along with the
// old image.
void TBitmap::SetImage(HBITMAP Handle) { image_ = Handle ? std::make_shared<TImage>(Handle) : nullptr; }

// Does nothing for an image held by this bitmap alone. A live canvas DC is not disturbed, because
// an image is not shared while its canvas has one. The mask stays valid too, as the copy has the
// same pixels.
void TBitmap::OwnImage() {
  if (image_ && image_.use_count() > 1)
    SetImage(CopyOfBitmap(image_->handle, width_, height_, Monochrome()));
}

TSurface* TBitmap::Surface() const { return image_ ? BitmapSurface(image_->handle) : nullptr; }

void TBitmap::HandleChanging() {
  if (canvas_) canvas_->FreeContext();
  if (mask_) {
    DeleteObject(mask_);
    mask_ = nullptr;
  }
}

// Leaves pixelFormat_ alone and does not call Changed(): both are up to the caller. If either side
// is zero or negative there is no image, so code that follows has to test for null.
void TBitmap::NewImage(int AWidth, int AHeight, bool Mono) {
  HandleChanging();
  width_ = std::max(AWidth, 0);
  height_ = std::max(AHeight, 0);
  SetImage(width_ > 0 && height_ > 0 ? CreateBitmap(width_, height_, 1, Mono ? 1 : 32, nullptr) : nullptr);
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TBitmapCanvas>(this);
    canvas_->OnChange = [this](TObject*) { Changed(this); };
  }
  return canvas_.get();
}

HBITMAP TBitmap::Handle() {
  // Whoever has the handle may draw on it.
  OwnImage();
  return ImageHandle();
}

void TBitmap::SetHandle(HBITMAP Value) {
  // Without this test the same handle would be wrapped a second time and deleted with the first
  // wrapper.
  if (Value == ImageHandle()) return;
  HandleChanging();
  SetImage(Value);
  // The size stays zero if the handle is null or GetObject() fails.
  width_ = height_ = 0;
  BITMAP bm;
  if (Value && GetObject(Value, sizeof(bm), &bm)) {
    width_ = bm.bmWidth;
    height_ = bm.bmHeight;
    if (bm.bmBitsPixel == 1)
      pixelFormat_ = pf1bit;
    else if (pixelFormat_ == pf1bit)
      pixelFormat_ = pfDevice;
  }
  Changed(this);
}

// The caller gets the real bitmap and must delete it; this object goes on with a copy. OwnImage()
// comes first so that no other TBitmap loses its pixels, and the exchange stops the old image from
// deleting the handle.
HBITMAP TBitmap::ReleaseHandle() {
  HandleChanging();
  OwnImage();
  if (!image_) return nullptr;
  HBITMAP given = std::exchange(image_->handle, nullptr);
  SetImage(CopyOfBitmap(given, width_, height_, Monochrome()));
  return given;
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == width_ && AHeight == height_) return;
  const TColor fill = canvas_ ? canvas_->Brush()->Color() : clWhite;
  HandleChanging();
  // Keeps the old pixels alive until they are copied. Going from 10 by 10 to 20 by 5 copies a 10
  // by 5 part, and the ten new columns show the fill colour.
  const std::shared_ptr<TImage> old = std::move(image_);
  const int oldWidth = width_, oldHeight = height_;
  NewImage(AWidth, AHeight, Monochrome());
  if (HBITMAP image = ImageHandle()) {
    TMemDC dc(image);
    const RECT all{0, 0, width_, height_};
    HBRUSH brush = CreateSolidBrush(ColorToColorRef(fill));
    ::FillRect(dc.dc(), &all, brush);
    DeleteObject(brush);
    if (old)
      CopySurface(*BitmapSurface(image), 0, 0, *BitmapSurface(old->handle),
                  RECT{0, 0, std::min(oldWidth, width_), std::min(oldHeight, height_)}, nullptr);
  }
  Changed(this);
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value == Monochrome()) return;
  if (!image_) {
    pixelFormat_ = Value ? pf1bit : pfDevice;
    Changed(this);
    return;
  }
  HandleChanging();
  const std::shared_ptr<TImage> old = std::move(image_);
  SetImage(CreateBitmap(width_, height_, 1, Value ? 1 : 32, nullptr));
  {
    // BitBlt() converts between the two depths. The block ends the DCs before listeners are told
    // and before the old image is deleted.
    TMemDC src(old->handle), dst(ImageHandle());
    BitBlt(dst.dc(), 0, 0, width_, height_, src.dc(), 0, 0, SRCCOPY);
  }
  pixelFormat_ = Value ? pf1bit : pfDevice;
  Changed(this);
}

// Only a step to or from one bit converts pixels. Between colour formats the image stays at 32
// bits, and the value just decides the depth used when saving.
void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == pixelFormat_) return;
  if (Value == pf1bit || Monochrome()) SetMonochrome(Value == pf1bit);
  pixelFormat_ = Value;
  Changed(this);
}

TColor TBitmap::TransparentColor() {
  if (transparentMode_ == tmFixed) return ColorToRGB(transparentColor_);
  if (Empty()) return clDefault;
  if (Monochrome()) return clWhite;
  // In automatic mode the bottom left pixel gives the colour; row 0 is the top one.
  return static_cast<TColor>(PixelToColor(Surface()->At(0, height_ - 1)));
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == transparentColor_) return;
  transparentColor_ = Value;
  transparentMode_ = Value == clDefault ? tmAuto : tmFixed;
  if (mask_) {
    DeleteObject(mask_);
    mask_ = nullptr;
  }
  Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == transparentMode_) return;
  // Switching to fixed freezes the colour that automatic mode gives at this moment, so later
  // drawing no longer changes it.
  SetTransparentColor(Value == tmAuto ? clDefault : TransparentColor());
}

// Builds the mask on first use: white where the pixel has the transparent colour, black elsewhere.
// The top byte is left out of the comparison. The bitmap keeps ownership, and an empty one returns
// null.
HBITMAP TBitmap::MaskHandle() {
  if (!mask_ && image_) {
    mask_ = CreateBitmap(width_, height_, 1, 1, nullptr);
    const Pixel key = ColorToPixel(ColorToColorRef(TransparentColor())) & 0xFFFFFF;
    const TSurface* src = Surface();
    TSurface* dst = BitmapSurface(mask_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        dst->Row(y)[x] = (src->At(x, y) & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
  }
  return mask_;
}

// The pointer holds until the image is replaced. Fetch it again after this bitmap has been
// assigned to another, as both then share the row.
Pixel* TBitmap::ScanLine(int Row) {
  if (Row < 0 || Row >= height_ || !image_) throw EInvalidGraphic("Scan line index out of range");
  // The row may be written.
  OwnImage();
  return Surface()->Row(Row);
}

// Expects packed rows, top row first: at width 4, row 2 starts at pixel 8. The source must not lie
// in this bitmap's own image, which may be freed before the copy.
void TBitmap::SetPixels(int AWidth, int AHeight, const Pixel* Pixels) {
  NewImage(AWidth, AHeight, Monochrome());
  if (TSurface* s = Surface())
    for (int y = 0; y < height_; ++y)
      std::copy_n(Pixels + static_cast<size_t>(y) * width_, width_, s->Row(y));
  Changed(this);
}

void TBitmap::Assign(TPersistent* Source) {
  if (Source == this) return;
  if (!Source) {
    NewImage(0, 0, false);
    Changed(this);
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    pixelFormat_ = b->pixelFormat_;
    if (b->canvas_ && b->canvas_->HandleAllocated()) {
      // Its canvas may still draw on its image: a copy of the pixels as they are.
      NewImage(b->width_, b->height_, b->Monochrome());
      if (image_) CopySurface(*Surface(), 0, 0, *b->Surface(), RECT{0, 0, width_, height_}, nullptr);
    } else {
      HandleChanging();
      // Only the reference is copied; whichever bitmap is written to first makes its own copy.
      image_ = b->image_;
      width_ = b->width_;
      height_ = b->height_;
    }
    handleType_ = b->handleType_;
    ignorePalette_ = b->ignorePalette_;
    transparentColor_ = b->transparentColor_;
    transparentMode_ = b->transparentMode_;
    if (Transparent() != b->Transparent()) TGraphic::SetTransparent(b->Transparent());
    Changed(this);
    return;
  }
  if (auto* g = dynamic_cast<TGraphic*>(Source)) {
    // Any other graphic is drawn onto a white 32-bit image, so its transparent parts turn white.
    pixelFormat_ = pfDevice;
    NewImage(g->Width(), g->Height(), false);
    if (image_) {
      TCanvas* c = Canvas();
      c->Brush()->SetColor(clWhite);
      c->FillRect(RECT{0, 0, width_, height_});
      c->Draw(0, 0, g);
    }
    Changed(this);
    return;
  }
  inherited::Assign(Source);
}

void TBitmap::Draw(TCanvas* ACanvas, const RECT& Rect) {
  if (Empty()) return;
  // Drawn from without a canvas of its own: reading leaves a shared image shared.
  std::optional<TMemDC> reading;
  // GDI allows a bitmap in one memory DC at a time, so a canvas that already has it selected lends
  // its own DC.
  if (!canvas_ || !canvas_->HandleAllocated()) reading.emplace(ImageHandle());
  HDC src = reading ? reading->dc() : canvas_->Handle();
  HDC dst = ACanvas->Handle();
  const int w = Rect.right - Rect.left, h = Rect.bottom - Rect.top;
  if (Transparent())
    TransparentBlt(dst, Rect.left, Rect.top, w, h, src, 0, 0, width_, height_,
                   ColorToColorRef(TransparentColor()));
  else
    StretchBlt(dst, Rect.left, Rect.top, w, h, src, 0, 0, width_, height_,
               static_cast<DWORD>(ACanvas->CopyMode()));
}

void TBitmap::LoadFromStream(TStream* Stream) {
  if (Stream->Size() - Stream->Position() <= 0) {
    Assign(nullptr);
    return;
  }
  // Reading comes before any change, so the bitmap keeps its old picture if this throws.
  TDibImage image = ReadBmpFile(Stream);
  bool mono = image.BitCount == 1;
  for (size_t i = 0; mono && i < image.Pixels.size(); ++i) {
    const Pixel p = image.Pixels[i] & 0xFFFFFF;
    mono = p == 0 || p == 0xFFFFFF;
  }
  pixelFormat_ = mono ? pf1bit : FormatOfBits(image.BitCount);
  // The decoded pixels become the image's own: a large picture is not held twice.
  HandleChanging();
  width_ = std::max(image.Width, 0);
  height_ = std::max(image.Height, 0);
  SetImage(CreateBitmapOverPixels(width_, height_, Monochrome(), std::move(image.Pixels)));
  Changed(this);
}

void TBitmap::SaveToStream(TStream* Stream) {
  if (Empty()) return;
  // Other formats, such as pf8bit, are written as 24 bits.
  const int bits = pixelFormat_ == pf1bit ? 1 : pixelFormat_ == pf32bit ? 32 : 24;
  std::vector<Pixel> pixels(static_cast<size_t>(width_) * height_);
  const TSurface* s = Surface();
  for (int y = 0; y < height_; ++y)
    std::copy_n(s->Row(y), width_, pixels.data() + static_cast<size_t>(y) * width_);
  WriteBmpFile(Stream, pixels.data(), width_, height_, bits);
}

// Reads a 4-byte length and then that many bytes of BMP data. The separate stream matters because
// LoadFromStream() judges by what is left in its stream; a length of 0 thus gives an empty bitmap.
void TBitmap::ReadData(TStream* Stream) {
  Integer size = 0;
  Stream->ReadBuffer(&size, 4);
  if (size < 0 || size > Stream->Size() - Stream->Position())
    throw EInvalidGraphic("Bitmap image is not valid");
  TMemoryStream part;
  if (size > 0) part.CopyFrom(Stream, size);
  part.SetPosition(0);
  LoadFromStream(&part);
}

void TBitmap::WriteData(TStream* Stream) {
  // The length goes in front of the data, so the data is first written to memory to learn its
  // size. An empty bitmap is stored as a length of 0.
  TMemoryStream part;
  SaveToStream(&part);
  const Integer size = static_cast<Integer>(part.Size());
  Stream->WriteBuffer(&size, 4);
  part.SetPosition(0);
  if (size > 0) Stream->CopyFrom(&part, size);
}

void TBitmap::LoadFromResourceName(HINSTANCE, const String& Name) {
  const String folder = IncludeTrailingPathDelimiter(ResourceFolder()) + u"bitmaps/";
  // Where file names are case-sensitive, "arrow" finds either arrow.bmp or ARROW.bmp.
  for (const String& candidate : {Name, UpperCase(Name)}) {
    const String file = folder + candidate + u".bmp";
    if (FileExists(file)) {
      LoadFromFile(file);
      return;
    }
  }
  throw EResNotFound("Resource " + StringToUtf8(Name) + " not found");
}

void TBitmap::LoadFromClipboardFormat(Word AFormat, const std::vector<Byte>& AData) {
  if (AFormat != CF_BITMAP && AFormat != CF_DIB) throw EInvalidGraphic("Unsupported clipboard format");
  TDibImage image = DecodeDib(AData.data(), AData.size());
  // Set before SetPixels(), which chooses the depth of the new image from it.
  pixelFormat_ = FormatOfBits(image.BitCount);
  SetPixels(image.Width, image.Height, image.Pixels.data());
}

void TBitmap::SaveToClipboardFormat(Word& AFormat, std::vector<Byte>& AData) {
  AFormat = CF_BITMAP;
  AData.clear();
  // An empty bitmap still reports CF_BITMAP, but with no data.
  if (Empty()) return;
  std::vector<Pixel> pixels(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    std::copy_n(Surface()->Row(y), width_, pixels.data() + static_cast<size_t>(y) * width_);
  AData = EncodeDib(pixels.data(), width_, height_, pixelFormat_ == pf32bit ? 32 : 24);
}
