// A bitmap block another program put on the clipboard as a DIB: read back as a bitmap handle (the
// window system's copy of it must hold the pixels the block decodes to, or none when it does not
// decode) and pasted into a picture; that handle put alone on the clipboard must read back as a DIB
// of the same colours.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Picture.h"
#include "platform/gdi/BmpFormat.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/PixelBitmap.h"

void RegisterFormsModules();

namespace {

void PutBlock(const std::uint8_t* Data, size_t Size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, Size);
  if (Size) std::copy(Data, Data + Size, static_cast<std::uint8_t*>(GlobalLock(block)));
  GlobalUnlock(block);
  SetClipboardData(CF_DIB, block);
}

bool DecodesTo(const std::uint8_t* Data, size_t Size, TDibImage& Image) {
  try {
    Image = DecodeDib(Data, Size);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// The colours of a pixel row as a bitmap handle keeps them: no alpha of its own.
std::vector<Pixel> Opaque(std::vector<Pixel> Pixels) {
  for (Pixel& p : Pixels) p |= 0xFF000000u;
  return Pixels;
}

std::vector<Pixel> PixelsOf(HANDLE Bitmap, int Width, int Height) {
  const TSurface* surface = BitmapSurface(static_cast<HBITMAP>(Bitmap));
  if (!surface || surface->Width() != Width || surface->Height() != Height) std::abort();
  std::vector<Pixel> pixels;
  for (int y = 0; y < Height; ++y) pixels.insert(pixels.end(), surface->Row(y), surface->Row(y) + Width);
  return pixels;
}

void CheckHandleReadsAsDib(const TDibImage& Image) {
  OpenClipboard(nullptr);
  EmptyClipboard();
  std::vector<Pixel> pixels = Image.Pixels;
  SetClipboardData(CF_BITMAP, CreateBitmapOverPixels(Image.Width, Image.Height, false, std::move(pixels)));
  HANDLE dib = GetClipboardData(CF_DIB);
  if (!dib) std::abort();
  TDibImage again;
  const bool decodes = DecodesTo(static_cast<const std::uint8_t*>(GlobalLock(dib)), GlobalSize(dib), again);
  GlobalUnlock(dib);
  CloseClipboard();
  if (!decodes || again.Width != Image.Width || again.Height != Image.Height ||
      Opaque(again.Pixels) != Opaque(Image.Pixels))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  StartFuzzing(RegisterFormsModules);
  TDibImage image;
  const bool decodes = DecodesTo(Data, Size, image);
  OpenClipboard(nullptr);
  EmptyClipboard();
  PutBlock(Data, Size);
  HANDLE bitmap = GetClipboardData(CF_BITMAP);
  if (decodes != (bitmap != nullptr)) std::abort();
  if (bitmap && Opaque(PixelsOf(bitmap, image.Width, image.Height)) != Opaque(image.Pixels)) std::abort();
  CloseClipboard();
  TPicture picture;
  try {
    Clipboard()->AssignTo(&picture);
  } catch (const Exception&) {
  }
  if (decodes) CheckHandleReadsAsDib(image);
  Clipboard()->Clear();
  return 0;
}
