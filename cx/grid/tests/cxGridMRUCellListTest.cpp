// Texts entered in a grid cell whose editor is an MRU edit go to the top of the column's list, whole
// (Cyrillic, an emoji, a combining mark), and a completed known text moves up instead of being
// added again in the typed letter case.
#include <vector>

#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxGridMRUCellListTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 200, 400, 300);
    Column(u"CITY")->SetPropertiesClass(TcxMRUEditProperties::StaticClass());
    Properties()->SetImmediateDropDown(false);
    Properties()->LookupItems()->Add(u"Oslo");
    Properties()->LookupItems()->Add(u"Tver");
    Pump();
  }
  TcxMRUEditProperties* Properties() { return static_cast<TcxMRUEditProperties*>(Column(u"CITY")->Properties()); }
  std::vector<String> List() {
    std::vector<String> items;
    for (int i = 0; i < Properties()->LookupItems()->Count(); ++i)
      items.push_back(Properties()->LookupItems()->Strings(i));
    return items;
  }
  // Opens the editor of row ARow's city, types AText over its text and writes it with Enter.
  void Enter(int ARow, const String& AText) {
    FocusCell(ARow, u"CITY");
    Key(VK_RETURN);
    ASSERT_TRUE(view_->Controller()->EditingController()->IsEditing());
    Key('A', 2);  // Ctrl+A
    SimulateText(AText);
    Pump();
    Key(VK_END);
    Key(VK_RETURN);
    ASSERT_FALSE(view_->Controller()->EditingController()->IsEditing());
  }
};

TEST_F(CxGridMRUCellListTest, EnteredTextsGoWholeToTheTopOfTheColumnsList) {
  Enter(1, u"Ёж\U0001F600");
  EXPECT_EQ(StringToUtf8(people_->FieldByName(u"CITY")->AsString()), "Ёж\U0001F600");
  EXPECT_EQ(List(), (std::vector<String>{u"Ёж\U0001F600", u"Oslo", u"Tver"}));
  Enter(2, u"e\u0301");
  EXPECT_EQ(List(), (std::vector<String>{u"e\u0301", u"Ёж\U0001F600", u"Oslo", u"Tver"}));
  // Typed in the other case, the known texts complete to their own letters and only move up.
  Enter(3, u"tv");
  EXPECT_EQ(StringToUtf8(people_->FieldByName(u"CITY")->AsString()), "Tver");
  Enter(4, u"ёЖ");
  EXPECT_EQ(List(), (std::vector<String>{u"Ёж\U0001F600", u"Tver", u"e\u0301", u"Oslo"}));
}

}  // namespace
