// A tree view or a lookup tree box whose drag kind is docking: dragged by the mouse, each answers
// through its dock handlers instead of its drag ones, and the tree's press is not a node's drag.
#include <string>
#include <vector>

#include "dx/dbtree/dxdbtrel.h"
#include "dx/dbtree/tests/DbTreeFixture.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/win/Input.h"

class DbTreeDockDragTest : public DbTreeTest {
 protected:
  void Listen(TControl* Control, TDockDragEvents* Events) {
    Control->SetDragKind(dkDock);
    Control->SetDragMode(dmAutomatic);
    Control->OnStartDrag = [this](TObject*, TDragObject*&) { heard.push_back("start drag"); };
    Control->OnEndDrag = [this](TObject*, TObject*, int, int) { heard.push_back("end drag"); };
    Events->OnStartDock = [this, Control](TObject* Sender, TDragObject*&) {
      heard.push_back(Sender == Control ? "start dock" : "start dock of another");
    };
    Events->OnEndDock = [this, Control](TObject* Sender, TObject*, int, int) {
      heard.push_back(Sender == Control ? "end dock" : "end dock of another");
    };
  }
  // Presses at a screen point, moves to another in steps, releases there; Cancel: Esc before the
  // release.
  void DragBetween(POINT From, POINT To, bool Cancel = false) {
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, From);
    Pump();
    for (int step = 1; step <= 4; ++step) {
      SimulateMouseMove(POINT{From.x + (To.x - From.x) * step / 4 + 1, From.y + (To.y - From.y) * step / 4});
      Pump();
    }
    if (Cancel) {
      SimulateKeyPress(VK_ESCAPE);
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, To);
    Pump();
  }
  void DragAway(TControl* Control, POINT From) {
    const POINT start = Control->ClientToScreen(From);
    DragBetween(start, POINT{start.x + 100, start.y + 120});
  }

  std::vector<std::string> heard;
};

TEST_F(DbTreeDockDragTest, AMouseDragOfTheDockingTreeOrBoxRaisesItsDockHandlers) {
  Exec(u"INSERT INTO DEP VALUES (1, NULL, 'Head office', 0, NULL), (2, 1, 'Accounts', 0, NULL)");
  TdxDBTreeView* tree = Tree(FullOptions());
  tree->SetBounds(10, 10, 200, 150);
  auto* box = new TdxDBLookupTreeView(form);
  box->SetParent(form);
  box->SetBounds(250, 10, 180, 24);
  Pump();
  ASSERT_NE(tree->Items()->GetFirstNode(), nullptr);
  const RECT label = tree->Items()->GetFirstNode()->DisplayRect(true);
  struct Case {
    const char* name;
    TControl* control;
    TDockDragEvents* events;
    POINT press;
  } const cases[] = {
      {"tree, on a node's label", tree, tree, POINT{label.left + 3, (label.top + label.bottom) / 2}},
      {"lookup box, on its text", box, box, POINT{10, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Listen(c.control, c.events);
    heard.clear();
    DragAway(c.control, c.press);
    EXPECT_EQ(heard, (std::vector<std::string>{"start dock", "end dock"}));
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  EXPECT_FALSE(box->DroppedDown()) << "the press began the drag, not the drop-down";
  EXPECT_EQ(tree->Items()->GetFirstNode()->Text(), u"Head office");
}

// A node's drag given up away from the tree leaves nothing there to tell the tree it ended; a later
// drag dropped on the tree, its own docking one or another control's, must not move that node.
TEST_F(DbTreeDockDragTest, ADragDroppedOnTheTreeAfterANodesDragWasGivenUpElsewhereMovesNoNode) {
  for (int i = 1; i <= 3; ++i)
    Exec((u"INSERT INTO DEP VALUES (" + IntToStr(i) + u", 0, 'n" + IntToStr(i) + u"', 3, NULL)").c_str());
  TdxDBTreeView* tree = Tree(FullOptions(), u"0");
  tree->SetBounds(10, 10, 200, 300);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(300, 10, 100, 60);
  panel->SetDragMode(dmAutomatic);
  tree->SetDragMode(dmAutomatic);
  tree->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
  Pump();
  auto at = [tree](int Id) {
    const RECT r = Node(tree, Id)->DisplayRect(true);
    return tree->ClientToScreen(POINT{r.left + 3, (r.top + r.bottom) / 2});
  };
  struct Case {
    const char* name;
    TControl* dragged;
    std::vector<std::string> heard;
  } const cases[] = {
      {"the tree itself, docking", tree, {"start dock", "end dock"}},
      {"a panel", panel, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree->SetDragKind(dkDrag);
    DragBetween(at(3), panel->ClientToScreen(POINT{50, 30}), true);
    ASSERT_EQ(Shape(tree), "n1,n2,n3");
    heard.clear();
    if (c.dragged == tree) Listen(tree, tree);
    DragBetween(c.dragged == tree ? at(1) : panel->ClientToScreen(POINT{20, 20}), at(2));
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(Shape(tree), "n1,n2,n3");
  }
}
