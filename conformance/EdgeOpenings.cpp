#include "conformance/EdgeOpenings.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "conformance/ComponentMakers.h"
#include "conformance/StepScript.h"
#include "conformance/TopLevelWindows.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Input.h"

namespace {

std::vector<TEdgeOpening>& RegisteredOpenings() {
  static std::vector<TEdgeOpening> openings;
  return openings;
}

// The free-state check's own states whose openers show a window of the owner's, each tried on one
// owner class: the class the opener is registered for or a descendant a form can hold.
struct TStateOwner {
  const char16_t* ClassName;
  TFreeState State;
  const char* Name;
};
constexpr TStateOwner kStateOwners[] = {
    {u"TdxBarManager", TFreeState::Customizing, "customizing"},
    {u"TdxBarManager", TFreeState::HoverPending, "quick-customizing window, a sub-menu open in it"},
    {u"TdxBarSubItem", TFreeState::NestedPopup, "sub-menu open inside a sub-menu"},
    {u"TcxGrid", TFreeState::Customizing, "customization form"},
    {u"TcxGrid", TFreeState::ModalLoop, "column filter dialog"},
    {u"TdxDBGrid", TFreeState::ModalLoop, "custom filter dialog"},
};

// A shown form with a panel the owner sits on, freed with everything on it.
struct TOpeningScene {
  TForm* Form = new TForm(nullptr);
  TPanel* Panel = new TPanel(Form);
  TOpeningScene() {
    Form->SetBounds(40, 40, 420, 320);
    Panel->SetParent(Form);
    Panel->SetBounds(4, 4, 400, 280);
  }
  ~TOpeningScene() {
    delete Form;
    Application->ProcessMessages();
  }
  TOpeningScene(const TOpeningScene&) = delete;
  TOpeningScene& operator=(const TOpeningScene&) = delete;
};

}  // namespace

void RegisterEdgeOpeners() {
  static const bool registered = [] {
    RegisterDataComponentMakers();
    RegisterDxBarsComponentMakers();
    RegisterPlatformStateOpeners();
    RegisterCxStateOpeners();
    RegisterDxStateOpeners();
    RegisterDxBarsStateOpeners();
    RegisterCxEdgeOpenings();
    RegisterDxEdgeOpenings();
    RegisterDxBarsEdgeOpenings();
    return true;
  }();
  (void)registered;
}

void RegisterEdgeOpening(std::string Name, const char16_t* OwnerClassName, TStateOpener Open) {
  RegisteredOpenings().push_back({std::move(Name), GetClass(OwnerClassName), std::move(Open)});
}

std::vector<TEdgeOpening> EdgeOpenings() {
  std::vector<TEdgeOpening> openings;
  for (const TStateOwner& owner : kStateOwners) {
    TClass cls = GetClass(owner.ClassName);
    const TStateOpener* open = cls ? FindStateOpener(cls, owner.State) : nullptr;
    if (open) openings.push_back({StringToUtf8(cls->ClassName()) + " " + owner.Name, cls, *open});
  }
  for (const TEdgeOpening& opening : RegisteredOpenings())
    if (opening.Owner) openings.push_back(opening);
  return openings;
}

std::vector<HWND> TOpenedState::Opened() const { return WindowsOpenedSince(Before); }

bool RunEdgeOpening(const TEdgeOpening& Opening, const std::function<void(TComponent*)>& Prepare,
                    const std::function<void(TEdgeSteps&, const TOpenedState&)>& AddSteps) {
  TOpeningScene scene;
  TOpenedState state;
  TStateOpening opening;
  try {
    state.Owner = MakeComponent(Opening.Owner, scene.Form, scene.Panel);
    if (Prepare) Prepare(state.Owner);
    scene.Form->Show();
    SetActiveWindow(scene.Form->Handle());
    Application->ProcessMessages();
    opening = Opening.Open(state.Owner, scene.Panel);
  } catch (const Exception& e) {
    // The owner refuses what the opening needs (rows, a bar).
    if (std::getenv("TRENVIK_EDGES_TRACE")) std::fprintf(stderr, "edges: %s refused: %s\n", Opening.Name.c_str(), e.what());
    return false;
  }
  if (opening.Steps.empty()) return false;
  state.Before = VisibleTopLevelWindows();
  TEdgeSteps steps;
  for (auto& step : opening.Steps) {
    steps.push_back(std::move(step));
    for (int i = 0; i < 4; ++i) steps.push_back([] {});
  }
  steps.push_back([&state, reached = std::move(opening.Reached)] { state.Reached = reached(state.Opened().size()); });
  AddSteps(steps, state);
  // A few times only: a window that stays (a hint on its own timer) must not keep the queue busy.
  int closings = 0;
  auto closeOpened = [&state, &closings] {
    const std::vector<HWND> open = state.Opened();
    if ((open.empty() && !EndModalForms()) || ++closings > 8) return;
    SimulateKeyPress(VK_ESCAPE);
    for (HWND w : open) PostMessage(w, WM_CLOSE, 0, 0);
  };
  steps.push_back(closeOpened);
  TStepScript(std::move(steps), closeOpened).Run();
  for (HWND w : state.Opened()) HideWindow(w);
  // A press an opening holds (a calendar's month list shows while it lasts) is let go.
  if (GetAsyncKeyState(VK_LBUTTON) < 0) {
    POINT at{};
    GetCursorPos(&at);
    SimulateMouseUp(TSimButton::Left, at);
  }
  if (GetCapture()) ReleaseCapture();
  SimulateMouseMove(POINT{1020, 760});
  Application->ProcessMessages();
  return state.Reached;
}
