// The people list worked by hand: the surname search box typed into (an emoji, a combining mark,
// Backspace, Enter), and Ctrl+Del on a row.
#include <gtest/gtest.h>

#include "app/tests/AppTestSupport.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"

namespace {

class PeopleListByHand : public AppTest {
 protected:
  TdxDBGrid* Grid() { return MainForm->dxDBGrid1; }
  std::string Current(const char16_t* Field) {
    return Text(DataModule2->OPEOPLE_LIST->FieldByName(Field)->AsString());
  }
  void Key(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    RunUntilIdle();
  }
  void Type(const String& S) {
    SimulateText(S);
    RunUntilIdle();
  }
};

// Clicking into the box clears it; an emoji typed and Backspaced leaves nothing of it; a
// lower-case prefix of a surname with a combining mark finds nothing and turns the box red without
// moving the row; the plain prefix finds the first such surname; Backspace makes the text black
// again; leaving puts the prompt back in blue.
TEST_F(PeopleListByHand, SurnameSearchTypedByHand) {
  StartShowingList(40);
  TEdit* box = MainForm->Edit1;
  ClickAt(box, 5, 5);
  RunUntilIdle();
  EXPECT_EQ(Text(box->Text()), "");
  EXPECT_EQ(box->Font()->Color(), clBlack);

  DataModule2->OPEOPLE_LIST->Last();
  const std::string target = Current(u"FSTNAME");
  const String prefix = AnsiLowerCase(Utf8ToString(target).substr(0, 3));
  Type(u"😀");
  Key(VK_BACK);
  EXPECT_EQ(Text(box->Text()), "") << "Backspace takes the whole emoji";

  DataModule2->OPEOPLE_LIST->First();
  const std::string first = Current(u"FSTNAME");
  Type(prefix + u"е\u0308");
  Key(VK_RETURN);
  EXPECT_EQ(box->Font()->Color(), clRed);
  EXPECT_EQ(Current(u"FSTNAME"), first) << "a search that finds nothing leaves the row";
  Key(VK_BACK);
  EXPECT_EQ(box->Font()->Color(), clBlack);
  // Backspace takes the mark alone or the letter with it, never leaves a mark without its letter.
  if (box->Text() == prefix + u"е") Key(VK_BACK);
  EXPECT_EQ(box->Text(), prefix);
  Key(VK_RETURN);
  EXPECT_EQ(box->Font()->Color(), clLime);
  const std::string found = Current(u"FSTNAME");
  EXPECT_EQ(AnsiUpperCase(Utf8ToString(found)).substr(0, 3), AnsiUpperCase(prefix));
  // The first row in list order with that prefix.
  for (DataModule2->OPEOPLE_LIST->First(); !DataModule2->OPEOPLE_LIST->Eof(); DataModule2->OPEOPLE_LIST->Next())
    if (AnsiUpperCase(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()).substr(0, 3) ==
        AnsiUpperCase(prefix))
      break;
  EXPECT_EQ(Current(u"FSTNAME"), found);

  ClickAt(Grid(), Grid()->ClientWidth() / 2, Grid()->ClientHeight() / 2);
  RunUntilIdle();
  EXPECT_EQ(Text(box->Text()), "Поиск");
  EXPECT_EQ(box->Font()->Color(), clBlue);
}

// Ctrl+Del in the list asks first: refused, nothing goes; accepted, the card without courses goes;
// a card that still has courses is kept and the user is told why in Russian.
TEST_F(PeopleListByHand, CtrlDelInTheListDeletesACardOnlyAfterItsQuestion) {
  StartShowingList(40);
  bool accept = false;
  SetMessageBoxHook([&](const String& Text, const String& Caption, UINT Type) {
    boxes.push_back({StringToUtf8(Text), StringToUtf8(Caption), Type});
    const UINT buttons = Type & 0x0F;
    if (buttons == MB_OK) return IDOK;
    if (buttons == MB_OKCANCEL) return accept ? IDOK : IDCANCEL;
    return accept ? IDYES : IDNO;
  });
  const std::string bare =
      Scalar("select min(O_PEOPLEID) from O_PEOPLE p where not exists (select * from O_EDU e where e.O_PEOPLEID = p.O_PEOPLEID)");
  const std::string taught = Scalar("select min(O_PEOPLEID) from O_EDU");
  auto deleteByKeys = [&](const std::string& Id) {
    ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Locate(u"O_PEOPLEID", Variant(std::stoi(Id)), {}));
    RunUntilIdle();
    Grid()->SetFocus();
    RunUntilIdle();
    boxes.clear();
    Key(VK_DELETE, 2);
  };
  const int all = DataModule2->OPEOPLE_LIST->RecordCount();
  deleteByKeys(bare);
  ASSERT_FALSE(boxes.empty()) << "the delete is asked about";
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + bare).c_str()), "1");
  EXPECT_EQ(DataModule2->OPEOPLE_LIST->RecordCount(), all);

  accept = true;
  deleteByKeys(bare);
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + bare).c_str()), "0");
  EXPECT_EQ(DataModule2->OPEOPLE_LIST->RecordCount(), all - 1);

  deleteByKeys(taught);
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + taught).c_str()), "1");
  ASSERT_GE(boxes.size(), 2u);
  const std::string told = boxes.back().Text;
  EXPECT_NE(told.find("обучен"), std::string::npos) << told;
  EXPECT_EQ(told.find("FOREIGN KEY"), std::string::npos) << told;
  EXPECT_EQ(DataModule2->OPEOPLE_LIST->RecordCount(), all - 1);
  EXPECT_EQ(Current(u"O_PEOPLEID"), taught) << "the list stays on the card kept";
}

}  // namespace
