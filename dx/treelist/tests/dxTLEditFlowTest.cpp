// The in-place editor's life through the real key path: typing opens it with the character, Enter
// saves, Esc throws the typing away, an unchanged close still reports the edit, a refusal leaves
// the list as it was, and Enter-through carries the editor to the next column.
#include "dx/editors/dxTextEdit.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class DxTLEditFlowTest : public DxTreeListTest {
 public:
  // Two editable columns, rows "one" and "two"; the first cell focused.
  TTestTreeList* Editable(DWORD OptionsEx = 0) {
    auto* tl = MakeTreeList();
    tl->SetShowIndicator(false);
    for (int i = 0; i < 2; ++i) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
    for (const char* t : {"one", "two"}) AddText(tl, nullptr, t);
    tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | OptionsEx);
    tl->OnEdited = [this](TObject*, TdxTreeListNode* Node) { edited_.push_back(Text(Node)); };
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
    Pump();
    return tl;
  }
  static std::string EditorText(TCustomdxTreeList* tl) {
    String s;
    if (tl->InplaceEditor()) tl->InplaceEditor()->GetEditingText(s);
    return StringToUtf8(s);
  }
  std::vector<std::string> edited_;
};

}  // namespace

TEST_F(DxTLEditFlowTest, TypingOpensTheEditorWithTheCharacterAndEnterSavesIt) {
  auto* tl = Editable(dxtlox::EnterShowEditor);
  Type(u"x");
  ASSERT_EQ(tl->State(), tsEditing);
  EXPECT_EQ(EditorText(tl), "x");
  Type(u"yz");
  Key(VK_RETURN);
  EXPECT_EQ(tl->State(), tsNormal);
  EXPECT_EQ(Text(tl->GetFirstNode()), "xyz");
  EXPECT_EQ(edited_, std::vector<std::string>{"xyz"});
  EXPECT_TRUE(tl->Focused());
}

TEST_F(DxTLEditFlowTest, EscThrowsTheTypingAwayAndAnUnchangedCloseStillReportsTheEdit) {
  auto* tl = Editable();
  Key(VK_F2);
  ASSERT_EQ(tl->State(), tsEditing);
  EXPECT_EQ(EditorText(tl), "one");
  Type(u"zzz");
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(tl->State(), tsNormal);
  EXPECT_EQ(Text(tl->GetFirstNode()), "one");

  edited_.clear();
  Key(VK_F2);
  ASSERT_EQ(tl->State(), tsEditing);
  Key(VK_RETURN);
  EXPECT_EQ(tl->State(), tsNormal);
  EXPECT_EQ(Text(tl->GetFirstNode()), "one");
  EXPECT_EQ(edited_, std::vector<std::string>{"one"});
}

TEST_F(DxTLEditFlowTest, ARefusedEditLeavesTheListNormalWithoutAnEditor) {
  auto* tl = Editable(dxtlox::EnterShowEditor);
  int asked = 0;
  tl->OnEditing = [&](TObject*, TdxTreeListNode* Node, bool& Allow) {
    ++asked;
    EXPECT_EQ(Node, tl->GetFirstNode());
    Allow = false;
  };
  Key(VK_F2);
  Type(u"q");
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(tl->State(), tsNormal);
  EXPECT_EQ(tl->InplaceEditor(), nullptr);
  EXPECT_EQ(Text(tl->GetFirstNode()), "one");
  EXPECT_TRUE(edited_.empty());
}

TEST_F(DxTLEditFlowTest, EnterThroughSavesAndOpensTheEditorOnTheNextColumn) {
  auto* tl = Editable(dxtlox::EnterThrough | dxtlox::EnterShowEditor);
  Key(VK_F2);
  Key(VK_END);  // the editor opens with its text selected
  Type(u"!");
  Key(VK_RETURN);
  EXPECT_EQ(Text(tl->GetFirstNode()), "one!");
  EXPECT_EQ(tl->FocusedNode(), tl->GetFirstNode());
  EXPECT_EQ(tl->GetFocusedColumn(), 1);
  EXPECT_EQ(tl->State(), tsEditing);
  // Past the last column: the next row's first column.
  Key(VK_RETURN);
  EXPECT_EQ(tl->FocusedNode(), tl->GetItem(1));
  EXPECT_EQ(tl->GetFocusedColumn(), 0);
  EXPECT_EQ(tl->State(), tsEditing);
  EXPECT_EQ(EditorText(tl), "two");
}

// Leaving the list closes its editor; coming back and opening it again shows the whole text
// selected, as the first opening did.
TEST_F(DxTLEditFlowTest, AnEditorOpenedAgainAfterTheFocusLeftAndCameBackHasItsTextSelected) {
  auto* tl = Editable();
  auto* other = new TEdit(tl->Owner());
  other->SetParent(static_cast<TWinControl*>(tl->Parent()));
  other->SetBounds(0, 250, 100, 20);
  auto selectedWhole = [&] {
    auto* editor = dynamic_cast<TdxInplaceTextEdit*>(tl->InplaceEditor());
    return editor && GetFocus() == editor->Handle() && editor->GetSelectionStart() == 0 &&
           editor->GetSelectionLength() == 3;
  };
  Key(VK_F2);
  ASSERT_TRUE(selectedWhole());
  static_cast<TdxInplaceTextEdit*>(tl->InplaceEditor())->SetSelectionRange(1, 1);
  other->SetFocus();
  Pump();
  EXPECT_EQ(tl->State(), tsNormal);
  Key(VK_TAB, 1);
  ASSERT_TRUE(tl->Focused());
  Key(VK_F2);
  EXPECT_TRUE(selectedWhole());
}
