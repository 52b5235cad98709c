// "Удалить" on a people list grouped by first name and narrowed by a column filter: a focused group
// row is no card, so the delete refuses it and deletes nothing; a card row focused by a click is
// deleted, and only it; a card the filter hides is never deleted, whatever the grid focuses next.
#include "app/tests/AppTestSupport.h"
#include "app/tests/PeopleGridProbe.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

class DeleteOnGroupedListTest : public AppTest {
 protected:
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
    RunUntilIdle();
  }
  TdxDBGrid* Grid() const { return MainForm->dxDBGrid1; }
  // A click on the text of the row's first visible cell (right of an expand button).
  void ClickRow(int Row) {
    RECT cell{};
    Grid()->GetCellRect(Grid()->GetAbsoluteNode(Row), 0, cell);
    ClickAt(Grid(), cell.right - 10, (cell.top + cell.bottom) / 2);
    Settle();
  }
  // "Удалить" answered Yes; the texts of the boxes it showed.
  std::vector<std::string> Delete() {
    std::vector<std::string> shown;
    SetMessageBoxHook([&shown](const String& Text, const String&, UINT) {
      shown.push_back(StringToUtf8(Text));
      return IDYES;
    });
    MainForm->ADelPeople->Execute();
    Settle();
    SetMessageBoxHook([](const String&, const String&, UINT) { return IDOK; });
    return shown;
  }
  std::string Count(const char* Where) {
    return Scalar((std::string("select count(*) from O_PEOPLE where ") + Where).c_str());
  }
};

TEST_F(DeleteOnGroupedListTest, AGroupRowIsRefusedAndOnlyTheShownCardClickedIsDeleted) {
  WriteIni("[Application]\nMode=0\n[\\MainForm_dxDBGrid1\\Columns\\dxDBGrid1SECNAME]\nGroupIndex=0\n");
  MakeDatabase(20);
  StartOnDatabase();
  for (const char* person : {"'Аавин', 'Алексей', 'Филимонович'", "'Аавин', 'Алексей', 'Петрович'",
                             "'Яшин', 'Лидия', 'Ивановна'", "'Аавин', 'Лидия', 'Ильинична'"})
    Exec(std::string("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values (") + person + ", 0)");
  MainForm->ARefresh->Execute();
  Settle();
  ASSERT_EQ(Grid()->GroupCount(), 1);
  // The patronymic filter leaves the group "Алексей" alone on the screen; both "Лидия" are hidden.
  Grid()->Filter()->SetColumnValue(static_cast<TdxDBTreeListColumn*>(MainForm->dxDBGrid1LASTNAME),
                                   Variant(String(u"Филимонович")), u"Филимонович");
  Settle();
  ASSERT_EQ(Grid()->GetAbsoluteCount(), 1) << "one group row";
  const std::string all = Count("1 = 1");
  const std::string lidias = Count("SECNAME = 'Лидия'");

  // The group row focused: the delete refuses and says why; nothing is deleted.
  ClickRow(0);
  ASSERT_TRUE(Grid()->IsGroupNode(Grid()->FocusedNode()));
  std::vector<std::string> shown = Delete();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("группы"), std::string::npos) << shown[0];
  EXPECT_EQ(Count("1 = 1"), all) << "a group row deletes no card";
  shown = Delete();
  EXPECT_EQ(Count("1 = 1"), all) << "nor does a second try";

  // The group opened and its card clicked: that card goes, asked about first.
  SimulateKeyPress(VK_RIGHT);
  Settle();
  ASSERT_EQ(Grid()->GetAbsoluteCount(), 2);
  ClickRow(1);
  ASSERT_FALSE(Grid()->IsGroupNode(Grid()->FocusedNode()));
  ASSERT_EQ(FocusedCell(MainForm->dxDBGrid1LASTNAME), "Филимонович");
  shown = Delete();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Удалить текущую запись?");
  EXPECT_EQ(Count("LASTNAME = 'Филимонович'"), "0");
  EXPECT_EQ(Count("1 = 1"), std::to_string(std::stoi(all) - 1));

  // Whatever is focused now, the hidden cards stay.
  Delete();
  Delete();
  EXPECT_EQ(Count("SECNAME = 'Лидия'"), lidias) << "a card the filter hides is never deleted";
  EXPECT_EQ(Count("LASTNAME = 'Петрович'"), "1") << "nor one of another group the filter hides";
}

}  // namespace
