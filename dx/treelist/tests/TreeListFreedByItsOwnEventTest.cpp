// The tree list freed, with its form, by a handler of its own events that a user's key, typed text,
// wheel turn or scroll-bar click fired: the key or scroll ends there, nothing reads the freed list, and the next
// key goes to the window that is left.
#include <functional>

#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

class TreeListFreedByItsOwnEventTest : public TreeListOnScreen {
 protected:
  // A handler's body: the list's form freed the first time it runs (the list's own teardown may
  // fire the event again).
  void FreeOnce() {
    if (!list_) return;
    ++frees_;
    FreeForm();
  }
  // The down arrow of the vertical scroll bar, in screen coordinates.
  POINT DownArrow() const {
    RECT window{};
    GetWindowRect(list_->Handle(), &window);
    const int border = GetSystemMetrics(SM_CXBORDER);
    return POINT{window.right - border - GetSystemMetrics(SM_CXVSCROLL) / 2,
                 window.bottom - border - GetSystemMetrics(SM_CYHSCROLL) - GetSystemMetrics(SM_CYVSCROLL) / 2};
  }

  int frees_ = 0;
};

constexpr UINT kShift = 1, kCtrl = 2;  // the simulated key's modifier bits

enum class TEvent { Editing, EditChange, ColumnChange, Edited, ChangeNode, ChangeColumn, ChangeTopVisibleNode };

TEST_F(TreeListFreedByItsOwnEventTest, KeysAndScrollsEndWithTheListTheirHandlerFreed) {
  using TDrive = std::function<void()>;
  const struct {
    const char* name;
    TEvent event;
    TDrive drive;
  } cases[] = {
      {"OnEditing, F2", TEvent::Editing, [] { OpenEditor(); }},
      {"OnEditChange, typing in the editor", TEvent::EditChange,
       [] {
         OpenEditor();
         Type(u"x");
       }},
      {"column's OnChange, typing in the editor", TEvent::ColumnChange,
       [] {
         OpenEditor();
         Type(u"x");
       }},
      {"OnEdited, Enter in the editor", TEvent::Edited,
       [] {
         OpenEditor();
         Type(u"x");
         Key(VK_RETURN);
       }},
      {"OnEdited, Down in the editor", TEvent::Edited,
       [] {
         OpenEditor();
         Key(VK_DOWN);
       }},
      {"OnChangeNode, Down", TEvent::ChangeNode, [] { Key(VK_DOWN); }},
      {"OnChangeNode, Shift+Down", TEvent::ChangeNode, [] { Key(VK_DOWN, kShift); }},
      {"OnChangeNode, Ctrl+End", TEvent::ChangeNode, [] { Key(VK_END, kCtrl); }},
      {"OnChangeNode, Down in the editor", TEvent::ChangeNode,
       [] {
         OpenEditor();
         Key(VK_DOWN);
       }},
      {"OnChangeColumn, Right", TEvent::ChangeColumn, [] { Key(VK_RIGHT); }},
      {"OnChangeColumn, Tab in the editor", TEvent::ChangeColumn,
       [this] {
         list_->SetOptionFlags(list_->OptionFlags() | dxtlo::Tabs);
         OpenEditor();
         Key(VK_TAB);
       }},
      {"OnChangeTopVisibleNode, Ctrl+End", TEvent::ChangeTopVisibleNode, [] { Key(VK_END, kCtrl); }},
      {"OnChangeTopVisibleNode, wheel", TEvent::ChangeTopVisibleNode,
       [this] {
         SimulateWheel(-120, At(40, 60));
         Pump();
       }},
      {"OnChangeTopVisibleNode, wheel with the editor open", TEvent::ChangeTopVisibleNode,
       [this] {
         OpenEditor();
         SimulateWheel(-120, At(40, 60));
         Pump();
       }},
      {"OnChangeTopVisibleNode, scroll bar arrow", TEvent::ChangeTopVisibleNode,
       [this] {
         clock_->Advance(GetDoubleClickTime() + 100);
         SimulateClick(TSimButton::Left, DownArrow());
         Pump();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frees_ = 0;
    auto* tl = MakeList(3, 40);
    switch (c.event) {
      case TEvent::Editing: tl->OnEditing = [this](TObject*, TdxTreeListNode*, bool&) { FreeOnce(); }; break;
      case TEvent::EditChange: tl->OnEditChange = [this](TObject*) { FreeOnce(); }; break;
      case TEvent::ColumnChange: tl->GetColumn(0)->OnChange = [this](TObject*) { FreeOnce(); }; break;
      case TEvent::Edited: tl->OnEdited = [this](TObject*, TdxTreeListNode*) { FreeOnce(); }; break;
      case TEvent::ChangeNode:
        tl->OnChangeNode = [this](TObject*, TdxTreeListNode*, TdxTreeListNode*) { FreeOnce(); };
        break;
      case TEvent::ChangeColumn: tl->OnChangeColumn = [this](TObject*, TdxTreeListNode*, int) { FreeOnce(); }; break;
      case TEvent::ChangeTopVisibleNode: tl->OnChangeTopVisibleNode = [this](TObject*) { FreeOnce(); }; break;
    }
    c.drive();
    EXPECT_EQ(frees_, 1) << "the handler ran and freed the list";
    EXPECT_EQ(list_, nullptr);
    // The input path goes on with what is left.
    Key(VK_DOWN);
    Type(u"y");
  }
}

}  // namespace
