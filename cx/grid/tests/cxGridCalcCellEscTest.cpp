// Esc in a grid cell whose editor is a calc edit with its calculator open: the first Esc closes only
// the calculator, the editor stays with what the calculator showed; the next Esc closes the editor
// and leaves the record as it was. A click on another row while the calculator is open closes both.
#include "cx/editors-ext/cxCalc.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxGridCalcCellEscTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(60, 100, 100, 300, 260);
    Column(u"CITY")->SetPropertiesClass(TcxCalcEditProperties::StaticClass());
    Pump();
    FocusCell(1, u"CITY");
    Key(VK_RETURN);
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  TcxCalcEdit* Calc() { return dynamic_cast<TcxCalcEdit*>(Editing()->Edit()); }
  // Opens the calculator and computes 2 + 5 on it.
  void Compute7() {
    ASSERT_NE(Calc(), nullptr);
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(Calc()->DroppedDown());
    SimulateText(u"2+5=");
    Pump();
    ASSERT_EQ(Calc()->Text(), u"7");
  }
  std::string StoredCity() { return StringToUtf8(people_->FieldByName(u"CITY")->AsString()); }
};

TEST_F(CxGridCalcCellEscTest, TheFirstEscClosesTheCalculatorTheSecondTheEditor) {
  Compute7();
  Key(VK_ESCAPE);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_FALSE(Calc()->DroppedDown());
  EXPECT_EQ(Calc()->Text(), u"7");
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(StoredCity(), "Tver");
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 1);
}

TEST_F(CxGridCalcCellEscTest, AClickOnAnotherRowClosesTheCalculatorAndTheEditor) {
  Compute7();
  HWND popup = Calc()->PopupWindow()->Handle();
  auto* rows = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo();
  const RECT surname = rows->Items(2)->GetBoundsForItem(Column(u"SURNAME"));
  Click(view_->Site(), (surname.left + surname.right) / 2, (surname.top + surname.bottom) / 2);
  EXPECT_FALSE(IsWindow(popup) && IsWindowVisible(popup));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 2);
}

}  // namespace
