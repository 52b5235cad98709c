// A check box or radio button puts its caption left or right of the box, nothing else: a form names
// either side and gets it back when written, and a form naming the centre is refused as any value its
// property does not take.
#include <string>

#include "platform/classes/TypInfo.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/tests/FormsTestSupport.h"

namespace {

class CaptionSide : public FormsTest {};

const char* const kSidedClasses[] = {"TCheckBox", "TRadioButton"};

std::string FormWith(const std::string& cls, const std::string& alignment) {
  return "object Sides: TForm\n  object Box: " + cls + "\n    Caption = 'Box'\n    Alignment = " + alignment +
         "\n  end\nend\n";
}

TEST_F(CaptionSide, EitherSideIsReadAndWrittenBack) {
  for (const std::string cls : kSidedClasses)
    for (const auto& [side, value] :
         {std::pair{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}}) {
      SCOPED_TRACE(cls + " " + side);
      TForm* form = MakeForm();
      ReadFormText(Utf8ToString(FormWith(cls, side)), form);
      auto* box = form->FindComponent(u"Box");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(GetOrdProp(box, u"Alignment"), value);
      const std::string written = StringToUtf8(FormText(form));
      // The right is the default and is left out.
      EXPECT_EQ(written.find("Alignment = taLeftJustify") != std::string::npos, value == taLeftJustify)
          << written;
      EXPECT_EQ(written.find("taRightJustify"), std::string::npos) << written;
    }
}

TEST_F(CaptionSide, TheCentreIsRefusedByTheFormAndByName) {
  for (const std::string cls : kSidedClasses) {
    SCOPED_TRACE(cls);
    TForm* form = MakeForm();
    try {
      ReadFormText(Utf8ToString(FormWith(cls, "taCenter")), form);
      ADD_FAILURE() << "a form naming the centre was read";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find("Invalid property value"), std::string::npos) << e.what();
    }
    TForm* other = MakeForm();
    ReadFormText(Utf8ToString(FormWith(cls, "taLeftJustify")), other);
    TComponent* box = other->FindComponent(u"Box");
    EXPECT_THROW(SetEnumProp(box, u"Alignment", u"taCenter"), EPropertyError);
    EXPECT_EQ(GetEnumProp(box, u"Alignment"), u"taLeftJustify");
  }
}

}  // namespace
