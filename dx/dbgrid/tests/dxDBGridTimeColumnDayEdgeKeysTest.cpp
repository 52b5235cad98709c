// Up and Down in a time cell at the day's edges belong to the editor even when they cannot step:
// the grid keeps its row and the time stays.

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxTimeEdit.h"
#include "platform/win/Input.h"

class DxDBGridTimeColumnDayEdgeKeysTest : public DxDBColumnKindsTest {};

TEST_F(DxDBGridTimeColumnDayEdgeKeysTest, StepPastTheDayEdgeKeepsTheRowAndTheTime) {
  struct Case {
    const char* typed;
    UINT key;
    const char* shown;
  } cases[] = {{"235959", VK_UP, "23:59:59"}, {"000000", VK_DOWN, "00:00:00"}};
  MakeGrid<TdxDBGridTimeColumn>(u"BORN");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto* editor = EditCell<TdxInplaceTimeEdit>(2);
    ASSERT_NE(editor, nullptr);
    Pump();
    editor->SetSelectionRange(0, 0);
    SimulateText(Utf8ToString(c.typed));
    Pump();
    ASSERT_EQ(StringToUtf8(editor->GetEditText()), c.shown);
    editor->SetSelectionRange(7, 8);
    SimulateKeyPress(c.key);
    Pump();
    EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 2);
    ASSERT_EQ(grid->InplaceEditor(), editor);
    EXPECT_EQ(StringToUtf8(editor->GetEditText()), c.shown);
    SimulateKeyPress(VK_ESCAPE);
    Pump();
    if (kinds->State() != dsBrowse) kinds->Cancel();
  }
}
