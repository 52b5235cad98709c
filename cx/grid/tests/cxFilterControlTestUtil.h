// A filter control shown on the form of the people's DB table view (whose grid is hidden), in the
// fixed-metrics test font, with the pixel helpers its painting tests use.
#pragma once

#include "cx/grid/cxFilterControl.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Colors.h"

class CxShownFilterControlTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    grid_->SetVisible(false);
    control_ = new TcxFilterControl(form_);
    control_->SetParent(form_);
    control_->SetBounds(0, 0, 380, 250);
    control_->Font()->SetName(kFixedTestFontName);
    control_->Font()->SetHeight(-16);
    form_->Show();
    Pump();
  }

  // The centre of a part's rectangle, in the control's client coordinates.
  static POINT Centre(const RECT& R) { return {(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  bool RectHasColor(const RECT& R, TColor AColor) {
    const COLORREF wanted = ColorToRGB(AColor);
    for (int y = R.top; y < R.bottom; ++y)
      for (int x = R.left; x < R.right; ++x)
        if (static_cast<COLORREF>(ScreenPixel(control_, x, y)) == wanted) return true;
    return false;
  }

  TcxFilterControl* control_ = nullptr;
};

// The control linked to the view, whose filter is "SURNAME equals Belov", and focused.
class CxFilterControlOnOneConditionTest : public CxShownFilterControlTest {
 protected:
  void SetUp() override {
    CxShownFilterControlTest::SetUp();
    view_->DataController()->Filter()->Root()->AddItem(Column(u"SURNAME"), foEqual, Variant(String(u"Belov")),
                                                        u"Belov");
    control_->SetLinkComponent(view_);
    control_->SetFocus();
    Pump();
  }
  // From the root's boolean operator: down to the condition's item, then right to its value.
  void FocusTheValue() {
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
  }
};
