// The filter panel of a shown grid filtered on a date after the regional settings change under it:
// a date picked from the column's filter list or typed into its custom dialog reads as a grid
// filtered after the change writes it; a text the caller gave stays as given.
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "dx/dbgrid/dxGrFDlg.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Input.h"

namespace {

const char* const kBornPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), BORN DATETIME);
INSERT INTO PEOPLE VALUES (1, 'Orlova', '2026-12-09'), (2, 'Belov', '1990-01-15'), (3, 'Kim', '2026-12-09');
)";

enum { kBornName, kBornDate };

class DxDBGridFilterTextAfterLocaleChangeTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kBornPeople);
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
  }
  // A grid in load-all mode with its filter on, on a form of its own ALeft pixels from the left.
  TdxDBGrid* NewGrid(int ALeft) {
    TdxDBGrid* grid = NewBoundGrid(people, {u"NAME", u"BORN"}, [](TdxDBGrid* g) {
      g->Columns(kBornName)->SetName(u"colName");
      g->Columns(kBornDate)->SetName(u"colBorn");
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->Filter()->SetActive(true);
    });
    grid->Parent()->SetLeft(ALeft);
    grid->SetFocus();
    Pump();
    return grid;
  }
  // The user's pick of the date's entry in the column's filter list (marked, then Enter).
  static void PickTheDate(TdxDBGrid* AGrid) {
    AGrid->ShowFilterDropDown(kBornDate);
    TdxDBGridFilterPopupListBox* list = AGrid->FilterDropDown();
    ASSERT_TRUE(AGrid->FilterDropDownVisible());
    const String date = AGrid->Columns(kBornDate)->CellTextOfValue(VarFromDateTime(EncodeDate(2026, 12, 9)));
    const int entry = list->Items()->IndexOf(date);
    ASSERT_GE(entry, 2) << StringToUtf8(date);
    list->SetItemIndex(entry);
    SimulateKeyPress(VK_RETURN);
    Pump();
  }
  // As the user types the date, as the settings write it, into the column's custom filter dialog
  // ("equals") and confirms it.
  static void TypeTheDate(TdxDBGrid* AGrid) {
    {
      TfmCustomDialog dialog(nullptr, AGrid->Columns(kBornDate), AGrid->Filter()->Criteria());
      dialog.ValueEdit1->SetText(DateToStr(EncodeDate(2026, 12, 9)));
      dialog.SetModalResult(mrOk);
      bool canClose = false;
      dialog.FormCloseQuery(&dialog, canClose);
      ASSERT_TRUE(canClose);
      dialog.ApplyConditions();
    }
    AGrid->Filter()->Changed();
    Pump();
  }
  // The filter panel's pixels as the screen shows them.
  static std::vector<COLORREF> PanelPixels(TdxDBGrid* AGrid) {
    TdxTreeListDrawInfo info;
    AGrid->CalcDrawInfo(info);
    const RECT panel = info.Areas.FilterStatus;
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(AGrid->Handle());
    for (int y = panel.top; y < panel.bottom; ++y)
      for (int x = panel.left; x < panel.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(AGrid->Handle(), dc);
    return pixels;
  }

  LocaleScope locale_{"ru-RU"};  // the settings come back after the grids went
  TADOQuery* people = nullptr;
};

TEST_F(DxDBGridFilterTextAfterLocaleChangeTest, AUsersDateReadsAsAGridFilteredAfterTheChangeWritesIt) {
  const struct {
    const char* way;
    void (*filter)(TdxDBGrid*);
  } ways[] = {{"picked from the filter list", &PickTheDate}, {"typed into the custom dialog", &TypeTheDate}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    SetLocale("ru-RU");
    TdxDBGrid* filtered = NewGrid(50);
    way.filter(filtered);
    ASSERT_EQ(Rows(filtered), "Orlova,Kim");
    const String russian = filtered->GetFilterText();

    SetLocale("en-US");
    Pump();
    TdxDBGrid* twin = NewGrid(500);
    way.filter(twin);
    EXPECT_NE(twin->GetFilterText(), russian) << "en-US writes the date otherwise";
    EXPECT_EQ(StringToUtf8(filtered->GetFilterText()), StringToUtf8(twin->GetFilterText()));
    const std::vector<COLORREF> shown = PanelPixels(filtered);
    ASSERT_FALSE(shown.empty()) << "the filter panel shows";
    EXPECT_TRUE(shown == PanelPixels(twin)) << "the panel draws what the twin draws";
    for (TdxDBGrid* grid : {filtered, twin}) grid->Parent()->Hide();
  }
}

TEST_F(DxDBGridFilterTextAfterLocaleChangeTest, ATextTheCallerGaveStaysAsGiven) {
  TdxDBGrid* grid = NewGrid(50);
  const Variant date = VarFromDateTime(EncodeDate(2026, 12, 9));
  grid->Filter()->SetColumnValue(grid->Columns(kBornDate), date, u"09.12.2026");
  Pump();
  SetLocale("en-US");
  Pump();
  EXPECT_EQ(StringToUtf8(grid->GetFilterText()), "(BORN = 09.12.2026)");
}

}  // namespace
