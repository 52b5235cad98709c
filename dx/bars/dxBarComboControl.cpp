/*
 * Runs the field and arrow button of a combo on a bar and keeps droppedDown_ in step with the
 * window the combo item shows. Mouse presses, F4, Alt+Up and Alt+Down all end in SetDroppedDown,
 * which leaves showing and hiding to the item. Painting stores the edit and button rectangles that
 * TogglesAt reads later, so a press is judged by what was last drawn. The list control adds an
 * index of its own, which moves ahead of the item's ItemIndex until Enter or Tab commits it.
 */
#include "dx/bars/dxBarComboControl.h"

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/native/EditControls.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TCustomdxBarComboControl)
TRENVIK_IMPLEMENT_CLASS(TdxBarComboControl)

TCustomdxBarComboControl::TCustomdxBarComboControl(TdxBarItemLink* ALink) : TdxBarEditControl(ALink) {}

TCustomdxBarComboControl::~TCustomdxBarComboControl() { SetDroppedDown(false); }

void TCustomdxBarComboControl::SetDroppedDown(bool Value) {
  if (droppedDown_ == Value || (Value && Combo()->ReadOnly())) return;
  // Set before the combo is called, so a nested call with the same value returns at the test
  // above.
  droppedDown_ = Value;
  Repaint();
  if (!Value) {
    Combo()->CloseUp();
    return;
  }
  const POINT at = DropDownPoint();
  // The combo's OnDropDown may free it, with its links and this control.
  const TWeakComponent<TdxBarItem> item(Item());
  Combo()->DropDown(at.x, at.y);
  if (!item) return;
  // Without a window to drop down the request is over.
  if (!Combo()->GetDropDownWindow()) droppedDown_ = false;
}

POINT TCustomdxBarComboControl::DropDownPoint() const {
  TCustomdxBarControl* parent = Parent();
  RECT r = ItemLink()->ItemRect();
  // Beside opens from the item's top right corner, otherwise from under the field past the
  // caption: left 100, caption 40 and bottom 22 give the client point (140, 22).
  bool beside = InMenu() || parent->IsVertical();
  return parent->ClientToScreen(beside ? POINT{r.right, r.top} : POINT{r.left + CaptionWidth(), r.bottom});
}

void TCustomdxBarComboControl::FontChanged() {
  TdxBarEditControl::FontChanged();
  if (!droppedDown_) return;
  const POINT at = DropDownPoint();
  Combo()->DropDownFontChanged(at.x, at.y);
}

bool TCustomdxBarComboControl::OwnsWindow(HWND Window) const {
  if (TdxBarEditControl::OwnsWindow(Window)) return true;
  // A closed combo is not asked for its window, and a null Window never counts as owned.
  return Window && droppedDown_ && Window == Combo()->GetDropDownWindow();
}

void TCustomdxBarComboControl::ControlInactivate(bool Immediately) {
  // The combo's OnCloseUp may free it, with its links and this control.
  const TWeakComponent<TdxBarItem> item(Item());
  SetDroppedDown(false);
  if (item) TdxBarEditControl::ControlInactivate(Immediately);
}

bool TCustomdxBarComboControl::TogglesAt(POINT P) const {
  if (Combo()->NoEditor()) {
    // Leaves the caption out. Before the first paint buttonRect_ is empty, so no point toggles.
    RECT field{EditRect().left, buttonRect_.top, buttonRect_.right, buttonRect_.bottom};
    return PtInRect(&field, P);
  }
  return PtInRect(&buttonRect_, P);
}

void TCustomdxBarComboControl::ControlPress(bool ByMouse) {
  const auto life = Life();
  TdxBarEditControl::ControlPress(ByMouse);
  // The base press may destroy this control, so the token is tested before any member is used. A
  // key state of zero or more means the left button is already up, and the list stays as it is.
  if (life.expired() || !ByMouse || GetKeyState(VK_LBUTTON) >= 0) return;
  POINT cursor;
  GetCursorPos(&cursor);
  if (TogglesAt(Parent()->ScreenToClient(cursor))) SetDroppedDown(!droppedDown_);
}

void TCustomdxBarComboControl::Paint(const RECT& R, int) {
  if (IsRectEmpty(&R)) return;
  RECT r = R;
  PaintFrame(r);
  RECT button{r.right - Parent()->ComboButtonWidth(), r.top, r.right, r.bottom};
  // Leaves a one-pixel column that PaintButton fills: with right 200 and button width 11, the
  // button starts at 189, the column is 188 and the edit ends before it.
  r.right = button.left - 1;
  if (IsEnabled()) SetEditRect(r);
  if (!Focused() || !IsEnabled() || Combo()->NoEditor()) PaintInterior(r);
  PaintButton(button);
}

void TCustomdxBarComboControl::PaintButton(RECT Button) {
  // Stored before the deflating and shifting below, which change only the local copy.
  buttonRect_ = Button;
  TCustomdxBarControl* parent = Parent();
  HDC dc = parent->Canvas()->Handle();
  bool flat = IsFlat();
  bool selected = DrawSelected();
  bool enabled = IsEnabled();
  RECT column{Button.left - 1, Button.top, Button.left, Button.bottom};
  if (flat && selected) {
    RECT frame = Button;
    InflateRect(&frame, 1, 1);
    FrameHighlight(dc, frame);
    FillRect(dc, &column, GetSysColorBrush(COLOR_HIGHLIGHT));
    FillRect(dc, &Button, droppedDown_ ? parent->GetDownBrush() : parent->GetSelectedBrush());
  } else {
    HBRUSH line = parent->ItemBrush();
    if (selected && enabled) {
      DrawEdge(dc, &Button, droppedDown_ ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else {
      if (enabled) line = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
      FrameRect(dc, &Button, line);
    }
    FillRect(dc, &column, line);
    InflateRect(&Button, -1, -1);
    FillRect(dc, &Button, parent->ItemBrush());
    if (droppedDown_) OffsetRect(&Button, 1, 1);
  }
  int width = (Button.right - Button.left) / 2;
  // An odd width lets the arrow end in a single pixel: an inner width of 9 gives 4, made 5, drawn
  // as rows of 5, 3 and 1.
  if (width % 2 == 0) ++width;
  int x = Button.left + (Button.right - Button.left - width) / 2;
  int y = Button.top + (Button.bottom - Button.top - (width / 2 + 1)) / 2;
  auto arrow = [&](int dx, int color) {
    HBRUSH brush = GetSysColorBrush(color);
    for (int row = 0; row <= width / 2; ++row) {
      RECT line{x + dx + row, y + dx + row, x + dx + width - row, y + dx + row + 1};
      FillRect(dc, &line, brush);
    }
  };
  if (enabled) {
    arrow(0, flat && selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  } else {
    if (!flat) arrow(1, COLOR_BTNHIGHLIGHT);
    arrow(0, COLOR_GRAYTEXT);
  }
}

LRESULT TCustomdxBarComboControl::EditWndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto key = static_cast<WORD>(WParam);
  bool keyMessage = Msg == WM_KEYDOWN || Msg == WM_KEYUP || Msg == WM_SYSKEYDOWN || Msg == WM_SYSKEYUP;
  if (Msg == WM_KEYDOWN && key == VK_F4) {
    SetDroppedDown(!droppedDown_);
    return 0;
  }
  // Press and release are both consumed but only the press toggles, or one stroke would open and
  // close the list.
  if ((Msg == WM_SYSKEYDOWN || Msg == WM_SYSKEYUP) && (key == VK_UP || key == VK_DOWN)) {
    AltKeyUsed();
    if (Msg == WM_SYSKEYDOWN) SetDroppedDown(!droppedDown_);
    return 0;
  }
  HWND window = droppedDown_ ? Combo()->GetDropDownWindow() : nullptr;
  if (keyMessage && window &&
      Combo()->CheckKeyForDropDownWindow(key, KeyDataToShiftState(static_cast<LONG>(LParam)))) {
    SendMessage(window, Msg, WParam, LParam);
    return 0;
  }
  return TdxBarEditControl::EditWndProc(Msg, WParam, LParam);
}

void TdxBarComboControl::SetCurItemIndex(int Value) {
  curItemIndex_ = Value;
  TdxBarCustomCombo* combo = ListCombo();
  bool valid = Value >= 0 && Value < combo->Items()->Count();
  // An index out of range shows the item's own text; ItemIndex is not touched here.
  WriteText(valid ? combo->Items()->Strings(Value) : combo->Text());
  if (EditHandle()) SendMessage(EditHandle(), EM_SETSEL, 0, -1);
  if (combo->NoEditor()) Repaint();
}

void TdxBarComboControl::SetFocused(bool Value) {
  // Only gaining the focus reloads the index, so a repeated call keeps the string stepped to.
  if (Value && !Focused()) curItemIndex_ = ListCombo()->ItemIndex();
  TCustomdxBarComboControl::SetFocused(Value);
}

bool TdxBarComboControl::EditKeyDown(WORD Key) {
  TdxBarCustomCombo* combo = ListCombo();
  if (Key == VK_RETURN || Key == VK_TAB) {
    // Typing over the string breaks the match: with "Red" at the index and "Re" in the edit, the
    // base class handles the key.
    bool shown = curItemIndex_ >= 0 && curItemIndex_ < combo->Items()->Count() &&
                 combo->Items()->Strings(curItemIndex_) == GetText();
    if (!shown) return TCustomdxBarComboControl::EditKeyDown(Key);
    // SetItemIndex may lead to this control's destruction, so the handle is copied first and
    // tested before the object is used again.
    HWND edit = EditHandle();
    combo->SetItemIndex(curItemIndex_);
    if (!IsWindow(edit) || !IsWindowVisible(edit)) return true;
    return TdxBarWinControl::EditKeyDown(Key);
  }
  bool noShift = GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
  if ((Key == VK_UP || Key == VK_DOWN) && noShift && !DroppedDown()) {
    if (Key == VK_UP && curItemIndex_ > 0) SetCurItemIndex(curItemIndex_ - 1);
    // From -1, Down goes to the first string. At either end the key is still consumed and nothing
    // moves.
    if (Key == VK_DOWN && curItemIndex_ < combo->Items()->Count() - 1) SetCurItemIndex(curItemIndex_ + 1);
    return true;
  }
  return TCustomdxBarComboControl::EditKeyDown(Key);
}
