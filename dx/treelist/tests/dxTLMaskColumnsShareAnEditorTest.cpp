// Mask columns share the tree list's one mask editor: each cell is edited with its own column's mask
// and blank setting, whichever column the editor served before; a text column has an editor of its own.
#include "dx/editors/dxMaskEdit.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxTLMaskColumnsShareAnEditorTest : public DxTreeListTest {
 protected:
  // Types into the cell of column Column of the first row and leaves it with Enter.
  void EditCell(TTestTreeList* tl, int Column, const char16_t* Typed) {
    tl->SetFocusedNode(tl->GetFirstNode(), Column, true);
    Pump();
    Key(VK_F2);
    ASSERT_EQ(tl->State(), tsEditing);
    Key(VK_HOME);
    Type(Typed);
    Key(VK_RETURN);
  }
};

}  // namespace

TEST_F(DxTLMaskColumnsShareAnEditorTest, EachCellTakesItsOwnColumnsMask) {
  auto* tl = MakeTreeList();
  tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
  auto* digits = tl->CreateColumnOf<TdxTreeListMaskColumn>();
  digits->SetEditMask(u"00;1;_");
  auto* free = tl->CreateColumnOf<TdxTreeListMaskColumn>();
  auto* blanks = tl->CreateColumnOf<TdxTreeListMaskColumn>();
  blanks->SetEditMask(u"000;1;_");
  blanks->SetIgnoreMaskBlank(true);
  auto* text = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  for (auto* c : {static_cast<TdxTreeListColumn*>(digits), static_cast<TdxTreeListColumn*>(free),
                  static_cast<TdxTreeListColumn*>(blanks), text})
    c->SetWidth(90);
  AddText(tl, nullptr, "");
  tl->SetFocus();
  Pump();

  EditCell(tl, 0, u"a12");
  TdxInplaceEdit* maskEditor = tl->InplaceEditor();
  EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(0)), "12") << "the letter is refused";
  EditCell(tl, 1, u"ab 3");
  EXPECT_EQ(tl->InplaceEditor(), maskEditor) << "one editor for the mask columns";
  EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(1)), "ab 3") << "no mask left from the first column";
  EditCell(tl, 2, u"7");
  EXPECT_NE(tl->State(), tsEditing) << "an incomplete text is let through with blanks ignored";
  EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(2)), "7__");
  EditCell(tl, 0, u"x9");
  EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(0)), "92") << "the mask is back";
  EditCell(tl, 3, u"q");
  EXPECT_NE(tl->InplaceEditor(), maskEditor) << "a text column has its own editor";
  EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(3)), "q");
}
