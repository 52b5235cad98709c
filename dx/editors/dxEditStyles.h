// Edit styles and style controllers: a value set on an editor's own style wins; an unset value comes
// from the editor's style controller, then from the global default controller, then from a constant.
#pragma once

#include <functional>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Set.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Colors.h"

class TdxInplaceEdit;

// The value names double as the names used in the code that streams and compares styles, so
// btsDefault is a real value too: the button frame painter treats it like btsHotFlat.
TRENVIK_ENUM(TdxEditBorderStyle, xbsNone, xbsSingle, xbsThick, xbsFlat, xbs3D);
TRENVIK_ENUM(TdxEditButtonViewStyle, btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat);
TRENVIK_ENUM(TdxEditButtonTransparence, ebtNone, ebtInactive, ebtAlways, ebtHideInactive);
TRENVIK_ENUM(TdxEditEdge, edgLeft, edgTop, edgRight, edgBottom);
using TdxEditEdges = Set<TdxEditEdge>;
// One member for each value of a style. TdxEditStyle keeps a set of them to know which values are
// its own.
TRENVIK_ENUM(TdxEditStyleValue, svBorderColor, svBorderStyle, svButtonStyle, svButtonTransparence, svEdges,
             svHotTrack, svShadow);
using TdxEditStyleValues = Set<TdxEditStyleValue>;

// The initial edges of controllers and styles, and the constant used when there is no controller.
inline const TdxEditEdges dxAllEdges{edgLeft, edgTop, edgRight, edgBottom};

using TdxStyleChangedEvent = std::function<void(TObject* Sender, TObject* Link)>;

// Keeps a list of linked objects and tells them when something about the style has changed. It
// knows nothing of the values themselves; descendants hold those and call NotifyLinks. Links are
// plain pointers, so an object must remove itself before it dies.
class TdxStyleController : public TComponent {
  TRENVIK_CLASS(TdxStyleController, TComponent);

 public:
  explicit TdxStyleController(TComponent* AOwner);
  ~TdxStyleController() override;

  // Adds an entry even if the object is linked already.
  virtual void AddLink(TObject* Link);
  virtual void RemoveLink(TObject* Link);
  // Called once per entry during a notification. A descendant overrides it to act on the object
  // and calls the inherited method to raise the event.
  virtual void LinkChanged(TObject* Link);

  // Each call needs a matching EndUpdate; until the count is back at 0 no link is told of a
  // change.
  void BeginUpdate() { ++updateLock_; }
  void EndUpdate();
  // Asks for a notification without a changed value; it is still held back during an update or
  // while loading.
  void Changed() { NotifyLinks(); }
  int LinkCount() const { return static_cast<int>(links_.size()); }
  // Index must be from 0 to LinkCount() - 1, it is not checked.
  TObject* LinkAt(int Index) const { return links_[static_cast<size_t>(Index)]; }
  bool HasLink(TObject* Link) const;

  // Raised after the link has been dealt with; Link is the object being told. A handler may free
  // the link or this controller.
  TdxStyleChangedEvent OnStyleChanged;

 protected:
  void Loaded() override;
  void NotifyLinks();

 private:
  // May hold the same object more than once, see RemoveLink.
  std::vector<TObject*> links_;  // not owned
  // The depth of open BeginUpdate calls; above 0, NotifyLinks does nothing.
  int updateLock_ = 0;
};

// The seven style values as a component that several editors can share. Each setter that really
// changes something notifies the links at once, so group several of them between BeginUpdate and
// EndUpdate.
class TdxEditStyleController : public TdxStyleController {
  TRENVIK_CLASS(TdxEditStyleController, TdxStyleController);

 public:
  explicit TdxEditStyleController(TComponent* AOwner);
  ~TdxEditStyleController() override;

  void Assign(TPersistent* Source) override;
  void LinkChanged(TObject* Link) override;
  // Unlike TdxEditStyle::RestoreDefaults, this writes real values into the fields, as a controller
  // has nothing further to inherit from.
  virtual void RestoreDefaults();

  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor Value) { SetValue(borderColor_, Value); }
  TdxEditBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TdxEditBorderStyle Value) { SetValue(borderStyle_, Value); }
  TdxEditButtonViewStyle ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(TdxEditButtonViewStyle Value) { SetValue(buttonStyle_, Value); }
  TdxEditButtonTransparence ButtonTransparence() const { return buttonTransparence_; }
  void SetButtonTransparence(TdxEditButtonTransparence Value) { SetValue(buttonTransparence_, Value); }
  TdxEditEdges Edges() const { return edges_; }
  void SetEdges(TdxEditEdges Value) { SetValue(edges_, Value); }
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool Value) { SetValue(hotTrack_, Value); }
  bool Shadow() const { return shadow_; }
  void SetShadow(bool Value) { SetValue(shadow_, Value); }

 protected:
  // The defaults RestoreDefaults returns to (a check-editor controller has its own).
  virtual TdxEditBorderStyle DefaultBorderStyle() const { return xbs3D; }
  // A descendant that overrides this has to give the field the same value in its constructor, as
  // the field below starts at btsDefault regardless.
  virtual TdxEditButtonViewStyle DefaultButtonStyle() const { return btsDefault; }

 private:
  template <class V>
  void SetValue(V& Field, const V& Value) {
    // An equal value causes no notification, so repeated assignments do not restyle the editors.
    if (Field == Value) return;
    Field = Value;
    NotifyLinks();
  }
  TColor borderColor_ = clWindowFrame;
  TdxEditBorderStyle borderStyle_ = xbs3D;
  TdxEditButtonViewStyle buttonStyle_ = btsDefault;
  TdxEditButtonTransparence buttonTransparence_ = ebtNone;
  TdxEditEdges edges_ = dxAllEdges;
  bool hotTrack_ = false;
  bool shadow_ = false;
};

// The style of one editor. The creator calls LinkDefaultController after construction, so that a
// descendant's default controller is the one linked.
class TdxEditStyle : public TPersistent {
  TRENVIK_CLASS(TdxEditStyle, TPersistent);

 public:
  // Without an editor the style is a mere holder of values: it links to nothing and its changes
  // notify nobody.
  explicit TdxEditStyle(TdxInplaceEdit* Editor = nullptr);
  ~TdxEditStyle() override;
  // Calls a virtual method, which in the constructor would still reach this class's version.
  void LinkDefaultController();

  void Assign(TPersistent* Source) override;
  // Runs after each effective change of a value or of the assigned set, and restyles the editor.
  virtual void Changed();
  // The GetDefault methods answer what a value reads as while it is not assigned. An override
  // changes the look of unset values without marking them as set.
  virtual TColor GetDefaultBorderColor() const;
  virtual TdxEditBorderStyle GetDefaultBorderStyle() const;
  virtual TdxEditButtonViewStyle GetDefaultButtonStyle() const;
  virtual TdxEditButtonTransparence GetDefaultButtonTransparence() const;
  virtual TdxEditEdges GetDefaultEdges() const;
  virtual bool GetDefaultHotTrack() const;
  virtual bool GetDefaultShadow() const;
  // The fallback for an editor without a controller of its own. It is also the one
  // LinkDefaultController links to, so an override has to answer the same controller for both
  // uses.
  virtual TdxEditStyleController* GetDefaultStyleController() const;
  virtual void RestoreDefaults();

  TdxInplaceEdit* Editor() const { return editor_; }
  TdxEditStyleValues AssignedValues() const { return assigned_; }
  // Turns values on or off as a group; a value turned off keeps its field but reads as the
  // default.
  void SetAssignedValues(TdxEditStyleValues Value);

  // Each value follows the same pattern: the getter chooses between field and default by the flag,
  // the setter writes the field and raises the flag.
  TColor BorderColor() const { return Has(svBorderColor) ? borderColor_ : GetDefaultBorderColor(); }
  void SetBorderColor(TColor Value) { SetValue(svBorderColor, borderColor_, Value); }
  TdxEditBorderStyle BorderStyle() const { return Has(svBorderStyle) ? borderStyle_ : GetDefaultBorderStyle(); }
  void SetBorderStyle(TdxEditBorderStyle Value) { SetValue(svBorderStyle, borderStyle_, Value); }
  TdxEditButtonViewStyle ButtonStyle() const {
    return Has(svButtonStyle) ? buttonStyle_ : GetDefaultButtonStyle();
  }
  void SetButtonStyle(TdxEditButtonViewStyle Value) { SetValue(svButtonStyle, buttonStyle_, Value); }
  TdxEditButtonTransparence ButtonTransparence() const {
    return Has(svButtonTransparence) ? buttonTransparence_ : GetDefaultButtonTransparence();
  }
  void SetButtonTransparence(TdxEditButtonTransparence Value) {
    SetValue(svButtonTransparence, buttonTransparence_, Value);
  }
  TdxEditEdges Edges() const { return Has(svEdges) ? edges_ : GetDefaultEdges(); }
  void SetEdges(TdxEditEdges Value) { SetValue(svEdges, edges_, Value); }
  bool HotTrack() const { return Has(svHotTrack) ? hotTrack_ : GetDefaultHotTrack(); }
  void SetHotTrack(bool Value) { SetValue(svHotTrack, hotTrack_, Value); }
  bool Shadow() const { return Has(svShadow) ? shadow_ : GetDefaultShadow(); }
  void SetShadow(bool Value) { SetValue(svShadow, shadow_, Value); }

  // Used by the published properties: only assigned values are worth storing, the others must keep
  // following the controller after loading.
  bool IsBorderColorStored() const { return Has(svBorderColor); }
  bool IsBorderStyleStored() const { return Has(svBorderStyle); }
  bool IsButtonStyleStored() const { return Has(svButtonStyle); }
  bool IsButtonTransparenceStored() const { return Has(svButtonTransparence); }
  bool IsEdgesStored() const { return Has(svEdges); }
  bool IsHotTrackStored() const { return Has(svHotTrack); }
  bool IsShadowStored() const { return Has(svShadow); }

 protected:
  // The controller the unset values come from: the editor's own, else the default one.
  TdxEditStyleController* SourceController() const;
  // A controller's value, or the constant when there is no controller.
  template <class V>
  V FromController(V (TdxEditStyleController::*Getter)() const, V Constant) const {
    // Fetched once and tested, as there is no default controller outside the module's lifetime.
    TdxEditStyleController* c = SourceController();
    return c ? (c->*Getter)() : Constant;
  }

 private:
  bool Has(TdxEditStyleValue V) const { return assigned_.Contains(V); }
  template <class V>
  void SetValue(TdxEditStyleValue Member, V& Field, const V& Value) {
    // The flag matters as much as the value: setting xbs3D while xbs3D is merely inherited must
    // still assign it, or a later change of the controller would alter it.
    if (Has(Member) && Field == Value) return;
    Field = Value;
    assigned_.Include(Member);
    Changed();
  }

  // Not owned; may be null.
  TdxInplaceEdit* editor_;
  // The controller that holds this style's link, not necessarily the one that supplies the values.
  // It turns null when that controller is freed first.
  TWeakComponent<TdxEditStyleController> linkedDefault_;
  // Which of the fields below count; the others hold an initial or former value that no getter
  // answers.
  TdxEditStyleValues assigned_;
  TColor borderColor_ = clWindowFrame;
  TdxEditBorderStyle borderStyle_ = xbs3D;
  TdxEditButtonViewStyle buttonStyle_ = btsDefault;
  TdxEditButtonTransparence buttonTransparence_ = ebtNone;
  TdxEditEdges edges_ = dxAllEdges;
  bool hotTrack_ = false;
  bool shadow_ = false;
};

// The global default controller (none before the module starts and after it ends).
TdxEditStyleController* DefaultEditStyleController();
// Creates the global controller without an owner, so the finalizer has to free it.
void InitDefaultEditStyleController();
void FinalizeDefaultEditStyleController();
