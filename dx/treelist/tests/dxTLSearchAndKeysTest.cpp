// The keyboard as a user gives it, beside the navigation tests: the search in the focused column,
// Cyrillic case, its highlight on screen and what ends it; Ctrl+Space and Ctrl moves with the
// selection; cell-mode Home, End and HorzThrough. Keys go through the queue.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

#include "platform/rtl/FormatSettings.h"

namespace {

class DxTLSearchKeysTest : public DxTreeListTest {
 public:
  // One column of 200 pixels holding the given rows (top-level nodes), focus on the tree list.
  TTestTreeList* MakeList(std::initializer_list<const char*> Rows, DWORD Options, DWORD OptionsEx,
                          int Height = 300) {
    auto* tl = MakeTreeList(400, Height);
    tl->SetShowIndicator(false);
    tl->SetOptionFlags(Options);
    tl->SetOptionFlagsEx(OptionsEx);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
    for (const char* r : Rows) AddText(tl, nullptr, r);
    tl->SetFocus();
    Pump();
    return tl;
  }
  static std::string Search(TCustomdxTreeList* tl) { return StringToUtf8(tl->SearchText()); }
  static std::string Focused(TCustomdxTreeList* tl) { return Text(tl->FocusedNode()); }
};

constexpr UINT kCtrlKey = 2;

TEST_F(DxTLSearchKeysTest, SearchLooksInTheFocusedColumnAndAColumnMoveEndsIt) {
  auto* tl = MakeList({}, dxtlo::Editing, dxtlox::AutoSearch);
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
  for (auto [first, second] : {std::pair{"Anna", "Zorin"}, std::pair{"Boris", "Antonov"},
                               std::pair{"Zoya", "Belov"}}) {
    TdxTreeListNode* n = AddText(tl, nullptr, first);
    n->SetString(1, Utf8ToString(second));
  }
  Pump();
  tl->SetFocusedNode(tl->GetItem(0), 1, true);
  Type(u"b");
  EXPECT_EQ(Focused(tl), "Zoya");  // "Belov" in the focused second column
  EXPECT_EQ(tl->SearchColumn(), 1);
  Key(VK_LEFT);  // another column: the search ends, the row stays
  EXPECT_FALSE(tl->IsSearching());
  EXPECT_EQ(tl->GetFocusedColumn(), 0);
  Type(u"b");
  EXPECT_EQ(Focused(tl), "Boris");
  EXPECT_EQ(tl->SearchColumn(), 0);
}

TEST_F(DxTLSearchKeysTest, SearchIgnoresCaseOfCyrillicLettersInEitherLocale) {
  const TFormatSettings saved = FormatSettings();
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    SetLocale(locale);
    auto* tl = MakeList({"Иванов", "Петров", "петухов"}, dxtlo::Editing, dxtlox::AutoSearch);
    tl->SetFocusedAbsoluteIndex(0);
    Type(u"пет");
    EXPECT_EQ(Focused(tl), "Петров");
    Type(u"У");
    EXPECT_EQ(Focused(tl), "петухов");
    EXPECT_EQ(Search(tl), "петУ");
    delete forms_.back();
    forms_.pop_back();
  }
  SetFormatSettings(saved);
}

TEST_F(DxTLSearchKeysTest, SearchHighlightShowsOnTheRowAndGoesWithEsc) {
  auto* tl = MakeList({"Abc", "Abd", "Bcd"}, dxtlo::Editing, dxtlox::AutoSearch);
  tl->SetAutoSearchColor(clLime);
  tl->SetAutoSearchTextColor(clRed);
  tl->SetFocusedAbsoluteIndex(2);
  Pump();
  const RECT rows{0, 0, 400, 300};
  ASSERT_EQ(CountColour(tl, rows, RGB(0, 255, 0)), 0);
  Type(u"ab");
  ASSERT_EQ(Focused(tl), "Abc");
  EXPECT_GT(CountColour(tl, rows, RGB(0, 255, 0)), 0);
  Key(VK_ESCAPE);
  EXPECT_FALSE(tl->IsSearching());
  EXPECT_EQ(CountColour(tl, rows, RGB(0, 255, 0)), 0);
}

TEST_F(DxTLSearchKeysTest, SwitchingAutoSearchOffOrOpeningTheEditorEndsTheSearch) {
  auto* tl = MakeList({"Abc", "Abd", "Bcd"}, dxtlo::Editing, dxtlox::AutoSearch);
  tl->SetFocusedAbsoluteIndex(0);
  Type(u"b");
  ASSERT_TRUE(tl->IsSearching());
  tl->SetOptionFlagsEx(0);
  EXPECT_FALSE(tl->IsSearching());
  Type(u"a");  // no search without the option
  EXPECT_EQ(Focused(tl), "Bcd");
  tl->SetOptionFlagsEx(dxtlox::AutoSearch);
  Type(u"a");
  ASSERT_TRUE(tl->IsSearching());
  Key(VK_F2);
  EXPECT_EQ(tl->State(), tsEditing);
  EXPECT_FALSE(tl->IsSearching());
}

TEST_F(DxTLSearchKeysTest, CtrlSpaceTogglesAndCtrlMovesLeaveTheSelection) {
  auto* tl = MakeList({"r0", "r1", "r2", "r3"}, dxtlo::RowSelect | dxtlo::MultiSelect, 0);
  tl->StoresSelection = true;
  auto selected = [&] {
    std::string s;
    for (int i = 0; i < tl->GetAbsoluteCount(); ++i) s += tl->IsNodeSelected(tl->GetAbsoluteNode(i)) ? "1" : "0";
    return s;
  };
  tl->SetFocusedAbsoluteIndex(1);
  Key(VK_DOWN);
  EXPECT_EQ(selected(), "0010");
  Key(VK_DOWN, kCtrlKey);
  Key(VK_SPACE, kCtrlKey);
  EXPECT_EQ(selected(), "0011");
  EXPECT_EQ(tl->SelectionAnchor(), tl->GetAbsoluteNode(3));
  Key(VK_SPACE, kCtrlKey);
  EXPECT_EQ(selected(), "0010");
  Key(VK_HOME, kCtrlKey);
  EXPECT_EQ(Focused(tl), "r0");
  EXPECT_EQ(selected(), "0010");
  Key(VK_UP);  // one node selected and no move possible: the selection stays as it was
  EXPECT_EQ(selected(), "0010");
  Key(VK_DOWN);
  EXPECT_EQ(selected(), "0100");
}

TEST_F(DxTLSearchKeysTest, CellModeHomeEndAndHorzThroughCrossRows) {
  auto* tl = MakeList({"r0", "r1"}, dxtlo::Editing, dxtlox::HorzThrough);
  for (int i = 0; i < 2; ++i) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(60);
  Pump();
  tl->SetFocusedNode(tl->GetItem(0), 0, true);
  Key(VK_END);
  EXPECT_EQ(Focused(tl), "r0");
  EXPECT_EQ(tl->GetFocusedColumn(), 2);
  Key(VK_RIGHT);  // past the last column: the next row's first tab stop
  EXPECT_EQ(Focused(tl), "r1");
  EXPECT_EQ(tl->GetFocusedColumn(), 0);
  Key(VK_LEFT);  // and back to the previous row's last one
  EXPECT_EQ(Focused(tl), "r0");
  EXPECT_EQ(tl->GetFocusedColumn(), 2);
  Key(VK_HOME);
  EXPECT_EQ(tl->GetFocusedColumn(), 0);
  tl->SetOptionFlagsEx(0);
  Key(VK_LEFT);  // without HorzThrough the first column is the end
  EXPECT_EQ(Focused(tl), "r0");
  EXPECT_EQ(tl->GetFocusedColumn(), 0);
}

}  // namespace
