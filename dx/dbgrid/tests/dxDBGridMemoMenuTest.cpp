// The memo column's editor over a dataset that cannot be edited: its own context menu, driven as a
// user drives it, changes neither what the editor shows nor the field.
#include <gtest/gtest.h>

#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/dbgrid/dxDBColumnEditors.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/MenuLoop.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"

namespace {

class DxDBGridMemoMenuTest : public DxDBColumnKindsTest {
 protected:
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    DxDBColumnKindsTest::TearDown();
  }

  // Right-clicks the editor, moves Downs items down its menu and presses Enter; a menu still open
  // long after that (its item did nothing) is left with Esc, as a user leaves it. The loop is woken
  // rather than left to sleep, so it reads the keys at once and then counts its idle looks.
  void ChooseMenuItem(TControl* Editor, int Downs) {
    bool keysSent = false;
    int looksSinceKeys = 0;
    SetMessagePumpHook([&] {
      if (!MenuLoopActive()) return;
      WakeMessageLoop();
      if (!keysSent) {
        keysSent = true;
        for (int i = 0; i < Downs; ++i) SimulateKeyPress(VK_DOWN);
        SimulateKeyPress(VK_RETURN);
        return;
      }
      if (++looksSinceKeys == 200) SimulateKeyPress(VK_ESCAPE);
    });
    clock_->Advance(1000);
    SimulateClick(TSimButton::Right, Editor->ClientToScreen(POINT{Editor->Width() / 3, Editor->Height() / 2}));
    Pump();
    SetMessagePumpHook(nullptr);
    EXPECT_TRUE(keysSent) << "the menu showed";
  }
};

// Cut, Paste and Delete are disabled, and an item that is taken (Select All) leaves no line break
// behind from the Enter that chose it. Undo has something to undo: a letter typed before the field
// became read-only.
TEST_F(DxDBGridMemoMenuTest, TheEditorsMenuChangesNothingOverAReadOnlyDataSet) {
  struct Item {
    const char* name;
    int downs;  // the menu: Undo, Redo, a line, Cut, Copy, Paste, Delete, a line, Select All
  };
  const Item items[] = {{"Undo", 1}, {"Cut", 3}, {"Paste", 5}, {"Delete", 6}, {"Select All", 7}};
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    MakeGrid<TdxDBGridMemoColumn>(u"NOTE");
    auto* memo = EditCell<TdxInplaceDBTreeListMemoEdit>(0);
    ASSERT_NE(memo, nullptr);
    SimulateText(u"x");
    Pump();
    ASSERT_TRUE(memo->CanUndoEdit());
    kinds->SetReadOnly(true);
    Pump();
    ASSERT_EQ(grid->InplaceEditor(), memo);
    Clipboard()->SetAsText(u"pasted");
    memo->SelectAll();
    const String shown = memo->Text();
    const String stored = kinds->FieldByName(u"NOTE")->AsString();
    ChooseMenuItem(memo, item.downs);
    EXPECT_EQ(StringToUtf8(memo->Text()), StringToUtf8(shown));
    EXPECT_EQ(StringToUtf8(kinds->FieldByName(u"NOTE")->AsString()), StringToUtf8(stored));
  }
}

}  // namespace
