// An MRU edit as a user of the filter window meets it: texts in another alphabet matched letter case
// aside, the ellipsis button hidden on the shown edit, and the click key on the ellipsis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors/cxEditViewInfo.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace mru_letters_test {

std::vector<String> ListOf(TStrings* AItems) {
  std::vector<String> r;
  for (int i = 0; i < AItems->Count(); ++i) r.push_back(AItems->Strings(i));
  return r;
}

struct CaseMatch {
  const char* name;
  String existing;
  String entered;
};

class MRUCaseMatchTest : public ::testing::TestWithParam<CaseMatch> {};

// A text equal to an item but for letter case moves that item up with its own letters.
TEST_P(MRUCaseMatchTest, MovesTheItemUpWithItsOwnLetters) {
  TStringList items;
  items.Add(u"x");
  items.Add(GetParam().existing);
  items.Add(u"y");
  cxMRUAddItem(&items, GetParam().entered, 0);
  EXPECT_EQ(ListOf(&items), (std::vector<String>{GetParam().existing, u"x", u"y"}));
}

INSTANTIATE_TEST_SUITE_P(Alphabets, MRUCaseMatchTest,
                         ::testing::Values(CaseMatch{"Cyrillic", u"мужской", u"МУЖСКОЙ"},
                                           CaseMatch{"CyrillicYo", u"Ёлка", u"ёЛКА"},
                                           CaseMatch{"Greek", u"Αθήνα", u"αθήνα"},
                                           CaseMatch{"EmojiThenLetters", u"\U0001F600ab", u"\U0001F600AB"}),
                         [](const ::testing::TestParamInfo<CaseMatch>& info) { return std::string(info.param.name); });

class MRUEditOnFormTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 400, 200);
    edit = Add<TcxMRUEdit>(form, 10, 10, 200, 24);
    other = Add<TEdit>(form, 10, 100, 150, 21);
    edit->ActiveProperties()->Items()->Add(u"женский");
    edit->ActiveProperties()->Items()->Add(u"мужской");
    edit->ActiveProperties()->OnEllipsisClick = [this](TObject*) { ++ellipsisClicks; };
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
  }

  TForm* form = nullptr;
  TcxMRUEdit* edit = nullptr;
  TEdit* other = nullptr;
  int ellipsisClicks = 0;
};

// Typed in capitals and left: the item is found letter case aside, so the list does not grow.
TEST_F(MRUEditOnFormTest, TypedCyrillicCapitalsFindTheItem) {
  SimulateText(u"МУЖСКОЙ");
  Pump();
  other->SetFocus();
  Pump();
  EXPECT_EQ(ListOf(edit->ActiveProperties()->Items()), (std::vector<String>{u"мужской", u"женский"}));
}

// Hidden on the shown edit, the ellipsis leaves one button, the drop-down, which takes the glyph;
// shown again, the ellipsis is back outermost and the click key reaches it.
TEST_F(MRUEditOnFormTest, EllipsisHiddenAndShownAgainOnTheShownEdit) {
  Key(VK_RETURN, 2);
  EXPECT_EQ(ellipsisClicks, 1);

  edit->ActiveProperties()->SetShowEllipsis(false);
  Pump();
  ASSERT_EQ(edit->EditViewInfo()->ButtonCount(), 1);
  EXPECT_EQ(edit->EditViewInfo()->Button(0)->Kind, bkDown);
  Key(VK_RETURN, 2);
  EXPECT_EQ(ellipsisClicks, 1);

  TBitmap glyph;
  glyph.SetSize(8, 8);
  edit->ActiveProperties()->SetButtonGlyph(&glyph);
  Pump();
  EXPECT_EQ(edit->ActiveProperties()->Buttons()->Items(0)->GetKind(), bkGlyph);

  edit->ActiveProperties()->SetButtonGlyph(nullptr);
  edit->ActiveProperties()->SetShowEllipsis(true);
  Pump();
  ASSERT_EQ(edit->EditViewInfo()->ButtonCount(), 2);
  EXPECT_EQ(edit->ActiveProperties()->Buttons()->Items(0)->GetKind(), bkDown);
  EXPECT_EQ(edit->EditViewInfo()->Button(1)->Kind, bkEllipsis);
  const RECT b = edit->EditViewInfo()->Button(1)->Bounds;
  Click(edit, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  EXPECT_EQ(ellipsisClicks, 2);
  Key(VK_RETURN, 2);
  EXPECT_EQ(ellipsisClicks, 3);
}

}  // namespace mru_letters_test
