// The grid's change queue seen from a caller: a master's layout against its pattern detail's, brackets
// ended and cancelled at different depths, changes given while the queue runs and changes of views
// freed while they wait.
#include <string>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Each run is written down as "<kind>(<view name or *>)".
std::vector<std::string> gOutsideBRuns;

std::string OutsideBViewTag(TcxCustomGridView* AView) {
  return AView ? StringToUtf8(AView->Name()) : std::string("*");
}

class TOutsideBLayout : public TcxGridLayoutChange {
 public:
  using TcxGridLayoutChange::TcxGridLayoutChange;
  void Execute() override { gOutsideBRuns.push_back("layout(" + OutsideBViewTag(GridView) + ")"); }
};

class TOutsideBSize : public TcxGridSizeChange {
 public:
  explicit TOutsideBSize(TcxCustomGridView* AView) : TcxGridSizeChange(AView) {}
  void Execute() override { gOutsideBRuns.push_back("size(" + OutsideBViewTag(GridView) + ")"); }
};

class TOutsideBRepaint : public TcxGridViewChange {
 public:
  TOutsideBRepaint(TcxCustomGridView* AView, const RECT& R) : TcxGridViewChange(AView, R) {}
  void Execute() override { gOutsideBRuns.push_back("repaint(" + OutsideBViewTag(GridView) + ")"); }
};

// Hands another change to the grid while the queue runs.
class TOutsideBChaining : public TcxGridViewChange {
 public:
  explicit TOutsideBChaining(TcxCustomGridView* AView) : TcxGridViewChange(AView, RECT{}) {}
  void Execute() override {
    gOutsideBRuns.push_back("chain");
    Control->AddChange(std::make_unique<TOutsideBRepaint>(GridView, RECT{}));
  }
};

class GridOutsideBChangeQueue : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    gOutsideBRuns.clear();
  }
  void TearDown() override {
    gOutsideBRuns.clear();
    CxGridTest::TearDown();
  }
  template <class T, class... A>
  void Queue(A&&... Args) {
    grid_->AddChange(std::make_unique<T>(std::forward<A>(Args)...));
  }
  using Runs = std::vector<std::string>;
};

TEST_F(GridOutsideBChangeQueue, DetailLayoutGivesWayToLaterMasterLayout) {
  TcxGridLevel* masterLevel = nullptr;
  TTestGridView* master = AddTopView(u"Master", &masterLevel);
  auto* detail = new TTestGridView(form_);
  detail->SetName(u"Detail");
  masterLevel->AddLevel()->SetGridView(detail);
  grid_->BeginUpdate();
  Queue<TOutsideBLayout>(detail);
  Queue<TOutsideBLayout>(master);
  grid_->EndUpdate();
  EXPECT_EQ(gOutsideBRuns, (Runs{"layout(Master)"}));

  gOutsideBRuns.clear();
  grid_->BeginUpdate();
  Queue<TOutsideBLayout>(master);
  Queue<TOutsideBLayout>(detail);
  grid_->EndUpdate();
  EXPECT_EQ(gOutsideBRuns, (Runs{"layout(Master)", "layout(Detail)"})) << "a master never gives way to its detail";
}

TEST_F(GridOutsideBChangeQueue, CancelDiscardsOnlyAtOutermostLevelAndUnbalancedCallsAreIgnored) {
  TTestGridView* v = AddTopView(u"V");
  grid_->EndUpdate();
  grid_->CancelUpdate();
  EXPECT_EQ(grid_->UpdateLockCount(), 0);

  // Inner cancel, outer end: the queue still runs.
  grid_->BeginUpdate();
  grid_->BeginUpdate();
  Queue<TOutsideBRepaint>(v, RECT{});
  grid_->CancelUpdate();
  EXPECT_TRUE(gOutsideBRuns.empty());
  grid_->EndUpdate();
  EXPECT_EQ(gOutsideBRuns, (Runs{"repaint(V)"}));

  // Inner end, outer cancel: nothing runs, the queue is empty afterwards.
  gOutsideBRuns.clear();
  grid_->BeginUpdate();
  grid_->BeginUpdate();
  Queue<TOutsideBRepaint>(v, RECT{});
  Queue<TOutsideBLayout>(nullptr);
  grid_->EndUpdate();
  grid_->CancelUpdate();
  EXPECT_TRUE(gOutsideBRuns.empty());
  EXPECT_EQ(grid_->QueuedChangeCount(), 0);
  EXPECT_FALSE(grid_->IsUpdateLocked());

  // Changes given after the cancel run at once.
  Queue<TOutsideBRepaint>(v, RECT{});
  EXPECT_EQ(gOutsideBRuns, (Runs{"repaint(V)"}));
}

TEST_F(GridOutsideBChangeQueue, ChangeGivenWhileQueueRunsRunsAtOnce) {
  TTestGridView* v = AddTopView(u"V");
  grid_->BeginUpdate();
  Queue<TOutsideBChaining>(v);
  Queue<TOutsideBLayout>(nullptr);
  grid_->EndUpdate();
  EXPECT_EQ(gOutsideBRuns, (Runs{"chain", "repaint(V)", "layout(*)"}));
}

TEST_F(GridOutsideBChangeQueue, ChangesOfFreedViewAreDroppedOthersRun) {
  // One view listed through the child-component protocol, one that only got the grid from a level.
  auto* listed = new TTestGridView(form_);
  listed->SetName(u"Listed");
  grid_->AddChildComponent(listed);
  grid_->RootLevel()->AddLevel()->SetGridView(listed);
  TTestGridView* levelOnly = AddTopView(u"LevelOnly");
  TTestGridView* kept = AddTopView(u"Kept");

  grid_->BeginUpdate();
  Queue<TOutsideBRepaint>(listed, RECT{});
  Queue<TOutsideBRepaint>(kept, RECT{});
  Queue<TOutsideBLayout>(levelOnly);
  Queue<TOutsideBSize>(listed);
  delete listed;
  delete levelOnly;
  grid_->EndUpdate();
  EXPECT_EQ(gOutsideBRuns, (Runs{"repaint(Kept)"}));
}

}  // namespace
