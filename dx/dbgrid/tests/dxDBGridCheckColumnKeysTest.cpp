// A check column's keys inside the grid: Space with the check editor open and with the cell closed,
// then Down to leave the record, or Esc to take the change back.
#include "DbColumnKindsTestSupport.h"

namespace {

// Toggles the FLAG cell of the first record with Space and checks what the table then holds.
// FocusFlag must run after MakeGrid, as it works on the grid made there. FlagOf reads through a
// query of its own, so it sees the posted value rather than the dataset's pending edit.
class DxDBGridCheckColumnKeysTest : public DxDBColumnKindsTest {
 protected:
  std::string FlagOf(int Id) {
    TADOQuery* q = Query(("SELECT FLAG FROM KINDS WHERE ID = " + std::to_string(Id)).c_str());
    q->Open();
    return StringToUtf8(q->Fields()->Fields(0)->AsString());
  }
  void Press(UINT Key) {
    SimulateKeyPress(Key);
    Pump();
  }
  void FocusFlag() {
    // Row selection is taken off so that the focus can rest on the single cell in column 1.
    grid->SetOptionsView(grid->OptionsView() - TdxDBGridOptionsView{edgoRowSelect});
    grid->SetFocus();
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    Pump();
  }
};

TEST_F(DxDBGridCheckColumnKeysTest, SpaceTogglesWithTheEditorOpenOrNotAndDownKeepsIt) {
  for (bool openFirst : {false, true}) {
    SCOPED_TRACE(openFirst ? "editor open" : "cell closed");
    // The first pass leaves N in the record; both passes must start from Y to end at N.
    Execute("UPDATE KINDS SET FLAG = 'Y' WHERE ID = 1;");
    MakeGrid<TdxDBGridCheckColumn>(u"FLAG", [](TdxDBGridCheckColumn* c) {
      c->SetValueChecked(u"Y");
      c->SetValueUnchecked(u"N");
    });
    FocusFlag();
    if (openFirst) {
      Press(VK_F2);
      ASSERT_EQ(grid->State(), tsEditing);
    }
    Press(VK_SPACE);
    Press(VK_DOWN);
    EXPECT_EQ(kinds->State(), dsBrowse);
    EXPECT_EQ(FlagOf(1), "N");
    EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 1);
    delete forms_.back();
    // The entry goes with its form, so the list keeps no pointer to a deleted one.
    forms_.pop_back();
    Pump();
  }
}

TEST_F(DxDBGridCheckColumnKeysTest, EscTakesTheToggleBack) {
  MakeGrid<TdxDBGridCheckColumn>(u"FLAG", [](TdxDBGridCheckColumn* c) {
    c->SetValueChecked(u"Y");
    c->SetValueUnchecked(u"N");
  });
  FocusFlag();
  Press(VK_SPACE);
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  // Checked only after the third Escape, so the test does not say which of them took the toggle
  // back.
  EXPECT_EQ(kinds->State(), dsBrowse);
  EXPECT_EQ(FlagOf(1), "Y");
}

}  // namespace
