// The sums a grouped grid shows in its group rows and footer follow a change of the regional settings
// while the grid is shown: the texts and the pixels become those of a grid made after the change.
#include "GroupedStaffTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"

namespace summary_texts_after_settings_change {

class SummaryTextsAfterSettingsChangeTest : public GroupedStaffTest {
 protected:
  // The pixels of a rectangle of Control's client area.
  static std::vector<COLORREF> PixelsOf(TWinControl* Control, RECT Rect) {
    POINT origin = Control->ClientToScreen(POINT{0, 0});
    OffsetRect(&Rect, origin.x, origin.y);
    return ReadScreenPixels(Rect);
  }
  // Rectangle A of grid Shown looks as rectangle B of grid Made does.
  static void ExpectSamePixels(TWinControl* Shown, RECT A, TWinControl* Made, RECT B) {
    EXPECT_TRUE(PixelsOf(Shown, A) == PixelsOf(Made, B)) << "not as a grid made after the change shows it";
  }
  // The footer strip under the rows.
  static RECT FooterRect(TdxDBGrid* Grid) {
    RECT rows{};
    Grid->GetRowsRect(rows);
    return RECT{0, rows.bottom, rows.right, rows.bottom + 18};
  }
  static RECT RowRect(TdxDBGrid* Grid, int Root) {
    RECT r{};
    Grid->GetNodeRect(Grid->GetItem(Root), r);
    return r;
  }
  // From the top of group row Root to the top of the next group row: the group's rows and its footer.
  static RECT GroupRect(TdxDBGrid* Grid, int Root) {
    RECT r = RowRect(Grid, Root);
    r.bottom = RowRect(Grid, Root + 1).top;
    return r;
  }
  // A grid grouped by DEPT whose summary group shows the earliest HIRED date in the group rows and
  // the average SAL in the group footer rows, under the SAL column.
  TdxDBGrid* NewHiredGrid() {
    TdxDBGrid* g = NewStaffGrid({u"DEPT", u"SAL", u"HIRED"}, [](TdxDBGrid* g) {
      g->Columns(1)->SetName(u"ColSal");
      g->SetShowRowFooter(true);
      TdxDBGridSummaryGroup* group = g->SummaryGroups()->Add();
      group->SetName(u"G");
      TdxDBGridSummaryItem* earliest = group->SummaryItems()->Add();
      earliest->SetSummaryType(cstMin);
      earliest->SetSummaryField(u"HIRED");
      TdxDBGridSummaryItem* average = group->SummaryItems()->Add();
      average->SetSummaryType(cstAvg);
      average->SetColumnName(u"ColSal");
      g->Columns(0)->SetSummaryGroupName(u"G");
    });
    GroupByDept();
    for (TdxTreeListNode* node : RootNodes(g)) node->Expand(true);
    Pump();
    return g;
  }
  // The footer row under group Root's last record, SAL's cell.
  std::string GroupFooterText(TdxDBGrid* Grid, int Root) {
    TdxTreeListNode* last = Grid->GetItem(Root)->GetItem(Grid->GetItem(Root)->GetCount() - 1);
    return StringToUtf8(Grid->GetFooterCellText(last, 1, 0));
  }
};

TEST_F(SummaryTextsAfterSettingsChangeTest, GroupRowsAndFooterShowTheNewDecimalSeparator) {
  TdxDBGrid* shown = NewSummedGrid();
  GroupByDept();
  ASSERT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) |DEPT : B (SUM=12.00) |DEPT : C (SUM=20.00) ");

  SetLocale("ru-RU");
  Pump();
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=40,00) |DEPT : B (SUM=12,00) |DEPT : C (SUM=20,00) ");
  EXPECT_EQ(FooterText(), "72,00");

  // A grid made under the new settings is what the one shown through the change must look like:
  // its footer and a group row that holds no focus.
  TdxDBGrid* fresh = NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
    g->Columns(0)->SetSummaryType(cstSum);
    g->Columns(0)->SetSummaryField(u"SAL");
    g->Columns(1)->SetSummaryFooterType(cstSum);
    g->SetShowSummaryFooter(true);
  });
  GroupByDept();
  // Side by side, so that each is read where the screen shows it.
  GetParentForm(fresh)->SetBounds(500, 50, 440, 360);
  Pump();
  ASSERT_EQ(shown->Width(), fresh->Width());
  ExpectSamePixels(shown, FooterRect(shown), fresh, FooterRect(fresh));
  ExpectSamePixels(shown, RowRect(shown, 1), fresh, RowRect(fresh, 1));
}

TEST_F(SummaryTextsAfterSettingsChangeTest, GroupDatesAndGroupFootersFollowTheNewFormats) {
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER, HIRED DATE);
INSERT INTO STAFF VALUES (1, 'A', 10, '2020-03-05'), (2, 'A', 25, '2019-11-28'), (3, 'B', 5, '2021-07-01'),
  (4, 'B', 7, '2018-01-31'), (5, 'C', 20, '2022-12-24');
)");
  TdxDBGrid* shown = NewHiredGrid();
  const TDateTime earliestOfB = EncodeDate(2018, 1, 31);
  ASSERT_EQ(StringToUtf8(shown->GetGroupRowText(GridNode(shown->GetItem(1)))),
            "DEPT : B " + StringToUtf8(u"(MIN=" + DateToStr(earliestOfB) + u")"));
  ASSERT_EQ(GroupFooterText(shown, 0), "AVG=17.50");

  SetLocale("ru-RU");
  Pump();
  EXPECT_EQ(StringToUtf8(shown->GetGroupRowText(GridNode(shown->GetItem(1)))),
            "DEPT : B " + StringToUtf8(u"(MIN=" + DateToStr(earliestOfB) + u")"));
  EXPECT_EQ(StringToUtf8(DateToStr(earliestOfB)), "31.01.2018");
  EXPECT_EQ(GroupFooterText(shown, 0), "AVG=17,50");

  TdxDBGrid* fresh = NewHiredGrid();
  GetParentForm(fresh)->SetBounds(500, 50, 440, 360);
  Pump();
  ExpectSamePixels(shown, GroupRect(shown, 1), fresh, GroupRect(fresh, 1));
}

// A group row's value is the text of its column's cell: a date or a number groups under the text the
// new settings give it, as a record row's cell does.
TEST_F(SummaryTextsAfterSettingsChangeTest, GroupValuesOfDatesAndNumbersFollowTheNewFormats) {
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), RATE FLOAT, HIRED DATE);
INSERT INTO STAFF VALUES (1, 'A', 1.5, '2018-01-31'), (2, 'B', 2.25, '2019-11-28');
)");
  // Grouped by HIRED, then by RATE, each group expanded.
  auto newGroupedGrid = [this] {
    TdxDBGrid* g = NewStaffGrid({u"HIRED", u"RATE", u"DEPT"});
    g->Columns(0)->SetGroupIndex(0);
    g->Columns(1)->SetGroupIndex(1);
    Pump();
    for (TdxTreeListNode* node : RootNodes(g)) node->Expand(true);
    Pump();
    return g;
  };
  TdxDBGrid* shown = newGroupedGrid();
  auto rowText = [&](TdxTreeListNode* Node) { return StringToUtf8(shown->GetGroupRowText(GridNode(Node))); };
  TdxTreeListNode* hired = shown->GetItem(1);
  TdxTreeListNode* rate = hired->GetItem(0);
  ASSERT_EQ(rowText(hired), "HIRED : " + StringToUtf8(DateToStr(EncodeDate(2019, 11, 28))) + " ");
  ASSERT_EQ(rowText(rate), "RATE : 2.25 ");

  SetLocale("ru-RU");
  Pump();
  EXPECT_EQ(rowText(hired), "HIRED : 28.11.2019 ");
  EXPECT_EQ(rowText(rate), "RATE : 2,25 ");

  TdxDBGrid* fresh = newGroupedGrid();
  GetParentForm(fresh)->SetBounds(500, 50, 440, 360);
  Pump();
  // The second group (the first holds the focus): its date row and its number row.
  ExpectSamePixels(shown, RowRect(shown, 1), fresh, RowRect(fresh, 1));
  RECT shownRate{}, freshRate{};
  shown->GetNodeRect(rate, shownRate);
  fresh->GetNodeRect(fresh->GetItem(1)->GetItem(0), freshRate);
  ExpectSamePixels(shown, shownRate, fresh, freshRate);
}

}  // namespace summary_texts_after_settings_change
