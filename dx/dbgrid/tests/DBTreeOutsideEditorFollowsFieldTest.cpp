// An open cell editor of the data-aware tree and its record changed by the program: a new value of
// the edited field reaches the editor and the cell; a change of another field leaves the text the
// user is typing alone, and what the user types on is what Enter writes into the record.
#include <string>

#include "DbTreeEditTestSupport.h"

namespace {

class DBTreeOutsideEditorFieldTest : public DxDBTreeListEditTest {
 protected:
  void SetUp() override {
    DxDBTreeListEditTest::SetUp();
    MakeTree();
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"PARENT_ID");
    Pump();
  }
  std::string EditorText() {
    auto* editor = tree->InplaceEditor();
    if (!editor || !editor->HandleAllocated() || !IsWindowVisible(editor->Handle())) return "<no editor>";
    return StringToUtf8(editor->Text());
  }
};

TEST_F(DBTreeOutsideEditorFieldTest, TheEditedFieldChangedByTheProgramReachesTheOpenEditor) {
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

TEST_F(DBTreeOutsideEditorFieldTest, AnotherFieldChangedLeavesTheTypedTextAlone) {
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

}  // namespace
