// TCheckListBox: an owner-drawn list box with a check box before each item.
#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TCheckListBox) {
  P.Property("AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed).Default(false);
  P.Property("BorderStyle", &TCheckListBox::BorderStyle, &TCheckListBox::SetBorderStyle).Default(bsSingle);
  P.Property("Columns", &TCheckListBox::Columns, &TCheckListBox::SetColumns).Default(0);
  P.Property("Flat", &TCheckListBox::Flat, &TCheckListBox::SetFlat).Default(true);
  P.Property("IntegralHeight", &TCheckListBox::IntegralHeight, &TCheckListBox::SetIntegralHeight)
      .Default(false);
  P.Property("ItemHeight", &TCheckListBox::ItemHeight, &TCheckListBox::SetItemHeight).Default(16);
  P.Property("Items", &TCheckListBox::Items, &TCheckListBox::SetItems);
  P.Property("Sorted", &TCheckListBox::Sorted, &TCheckListBox::SetSorted).Default(false);
  P.Property("Style", &TCheckListBox::Style, &TCheckListBox::SetStyle).Default(lbStandard);
  P.Event("OnClickCheck", &TCheckListBox::OnClickCheck);
  P.Event("OnDrawItem", &TCheckListBox::OnDrawItem);
  P.Event("OnMeasureItem", &TCheckListBox::OnMeasureItem);
}

namespace {

constexpr int kCheckSize = 13;
// One pixel on either side of the box: 1 + 13 + 1 = 15.
constexpr int kCheckWidth = kCheckSize + 2;

}  // namespace

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

TCheckListBox::~TCheckListBox() = default;

// At least 15, so the 13-pixel box fits with a pixel above and below it.
int TCheckListBox::StandardItemHeight() { return std::max(inherited::StandardItemHeight(), kCheckWidth); }

// The list box's own data slot for an item holds a pointer to its TItemState, which states_ owns.
// The state is made on first access, so callers need not prepare an item.
TCheckListBox::TItemState& TCheckListBox::ItemState(int Index) {
  if (Index < 0 || Index >= Items()->Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  LRESULT raw = inherited::GetItemData(Index);
  auto* state = reinterpret_cast<TItemState*>(raw);
  // A slot value that states_ does not know is never dereferenced; a new state replaces it.
  if (!state || !states_.count(state)) {
    auto made = std::make_unique<TItemState>();
    state = made.get();
    states_[state] = std::move(made);
    // The inherited versions are called here because this class's own GetItemData and SetItemData
    // come back to ItemState.
    inherited::SetItemData(Index, reinterpret_cast<LRESULT>(state));
  }
  return *state;
}

// The caller's value lives inside the state, so it can be used alongside the check mark.
LRESULT TCheckListBox::GetItemData(int Index) { return ItemState(Index).data; }

void TCheckListBox::SetItemData(int Index, LRESULT Data) { ItemState(Index).data = Data; }

// Data is the raw slot value, the state's address, not the caller's value. Erasing the entry frees
// the state; an unknown address erases nothing.
void TCheckListBox::DeleteItemData(int, LRESULT Data) { states_.erase(reinterpret_cast<TItemState*>(Data)); }

TCheckBoxState TCheckListBox::State(int Index) { return ItemState(Index).state; }

// Repaints just this row, and only on a real change. OnClickCheck is not raised from here, only
// from ToggleClickCheck.
void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
  TItemState& s = ItemState(Index);
  if (s.state == Value) return;
  s.state = Value;
  RECT r = ItemRect(Index);
  InvalidateRect(Handle(), &r, FALSE);
}

bool TCheckListBox::ItemEnabled(int Index) { return ItemState(Index).enabled; }

void TCheckListBox::SetItemEnabled(int Index, bool Value) {
  TItemState& s = ItemState(Index);
  if (s.enabled == Value) return;
  s.enabled = Value;
  RECT r = ItemRect(Index);
  InvalidateRect(Handle(), &r, FALSE);
}

void TCheckListBox::SetFlat(bool Value) {
  if (flat_ == Value) return;
  flat_ = Value;
  Invalidate();
}

// Splits the row into a strip for the box and the rest for the inherited drawing: a row starting
// at 0 has its box in 0 to 15 and its text from 15.
void TCheckListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  RECT box = Rect;
  box.right = box.left + kCheckWidth;
  RECT text = Rect;
  text.left = box.right;
  TItemState& s = ItemState(Index);
  HDC dc = Canvas()->Handle();
  HBRUSH back = CreateSolidBrush(ColorToColorRef(Color()));
  FillRect(dc, &box, back);
  DeleteObject(back);
  // Centred vertically: in a row from 0 to 16 the top is (16 - 13) / 2 = 1 and the bottom 14.
  RECT check{box.left + 1, (Rect.top + Rect.bottom - kCheckSize) / 2, 0, 0};
  check.right = check.left + kCheckSize;
  check.bottom = check.top + kCheckSize;
  UINT flags = s.state == cbGrayed ? DFCS_BUTTON3STATE | DFCS_CHECKED : DFCS_BUTTONCHECK;
  if (s.state == cbChecked) flags |= DFCS_CHECKED;
  if (flat_) flags |= DFCS_FLAT;
  if (!s.enabled || !Enabled()) flags |= DFCS_INACTIVE;
  DrawFrameControl(dc, &check, DFC_BUTTON, flags);
  // Has to precede the inherited call, which draws the text.
  if (!s.enabled) Canvas()->Font()->SetColor(clGrayText);
  inherited::DrawItem(Index, text, State);
}

// With allowGrayed_ the cycle is unchecked, grayed, checked, unchecked; without it a grayed item
// still goes to checked. ClickCheck comes last, so a handler reads the new state.
void TCheckListBox::ToggleClickCheck(int Index) {
  if (Index < 0 || Index >= Items()->Count() || !ItemEnabled(Index)) return;
  switch (State(Index)) {
    case cbUnchecked:
      SetState(Index, allowGrayed_ ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(Index, cbUnchecked);
      break;
    case cbGrayed:
      SetState(Index, cbChecked);
      break;
  }
  ClickCheck();
}

void TCheckListBox::ClickCheck() {
  if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::KeyPress(Char& Key) {
  inherited::KeyPress(Key);
  // Tested after the inherited call, so a handler that changes Key there prevents the toggle. A
  // space is then consumed even if no item could be toggled.
  if (Key == u' ') {
    ToggleClickCheck(ItemIndex());
    Key = 0;
  }
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    int index = ItemAtPos(POINT{X, Y}, true);
    // Only the 15-pixel strip toggles: with the row at 0, X = 14 does and X = 15 does not.
    if (index >= 0 && X - ItemRect(index).left < kCheckWidth) ToggleClickCheck(index);
  }
  inherited::MouseDown(Button, Shift, X, Y);
}
