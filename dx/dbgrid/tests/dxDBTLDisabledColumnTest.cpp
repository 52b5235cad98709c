// A data-aware tree's column whose editing is disabled takes no keys: disabled while its editor is
// open, the editor closes without storing what it held, and nothing typed afterwards reaches the
// record; disabled beforehand, neither F2 nor typing opens an editor.
#include "DbTreeEditTestSupport.h"
#include "dx/dbgrid/dxDBColumnDropDown.h"
#include "dx/treelist/dxTLTypes.h"

namespace {

class DxDBTLDisabledColumnTest : public DxDBTreeListEditTest {
 protected:
  // The territory tree with a calculator column over NAME, the first record's NAME "E".
  void MakeCalcTree() {
    Execute("UPDATE DEP SET NAME = 'E' WHERE ID = 1");
    MakeTree();
    calc = static_cast<TdxDBTreeListCalcColumn*>(
        tree->CreateColumnEx(TdxDBTreeListCalcColumn::StaticClass(), tree));
    calc->SetFieldName(u"NAME");
    Pump();
    tree->SetFocusedNode(tree->FindNodeByKey(1), tree->IndexOfColumn(calc), true);
    tree->SetFocus();
    Pump();
  }
  std::string StoredName() {
    TADOQuery* q = Query("SELECT NAME FROM DEP WHERE ID = 1");
    q->Open();
    return StringToUtf8(q->Fields()->Fields(0)->AsString());
  }
  void TypeAndLeave() {
    SimulateText(u"123");
    Press(VK_RETURN);
    Press(VK_DOWN);  // the record is posted on leaving it
  }

  TdxDBTreeListCalcColumn* calc = nullptr;
};

TEST_F(DxDBTLDisabledColumnTest, DisabledWhileEditingTheEditorClosesAndTakesNoMoreKeys) {
  MakeCalcTree();
  Press(VK_F2);
  ASSERT_EQ(tree->State(), tsEditing);
  SimulateText(u"9");
  Pump();
  calc->SetDisableEditor(true);
  Pump();
  EXPECT_NE(tree->State(), tsEditing);
  TypeAndLeave();
  EXPECT_NE(tree->State(), tsEditing);
  EXPECT_EQ(StoredName(), "E");
  EXPECT_NE(deps->State(), dsEdit);
}

TEST_F(DxDBTLDisabledColumnTest, DisabledBeforehandNoKeyOpensTheEditor) {
  MakeCalcTree();
  calc->SetDisableEditor(true);
  Press(VK_F2);
  EXPECT_NE(tree->State(), tsEditing);
  TypeAndLeave();
  EXPECT_EQ(StoredName(), "E");
  // Enabled again, the column edits as before.
  calc->SetDisableEditor(false);
  tree->SetFocusedNode(tree->FindNodeByKey(1), tree->IndexOfColumn(calc), true);
  Pump();
  Press(VK_F2);
  ASSERT_EQ(tree->State(), tsEditing);
  TypeAndLeave();
  EXPECT_EQ(StoredName(), "123");
}

}  // namespace
