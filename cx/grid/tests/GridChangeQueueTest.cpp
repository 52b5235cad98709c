// The grid's change queue seen from a caller: a master's layout against its pattern detail's, brackets
// ended and cancelled at different depths, changes given while the queue runs and changes of views
// freed while they wait.
#include <string>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Each run is written down as "<kind>(<view name or *>)".
std::vector<std::string> gQueuedRuns;

std::string QueuedViewTag(TcxCustomGridView* AView) {
  return AView ? StringToUtf8(AView->Name()) : std::string("*");
}

class TQueuedLayout : public TcxGridLayoutChange {
 public:
  using TcxGridLayoutChange::TcxGridLayoutChange;
  void Execute() override { gQueuedRuns.push_back("layout(" + QueuedViewTag(GridView) + ")"); }
};

class TQueuedSize : public TcxGridSizeChange {
 public:
  explicit TQueuedSize(TcxCustomGridView* AView) : TcxGridSizeChange(AView) {}
  void Execute() override { gQueuedRuns.push_back("size(" + QueuedViewTag(GridView) + ")"); }
};

class TQueuedRepaint : public TcxGridViewChange {
 public:
  TQueuedRepaint(TcxCustomGridView* AView, const RECT& R) : TcxGridViewChange(AView, R) {}
  void Execute() override { gQueuedRuns.push_back("repaint(" + QueuedViewTag(GridView) + ")"); }
};

// Hands another change to the grid while the queue runs.
class TQueueChaining : public TcxGridViewChange {
 public:
  explicit TQueueChaining(TcxCustomGridView* AView) : TcxGridViewChange(AView, RECT{}) {}
  void Execute() override {
    gQueuedRuns.push_back("chain");
    Control->AddChange(std::make_unique<TQueuedRepaint>(GridView, RECT{}));
  }
};

class GridChangeQueue : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    gQueuedRuns.clear();
  }
  void TearDown() override {
    gQueuedRuns.clear();
    CxGridTest::TearDown();
  }
  template <class T, class... A>
  void Queue(A&&... Args) {
    grid_->AddChange(std::make_unique<T>(std::forward<A>(Args)...));
  }
  using Runs = std::vector<std::string>;
};

TEST_F(GridChangeQueue, DetailLayoutGivesWayToLaterMasterLayout) {
  TcxGridLevel* masterLevel = nullptr;
  TTestGridView* master = AddTopView(u"Master", &masterLevel);
  auto* detail = new TTestGridView(form_);
  detail->SetName(u"Detail");
  masterLevel->AddLevel()->SetGridView(detail);
  grid_->BeginUpdate();
  Queue<TQueuedLayout>(detail);
  Queue<TQueuedLayout>(master);
  grid_->EndUpdate();
  EXPECT_EQ(gQueuedRuns, (Runs{"layout(Master)"}));

  gQueuedRuns.clear();
  grid_->BeginUpdate();
  Queue<TQueuedLayout>(master);
  Queue<TQueuedLayout>(detail);
  grid_->EndUpdate();
  EXPECT_EQ(gQueuedRuns, (Runs{"layout(Master)", "layout(Detail)"})) << "a master never gives way to its detail";
}

TEST_F(GridChangeQueue, CancelDiscardsOnlyAtOutermostLevelAndUnbalancedCallsAreIgnored) {
  TTestGridView* v = AddTopView(u"V");
  grid_->EndUpdate();
  grid_->CancelUpdate();
  EXPECT_EQ(grid_->UpdateLockCount(), 0);

  // Inner cancel, outer end: the queue still runs.
  grid_->BeginUpdate();
  grid_->BeginUpdate();
  Queue<TQueuedRepaint>(v, RECT{});
  grid_->CancelUpdate();
  EXPECT_TRUE(gQueuedRuns.empty());
  grid_->EndUpdate();
  EXPECT_EQ(gQueuedRuns, (Runs{"repaint(V)"}));

  // Inner end, outer cancel: nothing runs, the queue is empty afterwards.
  gQueuedRuns.clear();
  grid_->BeginUpdate();
  grid_->BeginUpdate();
  Queue<TQueuedRepaint>(v, RECT{});
  Queue<TQueuedLayout>(nullptr);
  grid_->EndUpdate();
  grid_->CancelUpdate();
  EXPECT_TRUE(gQueuedRuns.empty());
  EXPECT_EQ(grid_->QueuedChangeCount(), 0);
  EXPECT_FALSE(grid_->IsUpdateLocked());

  // Changes given after the cancel run at once.
  Queue<TQueuedRepaint>(v, RECT{});
  EXPECT_EQ(gQueuedRuns, (Runs{"repaint(V)"}));
}

TEST_F(GridChangeQueue, ChangeGivenWhileQueueRunsRunsAtOnce) {
  TTestGridView* v = AddTopView(u"V");
  grid_->BeginUpdate();
  Queue<TQueueChaining>(v);
  Queue<TQueuedLayout>(nullptr);
  grid_->EndUpdate();
  EXPECT_EQ(gQueuedRuns, (Runs{"chain", "repaint(V)", "layout(*)"}));
}

TEST_F(GridChangeQueue, ChangesOfFreedViewAreDroppedOthersRun) {
  // One view listed through the child-component protocol, one that only got the grid from a level.
  auto* listed = new TTestGridView(form_);
  listed->SetName(u"Listed");
  grid_->AddChildComponent(listed);
  grid_->RootLevel()->AddLevel()->SetGridView(listed);
  TTestGridView* levelOnly = AddTopView(u"LevelOnly");
  TTestGridView* kept = AddTopView(u"Kept");

  grid_->BeginUpdate();
  Queue<TQueuedRepaint>(listed, RECT{});
  Queue<TQueuedRepaint>(kept, RECT{});
  Queue<TQueuedLayout>(levelOnly);
  Queue<TQueuedSize>(listed);
  delete listed;
  delete levelOnly;
  grid_->EndUpdate();
  EXPECT_EQ(gQueuedRuns, (Runs{"repaint(Kept)"}));
}

}  // namespace
