// A check box's caption through a form file: one set explicitly (an empty one too) comes back as
// set, one never set follows the name the box is read with.
#include <gtest/gtest.h>

#include "cx/editors/cxCheckBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace {

class CheckBoxCaptionFormFile : public CxControlsTest {};

TEST_F(CheckBoxCaptionFormFile, ASetCaptionEvenEmptyComesBackAndAnUnsetOneFollowsTheName) {
  struct Case {
    const char16_t* Name;
    bool Set;
    const char16_t* Caption;
  };
  const Case cases[] = {{u"Blank", true, u""}, {u"Retired", true, u"&Retired"}, {u"Named", false, u"Named"}};
  TForm* form = MakeForm();
  form->SetName(u"Card");
  int top = 10;
  for (const Case& c : cases) {
    auto* box = Add<TcxCheckBox>(form, 10, top += 30, 150, 21);
    box->SetName(c.Name);
    if (c.Set) box->Properties()->SetCaption(c.Caption);
  }

  const auto read = ReadNewFromFormText<TForm>(FormText(form));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name, c.Name + std::char_traits<char16_t>::length(c.Name)));
    auto* back = dynamic_cast<TcxCheckBox*>(read->FindComponent(c.Name));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Properties()->Caption(), String(c.Caption));
    EXPECT_EQ(back->Properties()->IsCaptionSet(), c.Set);
  }
}

}  // namespace
