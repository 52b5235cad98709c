// A drag the tree list started (a header, a band, a node) ends with the tree list: freed, its
// form hidden or its owner freed, the cursor and the mouse come back as they were before it.
#include <memory>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxTLDragEndedByItsControlTest : public DxTreeListTest {
 public:
  // Pumps after the move so that its messages are handled before the next step reads the cursor or
  // the capture.
  static void Move(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
};

enum class TTLDragEnding { ControlFreed, FormHidden, OwnerFreed };

}  // namespace

TEST_F(DxTLDragEndedByItsControlTest, TheCursorAndTheMouseComeBack) {
  struct TDrag {
    const char* Name;
    std::function<POINT(TTestTreeList*)> Press;
    // True where the drag needs the control's automatic drag mode; header and band drags start
    // without it.
    bool Framework;
  };
  auto inPanel = [](TTestTreeList* tl, const RECT& r) { return ToScreen(tl, 40, (r.top + r.bottom) / 2); };
  const TDrag drags[] = {
      {"header", [&](TTestTreeList* tl) { return inPanel(tl, DrawInfo(tl).Areas.HeaderPanel); }, false},
      {"band", [&](TTestTreeList* tl) { return inPanel(tl, DrawInfo(tl).Areas.BandPanel); }, false},
      {"node",
       [&](TTestTreeList* tl) {
         RECT r;
         tl->GetCellRect(tl->GetItem(0), 0, r);
         return ToScreen(tl, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
       },
       true},
  };
  const std::pair<TTLDragEnding, const char*> endings[] = {{TTLDragEnding::ControlFreed, "tree list freed"},
                                                          {TTLDragEnding::FormHidden, "form hidden"},
                                                          {TTLDragEnding::OwnerFreed, "owner freed"}};
  for (const TDrag& drag : drags) {
    // Each of the three drags meets each of the three endings, nine runs, every one with a new
    // tree list.
    for (auto [ending, endingName] : endings) {
      const std::string what = std::string(drag.Name) + " drag, " + endingName;
      TTestTreeList* tl = MakeThreeBands();
      if (drag.Framework) tl->SetDragMode(dmAutomatic);
      auto owner = std::make_unique<TComponent>(nullptr);
      // The tree list gets an owner apart from its form, so that OwnerFreed can free it while the
      // form stays.
      tl->Owner()->RemoveComponent(tl);
      owner->InsertComponent(tl);
      TCustomForm* form = forms_.back();
      const POINT from = drag.Press(tl);
      // The pointer rests on the start point before the cursors are read, so the later comparison
      // is with the shape shown there without a drag.
      Move(from);
      const HCURSOR shownBefore = GetCursor();
      const TCursor screenBefore = Screen->Cursor();
      SimulateMouseDown(TSimButton::Left, from);
      SimulateMouseMove(POINT{from.x + 10, from.y});
      Pump();
      Move(POINT{from.x + 10, from.y + 200});  // off the panels: a header or band would go
      // Without a capture and a changed cursor here, the checks after the ending would pass even
      // if no drag had begun.
      ASSERT_NE(GetCapture(), nullptr) << what;
      ASSERT_NE(GetCursor(), shownBefore) << what << ": the drag shows a cursor of its own";

      switch (ending) {
        case TTLDragEnding::ControlFreed: delete tl; break;
        case TTLDragEnding::FormHidden: form->Hide(); break;
        case TTLDragEnding::OwnerFreed: owner.reset(); break;
      }
      // tl may be freed by now, so the rest uses only the form, the owner and values saved
      // earlier.
      Pump();
      EXPECT_EQ(Screen->Cursor(), screenBefore) << what;
      EXPECT_EQ(GetCursor(), shownBefore) << what;
      EXPECT_EQ(GetCapture(), nullptr) << what;
      EXPECT_EQ(DragObject(), nullptr) << what;
      // The button was still held during the checks above; releasing it must not bring a capture
      // back, and the next run starts with it up.
      SimulateMouseUp(TSimButton::Left, POINT{from.x + 10, from.y + 200});
      Pump();
      EXPECT_EQ(GetCapture(), nullptr) << what;
      // Leaves no pointer to the deleted form in forms_.
      std::erase(forms_, form);
      delete form;
      // Does nothing after OwnerFreed, where the pointer is already empty.
      owner.reset();
      Pump();
    }
  }
}
