// A click on the drop-down button of a row that does not have the focus: the row's editor is shown
// and the same click reaches its button, as a click on the focused row's button does.
#include <gtest/gtest.h>

#include "dx/editors/dxDropDownEdit.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

namespace {

class RowButtonFirstClickTest : public InspectorTest {
 protected:
  TdxDBInspector* MakeInspector() {
    data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"NAME", ftString, 20);
    data->AddFieldDef(u"BORN", ftDate);
    data->AddRow({Variant(u"Анна"), VarFromDateTime(30000)});
    source = new TDataSource(&owner);
    source->SetDataSet(data);
    data->Open();
    auto* insp = PlaceOnForm<TdxDBInspector>();
    insp->SetDividerPos(100);
    insp->SetDataSource(source);
    form_->Show();
    Pump();
    return insp;
  }
  static bool DropDownShown(TdxInplaceEdit* AEditor) {
    auto* editor = dynamic_cast<TdxInplaceDropDownEdit*>(AEditor);
    return editor && editor->IsDroppedDown() && editor->DropDownWindow &&
           editor->DropDownWindow->HandleAllocated() && IsWindowVisible(editor->DropDownWindow->Handle());
  }
  TComponent owner{nullptr};
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
};

TEST_F(RowButtonFirstClickTest, OneClickOnAnUnfocusedRowsButtonDropsItsListDown) {
  for (bool clickedBefore : {false, true}) {
    SCOPED_TRACE(clickedBefore ? "focus on the date row before" : "focus on another row");
    auto* insp = MakeInspector();
    const int buttonX = insp->ClientWidth() - 6;
    Click(insp, 150, RowMiddleOf(insp, clickedBefore ? 1 : 0));
    ASSERT_EQ(insp->FocusedNode(), insp->Items(clickedBefore ? 1 : 0));
    Click(insp, buttonX, RowMiddleOf(insp, 1));
    ASSERT_EQ(insp->FocusedNode(), insp->Items(1));
    EXPECT_TRUE(DropDownShown(insp->InplaceEditor())) << "one click on the button";
    Key(VK_ESCAPE);
    EXPECT_FALSE(DropDownShown(insp->InplaceEditor()));
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

// A click on the text of an unfocused row only shows its editor: the press is not handed on.
TEST_F(RowButtonFirstClickTest, AClickOnAnUnfocusedRowsTextOpensNothing) {
  auto* insp = MakeInspector();
  Click(insp, 150, RowMiddleOf(insp, 0));
  Click(insp, 150, RowMiddleOf(insp, 1));
  ASSERT_EQ(insp->FocusedNode(), insp->Items(1));
  ASSERT_NE(insp->InplaceEditor(), nullptr);
  EXPECT_FALSE(DropDownShown(insp->InplaceEditor()));
  Click(insp, 60, RowMiddleOf(insp, 0));
  EXPECT_EQ(insp->FocusedNode(), insp->Items(0)) << "the inspector still takes clicks";
}

}  // namespace
