/*
 * Implements how an editor's look is resolved and how a change of it spreads. A style answers its
 * own value when one is assigned, else that of the editor's controller or of the default
 * controller, else a constant. A changed controller value goes through NotifyLinks and LinkChanged
 * to StyleChanged of the linked editors, while a changed style value tells its one editor
 * directly. The default controller is a global with explicit creation and release; styles refer to
 * it weakly and so may outlive it.
 */
#include "dx/editors/dxEditStyles.h"

#include <algorithm>

#include "dx/editors/dxInplaceEdit.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Colors.h"

namespace {
// Null before InitDefaultEditStyleController and after the finalizer; styles then fall back to
// their constants.
TdxEditStyleController* g_defaultController = nullptr;

// Holds notifications back for a block, so that several setters cause one round of LinkChanged at
// its end. Being a destructor, the release also happens when a setter throws, and the lock cannot
// stay raised.
struct TUpdateScope {
  TdxStyleController& controller;
  explicit TUpdateScope(TdxStyleController& C) : controller(C) { controller.BeginUpdate(); }
  ~TUpdateScope() { controller.EndUpdate(); }
};
// Controllers and styles share the seven values' names.
template <class Target, class Source>
void CopyStyleValues(Target& To, const Source& From) {
  // Reads through the getters and writes through the setters. For a TdxEditStyle source that means
  // the effective values, inherited ones included.
  To.SetBorderColor(From.BorderColor());
  To.SetBorderStyle(From.BorderStyle());
  To.SetButtonStyle(From.ButtonStyle());
  To.SetButtonTransparence(From.ButtonTransparence());
  To.SetEdges(From.Edges());
  To.SetHotTrack(From.HotTrack());
  To.SetShadow(From.Shadow());
}

}  // namespace

// --- TdxStyleController ---

TRENVIK_IMPLEMENT_CLASS(TdxStyleController)

TdxStyleController::TdxStyleController(TComponent* AOwner) : TComponent(AOwner) {}

TdxStyleController::~TdxStyleController() = default;

// Duplicates are kept on purpose: each AddLink needs its own RemoveLink, and an object with two
// entries is told twice per change.
void TdxStyleController::AddLink(TObject* Link) { links_.push_back(Link); }

// One entry: an editor that names the default controller as its own is linked to it twice (once by
// its style), and clearing that name must leave the style's link.
void TdxStyleController::RemoveLink(TObject* Link) {
  // Takes out the first match; an object that was never linked is ignored.
  auto it = std::find(links_.begin(), links_.end(), Link);
  if (it != links_.end()) links_.erase(it);
}

void TdxStyleController::LinkChanged(TObject* Link) {
  if (OnStyleChanged) OnStyleChanged(this, Link);
}

bool TdxStyleController::HasLink(TObject* Link) const {
  return std::find(links_.begin(), links_.end(), Link) != links_.end();
}

void TdxStyleController::EndUpdate() {
  // Nested updates count: after two BeginUpdate calls the first EndUpdate leaves the lock at 1 and
  // NotifyLinks returns at once. The outermost one notifies even if no value changed.
  --updateLock_;
  NotifyLinks();
}

void TdxStyleController::Loaded() {
  inherited::Loaded();
  // Setters stay silent while csLoading is set, so the links hear of all the streamed values here,
  // in one go.
  Changed();
}

void TdxStyleController::NotifyLinks() {
  if (updateLock_ > 0 || ComponentState().Contains(csLoading)) return;
  // The entries the list held when it started, from the first on. A handler may free an editor
  // (which unlinks it) or the controller itself: an unlinked entry is not told, and nothing is
  // touched once the controller is gone.
  const std::vector<TObject*> entries = links_;
  // The weak reference turns null when a handler frees the controller; this must be tested before
  // HasLink, which reads links_.
  const TWeakComponent<TdxStyleController> self(this);
  for (TObject* entry : entries) {
    if (!self) return;
    // HasLink only compares pointers, so an entry whose object was freed and unlinked during the
    // round is never dereferenced.
    if (HasLink(entry)) LinkChanged(entry);
  }
}

// --- TdxEditStyleController ---

TRENVIK_PUBLISHED(TdxEditStyleController) {
  // The defaults declared here repeat the initial values of the fields in the header; change both
  // together.
  P.Property("BorderColor", &TdxEditStyleController::BorderColor, &TdxEditStyleController::SetBorderColor)
      .Default(clWindowFrame)
      .Idents(IdentToColor, ColorToIdent);
  // A controller with other defaults declares its own (the check editors' one).
  P.Property("BorderStyle", &TdxEditStyleController::BorderStyle, &TdxEditStyleController::SetBorderStyle)
      .Default(xbs3D);
  P.Property("ButtonStyle", &TdxEditStyleController::ButtonStyle, &TdxEditStyleController::SetButtonStyle)
      .Default(btsDefault);
  P.Property("ButtonTransparence", &TdxEditStyleController::ButtonTransparence,
             &TdxEditStyleController::SetButtonTransparence)
      .Default(ebtNone);
  P.Property("Edges", &TdxEditStyleController::Edges, &TdxEditStyleController::SetEdges).Default(dxAllEdges);
  P.Property("HotTrack", &TdxEditStyleController::HotTrack, &TdxEditStyleController::SetHotTrack).Default(false);
  P.Property("Shadow", &TdxEditStyleController::Shadow, &TdxEditStyleController::SetShadow).Default(false);
  P.Event("OnStyleChanged", &TdxEditStyleController::OnStyleChanged);
}

TdxEditStyleController::TdxEditStyleController(TComponent* AOwner) : TdxStyleController(AOwner) {}

TdxEditStyleController::~TdxEditStyleController() = default;

void TdxEditStyleController::Assign(TPersistent* Source) {
  // Only another edit style controller can be copied; other sources, null included, go to the
  // inherited Assign. The links and the OnStyleChanged handler stay those of the target.
  auto* source = dynamic_cast<TdxEditStyleController*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  TUpdateScope scope(*this);
  CopyStyleValues(*this, *source);
}

void TdxEditStyleController::RestoreDefaults() {
  TUpdateScope scope(*this);
  SetBorderColor(clWindowFrame);
  // Border and button style come from virtual methods, so a descendant with other defaults returns
  // to its own without overriding this method.
  SetBorderStyle(DefaultBorderStyle());
  SetButtonStyle(DefaultButtonStyle());
  SetButtonTransparence(ebtNone);
  SetEdges(dxAllEdges);
  SetHotTrack(false);
  SetShadow(false);
}

void TdxEditStyleController::LinkChanged(TObject* Link) {
  // Null for a linked object that is not an editor; such a link skips the restyling but still
  // reaches the event below. An editor skipped because of its own controller raises no event
  // either.
  auto* editor = dynamic_cast<TdxInplaceEdit*>(Link);
  // An editor with a controller of its own is restyled by that one only.
  if (editor && editor->StyleController() && editor->StyleController() != this) return;
  if (editor) editor->StyleChanged();
  inherited::LinkChanged(Link);
}

// --- TdxEditStyle ---

TRENVIK_PUBLISHED(TdxEditStyle) {
  // No fixed default would do here: a value equal to the usual default may have been set on
  // purpose. The Stored methods therefore ask whether the value is assigned, not what it is.
  P.Property("BorderColor", &TdxEditStyle::BorderColor, &TdxEditStyle::SetBorderColor)
      .NoDefault()
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TdxEditStyle::IsBorderColorStored);
  P.Property("BorderStyle", &TdxEditStyle::BorderStyle, &TdxEditStyle::SetBorderStyle)
      .NoDefault()
      .Stored(&TdxEditStyle::IsBorderStyleStored);
  P.Property("ButtonStyle", &TdxEditStyle::ButtonStyle, &TdxEditStyle::SetButtonStyle)
      .NoDefault()
      .Stored(&TdxEditStyle::IsButtonStyleStored);
  P.Property("ButtonTransparence", &TdxEditStyle::ButtonTransparence, &TdxEditStyle::SetButtonTransparence)
      .NoDefault()
      .Stored(&TdxEditStyle::IsButtonTransparenceStored);
  P.Property("Edges", &TdxEditStyle::Edges, &TdxEditStyle::SetEdges).Stored(&TdxEditStyle::IsEdgesStored);
  P.Property("HotTrack", &TdxEditStyle::HotTrack, &TdxEditStyle::SetHotTrack)
      .NoDefault()
      .Stored(&TdxEditStyle::IsHotTrackStored);
  P.Property("Shadow", &TdxEditStyle::Shadow, &TdxEditStyle::SetShadow)
      .NoDefault()
      .Stored(&TdxEditStyle::IsShadowStored);
}

TdxEditStyle::TdxEditStyle(TdxInplaceEdit* Editor) : editor_(Editor) {}

// Whichever default controller the style linked to (a descendant's own included): one that was
// freed first has already made the style forget it.
TdxEditStyle::~TdxEditStyle() {
  // The entry in the controller's list is the editor, not the style, so it is the editor that has
  // to be taken out.
  if (linkedDefault_ && editor_) linkedDefault_->RemoveLink(editor_);
}

void TdxEditStyle::LinkDefaultController() {
  // Remembers which controller got the link, since the virtual getter could no longer reach a
  // descendant's override from the destructor. Call it once per style: each call adds an entry,
  // and the destructor removes one.
  linkedDefault_ = GetDefaultStyleController();
  if (linkedDefault_ && editor_) linkedDefault_->AddLink(editor_);
}

void TdxEditStyle::SetAssignedValues(TdxEditStyleValues Value) {
  if (assigned_ == Value) return;
  // Only the flags change, the fields keep their values. Dropping svBorderStyle after setting
  // xbsFlat makes BorderStyle follow the controller; including it again brings xbsFlat back.
  assigned_ = Value;
  Changed();
}

void TdxEditStyle::Changed() {
  if (editor_) editor_->StyleChanged();
}

TdxEditStyleController* TdxEditStyle::SourceController() const {
  // Looked up anew on each read, so a newly set controller takes effect without any copying of
  // values.
  if (editor_ && editor_->StyleController()) return editor_->StyleController();
  return GetDefaultStyleController();
}

TColor TdxEditStyle::GetDefaultBorderColor() const {
  // The constants passed by these getters are the initial values of a controller, so an editor
  // looks the same without a controller as with an untouched one.
  return FromController(&TdxEditStyleController::BorderColor, clWindowFrame);
}
TdxEditBorderStyle TdxEditStyle::GetDefaultBorderStyle() const {
  return FromController(&TdxEditStyleController::BorderStyle, xbs3D);
}
TdxEditButtonViewStyle TdxEditStyle::GetDefaultButtonStyle() const {
  return FromController(&TdxEditStyleController::ButtonStyle, btsDefault);
}
TdxEditButtonTransparence TdxEditStyle::GetDefaultButtonTransparence() const {
  return FromController(&TdxEditStyleController::ButtonTransparence, ebtNone);
}
TdxEditEdges TdxEditStyle::GetDefaultEdges() const { return FromController(&TdxEditStyleController::Edges, dxAllEdges); }
bool TdxEditStyle::GetDefaultHotTrack() const { return FromController(&TdxEditStyleController::HotTrack, false); }
bool TdxEditStyle::GetDefaultShadow() const { return FromController(&TdxEditStyleController::Shadow, false); }

TdxEditStyleController* TdxEditStyle::GetDefaultStyleController() const { return DefaultEditStyleController(); }

void TdxEditStyle::RestoreDefaults() {
  // Clearing the flags is enough: from now on each getter goes to the controller.
  assigned_ = {};
  Changed();
}

void TdxEditStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxEditStyle*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Each setter marks its value as assigned, so afterwards all seven are the target's own and no
  // longer follow its controller.
  CopyStyleValues(*this, *source);
}

TdxEditStyleController* DefaultEditStyleController() { return g_defaultController; }

// Has to run before editors are created: a style that finds no default controller in
// LinkDefaultController adds no link and would not hear of later changes.
void InitDefaultEditStyleController() { g_defaultController = new TdxEditStyleController(nullptr); }

void FinalizeDefaultEditStyleController() {
  delete g_defaultController;
  // Cleared so that styles still alive get null, and with it their constants, instead of a
  // dangling pointer.
  g_defaultController = nullptr;
}
