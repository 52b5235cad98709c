// An incomplete masked text in a grid cell: the keys and the click that would leave the cell are
// refused with the mask's error, the record keeps its value, and Escape gives the cell up.
#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxMaskEdit.h"
#include "platform/win/Input.h"

namespace incomplete_masked_cell {

class IncompleteMaskedCellTest : public DxDBColumnKindsKeysTest {
 protected:
  void SetUp() override {
    DxDBColumnKindsKeysTest::SetUp();
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    DxDBColumnKindsKeysTest::TearDown();
  }
  // The CODE cell of the first record ("a") edited through the mask LL to "b" and a blank.
  TdxInplaceMaskEdit* TypeIncompleteCode() {
    MakeGrid<TdxDBGridMaskColumn>(u"CODE", [](TdxDBGridMaskColumn* c) { c->SetEditMask(u"LL;0;_"); });
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    grid->SetFocusedColumn(1);
    grid->SetFocus();
    Pump();
    Press(VK_RETURN);
    auto* edit = dynamic_cast<TdxInplaceMaskEdit*>(grid->InplaceEditor());
    if (!edit) return nullptr;
    Press(VK_HOME);
    Press(VK_DELETE);
    SimulateText(u"b");
    Pump();
    return edit;
  }
  std::vector<std::string> errors_;
};

TEST_F(IncompleteMaskedCellTest, LeavingKeysAndClicksAreRefusedUntilEscape) {
  TdxInplaceMaskEdit* edit = TypeIncompleteCode();
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(StringToUtf8(edit->GetEditText()), "b_");
  RECT other;
  grid->GetCellRect(grid->GetAbsoluteNode(2), 1, other);
  const POINT otherCell = grid->ClientToScreen(POINT{(other.left + other.right) / 2, (other.top + other.bottom) / 2});
  struct Leave {
    const char* Name;
    std::function<void()> Do;
  } leaves[] = {
      {"Down", [] { Press(VK_DOWN); }},
      {"Enter", [] { Press(VK_RETURN); }},
      {"click on another row", [&] {
         clock_->Advance(1000);
         SimulateClick(TSimButton::Left, otherCell);
         Pump();
       }},
  };
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.Name);
    errors_.clear();
    leave.Do();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_.front(), "Invalid input value.  Use escape key to abandon changes");
    EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(0));
    EXPECT_EQ(grid->GetFocusedColumn(), 1);
    EXPECT_EQ(grid->State(), tsEditing);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(StringToUtf8(edit->GetEditText()), "b_");
  }
  errors_.clear();
  Press(VK_ESCAPE);
  EXPECT_TRUE(errors_.empty());
  Press(VK_ESCAPE);
  EXPECT_NE(grid->State(), tsEditing);
  EXPECT_TRUE(errors_.empty());
  // The refused text never reached the record's buffer.
  EXPECT_EQ(kinds->FieldByName(u"ID")->AsInteger(), 1);
  EXPECT_EQ(StringToUtf8(kinds->FieldByName(u"CODE")->AsString()), "a");
}

}  // namespace incomplete_masked_cell
