// A mask column ("000") on an integer field: digits typed into a cell that holds a value replace it
// as typed, whether the typing opens the editor or the editor was open, and Enter stores the number.
#include <gtest/gtest.h>

#include "DbColumnKindsTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/editors/dxTextEdit.h"
#include "platform/win/Input.h"

namespace {

class DxDBGridMaskColumnTypedOverAValueTest : public DxDBColumnKindsKeysTest {
 protected:
  // The grid over KINDS with QTY in a "000" mask column, the cell of the first record (3) focused.
  void FocusQuantity() {
    MakeGrid<TdxDBGridMaskColumn>(u"QTY", [](TdxDBGridMaskColumn* c) { c->SetEditMask(u"000"); });
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    grid->SetFocusedColumn(1);
    grid->SetFocus();
    Pump();
  }
  std::string EditorText() {
    auto* editor = dynamic_cast<TdxInplaceTextEdit*>(grid->InplaceEditor());
    return editor ? StringToUtf8(editor->Text()) : "<no editor>";
  }
};

TEST_F(DxDBGridMaskColumnTypedOverAValueTest, TheTypedDigitsReplaceTheValueAndAreStored) {
  for (bool openFirst : {false, true}) {
    SCOPED_TRACE(openFirst ? "the editor opened by F2" : "the typing opens the editor");
    FocusQuantity();
    if (openFirst) Press(VK_F2);
    SimulateText(u"1");
    Pump();
    EXPECT_EQ(EditorText(), "1__");
    SimulateText(u"23");
    Pump();
    EXPECT_EQ(EditorText(), "123");
    Press(VK_RETURN);
    if (kinds->State() != dsBrowse) kinds->Post();
    EXPECT_EQ(FieldOf(u"QTY", 1)->AsInteger(), 123);
  }
}

}  // namespace
