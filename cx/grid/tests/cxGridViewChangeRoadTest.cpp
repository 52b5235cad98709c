// How a view's requests reach the grid: size changes end in a layout of the view or of the whole
// grid, requests made while the view lays itself out are dropped, a failing layout or copy never
// leaves the view or the grid locked, and a view's update bracket is the grid's.
#include <functional>
#include <stdexcept>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Drives a test view through layouts, copies, update brackets and freeing, and checks what reaches
// the grid. The view creates its own view info, whose layout pass reads the view's flags to make
// further requests or to throw. LayoutPasses counts the view's passes; layoutChanges_ lists the
// layouts run, with the view for a view-only one and null for the whole grid. Outside an update
// bracket a layout request runs before the call returns; inside one it waits in the grid's queue.
class TChangeRoadView;

// A layout pass that asks for more layout and repaint while it runs, and can be made to fail.
class TChangeRoadViewInfo : public TTestGridViewInfo {
 public:
  using TTestGridViewInfo::TTestGridViewInfo;
  void Calculate() override;
};

class TChangeRoadView : public TTestGridView {
 public:
  using TTestGridView::TTestGridView;
  bool FailLayout = false;
  bool FailCopy = false;
  bool AskDuringLayout = false;

 protected:
  std::unique_ptr<TcxCustomGridViewInfo> CreateViewInfo() override {
    return std::make_unique<TChangeRoadViewInfo>(this);
  }
  // The flag is read on the view assigned to, and the throw follows the base copy, so Assign fails
  // with properties already copied.
  void AssignProperties(TcxCustomGridView* ASource) override {
    TTestGridView::AssignProperties(ASource);
    if (FailCopy) throw std::runtime_error("copy failed");
  }
};

// The requests come before the throw, so both flags can act in one pass. If the requests ran at
// once, each nested pass would ask again without end.
void TChangeRoadViewInfo::Calculate() {
  TTestGridViewInfo::Calculate();
  auto* view = static_cast<TChangeRoadView*>(GridView());
  if (view->AskDuringLayout) {
    view->LayoutChanged(true);
    view->SizeChanged(true);
    view->ViewChanged(RECT{0, 0, 10, 10});
  }
  if (view->FailLayout) throw std::runtime_error("layout failed");
}

class CxGridViewChangeRoadTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    view_ = new TChangeRoadView(form_);
    view_->SetName(u"RoadView");
    level_ = grid_->RootLevel()->AddLevel();
    level_->SetGridView(view_);
    form_->Show();
    Pump();
    // Emptied last, because showing the form lays the view out. LayoutPasses is not reset, so
    // tests compare it with a value taken beforehand.
    layoutChanges_.clear();
  }

  TChangeRoadView* view_ = nullptr;
  TcxGridLevel* level_ = nullptr;
};

TEST_F(CxGridViewChangeRoadTest, SizeChangesEndInALayoutOfTheViewOrOfTheWholeGrid) {
  struct Case {
    const char* what;
    std::function<void()> ask;
    TcxCustomGridView* laidOut;
  };
  const Case cases[] = {
      {"view only", [this] { view_->SizeChanged(true); }, view_},
      {"view and grid", [this] { view_->SizeChanged(false); }, nullptr},
      {"grid resize", [this] { grid_->RequestResize(); }, nullptr},
      {"level caption", [this] { level_->SetCaption(u"People"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layoutChanges_.clear();
    const int passes = view_->LayoutPasses;
    c.ask();
    ASSERT_EQ(layoutChanges_.size(), 1u);
    EXPECT_EQ(layoutChanges_[0], c.laidOut);
    EXPECT_EQ(view_->LayoutPasses, passes + 1);
  }

  // A view-only and a whole size change of one view are different changes: both run.
  layoutChanges_.clear();
  // Three requests are queued, but the repeated view-only one adds no layout: one runs for the
  // view, then one for the whole grid.
  grid_->BeginUpdate();
  view_->SizeChanged(true);
  view_->SizeChanged(false);
  view_->SizeChanged(true);
  EXPECT_EQ(grid_->QueuedChangeCount(), 3);
  grid_->EndUpdate();
  EXPECT_EQ(layoutChanges_, (std::vector<TcxCustomGridView*>{view_, nullptr}));
}

TEST_F(CxGridViewChangeRoadTest, ANewGridFontLaysTheViewOutAgainButNotOnceItLeftTheGrid) {
  const int passes = view_->LayoutPasses;
  grid_->Font()->SetHeight(-20);
  Pump();
  EXPECT_GT(view_->LayoutPasses, passes);
  EXPECT_FALSE(layoutChanges_.empty());

  // The view outlives its level and can move to a second grid. The list is cleared after the move,
  // so that only the old grid's font change could fill it.
  delete level_;
  level_ = nullptr;
  auto* otherGrid = new TcxGrid(form_);
  otherGrid->SetParent(form_);
  otherGrid->RootLevel()->AddLevel()->SetGridView(view_);
  ASSERT_EQ(view_->Grid(), otherGrid);
  layoutChanges_.clear();
  grid_->Font()->SetHeight(-24);
  Pump();
  EXPECT_TRUE(layoutChanges_.empty());
}

TEST_F(CxGridViewChangeRoadTest, RequestsMadeWhileTheViewLaysItselfOutAreDropped) {
  view_->AskDuringLayout = true;
  const int passes = view_->LayoutPasses;
  view_->LayoutChanged(true);
  EXPECT_EQ(view_->LayoutPasses, passes + 1);
  EXPECT_EQ(layoutChanges_, std::vector<TcxCustomGridView*>{view_});
  // An empty queue shows that the requests were dropped and not put off.
  EXPECT_EQ(grid_->QueuedChangeCount(), 0);
}

TEST_F(CxGridViewChangeRoadTest, AFailingLayoutLeavesTheViewReadyForTheNextOne) {
  view_->FailLayout = true;
  EXPECT_THROW(view_->LayoutChanged(true), std::runtime_error);
  // The calculating state must end even when the pass throws; the next layout then runs in full.
  EXPECT_FALSE(view_->ViewInfo()->IsCalculating());
  EXPECT_EQ(view_->Site()->Parent(), grid_);

  view_->FailLayout = false;
  const int passes = view_->LayoutPasses;
  view_->LayoutChanged(true);
  EXPECT_EQ(view_->LayoutPasses, passes + 1);
}

TEST_F(CxGridViewChangeRoadTest, AFailingCopyClosesTheUpdateBracket) {
  auto* source = new TChangeRoadView(form_);
  view_->FailCopy = true;
  EXPECT_THROW(view_->Assign(source), std::runtime_error);
  // A lock left behind would keep the next LayoutChanged in the queue, so the pass counted below
  // proves again that the bracket closed.
  EXPECT_EQ(grid_->UpdateLockCount(), 0);

  const int passes = view_->LayoutPasses;
  view_->LayoutChanged(true);
  EXPECT_EQ(view_->LayoutPasses, passes + 1);
}

TEST_F(CxGridViewChangeRoadTest, TheViewsUpdateBracketIsTheGridsAndCancellingRunsNothing) {
  const int passes = view_->LayoutPasses;
  view_->BeginUpdate();
  EXPECT_TRUE(grid_->IsUpdateLocked());
  view_->LayoutChanged(true);
  view_->ViewChanged(RECT{1, 1, 5, 5});
  EXPECT_EQ(grid_->QueuedChangeCount(), 2);
  view_->CancelUpdate();
  EXPECT_FALSE(grid_->IsUpdateLocked());
  EXPECT_EQ(grid_->QueuedChangeCount(), 0);
  EXPECT_EQ(view_->LayoutPasses, passes);
  EXPECT_TRUE(layoutChanges_.empty());

  view_->BeginUpdate();
  view_->LayoutChanged(true);
  view_->EndUpdate();
  EXPECT_EQ(view_->LayoutPasses, passes + 1);
}

TEST_F(CxGridViewChangeRoadTest, AssigningAViewCopiesItsDragModeOptionsAndSiteEventsInOneLayout) {
  auto* source = new TChangeRoadView(form_);
  source->SetDragMode(dmAutomatic);
  source->OptionsView()->SetScrollBars(ssHorizontal);
  int presses = 0;
  source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  const int passes = view_->LayoutPasses;

  view_->Assign(source);
  EXPECT_EQ(view_->DragMode(), dmAutomatic);
  EXPECT_EQ(view_->OptionsView()->ScrollBars(), ssHorizontal);
  EXPECT_LE(view_->LayoutPasses, passes + 1);
  // In automatic drag mode a press can start a drag, so the mode goes back to manual before the
  // click that proves the handler was copied.
  view_->SetDragMode(dmManual);
  Click(view_->Site(), 20, 20);
  EXPECT_EQ(presses, 1);
}

TEST_F(CxGridViewChangeRoadTest, OptionsTakeAnyOptionsWithoutCopyingAndRefuseOtherSources) {
  view_->OptionsView()->SetScrollBars(ssNone);
  auto* other = new TChangeRoadView(form_);
  other->OptionsView()->SetScrollBars(ssVertical);
  // Another kind of view options is accepted without an error, the same kind is copied, and the
  // grid's level options raise. ScrollBars starts as ssNone, so ssVertical can only come from the
  // copy.
  EXPECT_NO_THROW(view_->OptionsSelection()->Assign(other->OptionsView()));
  view_->OptionsView()->Assign(other->OptionsView());
  EXPECT_EQ(view_->OptionsView()->ScrollBars(), ssVertical);
  EXPECT_ANY_THROW(view_->OptionsSelection()->Assign(grid_->RootLevelOptions()));
}

TEST_F(CxGridViewChangeRoadTest, AReferenceTheCallerRegisteredIsClearedWhenTheViewIsFreed) {
  TcxCustomGridView* held = view_;
  TcxCustomGridView* other = view_;
  view_->RegisterReference(&held);
  view_->RegisterReference(&other);
  view_->UnregisterReference(&other);
  delete view_;
  EXPECT_EQ(held, nullptr);
  // The unregistered pointer still holds the freed view's address: it may be compared with null
  // here but not followed.
  EXPECT_NE(other, nullptr);
  EXPECT_EQ(level_->GridView(), nullptr);
}

TEST_F(CxGridViewChangeRoadTest, TheViewsMouseEventsAreTheSitesAndFireWithTheSite) {
  std::vector<TObject*> senders;
  view_->OnMouseDown = [&](TObject* Sender, TMouseButton, TShiftState, int, int) { senders.push_back(Sender); };
  Click(view_->Site(), 20, 20);
  ASSERT_EQ(senders.size(), 1u);
  // The handler is set on the view, yet its Sender is the site, so it must not be cast to the
  // view.
  EXPECT_EQ(senders[0], view_->Site());
}

}  // namespace
