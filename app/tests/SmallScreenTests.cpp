// The windows designed for a larger screen on an 800x600 one: the filter window with both sections
// shown and the merge window open within the work area, and the controls at their far edges are
// on the screen, where the user reaches them.
#include "app/PeopleJoin.h"
#include "app/tests/FilterWindowFixture.h"
#include "platform/rtl/ScopeExit.h"

namespace {

class SmallScreenTest : public FilterWindowTest {
 protected:
  void SetUp() override {
    FilterWindowTest::SetUp();
    SetScreenSize(800, 600);
  }
  // Control's rectangle on the screen.
  static RECT OnScreen(TControl* Control) {
    const POINT a = Control->ClientToScreen(POINT{0, 0});
    return RECT{a.x, a.y, a.x + Control->Width(), a.y + Control->Height()};
  }
  static bool WithinWorkArea(const RECT& R) {
    const RECT area = Screen->WorkAreaRect();
    return R.left >= area.left && R.top >= area.top && R.right <= area.right && R.bottom <= area.bottom;
  }
};

TEST_F(SmallScreenTest, TheFilterWindowWithBothSectionsReachesItsLastRowOnTheScreen) {
  StartWithFilterWindow(10);
  bool windowWithin = false, lastRowWithin = false;
  std::string typed;
  WhenModal<TFilterForm>([&](TFilterForm* f) {
    Settle();
    // Both sections ticked by clicks (a section's box goes clear, grayed, ticked).
    for (TdxCheckEdit* section : {f->dxCheckEdit2, f->dxCheckEdit3})
      for (int i = 0; i < 3 && section->State() != cbsChecked; ++i) Click(section);
    ASSERT_TRUE(f->Panel3->Enabled() && f->Panel5->Enabled());
    windowWithin = WithinWorkArea(f->BoundsRect());
    lastRowWithin = WithinWorkArea(OnScreen(f->LabeledEdit5));
    // The user clicks into "примеч." and types.
    ClickAt(f->LabeledEdit5, 10, f->LabeledEdit5->Height() / 2);
    Settle();
    SimulateText(u"курсы");
    Settle();
    typed = Text(f->LabeledEdit5->Text());
    f->SetModalResult(mrCancel);
  });
  MainForm->ASetFilter->Execute();
  RunUntilIdle();
  EXPECT_TRUE(windowWithin);
  EXPECT_TRUE(lastRowWithin) << "the last row is on the screen";
  EXPECT_EQ(typed, "курсы");
}

TEST_F(SmallScreenTest, TheMergeWindowShowsBothCardsWholeOnTheScreen) {
  StartShowingList(10);
  auto* join = NewForm<TPeopleJoinForm>(MainForm);
  const TScopeExit gone([join] { delete join; });
  bool windowWithin = false, targetWithin = false, sourceWithin = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* j) {
    Settle();
    windowWithin = WithinWorkArea(j->BoundsRect());
    sourceWithin = WithinWorkArea(OnScreen(j->ListView1)) && WithinWorkArea(OnScreen(j->Memo1));
    targetWithin = WithinWorkArea(OnScreen(j->ListView2)) && WithinWorkArea(OnScreen(j->Memo2));
    j->SetModalResult(mrCancel);
  });
  join->ShowModal();
  EXPECT_TRUE(windowWithin);
  EXPECT_TRUE(sourceWithin);
  EXPECT_TRUE(targetWithin) << "the card dropped on, on the right, is whole";
}

}  // namespace
