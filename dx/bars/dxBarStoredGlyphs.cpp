#include "dx/bars/dxBarStoredGlyphs.h"

#include "platform/forms/Graphic.h"
#include "platform/rtl/Streams.h"

namespace {

Int64 PixelBytes(const TBitmap& Picture) { return Int64(Picture.Width()) * Picture.Height() * 4; }

// The picture the bytes hold when a button can show it.
std::unique_ptr<TBitmap> DecodeStoredGlyph(const std::string& Bytes) {
  auto picture = std::make_unique<TBitmap>();
  TMemoryStream stream;
  stream.WriteBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
  stream.SetPosition(0);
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
  // A new picture costs its bytes kept here and, when it is one, its pixels kept here as well as in
  // the link; one already seen costs the link's copy.
  Int64 cost = 0;
  if (found == pictures_.end()) {
    if (held_ + Int64(Bytes.size()) > kMostLayoutGlyphBytes) {
      full_ = true;
      return nullptr;
    }
    ++decoded_;
    std::unique_ptr<TBitmap> picture = DecodeStoredGlyph(Bytes);
    held_ += Int64(Bytes.size());
    cost = picture ? PixelBytes(*picture) : 0;
    found = pictures_.emplace(Bytes, std::move(picture)).first;
  }
  TBitmap* picture = found->second.get();
  if (!picture) return nullptr;
  cost += PixelBytes(*picture);
  if (held_ + cost > kMostLayoutGlyphBytes) {
    full_ = true;
    return nullptr;
  }
  held_ += cost;
  return picture;
}
