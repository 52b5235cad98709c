// The own glyphs of one stored layout being read: each distinct picture decoded once, and what the
// layout's glyphs hold together kept within kMostLayoutGlyphBytes.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "dx/bars/dxBarLayoutStore.h"

class TStoredGlyphs {
 public:
  TStoredGlyphs();
  ~TStoredGlyphs();
  TStoredGlyphs(const TStoredGlyphs&) = delete;
  TStoredGlyphs& operator=(const TStoredGlyphs&) = delete;

  // The picture the stored bytes hold, for one more link to assign (sharing its pixels); none for
  // a damaged picture, one larger than a button shows, or any once the layout's glyphs would pass
  // their bound (the links after it show their items' glyphs, as links past the link bound are
  // not read).
  TBitmap* ForLink(const std::string& Bytes);

  int DecodedCount() const { return decoded_; }
  // The stored bytes kept and the pixels decoded so far, which the links given them share.
  Int64 HeldBytes() const { return held_; }

 private:
  // Null for bytes that hold no picture a link takes.
  std::unordered_map<std::string, std::unique_ptr<TBitmap>> pictures_;
  Int64 held_ = 0;
  int decoded_ = 0;
  bool full_ = false;
};
