// A mask column of a shown tree list: a part entry accepted with IgnoreMaskBlank and refused without
// it against every way of leaving the cell, mask settings changed under the open editor, and the
// mask's settings read from a form in either order.
#include "dx/treelist/dxTLEditStyle.h"
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"

namespace {

// Edits a mask column standing between two plain ones in a shown three-row list. MakeMaskList
// builds the list and moves the focus to the mask column, so a test can go on with OpenEditor,
// Type and a key or click that leaves the cell, then read the stored text through MaskedDataIndex.
// Other tests change the mask under an open editor or rebuild the list from form text. The derived
// fixture collects exception messages, so refused entries can be counted.
class TreeListInputMaskColumn : public TreeListOnScreen {
 protected:
  // Columns 0 and 2 plain, column 1 a mask column with Mask.
  TdxTreeListMaskColumn* MakeMaskList(const String& Mask, bool IgnoreBlank = false) {
    MakeList(2, 3, 100, [&](TOnScreenTreeList* tl) {
      auto* column = tl->CreateColumnOf<TdxTreeListMaskColumn>(tl->Owner());
      column->SetName(u"Masked");
      column->SetWidth(100);
      column->SetEditMask(Mask);
      column->SetIgnoreMaskBlank(IgnoreBlank);
      // Created last, the column is moved between the plain ones; its strings are still reached by
      // data index, not by this position.
      column->SetIndex(1);
      for (int r = 0; r < 3; ++r) tl->GetItem(r)->SetString(column->GetDataIndex(), u"");
    });
    // The focus starts in column 0, so one step right makes the mask cell the one OpenEditor
    // edits.
    Key(VK_RIGHT);
    return static_cast<TdxTreeListMaskColumn*>(list_->GetColumn(1));
  }
  int MaskedDataIndex() { return list_->GetColumn(1)->GetDataIndex(); }
};

TEST_F(TreeListInputMaskColumn, WithIgnoreMaskBlankAPartEntryIsAcceptedOnLeaving) {
  MakeMaskList(u"000;0;_", true);
  OpenEditor();
  Type(u"12");
  Key(VK_RETURN);
  EXPECT_FALSE(EditorShown());
  // Two characters are compared because the text may go on with something for the unfilled third
  // position.
  EXPECT_EQ(u"12", list_->GetItem(0)->GetString(MaskedDataIndex()).substr(0, 2));
}

TEST_F(TreeListInputMaskColumn, MaskSettingsChangedWhileTheCellIsEditedReachTheOpenEditor) {
  TdxTreeListMaskColumn* column = MakeMaskList(u"");
  list_->GetItem(0)->SetString(MaskedDataIndex(), u"Oslo");
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  auto* editor = dynamic_cast<TdxInplaceMaskEdit*>(list_->InplaceEditor());
  ASSERT_NE(nullptr, editor);
  column->SetEditMask(u"LL-LL;1;_");
  column->SetIgnoreMaskBlank(true);
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(u"LL-LL;1;_", editor->EditMask());
  EXPECT_TRUE(editor->IgnoreMaskBlank());
  // The text typed without a mask is laid out anew: O and s fill the first two places, l and o the
  // two after the literal dash.
  EXPECT_EQ(u"Os-lo", editor->GetEditText());
  // A mask column that is not being edited leaves the open editor of another column alone.
  Key(VK_ESCAPE);
  Key(VK_LEFT);
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  column->SetEditMask(u"000");
  EXPECT_EQ(u"r0c0", EditingText());
}

TEST_F(TreeListInputMaskColumn, EditMaskAndIgnoreMaskBlankComeBackFromAFormInEitherOrder) {
  MakeMaskList(u"!99/99/00;1;_", true);
  const String written = FormText(Form());
  const std::string text = StringToUtf8(written);
  ASSERT_NE(std::string::npos, text.find("EditMask")) << text;
  ASSERT_NE(std::string::npos, text.find("IgnoreMaskBlank = True")) << text;
  // The same text with the two lines swapped.
  std::vector<std::string> lines;
  // A last line without a line feed is kept too: end becomes text.size(), and the next start lies
  // past it, which ends the loop.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  int mask = -1, ignore = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].find("EditMask") != std::string::npos) mask = i;
    if (lines[i].find("IgnoreMaskBlank") != std::string::npos) ignore = i;
  }
  ASSERT_GE(mask, 0);
  ASSERT_GE(ignore, 0);
  std::string swapped;
  // Index mask receives the IgnoreMaskBlank line and index ignore the EditMask line; the others
  // keep their places.
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    swapped += (i == mask ? lines[ignore] : i == ignore ? lines[mask] : lines[i]) + "\n";
  FreeForm();
  // The unswapped text goes first, so a failure on the second pass alone points to the order of
  // the lines.
  for (const std::string& form : {text, swapped}) {
    ReadShown(Utf8ToString(form));
    auto* column = dynamic_cast<TdxTreeListMaskColumn*>(list_->FindColumnByName(u"Masked"));
    ASSERT_NE(nullptr, column);
    EXPECT_EQ(u"!99/99/00;1;_", column->EditMask());
    EXPECT_TRUE(column->IgnoreMaskBlank());
    FreeForm();
  }
}

}  // namespace

namespace {

class TreeListInputMaskRefusal : public TreeListInputMaskColumn {
 protected:
  void SetUp() override {
    TreeListInputMaskColumn::SetUp();
    Application->OnException = [this](TObject*, Exception& E) { shown_.push_back(E.Message()); };
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    Application->OnException = nullptr;
    TreeListInputMaskColumn::TearDown();
  }
  std::vector<String> shown_;
};

TEST_F(TreeListInputMaskRefusal, AnIncompleteEntryKeepsTheEditorAndTheCellAgainstKeysAndClicks) {
  enum class TWay { Down, Tab, PageDown, ClickOtherRow, ClickHeader };
  for (TWay way : {TWay::Down, TWay::Tab, TWay::PageDown, TWay::ClickOtherRow, TWay::ClickHeader}) {
    SCOPED_TRACE(static_cast<int>(way));
    // The messages outlive a round; without clearing, the count of one would fail from the second
    // way on.
    shown_.clear();
    MakeMaskList(u"000;0;_");
    list_->SetOptionFlags(list_->OptionFlags() | dxtlo::Tabs);
    OpenEditor();
    ASSERT_TRUE(EditorShown());
    // One digit of the three required leaves the entry incomplete, and blanks are not ignored
    // here.
    Type(u"7");
    switch (way) {
      case TWay::Down: Key(VK_DOWN); break;
      case TWay::Tab: Key(VK_TAB); break;
      case TWay::PageDown: Key(VK_NEXT); break;
      case TWay::ClickOtherRow: Click(CellCentre(list_->GetItem(2), 0)); break;
      case TWay::ClickHeader: {
        RECT cell{};
        list_->GetCellRect(list_->GetItem(0), 0, cell);
        // Four pixels above the first row lies the header; ten pixels in keeps clear of the
        // column's left edge.
        Click(POINT{cell.left + 10, cell.top - 4});
        break;
      }
    }
    EXPECT_EQ(1u, shown_.size());
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(0, list_->GetFocusedAbsoluteIndex());
    EXPECT_EQ(1, list_->GetFocusedColumn());
    EXPECT_EQ(u"", list_->GetItem(0)->GetString(MaskedDataIndex()));
    // The refused 7 is still in the editor with the caret behind it, so 89 completes it to 789 and
    // Enter raises no second message.
    Type(u"89");
    Key(VK_RETURN);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(u"789", list_->GetItem(0)->GetString(MaskedDataIndex()));
    EXPECT_EQ(1u, shown_.size());
    FreeForm();
  }
}

}  // namespace
