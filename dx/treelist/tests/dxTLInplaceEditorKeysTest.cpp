// The in-place editors' keys inside a tree list: text beyond the basic plane typed into a cell and
// saved whole, an incomplete masked value holding the row against the navigation keys until Escape
// gives it up.
#include "dx/editors/dxMaskEdit.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/rtl/TextChars.h"

namespace {

// Drives a cell's in-place editor with simulated keys and checks what reaches the node. Both tests
// start from three rows with the first cell focused, open the editor with F2, and then either save
// with Return or give up with Escape. The masked test also collects the exceptions that reach the
// application.
class DxTLInplaceEditorKeysTest : public DxTreeListTest {
 protected:
  TTestTreeList* MakeEditableList(bool Masked) {
    auto* tl = MakeTreeList();
    tl->SetShowIndicator(false);
    tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
    if (Masked) {
      auto* c = tl->CreateColumnOf<TdxTreeListMaskColumn>();
      // Three required digits, with _ shown for a blank.
      c->SetEditMask(u"000;0;_");
      c->SetWidth(120);
    } else {
      tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(120);
    }
    for (const char* t : {"123", "456", "789"}) AddText(tl, nullptr, t);
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetItem(0), 0, true);
    Pump();
    return tl;
  }
  static String CellText(TTestTreeList* tl, int Row) {
    String s;
    tl->GetNodeString(tl->GetItem(Row), 0, s);
    return s;
  }
  std::vector<std::string> errors_;
};

TEST_F(DxTLInplaceEditorKeysTest, TypedCharactersBeyondTheBasicPlaneAreSavedWhole) {
  auto* tl = MakeEditableList(false);
  Key(VK_F2);
  ASSERT_NE(tl->InplaceEditor(), nullptr);
  Key(VK_END);
  // The emoji is a surrogate pair, and the last two characters are a letter and its combining
  // mark.
  Type(u"\U0001F600\u0435\u0308");
  Key(VK_BACK);  // the mark goes, its letter stays
  Key(VK_RETURN);
  EXPECT_EQ(CellText(tl, 0), u"123\U0001F600\u0435");
  Key(VK_F2);
  Key(VK_END);
  // One Backspace for the letter and one for the whole pair; removing a single code unit would
  // leave half of it after 123.
  Key(VK_BACK);
  Key(VK_BACK);
  Key(VK_RETURN);
  EXPECT_EQ(CellText(tl, 0), u"123");
}

TEST_F(DxTLInplaceEditorKeysTest, IncompleteMaskedValueHoldsTheRowUntilEscape) {
  Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  auto* tl = MakeEditableList(true);
  Key(VK_F2);
  ASSERT_NE(tl->InplaceEditor(), nullptr);
  // Leaves two of the three required digits, so the value cannot be accepted.
  Key(VK_HOME);
  Key(VK_DELETE);
  for (UINT vk : {UINT(VK_DOWN), UINT(VK_NEXT), UINT(VK_UP), UINT(VK_RETURN)}) {
    SCOPED_TRACE(vk);
    // Cleared on each pass, so the count of one belongs to this key alone.
    errors_.clear();
    Key(vk);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(tl->FocusedNode(), tl->GetItem(0));
    ASSERT_NE(tl->InplaceEditor(), nullptr);
    EXPECT_TRUE(tl->InplaceEditor()->IsVisible());
  }
  errors_.clear();
  Key(VK_ESCAPE);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(CellText(tl, 0), u"123");
  Key(VK_DOWN);
  EXPECT_EQ(tl->FocusedNode(), tl->GetItem(1));
  EXPECT_TRUE(errors_.empty());
  // The handler captures this fixture, so it must not outlive the test.
  Application->OnException = nullptr;
}

}  // namespace
