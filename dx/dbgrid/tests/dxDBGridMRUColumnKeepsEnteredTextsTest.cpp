// A most-recently-used column keeps what the user entered in its cells: the text left with a
// key goes to the top of the column's list (trimmed to its size), a text given up with Esc does not.

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxMRUEdit.h"
#include "platform/win/Input.h"

class DxDBGridMRUColumnKeepsEnteredTextsTest : public DxDBColumnKindsTest {
 protected:
  void TypeInto(int Row, const char* Utf8, UINT LeaveKey) {
    auto* editor = EditCell<TdxInplaceMRUEdit>(Row);
    ASSERT_NE(editor, nullptr);
    Pump();
    editor->SelectAll();
    SimulateText(Utf8ToString(Utf8));
    Pump();
    SimulateKeyPress(LeaveKey);
    Pump();
    if (LeaveKey == VK_ESCAPE && kinds->State() != dsBrowse) kinds->Cancel();
  }
  std::vector<std::string> ItemsOf(TdxDBGridMRUColumn* Column) {
    std::vector<std::string> items;
    for (int i = 0; i < Column->Items()->Count(); ++i) items.push_back(StringToUtf8(Column->Items()->Strings(i)));
    return items;
  }
};

TEST_F(DxDBGridMRUColumnKeepsEnteredTextsTest, TextsLeftWithAKeyLeadTheListAndEscapedOnesDoNot) {
  auto* column = MakeGrid<TdxDBGridMRUColumn>(u"CODE", [](TdxDBGridMRUColumn* c) { c->SetMaxItemCount(2); });
  TypeInto(0, "qq", VK_DOWN);
  TypeInto(1, "ww", VK_RETURN);
  EXPECT_EQ(ItemsOf(column), (std::vector<std::string>{"ww", "qq"}));
  TypeInto(2, "ee", VK_ESCAPE);
  EXPECT_EQ(ItemsOf(column), (std::vector<std::string>{"ww", "qq"}));
  TypeInto(1, "QQ", VK_DOWN);  // another case of an entry: the entry moves up as it is spelt
  EXPECT_EQ(ItemsOf(column), (std::vector<std::string>{"qq", "ww"}));
}
