// The MRU and time editors on a host with the texts users type: recent entries compared without
// regard to case in Cyrillic and with characters outside the basic plane, and a time that refuses
// them with one beep each.
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxMRUAndTimeEditUserInputTest : public DxEditorsTest {};

TEST_F(DxMRUAndTimeEditUserInputTest, RecentEntriesMatchWithoutCaseAndStayWhole) {
  auto* edit = ShowOnNewHost<TdxInplaceMRUEdit>();
  edit->SetMaxItemCount(3);
  const std::string emoji = kUserEmoji;
  for (const std::string& entry : {std::string("Ёлка"), emoji + "x", std::string("дом")}) edit->AddItem(Utf8ToString(entry));
  // Typed again in another case, left with Enter: the entry moves to the top as it was spelt.
  Type("ЁЛКА");
  Key(VK_RETURN);
  ASSERT_EQ(edit->Items()->Count(), 3);
  EXPECT_EQ(edit->Items()->Strings(0), Utf8ToString("Ёлка"));
  EXPECT_EQ(edit->Items()->Strings(1), Utf8ToString("дом"));
  Key(VK_HOME);
  Key(VK_END, 1);
  Type((emoji + "y").c_str());
  Key(VK_RETURN);
  ASSERT_EQ(edit->Items()->Count(), 3);
  EXPECT_EQ(edit->Items()->Strings(0), Utf8ToString(emoji + "y"));
  EXPECT_EQ(edit->Items()->Strings(1), Utf8ToString("Ёлка"));
  EXPECT_EQ(edit->Items()->Strings(2), Utf8ToString("дом"));
}

TEST_F(DxMRUAndTimeEditUserInputTest, TimeRefusesCharactersThatAreNoDigitsOnceEach) {
  auto* edit = ShowOnNewHost<TdxInplaceTimeEdit>();
  edit->SetEditValue(VarFromDateTime(0.5));
  const String shown = edit->GetEditText();
  Key(VK_HOME);
  const int beeps = Beeps();
  Type(kUserEmoji);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(edit->GetEditText(), shown);
  Type("1");
  Type("4");
  EXPECT_EQ(edit->GetEditText(), u"14:00:00");
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
}

}  // namespace
