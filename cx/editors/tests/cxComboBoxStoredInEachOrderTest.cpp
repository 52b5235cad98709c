// A combo box read from a form file with its value written before or after its items and list style:
// the text shows the value and the current item is the one the text names, so the arrow keys go on
// from it.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxFormFileLines.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/String.h"

namespace {

class CxComboBoxStoredInEachOrder : public CxControlsTest {
 protected:
  String WrittenForm(TcxEditDropDownListStyle AStyle) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* combo = new TcxComboBox(form.get());
    combo->SetName(u"Combo");
    combo->SetParent(form.get());
    combo->ActiveProperties()->SetDropDownListStyle(AStyle);
    for (const char16_t* s : {u"Анна", u"Борис", u"Вера"}) combo->ActiveProperties()->Items()->Add(s);
    combo->SetEditValue(Variant(String(u"Борис")));
    return FormText(form.get());
  }
};

TEST_F(CxComboBoxStoredInEachOrder, TheValueReadBeforeOrAfterTheItemsMakesItsItemCurrent) {
  for (TcxEditDropDownListStyle style : {lsEditList, lsEditFixedList, lsFixedList}) {
    const String written = WrittenForm(style);
    for (bool valueFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << "list style " << int(style) << (valueFirst ? ", value first" : ", items first"));
      TForm* form = MakeForm(100, 100, 300, 200);
      const String text = valueFirst ? WithPropertyFirst(written, u"object Combo", u"Text =") : written;
      ASSERT_TRUE(!valueFirst || text != written) << StringToUtf8(written);
      ReadFormText(text, form);
      auto* combo = static_cast<TcxComboBox*>(form->FindComponent(u"Combo"));
      ASSERT_NE(combo, nullptr);
      EXPECT_EQ(combo->ActiveProperties()->Items()->Count(), 3);
      EXPECT_EQ(combo->ActiveProperties()->DropDownListStyle(), style);
      EXPECT_EQ(combo->EditValue(), Variant(String(u"Борис")));
      EXPECT_EQ(combo->ItemIndex(), 1);
      form->Show();
      combo->SetFocus();
      Pump();
      EXPECT_EQ(combo->Text(), u"Борис");
      Key(VK_DOWN);
      EXPECT_EQ(combo->Text(), u"Вера") << "Down goes on from the stored item";
      Forget(form);
      delete form;
      Pump();
    }
  }
}

}  // namespace
