// The editor the inspector shows on its focused row takes the edit colour as a screen colour: a
// change of the system colours while it is shown gives it the new one, as an editor shown after it.
#include <gtest/gtest.h>

#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/SysColors.h"

namespace {

using EditorColourTest = InspectorTest;

TEST_F(EditorColourTest, AShownEditorTakesTheNewWindowColour) {
  auto* insp = MakeInspector(300, 110);
  insp->SetDividerPos(100);
  insp->Add("R0", "v0");
  insp->SetFocus();
  Pump();
  Click(insp, 200, 10);
  TdxInplaceEdit* editor = insp->InplaceEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(Pixel(editor, editor->ClientWidth() - 3, 3), GetSysColor(COLOR_WINDOW));
  TScopeExit classic([] { ResetSysColors(); });
  const int index = COLOR_WINDOW;
  const COLORREF changed = RGB(250, 240, 200);
  SetSysColors(1, &index, &changed);
  Pump();
  EXPECT_EQ(Pixel(editor, editor->ClientWidth() - 3, 3), changed);
}

}  // namespace
