// The SQLite people's DB table view laid out on a shown form, with the mouse on its headers: their
// bounds, drags in steps through the message queue, and the lime arrows left on the screen.
#pragma once

#include <algorithm>
#include <vector>

#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Colors.h"

class CxGridHeaderMouseTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    Column(u"NOSUCH")->SetVisible(false);
    // Narrow enough that every header lies inside the site.
    Column(u"ID")->SetWidth(40);
    Column(u"SURNAME")->SetWidth(100);
    Column(u"CITY")->SetWidth(80);
    ShowLaidOut(360, 240);
  }

  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridColumnHeaderViewInfo* HeaderCell(const char16_t* AFieldName) {
    TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(AFieldName)));
  }
  RECT HeaderBounds(const char16_t* AFieldName) { return HeaderCell(AFieldName)->Bounds; }
  RECT GroupByBoxBounds() { return ViewInfo()->GroupByBoxViewInfo()->Bounds; }
  static int MiddleY(const RECT& R) { return (R.top + R.bottom) / 2; }
  // Moves the mouse to ATo of the site in four steps from AFrom.
  void MoveInSteps(POINT AFrom, POINT ATo) {
    for (int step = 1; step <= 4; ++step)
      MoveTo(view_->Site(), AFrom.x + (ATo.x - AFrom.x) * step / 4, AFrom.y + (ATo.y - AFrom.y) * step / 4);
  }
  // Presses at AFrom and moves to ATo, leaving the button down; never the second press of a double click.
  void DragTo(POINT AFrom, POINT ATo) {
    clock_->Advance(1000);
    Down(view_->Site(), AFrom.x, AFrom.y);
    MoveInSteps(AFrom, ATo);
  }
  void DragAndDrop(POINT AFrom, POINT ATo) {
    DragTo(AFrom, ATo);
    Up(view_->Site(), ATo.x, ATo.y);
    Pump();
  }
  int LimePixels() {
    const std::vector<TColor> pixels = SitePixels(view_);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToRGB(clLime)));
  }
};
