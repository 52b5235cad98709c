// An incomplete masked text in a grid cell: every way of leaving the cell (the grid's keys, a click
// on another row or another control) is refused with the mask's error, the record
// keeps its value, and Escape gives the cell up.
#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxMaskEdit.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace incomplete_masked_cell {

// A cell of the first record, its typed text and what it then shows.
struct TMaskedCell {
  const char16_t* Field;
  const char16_t* Mask;
  const char16_t* Typed;  // into the cell, which opens its editor
  const char* Shown;
  const char* Stored;  // the record's value, kept
  bool Tabs;           // the grid takes Tab to move between its cells
};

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
  TdxInplaceMaskEdit* TypeIncomplete(const TMaskedCell& Cell) {
    MakeGrid<TdxDBGridMaskColumn>(Cell.Field, [&](TdxDBGridMaskColumn* c) { c->SetEditMask(Cell.Mask); });
    TdxDBGridOptionsBehavior options = grid->OptionsBehavior();
    if (Cell.Tabs)
      options.Include(edgoTabs);
    else
      options.Exclude(edgoTabs);
    grid->SetOptionsBehavior(options);
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    grid->SetFocusedColumn(1);
    grid->SetFocus();
    Pump();
    SimulateText(Cell.Typed);
    Pump();
    return dynamic_cast<TdxInplaceMaskEdit*>(grid->InplaceEditor());
  }
  std::vector<std::string> errors_;
};

TEST_F(IncompleteMaskedCellTest, EveryWayOfLeavingIsRefusedUntilEscape) {
  for (const TMaskedCell& cell : {TMaskedCell{u"CODE", u"LL;0;_", u"b", "b_", "a", false},
                                  TMaskedCell{u"CODE", u"LL;0;_", u"b", "b_", "a", true}}) {
    SCOPED_TRACE(cell.Tabs ? "Tabs" : "no Tabs");
    TdxInplaceMaskEdit* edit = TypeIncomplete(cell);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(StringToUtf8(edit->GetEditText()), cell.Shown);
    RECT other;
    grid->GetCellRect(grid->GetAbsoluteNode(2), 1, other);
    const POINT otherCell =
        grid->ClientToScreen(POINT{(other.left + other.right) / 2, (other.top + other.bottom) / 2});
    auto* form = static_cast<TForm*>(grid->Owner());
    auto* box = new TEdit(form);
    box->SetParent(form);
    box->SetBounds(0, 310, 100, 24);
    const POINT boxCentre = box->ClientToScreen(POINT{50, 12});
    struct Leave {
      const char* Name;
      std::function<void()> Do;
    } leaves[] = {
        {"Down", [] { Press(VK_DOWN); }},
        {"Up", [] { Press(VK_UP); }},
        {"Enter", [] { Press(VK_RETURN); }},
        {"Tab", [] { Press(VK_TAB); }},
        {"Shift+Tab", [] { Press(VK_TAB, 1); }},
        {"PgUp", [] { Press(VK_PRIOR); }},
        {"PgDn", [] { Press(VK_NEXT); }},
        {"click on another row", [&] {
           clock_->Advance(1000);
           SimulateClick(TSimButton::Left, otherCell);
           Pump();
         }},
        {"click on another control", [&] {
           clock_->Advance(1000);
           SimulateClick(TSimButton::Left, boxCentre);
           Pump();
         }},
    };
    for (const Leave& leave : leaves) {
      SCOPED_TRACE(leave.Name);
      errors_.clear();
      leave.Do();
      EXPECT_EQ(errors_, std::vector<std::string>{"Invalid input value.  Use escape key to abandon changes"});
      EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(0));
      EXPECT_EQ(grid->GetFocusedColumn(), 1);
      EXPECT_EQ(grid->State(), tsEditing);
      EXPECT_TRUE(edit->Focused());
      EXPECT_EQ(StringToUtf8(edit->GetEditText()), cell.Shown);
      EXPECT_TRUE(form->Visible());
    }
    errors_.clear();
    Press(VK_ESCAPE);
    EXPECT_TRUE(errors_.empty());
    Press(VK_ESCAPE);
    EXPECT_NE(grid->State(), tsEditing);
    EXPECT_TRUE(errors_.empty());
    // The refused text never reached the record's buffer.
    EXPECT_EQ(kinds->FieldByName(u"ID")->AsInteger(), 1);
    EXPECT_EQ(StringToUtf8(kinds->FieldByName(cell.Field)->AsString()), cell.Stored);
  }
}

}  // namespace incomplete_masked_cell
