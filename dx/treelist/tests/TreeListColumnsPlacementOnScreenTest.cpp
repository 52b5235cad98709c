// Where a shown list's columns stand: positions in a row set by ColIndex, header rows kept while the
// panel has fewer rows, bands clamped, a column freed or copied while it is sorted.
#include <string>

#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"

namespace {

class TreeListColumnsPlacementOnScreen : public TreeListOnScreen {
 protected:
  TdxTreeListColumn* Col(const char* Name) const {
    return static_cast<TdxTreeListColumn*>(Form()->FindComponent(Utf8ToString(Name)));
  }
  std::string Order() const {
    std::string s;
    for (int i = 0; i < list_->GetColumnCount(); ++i)
      s += (i ? " " : "") + StringToUtf8(list_->GetColumn(i)->Name());
    return s;
  }
  // Each shown header as name@row.position, left to right within rows.
  std::string Headers() {
    TdxTreeListDrawInfo info = DrawInfo(list_);
    std::sort(info.Headers.begin(), info.Headers.end(), [](const auto& a, const auto& b) {
      return a.Row != b.Row ? a.Row < b.Row : a.Rect.left < b.Rect.left;
    });
    std::string s;
    for (const auto& h : info.Headers)
      s += (s.empty() ? "" : " ") + StringToUtf8(list_->GetColumn(h.Column)->Name()) + "@" +
           std::to_string(h.Row) + "." + std::to_string(h.Position);
    return s;
  }
  std::string ShownCell(int Row, int VisibleColumn) const {
    return StringToUtf8(list_->GetCellText(list_->GetAbsoluteNode(Row), list_->GetListIndexOfVisibleColumn(VisibleColumn)));
  }
};

TEST_F(TreeListColumnsPlacementOnScreen, ColIndexMovesTheHeaderAndItsCells) {
  struct Case {
    const char* column;
    int colIndex;
    const char* order;
  } cases[] = {
      {"Col0", 2, "Col1 Col2 Col0"},
      {"Col2", 0, "Col2 Col0 Col1"},
      {"Col0", 1, "Col1 Col0 Col2"},
      {"Col1", 9, "Col0 Col2 Col1"},
      {"Col2", -4, "Col2 Col0 Col1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " to " + std::to_string(c.colIndex));
    MakeList(3, 2);
    Col(c.column)->SetColIndex(c.colIndex);
    Pump();
    EXPECT_EQ(c.order, Order());
    std::string expectedHeaders;
    for (int i = 0; i < 3; ++i)
      expectedHeaders += (i ? " " : "") + StringToUtf8(list_->GetColumn(i)->Name()) + "@0." + std::to_string(i);
    EXPECT_EQ(expectedHeaders, Headers());
    for (int v = 0; v < 3; ++v)
      EXPECT_EQ("r1c" + std::string(1, StringToUtf8(list_->GetColumn(v)->Name())[3]), ShownCell(1, v));
    FreeForm();
  }
}

TEST_F(TreeListColumnsPlacementOnScreen, HeaderRowsKeptWhileThePanelHasFewerRows) {
  MakeList(3, 2);
  list_->SetHeaderPanelRowCount(3);
  Col("Col1")->SetRowIndex(1);
  Col("Col2")->SetRowIndex(2);
  Pump();
  ASSERT_EQ("Col0@0.0 Col1@1.0 Col2@2.0", Headers());

  list_->SetHeaderPanelRowCount(1);
  Pump();
  EXPECT_EQ("Col0@0.0 Col1@0.1 Col2@0.2", Headers());
  EXPECT_EQ(1, Col("Col1")->StoredRowIndex());
  EXPECT_EQ(2, Col("Col2")->StoredRowIndex());

  list_->SetHeaderPanelRowCount(3);
  Pump();
  EXPECT_EQ("Col0@0.0 Col1@1.0 Col2@2.0", Headers());
}

TEST_F(TreeListColumnsPlacementOnScreen, AnEmptiedHeaderRowCloses) {
  MakeList(3, 2);
  list_->SetHeaderPanelRowCount(3);
  Col("Col1")->SetRowIndex(2);
  Pump();
  // Row 1 holds nothing: the column below moves up into it.
  EXPECT_EQ(1, Col("Col1")->RowIndex());
  EXPECT_EQ(1, Col("Col1")->StoredRowIndex());
  Col("Col2")->SetRowIndex(2);
  Col("Col1")->SetVisible(false);
  Pump();
  EXPECT_EQ("Col0@0.0 Col2@1.0", Headers());
}

TEST_F(TreeListColumnsPlacementOnScreen, BandIndexClampsToTheBands) {
  MakeList(2, 1, 80, [](TOnScreenTreeList* tl) {
    tl->Bands()->Add();
    tl->Bands()->Add();
  });
  TdxTreeListColumn* c = Col("Col1");
  c->SetBandIndex(7);
  EXPECT_EQ(2, c->BandIndex());
  c->SetBandIndex(-5);
  EXPECT_EQ(-1, c->BandIndex());
  Pump();
  EXPECT_EQ(nullptr, DrawInfo(list_).FindHeader(c->GetDataIndex())) << "a column in no band is drawn";
  EXPECT_FALSE(list_->IsColumnShown(c->GetDataIndex()));
}

// Freeing a column takes its cells with it; the columns after it keep showing their own.
TEST_F(TreeListColumnsPlacementOnScreen, FreeingASortedColumnKeepsTheOthersCells) {
  MakeList(3, 3, 80, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort);
  });
  Col("Col1")->SetSorted(csUp);
  Col("Col2")->SetSorted(csDown);
  ASSERT_EQ(2, list_->GetSortedColumnCount());
  delete Col("Col1");
  Pump();
  EXPECT_EQ("Col0 Col2", Order());
  ASSERT_EQ(1, list_->GetSortedColumnCount());
  EXPECT_EQ(Col("Col2"), list_->GetSortedColumn(0));
  EXPECT_EQ(1, list_->GetSortedColumnIndex(0));
  for (int row = 0; row < 3; ++row) EXPECT_EQ("r" + std::to_string(row) + "c2", ShownCell(row, 1));
}

// Copying an unsorted column onto a sorted one leaves no sort key behind that no header shows.
TEST_F(TreeListColumnsPlacementOnScreen, AssigningAnUnsortedColumnOntoASortedOneEndsItsSort) {
  MakeList(3, 2);
  Col("Col0")->SetSorted(csUp);
  ASSERT_EQ(1, list_->GetSortedColumnCount());
  Col("Col0")->Assign(Col("Col1"));
  EXPECT_EQ(csNone, Col("Col0")->Sorted());
  for (int i = 0; i < list_->GetSortedColumnCount(); ++i)
    EXPECT_NE(csNone, list_->GetSortedColumn(i)->Sorted()) << "entry " << i << " is not sorted";
}

TEST_F(TreeListColumnsPlacementOnScreen, AssignCopiesOnlyStoredWidthsAndPlacement) {
  MakeList(3, 2, 100, [](TOnScreenTreeList* tl) { tl->SetHeaderPanelRowCount(2); });
  TdxTreeListColumn* unset = list_->CreateColumnOf<TdxTreeListColumn>(Form());
  Col("Col0")->SetWidth(140);
  Col("Col0")->SetRowIndex(1);
  unset->SetWidth(150);
  unset->Assign(Col("Col1"));  // Col1's width was set to 100, the default
  EXPECT_EQ(100, unset->Width());
  unset->Assign(Col("Col0"));
  EXPECT_EQ(140, unset->Width());
  EXPECT_TRUE(unset->IsWidthStored());
  EXPECT_EQ(1, unset->RowIndex());
}

TEST_F(TreeListColumnsPlacementOnScreen, WidthLimitsAndWhatTheFormKeeps) {
  MakeList(1, 1);
  TdxTreeListColumn* c = list_->CreateColumnOf<TdxTreeListColumn>(Form());
  c->SetName(u"Extra");
  auto widthWritten = [&] {
    const std::string text = StringToUtf8(FormText(Form()));
    const size_t at = text.find("object Extra");
    const size_t end = text.find("end", at);
    return text.substr(at, end - at).find("Width =") != std::string::npos;
  };
  EXPECT_EQ(100, c->Width());
  EXPECT_FALSE(widthWritten());
  c->SetWidth(100);
  EXPECT_FALSE(widthWritten());
  c->SetWidth(120);
  c->SetWidth(100);
  EXPECT_TRUE(widthWritten());
  c->SetWidth(5);
  EXPECT_EQ(20, c->Width());
  c->SetMinWidth(-3);
  EXPECT_EQ(0, c->MinWidth());
  c->SetWidth(5);
  c->SetMinWidth(30);
  EXPECT_EQ(30, c->Width()) << "a raised minimum applies to the current width";
}

}  // namespace
