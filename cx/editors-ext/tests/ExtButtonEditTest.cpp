// The button edit's click key as a user presses it: only the default button answers Ctrl+Enter,
// a default button given to the shown edit, moved to another button or hidden, and the key never
// types into the text.
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"

namespace ext_outside_button_edit_test {

class ExtButtonEditTest : public CxShownEditTest<TcxButtonEdit> {};

TEST_F(ExtButtonEditTest, CtrlEnterClicksOnlyTheVisibleDefaultButton) {
  TcxButtonEdit* edit = ShowEdit(Variant(String(u"text")));
  std::vector<int> clicked;
  edit->Properties()->OnButtonClick = [&](TObject*, int AIndex) { clicked.push_back(AIndex); };
  TcxEditButtons* buttons = edit->Properties()->Buttons();
  ASSERT_EQ(buttons->Count(), 1);
  EXPECT_EQ(buttons->Items(0)->GetKind(), bkEllipsis);
  EXPECT_FALSE(buttons->Items(0)->GetDefault());
  Key(VK_END);

  Key(VK_RETURN, 2);
  EXPECT_TRUE(clicked.empty()) << "no default button";

  buttons->Items(0)->SetDefault(true);
  Pump();
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicked, std::vector<int>({0}));

  TcxEditButton* second = buttons->Add();
  second->SetDefault(true);
  Pump();
  EXPECT_FALSE(buttons->Items(0)->GetDefault()) << "one default button at a time";
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicked, std::vector<int>({0, 1}));

  second->SetVisible(false);
  Pump();
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicked, std::vector<int>({0, 1})) << "a hidden default button is not clicked";
  EXPECT_EQ(edit->Text(), u"text");
  // Without a default button again the key clicks nothing.
  second->SetVisible(true);
  second->SetDefault(false);
  Pump();
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicked, std::vector<int>({0, 1}));
  EXPECT_EQ(edit->Text(), u"text");
}

}  // namespace ext_outside_button_edit_test
