// The sums a grouped grid shows in its group rows and footer follow a change of the regional settings
// while the grid is shown: the texts and the pixels become those of a grid made after the change.
#include "GroupedStaffTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"

namespace summary_texts_after_settings_change {

class SummaryTextsAfterSettingsChangeTest : public GroupedStaffTest {
 protected:
  // The pixels of a rectangle of Control's client area.
  static std::vector<COLORREF> PixelsOf(TWinControl* Control, RECT Rect) {
    POINT origin = Control->ClientToScreen(POINT{0, 0});
    OffsetRect(&Rect, origin.x, origin.y);
    return ReadScreenPixels(Rect);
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
  EXPECT_EQ(PixelsOf(shown, FooterRect(shown)), PixelsOf(fresh, FooterRect(fresh)));
  EXPECT_EQ(PixelsOf(shown, RowRect(shown, 1)), PixelsOf(fresh, RowRect(fresh, 1)));
}

}  // namespace summary_texts_after_settings_change
