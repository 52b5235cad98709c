/*
 * Turns a button's glyph strip into one image per state and places that image beside the caption.
 * TcxButtonGlyph owns the strip and cuts an image when a state is first asked for, storing it in a
 * TcxGlyphList that the process-wide TcxGlyphCache shares among glyphs of the same size. A change
 * of the strip or its image count gives the slots back, and the next paint prepares them again.
 * Painting runs CalcLayout, then GetGlyphIndex, then draws the glyph and the caption.
 */
#include "cx/foundation/cxButtonGlyph.h"

#include <algorithm>
#include <utility>

namespace {

// Made by the first glyph object, or again when an image is needed. Freed when a glyph object goes
// and no list is left, or by FinalizeButtonGlyphs.
std::unique_ptr<TcxGlyphCache> GlyphCache;

TcxGlyphCache* EnsureGlyphCache() {
  if (!GlyphCache) GlyphCache = std::make_unique<TcxGlyphCache>();
  return GlyphCache.get();
}

// Image kinds of the strip: up, disabled, down, and a fourth no state asks for.
constexpr int ikUp = 0, ikDisabled = 1, ikDown = 2;

// The pixels a disabled look embosses: every colour but the background's and the light ones (as
// white highlights inside a glyph), so that a red or navy glyph keeps its shape, not only black.
bool IsEmbossedInk(TColor APixel, TColor ABackground) {
  // The background is left out by exact match, so it stays out even when it is dark.
  if (APixel == ABackground) return false;
  const int R = GetRValue(APixel), G = GetGValue(APixel), B = GetBValue(APixel);
  // Brightness with weights that add up to 1000, so a grey of 192 is the first that is not ink.
  // Pure red gives 255 * 299 = 76245, below 192000, and is ink; yellow gives 225930 and is not.
  return R * 299 + G * 587 + B * 114 < 192 * 1000;
}

}  // namespace

// Does not make the cache, unlike EnsureGlyphCache, so callers must expect nullptr.
TcxGlyphCache* cxGlyphCache() { return GlyphCache.get(); }

void FinalizeButtonGlyphs() { GlyphCache.reset(); }

// --- TcxGlyphList ---

TRENVIK_IMPLEMENT_CLASS(TcxGlyphList)

TcxGlyphList::TcxGlyphList(int AWidth, int AHeight) : TImageList(nullptr, AWidth, AHeight) {}

// Slots are reused before the list grows. With slots 0 and 2 in use, the new image replaces the
// one in slot 1, and the indexes other glyphs hold stay valid.
int TcxGlyphList::AddMasked(TBitmap* AImage, TColor AMaskColor) {
  auto Free = std::find(used_.begin(), used_.end(), false);
  int Index;
  if (Free == used_.end()) {
    Index = TImageList::AddMasked(AImage, AMaskColor);
    // A failed add changes neither the marks nor the count.
    if (Index < 0) return Index;
    used_.resize(Index + 1, false);
  } else {
    Index = static_cast<int>(Free - used_.begin());
    ReplaceMasked(Index, AImage, AMaskColor);
  }
  used_[Index] = true;
  ++usedCount_;
  return Index;
}

void TcxGlyphList::Delete(int AIndex) {
  // A bad index or a slot already free is ignored, so the count never drops twice for one slot.
  if (!IsUsed(AIndex)) return;
  // The slot is just marked: taking the image out would shift the later indexes, which other
  // glyphs still hold.
  used_[AIndex] = false;
  --usedCount_;
}

// --- TcxGlyphCache ---

TRENVIK_IMPLEMENT_CLASS(TcxGlyphCache)

TcxGlyphCache::~TcxGlyphCache() = default;

TcxGlyphList* TcxGlyphCache::GetList(int AWidth, int AHeight) {
  for (auto It = lists_.rbegin(); It != lists_.rend(); ++It)
    if ((*It)->Width() == AWidth && (*It)->Height() == AHeight) return It->get();
  // The cache owns the list. Callers keep a plain pointer, which stays valid as the vector grows
  // because each list is allocated on its own.
  lists_.push_back(std::make_unique<TcxGlyphList>(AWidth, AHeight));
  return lists_.back().get();
}

void TcxGlyphCache::ReturnList(TcxGlyphList* AList) {
  // A list with a slot still in use stays, since another glyph of that size draws from it.
  if (!AList || AList->UsedCount() != 0) return;
  auto It = std::find_if(lists_.begin(), lists_.end(), [AList](const auto& L) { return L.get() == AList; });
  if (It != lists_.end()) lists_.erase(It);
}

// --- TcxButtonGlyph ---

TRENVIK_IMPLEMENT_CLASS(TcxButtonGlyph)

TcxButtonGlyph::TcxButtonGlyph() : strip_(std::make_unique<TBitmap>()) {
  // Catches drawing done straight on the bitmap that Glyph() hands out, not just SetGlyph.
  strip_->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
  EnsureGlyphCache();
}

TcxButtonGlyph::~TcxButtonGlyph() {
  // Unhooked first, so that freeing the strip cannot call back into an object half destroyed.
  strip_->OnChange = nullptr;
  strip_.reset();
  Release();
  // Other glyph objects without prepared images may still exist; GetGlyphIndex makes the cache
  // again for them.
  if (GlyphCache && GlyphCache->Empty()) GlyphCache.reset();
}

// The slots are freed before the list is returned, because ReturnList keeps a list that has slots
// in use.
void TcxButtonGlyph::Release() {
  for (int& Index : indexes_) {
    if (Index != -1 && glyphList_) glyphList_->Delete(Index);
    Index = -1;
  }
  if (glyphList_ && GlyphCache) GlyphCache->ReturnList(glyphList_);
  glyphList_ = nullptr;
}

void TcxButtonGlyph::GlyphChanged(TObject* Sender) {
  if (Sender != strip_.get()) return;
  Release();
  if (OnChange) OnChange(this);
}

void TcxButtonGlyph::SetGlyph(TBitmap* Value) {
  Release();
  strip_->Assign(Value);
  // A strip without width holds no image to count: the count is kept, so it is never 0.
  if (Value && Value->Width() > 0 && Value->Height() > 0 && Value->Width() % Value->Height() == 0) {
    // A 64 by 16 strip gives 4 images. An 80 by 16 one would give 5 and counts as a single image.
    // A width that is no multiple of the height, such as 20 by 16, leaves the count as it was.
    const int Count = Value->Width() / Value->Height();
    numGlyphs_ = Count < 5 ? Count : 1;
  }
}

void TcxButtonGlyph::SetNumGlyphs(int Value) {
  // A strip of no images (or a count below that, from a form file) cannot be cut: keep the count.
  if (Value <= 0) return;
  Release();
  numGlyphs_ = Value;
  // Passed off as a change of the strip, so the owner is told to repaint with images of the new
  // width.
  GlyphChanged(strip_.get());
}

void TcxButtonGlyph::MakeDisabledImage(TBitmap* AImage, const RECT& ASource) {
  TCanvas* Source = strip_->Canvas();
  TCanvas* Target = AImage->Canvas();
  const int W = ASource.right - ASource.left, H = ASource.bottom - ASource.top;
  const TColor Face = ColorToRGB(clBtnFace), Highlight = ColorToRGB(clBtnHighlight),
               Shadow = ColorToRGB(clBtnShadow);
  // Without a second image in the strip the disabled look is made from the first.
  if (numGlyphs_ < 2) {
    // Embossed: the strip's ink in highlight one pixel down and right, then in shadow in place,
    // over the button face (the brush painted through the image's mask).
    const TColor Background = strip_->TransparentColor();
    std::vector<bool> Mask(W * H);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        Mask[Y * W + X] = IsEmbossedInk(Source->Pixels(ASource.left + X, ASource.top + Y), Background);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) Target->SetPixels(X, Y, Face);
    // Highlight goes before shadow, so where both fall on one pixel the shadow wins: with ink at
    // (3,3) and (4,4), pixel (4,4) ends in shadow. The loops stop one short to keep X + 1 and Y +
    // 1 inside the image.
    for (int Y = 0; Y + 1 < H; ++Y)
      for (int X = 0; X + 1 < W; ++X)
        if (Mask[Y * W + X]) Target->SetPixels(X + 1, Y + 1, Highlight);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        if (Mask[Y * W + X]) Target->SetPixels(X, Y, Shadow);
    return;
  }
  // The strip's own disabled image, recoloured to the system's 3-D colours.
  const TColor Transparent = ColorToRGB(transparentColor_);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      TColor C = Source->Pixels(ASource.left + X, ASource.top + Y);
      // White is tested before the transparent colour, so it becomes highlight even when both are
      // the same. Colours not named here stay as drawn.
      if (C == clWhite)
        C = Highlight;
      else if (C == clGray)
        C = Shadow;
      else if (C == Transparent)
        C = Face;
      Target->SetPixels(X, Y, C);
    }
}

// Picks the image kind, then returns its slot or prepares it. Hot and default states use the up
// image, and so does pressed when the strip has fewer than three.
int TcxButtonGlyph::GetGlyphIndex(TcxButtonState AState) {
  int Kind = ikUp;
  if (AState == cxbsDisabled)
    Kind = ikDisabled;
  else if (AState == cxbsPressed && numGlyphs_ >= 3)
    Kind = ikDown;
  if (indexes_[Kind] != -1) return indexes_[Kind];
  if (strip_->Empty()) return -1;

  const int W = strip_->Width() / numGlyphs_, H = strip_->Height();
  // A strip narrower than its image count, such as 3 pixels for 4 images, has nothing to cut.
  if (W <= 0) return -1;
  if (!glyphList_) glyphList_ = EnsureGlyphCache()->GetList(W, H);

  TBitmap Image;
  Image.SetSize(W, H);
  Image.Canvas()->Brush()->SetColor(clBtnFace);
  Image.Canvas()->FillRect({0, 0, W, H});
  // A one-image strip has no disabled part, so part 0 is taken and MakeDisabledImage embosses it.
  const int Number = Kind < numGlyphs_ ? Kind : 0;
  const RECT Source{Number * W, 0, (Number + 1) * W, H};
  int Index;
  if (Kind == ikDisabled) {
    MakeDisabledImage(&Image, Source);
    Index = glyphList_->AddMasked(&Image, clDefault);
  } else {
    Image.Canvas()->CopyRect({0, 0, W, H}, strip_->Canvas(), Source);
    Index =
        glyphList_->AddMasked(&Image, strip_->TransparentMode() == tmFixed ? transparentColor_ : clDefault);
  }
  // A failed add leaves -1 here, so the next call tries again.
  indexes_[Kind] = Index;
  strip_->Dormant();
  return Index;
}

void TcxButtonGlyph::CalcLayout(TcxCanvas* ACanvas, const RECT& AClient, POINT AOffset,
                                const String& ACaption, TButtonLayout ALayout, int AMargin, int ASpacing,
                                POINT& AGlyphPos, RECT& ATextBounds, UINT ABiDiFlags) {
  // Right-to-left text mirrors the horizontal layouts; top and bottom stay.
  if (ABiDiFlags & DT_RIGHT) {
    if (ALayout == blGlyphLeft)
      ALayout = blGlyphRight;
    else if (ALayout == blGlyphRight)
      ALayout = blGlyphLeft;
  }
  const POINT Client{AClient.right - AClient.left, AClient.bottom - AClient.top};
  POINT Text{0, 0};
  if (ACaption.empty()) {
    ATextBounds = RECT{};
  } else {
    ATextBounds = RECT{0, 0, Client.x, 0};
    ::DrawText(ACanvas->Handle(), ACaption, &ATextBounds, DT_CALCRECT | ABiDiFlags);
    Text = {ATextBounds.right - ATextBounds.left, ATextBounds.bottom - ATextBounds.top};
  }
  const POINT Glyph{strip_->Width() / numGlyphs_, strip_->Height()};

  POINT GlyphPos, TextPos;
  const bool Horizontal = ALayout == blGlyphLeft || ALayout == blGlyphRight;
  if (Horizontal) {
    GlyphPos.y = (Client.y - Glyph.y + 1) / 2;
    TextPos.y = (Client.y - Text.y + 1) / 2;
  } else {
    GlyphPos.x = (Client.x - Glyph.x + 1) / 2;
    TextPos.x = (Client.x - Text.x + 1) / 2;
  }
  // Spacing counts just between two things, so a lone glyph or caption is centred without it.
  if (Text.x == 0 || Glyph.x == 0) ASpacing = 0;

  // Along the layout axis.
  const int ClientSize = Horizontal ? Client.x : Client.y;
  const int GlyphSize = Horizontal ? Glyph.x : Glyph.y;
  const int TextSize = Horizontal ? Text.x : Text.y;
  // -1 asks for the even spread; other values beyond the face (a form file's extremes) are held at
  // its size, where they already put the glyph and text off it.
  auto onFace = [ClientSize](int Value) {
    return Value == -1 ? Value : std::clamp(Value, -std::max(ClientSize, 0), std::max(ClientSize, 0));
  };
  AMargin = onFace(AMargin);
  ASpacing = onFace(ASpacing);
  // Take a face of 100, a glyph of 16 and a text of 40. With both at -1 each gap is (100 - 56) / 3
  // = 14, so the glyph is at 14 and the text at 44. With spacing 4 the margin is (100 - 60 + 1) /
  // 2 = 20, glyph at 20 and text at 40.
  if (AMargin == -1) {
    if (ASpacing == -1) {
      AMargin = (ClientSize - (GlyphSize + TextSize)) / 3;
      ASpacing = AMargin;
    } else {
      AMargin = (ClientSize - (GlyphSize + ASpacing + TextSize) + 1) / 2;
    }
  } else if (ASpacing == -1) {
    // The room after the margin is halved: margin 10 in the example above gives 17 before the text
    // and 17 after it.
    ASpacing = (ClientSize - AMargin - GlyphSize - TextSize) / 2;
  }

  int GlyphAt, TextAt;
  if (ALayout == blGlyphLeft || ALayout == blGlyphTop) {
    GlyphAt = AMargin;
    TextAt = AMargin + GlyphSize + ASpacing;
  } else {
    // Measured from the far edge, so the margin lies beyond the glyph: margin 20 and spacing 4 put
    // the glyph at 64 and the text at 20.
    GlyphAt = ClientSize - AMargin - GlyphSize;
    TextAt = GlyphAt - ASpacing - TextSize;
  }
  (Horizontal ? GlyphPos.x : GlyphPos.y) = GlyphAt;
  (Horizontal ? TextPos.x : TextPos.y) = TextAt;

  AGlyphPos = {GlyphPos.x + AClient.left + AOffset.x, GlyphPos.y + AClient.top + AOffset.y};
  ATextBounds = {TextPos.x + AOffset.x, TextPos.y + AOffset.y, TextPos.x + Text.x + AOffset.x,
                 TextPos.y + Text.y + AOffset.y};
}

void TcxButtonGlyph::PaintContent(TcxCanvas* ACanvas, const RECT& AClient, POINT AOffset,
                                  const String& ACaption, TButtonLayout ALayout, int AMargin, int ASpacing,
                                  TcxButtonState AState, UINT ABiDiFlags) {
  POINT GlyphPos;
  RECT TextBounds;
  CalcLayout(ACanvas, AClient, AOffset, ACaption, ALayout, AMargin, ASpacing, GlyphPos, TextBounds,
             ABiDiFlags);
  if (!strip_->Empty()) {
    const int Index = GetGlyphIndex(AState);
    if (Index != -1) glyphList_->Draw(ACanvas->Canvas(), GlyphPos.x, GlyphPos.y, Index, true);
  }
  if (ACaption.empty()) return;
  // The brush style and background mode are put back at the end, as the canvas belongs to the
  // caller.
  const TBrushStyle BrushStyle = ACanvas->Brush()->Style();
  ACanvas->Brush()->SetStyle(bsClear);
  HDC DC = ACanvas->Handle();
  const int BkMode = SetBkMode(DC, TRANSPARENT);
  const UINT Flags = DT_CENTER | DT_VCENTER | ABiDiFlags;
  // The disabled caption is drawn twice, the highlight one pixel down and right first, so the text
  // itself lies on top.
  if (AState == cxbsDisabled) {
    RECT Highlight = TextBounds;
    OffsetRect(&Highlight, 1, 1);
    SetTextColor(DC, ColorToColorRef(clBtnHighlight));
    ::DrawText(DC, ACaption, &Highlight, Flags);
  }
  SetTextColor(DC, ColorToColorRef(ACanvas->Font()->Color()));
  ::DrawText(DC, ACaption, &TextBounds, Flags);
  SetBkMode(DC, BkMode);
  ACanvas->Brush()->SetStyle(BrushStyle);
}
