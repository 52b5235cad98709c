// An editor whose inner list box hands it a key, a character or a click, and whose handler of that
// event frees the editor with the list in it (a choice that closes what the list belongs to).
#include <gtest/gtest.h>

#include <utility>

#include "cx/foundation/cxListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_inner_list_freed_host {

// Frees an editor from inside an event that its inner list box has just raised or passed on, and
// checks that the handler ran. The editor owns the list, so both are gone when control returns to
// the code that raised the event. Each pass builds a new editor, hooks one event to a helper that
// deletes it, plays the input that raises the event and then lets time pass. The first test covers
// keys, clicks and moves over the list; the second covers Tab, the focus leaving and the mouse
// entering or leaving, with another editor present to take the focus.
class TFreedListHost : public TcxContainer {
 public:
  explicit TFreedListHost(TComponent* AOwner) : TcxContainer(AOwner) {
    List = new TcxInnerListBox(this);
    List->SetContainer(this);
    List->SetParent(this);
    List->SetAlign(alClient);
    SetInnerControl(List);
  }
  TcxInnerListBox* List;
};

class CxInnerListBoxHostFreed : public CxShownFormTest {};

TEST_F(CxInnerListBoxHostFreed, TheListGoesWithItsEditorFromEachHandedEvent) {
  // The trace prints a route as its number, counted from 0, so a failure under 3 is ClickItem.
  enum Route {
    KeyDownEnter,
    KeyPressEnter,
    KeyUpEnter,
    ClickItem,
    DoubleClickItem,
    MouseDownOnItem,
    MouseUpOnItem,
    MouseMoveOverItem,
    ListsOwnClick,
    ListsOwnDoubleClick
  };
  for (Route route : {KeyDownEnter, KeyPressEnter, KeyUpEnter, ClickItem, DoubleClickItem, MouseDownOnItem,
                      MouseUpOnItem, MouseMoveOverItem, ListsOwnClick, ListsOwnDoubleClick}) {
    SCOPED_TRACE(route);
    auto* host = Add<TFreedListHost>(form_, 10, 10, 200, 160);
    Pump();
    for (int i = 0; i < 40; ++i) host->List->Items()->Add(u"Item");
    host->List->SetFocus();
    host->List->SetItemIndex(2);
    Pump();
    TFreedListHost* doomed = host;
    bool freed = false;
    // The pointer is cleared before the delete starts, so an event raised again during or after it
    // finds nothing to free. The helper lives on the test's stack and outlasts the handler, which
    // goes with the editor.
    auto free = [&] {
      if (!doomed) return;
      freed = true;
      delete std::exchange(doomed, nullptr);
    };
    switch (route) {
      case KeyDownEnter:
        host->OnKeyDown = [&](TObject*, WORD& K, TShiftState) {
          if (K == VK_RETURN) free();
        };
        break;
      case KeyPressEnter:
        // The character of Enter is 13, the same value as VK_RETURN, so one constant serves for
        // key and character.
        host->OnKeyPress = [&](TObject*, Char& K) {
          if (K == VK_RETURN) free();
        };
        break;
      case KeyUpEnter:
        host->OnKeyUp = [&](TObject*, WORD& K, TShiftState) {
          if (K == VK_RETURN) free();
        };
        break;
      case ClickItem:
        host->OnClick = [&](TObject*) { free(); };
        break;
      case DoubleClickItem:
        host->OnDblClick = [&](TObject*) { free(); };
        break;
      case MouseDownOnItem:
        host->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { free(); };
        break;
      case MouseUpOnItem:
        host->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { free(); };
        break;
      case MouseMoveOverItem:
        host->OnMouseMove = [&](TObject*, TShiftState, int, int) { free(); };
        break;
      case ListsOwnClick:
        host->List->OnClick = [&](TObject*) { free(); };
        break;
      case ListsOwnDoubleClick:
        host->List->OnDblClick = [&](TObject*) { free(); };
        break;
    }
    // Kept in screen coordinates, so the steps below can aim without asking the list again.
    const POINT item = host->List->ClientToScreen(POINT{20, 5});
    switch (route) {
      case KeyDownEnter:
      case KeyPressEnter:
      case KeyUpEnter:
        // One Enter gives key down, character and key up in turn. The route decides at which of
        // them the editor dies; the rest of the key arrives with the list already gone.
        Key(VK_RETURN);
        break;
      case MouseMoveOverItem:
        SimulateMouseMove(item);
        Pump();
        break;
      case DoubleClickItem:
      case ListsOwnDoubleClick:
        clock_->Advance(1000);
        SimulateClick(TSimButton::Left, item);
        SimulateClick(TSimButton::Left, item);
        Pump();
        break;
      default:
        // The single click serves several routes. For MouseDownOnItem the editor is freed at the
        // press, and the release comes after it.
        clock_->Advance(1000);
        SimulateClick(TSimButton::Left, item);
        Pump();
        break;
    }
    Advance(100);
    EXPECT_TRUE(freed);
    // A list freed between press and release must not leave the mouse captured.
    EXPECT_EQ(GetCapture(), nullptr);
    // Reached with an editor only if the event never came; it is removed so the next route starts
    // with a form of its own.
    if (doomed) delete doomed;
  }
}

}  // namespace cx_inner_list_freed_host

namespace cx_inner_list_freed_host {

TEST_F(CxInnerListBoxHostFreed, AnEditorFreedWhenTheFocusOrTheMouseLeavesItTheMouseEntersItOrOnTab) {
  enum Route { TabKey, FocusLeaves, FocusLeavesByTab, MouseLeaves, MouseEnters };
  for (Route route : {TabKey, FocusLeaves, FocusLeavesByTab, MouseLeaves, MouseEnters}) {
    SCOPED_TRACE(route);
    auto* other = Add<TFreedListHost>(form_, 250, 10, 100, 100);
    auto* host = Add<TFreedListHost>(form_, 10, 10, 200, 160);
    Pump();
    for (int i = 0; i < 40; ++i) host->List->Items()->Add(u"Item");
    // The mouse can leave only if it was inside first, and it goes in before the handler is set.
    // For MouseEnters it must start outside instead.
    if (route == MouseLeaves) MoveTo(host->List, 20, 20);
    host->List->SetFocus();
    Pump();
    TFreedListHost* doomed = host;
    bool freed = false;
    auto free = [&] {
      if (!doomed) return;
      freed = true;
      delete std::exchange(doomed, nullptr);
    };
    switch (route) {
      case TabKey:
        // Frees the editor on the key itself, before the focus moves; FocusLeavesByTab uses the
        // same key but waits for the focus change.
        host->OnKeyDown = [&](TObject*, WORD& K, TShiftState) {
          if (K == VK_TAB) free();
        };
        Key(VK_TAB);
        break;
      case FocusLeaves:
        host->OnFocusChanged = [&](TObject*) {
          // The event tells of the focus both coming and going, so the handler acts only once the
          // focus is gone.
          if (!doomed->Focused()) free();
        };
        other->List->SetFocus();
        Pump();
        break;
      case FocusLeavesByTab:
        host->OnFocusChanged = [&](TObject*) {
          if (!doomed->Focused()) free();
        };
        Key(VK_TAB);
        break;
      case MouseLeaves:
        host->OnMouseLeave = [&](TObject*) { free(); };
        MoveTo(form_, 380, 250);
        break;
      case MouseEnters:
        host->OnMouseEnter = [&](TObject*) { free(); };
        MoveTo(host->List, 30, 30);
        Application->DoMouseIdle();  // where the mouse's entering a control is told
        break;
    }
    Advance(100);
    EXPECT_TRUE(freed);
    if (doomed) delete doomed;
    delete other;
    // Parks the pointer outside both editors, which reach to 210,170 and 350,110, so the next
    // route's editor is not created under it.
    MoveTo(form_, 380, 250);
  }
}

}  // namespace cx_inner_list_freed_host
