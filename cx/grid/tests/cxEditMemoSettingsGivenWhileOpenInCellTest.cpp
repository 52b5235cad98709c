// A memo column's settings changed while its cell editor is open: read-only holds for every editing
// key at once, and the alignment moves the open editor's text.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxMemo.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"
#include "platform/forms/Clipboard.h"

class CxEditMemoSettingsGivenWhileOpenInCellTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    CxGridControllerTest::SetUp();
    Column(u"SURNAME")->SetPropertiesClass(TcxMemoProperties::StaticClass());
    Column(u"SURNAME")->SetWidth(150);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Controller()->FocusRecord(1);
    Pump();
  }
  TcxMemoProperties* ColumnProperties() { return static_cast<TcxMemoProperties*>(Column(u"SURNAME")->Properties()); }
  TcxMemo* OpenMemo() {
    SimulateKeyPress(VK_RETURN, 0);
    Pump();
    return dynamic_cast<TcxMemo*>(Editing()->Edit());
  }
  void CloseWithoutSaving() {
    SimulateKeyPress(VK_ESCAPE, 0);
    Pump();
    SimulateKeyPress(VK_ESCAPE, 0);
    Pump();
  }
};

TEST_F(CxEditMemoSettingsGivenWhileOpenInCellTest, ReadOnlyGivenWhileOpenRefusesEveryEditingKey) {
  struct Case {
    const char* name;
    UINT key;
    UINT modifiers;
    const char16_t* typed;
  } cases[] = {
      {"letter", 0, 0, u"q"},        {"emoji", 0, 0, u"\U0001F600"}, {"Enter", VK_RETURN, 0, nullptr},
      {"Backspace", VK_BACK, 0, nullptr}, {"Delete", VK_DELETE, 0, nullptr}, {"Ctrl+X", 'X', 2, nullptr},
      {"Shift+Del", VK_DELETE, 1, nullptr}, {"Ctrl+V", 'V', 2, nullptr},   {"Shift+Ins", VK_INSERT, 1, nullptr},
  };
  const std::string surname = FocusedSurname();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clipboard()->SetAsText(u"pasted");
    TcxMemo* memo = OpenMemo();
    ASSERT_NE(memo, nullptr);
    SimulateText(u"a");
    Pump();
    const String before = memo->Text();
    ColumnProperties()->SetReadOnly(true);
    Pump();
    SimulateKeyPress(VK_HOME, 0);  // a caret inside the text: Delete has something to take
    Pump();
    SimulateKeyPress(VK_RIGHT, 1);  // and a selection for the clipboard keys
    Pump();
    if (c.typed)
      SimulateText(c.typed);
    else
      SimulateKeyPress(c.key, c.modifiers);
    Pump();
    ASSERT_EQ(Editing()->Edit(), memo) << "a refused key leaves the editor open";
    EXPECT_EQ(memo->Text(), before);
    ColumnProperties()->SetReadOnly(false);
    Pump();
    CloseWithoutSaving();
    EXPECT_EQ(FocusedSurname(), surname);
  }
}

// Where the open memo's text ink starts, in its first text row.
static int CxEditMemoFirstInkColumn(TcxMemo* AMemo) {
  const std::vector<COLORREF> pixels = ReadClientPixels(AMemo->Handle());
  const int width = AMemo->ClientWidth();
  for (int x = 2; x < width - 2; ++x)
    for (int y = 2; y < std::min(AMemo->ClientHeight(), 16); ++y) {
      const COLORREF c = pixels[static_cast<size_t>(y * width + x)];
      if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) return x;
    }
  return -1;
}

TEST_F(CxEditMemoSettingsGivenWhileOpenInCellTest, AlignmentGivenWhileOpenMovesTheEditorsText) {
  TcxMemo* memo = OpenMemo();
  ASSERT_NE(memo, nullptr);
  SimulateKeyPress(VK_HOME, 0);
  Pump();
  const int left = CxEditMemoFirstInkColumn(memo);
  ASSERT_GE(left, 0);
  ColumnProperties()->SetHorzAlignment(taRightJustify);
  Pump();
  ASSERT_EQ(Editing()->Edit(), memo);
  const int right = CxEditMemoFirstInkColumn(memo);
  EXPECT_GT(right, left + 30);
  CloseWithoutSaving();
}

// Tab in an open memo cell: typed into the memo while it wants tabs, the grid's move to the next
// cell otherwise, also when the setting changes while the editor is open.
TEST_F(CxEditMemoSettingsGivenWhileOpenInCellTest, TabInAnOpenMemoFollowsWantTabs) {
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  struct Case {
    const char* name;
    bool wantTabsBefore;
    bool wantTabsWhileOpen;
  } cases[] = {
      {"wants tabs", true, true},
      {"no tabs", false, false},
      {"tabs given while open", false, true},
      {"tabs taken while open", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    ColumnProperties()->SetWantTabs(c.wantTabsBefore);
    TcxMemo* memo = OpenMemo();
    ASSERT_NE(memo, nullptr);
    ColumnProperties()->SetWantTabs(c.wantTabsWhileOpen);
    Pump();
    SimulateKeyPress(VK_END, 0);
    Pump();
    SimulateKeyPress(VK_TAB, 0);
    Pump();
    if (c.wantTabsWhileOpen) {
      ASSERT_EQ(Editing()->Edit(), memo);
      EXPECT_EQ(Controller()->FocusedItem(), Column(u"SURNAME"));
      EXPECT_EQ(memo->Text().back(), u'\t');
    } else {
      EXPECT_EQ(Controller()->FocusedItem(), Column(u"CITY"));
      EXPECT_EQ(FocusedSurname().find('\t'), std::string::npos);
    }
    CloseWithoutSaving();
  }
}
