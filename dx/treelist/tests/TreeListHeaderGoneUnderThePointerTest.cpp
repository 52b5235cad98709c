// A header or band the user holds down or drags goes away (freed, hidden or moved by the program)
// before the button comes up: the release clicks, moves or sorts nothing else.
#include <map>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

// Changes the columns or bands of a list while the mouse button is held on one of them, then
// releases and checks that the others are untouched. Each round builds a new list, presses or
// drags the item at index 1 (B), applies one change, pumps and lets the button up. The three
// column tests that take their changes from kChanges run the same four through a click, a drag and
// a sizing. Two more tests cover handlers that delete their own column, and bands. Names rather
// than indexes identify what was hit, since the changes shift indexes.
class TreeListHeaderGone : public DxTreeListTest {
 protected:
  // Columns A, B, C of 100 pixels in one band; automatic sorting.
  TTestTreeList* MakeList() {
    TTestTreeList* tl = MakeColumnsABC();
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort);
    // Appends instead of assigning, so a second click shows up as "BB" and a click on no column as
    // "nil".
    tl->OnColumnClick = [this](TObject*, TdxTreeListColumn* C) {
      clicked_ += C ? StringToUtf8(C->Name()) : "nil";
    };
    Pump();
    return tl;
  }
  static POINT HeaderPoint(TTestTreeList* tl, int Column, int DX = 0) {
    const RECT r = DrawInfo(tl).FindHeader(Column)->Rect;
    return ToScreen(tl, (r.left + r.right) / 2 + DX, (r.top + r.bottom) / 2);
  }
  // Text for failure messages, covering hidden columns as well.
  static std::string Sorts(TTestTreeList* tl) {
    std::string s;
    for (int i = 0; i < tl->GetColumnCount(); ++i)
      s += StringToUtf8(tl->GetColumn(i)->Name()) + "=" + std::to_string(tl->GetColumn(i)->Sorted()) + " ";
    return s;
  }
  // Walks the visible positions and maps each to its absolute index, so a hidden column is left
  // out: with B hidden the result is "AC".
  static std::string Order(TTestTreeList* tl) {
    std::string s;
    for (int i = 0; i < tl->GetVisibleColumnCount(); ++i)
      s += StringToUtf8(tl->GetColumn(tl->GetAbsoluteColumnIndex(i))->Name());
    return s;
  }
  // Lives as long as the fixture, not the round, so a test that reads it must clear it for each
  // change.
  std::string clicked_;
};

struct Change {
  const char* name;
  std::function<void(TTestTreeList*)> apply;
  const char* order;  // the shown columns after the change
};

// Indexes refer to the starting order A, B, C. Moving index 1 to index 2 therefore gives "ACB".
const Change kChanges[] = {
    {"pressed column freed", [](TTestTreeList* tl) { delete tl->GetColumn(1); }, "AC"},
    {"pressed column hidden", [](TTestTreeList* tl) { tl->GetColumn(1)->SetVisible(false); }, "AC"},
    {"column before it freed", [](TTestTreeList* tl) { delete tl->GetColumn(0); }, "BC"},
    {"pressed column moved last", [](TTestTreeList* tl) { tl->GetColumn(1)->SetIndex(2); }, "ACB"},
};

TEST_F(TreeListHeaderGone, ReleaseAfterThePressedHeaderChangedClicksNoOtherColumn) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    clicked_.clear();
    TTestTreeList* tl = MakeList();
    // Fixed before the change, so the release comes at the same screen spot even when another
    // header has slid under it. With 100-pixel columns B is pressed 150 pixels in; once B or A is
    // freed, C covers 100 to 200 and lies there.
    const POINT at = HeaderPoint(tl, 1);
    SimulateMouseDown(TSimButton::Left, at);
    Pump();
    c.apply(tl);
    Pump();
    SimulateMouseUp(TSimButton::Left, at);
    Pump();
    EXPECT_EQ(Order(tl), c.order);
    // Either the release is no click at all, or it clicks the column it was pressed on.
    EXPECT_TRUE(clicked_.empty() || clicked_ == "B") << clicked_;
    // Uses the present count and looks at names, because B may be gone or have another index by
    // now.
    for (int i = 0; i < tl->GetColumnCount(); ++i) {
      TdxTreeListColumn* col = tl->GetColumn(i);
      if (col->Name() != u"B") {
        EXPECT_EQ(col->Sorted(), csNone) << Sorts(tl);
      }
    }
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_TRUE(ScreenIsRepainted(tl));
  }
}

TEST_F(TreeListHeaderGone, DropAfterTheDraggedHeaderChangedMovesNoOtherColumn) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeList();
    const POINT from = HeaderPoint(tl, 1);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    // Offsets count from the press point, not from the last move. The pointer ends 60 pixels left
    // of B's middle, over A's header.
    for (int dx : {10, 20, 40, 60}) {
      SimulateMouseMove({from.x - dx, from.y});
      Pump();
    }
    // The change must hit a drag already under way; without one the round would only repeat the
    // click test.
    ASSERT_EQ(tl->State(), tsColumnDragging);
    c.apply(tl);
    Pump();
    // Read after the change, so the drop aims at the panel as it is now laid out.
    const RECT panel = DrawInfo(tl).Areas.HeaderPanel;
    // Five pixels from the left edge is the front of the first column, where a wrongly remembered
    // column would visibly change the order.
    const POINT drop = ToScreen(tl, 5, (panel.top + panel.bottom) / 2);
    SimulateMouseMove(drop);
    Pump();
    SimulateMouseUp(TSimButton::Left, drop);
    Pump();
    // Nothing but B itself may have gone to the front.
    const std::string order = Order(tl);
    // B may stay or move, so it is taken out of both strings before comparing. A final "BAC" and
    // an expected "ACB" both become "AC", while "CA" would fail.
    std::string withoutB = order;
    std::erase(withoutB, 'B');
    std::string expectedWithoutB = c.order;
    std::erase(expectedWithoutB, 'B');
    EXPECT_EQ(withoutB, expectedWithoutB) << order;
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_TRUE(ScreenIsRepainted(tl));
  }
}

TEST_F(TreeListHeaderGone, SizingEndedAfterTheSizedColumnChangedSizesNoOtherColumn) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeList();
    const RECT r = DrawInfo(tl).FindHeader(1)->Rect;
    // Starting value, one pixel inside the right border, kept if the probe below finds no edge.
    // The state check after the move then shows whether sizing began.
    POINT edge = ToScreen(tl, r.right - 1, (r.top + r.bottom) / 2);
    for (int x = r.right - 4; x <= r.right + 2; ++x)
      if (tl->GetHitKindAt(x, (r.top + r.bottom) / 2) == tlhHeaderEdge) {
        edge = ToScreen(tl, x, (r.top + r.bottom) / 2);
        break;
      }
    SimulateMouseDown(TSimButton::Left, edge);
    Pump();
    SimulateMouseMove({edge.x + 30, edge.y});
    Pump();
    ASSERT_EQ(tl->State(), tsColumnSizing);
    std::map<std::string, int> widths;
    c.apply(tl);
    Pump();
    // Measured after the change and before the release, so widths that the change itself altered
    // aren't blamed on the release.
    for (int i = 0; i < tl->GetColumnCount(); ++i)
      widths[StringToUtf8(tl->GetColumn(i)->Name())] = tl->GetColumn(i)->Width();
    SimulateMouseUp(TSimButton::Left, {edge.x + 30, edge.y});
    Pump();
    for (int i = 0; i < tl->GetColumnCount(); ++i) {
      const std::string name = StringToUtf8(tl->GetColumn(i)->Name());
      // B is the column being sized and may keep its new width; the others must match to the
      // pixel.
      if (name != "B") {
        EXPECT_EQ(tl->GetColumn(i)->Width(), widths[name]) << name;
      }
    }
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_TRUE(ScreenIsRepainted(tl));
  }
}

// A click or drag handler that frees the very column it is told about (a program rebuilding its
// columns): the click, the sorting and the drag that follow leave the freed column alone.
TEST_F(TreeListHeaderGone, AHandlerFreeingItsColumnEndsTheGestureWithoutIt) {
  struct Handler {
    const char* name;
    bool drag;  // fired by a drag of B's header, else by a click on it
    std::function<void(TTestTreeList*)> arm;
  };
  const Handler handlers[] = {
      {"OnColumnClick", false,
       [](TTestTreeList* tl) { tl->OnColumnClick = [](TObject*, TdxTreeListColumn* C) { delete C; }; }},
      {"OnColumnSorting", false,
       [](TTestTreeList* tl) {
         // The handler deletes the column while the list is still in the middle of the click,
         // before the sort it announces.
         tl->OnColumnSorting = [](TObject*, TdxTreeListColumn* C, bool&) { delete C; };
       }},
      {"OnStartHeaderDragging", true,
       [](TTestTreeList* tl) {
         tl->OnStartHeaderDragging = [](TObject*, TdxTreeListColumn* C) { delete C; };
       }},
      {"OnDragOverHeader", true,
       [](TTestTreeList* tl) {
         tl->OnDragOverHeader = [](TObject*, TdxTreeListColumn* C, POINT, bool&) { delete C; };
       }},
  };
  for (const Handler& h : handlers) {
    SCOPED_TRACE(h.name);
    TTestTreeList* tl = MakeList();
    h.arm(tl);
    const POINT from = HeaderPoint(tl, 1);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    // Stays at the press point for a click, so press and release coincide. For a drag it follows
    // the last move and the release comes 40 pixels to the left.
    POINT to = from;
    if (h.drag) {
      for (int dx : {10, 20, 40}) {
        to = {from.x - dx, from.y};
        SimulateMouseMove(to);
        Pump();
      }
    }
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
    // Shows that the handler did run, as nothing else in the round deletes B.
    EXPECT_EQ(tl->FindColumnByName(u"B"), nullptr);
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(ScreenIsRepainted(tl));
  }
}

// The same for bands: a band pressed or dragged that is freed or moved before the release.
TEST_F(TreeListHeaderGone, ReleaseAfterThePressedBandChangedClicksOrMovesNoOtherBand) {
  const std::pair<const char*, std::function<void(TTestTreeList*)>> changes[] = {
      {"pressed band freed", [](TTestTreeList* tl) { delete tl->Bands()->Items(1); }},
      {"band before it freed", [](TTestTreeList* tl) { delete tl->Bands()->Items(0); }},
      {"pressed band moved last", [](TTestTreeList* tl) { tl->Bands()->Items(1)->SetIndex(2); }},
  };
  for (bool drag : {false, true}) {
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(testing::Message() << name << (drag ? ", dragged" : ", pressed"));
      TTestTreeList* tl = MakeThreeBands();
      std::string clicked;
      // Collects captions in a string local to the round, so nothing carries over from the
      // previous one.
      tl->OnBandClick = [&](TObject*, TdxTreeListBand* B) {
        clicked += B ? StringToUtf8(B->Caption()) : "nil";
      };
      const RECT band = DrawInfo(tl).Bands.at(1).Rect;
      const POINT from = ToScreen(tl, (band.left + band.right) / 2, (band.top + band.bottom) / 2);
      SimulateMouseDown(TSimButton::Left, from);
      Pump();
      POINT at = from;
      if (drag) {
        // Moves left in growing steps from B's middle, enough to turn the press into a band drag,
        // which the check below insists on.
        for (int dx : {10, 20, 60, 100}) {
          at = {from.x - dx, from.y};
          SimulateMouseMove(at);
          Pump();
        }
        ASSERT_EQ(tl->State(), tsBandDragging);
      }
      change(tl);
      Pump();
      // Taken after the change and before the release, so the comparison below sees only what the
      // release did.
      std::string before;
      for (int i = 0; i < tl->Bands()->Count(); ++i) before += StringToUtf8(tl->Bands()->Items(i)->Caption());
      SimulateMouseUp(TSimButton::Left, at);
      Pump();
      std::string after;
      for (int i = 0; i < tl->Bands()->Count(); ++i) after += StringToUtf8(tl->Bands()->Items(i)->Caption());
      // Only the order of the other bands counts: "ABC" before and "BAC" after are equal once B is
      // removed. If B was freed, erasing it changes nothing.
      std::string beforeWithoutB = before, afterWithoutB = after;
      std::erase(beforeWithoutB, 'B');
      std::erase(afterWithoutB, 'B');
      EXPECT_EQ(afterWithoutB, beforeWithoutB) << after;
      EXPECT_TRUE(clicked.empty() || clicked == "B") << clicked;
      EXPECT_EQ(tl->State(), tsNormal);
      EXPECT_TRUE(ScreenIsRepainted(tl));
    }
  }
}

}  // namespace
