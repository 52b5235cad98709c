/*
 * Installs handlers that free one component on the events of that component and of the objects
 * around it, found through run-time property information. The handlers' closures share ownership
 * of one TVictim record, which therefore lives as long as the last of them. The binders that walk
 * objects all end in BindEvents, which selects events by name and installs the first handler the
 * property accepts, while BindToCommand wraps the click a menu item already has.
 */
#include "conformance/FreeingHandlers.h"

#include <any>

#include "conformance/ComponentMakers.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Menus.h"

namespace {

// The events a user's action fires, that a handler may free the component from; the opening
// events are those a context menu's opening fires.
bool IsUserActionEvent(const String& Name, bool OpeningEvents) {
  for (const char16_t* name : {u"OnClick", u"OnDblClick", u"OnChange", u"OnEditValueChanged", u"OnCloseUp", u"OnExit",
                               u"OnExecute", u"OnButtonClick"})
    if (Name == name) return true;
  return OpeningEvents && (Name == u"OnContextPopup" || Name == u"OnPopup");
}

}  // namespace

struct TFreeingHandlers::TVictim {
  TWeakComponent<TComponent> Component;
  void Free() {
    TComponent* c = Component.Get();
    if (!c || c->ComponentState().Contains(csDestroying)) return;
    // Cleared before the delete, because the destructor may fire another bound event: the nested
    // Free then reads null and returns.
    Component = nullptr;
    delete c;
  }
};

TFreeingHandlers::TFreeingHandlers(TComponent* Victim) : victim_(std::make_shared<TVictim>()) {
  victim_->Component = Victim;
  // A local copy, so that the lambdas capture the shared pointer itself and not this object.
  auto victim = victim_;
  handlers_.push_back({u"FreeSender", [victim](TObject*, const TMethodInfo*) {
                         return std::any(TNotifyEvent([victim](TObject*) { victim->Free(); }));
                       }});
  handlers_.push_back({u"FreeOnContextPopup", [victim](TObject*, const TMethodInfo*) {
                         return std::any(TContextPopupEvent([victim](TObject*, POINT, bool&) { victim->Free(); }));
                       }});
}

int TFreeingHandlers::BindTo(TObject* Object) { return BindEvents(Object, true); }

int TFreeingHandlers::BindToCommandEffects(TObject* Object) { return BindEvents(Object, false); }

int TFreeingHandlers::BindEvents(TObject* Object, bool OpeningEvents) {
  int bound = 0;
  for (const auto& prop : GetPropList(Object->ClassType()).Properties()) {
    if (prop->Kind == tkMethod && prop->SetMethod && IsUserActionEvent(prop->Name, OpeningEvents)) {
      // Tried in order until SetMethod takes one; an exception counts as a refusal, and an event
      // that refuses both adds nothing to the count.
      for (const TMethodInfo& handler : handlers_) {
        try {
          // Points into handlers_, which only the constructor fills, so the element does not move
          // afterwards.
          prop->SetMethod(Object, TMethodRef{nullptr, &handler});
          ++bound;
          break;
        } catch (const Exception&) {
        }
      }
    } else if (prop->Kind == tkClass && prop->GetObject && prop->PropClass &&
               !prop->PropClass->InheritsFrom(TComponent::StaticClass()) && Object->InheritsFrom(TComponent::StaticClass())) {
      // One level down: the sub-objects of a component, not theirs.
      if (TObject* sub = prop->GetObject(Object)) bound += BindEvents(sub, OpeningEvents);
    }
  }
  return bound;
}

int TFreeingHandlers::BindToWhole(TComponent* Component) {
  int bound = BindTo(Component);
  // Owned components come first; the two loops below add the menu items and child controls that
  // have another owner, which this one misses.
  for (int i = 0; i < Component->ComponentCount(); ++i) bound += BindToWhole(Component->Components(i));
  if (auto* menu = dynamic_cast<TMenu*>(Component))
    for (int i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Owner() != Component) bound += BindToWhole(menu->Items()->Items(i));
  if (auto* holder = dynamic_cast<TWinControl*>(Component))
    for (int i = 0; i < holder->ControlCount(); ++i)
      if (holder->Controls(i)->Owner() != Component) bound += BindToWhole(holder->Controls(i));
  return bound;
}

int TFreeingHandlers::BindToShownOnes(const std::vector<TComponentLink>& Links, TComponent* Owner, TWinControl* Parent) {
  TComponent* holder = victim_->Component.Get();
  if (!holder) return 0;
  int bound = 0;
  for (const TComponentLink& link : Links) {
    // The class must be exactly the holder's, not an ancestor, and a link already set is left
    // alone.
    if (link.Holder != holder->ClassType() || ReadLink(holder, link.Path)) continue;
    TComponent* shown = nullptr;
    try {
      shown = MakeComponent(link.Linked, Owner, Parent);
      WriteLink(holder, link.Path, shown);
    } catch (const Exception&) {
    }
    if (!shown) continue;
    // Also reached when WriteLink threw: shown is set by then but not linked, so it is deleted
    // here. When MakeComponent threw, shown is still null.
    if (ReadLink(holder, link.Path) != shown) {
      delete shown;  // refused: the holder takes another kind
      continue;
    }
    // Done before BindToWhole, so that the new item's click is bound too.
    if (auto* menu = dynamic_cast<TMenu*>(shown); menu && menu->Items()->Count() == 0) {
      auto* item = new TMenuItem(menu);
      item->SetCaption(u"Close");
      menu->Items()->Add(item);
    }
    bound += BindToWhole(shown);
  }
  return bound;
}

void TFreeingHandlers::BindToCommand(TMenuItem* Command) {
  Command->OnClick = [victim = victim_, command = Command->OnClick](TObject* Sender) {
    // Taken out first: the command or the free may free the item, and this handler with it.
    auto freeing = victim;
    auto run = command;
    // The earlier click may be empty, and then only the free happens.
    if (run) run(Sender);
    freeing->Free();
  };
}

bool TFreeingHandlers::VictimFreed() const { return !victim_->Component.Get(); }
