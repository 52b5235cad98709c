// A spin edit of fixed size with 3-D buttons on a shown form, and where its two buttons are: the
// fixture of the tests that press them.
#pragma once

#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"

class SpinEditButtonsFixture : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 240);
    spin = Add<TcxSpinEdit>(form, 10, 10, 120, 24);
    spin->SetAutoSize(false);
    spin->SetBounds(10, 10, 120, 24);
    spin->Style()->SetButtonStyle(bts3D);
  }
  // Button 0 is the lower (down) one, button 1 the upper (up) one.
  POINT Centre(int AButton) const {
    const RECT& b = spin->EditViewInfo()->Button(AButton)->Bounds;
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  TcxEditButtonState State(int AButton) { return spin->EditViewInfo()->Button(AButton)->State; }

  TForm* form = nullptr;
  TcxSpinEdit* spin = nullptr;
};
