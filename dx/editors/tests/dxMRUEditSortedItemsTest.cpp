// The MRU editor whose host asks for sorted items: leaving the cell adds the text to the list at its
// sorted place, within MaxItemCount and sparing the new text, and never raises.
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/StringList.h"

class DxMRUEditSortedItemsTest : public DxEditorsTest {
 protected:
  static std::string MruSortedItems(TdxInplaceMRUEdit* Edit) {
    std::string s;
    for (int i = 0; i < Edit->Items()->Count(); ++i) s += (i ? "," : "") + StringToUtf8(Edit->Items()->Strings(i));
    return s;
  }
};

TEST_F(DxMRUEditSortedItemsTest, ValidatedTextJoinsASortedListAtItsPlace) {
  struct Case {
    const char* trace;
    int maxCount;
    const char* typed;
    const char* expected;
  } cases[] = {
      {"new text, room left", 5, "bravo", "alpha,bravo,charlie"},
      {"new text, list full: the last other entry goes", 2, "delta", "alpha,delta"},
      {"new text sorting last is kept", 2, "zulu", "alpha,zulu"},
      {"known text in another case stays as it is", 2, "CHARLIE", "alpha,charlie"},
      {"no limit", 0, "bravo", "alpha,bravo,charlie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    TdxInplaceMRUEdit* edit = ShowOnNewHost<TdxInplaceMRUEdit>([&c](TdxInplaceMRUEdit* e) {
      e->Items()->Add(u"charlie");
      e->Items()->Add(u"alpha");
      e->SetSorted(true);
      e->SetMaxItemCount(c.maxCount);
    });
    Type(c.typed);
    Key(VK_END);
    EXPECT_NO_THROW(edit->ValidateEdit());
    EXPECT_EQ(MruSortedItems(edit), c.expected);
  }
}
