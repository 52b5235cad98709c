// The radio group control: one button per item, kept in step with the items, the chosen index and
// the edit value both ways, and arrow keys between the buttons.
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditUtils.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/dxUxTheme.h"
#include "platform/classes/WeakComponent.h"
#include "platform/gdi/VsStyle.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

// Keeps the buttons, itemIndex_ and the edit value in step. Item, property and style changes end
// in UpdateButtons, which matches the buttons to the items, refreshes the view info and lets
// ArrangeButtons copy the item rectangles to the buttons. A click enters at ButtonClicked and goes
// through WriteItemIndex to SetEditValue, while InternalSetEditValue goes the other way, from a
// value to its item. updatingButtons_ holds off clicks and arranging during a rebuild. Handlers
// may free the group, so the value and click paths test a weak reference before touching members
// again.
TRENVIK_IMPLEMENT_CLASS(TcxCustomRadioGroup)
TRENVIK_IMPLEMENT_CLASS(TcxCustomRadioGroupData)
TRENVIK_PUBLISHED(TcxRadioGroup) {
  PublishEditControl(P, true);
  P.Property("Caption", &TcxCustomRadioGroup::Caption, &TcxCustomRadioGroup::SetCaption)
      .Stored(&TcxCustomRadioGroup::IsCaptionAssigned);
  P.Property("ItemIndex", &TcxCustomRadioGroup::ItemIndex, &TcxCustomRadioGroup::SetItemIndex).Default(-1);
  P.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
}

TRENVIK_MESSAGE_MAP(TcxCustomRadioGroup) {
  M.On(CM_CXRADIOGROUP_FOCUSITEM, &TcxCustomRadioGroup::CMFocusItem);
  M.On(CM_DIALOGCHAR, &TcxCustomRadioGroup::CMDialogChar);
  M.On(WM_ERASEBKGND, &TcxCustomRadioGroup::WMEraseBkgnd);
}

TcxCustomRadioGroup::TcxCustomRadioGroup(TComponent* AOwner) : TcxCustomEdit(AOwner) {
  CreateProperties();
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                csReplicatable});
  SetTabStop(false);
  SetAutoSize(false);
  SetWidth(185);
  SetHeight(105);
  SetParentColor(!IsInplace());
}

// buttons_ holds raw pointers, so the buttons are deleted here, while the group they point back to
// still has its members.
TcxCustomRadioGroup::~TcxCustomRadioGroup() { SetButtonCount(0); }

// --- Index, value and caption ---

int TcxCustomRadioGroup::IndexOfButton(const TcxCustomRadioGroupButton* AButton) const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i] == AButton) return static_cast<int>(i);
  return -1;
}

void TcxCustomRadioGroup::SetItemIndex(int Value) { WriteItemIndex(Value, false); }

void TcxCustomRadioGroup::WriteItemIndex(int Value, bool AFromClick) {
  // During loading the index is kept as read, without clamping or setting a value; Loaded applies
  // it once the items are there.
  if (IsLoading()) {
    itemIndex_ = Value;
    return;
  }
  // The range runs from -1, no choice, to the last button. With 3 buttons, 7 becomes 2 and -5
  // becomes -1; with no buttons every index becomes -1.
  Value = std::clamp(Value, -1, ButtonCount() - 1);
  if (Value == itemIndex_) {
    // Setting the current index from code clears the modified flag, but clicking the chosen item
    // again leaves the flag alone.
    if (!AFromClick) SetModified(false);
    return;
  }
  CheckButton(itemIndex_, false);
  Variant value;
  DisplayToEditValue(Value, value, false);
  // The new value's handlers (OnClick, OnChange) may free the group.
  const TWeakComponent<TcxCustomRadioGroup> self(this);
  if (AFromClick) {
    TClearingScope userChange(this);
    SetEditValue(value);
  } else {
    SetEditValue(value);
  }
  if (!self) return;
  itemIndex_ = Value;
  CheckButton(itemIndex_, true);
}

void TcxCustomRadioGroup::CheckButton(int AIndex, bool AChecked) {
  // Callers pass -1 for no choice, or an index whose button has since gone; both are ignored here.
  if (AIndex >= 0 && AIndex < ButtonCount()) Buttons(AIndex)->SetCheckedQuietly(AChecked);
}

void TcxCustomRadioGroup::DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  // The display value is an item index. Anything that is not ordinal counts as -1, which gives the
  // default value.
  EditValue = ActiveProperties()->ItemEditValue(VarIsOrdinal(DisplayValue) ? DisplayValue.AsInteger() : -1);
}

void TcxCustomRadioGroup::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  // The value's handlers (OnEditValueChanged, OnClick, OnChange) may free the group.
  const TWeakComponent<TcxCustomRadioGroup> self(this);
  inherited::InternalSetEditValue(Value, AValidateEditValue);
  if (!self) return;
  const int index = ActiveProperties()->ItemIndexOf(Value);
  // Click and DoChange run only when the selected item differs. Going from one value that matches
  // no item to another stays at -1 and runs neither.
  if (index != itemIndex_) {
    CheckButton(itemIndex_, false);
    CheckButton(index, true);
    // Stored before the handlers run, so that they read the new choice from ItemIndex.
    itemIndex_ = index;
    Click();
    if (!self) return;
    DoChange();
    if (!self) return;
  }
  if (HandleAllocated()) UpdateViewInfoAtCursor(false);
}

void TcxCustomRadioGroup::SetCaption(const String& Value) {
  // A caption equal to the current one returns before captionAssigned_ is set, so a caption taken
  // from the name keeps following the name.
  if (caption_ == Value) return;
  caption_ = Value;
  captionAssigned_ = true;
  PropertiesChanged(nullptr);
}

void TcxCustomRadioGroup::SetName(const String& NewName) {
  inherited::SetName(NewName);
  if (captionAssigned_) return;
  caption_ = NewName;
  PropertiesChanged(nullptr);
}

void TcxCustomRadioGroup::ButtonClicked(TcxCustomRadioGroupButton* AButton) {
  // DoEditing can refuse the change, in which case neither the index nor the value is touched.
  if (updatingButtons_ || !DoEditing()) return;
  const TWeakComponent<TcxCustomRadioGroup> self(this);
  {
    TcxFlagScope fromClick(changeFromClick_, self);
    WriteItemIndex(IndexOfButton(AButton), true);
  }
  if (!self) return;
  // The order of the tests matters: validation runs only when immediate posting is on and the
  // value can be posted.
  if (ActiveProperties()->ImmediatePost() && CanPostEditValue() && ValidateEdit(true)) PostEditValue();
}

// --- Buttons ---

TcxCustomRadioGroupButton* TcxCustomRadioGroup::CreateButton() { return new TcxCustomRadioGroupButton(this); }

void TcxCustomRadioGroup::SetButtonCount(int ACount) {
  while (ButtonCount() > ACount) {
    TcxCustomRadioGroupButton* last = buttons_.back();
    // The pointer leaves the list before the delete, so code that runs during the button's
    // destruction does not find it there. Going from 5 items to 3 removes the last two, and the
    // first three buttons live on.
    buttons_.pop_back();
    delete last;
  }
  while (ButtonCount() < ACount) buttons_.push_back(CreateButton());
}

void TcxCustomRadioGroup::UpdateButtons() {
  if (cxContainerDestroying(this)) return;
  TcxCustomRadioGroupProperties* properties = ActiveProperties();
  {
    // The scope ends before the layout below. RefreshContainer skips arranging while the flag is
    // set, so a half-updated list of buttons is not laid out.
    TcxFlagScope updating(updatingButtons_);
    SetButtonCount(properties->Items()->Count());
    // Items changed under the chosen one: the choice is the item the value selects now, never an
    // index past the items.
    if (!IsLoading()) itemIndex_ = properties->ItemIndexOf(EditValue());
    // The group's border style decides the glyph look, which is why ContainerStyleChanged comes
    // through here as well.
    const TcxLookAndFeelKind kind = cxRadioGroupGlyphKind(cxRadioGroupButtonStyle(Style()->BorderStyle()));
    for (int i = 0; i < ButtonCount(); ++i) {
      TcxCustomRadioGroupButton* button = Buttons(i);
      button->SetCaption(properties->Items()->Item(i)->Caption());
      button->LookAndFeel()->SetKind(kind);
      button->SetWordWrap(properties->WordWrap());
      button->SetCheckedQuietly(i == itemIndex_);
    }
  }
  // Without a window there is nothing to lay out yet; CreateHandle calls this method again once
  // the window exists.
  if (HandleAllocated()) {
    // This has to come before ArrangeButtons, which takes its rectangles and colour from the view
    // info.
    UpdateViewInfoAtCursor(false);
    ArrangeButtons();
  }
}

void TcxCustomRadioGroup::ArrangeButtons() {
  auto* viewInfo = static_cast<TcxCustomRadioGroupViewInfo*>(EditViewInfo());
  // The view info may still describe an older set of items, so only indexes present in both lists
  // are used.
  const int count = std::min(ButtonCount(), viewInfo->ButtonCount());
  for (int i = 0; i < count; ++i) {
    TcxCustomRadioGroupButton* button = Buttons(i);
    const TcxRadioGroupButtonViewInfo* item = viewInfo->Item(i);
    button->SetBiDiMode(BiDiMode());
    button->Column = item->Column;
    button->Row = item->Row;
    button->SetBoundsRect(item->Bounds);
    button->SetColor(viewInfo->BackgroundColor);
    button->SetVisible(true);
  }
}

bool TcxCustomRadioGroup::RefreshContainer(POINT P, int AButton, TShiftState AShift, bool AIsMouseEvent) {
  const bool result = inherited::RefreshContainer(P, AButton, AShift, AIsMouseEvent);
  // A refresh may have moved the items, so the buttons are put back over them. UpdateButtons does
  // its own arranging at the end.
  if (!updatingButtons_ && ButtonCount() > 0) ArrangeButtons();
  return result;
}

// The caption stands above the frame: the window keeps all of its bounds.
void TcxCustomRadioGroup::UpdateEditRegion() {
  TcxCustomEditViewInfo* viewInfo = EditViewInfo();
  cxUpdateShadowWindowRegion(Handle(), viewInfo->Bounds, viewInfo->Shadow, viewInfo->NativeStyle);
}

void TcxCustomRadioGroup::InitializeViewData(TcxCustomEditViewData* AViewData) {
  inherited::InitializeViewData(AViewData);
  auto* data = dynamic_cast<TcxCustomRadioGroupViewData*>(AViewData);
  if (!data) return;
  data->Caption = caption_;
  // The buttons are controls that take the focus themselves, so no item is marked as focused in
  // the view.
  data->FocusedItem = -1;
}

void TcxCustomRadioGroup::PropertiesChanged(TObject* Sender) {
  // While loading, the rebuild is left to Loaded, when the items have been read.
  if (!IsLoading()) UpdateButtons();
  inherited::PropertiesChanged(Sender);
}

void TcxCustomRadioGroup::ContainerStyleChanged(TObject* Sender) {
  inherited::ContainerStyleChanged(Sender);
  UpdateButtons();
}

void TcxCustomRadioGroup::CreateHandle() {
  inherited::CreateHandle();
  UpdateButtons();
}

void TcxCustomRadioGroup::Loaded() {
  // The stored index gives the edit value from the items read with it.
  const int stored = itemIndex_;
  // The index is copied first because UpdateButtons replaces itemIndex_ with the item that the
  // current edit value selects.
  inherited::Loaded();
  UpdateButtons();
  // Without this reset, a stored index equal to the one just looked up would make SetItemIndex
  // return early and leave the edit value unset. A stored index beyond the items is clamped to the
  // last one.
  itemIndex_ = -1;
  SetItemIndex(stored);
}

void TcxCustomRadioGroup::EnabledChanged() {
  inherited::EnabledChanged();
  for (TcxCustomRadioGroupButton* button : buttons_) button->SetEnabled(Enabled());
}

void TcxCustomRadioGroup::SetDragMode(TDragMode Value) {
  inherited::SetDragMode(Value);
  for (TcxCustomRadioGroupButton* button : buttons_) button->SetDragMode(Value);
}

bool TcxCustomRadioGroup::Focused() {
  if (inherited::Focused()) return true;
  // The keyboard focus usually sits in a button, and the group counts as focused then too.
  for (TcxCustomRadioGroupButton* button : buttons_)
    if (button->Focused()) return true;
  return false;
}

// --- In place ---

TcxEditDataFactory TcxCustomRadioGroup::GetEditDataClass() {
  return [] { return std::make_unique<TcxCustomRadioGroupData>(); };
}

void TcxCustomRadioGroup::InitializeEditData() {
  if (auto* data = dynamic_cast<TcxCustomRadioGroupData*>(EditData())) data->FocusedItem = 0;
}

void TcxCustomRadioGroup::Activate(std::unique_ptr<TcxCustomEditData>& AEditData) {
  inherited::Activate(AEditData);
  auto* data = dynamic_cast<TcxCustomRadioGroupData*>(EditData());
  // The remembered index can be -1 or lie past the end if items were removed since, so it is
  // tested before use.
  if (data && data->FocusedItem >= 0 && data->FocusedItem < ButtonCount() && Buttons(data->FocusedItem)->CanFocus())
    Buttons(data->FocusedItem)->SetFocus();
}

// --- Keys and messages ---

void TcxCustomRadioGroup::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  int focused = -1;
  for (int i = 0; i < ButtonCount(); ++i)
    if (Buttons(i)->Focused()) focused = i;
  const TcxRadioGroupFocusMove move =
      cxRadioGroupFocusMove(focused, Key, ButtonCount(), ActiveProperties()->Columns());
  // A plain move happens at once and clears the key, so the inherited handler below sees 0.
  if (move.Target >= 0 && !move.Wraps) {
    Buttons(move.Target)->SetFocus();
    Key = 0;
  } else if (move.Target >= 0) {
    // A wrap is posted and the key stays set, so the focus moves after this key has been handled.
    // In one column of 4 items, Down on item 3 posts 0. The target is also noted in the edit data,
    // where Activate looks for it.
    if (auto* data = dynamic_cast<TcxCustomRadioGroupData*>(EditData())) data->FocusedItem = move.Target;
    if (HandleAllocated()) PostMessage(Handle(), CM_CXRADIOGROUP_FOCUSITEM, static_cast<WPARAM>(move.Target), 0);
  }
  inherited::DoEditKeyDown(Key, Shift);
}

void TcxCustomRadioGroup::CMFocusItem(TMessage& Message) {
  const int index = static_cast<int>(Message.WParam);
  // Items may have gone between the post and its arrival, so the index is tested again.
  if (index >= 0 && index < ButtonCount() && Buttons(index)->CanFocus()) Buttons(index)->SetFocus();
}

void TcxCustomRadioGroup::CMDialogChar(TWMKey& Message) {
  // A caption such as "&Size" answers to S. The result of 1 marks the character as handled; others
  // go on to the inherited handling.
  if (IsAccel(Message.CharCode(), caption_) && CanFocus()) {
    // The first button takes the focus.
    SelectNext(nullptr, true, false);
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TcxCustomRadioGroup::WMEraseBkgnd(TMessage& Message) {
  if (!IsInplace() && HandleAllocated() && IsNativeStyleAvailable(Style()->LookAndFeel()->NativeStyle(), tcButton)) {
    const int state = Enabled() ? 1 : 2;
    // Where the themed group box lets its surroundings show through, the parent's background has
    // to be drawn first.
    if (dxIsThemeBackgroundPartiallyTransparent(dxOpenThemeByType(tcButton), BP_GROUPBOX, state)) {
      const RECT client = ClientRect();
      dxDrawThemeParentBackground(Handle(), reinterpret_cast<HDC>(Message.WParam), &client);
    }
  }
  // The message is reported as handled even when nothing was drawn, so Windows does not fill the
  // background itself.
  Message.Result = 1;
}
