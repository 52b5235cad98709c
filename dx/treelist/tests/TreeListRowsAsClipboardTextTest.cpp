// Rows copied as text: the header line and each row's cells exactly as stored (Cyrillic, emoji, tabs
// and line breaks kept), hidden columns left out, and the copy keys inside the list with and without
// its edit field.
#include <memory>

#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/StringList.h"
#include "platform/forms/Clipboard.h"

namespace {

constexpr UINT kCopyKeyCtrl = 2;  // the modifier bit of SimulateKeyPress

class TreeListRowsAsClipboardText : public TreeListOnScreen {
 protected:
  // Columns "Фамилия", "Note" (no caption shown), "Hidden" (not visible), "Tail"; two rows.
  void MakeMixedList() {
    MakeList(4, 0, 80, [](TOnScreenTreeList* tl) {
      tl->GetColumn(0)->SetCaption(u"Фамилия");
      tl->GetColumn(1)->SetCaption(u"Note");
      tl->GetColumn(1)->SetDisableCaption(true);
      tl->GetColumn(2)->SetCaption(u"Hidden");
      tl->GetColumn(2)->SetVisible(false);
      tl->GetColumn(3)->SetCaption(u"Tail");
      TdxTreeListNode* first = tl->Add();
      first->SetString(0, u"Иванов Пётр");
      first->SetString(1, u"a\tb\r\nc");
      first->SetString(2, u"secret");
      first->SetString(3, u"👩‍🔬 é");  // emoji sequence and a combining mark
      TdxTreeListNode* second = tl->Add();
      second->SetString(0, u"Ёж");  // no strings for the later columns
    });
  }
  static String Copied(const std::function<void(TStrings*)>& Copy) {
    TStringList list;
    Copy(&list);
    String all;
    for (int i = 0; i < list.Count(); ++i) all += u"[" + list.Strings(i) + u"]";
    return all;
  }
};

TEST_F(TreeListRowsAsClipboardText, CellsAreCopiedAsStoredAndHiddenColumnsLeaveNoField) {
  MakeMixedList();
  EXPECT_EQ(String(u"[Фамилия\t\tTail\r\n][Иванов Пётр\ta\tb\r\nc\t👩‍🔬 é][Ёж\t\t]"),
            Copied([&](TStrings* s) { list_->CopyAllToStrings(s); }));
  // The focused node alone when nothing is multi-selected.
  EXPECT_EQ(String(u"[Фамилия\t\tTail\r\n][Иванов Пётр\ta\tb\r\nc\t👩‍🔬 é]"),
            Copied([&](TStrings* s) { list_->CopySelectedToStrings(s); }));
}

TEST_F(TreeListRowsAsClipboardText, ColumnsChangedOnTheShownListChangeTheFieldsAtOnce) {
  MakeMixedList();
  list_->GetColumn(2)->SetVisible(true);
  list_->GetColumn(0)->SetVisible(false);
  list_->GetColumn(3)->SetIndex(1);  // Tail moves before Note, with its values
  EXPECT_EQ(String(u"[Tail\t\tHidden\r\n][👩‍🔬 é\ta\tb\r\nc\tsecret][\t\t]"),
            Copied([&](TStrings* s) { list_->CopyAllToStrings(s); }));
  delete list_->GetColumn(2);  // Note
  delete list_->GetColumn(0);  // the hidden Фамилия
  EXPECT_EQ(String(u"[Tail\tHidden\r\n][👩‍🔬 é\tsecret][\t]"),
            Copied([&](TStrings* s) { list_->CopyAllToStrings(s); }));
}

TEST_F(TreeListRowsAsClipboardText, TenThousandRowsCopyInRowOrderSkippingCollapsedChildren) {
  MakeList(2, 0, 80, [](TOnScreenTreeList* tl) {
    tl->GetColumn(0)->SetCaption(u"N");
    tl->GetColumn(1)->SetCaption(u"Sq");
    tl->BeginUpdate();
    for (int i = 0; i < 10000; ++i) {
      TdxTreeListNode* n = tl->Add();
      n->SetString(0, Utf8ToString(std::to_string(i)));
      n->SetString(1, Utf8ToString(std::to_string(i * i)));
      if (i % 1000 == 0) n->AddChild()->SetString(0, u"child");
    }
    tl->EndUpdate();
    tl->GetItem(5000)->Expand(false);
  });
  TStringList lines;
  list_->CopyAllToStrings(&lines);
  ASSERT_EQ(10002, lines.Count());
  EXPECT_EQ(String(u"N\tSq\r\n"), lines.Strings(0));
  EXPECT_EQ(String(u"0\t0"), lines.Strings(1));
  EXPECT_EQ(String(u"5000\t25000000"), lines.Strings(5001));
  EXPECT_EQ(String(u"child\t"), lines.Strings(5002));
  EXPECT_EQ(String(u"9999\t99980001"), lines.Strings(10001));
}

// A key pressed in the list, with the editor closed or open on the focused cell (its whole text
// selected), and what the clipboard holds afterwards.
struct CopyKeyCase {
  const char* name;
  bool autoCopy;
  bool editorOpen;
  UINT vk;
  UINT modifiers;
  const char16_t* clipboard;
};

class TreeListCopyKeys : public TreeListRowsAsClipboardText,
                         public ::testing::WithParamInterface<CopyKeyCase> {};

TEST_P(TreeListCopyKeys, CopyTheRowsOrTheEditorsSelection) {
  const CopyKeyCase& c = GetParam();
  MakeMixedList();
  if (c.autoCopy) list_->SetOptionFlagsEx(list_->OptionFlagsEx() | dxtlox::AutoCopySelectedToClipboard);
  Clipboard()->SetAsText(u"before");
  if (c.editorOpen) {
    OpenEditor();
    ASSERT_TRUE(EditorShown());  // opened with its whole text selected
  }
  Key(c.vk, c.modifiers);
  EXPECT_EQ(String(c.clipboard), Clipboard()->AsText());
  EXPECT_EQ(c.editorOpen, EditorShown());
  EXPECT_EQ(String(u"Иванов Пётр"), list_->GetItem(0)->GetString(0));
}

constexpr const char16_t* kRowText = u"Фамилия\t\tTail\r\n\r\nИванов Пётр\ta\tb\r\nc\t👩‍🔬 é\r\n";

INSTANTIATE_TEST_SUITE_P(
    , TreeListCopyKeys,
    ::testing::Values(CopyKeyCase{"CtrlCWithAutoCopy", true, false, 'C', kCopyKeyCtrl, kRowText},
                      CopyKeyCase{"CtrlCWithoutAutoCopy", false, false, 'C', kCopyKeyCtrl, u"before"},
                      CopyKeyCase{"CtrlInsertWithoutAutoCopy", false, false, VK_INSERT, kCopyKeyCtrl, kRowText},
                      CopyKeyCase{"CtrlCInTheEditor", true, true, 'C', kCopyKeyCtrl, u"Иванов Пётр"},
                      CopyKeyCase{"CtrlInsertInTheEditor", true, true, VK_INSERT, kCopyKeyCtrl, u"Иванов Пётр"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
