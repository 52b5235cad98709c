// Laying out an editor's buttons and deciding, from the mouse, which one is pressed or hot.
#include <algorithm>
#include <climits>

#include "cx/editors/cxEditUtils.h"

namespace {

// Compares the whole set, so Shift, Ctrl or another mouse button held along with the left one
// makes it false; ssDouble allows for the second press of a double click.
bool IsExactlyLeft(TShiftState AShift) {
  return AShift == TShiftState{ssLeft} || AShift == TShiftState{ssLeft, ssDouble};
}

}  // namespace

// A style set explicitly wins; btsDefault is derived from the border actually drawn. A single
// border gives btsUltraFlat on an ultra-flat edit and btsHotFlat otherwise, while a flat border
// gives btsFlat whatever the edit's border style.
TcxEditButtonStyle TcxCustomEditViewData::ResolveButtonStyle(const TcxCustomEditViewInfo* AViewInfo) const {
  const TcxEditButtonStyle style = style_->ButtonStyle();
  if (style != btsDefault) return style;
  const bool ultraFlat = borderStyle_ == ebsUltraFlat;
  switch (AViewInfo->DrawnBorder) {
    case edbNone:
      return ultraFlat ? btsUltraFlat : btsSimple;
    case edbSingle:
      return ultraFlat ? btsUltraFlat : btsHotFlat;
    case edbFlat:
      return btsFlat;
    default:
      return bts3D;
  }
}

void TcxCustomEditViewData::CalculateButtonsViewInfo(TcxCanvas* ACanvas, const RECT& ABounds, POINT P, int AButton,
                                                     TShiftState AShift, TcxCustomEditViewInfo* AViewInfo,
                                                     bool AIsMouseEvent) {
  TcxEditButtons* buttons = properties_->Buttons();
  const int visibleCount = buttons->VisibleCount();
  const TcxEditButtonTransparency transparency = style_->ButtonTransparency();
  const bool focused = IsEditFocused();
  // Focus overrides both hiding modes; being hot brings the buttons back under ebtHideUnselected
  // but not under ebtHideInactive.
  const bool hidden = !focused && (transparency == ebtHideInactive ||
                                   (transparency == ebtHideUnselected && !ContainerState.Contains(cstHot)));
  if (visibleCount == 0 || hidden) {
    AViewInfo->SetButtonCount(0);
    AViewInfo->PressedButton = -1;
    AViewInfo->HotButton = -1;
    return;
  }
  AViewInfo->SetButtonCount(visibleCount);
  AViewInfo->ButtonStateChangedByMouse = false;
  // Saved before the reset below, because CalculateButtonState needs the button pressed in the
  // last pass; -1 matches no button.
  const int previouslyPressed = AIsMouseEvent ? AViewInfo->PressedButton : -1;
  AViewInfo->PressedButton = -1;
  AViewInfo->HotButton = -1;

  const TcxEditButtonStyle style = ResolveButtonStyle(AViewInfo);
  RECT buttonsRect{ABounds.left, ABounds.top, ABounds.right, ABounds.bottom};
  const RECT extent = GetClientExtent(AViewInfo);
  buttonsRect = {buttonsRect.left + extent.left, buttonsRect.top + extent.top, buttonsRect.right - extent.right,
                 buttonsRect.bottom - extent.bottom};
  // Walks from the last button to the first, each taking its width off buttonsRect. With two
  // 17-pixel right-aligned buttons in 0..100, the last gets 83..100 and the one before it 66..83;
  // of left-aligned buttons, the last in the list ends up leftmost.
  int viewIndex = visibleCount - 1;
  for (int i = buttons->Count() - 1; i >= 0; --i) {
    if (!buttons->Items(i)->Visible) continue;
    TcxEditButtonViewInfo* button = AViewInfo->Button(viewIndex);
    button->Index = i;
    button->Style = style;
    CalculateButtonViewInfo(ACanvas, AViewInfo, buttonsRect, viewIndex);
    // Has to follow the layout: the hit test uses the VisibleBounds just set.
    CalculateButtonState(AViewInfo, viewIndex, P, AButton, AShift, previouslyPressed);
    CalculateButtonNativeInfo(button);
    --viewIndex;
  }
  MarkButtonRuns(AViewInfo, buttonsRect);
}

void TcxCustomEditViewData::CalculateButtonState(TcxCustomEditViewInfo* AViewInfo, int AIndex, POINT P, int AButton,
                                                 TShiftState AShift, int APreviouslyPressed) {
  TcxEditButtonViewInfo* button = AViewInfo->Button(AIndex);
  // Read before it is overwritten: the previous state tells a continued press from a new one.
  const TcxEditButtonState old = button->State;
  if (!Enabled) {
    button->State = ebsDisabled;
    return;
  }
  const bool pressedByEditor = IsButtonPressed(AViewInfo, AIndex);
  // A button the editor itself holds pressed skips both the hit test and the design-time check.
  if (!pressedByEditor && (IsDesigning || !PtInRect(&button->VisibleBounds, P))) {
    button->State = ebsNormal;
    return;
  }
  const bool leftHeld = AShift.Contains(ssLeft);
  // A move with the button held, back over the button the press began on.
  const bool movedBackOnCaptured = AButton == 0 && leftHeld && old == ebsNormal && AIndex == GetPressedButton();
  const bool leftPressNow = AButton == 1 && IsExactlyLeft(AShift);
  // Dragging off a pressed button and back: leaving it gives ebsNormal above, and the move back
  // satisfies movedBackOnCaptured, which presses it again if CanPressButton agrees.
  const bool stillPressed = old == ebsPressed && leftHeld;
  if (pressedByEditor || movedBackOnCaptured || leftPressNow || stillPressed)
    AViewInfo->ButtonStateChangedByMouse = true;

  // Hot needs an empty shift state: hovering with Shift or Ctrl held ends in ebsNormal.
  if (!pressedByEditor && AShift.Empty() && !movedBackOnCaptured) {
    button->State = ebsSelected;
    AViewInfo->HotButton = AIndex;
  } else if (pressedByEditor || (movedBackOnCaptured && CanPressButton(AViewInfo, AIndex)) ||
             (IsExactlyLeft(AShift) &&
              ((AButton == 1 && CanPressButton(AViewInfo, AIndex)) || AIndex == APreviouslyPressed)) ||
             stillPressed) {
    button->State = ebsPressed;
    AViewInfo->PressedButton = AIndex;
  } else {
    button->State = ebsNormal;
  }
}

void TcxCustomEditViewData::CalculateButtonViewInfo(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo,
                                                    RECT& AButtonsRect, int AIndex) {
  TcxEditButtonViewInfo* info = AViewInfo->Button(AIndex);
  // Index must be set before the call: it leads from the visible position back to the button in
  // the properties.
  TcxEditButton* button = properties_->Buttons()->Items(info->Index);
  info->Kind = button->Kind;
  info->Caption = button->Caption;
  info->Default = button->Default;
  // Glyph() would create an empty bitmap, so HasGlyph is asked first.
  info->Glyph = button->HasGlyph() ? button->Glyph() : nullptr;
  info->LeftAlignment = button->LeftAlignment;
  info->Width = button->Width;
  info->EraseBackground = true;
  info->IsInplace = isInplace_;
  info->NativeStyle = AViewInfo->NativeStyle;
  info->BackgroundColor = AViewInfo->BackgroundColor;
  info->IsSingleDropDown = visibleButtonCount_ == 1 && button->Kind == bkDown;
  const TcxEditButtonTransparency transparency = style_->ButtonTransparency();
  info->Transparent = transparency == ebtAlways || (transparency == ebtInactive && !HotOrFocused);
  // No room is left for this button; its empty rectangles can't be hit by the mouse.
  if (IsEmptyRect(AButtonsRect)) {
    info->Bounds = info->VisibleBounds = RECT{};
    return;
  }
  const int width = GetButtonWidth(ACanvas, info);
  // The part that fits. A 17-pixel right-aligned button with 0..10 left gets Bounds -7..10 and
  // VisibleBounds 0..10, and leaves no room for the next one.
  const int visibleWidth = std::min(width, static_cast<int>(AButtonsRect.right - AButtonsRect.left));
  if (info->LeftAlignment) {
    info->Bounds = {AButtonsRect.left, AButtonsRect.top, AButtonsRect.left + width, AButtonsRect.bottom};
    info->VisibleBounds = {AButtonsRect.left, AButtonsRect.top, AButtonsRect.left + visibleWidth,
                           AButtonsRect.bottom};
    AButtonsRect.left += visibleWidth;
  } else {
    info->Bounds = {AButtonsRect.right - width, AButtonsRect.top, AButtonsRect.right, AButtonsRect.bottom};
    info->VisibleBounds = {AButtonsRect.right - visibleWidth, AButtonsRect.top, AButtonsRect.right,
                           AButtonsRect.bottom};
    AButtonsRect.right -= visibleWidth;
  }
}

// Marks the outer ends of each run (buttons stacked in one column share them); hot-flat runs reach
// one pixel into the text area so their frames overlap it.
void TcxCustomEditViewData::MarkButtonRuns(TcxCustomEditViewInfo* AViewInfo, const RECT& AButtonsRect) {
  struct TRun {
    int left = INT_MAX;
    int right = INT_MIN;
    bool any = false;
  } runs[2];  // left-aligned, right-aligned
  for (const auto& button : AViewInfo->ButtonsInfo) {
    TRun& run = runs[button->LeftAlignment ? 0 : 1];
    run.any = true;
    run.left = std::min(run.left, static_cast<int>(button->Bounds.left));
    run.right = std::max(run.right, static_cast<int>(button->Bounds.right));
  }
  // The layout gives all buttons the same style, so the first one speaks for them.
  const bool hotFlat =
      !nativeEdit_ && AViewInfo->ButtonCount() > 0 && AViewInfo->Button(0)->Style == btsHotFlat;
  const bool room = AButtonsRect.right > AButtonsRect.left;
  for (const auto& button : AViewInfo->ButtonsInfo) {
    const TRun& run = runs[button->LeftAlignment ? 0 : 1];
    // Runs were measured in the first loop, so widening Bounds below does not disturb these
    // comparisons. Buttons at 66..83 and 83..100 form the run 66..100: the first gets LeftEnd, the
    // second RightEnd.
    button->LeftEnd = button->Bounds.left == run.left;
    button->RightEnd = button->Bounds.right == run.right;
    if (!hotFlat) continue;
    if (button->LeftAlignment && button->RightEnd) {
      ++button->Bounds.right;
      // The visible part grows only when the other side has no buttons and some text area is left.
      if (!runs[1].any && room) ++button->VisibleBounds.right;
    } else if (!button->LeftAlignment && button->LeftEnd) {
      --button->Bounds.left;
      if (!runs[0].any && room) --button->VisibleBounds.left;
    }
  }
}
