// Container styles and the controllers that lend one style to many.
#include <algorithm>

#include "cx/foundation/cxContainer.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_PUBLISHED(TcxCustomContainerStyle) {
  P.Property("BorderColor", &TcxCustomContainerStyle::BorderColor, &TcxCustomContainerStyle::SetBorderColor)
      .Default(clWindowFrame)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("BorderStyle", &TcxCustomContainerStyle::BorderStyle, &TcxCustomContainerStyle::SetBorderStyle)
      .Default(cbsDefault);
  P.Property("Color", &TcxCustomContainerStyle::Color, &TcxCustomContainerStyle::SetColor)
      .Default(clWindow)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("Edges", &TcxCustomContainerStyle::Edges, &TcxCustomContainerStyle::SetEdges).Default(cxBordersAll);
  P.Property("Font", &TcxCustomContainerStyle::Font, &TcxCustomContainerStyle::SetFont);
  P.Property("HotTrack", &TcxCustomContainerStyle::HotTrack, &TcxCustomContainerStyle::SetHotTrack).Default(true);
  P.Property("LookAndFeel", &TcxCustomContainerStyle::LookAndFeel, &TcxCustomContainerStyle::SetLookAndFeel);
  P.Property("Shadow", &TcxCustomContainerStyle::Shadow, &TcxCustomContainerStyle::SetShadow).Default(false);
}

TRENVIK_PUBLISHED(TcxStyleController) {
  P.Property("Style", &TcxStyleController::Style, &TcxStyleController::SetStyle);
  P.Event("OnStyleChanged", &TcxStyleController::OnStyleChanged);
}

// --- TcxCustomContainerStyle ---

TcxCustomContainerStyle::TcxCustomContainerStyle(TPersistent* AOwner, bool ASilent)
    : silent_(ASilent), owner_(AOwner) {
  // The look and feel must exist before SetStyleController runs: joining a controller's list calls
  // LookAndFeel()->SetMasterLookAndFeel on this style.
  lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
  lookAndFeel_->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) { Changed(); };
  SetStyleController(GetDefaultStyleController());
}

// destroying_ goes up first, so that a change set off by losing the master look and feel no longer
// reaches OnChanged. The style leaves its controller before lookAndFeel_ is freed, because
// RemoveStyleListener still uses that object.
TcxCustomContainerStyle::~TcxCustomContainerStyle() {
  destroying_ = true;
  if (styleController_) styleController_->RemoveStyleListener(this);
  lookAndFeel_.reset();
}

// While an update lock is held, a change is only remembered, and EndUpdate reports however many
// there were as one. An Assign that alters the border colour, the edges and the shadow thus raises
// OnChanged once, not three times.
void TcxCustomContainerStyle::Changed() {
  if (updateLockCount_ > 0) {
    changePending_ = true;
    return;
  }
  changePending_ = false;
  // Last: the owner may free the style from its handler.
  if (!silent_ && OnChanged && !destroying_) OnChanged(this);
}

// A surplus call leaves the count at 0 instead of taking it negative, which would let a later
// BeginUpdate go without effect.
void TcxCustomContainerStyle::EndUpdate() {
  if (updateLockCount_ > 0) --updateLockCount_;
  if (updateLockCount_ == 0 && changePending_) Changed();
}

// Color and Font are not copied, since they live in the owning control and not in the style. The
// scope guard releases the update lock even if a setter throws. A source that is no container
// style is left to the base class.
void TcxCustomContainerStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomContainerStyle*>(Source);
  if (!source) return TPersistent::Assign(Source);
  BeginUpdate();
  TScopeExit done([this] { EndUpdate(); });
  // A source on the default controller yields null here, which SetStyleController turns back into
  // the default.
  SetStyleController(source->GetAssignedStyleController());
  lookAndFeel_->Assign(source->LookAndFeel());
  SetBorderColor(source->BorderColor());
  SetBorderStyle(source->BorderStyle());
  SetEdges(source->Edges());
  SetHotTrack(source->HotTrack());
  SetShadow(source->Shadow());
}

void TcxCustomContainerStyle::SetBorderColor(TColor Value) {
  if (borderColor_ == Value) return;
  borderColor_ = Value;
  Changed();
}

void TcxCustomContainerStyle::SetBorderStyle(TcxContainerBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  Changed();
}

// The style keeps no colour of its own: it reads and writes the owning control's. Without such a
// control the answer is clWindow, and SetColor does nothing.
TColor TcxCustomContainerStyle::Color() const {
  TControl* control = OwnerControl();
  return control ? control->Color() : clWindow;
}

void TcxCustomContainerStyle::SetColor(TColor Value) {
  TControl* control = OwnerControl();
  if (!control || control->Color() == Value) return;
  control->SetColor(Value);
  Changed();
}

// Null when the style has no owning control, so callers have to check.
TFont* TcxCustomContainerStyle::Font() const {
  TControl* control = OwnerControl();
  return control ? control->Font() : nullptr;
}

// Unlike the other setters this one does not compare first: Changed runs even for the same font.
void TcxCustomContainerStyle::SetFont(TFont* Value) {
  if (TControl* control = OwnerControl()) control->SetFont(Value);
  Changed();
}

void TcxCustomContainerStyle::SetEdges(TcxBorders Value) {
  if (edges_ == Value) return;
  edges_ = Value;
  Changed();
}

void TcxCustomContainerStyle::SetHotTrack(bool Value) {
  if (hotTrack_ == Value) return;
  hotTrack_ = Value;
  Changed();
}

void TcxCustomContainerStyle::SetShadow(bool Value) {
  if (shadow_ == Value) return;
  shadow_ = Value;
  Changed();
}

// Null stands for the default controller. A controller that would close a loop is refused silently
// and the present one stays. Say style S belongs to controller A, and B's own style listens to A:
// giving S the controller B walks the links B, then A, finds A among the owners of S and returns.
void TcxCustomContainerStyle::SetStyleController(TcxStyleController* Value) {
  if (!Value) Value = GetDefaultStyleController();
  // A controller's own style cannot listen to that controller, nor to one whose chain leads back to
  // it: lookups and change notices follow the chain to its end.
  for (TcxStyleController* link = Value; link; link = link->Style()->StyleController())
    for (TPersistent* owner = this; owner; owner = owner->GetOwner())
      if (owner == link) return;
  if (Value == styleController_) return;
  // Leaving comes before joining: RemoveStyleListener clears the master look and feel, and
  // AddStyleListener then sets the new one. The other way round the new master would be lost.
  if (styleController_) styleController_->RemoveStyleListener(this);
  styleController_ = Value;
  if (styleController_) styleController_->AddStyleListener(this);
  ControllerChanged();
}

TcxStyleController* TcxCustomContainerStyle::GetAssignedStyleController() const {
  return styleController_ == GetDefaultStyleController() ? nullptr : styleController_;
}

void TcxCustomContainerStyle::ControllerFreeNotification(TcxStyleController* AController) {
  if (AController && AController == styleController_) SetStyleController(nullptr);
}

// --- TcxStyleController ---

TcxStyleController::TcxStyleController(TComponent* AOwner) : TComponent(AOwner) {}

// Made on first use and owned by the controller. Its OnChanged leads to Changed, which passes an
// edit of this style on to the listeners.
TcxCustomContainerStyle* TcxStyleController::Style() {
  if (!style_) {
    style_.reset(GetStyleClass()(this, false));
    style_->OnChanged = [this](TObject*) { Changed(); };
  }
  return style_.get();
}

TcxStyleController::~TcxStyleController() {
  *alive_ = false;
  // From here on RemoveStyleListener leaves listeners_ as it is and Changed returns before it
  // walks the list.
  destroying_ = true;
  // Each listener moves to its default controller; the list is not touched meanwhile.
  const std::vector<TcxCustomContainerStyle*> listeners = listeners_;
  for (TcxCustomContainerStyle* s : listeners) s->ControllerFreeNotification(this);
  // Freed only after the listeners have let go, because its look and feel is the master of theirs.
  style_.reset();
  listeners_.clear();
}

TcxContainerStyleClass TcxStyleController::GetStyleClass() {
  return [](TPersistent* AOwner, bool ASilent) { return new TcxCustomContainerStyle(AOwner, ASilent); };
}

void TcxStyleController::Loaded() {
  TComponent::Loaded();
  Changed();
}

void TcxStyleController::Changed() {
  // A handler may free the controller, or free or detach a style not reached yet.
  const std::shared_ptr<bool> alive = alive_;
  if (style_ && OnStyleChanged) OnStyleChanged(this, style_.get());
  if (!*alive || destroying_) return;
  // Walking a copy lets handlers add and remove styles freely. A style removed meanwhile is
  // skipped before its pointer is used, and one added meanwhile is not visited in this round.
  const std::vector<TcxCustomContainerStyle*> listeners = listeners_;
  for (TcxCustomContainerStyle* s : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), s) == listeners_.end()) continue;
    NotifyStyleListener(s);
    if (!*alive || destroying_) return;
  }
}

// OnStyleChanged fires once for each style told, besides the call for the controller's own style
// in Changed: with that style made and three listeners, one change raises it four times.
void TcxStyleController::NotifyStyleListener(TcxCustomContainerStyle* AStyle) {
  const std::shared_ptr<bool> alive = alive_;
  AStyle->ControllerChangedNotification(this);
  if (*alive && OnStyleChanged) OnStyleChanged(this, AStyle);
}

// Null and a style already listed are ignored, so one removal is enough. Style() creates the
// controller's own style here if nothing has asked for it yet.
void TcxStyleController::AddStyleListener(TcxCustomContainerStyle* AStyle) {
  if (!AStyle || std::find(listeners_.begin(), listeners_.end(), AStyle) != listeners_.end()) return;
  listeners_.push_back(AStyle);
  AStyle->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
}

void TcxStyleController::RemoveStyleListener(TcxCustomContainerStyle* AStyle) {
  auto it = std::find(listeners_.begin(), listeners_.end(), AStyle);
  if (it == listeners_.end()) return;
  if (!destroying_) listeners_.erase(it);
  AStyle->LookAndFeel()->SetMasterLookAndFeel(nullptr);
}
