// The people list worked by hand: the surname search box typed into (an emoji, a combining mark,
// Backspace, Enter), the header clicks that sort, the sort kept by the stored layout.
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
  // The middle of Column's header, found by hit testing the grid's client area.
  POINT HeaderOf(TdxTreeListColumn* Column) {
    for (int y = 1; y < 80; y += 2)
      for (int x = 1; x < Grid()->ClientWidth(); x += 3) {
        TdxTreeListHitInfo hit;
        Grid()->GetHitInfo(POINT{x, y}, hit);
        if (hit.HitKind == tlhHeader && hit.Column == Column->Index()) return POINT{x + 10, y + 2};
      }
    ADD_FAILURE() << "no header for the column";
    return POINT{0, 0};
  }
  void ClickHeader(TdxTreeListColumn* Column) {
    const POINT p = HeaderOf(Column);
    ClickAt(Grid(), p.x, p.y);
    RunUntilIdle();
  }
  // The surnames in the order the list shows them.
  std::vector<std::string> Shown(const char16_t* Field) {
    std::vector<std::string> names;
    TdxDBTreeListColumn* c = Grid()->FindColumnByFieldName(Field);
    for (int i = 0; i < Grid()->GetAbsoluteCount(); ++i)
      names.push_back(Text(Grid()->GetCellText(Grid()->GetAbsoluteNode(i), c->Index())));
    return names;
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

// Each header click moves the column's mark none, up, down, none; the third click gives the
// statement's own order back. Two sorted columns sort by the left one first, whatever the order of
// the clicks.
TEST_F(PeopleListByHand, HeaderClicksCycleTheSortAndTheLeftColumnDecidesFirst) {
  StartShowingList(40);
  const std::vector<std::string> statementOrder = Shown(u"FSTNAME");
  TdxDBGridColumn* surname = MainForm->dxDBGrid1FSTNAME;
  TdxDBGridColumn* name = MainForm->dxDBGrid1SECNAME;
  ClickHeader(name);
  const TdxTreeListColumnSort ascending = name->Sorted();
  EXPECT_NE(ascending, csNone);
  std::vector<std::string> names = Shown(u"SECNAME");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [](const std::string& a, const std::string& b) {
                               return AnsiCompareText(Utf8ToString(a), Utf8ToString(b)) < 0;
                             }));
  ClickHeader(surname);
  EXPECT_EQ(surname->Sorted(), ascending);
  ClickHeader(surname);
  EXPECT_NE(surname->Sorted(), ascending);
  EXPECT_NE(surname->Sorted(), csNone);
  const std::vector<std::string> surnames = Shown(u"FSTNAME");
  EXPECT_TRUE(std::is_sorted(surnames.rbegin(), surnames.rend(),
                             [](const std::string& a, const std::string& b) {
                               return AnsiCompareText(Utf8ToString(a), Utf8ToString(b)) < 0;
                             }))
      << "the left column, clicked last, decides first";
  ClickHeader(surname);
  ClickHeader(name);
  ClickHeader(name);
  EXPECT_EQ(surname->Sorted(), csNone);
  EXPECT_EQ(name->Sorted(), csNone);
  EXPECT_EQ(Shown(u"FSTNAME"), statementOrder);
}

// The sort marks are part of the stored layout: the next start shows the list in that order, with
// the marks, and a refresh keeps it.
TEST_F(PeopleListByHand, StoredLayoutBringsTheSortBackAtTheNextStart) {
  StartShowingList(40);
  ClickHeader(MainForm->dxDBGrid1SECNAME);
  ClickHeader(MainForm->dxDBGrid1SECNAME);
  const TdxTreeListColumnSort mark = MainForm->dxDBGrid1SECNAME->Sorted();
  const std::vector<std::string> sorted = Shown(u"SECNAME");
  delete DataModule2;
  DataModule2 = nullptr;
  delete MainForm;  // the layout is stored as the window goes
  MainForm = nullptr;
  Pump();
  EXPECT_NE(ReadIni().find("Sorted"), std::string::npos) << ReadIni();

  StartOnDatabase();
  EXPECT_EQ(MainForm->dxDBGrid1SECNAME->Sorted(), mark);
  EXPECT_EQ(Shown(u"SECNAME"), sorted);
  MainForm->ARefreshExecute(MainForm);
  RunUntilIdle();
  EXPECT_EQ(Shown(u"SECNAME"), sorted) << "a refresh keeps the order the marks show";
}

}  // namespace
