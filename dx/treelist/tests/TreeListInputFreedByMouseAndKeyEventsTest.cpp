// The framework's mouse and key events of a tree list (OnMouseDown, OnMouseMove, OnMouseUp, OnClick,
// OnDblClick, OnKeyDown, OnKeyPress) free the list with its form: the gesture that fired them ends
// without touching it, and the mouse capture is not left behind.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/win/Focus.h"

namespace {

// Lets an event handler destroy the form, and the list with it, in the middle of a mouse or key
// gesture. Each round builds a new list, attaches one handler that calls FreeOnce, plays the
// gesture and waits for late messages. A null list_ then shows that the handler ran, and the mouse
// rounds also check that no window still holds the capture. The last test reaches the same
// situation through OnEdited, when a press closes the open editor.
class TreeListInputFreedByMouseAndKeyEvents : public TreeListOnScreen {
 protected:
  // A handler may fire more than once in a gesture, and the end of a round calls this too. The
  // check makes later calls do nothing, which relies on list_ being null once the form is freed.
  void FreeOnce() {
    if (list_) FreeForm();
  }
};

TEST_F(TreeListInputFreedByMouseAndKeyEvents, TheGestureEndsCleanly) {
  enum class TEvent { MouseDown, MouseMove, MouseUp, Click, DblClick, KeyDown, KeyPress };
  enum class TWhere { Cell, Header, Button, Below };
  struct TCase {
    const char* Name;
    TEvent Event;
    TWhere Where;
    // Sends a second click at the same point, with no clock advance in between.
    bool Double;
  };
  const TCase cases[] = {
      {"OnMouseDown, cell", TEvent::MouseDown, TWhere::Cell, false},
      {"OnMouseDown, header", TEvent::MouseDown, TWhere::Header, false},
      {"OnMouseMove, cell", TEvent::MouseMove, TWhere::Cell, false},
      {"OnMouseUp, cell", TEvent::MouseUp, TWhere::Cell, false},
      {"OnMouseUp, header", TEvent::MouseUp, TWhere::Header, false},
      {"OnMouseUp, expand button", TEvent::MouseUp, TWhere::Button, false},
      {"OnClick, cell", TEvent::Click, TWhere::Cell, false},
      {"OnDblClick, cell", TEvent::DblClick, TWhere::Cell, true},
      {"OnDblClick, below the rows", TEvent::DblClick, TWhere::Below, true},
      {"OnMouseUp, second click of a double click", TEvent::MouseUp, TWhere::Cell, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeList(2, 3, 100, [](TOnScreenTreeList* tl) {
      tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ImmediateEditor);
      // The child gives row 0 the expand button that the Button case clicks.
      tl->GetItem(0)->AddChild()->SetString(0, u"child");
    });
    RECT cell{}, last{};
    list_->GetCellRect(list_->GetItem(1), 1, cell);
    list_->GetNodeRect(list_->GetItem(2), last);
    POINT p{};
    switch (c.Where) {
      case TWhere::Cell: p = At((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2); break;
      // The cell belongs to row 1, so the point goes up one row height and 5 pixels more. With row
      // tops at 20 and 40 that is 40 - 20 - 5 = 15, just above row 0.
      case TWhere::Header: p = At(cell.left + 10, cell.top - (cell.bottom - cell.top) - 5); break;
      case TWhere::Button: p = NodeButtonPoint(list_, list_->GetItem(0)); break;
      case TWhere::Below: p = At(40, last.bottom + 20); break;
    }
    switch (c.Event) {
      case TEvent::MouseDown: list_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { FreeOnce(); }; break;
      case TEvent::MouseMove: list_->OnMouseMove = [this](TObject*, TShiftState, int, int) { FreeOnce(); }; break;
      case TEvent::MouseUp: list_->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { FreeOnce(); }; break;
      case TEvent::Click: list_->OnClick = [this](TObject*) { FreeOnce(); }; break;
      case TEvent::DblClick: list_->OnDblClick = [this](TObject*) { FreeOnce(); }; break;
      // The two key events are not in the table; the loop after this one covers them.
      default: break;
    }
    // Keeps this round's click from pairing with the previous round's.
    clock_->Advance(GetDoubleClickTime() + 100);
    // For OnMouseMove this move can already free the list; the click that follows must cope with
    // that.
    SimulateMouseMove(p);
    Pump();
    SimulateClick(TSimButton::Left, p);
    if (c.Double) SimulateClick(TSimButton::Left, p);
    Pump();
    // Twice the double-click time leaves room for work that a click puts off.
    Wait(GetDoubleClickTime() * 2);
    EXPECT_EQ(nullptr, list_) << "the handler ran";
    EXPECT_EQ(nullptr, GetCapture());
    FreeOnce();
  }
  for (TEvent event : {TEvent::KeyDown, TEvent::KeyPress}) {
    for (UINT key : {UINT(VK_DOWN), UINT(VK_F2), UINT('A'), UINT(VK_RETURN), UINT(VK_ESCAPE)}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(event)) + " key " + std::to_string(key));
      MakeList(2, 3, 100, [](TOnScreenTreeList* tl) {
        tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch | dxtlox::EnterShowEditor);
      });
      if (event == TEvent::KeyDown) {
        list_->OnKeyDown = [this](TObject*, WORD&, TShiftState) { FreeOnce(); };
      } else {
        list_->OnKeyPress = [this](TObject*, Char&) { FreeOnce(); };
      }
      // Enter opens the editor instead of reaching OnKeyPress.
      const bool typesChar = key == 'A' || key == VK_ESCAPE;
      Key(key);
      Wait(100);
      // Down, F2 and Enter are not expected to reach OnKeyPress, so in those rounds the list may
      // survive and only the call below frees it.
      if (event == TEvent::KeyDown || typesChar) {
        EXPECT_EQ(nullptr, list_);
      }
      FreeOnce();
    }
  }
}

TEST_F(TreeListInputFreedByMouseAndKeyEvents, APressThatClosesTheEditorEndsWhenOnEditedFreesTheList) {
  for (TSimButton button : {TSimButton::Left, TSimButton::Right}) {
    for (bool header : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(button)) + (header ? " header" : " row"));
      MakeList(2, 3, 100);
      list_->OnEdited = [this](TObject*, TdxTreeListNode*) { FreeOnce(); };
      RECT cell{};
      list_->GetCellRect(list_->GetItem(2), 1, cell);
      // The header point uses a fixed height near the top of the list, the row point a spot in row
      // 2, away from the edited cell.
      const POINT p = header ? At(cell.left + 10, 5) : At(cell.left + 10, cell.top + 5);
      OpenEditor();
      ASSERT_TRUE(EditorShown());
      // Changes the text, so that the press which closes the editor has an edit to save and
      // OnEdited fires.
      Type(u"q");
      clock_->Advance(GetDoubleClickTime() + 100);
      SimulateClick(button, p);
      Pump();
      Wait(GetDoubleClickTime() * 2);
      EXPECT_EQ(nullptr, list_);
      EXPECT_EQ(nullptr, GetCapture());
      FreeOnce();
    }
  }
}

}  // namespace
