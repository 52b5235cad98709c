// An open cell editor of the data-aware tree and its record changed by the program: a new value of
// the edited field reaches the editor and the cell; a change of another field leaves the text the
// user is typing alone, and what the user types on is what Enter writes into the record; a drag
// started on an edited record posts it first.
#include <string>

#include "DbTreeEditTestSupport.h"

namespace {

class DBTreeEditorFieldTest : public DxDBTreeListEditTest {
 protected:
  void SetUp() override {
    DxDBTreeListEditTest::SetUp();
    MakeTree();
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"PARENT_ID");
    Pump();
    // The new column reloaded the tree: its branches are open again for the rows to be reached.
    for (int i = 0; i < tree->GetAbsoluteCount(); ++i) tree->GetAbsoluteNode(i)->SetExpanded(true);
    Pump();
  }
  std::string EditorText() {
    auto* editor = tree->InplaceEditor();
    if (!editor || !editor->HandleAllocated() || !IsWindowVisible(editor->Handle())) return "<no editor>";
    return StringToUtf8(editor->Text());
  }
};

TEST_F(DBTreeEditorFieldTest, TheEditedFieldChangedByTheProgramReachesTheOpenEditor) {
  Focus(4);
  Press(VK_RETURN);
  ASSERT_EQ(EditorText(), "Город");
  deps->Edit();
  deps->FieldByName(u"NAME")->SetAsString(u"Посёлок");
  Pump();
  EXPECT_EQ(EditorText(), "Посёлок");
  EXPECT_TRUE(ScreenIsCurrent(tree));
  // Typed on, the text is the user's again, and Enter writes it.
  SimulateText(u"ё");
  Pump();
  Press(VK_RETURN);
  EXPECT_EQ(StringToUtf8(deps->FieldByName(u"NAME")->AsString()), "Посёлокё");
}

TEST_F(DBTreeEditorFieldTest, AnotherFieldChangedLeavesTheTypedTextAlone) {
  Focus(4);
  SimulateText(u"Гор");
  Pump();
  ASSERT_EQ(EditorText(), "Гор");
  ASSERT_EQ(deps->State(), dsEdit);
  deps->FieldByName(u"PARENT_ID")->SetAsInteger(6);
  Pump();
  EXPECT_EQ(EditorText(), "Гор");
  String text;
  tree->GetNodeString(tree->FindNodeByKey(4), 1, text);
  EXPECT_EQ(StringToUtf8(text), "6");
  SimulateText(u"о");
  Pump();
  Press(VK_RETURN);
  EXPECT_EQ(StringToUtf8(deps->FieldByName(u"NAME")->AsString()), "Горо");
}

// A drag of the record being edited posts it first; the drop then gives it its new parent.
TEST_F(DBTreeEditorFieldTest, ADragStartedWhileEditingPostsTheRecordFirst) {
  tree->SetDragMode(dmAutomatic);
  Focus(5);
  SimulateText(u"Квартал 2");
  Pump();
  Press(VK_RETURN);
  ASSERT_EQ(deps->State(), dsEdit);
  clock_->Advance(1000);
  DragOnto(5, 6);
  EXPECT_EQ(deps->State(), dsBrowse);
  SimulateMouseUp(TSimButton::Left, ScreenPointOf(6));
  Pump();
  EXPECT_EQ(ParentOf(5), 6);
  EXPECT_EQ(StringToUtf8(deps->FieldByName(u"NAME")->AsString()), "Квартал 2");
  EXPECT_EQ(Tree(tree), "1(3(2),4),6(5),7(8)");
}

}  // namespace
