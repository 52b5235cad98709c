// The group panel on the headless screen, driven by simulated input: a header dragged onto the
// panel groups its column and paints its box, a click on the box reverses the level's order, and
// the box dragged off the panel ungroups the column; each step checked on the screen's pixels.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/treelist/dxTLBands.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace {

const char* const kGroupPanelPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), CITY NVARCHAR(40));
INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск'), (2, 'Абаев', 'Тула'), (3, 'Сидоров', 'Омск');
)";

class DxDBGridGroupPanelTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kGroupPanelPeople);
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME", u"CITY"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetShowGroupPanel(true);
    });
    ResetInputState();
  }
  // The screen point of a client point of the grid.
  POINT Screen(POINT Client) const { return grid->ClientToScreen(Client); }
  POINT PanelPoint(int X, int Y) const {
    const RECT panel = grid->GetGroupPanelRect();
    return POINT{panel.left + X, panel.top + Y};
  }
  POINT HeaderPoint(int Column) {
    RECT rows{};
    grid->GetRowsRect(rows);
    for (int y = 0; y < rows.top; ++y)
      for (int x = 0; x < 400; x += 4) {
        TdxTreeListHitInfo hit;
        grid->GetHitInfo(POINT{x, y}, hit);
        if (hit.HitKind == tlhHeader && hit.Column == Column) return POINT{x + 20, y + 4};
      }
    return POINT{-1, -1};
  }
  void Drag(POINT From, POINT To) {
    clock_->Advance(1000);
    SimulateMouseMove(Screen(From));
    SimulateMouseDown(TSimButton::Left, Screen(From));
    Pump();
    for (int step = 1; step <= 4; ++step) {
      SimulateMouseMove(Screen(POINT{From.x + (To.x - From.x) * step / 4, From.y + (To.y - From.y) * step / 4}));
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, Screen(To));
    Pump();
  }
  COLORREF Pixel(POINT Client) {
    grid->Repaint();
    Pump();
    HDC dc = GetDC(grid->Handle());
    const COLORREF c = GetPixel(dc, Client.x, Client.y);
    ReleaseDC(grid->Handle(), dc);
    return c;
  }
  std::string RootValues() {
    std::string s;
    for (int i = 0; i < grid->GetCount(); ++i)
      s += (i ? "," : "") + StringToUtf8(VarToStr(static_cast<TdxDBGridNode*>(grid->GetItem(i))->Group().Value));
    return s;
  }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridGroupPanelTest, AHeaderDroppedOnThePanelGroupsAndItsBoxDraggedOffUngroups) {
  const POINT margin = PanelPoint(3, 3);
  const COLORREF panelColor = Pixel(margin);
  const POINT header = HeaderPoint(2);
  ASSERT_GE(header.x, 0);
  Drag(header, PanelPoint(20, 12));
  ASSERT_EQ(grid->GroupCount(), 1);
  EXPECT_EQ(grid->GetGroupColumn(0), grid->Columns(2));
  EXPECT_FALSE(grid->Columns(2)->Visible());
  EXPECT_EQ(RootValues(), "Омск,Тула");
  KeepCheckedWindow(grid->Handle(), "grouped");
  // The box stands where the panel was bare; below it the panel, taller now, is still the panel.
  EXPECT_NE(Pixel(PanelPoint(90, 12)), panelColor);
  EXPECT_EQ(Pixel(PanelPoint(90, 31)), panelColor);

  // A click on the box (no drag) reverses the level's order.
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, Screen(PanelPoint(60, 12)));
  Pump();
  EXPECT_EQ(grid->Columns(2)->Sorted(), csDown);
  EXPECT_EQ(RootValues(), "Тула,Омск");
  EXPECT_EQ(grid->GroupCount(), 1);

  RECT rows{};
  grid->GetRowsRect(rows);
  Drag(PanelPoint(60, 12), POINT{rows.left + 60, rows.top + 30});
  KeepCheckedWindow(grid->Handle(), "ungrouped");
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_TRUE(grid->Columns(2)->Visible());
  EXPECT_EQ(grid->Columns(2)->Sorted(), csNone);
  EXPECT_EQ(grid->GetCount(), 3);
  // The panel is back to its empty height: what was panel below the box is header now.
  EXPECT_NE(Pixel(PanelPoint(90, 31)), panelColor);
}

// A box held down whose column is freed before the release: the release sorts nothing.
TEST_F(DxDBGridGroupPanelTest, ABoxWhoseColumnIsFreedWhileHeldIsReleasedWithoutIt) {
  const POINT header = HeaderPoint(2);
  ASSERT_GE(header.x, 0);
  Drag(header, PanelPoint(20, 12));
  ASSERT_EQ(grid->GroupCount(), 1);
  clock_->Advance(1000);
  SimulateMouseMove(Screen(PanelPoint(60, 12)));
  SimulateMouseDown(TSimButton::Left, Screen(PanelPoint(60, 12)));
  Pump();
  delete grid->Columns(2);
  Pump();
  SimulateMouseUp(TSimButton::Left, Screen(PanelPoint(60, 12)));
  Pump();
  EXPECT_EQ(grid->GroupCount(), 0);
  ASSERT_EQ(grid->GetColumnCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(grid->Columns(i)->Sorted(), csNone) << i;
}

// A header dragged in front of another: the column-moved handler hears of the move once, with its
// old and new positions and the columns already in their new order, so that it can act on that
// order (re-sort by it, store it).
TEST_F(DxDBGridGroupPanelTest, TheColumnMovedHandlerSeesTheColumnsInTheirNewOrder) {
  std::vector<std::string> heard;
  grid->OnColumnMoved = [&](TObject* Sender, int From, int To) {
    std::string order;
    for (int i = 0; i < grid->GetColumnCount(); ++i)
      order += (i ? "," : "") + StringToUtf8(grid->Columns(i)->FieldName());
    heard.push_back(std::to_string(From) + ">" + std::to_string(To) + " " + order +
                    (Sender == grid ? "" : " (another sender)"));
  };
  const POINT city = HeaderPoint(2), name = HeaderPoint(1);
  ASSERT_GE(city.x, 0);
  ASSERT_GE(name.x, 0);
  // HeaderPoint lies 20 pixels into a header: its left half, before the column.
  Drag(city, name);
  EXPECT_EQ(heard, (std::vector<std::string>{"2>1 ID,CITY,NAME"}));
  KeepCheckedWindow(grid->Handle(), "moved");
}

// A grid whose customizing form covers the right half of its rows area.
class TCustomizingFormGrid : public TdxDBGrid {
 public:
  using TdxDBGrid::TdxDBGrid;
  bool IsOverCustomizingForm(POINT Screen) override {
    POINT client = Screen;
    ::ScreenToClient(Handle(), &client);
    RECT rows{};
    GetRowsRect(rows);
    return client.x > 200 && client.y > rows.top;
  }
};

class DxDBGridCustomizingFormTest : public DxDBGridGroupPanelTest {
 protected:
  // Makes `grid` a shown grid with a customizing form and a column per field name, given more
  // settings by Setup before it is bound.
  void NewCustomizingFormGrid(std::initializer_list<const char16_t*> FieldNames,
                              const std::function<void(TdxDBGrid*)>& Setup = {}) {
    auto* custom = new TCustomizingFormGrid(NewShownForm());
    custom->SetParent(static_cast<TWinControl*>(custom->Owner()));
    custom->SetBounds(0, 0, 400, 300);
    for (const char16_t* name : FieldNames)
      custom->CreateColumnEx(TdxDBGridColumn::StaticClass(), custom)->SetFieldName(name);
    custom->SetKeyField(u"ID");
    custom->SetOptionsDB(custom->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    custom->SetShowGroupPanel(true);
    if (Setup) Setup(custom);
    custom->SetDataSource(SourceOf(people));
    Pump();
    grid = custom;
  }
  // Drags the first group box onto the customizing form.
  void DropFirstBoxOnTheCustomizingForm() {
    RECT rows{};
    grid->GetRowsRect(rows);
    Drag(PanelPoint(60, 12), POINT{300, rows.top + 30});
  }
  // The field names of the headers on the screen, in screen order.
  std::string ScreenColumns() {
    std::string s;
    for (int v = 0; v < grid->GetVisibleColumnCount(); ++v)
      s += (v ? "," : "") + StringToUtf8(grid->GetDBColumn(grid->GetAbsoluteColumnIndex(v))->FieldName());
    return s;
  }
};

TEST_F(DxDBGridCustomizingFormTest, ABoxDroppedOnTheCustomizingFormUngroupsAndHidesItsColumn) {
  const struct {
    bool DisableCustomizing;
    bool Hidden;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    NewCustomizingFormGrid({u"ID", u"NAME", u"CITY"});
    grid->Columns(2)->SetDisableCustomizing(c.DisableCustomizing);
    grid->Columns(2)->SetGroupIndex(0);
    ASSERT_FALSE(grid->Columns(2)->Visible());
    int hidden = 0;
    grid->OnHideHeader = [&](TObject*, TdxTreeListColumn* Column) { hidden += Column == grid->Columns(2); };
    DropFirstBoxOnTheCustomizingForm();
    EXPECT_EQ(grid->GroupCount(), 0);
    EXPECT_EQ(grid->Columns(2)->Visible(), !c.Hidden);
    EXPECT_EQ(hidden, c.Hidden ? 1 : 0);
    EXPECT_EQ(grid->GetCount(), 3);
  }
}

// Bands put the columns on the screen in another order than the column list, and a band hidden
// takes its columns off the screen though they stay visible. A box dropped on the customizing form
// hides its column again unless the screen would be left without a column; whether it is the only
// one, and the first, is what the screen shows.
TEST_F(DxDBGridCustomizingFormTest, ABoxDroppedOnTheCustomizingFormLeavesTheScreenAColumn) {
  const struct {
    const char* name;
    int grouped;  // list index of the column grouped; the other is the one left
    bool staysShown;
    const char* screenAfter;
    const char* screenWithBothBands;
  } cases[] = {
      {"the grouped column is the only one its band leaves on the screen", 1, true, "CITY", "CITY,NAME"},
      {"the grouped column's band is hidden; another column is on the screen", 0, false, "CITY", "CITY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // List order NAME CITY; band 1 holds NAME, band 0 CITY: on the screen CITY NAME.
    NewCustomizingFormGrid({u"NAME", u"CITY"}, [](TdxDBGrid* g) {
      g->SetShowBands(true);
      g->Bands()->Add();
      g->Columns(0)->SetBandIndex(1);
      g->Columns(1)->SetBandIndex(0);
    });
    ASSERT_EQ(ScreenColumns(), "CITY,NAME");
    TdxDBTreeListColumn* column = grid->Columns(c.grouped);
    const POINT header = HeaderPoint(c.grouped);
    ASSERT_GE(header.x, 0);
    Drag(header, PanelPoint(20, 12));
    ASSERT_EQ(grid->GroupCount(), 1);
    ASSERT_FALSE(column->Visible());
    // Band 1 is hidden: it takes off the screen the column left, or the grouped one.
    grid->Bands()->Items(1)->SetVisible(false);
    Pump();
    int hidden = 0;
    grid->OnHideHeader = [&](TObject*, TdxTreeListColumn* Hidden) { hidden += Hidden == column; };
    DropFirstBoxOnTheCustomizingForm();
    EXPECT_EQ(grid->GroupCount(), 0);
    EXPECT_EQ(column->Visible(), c.staysShown);
    EXPECT_EQ(hidden, c.staysShown ? 0 : 1);
    EXPECT_EQ(ScreenColumns(), c.screenAfter);
    if (c.staysShown) {
      EXPECT_GE(HeaderPoint(grid->IndexOfColumn(column)).x, 0) << "its header is on the screen";
    }
    grid->Bands()->Items(1)->SetVisible(true);
    Pump();
    EXPECT_EQ(ScreenColumns(), c.screenWithBothBands);
  }
}

}  // namespace
