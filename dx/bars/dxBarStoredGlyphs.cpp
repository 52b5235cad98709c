#include "dx/bars/dxBarStoredGlyphs.h"

#include "platform/forms/Graphic.h"
#include "platform/rtl/Streams.h"

namespace {

Int64 PixelBytes(const TBitmap& Picture) { return Int64(Picture.Width()) * Picture.Height() * 4; }

// The picture the bytes hold when a button can show it.
std::unique_ptr<TBitmap> DecodeStoredGlyph(const std::string& Bytes) {
  auto picture = std::make_unique<TBitmap>();
  TCustomMemoryStream stream(Bytes.data(), static_cast<Int64>(Bytes.size()));
  try {
    picture->LoadFromStream(&stream);
  } catch (const Exception&) {
    return nullptr;
  }
  if (picture->Width() > kMostStoredGlyphSide || picture->Height() > kMostStoredGlyphSide) return nullptr;
  return picture;
}

}  // namespace

TStoredGlyphs::TStoredGlyphs() = default;
TStoredGlyphs::~TStoredGlyphs() = default;

TBitmap* TStoredGlyphs::ForLink(const std::string& Bytes) {
  if (full_) return nullptr;
  auto found = pictures_.find(Bytes);
  if (found == pictures_.end()) {
    // A new picture costs its bytes kept here and its pixels, which every link given it shares
    // (a bitmap assigned from another keeps one image until either changes it).
    Int64 cost = Int64(Bytes.size());
    if (held_ + cost > kMostLayoutGlyphBytes) {
      full_ = true;
      return nullptr;
    }
    ++decoded_;
    std::unique_ptr<TBitmap> picture = DecodeStoredGlyph(Bytes);
    if (picture) cost += PixelBytes(*picture);
    if (held_ + cost > kMostLayoutGlyphBytes) {
      full_ = true;
      return nullptr;
    }
    held_ += cost;
    found = pictures_.emplace(Bytes, std::move(picture)).first;
  }
  return found->second.get();
}
