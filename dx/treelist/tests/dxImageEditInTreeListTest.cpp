// The image editor open on a tree list cell: typed characters choose by the whole character, the
// arrows move the tree list rather than the value, and the chosen value is saved into the node.
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace image_in_tree_list {

// A column edited by the image editor with the values "1" .. "4" and their descriptions.
class TImageColumn : public TdxTreeListColumn {
 public:
  using TdxTreeListColumn::TdxTreeListColumn;
  TdxInplaceEditClass GetEditorClass() override { return TdxInplaceImageEdit::StaticEditClass(); }
  void InitEditProperties(TdxInplaceEdit* Editor) override {
    TdxTreeListColumn::InitEditProperties(Editor);
    auto* e = static_cast<TdxInplaceImageEdit*>(Editor);
    e->Values()->Clear();
    e->Descriptions()->Clear();
    const std::string descriptions[] = {"Banana", std::string(kUserEmoji) + " smile",
                                        "\xF0\x9F\x98\x8E cool",  // U+1F60E: kUserEmoji's first unit
                                        "apple"};
    for (int i = 0; i < 4; ++i) {
      e->Values()->Add(Utf8ToString(std::to_string(i + 1)));
      e->Descriptions()->Add(Utf8ToString(descriptions[i]));
    }
  }
};

class ImageEditInTreeList : public DxTreeListTest {
 protected:
  // A text column and an image column; rows whose image cells hold "1"; the image cell of row 1
  // focused and its editor opened with F2.
  TTestTreeList* OpenImageCell() {
    auto* tl = MakeTreeList(400, 200);
    tl->SetDefaultLayout(false);
    tl->SetShowIndicator(false);
    tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(100);
    auto* image = new TImageColumn(forms_.back());
    image->SetTreeList(tl);
    image->SetWidth(150);
    for (const char* t : {"r0", "r1", "r2"}) {
      TdxTreeListNode* n = AddText(tl, nullptr, t);
      n->SetString(1, u"1");
    }
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetItem(1), 1, true);
    Pump();
    Key(VK_F2);
    EXPECT_NE(dynamic_cast<TdxInplaceImageEdit*>(tl->InplaceEditor()), nullptr);
    return tl;
  }
  static std::string Cell(TTestTreeList* tl, int Row) { return StringToUtf8(tl->GetItem(Row)->GetString(1)); }
  static std::string Shown(TTestTreeList* tl) { return StringToUtf8(tl->InplaceEditor()->Text()); }
};

TEST_F(ImageEditInTreeList, TypedCharactersChooseByTheWholeCharacterAndLeavingTheRowSavesIt) {
  TTestTreeList* tl = OpenImageCell();
  Type(u"\U0001F60E");
  EXPECT_EQ(Shown(tl), "3");
  Type(u"A");
  EXPECT_EQ(Shown(tl), "4");
  Key(VK_DOWN);
  EXPECT_EQ(tl->FocusedNode(), tl->GetItem(2)) << "Down moves the tree list, not the value";
  EXPECT_EQ(Cell(tl, 1), "4");
  EXPECT_EQ(Cell(tl, 2), "1");
}

TEST_F(ImageEditInTreeList, LeftAndRightMoveBetweenColumnsAndEscapeGivesTheChoiceUp) {
  TTestTreeList* tl = OpenImageCell();
  Type(u"b");
  EXPECT_EQ(Shown(tl), "1") << "the value's own description is not chosen again";
  Type(u"\U0001F600");
  EXPECT_EQ(Shown(tl), "2");
  Key(VK_ESCAPE);
  EXPECT_EQ(Cell(tl, 1), "1");
  Key(VK_F2);
  Key(VK_LEFT);
  EXPECT_EQ(tl->GetFocusedColumn(), 0);
  EXPECT_EQ(Cell(tl, 1), "1");
}

}  // namespace image_in_tree_list
