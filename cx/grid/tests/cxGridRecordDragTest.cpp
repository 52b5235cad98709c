// Objects dragged over a people view of thirty rows (ten shown) and records dragged out of it:
// scrolling at the top and bottom rows on the virtual clock, the highlighted and focused record
// under the object.
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"
#include "platform/forms/ExtCtrls.h"

class CxGridRecordDragTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    CxGridControllerTest::SetUp();
    form_->SetBounds(100, 100, 500, 300);
    source_ = Add<TPanel>(form_, 400, 10, 60, 60);
    source_->SetDragMode(dmAutomatic);
    view_->Site()->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
    Pump();
  }
  // Picks the panel up and carries it over the site's row ARow (0 = the top one shown).
  void StartDrag() {
    Down(source_, 10, 10);
    MoveTo(source_, 20, 20);
  }
  void OverRow(int ARow) {
    over_ = POINT{40, TFixedRowsViewInfo::kHeaderHeight + ARow * 20 + 10};
    MoveTo(view_->Site(), over_.x, over_.y);
  }
  void Drop() { Up(view_->Site(), over_.x, over_.y); }
  int Top() { return Controller()->TopRecordIndex(); }

  TPanel* source_ = nullptr;
  POINT over_{0, 0};
};

TEST_F(CxGridRecordDragTest, HoldingAnObjectOverTheLastOrFirstRowScrollsEveryTwentyMilliseconds) {
  StartDrag();
  OverRow(4);
  EXPECT_FALSE(Controller()->IsDragScrolling()) << "a middle row scrolls nothing";
  OverRow(9);
  ASSERT_TRUE(Controller()->IsDragScrolling());
  Advance(100);
  EXPECT_EQ(Top(), 5) << "one record every 20 ms";
  OverRow(0);
  Advance(60);
  EXPECT_EQ(Top(), 2) << "the top row scrolls back";
  MoveTo(source_, 30, 30);
  EXPECT_FALSE(Controller()->IsDragScrolling()) << "leaving the view stops it";
  Advance(100);
  EXPECT_EQ(Top(), 2);
  Up(source_, 30, 30);
}

TEST_F(CxGridRecordDragTest, TheRecordUnderTheObjectIsHighlightedAndFocusedAsTheOptionsSay) {
  view_->OptionsBehavior()->SetDragScrolling(false);
  struct Case {
    const char* name;
    bool highlighting;
    TcxGridDragFocusing focusing;
    int highlightedWhileOver;  // -1: none
    int focusedWhileOver;
    int focusedAfterDrop;
  };
  const Case cases[] = {
      {"highlighting only", true, dfNone, 3, 0, 0},
      {"focusing while over", false, dfDragOver, -1, 3, 3},
      {"focusing on the drop", false, dfDragDrop, -1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->OptionsBehavior()->SetDragHighlighting(c.highlighting);
    view_->OptionsBehavior()->SetDragFocusing(c.focusing);
    Controller()->FocusRecord(0);
    StartDrag();
    OverRow(3);
    TcxCustomGridRecord* highlighted = Controller()->DragHighlightedRecord();
    EXPECT_EQ(highlighted ? highlighted->Index() : -1, c.highlightedWhileOver);
    EXPECT_EQ(FocusedRow(), c.focusedWhileOver);
    Drop();
    EXPECT_EQ(FocusedRow(), c.focusedAfterDrop);
    EXPECT_EQ(Controller()->DragHighlightedRecord(), nullptr) << "the drag's end clears the highlight";
  }
}

// A record dragged out of an automatic-drag people view (the real table layout) onto a panel that
// takes any drag, the whole gesture waiting in the queue before anything handles it.
class CxGridRecordDragOutTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    form_->SetBounds(100, 100, 600, 300);
    ShowPlainRows(90, 90, 90, 300, 240);
    view_->SetDragMode(dmAutomatic);
    target_ = Add<TPanel>(form_, 400, 60, 150, 100);
    target_->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
    target_->OnDragDrop = [this](TObject* Sender, TObject* Source, int X, int Y) {
      std::string surname;
      if (auto* site = dynamic_cast<TcxGridSite*>(Source)) {
        auto* view = static_cast<TcxGridTableView*>(site->GridView());
        TcxCustomGridRecord* record = view->Controller()->FocusedRecord();
        if (record) surname = StringToUtf8(VarToStr(record->Values(Column(u"SURNAME")->Index())));
      }
      drops_.push_back({Sender, Source, POINT{X, Y}, surname});
    };
    Pump();
  }
  POINT CellCentre(int ARow) {
    auto* rows = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo();
    const RECT r = rows->Items(ARow)->GetBoundsForItem(Column(u"SURNAME"));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // A press on row ARow's surname, then moves and a release at APoint of AOver, all queued at once.
  void QueuedGesture(int ARow, TControl* AOver, POINT APoint) {
    const POINT press = At(view_->Site(), CellCentre(ARow).x, CellCentre(ARow).y);
    const POINT release = At(AOver, APoint.x, APoint.y);
    clock_->Advance(1000);  // no double click with an earlier press
    SimulateMouseDown(TSimButton::Left, press);
    SimulateMouseMove(POINT{(press.x + release.x) / 2, (press.y + release.y) / 2});
    SimulateMouseMove(release);
    SimulateMouseUp(TSimButton::Left, release);
    Pump();
  }
  int FocusedRecordIndex() { return view_->Controller()->FocusedRecordIndex(); }

  struct TDrop {
    TObject* target;
    TObject* source;
    POINT at;
    std::string surname;  // the focused record's, read through the source
  };
  TPanel* target_ = nullptr;
  std::vector<TDrop> drops_;
};

TEST_F(CxGridRecordDragOutTest, AQueuedDragOutDropsTheRecordOnTheTarget) {
  QueuedGesture(3, target_, POINT{30, 40});
  ASSERT_EQ(drops_.size(), 1u) << "the release over the panel drops";
  EXPECT_EQ(drops_[0].target, target_);
  EXPECT_EQ(drops_[0].source, view_->Site()) << "the view's site is the source the target sees";
  EXPECT_EQ(drops_[0].at.x, 30);
  EXPECT_EQ(drops_[0].at.y, 40);
  EXPECT_EQ(drops_[0].surname, "Zotov") << "the pressed record is focused and readable through the source";
  EXPECT_FALSE(view_->Site()->Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CxGridRecordDragOutTest, AReleaseInsideTheThresholdIsAClickNotADrop) {
  const POINT centre = CellCentre(2);
  QueuedGesture(2, view_->Site(), POINT{centre.x + 2, centre.y + 1});
  EXPECT_TRUE(drops_.empty());
  EXPECT_EQ(FocusedRecordIndex(), 2) << "the click focuses the record";
  EXPECT_FALSE(view_->Site()->Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
}
