// A program that focuses the view of another top level: its tab becomes active, the view takes the
// keyboard when the grid had it, and the view it replaces leaves the grid's shown children.
#include <functional>
#include <string>

#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/forms/ExtCtrls.h"

namespace {

// Two views on separate top-level tabs sit beside a panel outside the grid, so a test can decide
// who holds the keyboard before the focus moves. Each view's key handler appends its own digit to
// one shared string, which shows where a typed key really arrived. Focus changes are followed by
// Pump before the outcome is checked.
class CxGridFocusedViewOnOtherTabTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    v1_ = AddTopView(u"V1", &l1_);
    v2_ = AddTopView(u"V2", &l2_);
    other_ = new TPanel(form_);
    other_->SetParent(form_);
    other_->SetBounds(310, 10, 60, 60);
    other_->SetTabStop(true);
    v1_->OnKeyDown = [this](TObject*, WORD&, TShiftState) { keys_ += "1"; };
    v2_->OnKeyDown = [this](TObject*, WORD&, TShiftState) { keys_ += "2"; };
    form_->Show();
    Pump();
  }

  // The old view's site is no longer among what the grid shows: off the grid, or parked out of sight.
  static bool LeftTheGrid(TTestGridView* AView) { return !AView->Site()->Parent() || AView->Site()->IsParked(); }

  struct TWay {
    const char* name;
    std::function<void(CxGridFocusedViewOnOtherTabTest*)> focus;
  };
  // The table is built once and outlives each test's fixture, so its functions take the fixture as
  // an argument instead of capturing one.
  static const TWay* Ways() {
    static const TWay ways[] = {
        {"SetFocusedView", [](CxGridFocusedViewOnOtherTabTest* T) { T->grid_->SetFocusedView(T->v2_); }},
        {"SetFocused", [](CxGridFocusedViewOnOtherTabTest* T) { T->v2_->SetFocused(true); }},
    };
    return ways;
  }

  TTestGridView *v1_ = nullptr, *v2_ = nullptr;
  TcxGridLevel *l1_ = nullptr, *l2_ = nullptr;
  TPanel* other_ = nullptr;
  std::string keys_;
};

TEST_F(CxGridFocusedViewOnOtherTabTest, TheKeysTypedInTheGridGoToTheNewlyFocusedView) {
  for (int i = 0; i < 2; ++i) {
    const TWay& way = Ways()[i];
    // The previous pass left the second tab active; without going back, the second way would have
    // no change to make.
    grid_->SetActiveLevel(l1_);
    v1_->Site()->SetFocus();
    Pump();
    ASSERT_TRUE(v1_->Site()->Focused()) << way.name;
    // Without this the second pass would read "22" instead of "2".
    keys_.clear();
    way.focus(this);
    Pump();
    EXPECT_EQ(l2_, grid_->ActiveLevel()) << way.name;
    EXPECT_EQ(v2_, grid_->FocusedView()) << way.name;
    EXPECT_TRUE(v2_->Site()->Focused()) << way.name;
    Key(VK_DOWN);
    EXPECT_EQ("2", keys_) << way.name;
    EXPECT_TRUE(LeftTheGrid(v1_)) << way.name;
  }
}

TEST_F(CxGridFocusedViewOnOtherTabTest, AGridWithoutTheKeyboardShowsTheNewViewAlone) {
  for (int i = 0; i < 2; ++i) {
    const TWay& way = Ways()[i];
    grid_->SetActiveLevel(l1_);
    Pump();
    other_->SetFocus();
    Pump();
    way.focus(this);
    Pump();
    EXPECT_TRUE(other_->Focused()) << way.name;
    EXPECT_EQ(l2_, grid_->ActiveLevel()) << way.name;
    EXPECT_EQ(grid_, v2_->Site()->Parent()) << way.name;
    // Stricter than LeftTheGrid: a site that is parked but still has a parent fails here.
    EXPECT_EQ(nullptr, v1_->Site()->Parent()) << way.name;
  }
}

TEST_F(CxGridFocusedViewOnOtherTabTest, FreeingTheFocusedViewHandsTheKeyboardToTheFirstTopView) {
  TcxGridLevel* l3 = nullptr;
  TTestGridView* v3 = AddTopView(u"V3", &l3);
  grid_->SetActiveLevel(l3);
  Pump();
  v3->Site()->SetFocus();
  Pump();
  ASSERT_TRUE(v3->Site()->Focused());
  delete v3;
  Pump();
  // The second tab is still there too, so landing on the first shows which one is chosen.
  EXPECT_EQ(l1_, grid_->ActiveLevel());
  EXPECT_EQ(v1_, grid_->FocusedView());
  EXPECT_TRUE(v1_->Site()->Focused());
  Key(VK_DOWN);
  EXPECT_EQ("1", keys_);
}

}  // namespace
