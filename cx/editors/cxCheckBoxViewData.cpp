// The check box laid out without a window: the check placed by alignment beside its caption, its
// state from the mouse and the Space key, and its size.
#include <algorithm>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxEditUtils.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomCheckBoxViewData)
TRENVIK_IMPLEMENT_CLASS(TcxCustomCheckBoxViewInfo)

namespace {

// PaintCheckFrame and Repaint use the same 2 pixels as a plain number; all of them have to change
// together.
constexpr int kCheckFrame = 2;
constexpr int kCheckTextGap = 3;

}  // namespace

TClass TcxCustomCheckBoxProperties::GetViewInfoClass() { return TcxCustomCheckBoxViewInfo::StaticClass(); }

std::unique_ptr<TcxCustomEditViewData> TcxCustomCheckBoxProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                                   bool AIsInplace) {
  return std::make_unique<TcxCustomCheckBoxViewData>(this, AStyle, AIsInplace);
}

// Paint draws the caption with these flags and CalculateFocusRect measures it with them, which
// keeps the focus rectangle around the text as drawn.
int cxCheckBoxTextFlags(TAlignment AAlignment, bool AMultiLine) {
  const int horz = AAlignment == taRightJustify ? cxtfRight : AAlignment == taCenter ? cxtfHorzCenter : cxtfLeft;
  return horz | cxtfVertCenter | (AMultiLine ? cxtfWordBreak : cxtfSingleLine);
}

// Stand-alone check boxes drawn without a theme keep a 2-pixel frame around the check.
bool TcxCustomCheckBoxViewData::HasCheckFrame() const {
  return !IsInplace() && !IsNativeStyleAvailable(Style()->LookAndFeel()->NativeStyle(), tcButton);
}

void TcxCustomCheckBoxViewData::Calculate(TcxCanvas* ACanvas, const RECT& ABounds, POINT P, int AButton,
                                          TShiftState AShift, TcxCustomEditViewInfo* AViewInfo,
                                          bool AIsMouseEvent) {
  auto* v = static_cast<TcxCustomCheckBoxViewInfo*>(AViewInfo);
  // Read before the state is worked out anew, since a press that goes on is recognised by the
  // state it had before.
  const TcxCheckState oldCheckState = v->CheckState;
  inherited::Calculate(ACanvas, ABounds, P, AButton, AShift, AViewInfo, AIsMouseEvent);
  TcxCustomCheckBoxProperties* properties = CheckProperties();
  // In a container the check is centred whatever the properties say, and so has no caption.
  v->Alignment = IsInplace() ? taCenter : properties->Alignment()->Horz();
  v->CheckBorderStyle = cxEditDrawnBorder(Style()->BorderStyle(), v->HotTrackState);
  // A single border nobody gave a colour is drawn as the system draws a check's edge.
  if (Style()->BorderStyle() == ebsSingle && !Style()->AssignedValues().Contains(svBorderColor) &&
      !Style()->FollowsController(svBorderColor))
    v->BorderColor = clBtnShadow;
  v->Glyph = properties->HasGlyph() ? properties->Glyph() : nullptr;
  v->GlyphCount = properties->GlyphCount();
  v->NullStyle = properties->NullStyle();
  v->MultiLine = properties->MultiLine();
  v->FullFocusRect = properties->FullFocusRect();
  v->NativeCheck = IsNativeStyleAvailable(Style()->LookAndFeel()->NativeStyle(), tcButton);
  // Needs Alignment and NativeCheck from above: the first decides the side, the second the size of
  // the check.
  PlaceCheck(v);

  // The first match wins: disabled, then the Space key, then the mouse. With the left button held,
  // the check is pressed if AButton is 1 or it was pressed already, so a button held down
  // elsewhere and dragged in leaves it normal.
  if (!Enabled)
    v->CheckState = ecsDisabled;
  else if (SpacePressed)
    v->CheckState = ecsPressed;
  else if (IsDesigning || !PtInRect(&v->BorderRect, P))
    v->CheckState = ecsNormal;
  else if (AShift.Empty())
    v->CheckState = ecsHot;
  else if (AShift == TShiftState{ssLeft} && (AButton == 1 || oldCheckState == ecsPressed))
    v->CheckState = ecsPressed;
  else
    v->CheckState = ecsNormal;
  v->BackgroundColor = Enabled ? Style()->Color() : clBtnFace;
  // Comes after PlaceCheck, whose TextRect it reads.
  CalculateFocusRect(ACanvas, v);
}

void TcxCustomCheckBoxViewData::PlaceCheck(TcxCustomCheckBoxViewInfo* AViewInfo) {
  const SIZE check = cxGetCheckSize(CheckProperties(), AViewInfo->NativeCheck);
  RECT area = AViewInfo->ClientRect;
  if (HasCheckFrame()) InflateRect(&area, -kCheckFrame, -kCheckFrame);
  RECT text = AViewInfo->ClientRect;
  // The caption is inset in each stand-alone check box, while the check's area above is inset only
  // when a frame is drawn around it.
  if (!IsInplace()) InflateRect(&text, -kCheckFrame, -kCheckFrame);
  const int areaWidth = area.right - area.left;
  const int areaHeight = area.bottom - area.top;
  RECT& r = AViewInfo->CheckRect;
  // In an area 21 high a check of 13 starts 4 below the top. One taller than the area starts at
  // the top and runs over the bottom edge.
  r.top = areaHeight >= check.cy ? area.top + (areaHeight - check.cy) / 2 : area.top;
  r.bottom = r.top + check.cy;
  // Too narrow for the check: it keeps its full width from the left edge, and the empty text
  // rectangle also rules out a focus rectangle.
  if (areaWidth < check.cx) {
    r.left = area.left;
    r.right = area.left + check.cx;
    text = RECT{};
  } else if (AViewInfo->Alignment == taCenter) {
    r.left = area.left + (areaWidth - check.cx) / 2;
    r.right = r.left + check.cx;
  } else if (AViewInfo->Alignment == taRightJustify) {
    // In an area from 0 to 100 a check 13 wide takes 87 to 100, and the caption ends at 84,
    // leaving the gap of 3.
    r.right = area.right;
    r.left = r.right - check.cx;
    text.right = r.left - kCheckTextGap;
  } else {
    r.left = area.left;
    r.right = r.left + check.cx;
    text.left = r.right + kCheckTextGap;
  }
  // A check that leaves less than the gap would turn the rectangle inside out; it becomes empty
  // instead.
  if (text.right < text.left) text.right = text.left;
  AViewInfo->TextRect = text;
}

// Runs from both Calculate and PrepareViewInfoValue, because it depends on the layout of the one
// and the caption of the other; whichever comes last settles the result.
void TcxCustomCheckBoxViewData::CalculateFocusRect(TcxCanvas* ACanvas, TcxCustomCheckBoxViewInfo* AViewInfo) {
  AViewInfo->HasFocusRect = false;
  if (IsInplace() || !IsEditFocused() || AViewInfo->Text.empty() || IsEmptyRect(AViewInfo->TextRect)) return;
  RECT r = AViewInfo->TextRect;
  // Shrinks the rectangle to the measured text; with FullFocusRect it stays the whole text area.
  if (!AViewInfo->FullFocusRect) {
    ACanvas->SetFont(Style()->Font());
    ACanvas->CalcTextRect(AViewInfo->Text, r, cxCheckBoxTextFlags(AViewInfo->Alignment, AViewInfo->MultiLine));
  }
  InflateRect(&r, 1, 1);
  const RECT& limit = AViewInfo->TextRect;
  // Text measured larger than its area must not push the focus rectangle over the check: it may
  // pass TextRect by 1 pixel at most, well within the gap of 3.
  r.left = std::max(r.left, limit.left - 1);
  r.top = std::max(r.top, limit.top - 1);
  r.right = std::min(r.right, limit.right + 1);
  r.bottom = std::min(r.bottom, limit.bottom + 1);
  AViewInfo->FocusRect = r;
  AViewInfo->HasFocusRect = true;
}

void TcxCustomCheckBoxViewData::PrepareViewInfoValue(TcxCanvas* ACanvas, const Variant& AEditValue,
                                                     TcxCustomEditViewInfo* AViewInfo) {
  auto* v = static_cast<TcxCustomCheckBoxViewInfo*>(AViewInfo);
  v->State = CheckProperties()->StateOf(AEditValue);
  v->Text = CheckProperties()->Caption();
  CalculateFocusRect(ACanvas, v);
}

void TcxCustomCheckBoxViewData::CalculateFixedPartSize(TcxCanvas* ACanvas, SIZE& AFixedSize,
                                                       TcxCustomEditViewInfo* AViewInfo, SIZE& AMinContentSize) {
  inherited::CalculateFixedPartSize(ACanvas, AFixedSize, AViewInfo, AMinContentSize);
  const bool nativeCheck = IsNativeStyleAvailable(Style()->LookAndFeel()->NativeStyle(), tcButton);
  SIZE check = cxGetCheckSize(CheckProperties(), nativeCheck);
  if (HasCheckFrame()) {
    // The frame lies on both sides, so a check of 13 needs 17.
    check.cx += 2 * kCheckFrame;
    check.cy += 2 * kCheckFrame;
  }
  const bool centred = IsInplace() || CheckProperties()->Alignment()->Horz() == taCenter;
  // A centred check shows no caption, so a sample text stands in for it and the height still
  // allows for a line of the font.
  const String text = centred ? String(u"Gg") : CheckProperties()->Caption();
  TcxEditSizeProperties unlimited;
  unlimited.MaxLineCount = 1;
  const SIZE textSize = MeasureEditText(ACanvas, this, text, false, unlimited);
  // A check of 13 with its frame and a caption 40 wide add 17 + 40 + 3 = 60. The height takes the
  // larger of the two, as they stand side by side.
  AFixedSize.cx += check.cx + textSize.cx + kCheckTextGap;
  AFixedSize.cy += std::max(check.cy, textSize.cy);
}
