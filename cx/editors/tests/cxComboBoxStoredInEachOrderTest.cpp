// A combo box read from a form file with its value written before or after its items and list style:
// the text shows the value and the current item is the one the text names, so the arrow keys go on
// from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/String.h"

namespace {

std::vector<String> Lines(const String& AText) {
  std::vector<String> lines;
  size_t start = 0;
  while (start <= AText.size()) {
    size_t end = AText.find(u'\n', start);
    if (end == String::npos) end = AText.size();
    lines.push_back(AText.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

String Joined(const std::vector<String>& ALines) {
  String text;
  for (size_t i = 0; i < ALines.size(); ++i) text += (i ? u"\n" : u"") + ALines[i];
  return text;
}

bool StartsTrimmed(const String& ALine, const String& APrefix) {
  const size_t first = ALine.find_first_not_of(u' ');
  return first != String::npos && ALine.compare(first, APrefix.size(), APrefix) == 0;
}

// The text with the combo box's Text line moved to be its first property.
String WithValueFirst(const String& AText) {
  std::vector<String> lines = Lines(AText);
  auto value = std::find_if(lines.begin(), lines.end(), [](const String& l) { return StartsTrimmed(l, u"Text ="); });
  EXPECT_NE(value, lines.end()) << StringToUtf8(AText);
  if (value == lines.end()) return AText;
  const String line = *value;
  lines.erase(value);
  auto object = std::find_if(lines.begin(), lines.end(), [](const String& l) { return StartsTrimmed(l, u"object Combo"); });
  EXPECT_NE(object, lines.end());
  lines.insert(object + 1, line);
  return Joined(lines);
}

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
      ReadFormText(valueFirst ? WithValueFirst(written) : written, form);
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
