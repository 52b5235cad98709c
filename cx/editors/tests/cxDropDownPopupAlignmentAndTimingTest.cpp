// A drop-down's popup: OnPopup fires once the request has returned (the show is posted), a second
// request while it is open does nothing, and a right alignment given after Show puts the right
// edge of a popup wider than the edit under the edit's right edge.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace drop_down_alignment_timing {

class DropDownPopupAlignmentAndTiming : public CxControlsTest {
 protected:
  void ShowCombo() {
    form_ = MakeForm();
    combo_ = PlacedEdit<TcxComboBox>(form_);
    for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma", u"Delta"})
      combo_->ActiveProperties()->Items()->Add(item);
    combo_->ActiveProperties()->OnPopup = [this](TObject*) { ++popups_; };
    ShowFocused(form_, combo_);
  }

  TForm* form_ = nullptr;
  TcxComboBox* combo_ = nullptr;
  int popups_ = 0;
};

TEST_F(DropDownPopupAlignmentAndTiming, OnPopupFiresOnlyOnceTheRequestHasReturned) {
  ShowCombo();
  combo_->SetDroppedDown(true);
  EXPECT_EQ(popups_, 0);
  Pump();
  EXPECT_EQ(popups_, 1);
  EXPECT_TRUE(combo_->DroppedDown());
  combo_->SetDroppedDown(true);
  Pump();
  EXPECT_EQ(popups_, 1);
}

TEST_F(DropDownPopupAlignmentAndTiming, ARightAlignmentGivenAfterShowAlignsTheRightEdges) {
  ShowCombo();
  combo_->ActiveProperties()->Items()->Add(u"WWWWWWWWWWWWWWWWWWWWWW");
  combo_->ActiveProperties()->SetPopupAlignment(taRightJustify);
  Key(VK_F4);
  ASSERT_TRUE(combo_->DroppedDown());
  TcxCustomEditPopupWindow* popup = combo_->PopupWindow();
  const RECT owner = combo_->GetPopupOwnerBounds();
  const POINT ownerRight = form_->ClientToScreen(POINT{owner.right, owner.top});
  EXPECT_GT(popup->Width(), combo_->Width());
  ASSERT_GT(popup->Left(), 0) << "room enough on the left for the whole popup";
  EXPECT_EQ(popup->Left() + popup->Width(), ownerRight.x);
}

}  // namespace drop_down_alignment_timing
