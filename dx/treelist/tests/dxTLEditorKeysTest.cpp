// The tree list's keys while its in-place editor shows an edit field and while it does not, and
// text typed into a closed cell that opens the editor: what is saved and where the focus goes.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLEditorKeysTest : public DxTreeListTest {
 protected:
  // Two columns, three rows of "ab"/"cd", editing with Tabs on, focus on row 0, column 0.
  TTestTreeList* MakeEditable(DWORD ExtraEx = 0) {
    auto* tl = MakeTreeList(400, 200);
    tl->CreateColumn(TdxTreeListColumn::StaticClass());
    tl->CreateColumn(TdxTreeListColumn::StaticClass());
    tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing | dxtlo::Tabs);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | ExtraEx);
    for (int i = 0; i < 3; ++i) {
      auto* n = AddText(tl, nullptr, "ab");
      n->SetString(1, u"cd");
    }
    tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
    tl->SetFocus();
    Pump();
    return tl;
  }
  static bool Editing(TCustomdxTreeList* tl) { return tl->State() == tsEditing; }
};

struct KeyCase {
  const char* Name;
  UINT Key;
  int Row, Column;  // where the focus is after the key
};

TEST_F(DxTLEditorKeysTest, KeysThatLeaveTheEditorSaveTheCellAndMoveAsWithoutIt) {
  const KeyCase cases[] = {
      {"Down", VK_DOWN, 1, 0}, {"Tab", VK_TAB, 0, 1}, {"Enter", VK_RETURN, 0, 0}, {"PageDown", VK_NEXT, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* tl = MakeEditable();
    int edited = 0;
    tl->OnEdited = [&](TObject*, TdxTreeListNode*) { ++edited; };
    Key(VK_F2);
    ASSERT_TRUE(Editing(tl));
    Key(VK_END);
    Type(u"X");
    Key(c.Key);
    EXPECT_FALSE(Editing(tl));
    EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(0)), "abX");
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), c.Row);
    EXPECT_EQ(tl->GetFocusedColumn(), c.Column);
    // The same key without the editor moves the same way from the same cell.
    tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
    Key(c.Key);
    EXPECT_FALSE(Editing(tl));
    EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), c.Row);
    EXPECT_EQ(tl->GetFocusedColumn(), c.Column);
    delete forms_.back();
    forms_.pop_back();
  }
}

// Typed as keys, or posted as units (an input method's text, another program), where the units after
// the first are still queued for the list when the first opens the editor.
TEST_F(DxTLEditorKeysTest, EmojiAndCombiningMarkTypedOrPostedIntoAClosedCellReachTheEditorWhole) {
  const struct {
    const char* Name;
    const char16_t* Typed;
    const char* Saved;
  } cases[] = {
      {"emoji", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"combining", u"\u0435\u0308", "\xD0\xB5\xCC\x88"},
      {"emoji then letter", u"\U0001F600z", "\xF0\x9F\x98\x80z"},
  };
  for (const bool posted : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (posted ? ", posted" : ", typed"));
      auto* tl = MakeEditable(dxtlox::EnterShowEditor);
      tl->GetFirstNode()->SetString(0, u"");
      if (posted) {
        for (const char16_t* unit = c.Typed; *unit; ++unit) PostMessage(tl->Handle(), WM_CHAR, *unit, 1);
        Pump();
      } else {
        Type(c.Typed);
      }
      EXPECT_TRUE(Editing(tl));
      Key(VK_RETURN);
      EXPECT_FALSE(Editing(tl));
      EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(0)), c.Saved);
      delete forms_.back();
      forms_.pop_back();
    }
  }
}

TEST_F(DxTLEditorKeysTest, BackspaceAfterAnEmojiInTheEditorRemovesItWhole) {
  auto* tl = MakeEditable(dxtlox::EnterShowEditor);
  tl->GetFirstNode()->SetString(0, u"");
  Type(u"a\U0001F600");
  Key(VK_BACK);
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(0)), "a");
}

TEST_F(DxTLEditorKeysTest, NoEditorOpensWithoutEditingOrInRowMode) {
  for (DWORD off : {dxtlo::Editing, DWORD(0)}) {
    auto* tl = MakeEditable(dxtlox::EnterShowEditor);
    if (off)
      tl->SetOptionFlags(tl->OptionFlags() & ~off);
    else
      tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
    SCOPED_TRACE(off ? "editing off" : "row select");
    Key(VK_F2);
    EXPECT_FALSE(Editing(tl));
    Type(u"q");
    EXPECT_FALSE(Editing(tl));
    Key(VK_RETURN);
    EXPECT_FALSE(Editing(tl));
    EXPECT_EQ(StringToUtf8(tl->GetFirstNode()->GetString(0)), "ab");
    delete forms_.back();
    forms_.pop_back();
  }
}

}  // namespace
