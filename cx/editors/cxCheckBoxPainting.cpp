// The check of a check box: a cell of the properties' glyph strip, the themed check box part, or
// the platform's check frame control.
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxEditUtils.h"
#include "cx/foundation/dxThemeConsts.h"
#include "cx/foundation/dxUxTheme.h"
#include "platform/gdi/Controls.h"
#include "platform/win/Paint.h"

namespace {

// The system check box strip has 4 columns and 3 rows of checks.
SIZE SystemCheckSize() {
  // OBM_CHECKBOXES comes from the system, so the size of one cell follows the system's own
  // drawing. Line and column gaps do not exist in the strip, so plain division gives the cell.
  TBitmap strip;
  strip.SetHandle(LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES)));
  // Without this return a failed load would give an empty strip and a check of no size.
  if (strip.Empty()) return {13, 13};
  return {strip.Width() / 4, strip.Height() / 3};
}

// The Button theme's check box states: unchecked, checked, mixed, each normal, hot, pressed, disabled.
int ThemedCheckState(TcxCheckBoxState AState, bool APressed, bool AEnabled) {
  // The state is the index here, so the enum has to keep the order unchecked, checked, grayed.
  // Each theme state is the first of its group of four: pressed adds 2 and disabled 3, so a
  // pressed checked box gives 5 + 2 = 7, CBS_CHECKEDPRESSED.
  constexpr int kFirst[] = {CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, CBS_MIXEDNORMAL};
  const int offset = !AEnabled ? 3 : APressed ? 2 : 0;
  return kFirst[AState] + offset;
}

}  // namespace

int cxCheckGlyphIndex(TcxCheckBoxState AState, bool APressed, int AGlyphCount) {
  // Cells 0 to 2 are the three states and 3 to 5 the same states pressed. A strip of 3 cells has
  // no pressed ones: pressed and checked gives 1 + 3 = 4, which wraps to 4 % 3 = 1, the plain
  // checked cell.
  int index = static_cast<int>(AState) + (APressed ? 3 : 0);
  while (index >= AGlyphCount && index > 2) index %= 3;
  return index;
}

// Tries the glyph, the theme and the system strip in the order PaintCheck chooses what to draw, so
// the place laid out fits the check painted; a change to one order needs the same change in the
// other.
SIZE cxGetCheckSize(TcxCustomCheckBoxProperties* AProperties, bool ANativeStyle) {
  // The count is tested first because it divides the width below. HasGlyph is asked before Glyph,
  // which would otherwise create an empty bitmap just by being called.
  if (AProperties->GlyphCount() > 0 && IsBitmapUsable(AProperties->HasGlyph() ? AProperties->Glyph() : nullptr))
    return {AProperties->Glyph()->Width() / AProperties->GlyphCount(), AProperties->Glyph()->Height()};
  // No theme, or a theme that cannot tell the part's size, falls through to the system size.
  if (HTHEME theme = ANativeStyle ? dxOpenThemeByType(tcButton) : nullptr) {
    SIZE size{};
    if (SUCCEEDED(dxGetThemePartSize(theme, nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_TRUE, &size)))
      return size;
  }
  return SystemCheckSize();
}

void TcxCustomCheckBoxViewInfo::Assign(TObject* Source) {
  if (auto* source = dynamic_cast<TcxCustomCheckBoxViewInfo*>(Source)) {
    State = source->State;
    CheckState = source->CheckState;
    CheckRect = source->CheckRect;
    FocusRect = source->FocusRect;
    HasFocusRect = source->HasFocusRect;
    Alignment = source->Alignment;
    CheckBorderStyle = source->CheckBorderStyle;
    NullStyle = source->NullStyle;
    // Only the pointer is copied: both view infos then refer to the one bitmap that the properties
    // own.
    Glyph = source->Glyph;
    GlyphCount = source->GlyphCount;
    NativeCheck = source->NativeCheck;
    MultiLine = source->MultiLine;
  }
  inherited::Assign(Source);
}

bool TcxCustomCheckBoxViewInfo::Repaint(TWinControl* AControl, TcxCustomEditViewInfo* AOld,
                                        const RECT& AInnerEditRect) {
  const bool result = inherited::Repaint(AControl, AOld, AInnerEditRect);
  auto* old = dynamic_cast<TcxCustomCheckBoxViewInfo*>(AOld);
  // An old view info that is null or of another class fails the cast, and then only the inherited
  // repaint counts.
  if (old && (old->CheckState != CheckState || old->State != State) && AControl && AControl->HandleAllocated()) {
    RECT r = CheckRect;
    // The 2 pixels take in the frame that PaintCheckFrame draws outside the check, whose border
    // may change along with the state.
    InflateRect(&r, 2, 2);
    InvalidateRect(AControl->Handle(), &r, FALSE);
  }
  return result;
}

void TcxCustomCheckBoxViewInfo::Paint(TcxCanvas* ACanvas) {
  DrawEditBackgroundAndBorder(ACanvas, this);
  PaintCheck(ACanvas);
  // A centred check leaves no room for a caption, so none is drawn.
  if (Alignment != taCenter && !Text.empty()) {
    if (Font) ACanvas->SetFont(Font);
    ACanvas->Font()->SetColor(TextColor);
    // The text is drawn over the background already painted; the solid style is put back
    // afterwards for whatever paints next.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(Text, TextRect, cxCheckBoxTextFlags(Alignment, MultiLine), CheckState != ecsDisabled);
    ACanvas->Brush()->SetStyle(bsSolid);
  }
  if (HasFocusRect) ACanvas->DrawFocusRect(FocusRect);
}

// The frame of the check's border style around the check, 2 pixels wide in all: the background
// outside, the border (drawn inside its rectangle) against the check.
void TcxCustomCheckBoxViewInfo::PaintCheckFrame(TcxCanvas* ACanvas) {
  RECT outer = CheckRect;
  InflateRect(&outer, 2, 2);
  const int border = GetEditBorderWidth(CheckBorderStyle);
  // With a border 1 pixel wide and a check from 10 to 23, the border's rectangle runs from 9 to 24
  // and the background fills the ring out to 8 and 25.
  RECT bordered = CheckRect;
  InflateRect(&bordered, border, border);
  FillFrame(ACanvas, outer, bordered, BackgroundColor);
  DrawEditBorder(ACanvas, CheckBorderStyle, bordered, BorderColor);
}

void TcxCustomCheckBoxViewInfo::PaintCheck(TcxCanvas* ACanvas) {
  const bool pressed = CheckState == ecsPressed;
  if (GlyphCount > 0 && IsBitmapUsable(Glyph)) {
    const int cellWidth = Glyph->Width() / GlyphCount;
    const int index = cxCheckGlyphIndex(State, pressed, GlyphCount);
    ACanvas->SetBrushColor(BackgroundColor);
    ACanvas->FillRect(CheckRect);
    std::unique_ptr<TcxRegion> saved(ACanvas->GetClipRegion());
    ACanvas->IntersectClipRect(CheckRect);
    Glyph->SetTransparent(true);
    // The whole strip is drawn, shifted left until the wanted cell lies on CheckRect, and the
    // clipping hides the rest. With cells 13 wide, index 4 starts the strip 52 pixels left of the
    // check.
    ACanvas->DrawGraphic(CheckRect.left - index * cellWidth, CheckRect.top, Glyph);
    // The region is released to the canvas, so the pointer must not be used after this.
    ACanvas->SetClipRegion(saved.release(), roSet);
    return;
  }
  if (NativeCheck) {
    HTHEME theme = dxOpenThemeByType(tcButton);
    dxDrawThemeBackground(theme, ACanvas->Handle(), BP_CHECKBOX,
                          ThemedCheckState(State, pressed, CheckState != ecsDisabled), &CheckRect, nullptr);
    return;
  }
  if (!IsInplace) PaintCheckFrame(ACanvas);
  UINT flags = DFCS_BUTTONCHECK;
  if (CheckBorderStyle != edb3D) flags |= DFCS_FLAT;
  switch (State) {
    case cbsChecked:
      flags |= DFCS_CHECKED;
      break;
    case cbsGrayed:
      if (NullStyle == nssInactive) flags |= DFCS_INACTIVE;
      if (NullStyle == nssGrayedChecked) flags |= DFCS_CHECKED;
      flags |= DFCS_BUTTON3STATE;
      break;
    default:
      break;
  }
  if (pressed) flags |= DFCS_PUSHED;
  // A disabled check overrides the look chosen above: a grayed one gets DFCS_CHECKED too, whatever
  // NullStyle says.
  if (CheckState == ecsDisabled) flags |= DFCS_PUSHED | DFCS_BUTTON3STATE | (State == cbsUnchecked ? DFCS_INACTIVE : DFCS_CHECKED);
  RECT check = CheckRect;
  DrawFrameControl(ACanvas->Handle(), &check, DFC_BUTTON, flags);
}
