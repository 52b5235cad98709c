// The list freed by a handler that a typed search or a tree key fires: the key's handling ends with
// the list, and the keyboard goes on with what is left.
#include <functional>

#include "dx/treelist/tests/dxTLUserFixture.h"

namespace {

// Runs one table of key inputs against a list whose armed handler deletes it in the middle of the
// key's handling. Each case builds a small tree, arms a single event, sends its keys, and then
// expects exactly one call of the handler and no list. More keys follow, to show that input still
// works without it.
class DxTLFreedByHandlersOfSearchAndTreeKeysTest : public DxTLUserTest {
 protected:
  // Counts before looking at the pointer, so an event fired again after the deletion shows up as a
  // count of 2 instead of a second delete.
  void FreeListOnce() {
    ++frees_;
    if (!list_) return;
    delete list_;
    list_ = nullptr;
  }
  int frees_ = 0;
};

enum class THandler { ChangeNode, Collapsed, Expanded, Collapsing };

TEST_F(DxTLFreedByHandlersOfSearchAndTreeKeysTest, TheKeyEndsWithTheListItsHandlerFreed) {
  const struct {
    const char* Name;
    THandler Handler;
    bool Search;  // typing searches
    std::function<void()> Drive;
  } cases[] = {
      {"OnChangeNode, a typed search finding another row", THandler::ChangeNode, true, [] { Type("b"); }},
      {"OnChangeNode, an emoji typed into the search", THandler::ChangeNode, true,
       [] { Type("\xF0\x9F\x98\x80"); }},
      {"OnChangeNode, Ctrl+Enter to the next match", THandler::ChangeNode, true,
       [] {
         // The focused row "a" already matches, so the focus stays there and it is Ctrl+Enter that
         // moves it to another row.
         Type("a");
         Key(VK_RETURN, 2);
       }},
      {"OnCollapsing, minus", THandler::Collapsing, false, [] { Type("-"); }},
      {"OnCollapsed, minus", THandler::Collapsed, false, [] { Type("-"); }},
      {"OnExpanded, star", THandler::Expanded, false, [] { Type("*"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    frees_ = 0;
    // A case that freed the list leaves a null pointer behind, so the next one starts with a new
    // list on the same form.
    if (!list_) {
      list_ = new TCustomdxTreeListControl(form_);
      list_->SetParent(form_);
      list_->SetBounds(10, 10, 460, 260);
    }
    AddColumns(1);
    TdxTreeListNode* a = AddRow({"a"});
    TdxTreeListNode* a1 = AddRow({"a1"}, a);
    AddRow({"a11"}, a1);
    AddRow({"ab"});
    AddRow({"b"});
    AddRow({"\xF0\x9F\x98\x80"});
    // With editing on, a typed character could open the editor instead of searching or working the
    // tree.
    list_->SetOptionFlags(list_->OptionFlags() & ~dxtlo::Editing);
    if (c.Search) list_->SetOptionFlagsEx(list_->OptionFlagsEx() | dxtlox::AutoSearch);
    // Minus needs an open node to collapse and star a closed one to expand.
    a->SetExpanded(c.Handler != THandler::Expanded);
    ShowFocused();
    a->SetFocused(true);
    // Armed only after the rows, the expansion and the focus are set, since those steps could fire
    // the same events and free the list too early.
    switch (c.Handler) {
      case THandler::ChangeNode:
        list_->OnChangeNode = [this](TObject*, TdxTreeListNode*, TdxTreeListNode*) { FreeListOnce(); };
        break;
      case THandler::Collapsing:
        list_->OnCollapsing = [this](TObject*, TdxTreeListNode*, bool&) { FreeListOnce(); };
        break;
      case THandler::Collapsed: list_->OnCollapsed = [this](TObject*, TdxTreeListNode*) { FreeListOnce(); }; break;
      case THandler::Expanded: list_->OnExpanded = [this](TObject*, TdxTreeListNode*) { FreeListOnce(); }; break;
    }
    c.Drive();
    EXPECT_EQ(frees_, 1);
    EXPECT_EQ(list_, nullptr);
    Key(VK_DOWN);
    Type("y");
  }
}

}  // namespace
