// The column filter drop-down: blanks chosen with the keys, and the entry it shows chosen when it
// opens, whatever kind of condition the column has and wherever it stands in the criteria.
#include <gtest/gtest.h>

#include "ShownFilterGrid.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "dx/treelist/dxTLNode.h"
#include "platform/win/Input.h"

namespace {

std::vector<String> Entries(TdxDBGridFilterPopupListBox* List) {
  std::vector<String> texts;
  for (int i = 0; i < List->Items()->Count(); ++i) texts.push_back(List->Items()->Strings(i));
  return texts;
}

class ColumnDropDown : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInputState();
    FlushSimulatedInput();
  }
  void Open(TShownFilterGrid& Shown, const char16_t* Field) {
    Shown.Grid->SetFocus();
    Shown.Grid->ShowFilterDropDown(Shown.Column(Field)->Index());
    HandleQueuedMessages();
    ASSERT_TRUE(Shown.Grid->FilterDropDownVisible());
  }
  void Press(UINT Key, int Times = 1) {
    for (int i = 0; i < Times; ++i) SimulateKeyPress(Key);
    HandleQueuedMessages();
  }
};

TEST_F(ColumnDropDown, BlankValuesAddBlanksEntriesAndNonBlanksChosenByKeysFiltersAndIsShownChosenAgain) {
  TShownFilterGrid shown;
  Open(shown, u"CITY");
  auto* list = shown.Grid->FilterDropDown();
  EXPECT_EQ(Entries(list), (std::vector<String>{u"(All)", u"(Custom...)", u"(Blanks)", u"(NonBlanks)", u"Bergen",
                                                 u"Oslo"}));
  EXPECT_EQ(list->ItemIndex(), 0);

  Press(VK_DOWN, 3);
  Press(VK_RETURN);
  EXPECT_FALSE(shown.Grid->FilterDropDownVisible());
  EXPECT_EQ(shown.FilterText(), u"(NOT (CITY Is Null))");
  EXPECT_EQ(shown.ShownKeys(), (std::vector<int>{1, 3, 5}));

  Open(shown, u"CITY");
  EXPECT_EQ(list->ItemIndex(), 3);
  Press(VK_ESCAPE);
  EXPECT_FALSE(shown.Grid->FilterDropDownVisible());
  EXPECT_EQ(shown.ShownKeys(), (std::vector<int>{1, 3, 5}));
}

// The entry shown chosen follows the kind of the column's first condition: blanks and non-blanks are
// recognised wherever they stand, an equality only directly under the root.
TEST_F(ColumnDropDown, EntryChosenOnOpeningFollowsTheColumnsFirstCondition) {
  struct Case {
    const char* Name;
    bool InGroup;
    TdxFilterOperatorKind Operator;
    bool IsNot;
    Variant Value;
    int Chosen;
  };
  const Case cases[] = {
      {"blanks at the root", false, fokIsNull, false, Null(), 2},
      {"non-blanks in a group", true, fokIsNull, true, Null(), 3},
      {"value at the root", false, fokEqual, false, Ansi("Oslo"), 5},
      {"value in a group", true, fokEqual, false, Ansi("Oslo"), 1},
      {"greater at the root", false, fokGreater, false, Ansi("B"), 1},
      {"value nobody has", false, fokEqual, false, Ansi("Rome"), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TShownFilterGrid shown;
    auto* criteria = shown.Grid->Filter()->Criteria();
    TdxCriteriaItemList* list = nullptr;
    if (c.InGroup) {
      list = criteria->Root()->AddList(fboOr);
      criteria->AddColumnCondition(list, shown.Column(u"NAME"), fokEqual, Ansi("Dora"), u"Dora", false);
    }
    criteria->AddColumnCondition(list, shown.Column(u"CITY"), c.Operator, c.Value, u"", c.IsNot);
    Open(shown, u"CITY");
    EXPECT_EQ(shown.Grid->FilterDropDown()->ItemIndex(), c.Chosen);
    shown.Grid->CloseFilterDropDown(false);
  }
}

}  // namespace
