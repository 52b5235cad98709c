// The bars' windows their manager opens: a button's hint after the mouse rests on it, the toolbars
// menu a right click on a dock opens, and the customizing menu of a link right-clicked while
// customizing. The bars' headers clash with the other families': a file of their own.
#include "conformance/ComponentMakers.h"
#include "conformance/EdgeOpenings.h"
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarServices.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

namespace {

// A dock on Parent with the form's bar docked in it, its one button hinted; the button's link.
TdxBarItemLink* DockedLink(TCustomForm* Form, TWinControl* Parent) {
  auto* dock = new TdxBarDockControl(Form);
  dock->SetParent(Parent);
  DockABarIn(dock);
  TdxBarItemLink* link = BarManagerByForm(Form)->Bars()->Items(0)->ItemLinks()->Items(0);
  link->Item()->SetHint(u"Открыть файл");
  return link;
}

POINT CentreOf(TdxBarItemLink* Link) {
  const RECT r = Link->ItemRect();
  return Link->Owner()->BarControl()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void AdvanceClock(Int64 Milliseconds) {
  if (auto* clock = dynamic_cast<VirtualClock*>(&Clock())) clock->Advance(Milliseconds);
}

}  // namespace

void RegisterDxBarsEdgeOpenings() {
  // The mouse onto the button and resting there past the hint's delay, on the virtual clock.
  RegisterEdgeOpening("TdxBarManager hint", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    manager->SetShowHint(true);
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    std::vector<std::function<void()>> steps{[link] { SimulateMouseMove(CentreOf(link)); },
                                             [link] { SimulateMouseMove(POINT{CentreOf(link).x + 1, CentreOf(link).y}); }};
    for (int i = 0; i < 10; ++i) steps.push_back([] { AdvanceClock(100); });
    return TStateOpening{std::move(steps), [](std::size_t opened) { return opened > 0; }};
  });
  RegisterEdgeOpening("TdxBarManager toolbars menu", u"TdxBarManager", [](TComponent*, TWinControl* Parent) {
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    TControl* dock = link->Owner()->BarControl()->Parent();
    return TStateOpening{{[dock] {
                           SimulateClick(TSimButton::Right, dock->ClientToScreen(POINT{dock->Width() - 4, dock->Height() / 2}));
                         }},
                         [](std::size_t opened) { return opened > 0; }};
  });
  RegisterEdgeOpening("TdxBarManager customizing menu", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    return TStateOpening{{[manager] { manager->SetCustomizing(true); },
                          [link] { SimulateClick(TSimButton::Right, CentreOf(link)); }},
                         [](std::size_t opened) { return opened > 1; }};
  });
}
