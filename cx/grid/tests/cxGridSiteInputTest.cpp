// A view's site on a shown form: the keys it asks for, its tab stop and parent as the focus moves
// between top levels, the grid's notifications of a right-button release and of a focus change,
// size changes of the site itself, and the shared hit-test objects.
#include <string>
#include <utility>
#include <vector>

#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Messages.h"
#include "platform/win/MessageIds.h"

namespace {

// Remembers every SiteSizeChanged it is told.
class TSiteInputView : public TTestGridView {
 public:
  using TTestGridView::TTestGridView;
  // One pair per call, in call order: AViewOnly, then AKeepMasterCache.
  std::vector<std::pair<bool, bool>> SiteSizeChanges;
  int LookAndFeelChanges = 0;
  void LookAndFeelChanged() override {
    ++LookAndFeelChanges;
    TTestGridView::LookAndFeelChanged();
  }
  void SiteSizeChanged(bool AViewOnly, bool AKeepMasterCache) override {
    SiteSizeChanges.emplace_back(AViewOnly, AKeepMasterCache);
    TTestGridView::SiteSizeChanged(AViewOnly, AKeepMasterCache);
  }
};

// Writes its notifications into a log it shares with the test's event handler, so that one vector
// shows the order of both.
class TSiteInputSubscriber : public TcxCustomGridNotification {
 public:
  // Only a reference is kept, so the log must outlive the subscriber.
  explicit TSiteInputSubscriber(std::vector<std::string>& ALog) : log_(ALog) {}
  // A mask with one bit per kind, the kind's number being the bit's position; Notify gets the
  // plain number.
  int NotificationKinds() const override { return (1 << gnkFocusedViewChanged) | (1 << gnkContextMenu); }
  void Notify(int AKind) override { log_.push_back("notify " + std::to_string(AKind)); }

 private:
  std::vector<std::string>& log_;
};

class CxGridSiteInputTest : public CxGridTest {
 protected:
  // The form is shown before the focus is set, since a window that is not visible cannot hold the
  // focus. Every test therefore starts with V1's site focused.
  void SetUp() override {
    CxGridTest::SetUp();
    v1_ = AddView(u"V1", &l1_);
    v2_ = AddView(u"V2", &l2_);
    form_->Show();
    Pump();
    v1_->Site()->SetFocus();
    Pump();
  }

  // Puts a new view on a new top level of the grid and hands the level back through ALevel. The
  // form is the view's owner.
  TSiteInputView* AddView(const char16_t* AName, TcxGridLevel** ALevel) {
    auto* view = new TSiteInputView(form_);
    view->SetName(AName);
    *ALevel = grid_->RootLevel()->AddLevel();
    (*ALevel)->SetGridView(view);
    return view;
  }

  TSiteInputView *v1_ = nullptr, *v2_ = nullptr;
  TcxGridLevel *l1_ = nullptr, *l2_ = nullptr;
};

TEST_F(CxGridSiteInputTest, TheSiteAsksForArrowsAndCharacters) {
  // Windows sends this message to ask a control which keys it handles itself; without these flags
  // dialog navigation would take the arrows.
  const LRESULT code = SendMessage(v1_->Site()->Handle(), WM_GETDLGCODE, 0, 0);
  EXPECT_TRUE(code & DLGC_WANTARROWS);
  EXPECT_TRUE(code & DLGC_WANTCHARS);
}

TEST_F(CxGridSiteInputTest, TheFocusMovesWithTheActiveTopLevelAndTakesTheTabStopAlong) {
  ASSERT_EQ(GetFocus(), v1_->Site()->Handle());
  EXPECT_TRUE(v1_->Site()->TabStop());
  EXPECT_EQ(v1_->Site()->Parent(), grid_);

  // Only the site of the active level stays parented to the grid. The one left behind loses both
  // its parent and its tab stop, so Tab finds a single stop in the grid.
  grid_->SetActiveLevel(l2_);
  Pump();
  EXPECT_EQ(grid_->FocusedView(), v2_);
  EXPECT_EQ(GetFocus(), v2_->Site()->Handle());
  EXPECT_TRUE(v2_->Site()->TabStop());
  EXPECT_EQ(v2_->Site()->Parent(), grid_);
  EXPECT_FALSE(v1_->Site()->TabStop());
  EXPECT_EQ(v1_->Site()->Parent(), nullptr);
  EXPECT_TRUE(grid_->IsFocused());
}

TEST_F(CxGridSiteInputTest, TheGridNotifiesARightButtonReleaseAndAFocusChangeBeforeItsEvent) {
  std::vector<std::string> log;
  TSiteInputSubscriber subscriber(log);
  grid_->AddNotification(&subscriber);
  grid_->OnFocusedViewChanged = [&](TcxCustomGrid*, TcxCustomGridView*, TcxCustomGridView*) {
    log.push_back("event");
  };

  // V1 already has the focus, so a left click changes no focused view and nothing is logged.
  Click(v1_->Site(), 30, 30);
  EXPECT_TRUE(log.empty());
  Click(v1_->Site(), 30, 30, TSimButton::Right);
  EXPECT_EQ(log, std::vector<std::string>{"notify 3"});

  log.clear();
  grid_->SetActiveLevel(l2_);
  // Checked without a Pump: both entries are written inside SetActiveLevel, the subscriber's
  // before the event's.
  EXPECT_EQ(log, (std::vector<std::string>{"notify 0", "event"}));
  // The subscriber is a local of this test while the grid lives on until the fixture is torn down,
  // so it has to be taken off the list here.
  grid_->RemoveNotification(&subscriber);
}

TEST_F(CxGridSiteInputTest, ASiteResizedFromOutsideRelaysItAndPostedResizesCollapseIntoOne) {
  // Drops what showing the form may have recorded.
  v1_->SiteSizeChanges.clear();
  TcxGridSite* site = v1_->Site();
  site->SetBounds(site->Left(), site->Top(), site->Width() - 20, site->Height());
  // Setting the bounds reports the change at once, before any message is pumped, and with
  // AKeepMasterCache false.
  EXPECT_EQ(v1_->SiteSizeChanges, (std::vector<std::pair<bool, bool>>{{true, false}}));

  v1_->SiteSizeChanges.clear();
  // All three messages are queued before the first is handled, and one call answers them, this
  // time with AKeepMasterCache true.
  for (int i = 0; i < 3; ++i) PostMessage(site->Handle(), CM_GRIDSIZECHANGED, 0, 0);
  Pump();
  EXPECT_EQ(v1_->SiteSizeChanges, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST_F(CxGridSiteInputTest, HitTestsAreSharedPerClassAndAHitOfAnotherViewIsRefused) {
  TcxCustomGridHitTest* first = GetGridHitTest<TcxGridNoneHitTest>(POINT{1, 2});
  TcxCustomGridHitTest* second = GetGridHitTest<TcxGridNoneHitTest>(POINT{7, 9});
  // The same object comes back with its position overwritten, so a caller that keeps a hit test
  // across another lookup of that class sees the later point: first now holds 7,9 as well.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->Pos.x, 7);
  EXPECT_EQ(second->Pos.y, 9);
  EXPECT_EQ(second->HitTestCode(), htNone);

  TcxCustomGridHitTest* blank = v1_->ViewInfo()->GetHitTest(POINT{5, 6});
  EXPECT_EQ(blank->HitTestCode(), htNone);
  EXPECT_EQ(blank->Pos.x, 5);
  EXPECT_EQ(blank->Pos.y, 6);

  // Another class has an object of its own, so filling this one leaves the none hit alone.
  auto* viewHit = GetGridHitTest<TcxCustomGridViewHitTest>(POINT{3, 3});
  EXPECT_NE(static_cast<TcxCustomGridHitTest*>(viewHit), first);
  // The view is set by hand on the shared object, so the same hit is refused or accepted by its
  // GridView alone.
  viewHit->GridView = v2_;
  EXPECT_FALSE(v1_->Controller()->AcceptsHitTest(viewHit));
  viewHit->GridView = v1_;
  EXPECT_TRUE(v1_->Controller()->AcceptsHitTest(viewHit));
  EXPECT_TRUE(v1_->Controller()->AcceptsHitTest(blank));
  EXPECT_EQ(v1_->Controller()->GetCursor(5, 6), crDefault);
}

TEST_F(CxGridSiteInputTest, APopupGridCountsAsFocusedWhileTheFocusIsElsewhere) {
  auto* edit = Add<TEdit>(form_, 310, 10, 80, 24);
  edit->SetFocus();
  Pump();
  ASSERT_FALSE(grid_->IsFocused());
  // The edit keeps the real focus; the flag alone makes the grid and its site answer that they are
  // focused.
  grid_->SetIsPopupControl(true);
  EXPECT_TRUE(grid_->IsFocused());
  EXPECT_TRUE(v1_->Site()->IsFocused());
  EXPECT_TRUE(v1_->Site()->AllowMouseWithoutFocus());

  int presses = 0;
  v1_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  Click(v1_->Site(), 30, 30);
  EXPECT_EQ(presses, 1);
}

TEST_F(CxGridSiteInputTest, WhenTheFocusedViewGoesWithNoneToFollowTheGridKeepsTheFocus) {
  ASSERT_EQ(GetFocus(), v1_->Site()->Handle());
  // The inactive level is hidden first. In the other order V2 could take over when V1 goes, and
  // the case of no view to follow would not arise at that step.
  l2_->SetVisible(false);
  l1_->SetVisible(false);
  Pump();
  EXPECT_EQ(grid_->FocusedView(), nullptr);
  EXPECT_EQ(GetFocus(), grid_->Handle());
}

TEST_F(CxGridSiteInputTest, ANewLookAndFeelReachesTheGridsViewsAndLaysTheGridOutAgain) {
  // As a form file joins it.
  grid_->AddChildComponent(v1_);
  layoutChanges_.clear();
  // Picks a kind other than the current one, lfUltraFlat when it is lfFlat and lfFlat otherwise,
  // so that the set is a real change.
  const TcxLookAndFeelKind kind = grid_->LookAndFeel()->Kind() == lfFlat ? lfUltraFlat : lfFlat;
  grid_->LookAndFeel()->SetKind(kind);
  Pump();
  EXPECT_EQ(v1_->LookAndFeelChanges, 1);
  ASSERT_FALSE(layoutChanges_.empty());
  EXPECT_EQ(layoutChanges_.back(), nullptr);
  // The sites follow the grid's look and feel.
  EXPECT_EQ(v1_->Site()->LookAndFeel()->Kind(), kind);
}

}  // namespace
