// The header's filter button of a laid-out people's view, pressed with the simulated mouse; the
// list it drops down runs its own loop, in which a script acts.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

// The header's filter button over a laid-out view, pressed with the simulated mouse.
class CxGridHeaderFilterButtonTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    view_->OptionsView()->SetColumnAutoWidth(true);
    ShowLaidOut(360, 240);
  }
  TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view_->Controller()); }
  TcxGridColumnHeaderViewInfo* HeaderCell(const char16_t* AFieldName) {
    TcxGridHeaderViewInfo* header = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(AFieldName)));
  }
  POINT ButtonCenter(const char16_t* AFieldName) {
    const RECT r = HeaderCell(AFieldName)->FilterButton()->Bounds;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // As a user does it: the pointer comes over the button, then the left button goes down; the
  // list's own loop runs AScript.
  void PressFilterButton(const char16_t* AFieldName,
                         std::vector<std::pair<int, std::function<void()>>> AScript) {
    TcxGridSite* site = view_->Site();
    const POINT p = ButtonCenter(AFieldName);
    MoveTo(site, p.x - 1, p.y);
    MoveTo(site, p.x, p.y);
    ScriptModalLoop(std::move(AScript));
    SimulateMouseDown(TSimButton::Left, At(site, p.x, p.y));
    // The loop looks at its queue only when something arrives.
    for (int i = 0; i < 20; ++i) SimulateMouseMove(At(site, p.x, p.y));
    Pump();
    EndScript();
  }
  TcxGridFilterPopup* Popup() { return Controller()->FilterPopupIfMade(); }
};
