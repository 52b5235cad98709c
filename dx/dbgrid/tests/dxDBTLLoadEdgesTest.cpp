// The data-aware tree's loads at their edges: records that name themselves as parent, a Null root
// value, expand buttons of records without children, footer averages, and a record moved by
// another control on the same dataset.
#include <gtest/gtest.h>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/data/Field.h"

namespace {

// 1 and 4 have a Null parent, 3 is its own parent, and 5 hangs under 2, which hangs under 1. The N
// values add up to 16 over five records, which the footer tests rely on.
const char* const kLoadEdgesDeps = R"(
CREATE TABLE DEP (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER, NAME NVARCHAR(40), N INTEGER);
INSERT INTO DEP VALUES (1, NULL, 'Top', 1), (2, 1, 'Child', 2), (3, 3, 'Self', 6), (4, NULL, 'Alone', 3),
  (5, 2, 'Grandchild', 4);
)";

// SetUp only opens the query; each test builds its tree with MakeTree, because the loading options
// are what differs between them.
class DxDBTLLoadEdgesTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kLoadEdgesDeps);
    deps = Query("SELECT * FROM DEP ORDER BY PARENT_ID, ID");
    deps->Open();
  }
  TdxDBTreeList* MakeTree(TdxDBTreeListOptionsDB Options, const String& RootValue = String()) {
    tree = new TdxDBTreeList(NewShownForm());
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
    tree->SetOptionsDB(Options);
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"N");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetRootValue(RootValue);
    // The data source comes last, so the tree first meets the records with its options, columns,
    // key, parent field and root value in place.
    tree->SetDataSource(SourceOf(deps));
    Pump();
    return tree;
  }

  TADOQuery* deps = nullptr;
  TdxDBTreeList* tree = nullptr;
};

TEST_F(DxDBTLLoadEdgesTest, AWholeLoadPutsChildrenUnderParentsAndASelfParentAtTheTop) {
  MakeTree(kDefaultDBTreeListOptionsDB);
  // The dataset's order puts 3 (parent 3) and 5 (parent 2) before or after their parents alike.
  EXPECT_EQ(Tree(tree), "1(2(5)),4,3");
  TdxTreeListNode* self = tree->FindNodeByKey(3);
  ASSERT_NE(self, nullptr);
  // Record 3 becomes a top-level node without children; placing it under itself would never end.
  EXPECT_EQ(self->Parent(), nullptr);
  EXPECT_EQ(self->GetCount(), 0);
}

TEST_F(DxDBTLLoadEdgesTest, AnEmptyRootValueLoadsTheNullParentLevelByLevel) {
  MakeTree(kDefaultDBTreeListOptionsDB - TdxDBTreeListOptionsDB{etoLoadAllRecords});
  // Puts the dataset and the tree on record 1, so the checks do not depend on which record was
  // current after the load.
  ASSERT_TRUE(deps->Locate(u"ID", 1, {}));
  tree->SetFocusedNode(tree->FindNodeByKey(1), 0, true);
  Pump();
  // Only the top level at first; the expand button says 1 has children, 4 has none.
  EXPECT_EQ(Tree(tree), "1,4");
  EXPECT_TRUE(tree->FindNodeByKey(1)->HasChildren());
  EXPECT_FALSE(tree->FindNodeByKey(4)->HasChildren());
  tree->FindNodeByKey(1)->SetExpanded(true);
  Pump();
  // Expanding fetches one level: 2 appears, its child 5 does not yet. 3 is absent because its
  // parent is 3 and not Null, so no level reached from the top contains it.
  EXPECT_EQ(Tree(tree), "1(2),4");
}

TEST_F(DxDBTLLoadEdgesTest, ExpandingARecordWithoutChildrenRemovesItsButton) {
  MakeTree(kDefaultDBTreeListOptionsDB - TdxDBTreeListOptionsDB{etoLoadAllRecords, etoCheckHasChildren});
  TdxTreeListNode* alone = tree->FindNodeByKey(4);
  ASSERT_NE(alone, nullptr);
  // Without etoCheckHasChildren the tree does not look ahead, so even 4 offers a button. Only the
  // attempt to expand it finds nothing and takes the button away.
  EXPECT_TRUE(alone->HasChildren());
  alone->SetExpanded(true);
  Pump();
  EXPECT_FALSE(alone->HasChildren());
  EXPECT_FALSE(alone->Expanded());
}

TEST_F(DxDBTLLoadEdgesTest, FooterSummariesOfAWholeLoadFinishCountsAndAverages) {
  MakeTree(kDefaultDBTreeListOptionsDB);
  tree->SetShowFooter(true);
  TdxDBTreeListColumn* n = tree->Columns(1);
  // The figures cover nested records as well as the top level: 1 + 2 + 6 + 3 + 4 = 16, and 16 / 5
  // = 3.2 for the average.
  struct Case {
    TdxSummaryType Type;
    const char* Text;
  } cases[] = {{cstSum, "16"}, {cstAvg, "AVG=3"}, {cstCount, "5"}, {cstMin, "MIN=1"}, {cstMax, "MAX=6"}};
  for (const Case& c : cases) {
    n->SetSummaryFooterType(c.Type);
    tree->Reload(true);
    Pump();
    String text;
    n->GetSummaryFooterText(text);
    // rfind from position 0 tests for a prefix, so "AVG=3" accepts 3.2 however its decimals are
    // written.
    EXPECT_EQ(StringToUtf8(text).rfind(c.Text, 0), 0u) << c.Text << " / " << StringToUtf8(text);
  }
}

TEST_F(DxDBTLLoadEdgesTest, AFooterKindSetAtRunTimeShowsItsValueAndKeepsTheExpandedNodes) {
  MakeTree(kDefaultDBTreeListOptionsDB);
  tree->SetShowFooter(true);
  tree->FindNodeByKey(1)->SetExpanded(true);
  TdxDBTreeListColumn* n = tree->Columns(1);
  // There is no Reload call here: setting the kind has to produce the value by itself, and node 1,
  // expanded before, has to stay so.
  n->SetSummaryFooterType(cstMax);
  Pump();
  String text;
  n->GetSummaryFooterText(text);
  EXPECT_EQ(StringToUtf8(text).rfind("MAX=6", 0), 0u) << StringToUtf8(text);
  EXPECT_TRUE(tree->FindNodeByKey(1)->Expanded());
}

// The footer cell under a column with a footer summary shows its text; a column without one has
// no cell of its own.
TEST_F(DxDBTLLoadEdgesTest, TheFooterShowsTheSummaryOfItsColumnUnderIt) {
  MakeTree(kDefaultDBTreeListOptionsDB);
  TdxDBTreeListColumn* n = tree->Columns(1);
  n->SetSummaryFooterType(cstMax);
  tree->SetShowFooter(true);
  Pump();
  TdxTreeListDrawInfo info;
  tree->CalcDrawInfo(info);
  // GetPixel returns plain RGB values, so a system colour in the font has to be resolved before
  // the two can be compared.
  const COLORREF text = ColorToRGB(tree->Font()->Color());
  // Counts the pixels in the text colour within the footer band below a column's header, two
  // pixels in from the edges to stay off the borders. A column without a header gives -1, which
  // fails both checks below.
  auto textPixelsUnder = [&](int column) {
    const TdxTreeListHeaderItem* header = info.FindHeader(column);
    if (!header) return -1;
    HDC dc = GetDC(tree->Handle());
    int count = 0;
    for (int y = info.Areas.Footer.top + 2; y < info.Areas.Footer.bottom - 2; ++y)
      for (int x = header->Clip.left + 2; x < header->Clip.right - 2; ++x) count += GetPixel(dc, x, y) == text;
    ReleaseDC(tree->Handle(), dc);
    return count;
  };
  EXPECT_GT(textPixelsUnder(n->Index()), 10);
  EXPECT_EQ(textPixelsUnder(tree->Columns(0)->Index()), 0);
}

TEST_F(DxDBTLLoadEdgesTest, ARecordMovedByAnotherControlIsFocusedWithoutAReload) {
  MakeTree(kDefaultDBTreeListOptionsDB);
  // Kept to compare after the move: if the tree had rebuilt its nodes, key 5 would be expected to
  // lead to another object.
  TdxTreeListNode* child = tree->FindNodeByKey(5);
  TdxDBGrid* other = NewBoundGrid(deps, {u"NAME"}, [](TdxDBGrid* g) { g->SetKeyField(u"ID"); });
  // The grid moves the dataset itself: a row focused in it.
  other->SetFocusedAbsoluteIndex(other->GetAbsoluteCount() - 1);
  Pump();
  ASSERT_TRUE(deps->Active());
  // The expected key is read from the dataset, since the grid's last row depends on the order of
  // the query.
  const int id = deps->FieldByName(u"ID")->AsInteger();
  EXPECT_EQ(FocusedNodeKey(tree), id);
  EXPECT_EQ(tree->FindNodeByKey(5), child);
}

}  // namespace
