// The column filter drop-down closed by something else than a choice: Esc, the form hidden, the
// grid freed. No value is taken, nothing stays on the screen or holds the mouse.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"

namespace {

class DxDBGridFilterDropDownCutTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20));"
        "INSERT INTO PEOPLE VALUES (1, 'a', 'X'), (2, 'b', 'Y'), (3, 'c', 'X');");
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    ResetInputState();
    FlushSimulatedInput();
  }
  // A load-all grid with its CITY drop-down open and its first value ("X") highlighted (after
  // "(All)" and "(Custom...)").
  TdxDBGrid* GridWithOpenDropDown() {
    auto* g = NewBoundGrid(people, {u"NAME", u"CITY"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords, edgoCanNavigation});
    });
    g->SetFocus();
    Pump();
    g->ShowFilterDropDown(1);
    Pump();
    EXPECT_TRUE(g->FilterDropDownVisible());
    for (int i = 0; i < 2; ++i) Key(VK_DOWN);
    return g;
  }
  static void Key(UINT Vk) {
    SimulateKeyPress(Vk);
    Pump();
  }
  static void ExpectClosedUntaken(TdxDBGrid* g) {
    EXPECT_FALSE(g->FilterDropDownVisible());
    EXPECT_FALSE(IsWindowVisible(g->FilterDropDown()->Handle()));
    EXPECT_TRUE(g->Filter()->IsEmpty());
    EXPECT_FALSE(g->IsFiltered());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Rows(g, 0), "a,b,c");
  }
  TADOQuery* people = nullptr;
};

TEST_F(DxDBGridFilterDropDownCutTest, EscClosesWithoutTaking) {
  auto* g = GridWithOpenDropDown();
  Key(VK_ESCAPE);
  ExpectClosedUntaken(g);
  // The Esc went to the drop-down only: the grid did not take it as its own.
  Key(VK_DOWN);
  EXPECT_EQ(FocusedNodeKey(g), 2);
}

TEST_F(DxDBGridFilterDropDownCutTest, HidingTheFormClosesWithoutTaking) {
  auto* g = GridWithOpenDropDown();
  forms_.back()->Hide();
  Pump();
  ExpectClosedUntaken(g);
  forms_.back()->Show();
  Pump();
  EXPECT_FALSE(IsWindowVisible(g->FilterDropDown()->Handle()));
}

TEST_F(DxDBGridFilterDropDownCutTest, FreeingTheGridWithTheDropDownOpenLeavesNothingBehind) {
  auto* g = GridWithOpenDropDown();
  HWND list = g->FilterDropDown()->Handle();
  delete g;
  Pump();
  EXPECT_FALSE(IsWindow(list) && IsWindowVisible(list));
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_RETURN);
  Key(VK_ESCAPE);
}

}  // namespace
