// Summary texts of dates and times, the group-name rules from code and from a form, and a summary
// group added to a shown grouped grid reaching its group rows.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBSummary.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DxDBSummaryGroupRulesTest : public DbGridTest {};

// Dates and times: a footer sum has no prefix at all, a time shows as the locale's time text.
TEST_F(DxDBSummaryGroupRulesTest, DateAndTimeSummaryTexts) {
  const String day = DateToStr(45000);
  EXPECT_EQ(FormatSummaryValue(cstSum, u"", ftDate, 45000, kSummaryStyleFooter), day);
  EXPECT_EQ(FormatSummaryValue(cstSum, u"", ftDateTime, 45000, kSummaryStyleGroup), u"(SUM=" + DateTimeToStr(45000) + u")");
  EXPECT_EQ(FormatSummaryValue(cstMax, u"", ftTime, 0.25, kSummaryStyleGroup), u"(MAX=" + TimeToStr(0.25) + u")");
  EXPECT_EQ(FormatSummaryValue(cstAvg, u"", ftTime, 0.25, kSummaryStyleFooter), u"AVG=" + TimeToStr(0.25));
}

// The two name errors with their texts; a group copied into another collection takes its name,
// texts and items, but not an item's event.
TEST_F(DxDBSummaryGroupRulesTest, GroupNameErrorsAndCopiesIntoAnotherCollection) {
  TForm* form = NewShownForm();
  auto* grid = new TdxDBGrid(form);
  TdxDBGridSummaryGroups* groups = grid->SummaryGroups();
  TdxDBGridSummaryGroup* a = groups->Add();
  a->SetName(u"A");
  TdxDBGridSummaryGroup* b = groups->Add();
  b->SetName(u"a");  // another name: the test is case-sensitive
  EXPECT_EQ(b->Name(), u"a");
  for (const char16_t* bad : {u"", u"A"}) {
    try {
      b->SetName(bad);
      ADD_FAILURE() << "no error for \"" << StringToUtf8(bad) << "\"";
    } catch (const EInvaliddxTreeListOperation& e) {
      EXPECT_EQ(e.Message(), *bad ? u"Invalidate group name: duplicate!" : u"Invalidate group name!");
    }
    EXPECT_EQ(b->Name(), u"a");
  }
  // A group copied from another takes its texts and items, but not a name another group holds.
  b->SetBeginSummaryText(u"[");
  b->SummaryItems()->Add()->SetSummaryType(cstCount);
  b->SummaryItems()->GetItem(0)->OnSummary = [](TObject*, TDataSet*, long double&) {};
  TdxDBGridSummaryGroup* c = groups->Add();
  c->SetName(u"C");
  EXPECT_THROW(c->Assign(a), EInvaliddxTreeListOperation);
  EXPECT_EQ(c->Name(), u"C");
  EXPECT_THROW(c->Assign(b), EInvaliddxTreeListOperation);  // "a" would be held twice
  b->SetName(u"B");
  TdxDBGridSummaryGroups other(grid);
  TdxDBGridSummaryGroup* copy = other.Add();
  copy->Assign(b);
  EXPECT_EQ(copy->Name(), u"B");
  EXPECT_EQ(copy->BeginSummaryText(), u"[");
  ASSERT_EQ(copy->SummaryItems()->Count(), 1);
  EXPECT_EQ(copy->SummaryItems()->GetItem(0)->SummaryType(), cstCount);
  EXPECT_FALSE(copy->SummaryItems()->GetItem(0)->OnSummary);  // the event is not copied
}

TEST_F(DxDBSummaryGroupRulesTest, AFormWithDuplicateGroupNamesFailsToRead) {
  OpenDatabase("CREATE TABLE T (ID INTEGER PRIMARY KEY);");
  TADOQuery* q = Query("SELECT * FROM T");
  q->Open();
  const String text = uR"(object Form1: TForm
  object Grid1: TdxDBGrid
    DataSource = PeopleSource
    SummaryGroups = <
      item
        Name = 'G'
      end
      item
        Name = 'G'
      end>
  end
end)";
  EXPECT_ANY_THROW(ReadGridForm(q, text));
}

// A summary group added to a grid already shown grouped reaches its group rows.
TEST_F(DxDBSummaryGroupRulesTest, AGroupAddedToAShownGroupedGridReachesItsGroupRows) {
  OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(5), QTY INTEGER);
    INSERT INTO T VALUES (1, 'A', 2), (2, 'A', 3), (3, 'B', 4);)");
  TADOQuery* q = Query("SELECT * FROM T ORDER BY ID");
  q->Open();
  TdxDBGrid* grid = NewBoundGrid(q, {u"DEPT", u"QTY"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
  });
  grid->FindColumnByFieldName(u"DEPT")->SetGroupIndex(0);
  Pump();
  auto groupText = [&] {
    return StringToUtf8(grid->GetGroupRowText(GridNode(grid->GetAbsoluteNode(0))));
  };
  const std::string plain = groupText();
  TdxDBGridSummaryGroup* group = grid->SummaryGroups()->Add();
  group->SetName(u"G");
  group->SetDefaultGroup(true);
  TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
  item->SetSummaryField(u"QTY");
  item->SetSummaryType(cstSum);
  grid->FindColumnByFieldName(u"DEPT")->SetSummaryGroupName(u"G");
  Pump();
  const std::string comma = StringToUtf8(String(1, FormatSettings().DecimalSeparator));
  EXPECT_NE(groupText().find("(SUM=5" + comma + "00)"), std::string::npos) << groupText() << " was " << plain;
}

}  // namespace
