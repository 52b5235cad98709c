// The filter control's keyboard and mouse: focus moving between parts and rows, parts activated by
// Enter, Space or a click, the row menu and the choosers of item, boolean operator and operator.
#include <algorithm>

#include "cx/grid/cxFilterControl.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

namespace {

// Turns keys and mouse events into focus moves and edits of the filter rows. The focus is a triple
// of row, part and value index, which the movement methods step through and the activation methods
// read. Enter, Space and a left click all end in ProcessHitTest, which opens the row menu, a value
// editor or the choice box, or adds a row or value. The choice box serves three lists: an Edit
// method fills it, OpenChoiceBox records the mode and shows it, and ChoiceApplied uses that mode
// to write the choice back. editingMode_ must return to femNone afterwards, as MouseDown ignores
// clicks until then.
bool cxFilterIsGroup(TcxCustomRowViewInfo* ARow) { return dynamic_cast<TcxGroupViewInfo*>(ARow) != nullptr; }

// The part a row is entered at: a group's boolean operator, a condition's item.
TcxFilterControlHitTest cxFilterFirstPart(TcxCustomRowViewInfo* ARow) {
  return cxFilterIsGroup(ARow) ? fhtBoolOperator : fhtItem;
}

}  // namespace

// --- Focus movement ---

void TcxCustomFilterControl::FocusNextPart(bool ARowWrap) {
  if (!HasUsableLink()) return;
  const int index = rows_->IndexOf(focusedRow_);
  // Past the last row the focus goes to the add-condition button, while focusedRow_ is passed on
  // unchanged.
  auto nextRow = [&] {
    if (index + 1 < RowCount())
      SetFocusedPart(Rows(index + 1), fhtRowButton);
    else
      SetFocusedPart(focusedRow_, fhtAddCondition);
  };
  auto* condition = FocusedCondition();
  switch (focusedPart_) {
    case fhtRowButton:
      SetFocusedPart(focusedRow_, cxFilterFirstPart(focusedRow_));
      break;
    case fhtItem:
      SetFocusedPart(focusedRow_, fhtOperator);
      break;
    case fhtOperator:
      // Operators without values end the row here: Tab goes on to the next row, the Right key
      // stays where it is.
      if (condition && condition->HasValues())
        SetFocusedPart(focusedRow_, fhtValue, 0);
      else if (ARowWrap)
        nextRow();
      break;
    case fhtValue:
      // With three values the index runs 0, 1, 2; at 2 the test 3 < 3 fails and a list moves on to
      // its add-value button, keeping index 2 for the way back. Other operators leave the row, if
      // wrapping is on.
      if (condition && focusedValueIndex_ + 1 < static_cast<int>(condition->Values().size()))
        SetFocusedPart(focusedRow_, fhtValue, focusedValueIndex_ + 1);
      else if (condition && condition->IsListOperator())
        SetFocusedPart(focusedRow_, fhtAddValue, focusedValueIndex_);
      else if (ARowWrap)
        nextRow();
      break;
    case fhtBoolOperator:
    case fhtAddValue:
      if (ARowWrap) nextRow();
      break;
    case fhtAddCondition:
      // Only the Right key leads from the add-condition button back to the last row; Tab finds
      // nothing further and stays.
      if (!ARowWrap) FocusPartOf(Rows(RowCount() - 1));
      break;
    default:
      break;
  }
}

void TcxCustomFilterControl::FocusPrevPart(bool ARowWrap) {
  if (!HasUsableLink()) return;
  const int index = rows_->IndexOf(focusedRow_);
  auto* condition = FocusedCondition();
  // The previous row's last part with row wrap, its first part without.
  auto prevRow = [&](TcxCustomRowViewInfo* ARow) {
    auto* previous = dynamic_cast<TcxConditionViewInfo*>(ARow);
    // A group takes this branch even with wrapping, since the cast to a condition gives null for
    // it.
    if (!ARowWrap || !previous) {
      FocusPartOf(ARow);
    } else if (!previous->HasValues()) {
      SetFocusedPart(ARow, fhtOperator);
    } else if (previous->IsListOperator()) {
      // The last value's index goes along with the add-value button, so that one more step back
      // lands on that value.
      SetFocusedPart(ARow, fhtAddValue, static_cast<int>(previous->Values().size()) - 1);
    } else {
      SetFocusedPart(ARow, fhtValue, static_cast<int>(previous->Values().size()) - 1);
    }
  };
  switch (focusedPart_) {
    case fhtBoolOperator:
    case fhtItem:
      SetFocusedPart(focusedRow_, fhtRowButton);
      break;
    case fhtOperator:
      SetFocusedPart(focusedRow_, fhtItem);
      break;
    case fhtValue:
      if (focusedValueIndex_ > 0)
        SetFocusedPart(focusedRow_, fhtValue, focusedValueIndex_ - 1);
      else
        SetFocusedPart(focusedRow_, fhtOperator);
      break;
    case fhtAddValue:
      // The kept index is capped at the last value: index 4 with three values left becomes 2.
      SetFocusedPart(focusedRow_, fhtValue, condition ? std::min<int>(focusedValueIndex_, static_cast<int>(condition->Values().size()) - 1) : 0);
      break;
    case fhtRowButton:
      // The Left key stops at the row button; only Shift+Tab crosses into the row above, and the
      // first row has none.
      if (ARowWrap && index > 0) prevRow(Rows(index - 1));
      break;
    case fhtAddCondition:
      prevRow(Rows(RowCount() - 1));
      break;
    default:
      break;
  }
}

void TcxCustomFilterControl::FocusNextRow() {
  if (!HasUsableLink() || focusedPart_ == fhtAddCondition) return;
  const int index = rows_->IndexOf(focusedRow_);
  // Down on the last row reaches the add-condition button, from which FocusPrevRow returns to the
  // last row.
  if (index + 1 >= RowCount())
    SetFocusedPart(focusedRow_, fhtAddCondition);
  else
    FocusPartOf(Rows(index + 1));
}

void TcxCustomFilterControl::FocusPrevRow() {
  if (!HasUsableLink()) return;
  if (focusedPart_ == fhtAddCondition) {
    FocusPartOf(Rows(RowCount() - 1));
    return;
  }
  const int index = rows_->IndexOf(focusedRow_);
  if (index > 0) FocusPartOf(Rows(index - 1));
}

// --- Keys ---

void TcxCustomFilterControl::KeyDown(WORD& Key, TShiftState Shift) {
  // The inherited handling comes first and takes Key by reference: a key set to 0 there matches no
  // case below.
  TcxControl::KeyDown(Key, Shift);
  switch (Key) {
    case VK_TAB:
      // Tab moves between the parts inside the control, so Ctrl+Tab is the way on to the form's
      // next control, and with Shift to the previous one.
      if (Shift.Contains(ssCtrl)) {
        if (TCustomForm* form = GetParentForm(this)) form->SelectNext(this, !Shift.Contains(ssShift), true);
      } else if (Shift.Contains(ssShift)) {
        FocusPrevPart(true);
      } else {
        FocusNextPart(true);
      }
      // Cleared for every form of Tab, so that the key is not also used for ordinary dialog
      // navigation.
      Key = 0;
      break;
    case VK_LEFT:
      FocusPrevPart(false);
      break;
    case VK_RIGHT:
      FocusNextPart(false);
      break;
    case VK_UP:
      FocusPrevRow();
      break;
    case VK_DOWN:
      FocusNextRow();
      break;
    case VK_INSERT:
      AddCondition(focusedRow_);
      break;
    case VK_DELETE:
      // Delete removes a row only together with Ctrl; alone it does nothing here.
      if (Shift.Contains(ssCtrl)) RemoveFocusedRow();
      break;
    default:
      break;
  }
}

void TcxCustomFilterControl::KeyPress(Char& Key) {
  TcxControl::KeyPress(Key);
  if (!HasUsableLink() || Key == 0) return;
  if (Key == u'\r' || Key == u' ') {
    // The focused part is packed as if it had been hit, so keyboard and mouse share one
    // dispatcher. Space on a value therefore activates it and is not typed into it.
    TcxFilterControlHitInfo info;
    info.HitTest = focusedPart_;
    info.Row = focusedRow_;
    info.ValueIndex = focusedValueIndex_;
    ProcessHitTest(info, false);
  } else if (Key >= u' ' && focusedPart_ == fhtValue) {  // Esc, Tab and the other control keys type nothing
    // The first argument tells EditValue how it was started: 1 with a typed character, 2 by mouse,
    // 0 by Enter or Space.
    EditValue(1, Key);
  }
}

// --- Mouse ---

void TcxCustomFilterControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxControl::MouseDown(Button, Shift, X, Y);
  // While a menu, choice box or editor is active a click must not start another one over it.
  if (Button != mbLeft || !HasUsableLink() || editingMode_ != femNone) return;
  TcxFilterControlHitInfo info;
  viewInfo_->GetHitTest(Shift, POINT{X, Y}, info);
  if (info.HitTest == fhtNone) return;
  // The add-condition button leaves the focused row and part alone; every other hit moves the
  // focus before the part is activated, because the Edit methods work on focusedRow_.
  if (info.HitTest != fhtAddCondition) {
    focusedRow_ = info.Row;
    focusedPart_ = info.HitTest;
    // A negative value index is raised to 0, so the focus always holds a usable index.
    focusedValueIndex_ = std::max(info.ValueIndex, 0);
  }
  ProcessHitTest(info, true);
}

void TcxCustomFilterControl::MouseMove(TShiftState Shift, int X, int Y) {
  TcxControl::MouseMove(Shift, X, Y);
  TcxFilterControlHitInfo info;
  viewInfo_->GetHitTest(Shift, POINT{X, Y}, info);
  SetHotInfo(info);
}

void TcxCustomFilterControl::MouseLeave(TControl* AControl) {
  TcxControl::MouseLeave(AControl);
  // An empty hit replaces the hot one, so no part stays highlighted after the mouse has left.
  SetHotInfo(TcxFilterControlHitInfo{});
}

void TcxCustomFilterControl::SetHotInfo(const TcxFilterControlHitInfo& AInfo) {
  // Compared before hotInfo_ is overwritten. Mouse moves within the same part then cost no new
  // layout.
  const bool changed = AInfo.HitTest != hotInfo_.HitTest || AInfo.Row != hotInfo_.Row ||
                       AInfo.ValueIndex != hotInfo_.ValueIndex;
  hotInfo_ = AInfo;
  if (changed) LayoutChanged();
}

TCursor TcxCustomFilterControl::GetCursor(int X, int Y) {
  TcxFilterControlHitInfo info;
  viewInfo_->GetHitTest({}, POINT{X, Y}, info);
  return info.HitTest != fhtNone && HotTrackApplies() ? crHandPoint : crDefault;
}

bool TcxCustomFilterControl::HotTrackApplies() {
  return Enabled() && HasUsableLink() && (hotTrackOnUnfocused_ || HasFocusInside());
}

bool TcxCustomFilterControl::HasFocusInside() {
  // The choice box and the value editor take the focus themselves while in use; without them the
  // control would look unfocused during an edit. Either pointer may be null.
  return Focused() || (choiceBox_ && choiceBox_->Focused()) || (valueEditor_ && valueEditor_->Focused());
}

void TcxCustomFilterControl::FocusChanged() {
  TcxControl::FocusChanged();
  LayoutChanged();
}

// --- Activation ---

void TcxCustomFilterControl::ProcessHitTest(const TcxFilterControlHitInfo& AHitInfo, bool AByMouse) {
  switch (AHitInfo.HitTest) {
    case fhtRowButton:
      ShowRowMenu();
      break;
    case fhtBoolOperator:
      EditBoolOperator();
      break;
    case fhtItem:
      EditItem();
      break;
    case fhtOperator:
      EditOperator();
      break;
    case fhtValue:
      if (AByMouse) {
        // The clicked hit becomes the hot one before EditValue starts, so both agree on the value
        // under the mouse. The keyboard path leaves hotInfo_ alone.
        hotInfo_ = AHitInfo;
        EditValue(2, 0);
      } else {
        EditValue(0, 0);
      }
      break;
    case fhtAddCondition:
      AddCondition(Rows(RowCount() - 1));
      break;
    case fhtAddValue:
      if (auto* condition = FocusedCondition()) {
        // An empty value is appended and focused at once: a list of three gets its new value at
        // index 3.
        condition->Values().push_back({});
        SetFocusedPart(condition, fhtValue, static_cast<int>(condition->Values().size()) - 1);
      }
      break;
    default:
      break;
  }
}

void TcxCustomFilterControl::ShowRowMenu() {
  if (!HasUsableLink()) return;
  // Marks the control as busy while the menu is open, which keeps MouseDown from acting on clicks.
  editingMode_ = femRowMenu;
  const bool root = focusedRow_ == Root();
  TMenuItem* items = rowMenu_->Items();
  // On a root without rows there is nothing to clear, so this entry and the next are hidden.
  // Otherwise entry 3 clears everything on the root and removes the row elsewhere, and its caption
  // follows.
  items->Items(2)->SetVisible(!root || Root()->RowCount() > 0);
  items->Items(3)->SetVisible(!root || Root()->RowCount() > 0);
  items->Items(3)->SetCaption(cxGetResourceString(root ? cxSFilterMenuClearAll : cxSFilterMenuRemoveRow));
  const POINT at = ClientToScreen(POINT{focusedRow_->ButtonRect.left, focusedRow_->ButtonRect.bottom});
  // The menu runs its own loop, in which the control may be freed.
  const TWeakComponent<TControl> self(this);
  rowMenu_->Popup(at.x, at.y);
  if (!self) return;
  editingMode_ = femNone;
}

void TcxCustomFilterControl::RowMenuCommand(int ATag) {
  // Reset before the command runs; ShowRowMenu resets the mode as well, which covers a menu closed
  // without a choice.
  editingMode_ = femNone;
  switch (ATag) {
    case 0:
      AddCondition(focusedRow_);
      break;
    case 1:
      AddGroup();
      break;
    case 3:
      if (focusedRow_ == Root())
        Clear();
      else
        RemoveFocusedRow();
      break;
    default:
      break;
  }
}

// Lists only items whose properties support filtering. Each entry carries the item's own index,
// because positions shift when items are left out: with items 0 and 2 filterable, entry 1 stands
// for item 2. The caller must have checked the link.
void TcxCustomFilterControl::FillItems(TStrings* AItems) {
  IcxFilterControl* link = rows_->Link();
  for (int i = 0; i < link->GetCount(); ++i) {
    TcxCustomEditProperties* properties = link->GetProperties(i);
    if (properties && properties->GetSupportedOperations().Contains(esoFiltering))
      AItems->AddObject(link->GetCaption(i), cxFilterControlItemLink(i));
  }
}

// The focused row must be a condition, which EditOperator checks first. The entry's object holds
// the operator number, as unsupported ones leave gaps in the list.
void TcxCustomFilterControl::FillOperators(TStrings* AItems) {
  auto* condition = FocusedCondition();
  for (int op = 1; op <= fcopLast; ++op)
    if (condition->SupportedOperators().test(static_cast<size_t>(op)))
      AItems->AddObject(FilterOperatorText(op), cxFilterControlItemLink(op));
}

void TcxCustomFilterControl::EditBoolOperator() {
  auto* group = dynamic_cast<TcxGroupViewInfo*>(focusedRow_);
  if (!HasUsableLink() || !group) return;
  TStrings* items = ChoiceProperties()->Items();
  items->Clear();
  for (int kind = 0; kind < 4; ++kind)
    items->AddObject(FilterBoolOperatorText(static_cast<TcxFilterBoolOperatorKind>(kind)), cxFilterControlItemLink(kind));
  OpenChoiceBox(femBoolOperator, FontBoolOperator(), group->BoolOperatorRect, group->BoolOperatorText());
}

void TcxCustomFilterControl::EditItem() {
  auto* condition = FocusedCondition();
  if (!HasUsableLink() || !condition) return;
  TStrings* items = ChoiceProperties()->Items();
  items->Clear();
  FillItems(items);
  OpenChoiceBox(femItem, FontItem(), condition->ItemRect, condition->ItemText());
}

void TcxCustomFilterControl::EditOperator() {
  auto* condition = FocusedCondition();
  if (!HasUsableLink() || !condition) return;
  TStrings* items = ChoiceProperties()->Items();
  items->Clear();
  FillOperators(items);
  OpenChoiceBox(femOperator, FontCondition(), condition->OperatorRect, condition->OperatorText());
}

// The items must be filled in before this is called: both the drop-down height and the selection
// are taken from them.
void TcxCustomFilterControl::OpenChoiceBox(TcxFilterControlEditingMode AMode, TFont* AFont, const RECT& ABounds,
                                           const String& AText) {
  editingMode_ = AMode;
  choiceBox_->Style()->SetFont(AFont);
  choiceBox_->SetParent(this);
  choiceBox_->SetBounds(ABounds.left, ABounds.top, ABounds.right - ABounds.left, ABounds.bottom - ABounds.top);
  TStrings* items = ChoiceProperties()->Items();
  // Five items give five rows, thirty give twelve and a scroll bar.
  ChoiceProperties()->SetDropDownRows(std::min(12, items->Count()));
  // The current choice is found by its text; when no entry matches, the index is -1 and nothing is
  // selected.
  choiceBox_->SetItemIndex(items->IndexOf(AText));
  // Shown before SetFocus, since a hidden window cannot take the focus.
  choiceBox_->SetVisible(true);
  choiceBox_->SetFocus();
  choiceBox_->SetDroppedDown(true);
}

void TcxCustomFilterControl::ChoiceApplied() {
  const int index = choiceBox_->ItemIndex();
  TStrings* items = ChoiceProperties()->Items();
  // Index -1 means nothing was chosen: the row stays as it is and only the closing steps below
  // run.
  if (index >= 0 && index < items->Count()) {
    const int chosen = cxFilterControlItemID(items->Objects(index));
    auto* condition = FocusedCondition();
    switch (editingMode_) {
      case femItem:
        if (condition) {
          condition->SetItem(chosen);
          if (valueEditor_) editList_->RemoveItem(condition->EditorProperties());
          // SetItem has picked a new operator and emptied the values, so the operator is the next
          // part to look at.
          focusedPart_ = fhtOperator;
        }
        break;
      case femBoolOperator:
        if (auto* group = dynamic_cast<TcxGroupViewInfo*>(focusedRow_))
          group->SetBoolOperator(static_cast<TcxFilterBoolOperatorKind>(chosen));
        break;
      case femOperator:
        if (condition) {
          condition->SetOperator(chosen);
          // Operators without values keep the focus on the operator, there being no value part to
          // go to.
          if (condition->HasValues()) {
            focusedPart_ = fhtValue;
            focusedValueIndex_ = 0;
          }
        }
        break;
      default:
        break;
    }
  }
  choiceBox_->SetVisible(false);
  // The switch above depends on the mode, so it is reset only after the choice has been written.
  editingMode_ = femNone;
  LayoutChanged();
  MakeFocusedPartVisible();
  // The choice box has just been hidden, so the focus is taken back for further key input.
  if (CanFocus()) SetFocus();
}
