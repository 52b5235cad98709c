// A tree view or a lookup tree box whose drag kind is docking: dragged by the mouse, each answers
// through its dock handlers instead of its drag ones, and the tree's press is not a node's drag.
#include <string>
#include <vector>

#include "dx/dbtree/dxdbtrel.h"
#include "dx/dbtree/tests/DbTreeFixture.h"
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
  // Presses at a client point of the control, moves well away in steps, releases.
  void DragAway(TControl* Control, POINT From) {
    clock->Advance(1000);
    const POINT start = Control->ClientToScreen(From);
    SimulateMouseDown(TSimButton::Left, start);
    Pump();
    for (int step = 1; step <= 4; ++step) {
      SimulateMouseMove(POINT{start.x + 25 * step, start.y + 30 * step});
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, POINT{start.x + 100, start.y + 120});
    Pump();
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
