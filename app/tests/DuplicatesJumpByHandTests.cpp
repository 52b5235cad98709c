// The duplicates window as the user goes through it: a row clicked in its list, then "перейти в
// картотеку к тек. записи " on the tool bar, and the main list standing on that name's card.
#include "app/DoublesFIO.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DuplicatesJumpByHandTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(8);
    for (int i = 0; i < 2; ++i) {
      Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Дублев', 'Иван', 'Иванович')");
      Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Дублев', 'Пётр', 'Петрович')");
      Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Дублев', 'Антон', NULL)");
    }
    MainForm->ARefreshExecute(MainForm);
  }
  static void Press(TControl* C) {
    SimulateClick(TSimButton::Left, C->ClientToScreen(POINT{C->Width() / 2, C->Height() / 2}));
  }
  // Clicks the row of Grid whose first name reads FirstName; false when no row on screen does.
  bool ClickRow(TdxDBGrid* Grid, const char* FirstName) {
    clock->Advance(1000);
    TdxDBTreeListColumn* column = Grid->FindColumnByFieldName(u"SECNAME");
    for (int i = 0; i < Grid->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* node = Grid->GetAbsoluteNode(i);
      if (Text(Grid->GetCellText(node, column->Index())) != FirstName) continue;
      RECT r{};
      Grid->GetNodeRect(node, r);
      if (r.bottom <= r.top) return false;
      SimulateClick(TSimButton::Left,
                    Grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
      Pump();
      return true;
    }
    return false;
  }
};

// The names share their surname, the list's key: each row clicked is the one followed.
TEST_F(DuplicatesJumpByHandTest, TheClickedNameIsTheOneFollowedWhenSurnamesRepeat) {
  for (const char* firstName : {"Пётр", "Иван", "Антон", "Пётр"}) {
    SCOPED_TRACE(firstName);
    std::string focused;
    WhenModal<TDoublesFIOForm>([&](TDoublesFIOForm* d) {
      ASSERT_TRUE(ClickRow(d->dxDBGrid1, firstName));
      focused = Text(d->dxDBGrid1->GetCellText(d->dxDBGrid1->FocusedNode(),
                                               d->dxDBGrid1->FindColumnByFieldName(u"SECNAME")->Index()));
      Press(d->ToolButton2);
    });
    MainForm->AShowDoublesExecute(MainForm);
    RunUntilIdle();
    EXPECT_EQ(focused, firstName);
    EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1SECNAME), firstName);
    EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1FSTNAME), "Дублев");
    EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"SECNAME")->AsString()), firstName);
    EXPECT_EQ(DoublesFIOForm, nullptr);
  }
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
