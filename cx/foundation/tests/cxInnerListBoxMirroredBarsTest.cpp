// The look-and-feel bars of the inner list box over the native ones: the thumb dragged drives the
// list, the bar follows the list when a key, a typed letter or the program scrolls it, and a bar
// freed first is forgotten by its list.
#include <memory>

#include "cx/foundation/cxListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/ScrollBars.h"

namespace cx_inner_list_bars {

class CxInnerListBoxMirroredBars : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    ASSERT_TRUE(cxIsGetScrollBarInfoAvailable());
    form = MakeForm();
    list = Add<TcxInnerListBox>(form, 10, 10, 160, 120);
    form->Show();
    Pump();
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) list->Items()->Add(u"Row");
    Pump();
  }

  TForm* form = nullptr;
  TcxInnerListBox* list = nullptr;
};

TEST_F(CxInnerListBoxMirroredBars, KeysAndAChosenItemThatScrollTheListMoveTheBar) {
  Fill(40);
  list->SetFocus();
  list->SetItemIndex(0);
  Pump();
  Key(VK_NEXT);
  Key(VK_NEXT);
  ASSERT_GT(list->TopIndex(), 0);
  EXPECT_EQ(list->VScrollBar()->Position(), GetScrollPos(list->Handle(), SB_VERT));
  Key(VK_END);
  EXPECT_EQ(list->VScrollBar()->Position(), GetScrollPos(list->Handle(), SB_VERT));
  EXPECT_EQ(list->VScrollBar()->Position(), list->TopIndex());
  // An item chosen by the program is scrolled into view as well, and one found by a typed letter.
  list->SetItemIndex(3);
  Pump();
  EXPECT_EQ(list->TopIndex(), 3);
  EXPECT_EQ(list->VScrollBar()->Position(), 3);
  list->Items()->Add(u"Zed");
  Pump();
  SimulateText(u"z");
  Pump();
  ASSERT_EQ(list->ItemIndex(), 40);
  EXPECT_GT(list->TopIndex(), 3);
  EXPECT_EQ(list->VScrollBar()->Position(), list->TopIndex());
}

TEST_F(CxInnerListBoxMirroredBars, DraggingTheBarScrollsTheList) {
  Fill(40);
  TcxScrollBar* bar = list->VScrollBar();
  ASSERT_TRUE(bar->Visible());
  // The thumb starts below the up arrow; drag it half the track down.
  const int arrow = bar->Width();
  const int x = bar->Width() / 2;
  Down(bar, x, arrow + 3);
  MoveTo(bar, x, arrow + 20);
  MoveTo(bar, x, bar->Height() / 2 + 10);
  Up(bar, x, bar->Height() / 2 + 10);
  EXPECT_GT(list->TopIndex(), 5);
  EXPECT_EQ(bar->Position(), GetScrollPos(list->Handle(), SB_VERT));
  EXPECT_EQ(bar->Position(), list->TopIndex());

  const int before = list->TopIndex();
  Click(bar, x, bar->Height() - arrow / 2);  // the down arrow
  EXPECT_EQ(list->TopIndex(), before + 1);
  EXPECT_EQ(bar->Position(), before + 1);
}

TEST_F(CxInnerListBoxMirroredBars, ABarFreedFirstIsForgottenByItsList) {
  Fill(40);
  ASSERT_TRUE(list->VScrollBar()->Visible());
  delete list->VScrollBar();
  EXPECT_EQ(list->VScrollBar(), nullptr);
  list->Items()->Add(u"More");
  list->SetTopIndex(10);
  Pump();
  delete list;
  list = nullptr;
  Pump();
}

}  // namespace cx_inner_list_bars
