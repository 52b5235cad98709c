// The in-control drag of a grid part that a hit test names, through the screen's mouse on a shown
// site: where it starts, its feedback kept across repaints, and the drag cut short by Esc or by
// the view or the grid freed under it (capture and cursor come back, nothing is left dangling).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridProbeCellTestUtil.h"

namespace site_part_drag {

using namespace grid_probe_cell;

// Drags a probe cell with simulated mouse input and judges the drag by the entries its drag object
// logs, together with the capture and the screen cursor. The fixture points this global at its own
// log and installs a factory on the probe cell's hit test, so a press on the cell leads to a
// TPartDrag. TearDown resets both, as they outlive the fixture. While the pointer is null, logging
// does nothing.
std::vector<std::string>* sitePartDragLog = nullptr;

class TPartDrag : public TcxCustomGridDragAndDropObject {
 public:
  using TcxCustomGridDragAndDropObject::TcxCustomGridDragAndDropObject;
  // This entry is how a test sees that the drag object went away with its view or grid.
  ~TPartDrag() override { Log("freed"); }
  void Init(POINT P, TcxCustomGridHitTest* AHitTest) override {
    TcxCustomGridDragAndDropObject::Init(P, AHitTest);
    Log("init " + std::to_string(P.x) + "," + std::to_string(P.y) + " code " +
        std::to_string(AHitTest->HitTestCode()));
  }
  void BeforePaint() override {
    TcxCustomGridDragAndDropObject::BeforePaint();
    Log("before paint");
  }
  void AfterPaint() override {
    TcxCustomGridDragAndDropObject::AfterPaint();
    Log("after paint");
  }
  TCursor GetDragAndDropCursor(bool) override { return crGridDrag; }
  // Accepts at every point, so a refused end comes from cancelling the drag and not from where the
  // mouse was.
  void DragAndDrop(POINT P, bool& Accepted) override {
    TcxCustomGridDragAndDropObject::DragAndDrop(P, Accepted);
    Accepted = true;
  }
  void EndDragAndDrop(bool Accepted) override {
    TcxCustomGridDragAndDropObject::EndDragAndDrop(Accepted);
    Log(Accepted ? "end accepted" : "end refused");
  }

 private:
  static void Log(const std::string& AText) {
    if (sitePartDragLog) sitePartDragLog->push_back(AText);
  }
};

class CxGridSitePartDrag : public CxGridProbeCellTest {
 protected:
  void SetUp() override {
    CxGridProbeCellTest::SetUp();
    sitePartDragLog = &log_;
    view_->cellTakesCapture = false;
    TProbeCellHitTest::dragClass = [](TcxControl* AControl) -> TcxDragAndDropObject* {
      return new TPartDrag(AControl);
    };
  }
  void TearDown() override {
    TProbeCellHitTest::dragClass = nullptr;
    sitePartDragLog = nullptr;
    CxGridProbeCellTest::TearDown();
  }
  // Pressed on the cell and moved well past the drag threshold.
  void StartDrag() {
    // Keeps this press apart in time from an earlier one, which matters when a test starts a
    // second drag at the same spot.
    clock_->Advance(1000);
    MoveTo(Site(), 30, 30);
    Down(Site(), 30, 30);
    MoveTo(Site(), 45, 36);
    MoveTo(Site(), 70, 45);
  }
  bool Contains(const std::string& AEntry) const {
    return std::find(log_.begin(), log_.end(), AEntry) != log_.end();
  }

  std::vector<std::string> log_;
};

TEST_F(CxGridSitePartDrag, PressOnThePartStartsItsDragFromThePressPoint) {
  StartDrag();
  EXPECT_TRUE(view_->Controller()->IsDragging());
  ASSERT_FALSE(log_.empty());
  // The drag begins only once the mouse has moved, yet Init gets the press point 30,30 and not
  // 45,36, the first move.
  EXPECT_EQ(log_.front(), "init 30,30 code 9901");
  EXPECT_EQ(GetCapture(), Site()->Handle());
  EXPECT_EQ(Screen->Cursor(), crGridDrag);
  Up(Site(), 70, 45);
  EXPECT_FALSE(view_->Controller()->IsDragging());
  EXPECT_TRUE(Contains("end accepted"));
  EXPECT_NE(GetCapture(), Site()->Handle());
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(CxGridSitePartDrag, APressElsewhereStartsNoDrag) {
  clock_->Advance(1000);
  MoveTo(Site(), 200, 150);
  Down(Site(), 200, 150);
  // The move is 40 across and 20 down, farther than the first step in StartDrag, so a short
  // distance cannot be why no drag starts.
  MoveTo(Site(), 240, 170);
  EXPECT_FALSE(view_->Controller()->IsDragging());
  Up(Site(), 240, 170);
  EXPECT_TRUE(log_.empty());
}

TEST_F(CxGridSitePartDrag, RepaintDuringTheDragErasesAndRedrawsTheFeedback) {
  StartDrag();
  ASSERT_TRUE(view_->Controller()->IsDragging());
  // Leaves out the entries from the start of the drag, so the first and last below belong to the
  // repaint.
  log_.clear();
  view_->ViewChanged();
  Pump();
  ASSERT_GE(log_.size(), 2u);
  EXPECT_EQ(log_.front(), "before paint");
  EXPECT_EQ(log_.back(), "after paint");
  // Ends the drag, so that the fixture is not torn down in the middle of it.
  Key(VK_ESCAPE);
}

TEST_F(CxGridSitePartDrag, EscEndsTheDragRefused) {
  StartDrag();
  ASSERT_TRUE(view_->Controller()->IsDragging());
  Key(VK_ESCAPE);
  EXPECT_FALSE(view_->Controller()->IsDragging());
  EXPECT_TRUE(Contains("end refused"));
  EXPECT_FALSE(Contains("end accepted"));
  EXPECT_NE(GetCapture(), Site()->Handle());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // The button is still down after Esc, and its release must not be taken for a drop.
  Up(Site(), 70, 45);
  EXPECT_FALSE(Contains("end accepted")) << "the release after Esc drops nothing";
}

TEST_F(CxGridSitePartDrag, FreedMidDragGivesBackCaptureAndCursor) {
  struct Case {
    const char* name;
    bool freeGrid;
  };
  for (const Case& c : {Case{"view freed", false}, Case{"grid freed", true}}) {
    SCOPED_TRACE(c.name);
    // The first pass frees the view, so the second needs a new grid, with the setting from SetUp
    // applied to the new view.
    if (!view_) {
      RemakeGrid();
      view_->cellTakesCapture = false;
    }
    log_.clear();
    StartDrag();
    ASSERT_TRUE(view_->Controller()->IsDragging());
    FreeViewAndGrid(c.freeGrid);
    EXPECT_TRUE(Contains("freed"));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // The button is still held from StartDrag; a move and a release over the form would reach a
    // drag left registered after its site is gone.
    MoveTo(form_, 100, 100);
    Up(form_, 100, 100);
    // When only the view was freed the grid is still there; it is deleted here so that RemakeGrid
    // starts with none.
    if (grid_) {
      delete grid_;
      grid_ = nullptr;
    }
  }
}

}  // namespace site_part_drag
