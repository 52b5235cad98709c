// Bar items following the framework's actions.
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarItemActionLink.h"
#include "platform/classes/TypInfo.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarItemActionLink)

namespace {

// Never gives ivInCustomizing, so an item with that value does not count as linked to its action's
// visibility.
TdxBarItemVisible ItemVisibleOfAction(bool Visible) { return Visible ? ivAlways : ivNever; }

}  // namespace

// Linked means equal at this moment; nothing records where a value came from. A caption typed in
// by hand that matches the action's counts as linked, and without a custom action none does.
bool TdxBarItemActionLink::IsCaptionLinked() const {
  return CustomAction() && client_->Caption() == CustomAction()->Caption();
}

// The caller passes its down state, as plain items have none.
bool TdxBarItemActionLink::IsCheckedLinked(bool Down) const {
  return CustomAction() && Down == CustomAction()->Checked();
}

bool TdxBarItemActionLink::IsEnabledLinked() const {
  return CustomAction() && client_->Enabled() == CustomAction()->Enabled();
}

bool TdxBarItemActionLink::IsHelpContextLinked() const {
  return CustomAction() && client_->HelpContext() == CustomAction()->HelpContext();
}

bool TdxBarItemActionLink::IsHintLinked() const { return CustomAction() && client_->Hint() == CustomAction()->Hint(); }

bool TdxBarItemActionLink::IsImageIndexLinked() const {
  return CustomAction() && client_->ImageIndex() == CustomAction()->ImageIndex();
}

bool TdxBarItemActionLink::IsShortCutLinked() const {
  return CustomAction() && client_->ShortCut() == CustomAction()->ShortCut();
}

bool TdxBarItemActionLink::IsVisibleLinked() const {
  return CustomAction() && client_->Visible() == ItemVisibleOfAction(CustomAction()->Visible());
}

bool TdxBarItemActionLink::IsOnExecuteLinked() const {
  if (!Action() || !client_->OnClick) return false;
  TMethodRef click = MethodOf(client_->OnClick), execute = MethodOf(Action()->OnExecute);
  // Both object and method must match: the same method on another object is a different handler.
  // Testing click first keeps two handlers without a name from passing as equal.
  return click && click.Data == execute.Data && click.Method == execute.Method;
}

void TdxBarItemActionLink::Change() {
  TActionLink::Change();
  // False copies every value, even over those the item had set for itself.
  client_->ActionChange(Action(), false);
}

// --- the item's side ---

TBasicAction* TdxBarItem::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TdxBarItem::SetAction(TBasicAction* Value) {
  if (!Value) {
    // Values copied from the action stay in the item; only the connection goes.
    actionLink_.reset();
    return;
  }
  if (!actionLink_) actionLink_ = std::make_unique<TdxBarItemActionLink>(this);
  // The link must hold the new action before ActionChange runs, since that ignores any sender
  // other than Action().
  actionLink_->SetAction(Value);
  // An action still being read may not have its final values, so it fills in only what the item
  // has left at defaults.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  // Asks the action to report its destruction, which Notification needs to drop the link in time.
  Value->FreeNotification(this);
}

void TdxBarItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action || action != Action()) return;
  // With CheckDefaults, an empty caption takes the action's "Save", while an item already called
  // "Store" keeps its name.
  if (!CheckDefaults || caption_.empty()) SetCaption(action->Caption());
  ActionCheckedChange(action->Checked(), CheckDefaults);
  // Tests the field because Enabled() can read true during customizing. With CheckDefaults, an
  // item set to disabled stays so even if the action is enabled.
  if (!CheckDefaults || enabled_) SetEnabled(action->Enabled());
  if (!CheckDefaults || helpContext_ == 0) SetHelpContext(action->HelpContext());
  // The hint is taken as it is, not through the caption's rule.
  if (!CheckDefaults || hint_.empty()) hint_ = action->Hint();
  if (!CheckDefaults || imageIndex_ < 0) SetImageIndex(action->ImageIndex());
  if (!CheckDefaults || shortCut_ == 0) SetShortCut(action->ShortCut());
  // While the form is read the item's own visibility waits to be applied after loading; the
  // reference to the action is resolved before that.
  const TdxBarItemVisible ownVisible = IsLoading() ? loadedVisible_ : visible_;
  // While loading, SetVisible writes to loadedVisible_, the same field tested here. With
  // CheckDefaults, an item set to ivNever or ivInCustomizing keeps its value.
  if (!CheckDefaults || ownVisible == ivAlways) SetVisible(ItemVisibleOfAction(action->Visible()));
  // Only a handler bound by name is recognised as the action's own when the item is clicked; any
  // other one is left to the action, which the click runs when the item has no OnClick.
  if ((!CheckDefaults || !OnClick) && MethodOf(action->OnExecute)) OnClick = action->OnExecute;
}

void TdxBarItem::AssignTo(TPersistent* Dest) {
  auto* action = dynamic_cast<TCustomAction*>(Dest);
  // Other destinations are left to the base class.
  if (!action) {
    inherited::AssignTo(Dest);
    return;
  }
  action->SetCaption(caption_);
  action->SetEnabled(Enabled());
  action->SetHelpContext(helpContext_);
  action->SetHint(hint_);
  action->SetImageIndex(imageIndex_);
  action->SetShortCut(shortCut_);
  // An item shown only while customizing says nothing about the action's visibility.
  if (visible_ != ivInCustomizing) action->SetVisible(visible_ == ivAlways);
  action->OnExecute = OnClick;
}

void TdxBarItem::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Drops the link as the action goes away, so that Action() cannot return a dead pointer. The
  // copied values remain.
  if (Operation == opRemove && actionLink_ && AComponent == actionLink_->Action()) actionLink_.reset();
}

// A linked value can be left out because loading restores it: the caption stays empty, and Loaded
// calls ActionChange with CheckDefaults, which fills it from the action. A caption that differs is
// written and then kept. The methods below follow the same rule.
bool TdxBarItem::IsCaptionStored() const { return !actionLink_ || !actionLink_->IsCaptionLinked(); }
bool TdxBarItem::IsEnabledStored() const { return !actionLink_ || !actionLink_->IsEnabledLinked(); }
bool TdxBarItem::IsHelpContextStored() const { return !actionLink_ || !actionLink_->IsHelpContextLinked(); }
bool TdxBarItem::IsHintStored() const { return !actionLink_ || !actionLink_->IsHintLinked(); }
bool TdxBarItem::IsImageIndexStored() const { return !actionLink_ || !actionLink_->IsImageIndexLinked(); }
bool TdxBarItem::IsShortCutStored() const { return !actionLink_ || !actionLink_->IsShortCutLinked(); }
bool TdxBarItem::IsVisibleStored() const { return !actionLink_ || !actionLink_->IsVisibleLinked(); }
// Goes by the handler's identity, so an OnClick of the item's own is written even when an action
// is set.
bool TdxBarItem::IsOnClickStored() const { return !actionLink_ || !actionLink_->IsOnExecuteLinked(); }

bool TdxBarButton::IsDownStored() const {
  return !ItemActionLink() || !ItemActionLink()->IsCheckedLinked(Down());
}

void TdxBarButton::AssignTo(TPersistent* Dest) {
  // The base copies the common values and deals with destinations that are not actions; only the
  // checked state is added here.
  inherited::AssignTo(Dest);
  if (auto* action = dynamic_cast<TCustomAction*>(Dest)) action->SetChecked(Down());
}

void TdxBarButton::ActionCheckedChange(bool Checked, bool CheckDefaults) {
  // Up counts as the default: with CheckDefaults, a button already down stays down even if the
  // action is unchecked, while one that is up takes the action's state.
  if (!CheckDefaults || !Down()) SetDown(Checked);
}
