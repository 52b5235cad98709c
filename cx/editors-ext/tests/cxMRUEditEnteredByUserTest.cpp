// The MRU edit as a user fills it: texts typed and left by Tab join the list newest first, an
// existing text moves up with its own letter case, a text of pairs and marks is kept whole, and the
// list keeps its limit while texts are typed.
#include <string>
#include <vector>

#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/StringList.h"
#include "platform/win/Input.h"

namespace cx_mru_edit_entered_by_user_test {

std::vector<std::string> MRUItemsOf(TcxCustomMRUEdit* AEdit) {
  std::vector<std::string> items;
  TStrings* list = AEdit->ActiveProperties()->LookupItems();
  for (int i = 0; i < list->Count(); ++i) items.push_back(StringToUtf8(list->Strings(i)));
  return items;
}

class CxMRUEditEnteredByUserTest : public CxShownFormTest {
 protected:
  void SetUp() override {
    CxShownFormTest::SetUp();
    edit_ = Add<TcxMRUEdit>(form_, 10, 10, 200, 21);
    other_ = Add<TcxMRUEdit>(form_, 10, 60, 200, 21);
    edit_->ActiveProperties()->LookupItems()->Add(u"x");
    edit_->ActiveProperties()->LookupItems()->Add(u"y");
    Pump();
  }
  // Focuses the edit, types AText over its text and leaves it by Tab, as a user enters a text.
  void Enter(const String& AText) {
    edit_->SetFocus();
    Pump();
    Key(VK_HOME);
    Key(VK_END, 1);
    if (AText.empty()) {
      Key(VK_DELETE);
    } else {
      SimulateText(AText);
      Pump();
    }
    Key(VK_TAB);
    ASSERT_FALSE(edit_->Focused());
  }
  TcxMRUEdit* edit_ = nullptr;
  TcxMRUEdit* other_ = nullptr;
};

TEST_F(CxMRUEditEnteredByUserTest, TypedTextsGoOnTopAndAKnownTextMovesUpWithItsOwnCase) {
  Enter(u"abc");
  EXPECT_EQ(MRUItemsOf(edit_), (std::vector<std::string>{"abc", "x", "y"}));
  Enter(u"X");
  EXPECT_EQ(MRUItemsOf(edit_), (std::vector<std::string>{"x", "abc", "y"}));
  Enter(u"");
  EXPECT_EQ(MRUItemsOf(edit_), (std::vector<std::string>{"x", "abc", "y"})) << "an empty text is never added";
  // A text with a pair and a combining mark is one item, kept whole.
  const String rich = u"Jos\u0065\u0301 \U0001F600";
  Enter(rich);
  ASSERT_EQ(edit_->ActiveProperties()->LookupItems()->Count(), 4);
  EXPECT_EQ(edit_->ActiveProperties()->LookupItems()->Strings(0), rich);
}

TEST_F(CxMRUEditEnteredByUserTest, TheLimitHoldsWhileTypingAndALowerLimitTrimsAtOnce) {
  edit_->ActiveProperties()->SetMaxItemCount(3);
  for (const char16_t* text : {u"a", u"b", u"c", u"d"}) Enter(text);
  EXPECT_EQ(MRUItemsOf(edit_), (std::vector<std::string>{"d", "c", "b"}));
  edit_->ActiveProperties()->SetMaxItemCount(1);
  EXPECT_EQ(MRUItemsOf(edit_), (std::vector<std::string>{"d"}));
  edit_->ActiveProperties()->SetMaxItemCount(-4);
  EXPECT_EQ(edit_->ActiveProperties()->MaxItemCount(), 0);
  for (const char16_t* text : {u"e", u"f"}) Enter(text);
  EXPECT_EQ(MRUItemsOf(edit_), (std::vector<std::string>{"f", "e", "d"})) << "0 keeps every item";
}

}  // namespace cx_mru_edit_entered_by_user_test
