// A column's settings changed on a shown grid: its own incremental-search switch ends a search in
// it, and a repository item set and freed redraws its cells.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

using GridTableItemsTest = CxShownTableTest;

TEST_F(GridTableItemsTest, IncSearchOffOnTheSearchedColumnEndsTheSearch) {
  ShowTable(2, {{u"apple", u"1"}, {u"banana", u"2"}, {u"berry", u"3"}}, 400, 300,
            [&] { view_->OptionsBehavior()->SetIncSearch(true); });
  const RECT row = ViewInfo()->RowsViewInfo()->Items(0)->Bounds;
  const RECT h = Header(0)->Bounds;
  // Focus the first row's cell without opening an editor: a click, then Esc if one opened.
  Click(view_->Site(), (h.left + h.right) / 2, (row.top + row.bottom) / 2);
  Key(VK_ESCAPE);
  SimulateText(u"be");
  Pump();
  ASSERT_TRUE(Controller()->IsIncSearching());
  EXPECT_EQ(Controller()->IncSearchingText(), u"be");
  EXPECT_EQ(FocusedText(), u"berry");
  view_->Columns(0)->Options()->SetIncSearch(false);
  Pump();
  EXPECT_FALSE(Controller()->IsIncSearching());
  EXPECT_EQ(Controller()->IncSearchingText(), u"");
  EXPECT_EQ(FocusedText(), u"berry");
}

TEST_F(GridTableItemsTest, RepositoryItemSetAndFreedOnShownGridRedrawsTheCells) {
  ShowTable(1, OneColumn({u"abc", u"def"}));
  TcxGridColumn* c = view_->Columns(0);
  TcxCustomEditProperties* own = c->Properties();
  ASSERT_NE(own, nullptr);
  auto* repository = new TcxEditRepository(form_);
  auto* item = static_cast<TcxEditRepositoryTextItem*>(
      repository->CreateItem(TcxEditRepositoryTextItem::StaticClass()));
  item->Properties()->Alignment()->SetHorz(taRightJustify);
  TcxGridSite* site = view_->Site();
  const RECT rowsArea{Header(0)->Bounds.left, Header(0)->Bounds.bottom, Header(0)->Bounds.right,
                      Header(0)->Bounds.bottom + 40};
  const std::vector<TColor> left = ScreenPixels(site, rowsArea);
  c->SetRepositoryItem(item);
  Pump();
  // The repository item's properties come before the column's own.
  EXPECT_EQ(c->GetProperties(), item->Properties());
  const std::vector<TColor> right = ScreenPixels(site, rowsArea);
  EXPECT_NE(right, left);
  site->Invalidate();
  site->Update();
  EXPECT_EQ(ScreenPixels(site, rowsArea), right);

  delete item;
  Pump();
  EXPECT_EQ(c->RepositoryItem(), nullptr);
  EXPECT_EQ(c->GetProperties(), own);
  const std::vector<TColor> back = ScreenPixels(site, rowsArea);
  EXPECT_EQ(back, left);
  site->Invalidate();
  site->Update();
  EXPECT_EQ(ScreenPixels(site, rowsArea), back);
}

}  // namespace
