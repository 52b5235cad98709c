// The combo box control: its current item follows keys, typed prefixes and the list; the popup is
// sized from the list within the room the screen leaves above or below the edit.
#include <algorithm>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomComboBox)
TRENVIK_PUBLISHED(TcxComboBox) { PublishTextEditControl(P); }

TcxCustomComboBox::TcxCustomComboBox(TComponent* AOwner) : TcxCustomDropDownEdit(AOwner) {
  CreateProperties();
  if (!IsDesigning()) CreatePopupWindow();
  // Clicks never fire OnClick: a change of the current item does.
  SetControlStyle(TControlStyle(ControlStyle()).Exclude(csClickEvents));
  CreateLookupData();
  LookupData()->SetOnItemSelected([this](TObject*) { DoLookupItemChanged(); });
  PropertiesChanged(Properties());
}

void TcxCustomComboBox::CreateOwnProperties() {
  const TNotifyEvent itemSelected = ILookupData()->GetOnItemSelected();
  CreateProperties();
  CreateLookupData();
  ILookupData()->SetOnItemSelected(itemSelected);
  PropertiesChanged(Properties());
}

int TcxCustomComboBox::ItemIndex() {
  const Variant key = CurrentLookupKey();
  return VarIsOrdinal(key) ? key.AsInteger() : -1;
}

void TcxCustomComboBox::SetItemIndex(int Value) {
  const int old = ItemIndex();
  ILookupData()->SetCurrentKey(Variant(Value));
  if (ItemIndex() != old) SetModified(false);
}

void TcxCustomComboBox::ResetPopupHeight() {
  TcxCustomComboBoxProperties* properties = ActiveProperties();
  auto* data = dynamic_cast<TcxCustomDropDownEditData*>(EditData());
  if (IsInplace() && properties->DropDownSizeable() && data)
    data->PopupHeight = 0;
  else
    properties->SetPopupHeight(0);
}

bool TcxCustomComboBox::CanDropDown() { return !ILookupData()->IsEmpty(); }

bool TcxCustomComboBox::CanSelectLookupItemByKey(bool AByWheel) {
  return inherited::CanSelectLookupItemByKey(AByWheel);
}

void TcxCustomComboBox::SetupPopupWindow() {
  inherited::SetupPopupWindow();
  PopupWindow()->SetSysPanelStyle(ActiveProperties()->DropDownSizeable());
}

void TcxCustomComboBox::CalculatePopupSize(SIZE& ASize) {
  TcxCustomEditPopupWindow* w = PopupWindow();
  TcxCustomEditPopupWindowViewInfo* info = w->EditViewInfo();
  info->CalculateBorders();
  const TcxPopupBorders b = info->GetBorders();
  w->RefreshOwnerBounds();
  const RECT owner = w->OwnerScreenBounds();
  const RECT workAbove = cxGetMonitorWorkArea({owner.left, owner.top});
  const RECT workBelow = cxGetMonitorWorkArea({owner.left, owner.bottom});
  const int roomAbove = owner.top - workAbove.top - b.Top - b.Bottom + (w->Shadow() ? 3 : 0);
  const int roomBelow = workBelow.bottom - owner.bottom - b.Top - b.Bottom;
  TcxCustomComboBoxProperties* properties = ActiveProperties();
  int widthLimit = 0;
  if (!properties->DropDownSizeable() && !properties->DropDownAutoWidth())
    widthLimit = (properties->DropDownWidth() >= 1 ? properties->DropDownWidth() : owner.right - owner.left) -
                 b.Left - b.Right;
  ILookupData()->GetListSize(std::max(roomAbove, roomBelow), widthLimit, ASize);
}

void TcxCustomComboBox::PopupWindowShowed(TObject* Sender) {
  // OnPopup may free the edit.
  const TWeakComponent<TcxCustomComboBox> self(this);
  inherited::PopupWindowShowed(Sender);
  if (!self) return;
  POINT cursor;
  GetCursorPos(&cursor);
  if (TcxComboBoxListBox* list = ComboListBox(); list && ILookupData()->IsPointOverList(cursor))
    list->IgnoreNextMouseMove();
}

void TcxCustomComboBox::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  // Dragging from the edit into the open list selects the row under the mouse.
  TcxComboBoxListBox* list = ComboListBox();
  if (!list || !HasPopupWindow() || !HandleAllocated() || GetCapture() != Handle()) return;
  const POINT screen = ClientToScreen({X, Y});
  if (!ILookupData()->IsPointOverList(screen)) return;
  const POINT p = list->ScreenToClient(screen);
  // The press passes to the list, which takes the mouse and the focus: held by the edit meanwhile,
  // the list's taking the focus would end it as a press cut short.
  ReleaseCapture();
  SendMessage(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
}

void TcxCustomComboBox::DblClick() {
  inherited::DblClick();
  if (HasPopupWindow() || !ActiveProperties()->Revertable()) return;
  const Variant old = CurrentLookupKey();
  ILookupData()->Navigate(lnNext, true);
  if (LookupKeyChanged(old)) PostImmediately();
}

bool TcxCustomComboBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!CanSelectLookupItemByKey(true) || ILookupData()->IsEmpty()) return false;
  if (HasPopupWindow()) {
    TcxComboBoxListBox* list = ComboListBox();
    if (!list || !list->HandleAllocated()) return false;
    SendMessage(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WheelDelta)),
                MAKELPARAM(MousePos.x, MousePos.y));
    return true;
  }
  if (!DoEditing()) return true;
  const Variant key = CurrentLookupKey();
  // The item's handlers (OnChange, OnClick) may free the combo box.
  const TWeakComponent<TcxCustomComboBox> self(this);
  {
    TLookupClickLockScope lock(this);
    ILookupData()->Navigate(WheelDelta > 0 ? lnPrior : lnNext, false);
  }
  if (self && LookupKeyChanged(key)) {
    DoLookupClick();
    if (self) PostImmediately();
  }
  return true;
}

// --- The value follows the current item ---

void TcxCustomComboBox::ShowLookupText(const String& AText, int ASelStart) {
  // The text's OnChange may free the combo box.
  const TWeakComponent<TcxCustomComboBox> self(this);
  TcxFlagScope changing(lookupChanging_, self);
  if (Text() != AText) InnerTextEdit()->SetText(AText);
  if (!self) return;
  InnerTextEdit()->SetSelStart(ASelStart);
  InnerTextEdit()->SetSelLength(static_cast<int>(AText.size()) - ASelStart);
}

void TcxCustomComboBox::DoLookupItemChanged() {
  String text;
  ILookupData()->GetDisplayText(Variant(ItemIndex()), text);
  if (text != Text() && !DoEditing()) return;
  // The text's and the value's handlers may free the combo box.
  const TWeakComponent<TcxCustomComboBox> self(this);
  ShowLookupText(text, 0);
  if (self && !Focused()) {
    // Without the focus the inner edit's change does not reach the value; the item's text is
    // turned into a value as the edit's own typing would be (an image combo's item stands for its
    // value, not its description).
    Variant value;
    DisplayToEditValue(text, value, false);
    SaveModified();
    SetEditValue(value);
    if (self) RestoreModified();
  }
}

void TcxCustomComboBox::ChangeHandler(TObject* Sender) {
  const Variant key = CurrentLookupKey();
  // The change's handlers may free the edit: nothing of it is read after one did.
  const TWeakComponent<TcxCustomComboBox> self(this);
  {
    TLookupClickLockScope lock(this);
    inherited::ChangeHandler(Sender);
    if (!self) return;
    const bool follows = HasPopupWindow() || ActiveProperties()->DropDownListStyle() != lsEditList;
    if (!lookupChanging_ && follows) ILookupData()->TextChanged();
  }
  if (self && ModifiedAfterEnter() && LookupKeyChanged(key)) DoLookupClick();
}

// --- Keys ---

bool TcxCustomComboBox::HandleNavigationKey(WORD& Key, TShiftState Shift) {
  const bool pick = ActiveProperties()->GetEditingMode() == temPickItem;
  const bool ctrl = Shift.Contains(ssCtrl);
  TcxLookupNavigation direction;
  switch (Key) {
    case VK_PRIOR: direction = ctrl ? lnFirst : lnPageUp; break;
    case VK_NEXT: direction = ctrl ? lnLast : lnPageDown; break;
    case VK_UP: direction = lnPrior; break;
    case VK_DOWN: direction = lnNext; break;
    case VK_HOME:
      if (!pick) return false;
      direction = lnFirst;
      break;
    case VK_END:
      if (!pick) return false;
      direction = lnLast;
      break;
    default: return false;
  }
  if (Shift.Contains(ssAlt) || !CanSelectLookupItemByKey(false) || ILookupData()->IsEmpty()) return false;
  // A closed list's move chooses an item: an edit refused (read-only) moves nothing, as the wheel.
  if (!HasPopupWindow() && !DoEditing()) {
    Key = 0;
    return true;
  }
  const Variant key = CurrentLookupKey();
  // The item's handlers (OnChange, OnClick) may free the combo box.
  const TWeakComponent<TcxCustomComboBox> self(this);
  {
    TLookupClickLockScope lock(this);
    ILookupData()->Navigate(direction, false);
  }
  if (self && LookupKeyChanged(key)) {
    DoLookupClick();
    if (self) PostImmediately();
  }
  Key = 0;
  return true;
}

void TcxCustomComboBox::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  if (HandleNavigationKey(Key, Shift)) return;
  // Left, Right and Delete do not edit a text that is only chosen; Delete would turn a text that
  // must be an item into none, so it goes to the container there too.
  const TcxTextEditingMode mode = ActiveProperties()->GetEditingMode();
  const bool toContainer = Key == VK_DELETE ? mode == temPickItem || mode == temMatchItem
                                            : mode == temPickItem && (Key == VK_LEFT || Key == VK_RIGHT);
  if (toContainer) {
    if (OnInplaceKeyDown) OnInplaceKeyDown(this, Key, Shift);
    Key = 0;
    return;
  }
  inherited::DoEditKeyDown(Key, Shift);
}

bool TcxCustomComboBox::HandleLookupKeyPress(Char& Key) {
  TcxCustomComboBoxProperties* properties = ActiveProperties();
  const TcxTextEditingMode mode = properties->GetEditingMode();
  if (mode != temPickItem && mode != temMatchItem) return false;
  if ((Key == 8 || Key >= 32) && !ValidateKeyPress(Key)) return true;
  // A character outside the basic plane searches once, when both its halves have come.
  const String typed = Key >= 32 ? typedUnits_.Take(Key) : String();
  if (Key >= 32 && typed.empty()) {
    Key = 0;
    return true;
  }
  const String text = Text();
  const int selStart = SelStart();
  const int selLength = SelLength();
  String search;
  if (Key == 8) {
    // Backspace searches the typed prefix less its last character.
    if (mode == temMatchItem) {
      if (!EraseTypedLetter()) return false;
      Key = 0;
      return true;
    }
    if (!properties->FixedListIncrementalSearch() || selStart == 0) {
      Key = 0;
      return true;
    }
    search = WithoutLastChar(text.substr(0, selStart));
  } else if (Key >= 32) {
    if (selLength > 0)
      search = text.substr(0, selStart) + typed;
    else if (mode == temPickItem)
      search = typed;
    else
      search = text.substr(0, selStart) + typed + text.substr(selStart);
  } else {
    return false;
  }
  const Variant oldKey = CurrentLookupKey();
  String found = search, tail;
  // An empty prefix (Backspace over the first letter) is searched too: it takes the first item
  // again, and a filtered list shows all its rows once more.
  bool located = ILookupData()->LocateByText(found, tail, false);
  if (!located && mode == temPickItem && !properties->FixedListIncrementalSearch() && Key >= 32) {
    found = typed;
    located = ILookupData()->LocateByText(found, tail, false);
  }
  if (located) {
    const TWeakComponent<TcxCustomComboBox> self(this);
    ShowLookupText(found + tail, static_cast<int>(found.size()));
    // A letter that keeps the same item current is no click.
    if (self && LookupKeyChanged(oldKey)) DoLookupClick();
  } else if (search.empty()) {
    ShowLookupText(Text(), 0);
  }
  Key = 0;
  return true;
}

// A text that must be an item is a typed prefix and its completion: Backspace takes the completed
// tail (or whatever follows the caret) with the last typed letter and completes what is left, so an
// open list stays narrowed to it and Enter takes its item. When the lookup data locates nothing for
// an empty prefix, the text empties.
bool TcxCustomComboBox::EraseTypedLetter() {
  const String text = Text();
  const int selStart = SelStart();
  if (text.empty() || (selStart == 0 && SelLength() == 0)) return false;
  const String typed = WithoutLastChar(text.substr(0, static_cast<size_t>(selStart)));
  const Variant oldKey = CurrentLookupKey();
  String found = typed, tail;
  bool located;
  // The item's handlers (OnChange, OnClick) may free the combo box.
  const TWeakComponent<TcxCustomComboBox> self(this);
  {
    TLookupClickLockScope lock(this);
    // Also for an empty prefix: an open list then shows every item again.
    located = ILookupData()->LocateByText(found, tail, false);
  }
  if (!self) return true;
  if (located)
    ShowLookupText(found + tail, static_cast<int>(found.size()));
  else if (typed.empty())
    ShowLookupText(String(), 0);
  else
    return false;
  if (self && LookupKeyChanged(oldKey)) {
    DoLookupClick();
    if (self && located) PostImmediately();
  }
  return true;
}

void TcxCustomComboBox::DoEditKeyPress(Char& Key) {
  if (Key >= 32 && ActiveProperties()->ImmediateDropDown() && !HasPopupWindow() && HandleAllocated())
    SendMessage(Handle(), CM_DROPDOWN, 0, 0);
  if (HandleLookupKeyPress(Key)) return;
  // The drop-down's own handling would open the list a second time.
  TcxCustomMaskEdit::DoEditKeyPress(Key);
}
