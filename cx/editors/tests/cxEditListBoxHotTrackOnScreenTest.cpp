// The drop-down list box as a user meets it: the row under the mouse becomes the chosen one and is
// drawn so, and with hot tracking off a click chooses.
#include <gtest/gtest.h>

#include "cx/editors/cxEditListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Colors.h"

namespace list_hot_track {

class EditListBoxOnScreen : public CxControlsTest {
 protected:
  TcxCustomEditListBox* MakeList(TForm* AForm) {
    auto* list = Add<TcxCustomEditListBox>(AForm, 10, 10, 150, 200);
    for (const char16_t* s : {u"alpha", u"beta", u"gamma", u"delta", u"epsilon"}) list->Items()->Add(s);
    list->OnSelectItem = [this](TObject*) { ++selects; };
    return list;
  }
  // The middle of a row, right of its text.
  static POINT RowPoint(TcxCustomEditListBox* AList, int AIndex) {
    const RECT r = AList->ItemRect(AIndex);
    return {r.right - 6, (r.top + r.bottom) / 2};
  }
  static TColor RowColour(TcxCustomEditListBox* AList, int AIndex) {
    const POINT p = RowPoint(AList, AIndex);
    return ScreenPixel(AList, p.x, p.y);
  }
  int selects = 0;
};

}  // namespace list_hot_track

using namespace list_hot_track;

TEST_F(EditListBoxOnScreen, RowUnderTheMouseIsChosenDrawnAndReported) {
  TForm* form = MakeForm();
  TcxCustomEditListBox* list = MakeList(form);
  form->Show();
  Pump();
  ASSERT_EQ(list->ItemIndex(), -1);
  const POINT p = RowPoint(list, 2);
  MoveTo(list, p.x, p.y);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_GE(selects, 1);
  EXPECT_EQ(RowColour(list, 2), ColorToRGB(clHighlight));
  EXPECT_NE(RowColour(list, 1), ColorToRGB(clHighlight));
  const int before = selects;
  MoveTo(list, p.x - 2, p.y);  // same row: nothing new
  EXPECT_EQ(selects, before);
  const POINT q = RowPoint(list, 4);
  MoveTo(list, q.x, q.y);
  EXPECT_EQ(list->ItemIndex(), 4);
  EXPECT_EQ(RowColour(list, 4), ColorToRGB(clHighlight));
  EXPECT_NE(RowColour(list, 2), ColorToRGB(clHighlight));
}

TEST_F(EditListBoxOnScreen, HotTrackingTurnedOffAfterShowLeavesTheChoiceToClicks) {
  TForm* form = MakeForm();
  TcxCustomEditListBox* list = MakeList(form);
  form->Show();
  Pump();
  list->SetHotTrack(false);
  const POINT p = RowPoint(list, 1);
  MoveTo(list, p.x, p.y);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(selects, 0);
  Click(list, p.x, p.y);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_GE(selects, 1);
  EXPECT_EQ(RowColour(list, 1), ColorToRGB(clHighlight));
}

