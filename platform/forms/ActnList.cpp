/*
 * Ties user commands to the controls that show them. Setters such as SetCaption return early on an
 * equal value and otherwise call Change(); TControlActionLink hands a change on to its control. An
 * action and its list point at each other, and SetActionList keeps both sides in step. Running or
 * updating an action asks the list's handler, then the base class, then other targets, and stops
 * at the first that reports it handled. The list's state decides whether actions may run or change
 * their enabled flag.
 */
#include "platform/forms/ActnList.h"

#include <algorithm>
#include <optional>

#include "platform/classes/ConstructedValues.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"

TRENVIK_IMPLEMENT_CLASS(TActionLink)
TRENVIK_IMPLEMENT_CLASS(TControlActionLink)

TRENVIK_PUBLISHED(TContainedAction) {
  P.Property("Category", &TContainedAction::Category, &TContainedAction::SetCategory);
}

TRENVIK_PUBLISHED(TCustomAction) {
  P.Property("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption)
      .EmptyWritten()
      .Stored(&TCustomAction::IsCaptionStored);
  P.Property("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked).Default(false);
  P.Property("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled).Default(true);
  P.Property("Hint", &TCustomAction::Hint, &TCustomAction::SetHint)
      .EmptyWritten()
      .Stored(&TCustomAction::IsHintStored);
  P.Property("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex).Default(-1);
  // The stored check alone decides here, because a class's constructor may give its actions a
  // shortcut other than 0.
  P.Property("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut)
      .NoDefault()
      .Stored(&TCustomAction::IsShortCutStored);
  P.Property("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible).Default(true);
  P.Property("HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext).Default(0);
  P.Property("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck).Default(false);
  P.Property("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex).Default(0);
  P.Event("OnHint", &TCustomAction::OnHint);
}

TRENVIK_IMPLEMENT_CLASS(TAction)

TRENVIK_PUBLISHED(TCustomActionList) {
  P.Property("Images", &TCustomActionList::Images, &TCustomActionList::SetImages);
  P.Property("State", &TCustomActionList::State, &TCustomActionList::SetState).Default(asNormal);
  P.Event("OnExecute", &TCustomActionList::OnExecute);
  P.Event("OnUpdate", &TCustomActionList::OnUpdate);
  P.Event("OnChange", &TCustomActionList::OnChange);
}

TRENVIK_IMPLEMENT_CLASS(TActionList)

// --- TContainedAction ---

TContainedAction::~TContainedAction() {
  Destroying();
  // Takes the pointer out of the list before the object is gone; the list does not own its actions
  // and would keep a dangling entry.
  SetActionList(nullptr);
}

// The one place that edits both sides of the link. The action is already out of the old list's
// vector when ActionRemoved runs, though actionList_ still names that list. A new list gets the
// action at its end.
void TContainedAction::SetActionList(TCustomActionList* Value) {
  if (Value == actionList_) return;
  if (actionList_) {
    std::erase(actionList_->actions_, this);
    actionList_->ActionRemoved(this);
  }
  actionList_ = Value;
  if (actionList_) actionList_->actions_.push_back(this);
}

int TContainedAction::Index() const {
  if (!actionList_) return -1;
  auto& list = actionList_->actions_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// Value is the final position, counted after the action is taken out. In A, B, C, moving A to 1
// leaves B, C and then gives B, A, C; 10 is clamped to 2. The clamp needs a list of at least one,
// which holds because this action is in it.
void TContainedAction::SetIndex(int Value) {
  if (!actionList_) return;
  auto& list = actionList_->actions_;
  int cur = Index();
  Value = std::clamp(Value, 0, static_cast<int>(list.size()) - 1);
  list.erase(list.begin() + cur);
  list.insert(list.begin() + Value, this);
}

void TContainedAction::SetCategory(const String& Value) {
  if (Value == category_) return;
  category_ = Value;
  if (actionList_ && actionList_->OnChange) actionList_->OnChange(actionList_);
}

TComponent* TContainedAction::GetParentComponent() const { return actionList_; }

// A parent that is no action list, null included, leaves the current list as it is.
void TContainedAction::SetParentComponent(TComponent* AParent) {
  if (auto* list = dynamic_cast<TCustomActionList*>(AParent)) SetActionList(list);
}

void TContainedAction::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  if (auto* list = dynamic_cast<TCustomActionList*>(Reader->Parent())) SetActionList(list);
}

// Each step runs only if the one before did not handle the action, so a list handler that sets
// handled keeps the action's own handling from running.
bool TContainedAction::Execute() {
  if (actionList_ && actionList_->ExecuteAction(this)) return true;
  if (TBasicAction::Execute()) return true;
  return DispatchToTargets(true);
}

bool TContainedAction::Update() {
  if (actionList_ && actionList_->UpdateAction(this)) return true;
  if (TBasicAction::Update()) return true;
  return DispatchToTargets(false);
}

// --- TCustomAction ---

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

void TCustomAction::SetCaption(const String& Value) {
  if (Value == caption_) return;
  caption_ = Value;
  Change();
}

void TCustomAction::SetChecked(bool Value) {
  if (Value == checked_) return;
  checked_ = Value;
  // Groups above 0 act like radio buttons: checking one unchecks the others in the same list. The
  // nested SetChecked(false) calls skip this loop, so the recursion ends after one level.
  if (Value && groupIndex_ > 0 && ActionList())
    for (int i = 0; i < ActionList()->ActionCount(); ++i) {
      auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
      if (other && other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
    }
  Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  // While the list is not in its normal state the request is dropped, not kept for later.
  if (ActionList() && ActionList()->State() != asNormal) return;
  enabled_ = Value;
  Change();
}

void TCustomAction::SetHint(const String& Value) {
  if (Value == hint_) return;
  hint_ = Value;
  Change();
}

void TCustomAction::SetImageIndex(int Value) {
  if (Value == imageIndex_) return;
  imageIndex_ = Value;
  Change();
}

namespace {

// What a class gives its actions when made: a value taken off must be written to come back.
struct TMadeActionValues {
  TShortCut shortCut = 0;
  bool hasCaption = false;
  bool hasHint = false;
};

std::optional<TMadeActionValues> TakeMadeActionValues(TObject* made) {
  if (auto* action = dynamic_cast<TCustomAction*>(made))
    return TMadeActionValues{action->ShortCut(), !action->Caption().empty(), !action->Hint().empty()};
  return std::nullopt;
}

const TMadeActionValues* MadeActionValues(TClass cls) {
  return ConstructedValues<TMadeActionValues, &TakeMadeActionValues>(cls);
}

}  // namespace

// A shortcut of 0 is written only when the class's constructor sets one. If the constructor gives
// F5 and the user clears it, leaving the 0 out would bring F5 back on loading. The caption and
// hint checks follow the same rule with empty strings.
bool TCustomAction::IsShortCutStored() const {
  if (ShortCut() != 0) return true;
  const TMadeActionValues* made = MadeActionValues(ClassType());
  return made && made->shortCut != 0;
}

bool TCustomAction::IsCaptionStored() const {
  if (!Caption().empty()) return true;
  const TMadeActionValues* made = MadeActionValues(ClassType());
  return made && made->hasCaption;
}

bool TCustomAction::IsHintStored() const {
  if (!Hint().empty()) return true;
  const TMadeActionValues* made = MadeActionValues(ClassType());
  return made && made->hasHint;
}

void TCustomAction::SetShortCut(TShortCut Value) {
  if (Value == shortCut_) return;
  shortCut_ = Value;
  Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (Value == visible_) return;
  visible_ = Value;
  Change();
}

void TCustomAction::SetGroupIndex(int Value) {
  if (Value == groupIndex_) return;
  groupIndex_ = Value;
  if (checked_) {
    // Cleared first, since SetChecked(true) would return early on an equal value and leave another
    // checked action in the new group.
    checked_ = false;
    SetChecked(true);
  }
}

bool TCustomAction::Execute() {
  if (ActionList() && ActionList()->State() == asSuspended) return false;
  // Updates first so that an update handler can still disable the action before the test below.
  Update();
  if (!enabled_) return false;
  // Toggled before the handlers run, so they see the new state.
  if (autoCheck_) SetChecked(!checked_);
  return TContainedAction::Execute();
}

// The disabling is reached only when nobody handled the update, so an action without OnExecute
// stays enabled while a target claims it.
bool TCustomAction::Update() {
  if (TContainedAction::Update()) return true;
  // Nothing would run it: show it disabled rather than let a click do nothing.
  if (disableIfNoHandler_ && !OnExecute && !(ActionList() && ActionList()->OnExecute)) SetEnabled(false);
  return false;
}

// The handler may rewrite the text in place or clear canShow to suppress the hint; without a
// handler the text is shown unchanged.
bool TCustomAction::DoHint(String& HintStr) {
  bool canShow = true;
  if (OnHint) OnHint(HintStr, canShow);
  return canShow;
}

TCustomImageList* TCustomAction::Images() const { return ActionList() ? ActionList()->Images() : nullptr; }

// --- TCustomActionList ---

TCustomActionList::~TCustomActionList() {
  // Each SetActionList(nullptr) below erases the last entry, which is what ends the loop. The
  // actions live on without a list.
  Destroying();
  while (!actions_.empty()) actions_.back()->SetActionList(nullptr);
  SetImages(nullptr);
}

TContainedAction* TCustomActionList::FindAction(const String& Name) const {
  for (TContainedAction* a : actions_)
    if (a->Name() == Name) return a;
  return nullptr;
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
  bool handled = false;
  if (OnExecute) OnExecute(Action, handled);
  return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action) {
  bool handled = false;
  if (OnUpdate) OnUpdate(Action, handled);
  return handled;
}

bool TCustomActionList::IsShortCut(TWMKey& Message) {
  TShortCut key = ShortCutFromMessage(Message);
  if (key == 0 || state_ == asSuspended) return false;
  for (TContainedAction* a : std::vector<TContainedAction*>(actions_)) {
    auto* action = dynamic_cast<TCustomAction*>(a);
    // The first action with this shortcut settles the matter: if it is disabled or hidden after
    // its update, the key counts as unhandled and later actions with the same shortcut are not
    // tried.
    if (!action || action->ShortCut() != key) continue;
    action->Update();
    if (!action->Enabled() || !action->Visible()) return false;
    action->Execute();
    return true;
  }
  return false;
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
  if (Value == images_) return;
  images_ = Value;
}

void TCustomActionList::SetState(TActionListState Value) {
  if (Value == state_) return;
  state_ = Value;
  // Suspended-enabled shows every action usable while the list is suspended.
  if (state_ == asSuspendedEnabled)
    for (TContainedAction* a : actions_)
      if (auto* action = dynamic_cast<TCustomAction*>(a)) {
        // SetEnabled ignores calls unless the state is asNormal, so the state is switched for just
        // this call and put back after it.
        state_ = asNormal;
        action->SetEnabled(true);
        state_ = asSuspendedEnabled;
      }
}

// Passes on only the actions Root owns, so those owned by another component are left out.
void TCustomActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TContainedAction* a : actions_)
    if (a->Owner() == Root) Proc(a);
}

void TCustomActionList::SetChildOrder(TComponent* Child, int Order) {
  if (auto* a = dynamic_cast<TContainedAction*>(Child); a && a->ActionList() == this) a->SetIndex(Order);
}

// --- TControlActionLink ---

void TControlActionLink::Change() {
  TBasicActionLink::Change();
  client_->ActionChange(Action(), false);
}

// --- Targets ---

namespace {
bool Offer(TComponent* Target, TBasicAction* Action, bool Execute) {
  return Execute ? Target->ExecuteAction(Action) : Target->UpdateAction(Action);
}

// Depth first, a control before its children. An invisible control is skipped together with
// everything inside it.
bool OfferToControls(TWinControl* Parent, TBasicAction* Action, bool Execute) {
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    if (!c->Visible()) continue;
    if (Offer(c, Action, Execute)) return true;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && OfferToControls(w, Action, Execute)) return true;
  }
  return false;
}
}  // namespace

// The focused control gets the first chance, then the form, then the form's visible controls. A
// focused control that declined can be asked again in that last walk, so a refusal should have no
// side effects.
bool DispatchActionToTargets(TBasicAction* Action, bool Execute) {
  if (!Screen) return false;
  TCustomForm* form = Screen->ActiveForm();
  if (!form) return false;
  if (TWinControl* active = form->ActiveControl(); active && Offer(active, Action, Execute)) return true;
  if (Offer(form, Action, Execute)) return true;
  return OfferToControls(form, Action, Execute);
}
