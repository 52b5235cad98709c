// An edit's style values and its style controller read back from a form file in every order of the
// stored values, with the controller written after the edit that names it.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/tests/cxFormOrderCheck.h"
#include "platform/forms/Colors.h"

namespace style_read_order {

TcxCustomTextEdit* MakeStyledEdit(TForm* AForm) {
  auto* edit = NamedEdit<TcxTextEdit>(AForm);
  // A fixed height: an unshown edit sizes itself to its style only once shown or loaded.
  edit->SetAutoSize(false);
  auto* controller = new TcxEditStyleController(AForm);  // written after the edit
  controller->SetName(u"Ctl");
  controller->Style()->SetColor(clYellow);
  controller->Style()->SetBorderStyle(ebsThick);
  controller->Style()->Font()->SetSize(15);
  edit->Style()->SetStyleController(controller);
  edit->Style()->SetBorderColor(clRed);
  edit->Style()->SetShadow(true);
  edit->Style()->Font()->SetSize(11);  // its own font, not the controller's
  edit->SetEditValue(u"styled");
  return edit;
}

}  // namespace style_read_order

using namespace style_read_order;

TEST(EditStyleReadInEachOrder, StyleValuesAndControllerComeBackInEveryOrder) {
  ExpectEveryValueReadFirstGivesTheSameEdit(MakeStyledEdit);
}

TEST(EditStyleReadInEachOrder, ReadStyleInheritsFromTheReadControllerOnly) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName(u"OrderForm");
  MakeStyledEdit(form.get());
  const String written = FormText(form.get());
  for (const char16_t* first : {u"Style.StyleController", u"Style.Font.Height", u"Style.BorderColor"}) {
    SCOPED_TRACE(StringToUtf8(first));
    auto read = std::make_unique<TForm>(nullptr);
    ReadFormText(MoveValueFirst(written, u"Edit", first), read.get());
    auto* edit = static_cast<TcxTextEdit*>(read->FindComponent(u"Edit"));
    auto* controller = static_cast<TcxEditStyleController*>(read->FindComponent(u"Ctl"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(controller, nullptr);
    TcxCustomEditStyle* style = edit->Style();
    EXPECT_EQ(style->StyleController(), controller);
    EXPECT_EQ(style->Color(), clYellow);
    EXPECT_EQ(style->BorderStyle(), ebsThick);
    EXPECT_EQ(style->BorderColor(), clRed);
    EXPECT_TRUE(style->Shadow());
    EXPECT_EQ(style->Font()->Size(), 11);
    EXPECT_TRUE(style->AssignedValues().Contains(svFont));
    EXPECT_FALSE(style->AssignedValues().Contains(svColor));
    // The read controller's later changes still reach the read edit.
    controller->Style()->SetColor(clLime);
    EXPECT_EQ(style->Color(), clLime);
  }
}
