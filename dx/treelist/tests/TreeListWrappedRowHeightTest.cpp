// Rows that grow with word-wrapped cells, measured again when the font changes on the shown list or
// an edit changes the text; and where the focus goes when rows leave.
#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

class TreeListWrappedRowHeight : public TreeListOnScreen {
 protected:
  // Rows whose first cell holds a text that wraps in a column 60 wide; Before runs before Show.
  void MakeWrapList(const std::function<void(TOnScreenTreeList*)>& Before = nullptr) {
    MakeList(2, 4, 60, [&](TOnScreenTreeList* L) {
      L->SetOptionFlagsEx(L->OptionFlagsEx() | dxtlox::RowAutoHeight);
      L->SetMaxRowLineCount(4);
      for (int r = 0; r < 4; ++r) L->GetItem(r)->SetString(0, u"word word word word word");
      if (Before) Before(L);
    });
  }
  int RowHeight(int Row) {
    RECT r{};
    list_->GetNodeRect(list_->GetItem(Row), r);
    return r.bottom - r.top;
  }
  std::vector<int> Heights() {
    Pump();
    std::vector<int> h;
    for (int r = 0; r < 3; ++r) h.push_back(RowHeight(r));
    return h;
  }
};

TEST_F(TreeListWrappedRowHeight, WrappedRowsAreTallerThanOneLine) {
  MakeWrapList([](TOnScreenTreeList* L) { L->GetItem(1)->SetString(0, u"w"); });
  EXPECT_GT(RowHeight(0), RowHeight(1));
}

TEST_F(TreeListWrappedRowHeight, AFontChangeOnTheShownListMeasuresTheRowsAgain) {
  MakeWrapList([](TOnScreenTreeList* L) { L->Font()->SetSize(14); });
  const auto before = Heights();
  const auto beforePixels = ClientPixels();
  FreeForm();

  MakeWrapList();
  const auto small = Heights();
  list_->Font()->SetSize(14);
  const auto after = Heights();
  EXPECT_LT(small, after);
  EXPECT_EQ(before, after);
  EXPECT_EQ(beforePixels, ClientPixels());
}

TEST_F(TreeListWrappedRowHeight, EditingAWrappedCellToOneWordShrinksItsRow) {
  MakeWrapList();
  const int tall = RowHeight(0);
  Key(VK_F2);
  ASSERT_EQ(tsEditing, list_->State());
  Key(VK_HOME);
  Key(VK_END, 1);
  Type(u"w");
  Key(VK_RETURN);
  Pump();
  EXPECT_EQ(u"w", list_->GetItem(0)->GetString(0));
  EXPECT_LT(RowHeight(0), tall);
  EXPECT_EQ(RowHeight(0), list_->GetRowHeight(nullptr, list_->DefaultRowHeight()));
}

TEST_F(TreeListWrappedRowHeight, DeletingTheFocusedRowMovesTheFocusWithoutAChangeEvent) {
  MakeList(1, 0);
  TdxTreeListNode* a = list_->Add();
  TdxTreeListNode* b = list_->Add();
  TdxTreeListNode* b1 = b->AddChild();
  TdxTreeListNode* b2 = b->AddChild();
  b->Expand(false);
  Pump();
  int changes = 0;
  list_->OnChangeNode = [&](TObject*, TdxTreeListNode*, TdxTreeListNode*) { ++changes; };
  list_->SetFocusedNode(b2, 0, true);
  changes = 0;
  delete b2;  // a last child: its previous sibling takes the focus
  EXPECT_EQ(b1, list_->FocusedNode());
  delete b1;  // a first child: its parent
  EXPECT_EQ(b, list_->FocusedNode());
  list_->SetFocusedNode(a, 0, true);
  changes = 0;
  delete a;  // no previous sibling and no parent: the next row
  EXPECT_EQ(b, list_->FocusedNode());
  EXPECT_EQ(0, changes);
  Pump();
  EXPECT_EQ(0, list_->GetAbsoluteIndex(b));
}

TEST_F(TreeListWrappedRowHeight, FocusingARowIndexOutOfRangeClampsToTheEnds) {
  MakeList(1, 10);
  for (auto [index, expected] : {std::pair{1000, 9}, std::pair{-5, 0}, std::pair{4, 4}}) {
    list_->SetFocusedAbsoluteIndex(index);
    EXPECT_EQ(expected, list_->GetFocusedAbsoluteIndex()) << index;
  }
}

}  // namespace
