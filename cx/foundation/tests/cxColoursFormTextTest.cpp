// The colours of container styles and buttons are written in a form file as colours are: by their
// identifier when they have one, and read back the same.
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace {

using CxColoursFormText = CxControlsTest;

TEST_F(CxColoursFormText, ColoursAreWrittenByTheirIdentifiers) {
  TForm* source = MakeForm();
  source->SetName(u"ColoursForm");
  auto* controller = new TcxStyleController(source);
  controller->SetName(u"Controller");
  controller->Style()->SetBorderColor(clHighlight);
  auto* button = Add<TcxButton>(source, 10, 10, 80, 24);
  button->SetName(u"Button");
  button->Colors()->SetNormal(clBtnFace);
  button->Colors()->SetHot(static_cast<TColor>(0x00123456));
  const String text = FormText(source);
  for (const char16_t* line : {u"Style.BorderColor = clHighlight", u"Colors.Normal = clBtnFace", u"Colors.Hot = 1193046"})
    EXPECT_TRUE(Has(text, line)) << StringToUtf8(line) << "\n" << StringToUtf8(text);

  TForm* copy = MakeForm();
  ReadFormText(text, copy);
  auto* readController = dynamic_cast<TcxStyleController*>(copy->FindComponent(u"Controller"));
  auto* readButton = dynamic_cast<TcxButton*>(copy->FindComponent(u"Button"));
  ASSERT_NE(readController, nullptr);
  ASSERT_NE(readButton, nullptr);
  EXPECT_EQ(readController->Style()->BorderColor(), clHighlight);
  EXPECT_EQ(readButton->Colors()->Normal(), clBtnFace);
  EXPECT_EQ(readButton->Colors()->Hot(), static_cast<TColor>(0x00123456));
}

}  // namespace
