// The data-aware tree loading a self-referencing table: a root value changed on the shown tree, and
// the footer's summaries of a whole load with their formats and events.
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/data/Field.h"
#include "platform/win/Input.h"

namespace {

// 5 comes before its parent 6; 9 is its own parent; 12 names a parent that does not exist.
const char* const kDbtLoadingTable = R"(
CREATE TABLE T (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(40), AMOUNT INTEGER);
INSERT INTO T VALUES (1, NULL, 'Корень', 1), (5, 6, 'Внук', 2), (6, 1, 'Сын', 6), (9, 9, 'Сам себе', 4),
  (12, 77, 'Сирота', 7);
)";

class DBTreeLoadingTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kDbtLoadingTable); }
  TdxDBTreeList* MakeTree(TdxDBTreeListOptionsDB Options, const char* Sql = "SELECT * FROM T ORDER BY ID") {
    data = Query(Sql);
    data->Open();
    tree = new TdxDBTreeList(NewShownForm());
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
    tree->SetOptionsDB(Options);
    name = static_cast<TdxDBTreeListColumn*>(tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree));
    name->SetFieldName(u"NAME");
    amount = static_cast<TdxDBTreeListColumn*>(tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree));
    amount->SetFieldName(u"AMOUNT");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetDataSource(SourceOf(data));
    Pump();
    return tree;
  }
  // The footer text with the locale's decimal separator shown as ".".
  std::string FooterOf(TdxDBTreeListColumn* Column) {
    std::string s = StringToUtf8(tree->GetFooterCellText(nullptr, Column->Index(), -1));
    const std::string sep = StringToUtf8(String(1, FormatSettings().DecimalSeparator));
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, at + 1)) s.replace(at, sep.size(), ".");
    return s;
  }

  TADOQuery* data = nullptr;
  TdxDBTreeList* tree = nullptr;
  TdxDBTreeListColumn* name = nullptr;
  TdxDBTreeListColumn* amount = nullptr;
};

// RootValue set on the shown tree reloads it from that level; emptied, the top level is the records
// whose parent is null again.
TEST_F(DBTreeLoadingTest, RootValueSetOnTheShownTreeReloadsFromThatLevel) {
  MakeTree(kDefaultDBTreeListOptionsDB - TdxDBTreeListOptionsDB{etoLoadAllRecords},
           "SELECT * FROM T ORDER BY PARENT_ID, ID");
  EXPECT_EQ(Tree(tree), "1");
  tree->SetRootValue(u"1");
  Pump();
  EXPECT_EQ(Tree(tree), "6");
  EXPECT_TRUE(ScreenIsCurrent(tree));
  tree->SetRootValue(u"6");
  Pump();
  EXPECT_EQ(Tree(tree), "5");
  tree->SetRootValue(u"");
  Pump();
  EXPECT_EQ(Tree(tree), "1");
  EXPECT_TRUE(ScreenIsCurrent(tree));
}

// The footer sums, averages, counts and compares the records of a whole load, formatted the footer's
// way, and a footer kind set on the shown tree reaches the screen.
TEST_F(DBTreeLoadingTest, FooterSummariesOfAWholeLoad) {
  MakeTree(kDefaultDBTreeListOptionsDB, "SELECT * FROM T WHERE ID IN (1, 5, 6) ORDER BY ID");
  tree->SetShowFooter(true);
  Pump();
  struct Case {
    TdxSummaryType Type;
    const char* Shown;
  };
  for (const Case& c : {Case{cstAvg, "AVG=3.00"}, Case{cstSum, "9.00"}, Case{cstCount, "3"}, Case{cstMin, "MIN=1.00"},
                        Case{cstMax, "MAX=6.00"}}) {
    amount->SetSummaryFooterType(c.Type);
    Pump();
    EXPECT_EQ(FooterOf(amount), c.Shown) << static_cast<int>(c.Type);
    EXPECT_TRUE(ScreenIsCurrent(tree)) << static_cast<int>(c.Type);
  }
  // A format of its own, and a count of a column that has no numbers.
  amount->SetSummaryFooterType(cstSum);
  amount->SetSummaryFooterFormat(u"Итого 0");
  Pump();
  EXPECT_EQ(FooterOf(amount), "Итого 9");
  EXPECT_TRUE(ScreenIsCurrent(tree));
  name->SetSummaryFooterType(cstCount);
  Pump();
  EXPECT_EQ(FooterOf(name), "3");
  // A changed record is taken by the next load.
  Execute("UPDATE T SET AMOUNT = 17 WHERE ID = 6");
  data->Requery();
  Pump();
  EXPECT_EQ(FooterOf(amount), "Итого 20");
  EXPECT_EQ(FooterOf(name), "3");
}

// OnSummaryFooter sees each record's value and may change it; OnCalcSummary follows every load.
TEST_F(DBTreeLoadingTest, FooterEventsSeeEachRecordAndTheEndOfTheLoad) {
  MakeTree(kDefaultDBTreeListOptionsDB, "SELECT * FROM T WHERE ID IN (1, 5, 6) ORDER BY ID");
  int calcs = 0;
  tree->OnCalcSummary = [&](TObject*) { ++calcs; };
  std::string seen;
  amount->OnSummaryFooter = [&](TObject* Sender, TDataSet*, long double& Value) {
    EXPECT_EQ(Sender, amount);
    seen += std::to_string(static_cast<int>(Value)) + ",";
    Value = Value * 10;
  };
  amount->SetSummaryFooterType(cstSum);
  Pump();
  calcs = 0;
  seen.clear();
  tree->ReloadNodes();
  Pump();
  EXPECT_EQ(seen, "1,2,6,");
  EXPECT_EQ(FooterOf(amount), "90.00");
  EXPECT_GE(calcs, 1);
}

}  // namespace
