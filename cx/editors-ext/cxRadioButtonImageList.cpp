// The glyph set: a glyph for a look, check and button state is painted class by class on first use.
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/cxClasses.h"
#include "platform/forms/Colors.h"
#include "platform/win/SysColors.h"

namespace {

// These values are the last term of the slot number in Draw, so they must stay within 0 to 3.
constexpr int kDisabled = 0, kNormal = 1, kPressed = 2, kHot = 3;

// Holds null until InitializeRadioGroup fills it and again after FinalizeRadioGroup.
std::unique_ptr<TcxRadioButtonImageList>& GlyphSet() {
  static std::unique_ptr<TcxRadioButtonImageList> set;
  return set;
}

TColor InteriorColor(TcxLookAndFeelKind AKind, int AImageState) {
  // Disabled is decided before the kind, so it looks alike in every look and feel.
  if (AImageState == kDisabled) return clBtnFace;
  if (AKind == lfUltraFlat) return AImageState == kPressed ? cxHighlightTintColor()
                                   : AImageState == kHot   ? cxFaceTintColor()
                                                           : clWindow;
  return AImageState == kPressed ? clBtnFace : clWindow;
}

// The colours of the pixel classes for one glyph, in class order.
std::array<TColor, 7> ClassColors(TcxLookAndFeelKind AKind, int AImageState, bool AChecked, bool AHighlighted) {
  const TColor interior = InteriorColor(AKind, AImageState);
  // An unchecked button paints its dot in the interior colour, which hides it; the same pixel
  // classes thus serve both check states.
  const TColor dot = !AChecked ? interior : AImageState == kDisabled ? clBtnShadow : clBtnText;
  if (AKind == lfUltraFlat) {
    const TColor border = AHighlighted ? clHighlight : clBtnShadow;
    // Both border classes share one colour and the inner ones take the interior's, which flattens
    // the sunken circle of the other kinds into a single ring.
    return {clBlack, border, border, interior, interior, interior, dot};
  }
  const TColor innerUpperLeft = AKind == lfFlat ? cl3DLight : cl3DDkShadow;
  return {clBlack, clBtnShadow, clBtnHighlight, innerUpperLeft, cl3DLight, interior, dot};
}

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TcxRadioButtonImageList)

int cxRadioImageState(TcxRadioButtonState AState) {
  // Indexed by the button state, so the order must follow that enumeration: state 1 is hot and
  // becomes image state 3.
  constexpr int kImageStates[] = {kDisabled, kHot, kNormal, kPressed};
  return kImageStates[AState];
}

TcxRadioButtonImageList::TcxRadioButtonImageList() : colorsGeneration_(SysColorsGeneration()) {
  Classify();
  images_ = std::make_unique<TImageList>(nullptr, metrics_.Width, metrics_.Height);
  images_->SetMasked(true);
  images_->SetImageType(itImage);
  TBitmap empty;
  empty.SetSize(metrics_.Width, metrics_.Height);
  // Every slot gets an empty image up front, so that Build can replace any of them by index, in
  // whatever order they are first drawn.
  for (int i = 0; i < kSlotCount; ++i) images_->Add(&empty, &mask_);
}

TcxRadioButtonImageList::~TcxRadioButtonImageList() = default;

// The old images stay in the list; clearing the flags makes Draw repaint each one when it is next
// needed.
void TcxRadioButtonImageList::Reset() { built_.fill(false); }

void TcxRadioButtonImageList::Draw(TcxCanvas* ACanvas, int X, int Y, TcxLookAndFeelKind AKind, int AImageState,
                                   bool AChecked, bool AFocused, bool AIsDesigning) {
  // Colours changed while no radio button lived to hear it: a button made afterwards must not draw
  // the glyphs of the old scheme.
  if (colorsGeneration_ != SysColorsGeneration()) {
    Reset();
    // Without noting the new generation, each later Draw would reset the set and paint its glyph
    // again.
    colorsGeneration_ = SysColorsGeneration();
  }
  // Only the ultra-flat border depends on focus and design time; the others share one glyph.
  const bool highlighted = AKind == lfUltraFlat && (AFocused || AImageState == kHot ||
                                                    (AIsDesigning && AImageState != kDisabled));
  // Each kind takes 16 slots: 2 borders by 2 check states by 4 image states. Kind value 2,
  // highlighted, checked and hot gives ((2 * 2 + 1) * 2 + 1) * 4 + 3 = 47. Another kind or state
  // needs kSlotCount and built_ to cover the new range.
  const int slot = ((static_cast<int>(AKind) * 2 + (highlighted ? 1 : 0)) * 2 + (AChecked ? 1 : 0)) * 4 + AImageState;
  if (!built_[slot]) Build(slot, AKind, AImageState, AChecked, highlighted);
  images_->Draw(ACanvas->Canvas(), X, Y, slot, true);
}

void TcxRadioButtonImageList::Build(int ASlot, TcxLookAndFeelKind AKind, int AImageState, bool AChecked,
                                    bool AHighlighted) {
  const std::array<TColor, 7> colors = ClassColors(AKind, AImageState, AChecked, AHighlighted);
  TBitmap glyph;
  glyph.SetSize(metrics_.Width, metrics_.Height);
  for (int y = 0; y < metrics_.Height; ++y)
    for (int x = 0; x < metrics_.Width; ++x)
      glyph.Canvas()->SetPixels(x, y, colors[static_cast<size_t>(PixelClass(x, y))]);
  // Replacing in place keeps the other slots' indexes valid. One mask serves all glyphs, as they
  // differ in colour and not in outline.
  images_->Replace(ASlot, &glyph, &mask_);
  built_[ASlot] = true;
  ++buildCount_;
}

// May answer null, outside the time between InitializeRadioGroup and FinalizeRadioGroup.
TcxRadioButtonImageList* cxRadioButtonImageList() { return GlyphSet().get(); }

void InitializeRadioGroup() {
  RegisterCxEditExtConsts();
  // Made before the properties are registered; its glyphs are still unpainted and cost nothing
  // until drawn.
  GlyphSet() = std::make_unique<TcxRadioButtonImageList>();
  GetRegisteredEditProperties()->Register(TcxRadioGroupProperties::StaticClass(),
                                          cxGetResourceString(cxSEditRadioGroupDescription));
}

// Undoes InitializeRadioGroup in reverse: the properties are unregistered first, then the glyph
// set is freed.
void FinalizeRadioGroup() {
  GetRegisteredEditProperties()->Unregister(TcxRadioGroupProperties::StaticClass());
  GlyphSet().reset();
}
