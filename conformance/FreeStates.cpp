#include "conformance/FreeStates.h"

#include <any>
#include <map>
#include <utility>

#include "conformance/ComponentMakers.h"
#include "conformance/FreeingHandlers.h"
#include "conformance/StepScript.h"
#include "conformance/TopLevelWindows.h"
#include "platform/classes/Collection.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MenuPopupWindow.h"
#include "platform/forms/Menus.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"
#include "platform/win/WindowTree.h"
#include "platform/win/Windows.h"

namespace {

// Idle looks at the queue after each input, so that a modal loop the input opened reads it.
constexpr int kLooksAfterInput = 4;
// How long the clock moves on after the free, and in what steps: past every hint, hover, repeat,
// drag and filter delay the libraries arm, each due timer getting its message.
constexpr Int64 kAfterFreeMs = 4000;
constexpr Int64 kClockStepMs = 250;

void AdvanceClock(Int64 Milliseconds) {
  if (auto* clock = dynamic_cast<VirtualClock*>(&Clock())) clock->Advance(Milliseconds);
}

std::map<TClass, TUpdateOpener>& UpdateOpeners() {
  static std::map<TClass, TUpdateOpener> openers;
  return openers;
}

// BeginUpdate on what the class locks and on the string lists and collections it publishes.
bool OpenChangeQueues(TComponent* Component) {
  bool opened = false;
  for (TClass c = Component->ClassType(); c; c = c->ClassParent())
    if (auto it = UpdateOpeners().find(c); it != UpdateOpeners().end() && it->second(Component)) {
      opened = true;
      break;
    }
  for (const auto& prop : GetPropList(Component->ClassType()).Properties()) {
    if (prop->Kind != tkClass || !prop->GetObject) continue;
    TObject* sub = prop->GetObject(Component);
    if (auto* strings = dynamic_cast<TStrings*>(sub)) {
      strings->BeginUpdate();
      opened = true;
    } else if (auto* collection = dynamic_cast<TCollection*>(sub)) {
      collection->BeginUpdate();
      opened = true;
    }
  }
  return opened;
}

// A shown form with a panel the component sits on and a component of the form's that owns it.
struct TStateScene {
  TForm* Form;
  TPanel* Panel;
  TComponent* OwnerBox;
  TStateScene() : Form(new TForm(nullptr)), Panel(new TPanel(Form)), OwnerBox(new TComponent(Form)) {
    Form->SetBounds(40, 40, 420, 320);
    Panel->SetParent(Form);
    Panel->SetBounds(4, 4, 400, 280);
  }
  ~TStateScene() { delete Form; }
  TStateScene(const TStateScene&) = delete;
  TStateScene& operator=(const TStateScene&) = delete;
};

// The user's steps of one case. A step of the free or after it that raises is a fault; one that
// reaches the state may raise (the class refuses the key or the click).
class TUserSteps {
 public:
  explicit TUserSteps(std::vector<std::string>& Faults) : faults_(Faults) {}

  void Input(std::function<void()> Step, bool MayRaise = true) {
    steps_.push_back([this, step = std::move(Step), MayRaise] {
      try {
        step();
      } catch (const std::exception& e) {
        if (!MayRaise) faults_.push_back(std::string("raised ") + e.what());
      }
    });
    for (int i = 0; i < kLooksAfterInput; ++i) steps_.push_back([] {});
  }
  // The clock moved on in steps, each due timer handled in between; only while Running says so.
  void Wait(Int64 Milliseconds, Int64 Step, const bool& Running) {
    for (Int64 t = 0; t < Milliseconds; t += Step)
      Input([&Running, Step] {
        if (Running) AdvanceClock(Step);
      });
  }
  void Run(std::function<void()> Closing) { TStepScript(std::move(steps_), std::move(Closing)).Run(); }

 private:
  std::vector<std::string>& faults_;
  std::vector<std::function<void()>> steps_;
};

// The control's window, read before a step may free it: the focus check then reads no control.
HWND WindowOf(TControl* Control) {
  auto* win = dynamic_cast<TWinControl*>(Control);
  return win && win->HandleAllocated() ? win->Handle() : nullptr;
}

bool HasFocusWithin(HWND Window) {
  const HWND focus = GetFocus();
  return Window && focus && (focus == Window || IsChild(Window, focus));
}

// Sets a menu of one command on a control that publishes PopupMenu and has none set; false when
// it publishes none or one is set already.
bool GiveContextMenu(TControl* Control) {
  if (!Control || Control->PopupMenu() || !GetPropInfo(Control, u"PopupMenu")) return false;
  auto* menu = new TPopupMenu(GetParentForm(Control));
  auto* command = new TMenuItem(menu);
  command->SetCaption(u"Close");
  menu->Items()->Add(command);
  Control->SetPopupMenu(menu);
  return true;
}

// The user picks the first enabled command of the context menu that is up, Freeing's victim freed
// by what the command fires on the component (its OnChange, ...) or else by the command's click
// once the command has run; false when no menu of the framework's is up or it offers no enabled
// command.
bool PickFreeingMenuCommand(TFreeingHandlers& Freeing, TComponent* Shower) {
  const HWND shown = FindWindow(u"TrenvikMenuPopup", nullptr);
  if (!shown || !IsWindowVisible(shown)) return false;
  const auto* level = reinterpret_cast<TMenuPopupWindow*>(GetWindowLongPtr(shown, GWLP_USERDATA));
  for (int i = 0; level && i < level->Count(); ++i) {
    TMenuItem* command = level->Item(i);
    if (command->IsLine() || !command->Enabled() || command->Count() > 0) continue;
    if (Shower) Freeing.BindToCommandEffects(Shower);
    Freeing.BindToCommand(command);
    const RECT r = level->ItemScreenRect(i);
    SimulateClick(TSimButton::Left, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
  }
  return false;
}

// Where a state's press falls, in the control's client coordinates.
POINT PressPoint(TControl* Control, TFreeState State) {
  const int w = Control->Width(), h = Control->Height();
  switch (State) {
    case TFreeState::HeldOnTopEdge: return {w / 2, 5};
    case TFreeState::HeldOnCorner: return {w - 8, h - 8};
    default: return {w / 2, h / 2};
  }
}

// Adds the steps that bring Control into State; Reached tells afterwards whether it is in it.
void AddStepsToState(TUserSteps& Steps, TControl* Control, TFreeState State, const std::vector<HWND>& Before,
                     bool& Reached, bool& Held) {
  if (!Control) return;
  const POINT at = Control->ClientToScreen(PressPoint(Control, State));
  auto opened = [&Before] { return !WindowsOpenedSince(Before).empty(); };
  switch (State) {
    case TFreeState::DroppedDown: {
      // Its keys first, then its button on the right edge.
      const POINT button = Control->ClientToScreen(POINT{Control->Width() - 8, Control->Height() / 2});
      Steps.Input([at] { SimulateClick(TSimButton::Left, at); });
      Steps.Input([] { SimulateKeyPress(VK_DOWN, 4); });
      Steps.Input([opened] {
        if (!opened()) SimulateKeyPress(VK_F4);
      });
      Steps.Input([opened, button] {
        if (!opened()) SimulateClick(TSimButton::Left, button);
      });
      Steps.Input([opened, &Reached] { Reached = opened(); });
      break;
    }
    case TFreeState::ContextMenu: {
      Steps.Input([at] { SimulateClick(TSimButton::Right, at); });
      // One that shows no menu of its own is given the plain one a program sets, and asked again;
      // its own may come from a request it posts.
      Steps.Input([] {});
      TWeakComponent<TControl> asked(Control);
      Steps.Input([asked, at, opened] {
        if (!opened() && GiveContextMenu(asked.Get())) SimulateClick(TSimButton::Right, at);
      });
      Steps.Input([opened, &Reached] { Reached = opened(); });
      break;
    }
    case TFreeState::HeldOnFace:
    case TFreeState::HeldOnTopEdge:
    case TFreeState::HeldOnCorner: {
      static const bool kRunning = true;
      Steps.Input([at] { SimulateMouseMove(at); });
      Steps.Input([at, &Held] {
        SimulateMouseDown(TSimButton::Left, at);
        Held = true;
      });
      Steps.Input([at] { SimulateMouseMove(POINT{at.x + 10, at.y + 5}); });
      Steps.Wait(600, 100, kRunning);
      Steps.Input([opened, &Reached] { Reached = GetCapture() != nullptr || opened(); });
      break;
    }
    case TFreeState::HintShown: {
      static const bool kRunning = true;
      Control->SetHint(u"Hint");
      Control->SetShowHint(true);
      Steps.Input([at] { SimulateMouseMove(at); });
      Steps.Input([at] { SimulateMouseMove(POINT{at.x + 1, at.y}); });
      Steps.Wait(900, 100, kRunning);
      Steps.Input([&Reached] { Reached = true; });
      break;
    }
    case TFreeState::Typing:
      Steps.Input([at] { SimulateClick(TSimButton::Left, at); });
      Steps.Input([] { SimulateText(u"ab"); });
      Steps.Input([] { AdvanceClock(50); });
      Steps.Input([window = WindowOf(Control), opened, &Reached] { Reached = HasFocusWithin(window) || opened(); });
      break;
    case TFreeState::HoverPending:
      // Onto it and across it, freed before any hover or hint delay runs out.
      Steps.Input([at] { SimulateMouseMove(POINT{at.x - 4, at.y}); });
      Steps.Input([at] { SimulateMouseMove(at); });
      Steps.Input([&Reached] { Reached = true; });
      break;
    case TFreeState::UpdateOpen:
    case TFreeState::FormModal:
    case TFreeState::NestedPopup:
    case TFreeState::Customizing:
    case TFreeState::ModalLoop: break;
  }
}

// Adds the steps of a state the component's class opens its own way (FreeStates.h); false when
// this component cannot be in it.
bool AddOpenerSteps(TUserSteps& Steps, TComponent* Component, TWinControl* Parent, TFreeState State,
                    const std::vector<HWND>& Before, bool& Reached) {
  const TStateOpener* open = FindStateOpener(Component->ClassType(), State);
  if (!open) return false;
  TStateOpening opening;
  try {
    opening = (*open)(Component, Parent);
  } catch (const Exception&) {
    return false;  // the component refuses what the state needs (rows, a bar)
  }
  if (opening.Steps.empty()) return false;
  for (auto& step : opening.Steps) Steps.Input(std::move(step));
  Steps.Input([&Before, &Reached, reached = std::move(opening.Reached)] {
    Reached = reached(WindowsOpenedSince(Before).size());
  });
  return true;
}

bool IsNoneOrLiveForm(TCustomForm* Form) {
  if (!Form) return true;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i) == Form) return true;
  return false;
}

// The user picks from what the component shows: a click at the top middle of the window it opened
// last (a menu's first item, a pop-up's control), or Down and Enter where it opened none.
void PickWhatIsShown(const std::vector<HWND>& Before) {
  const std::vector<HWND> opened = WindowsOpenedSince(Before);
  if (opened.empty()) {
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_RETURN);
    return;
  }
  RECT r{};
  GetWindowRect(opened.back(), &r);
  SimulateClick(TSimButton::Left, POINT{(r.left + r.right) / 2, r.top + 8});
}

std::map<TClass, TLinkShowingMode>& LinkShowingModes() {
  static std::map<TClass, TLinkShowingMode> modes;
  return modes;
}

std::map<TClass, TOnScreenShowing>& OnScreenShowings() {
  static std::map<TClass, TOnScreenShowing> showings;
  return showings;
}

// Shows InState on the shown scene as the program shows it, where its class (or an ancestor)
// registered how; the states a class opens its own way place it themselves.
void ShowOnScreen(TStateScene& Scene, TComponent* InState, TFreeState State) {
  if (IsClassOwnState(State)) return;
  for (TClass c = InState->ClassType(); c; c = c->ClassParent())
    if (auto it = OnScreenShowings().find(c); it != OnScreenShowings().end()) {
      Scene.Form->Show();
      Application->ProcessMessages();
      it->second(InState);
      Application->ProcessMessages();
      return;
    }
}

// Brings InState into State on the shown scene, frees what Free frees, lets the clock run, lets the
// mouse go, clicks where the component was and presses keys. The caller frees the rest.
void RunStateCase(TStateScene& Scene, TComponent* InState, TFreeState State, const std::function<void()>& Free,
                  TStateFreeOutcome& Outcome) {
  auto* control = dynamic_cast<TControl*>(InState);
  const bool onScreen = control && control->Visible() && control->Width() >= 12 && control->Height() >= 12;
  // A plain state where the class has a way of its own (a hover in a window it opens, a bar item's
  // drop-down) is reached that way.
  const bool byOpener = IsClassOwnState(State) || FindStateOpener(InState->ClassType(), State);
  if (State != TFreeState::UpdateOpen && !byOpener && !onScreen) {
    Outcome.Kind = TStateFreeOutcome::NotReached;
    Outcome.Why = "not a control on the screen";
    return;
  }
  Scene.Form->Show();
  SetActiveWindow(Scene.Form->Handle());
  Application->ProcessMessages();
  const std::vector<HWND> before = VisibleTopLevelWindows();
  const POINT where = control ? control->ClientToScreen(POINT{control->Width() / 2, control->Height() / 2})
                              : Scene.Form->ClientToScreen(POINT{200, 150});
  bool reached = State == TFreeState::UpdateOpen && OpenChangeQueues(InState);
  bool held = false;
  TUserSteps steps(Outcome.Faults);
  if (byOpener) {
    if (!AddOpenerSteps(steps, InState, Scene.Panel, State, before, reached)) {
      Outcome.Kind = TStateFreeOutcome::NotReached;
      Outcome.Why = "this one cannot be in the state";
      return;
    }
  } else if (State != TFreeState::UpdateOpen) {
    AddStepsToState(steps, control, State, before, reached, held);
  }
  steps.Input([&] {
    if (reached) Free();
  }, false);
  steps.Input([&] {
    if (held) SimulateMouseUp(TSimButton::Left, where);
    held = false;
  }, false);
  steps.Wait(kAfterFreeMs, kClockStepMs, reached);
  steps.Input([&] {
    if (reached) SimulateClick(TSimButton::Left, where);
  }, false);
  for (UINT vk : {VK_DOWN, UINT('A'), VK_ESCAPE})
    steps.Input([&reached, vk] {
      if (reached) SimulateKeyPress(vk);
    }, false);
  steps.Wait(kAfterFreeMs / 4, kClockStepMs, reached);
  // Whatever stays open is asked to close, so that no loop waits for the user any more.
  // A few times only: a window that stays (a hint on its own timer) must not keep the queue busy.
  int closings = 0;
  auto closeOpened = [&before, &closings] {
    const std::vector<HWND> open = WindowsOpenedSince(before);
    if ((open.empty() && !EndModalForms()) || ++closings > 8) return;
    SimulateKeyPress(VK_ESCAPE);
    for (HWND w : open) PostMessage(w, WM_CLOSE, 0, 0);
  };
  steps.Input(closeOpened);
  steps.Run(closeOpened);
  for (HWND w : WindowsOpenedSince(before)) HideWindow(w);
  if (GetCapture()) ReleaseCapture();
  SimulateMouseMove(POINT{1020, 760});
  Application->ProcessMessages();
  if (!reached) {
    Outcome.Kind = TStateFreeOutcome::NotReached;
    Outcome.Why = "the state is not reached";
  }
}

// Runs a case, an exception out of it a fault; the scene (the rest) is freed after it. A form
// being freed is never made Screen's active form again: whatever activates it on the way out
// leaves Screen naming a freed form.
TStateFreeOutcome RunGuarded(const std::function<void(TStateScene&, TStateFreeOutcome&)>& Case) {
  TStateFreeOutcome outcome;
  try {
    TStateScene scene;
    Case(scene, outcome);
  } catch (const std::exception& e) {
    outcome.Faults.push_back(std::string("raised ") + e.what());
  }
  if (!IsNoneOrLiveForm(Screen->ActiveForm())) outcome.Faults.push_back("Screen's active form is a freed form");
  return outcome;
}

}  // namespace

std::string FreeStateName(TFreeState State) {
  switch (State) {
    case TFreeState::DroppedDown: return "dropped down";
    case TFreeState::ContextMenu: return "its context menu open";
    case TFreeState::HeldOnFace: return "the mouse held on its face";
    case TFreeState::HeldOnTopEdge: return "the mouse held on its top edge";
    case TFreeState::HeldOnCorner: return "the mouse held on its bottom-right corner";
    case TFreeState::HintShown: return "the mouse resting on it, its hint up";
    case TFreeState::Typing: return "keys just typed";
    case TFreeState::UpdateOpen: return "its change queue open";
    case TFreeState::HoverPending: return "the mouse just moved onto it, its hover pending";
    case TFreeState::FormModal: return "its form in a modal loop";
    case TFreeState::NestedPopup: return "a drop-down opened inside its pop-up";
    case TFreeState::Customizing: return "its customization open";
    case TFreeState::ModalLoop: return "a dialog or menu of its in a modal loop";
  }
  return {};
}

std::string FreeTargetName(TFreeTarget Target) {
  switch (Target) {
    case TFreeTarget::Itself: return "freed itself";
    case TFreeTarget::Owner: return "its owner freed";
    case TFreeTarget::Parent: return "its parent freed";
    case TFreeTarget::Form: return "its form freed";
    case TFreeTarget::OwnHandler: return "freed by its own handlers";
    case TFreeTarget::ShownOnesHandler: return "freed by the handlers of what it shows or links";
    case TFreeTarget::MenuCommand: return "freed by a command of its context menu";
    case TFreeTarget::OwnerByMenuCommand: return "its owner freed by a command of its context menu";
  }
  return {};
}

const std::vector<TUnmendedFree>& UnmendedOwnHandlerFrees() {
  static const std::vector<TUnmendedFree> list = {};
  return list;
}

namespace {

const TUnmendedFree* FindUnmendedOwnHandlerFree(TClass Class) {
  for (const TUnmendedFree& entry : UnmendedOwnHandlerFrees())
    for (TClass c = Class; c; c = c->ClassParent())
      if (StringToUtf8(c->ClassName()) == entry.ClassName) return &entry;
  return nullptr;
}

}  // namespace

TStateFreeOutcome FreeInState(TClass Class, TFreeState State, TFreeTarget Target, const std::vector<TComponentLink>& Links) {
  if (const TUnmendedFree* unmended = Target == TFreeTarget::OwnHandler ? FindUnmendedOwnHandlerFree(Class) : nullptr)
    return TStateFreeOutcome{TStateFreeOutcome::LeftOut, std::string(unmended->ClassName) + ": " + unmended->Reason, {}};
  if (!OffersState(Class, State)) return TStateFreeOutcome{TStateFreeOutcome::NotReached, "its class offers no such state", {}};
  return RunGuarded([&](TStateScene& scene, TStateFreeOutcome& outcome) {
    TComponent* instance = nullptr;
    try {
      const bool byOwnerBox = Target == TFreeTarget::Owner || Target == TFreeTarget::OwnerByMenuCommand;
      instance = MakeComponent(Class, byOwnerBox ? scene.OwnerBox : scene.Form, scene.Panel);
    } catch (const Exception& e) {
      outcome.Kind = TStateFreeOutcome::NotMade;
      outcome.Why = e.what();
      return;
    }
    auto* control = dynamic_cast<TControl*>(instance);
    if (Target == TFreeTarget::Parent && (!control || control->Parent() != scene.Panel)) {
      outcome.Kind = TStateFreeOutcome::NotMade;
      outcome.Why = "it sits on no parent of its own";
      return;
    }
    // Before any handler is bound: showing it is no user's action.
    ShowOnScreen(scene, instance, State);
    const bool byHandlers = Target == TFreeTarget::OwnHandler || Target == TFreeTarget::ShownOnesHandler;
    TFreeingHandlers freeing(Target == TFreeTarget::OwnerByMenuCommand ? scene.OwnerBox : instance);
    if (Target == TFreeTarget::ShownOnesHandler) {
      if (const TLinkShowingMode* showing = FindLinkShowingMode(Class)) (*showing)(instance);
      if (freeing.BindToShownOnes(Links, scene.Form, scene.Panel) == 0) {
        outcome.Kind = TStateFreeOutcome::NotMade;
        outcome.Why = "it shows or links nothing with a notifying event";
        return;
      }
    }
    // Armed once the form is up: what its showing fires is no user's action.
    if (byHandlers) {
      scene.Form->Show();
      Application->ProcessMessages();
    }
    if (Target == TFreeTarget::OwnHandler && freeing.BindTo(instance) == 0) {
      outcome.Kind = TStateFreeOutcome::NotMade;
      outcome.Why = "it has no notifying event";
      return;
    }
    // A command of the menu can be pasted: a text editor's own menu enables one then.
    if (IsMenuCommandTarget(Target)) Clipboard()->SetAsText(u"ab");
    bool picked = false;
    const TWeakComponent<TComponent> shower(instance);
    const std::vector<HWND> beforeState = VisibleTopLevelWindows();
    RunStateCase(scene, instance, State, [&] {
      switch (Target) {
        case TFreeTarget::Itself: delete instance; break;
        case TFreeTarget::Owner: delete scene.OwnerBox; break;
        case TFreeTarget::Parent: delete scene.Panel; break;
        case TFreeTarget::Form:
          delete scene.Form;
          scene.Form = nullptr;
          break;
        // The handlers free it when the user's input fires one: picking from what it shows first.
        case TFreeTarget::OwnHandler:
        case TFreeTarget::ShownOnesHandler: PickWhatIsShown(beforeState); break;
        case TFreeTarget::MenuCommand:
        case TFreeTarget::OwnerByMenuCommand: picked = PickFreeingMenuCommand(freeing, shower.Get()); break;
      }
    }, outcome);
    if (IsMenuCommandTarget(Target) && outcome.Kind == TStateFreeOutcome::Freed) {
      if (!picked) {
        outcome.Kind = TStateFreeOutcome::NotReached;
        outcome.Why = "its context menu offers no command of the framework's menus to pick";
      } else if (!freeing.VictimFreed()) {
        outcome.Faults.push_back("the command picked from its context menu did not run");
      }
    }
  });
}

TStateFreeOutcome FreeLinkedInState(const TComponentLink& Link, bool HolderInState, TFreeState State) {
  if (!OffersState(HolderInState ? Link.Holder : Link.Linked, State))
    return TStateFreeOutcome{TStateFreeOutcome::NotReached, "its class offers no such state", {}};
  return RunGuarded([&](TStateScene& scene, TStateFreeOutcome& outcome) {
    TComponent* holder = nullptr;
    TComponent* linked = nullptr;
    try {
      if (!Link.FilledByHolder) linked = MakeComponent(Link.Linked, scene.Form, scene.Panel);
      holder = MakeComponent(Link.Holder, scene.Form, scene.Panel);
      if (Link.FilledByHolder)
        linked = dynamic_cast<TComponent*>(ReadLink(holder, Link.Path));
      else
        WriteLink(holder, Link.Path, linked);
    } catch (const Exception& e) {
      outcome.Why = e.what();
    }
    if (!holder || !linked || ReadLink(holder, Link.Path) != linked) {
      outcome.Kind = TStateFreeOutcome::NotMade;
      if (outcome.Why.empty()) outcome.Why = "the link is refused";
      return;
    }
    TComponent* inState = HolderInState ? holder : linked;
    TComponent* freed = HolderInState ? linked : holder;
    ShowOnScreen(scene, inState, State);
    RunStateCase(scene, inState, State, [freed] { delete freed; }, outcome);
  });
}

void RegisterUpdateOpener(TClass Base, TUpdateOpener Open) { UpdateOpeners()[Base] = std::move(Open); }

void RegisterOnScreenShowing(TClass Base, TOnScreenShowing Show) { OnScreenShowings()[Base] = std::move(Show); }

void RegisterLinkShowingMode(TClass Base, TLinkShowingMode Set) { LinkShowingModes()[Base] = std::move(Set); }

const TLinkShowingMode* FindLinkShowingMode(TClass Class) {
  for (TClass c = Class; c; c = c->ClassParent())
    if (auto it = LinkShowingModes().find(c); it != LinkShowingModes().end()) return &it->second;
  return nullptr;
}
