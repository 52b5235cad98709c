// The filter control's part fonts in a form file: each one that differs from the control's font
// comes back as written, whether the control's font arrives before the part fonts or after them.
#include <gtest/gtest.h>

#include <functional>

#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxFilterControl.h"

namespace {

using CxFilterControlFormFileTest = CxControlsTest;

// Writes a form with a filter control to form text, reads it into a second form and compares the
// fonts of the two controls. The table pairs each part font's property name with its getter, so
// one loop can change a font, look for it in the text and compare it after reading. For the second
// order FontLinesLast rearranges the text between writing and reading.
struct TFilterPartFont {
  const char* Name;
  std::function<TFont*(TcxFilterControl*)> Of;
};

const TFilterPartFont kFilterPartFonts[] = {
    {"FontBoolOperator", [](TcxFilterControl* c) { return c->FontBoolOperator(); }},
    {"FontItem", [](TcxFilterControl* c) { return c->FontItem(); }},
    {"FontCondition", [](TcxFilterControl* c) { return c->FontCondition(); }},
    {"FontValue", [](TcxFilterControl* c) { return c->FontValue(); }},
};

// The lines of the filter control's own "Font." properties moved to the end of its object: its font
// is then read after its part fonts.
String FontLinesLast(const String& AText) {
  std::vector<String> lines, fontLines;
  size_t start = 0;
  while (start < AText.size()) {
    size_t end = AText.find(u'\n', start);
    // A last line without a line break ends at the end of the text; start then passes the size and
    // the loop stops. "a\nb" gives "a" and "b".
    if (end == String::npos) end = AText.size();
    lines.push_back(AText.substr(start, end - start));
    start = end + 1;
  }
  String result;
  bool inControl = false;
  for (const String& line : lines) {
    // A blank or empty line has no first non-space character and is taken whole, because substr
    // from npos would throw.
    const String trimmed = line.substr(line.find_first_not_of(u' ') == String::npos ? 0 : line.find_first_not_of(u' '));
    if (trimmed.rfind(u"object Filter1", 0) == 0) inControl = true;
    // The dot keeps the part fonts in place: "Font.Name" is moved, "FontItem.Name" is not.
    if (inControl && trimmed.rfind(u"Font.", 0) == 0) {
      fontLines.push_back(line);
      continue;
    }
    // The held lines go in just before the control's own "end". Clearing inControl then keeps the
    // form's "end" from adding them a second time.
    if (inControl && trimmed == u"end") {
      for (const String& f : fontLines) result += f + u"\n";
      inControl = false;
    }
    result += line + u"\n";
  }
  return result;
}

}  // namespace

TEST_F(CxFilterControlFormFileTest, ChangedPartFontsComeBackWhicheverFontArrivesFirst) {
  enum class TOrder { ParentFontFirst, OwnFontLast };
  for (TOrder order : {TOrder::ParentFontFirst, TOrder::OwnFontLast}) {
    for (const TFilterPartFont& part : kFilterPartFonts) {
      const std::string what =
          std::string(part.Name) + (order == TOrder::ParentFontFirst ? ", parent's font first" : ", own font last");
      TForm* form = MakeForm();
      form->SetName(u"FilterForm");
      form->Font()->SetName(u"Tahoma");
      form->Font()->SetHeight(-13);
      auto* control = Add<TcxFilterControl>(form, 0, 0, 300, 200);
      control->SetName(u"Filter1");
      // In the other order the control keeps the form's Tahoma at -13, and the text is read as it
      // was written.
      if (order == TOrder::OwnFontLast) {
        control->SetParentFont(false);
        control->Font()->SetName(u"Verdana");
        control->Font()->SetHeight(-15);
      }
      // Name, height and charset all change, so each must come back by itself and not by way of
      // the control's font.
      TFont* written = part.Of(control);
      written->SetName(u"Courier New");
      written->SetHeight(-20);
      written->SetCharset(204);
      String text = FormText(form);
      // Shows that the changed font really is in the text before anything is read back.
      ASSERT_TRUE(Has(text, (Utf8ToString(part.Name) + u".Name = 'Courier New'").c_str())) << StringToUtf8(text);
      if (order == TOrder::OwnFontLast) text = FontLinesLast(text);

      TForm* read = MakeForm();
      ReadFormText(text, read);
      auto* readControl = dynamic_cast<TcxFilterControl*>(read->FindComponent(u"Filter1"));
      ASSERT_NE(readControl, nullptr) << what;
      EXPECT_EQ(readControl->Font()->Name(), control->Font()->Name()) << what;
      // All four part fonts are compared, not just the changed one: the three left alone must
      // match the written control too, even when the control's font is read after them.
      for (const TFilterPartFont& each : kFilterPartFonts) {
        const TFont* got = each.Of(readControl);
        const TFont* expected = each.Of(control);
        EXPECT_EQ(got->Name(), expected->Name()) << what << ": " << each.Name;
        EXPECT_EQ(got->Height(), expected->Height()) << what << ": " << each.Name;
        EXPECT_EQ(got->Charset(), expected->Charset()) << what << ": " << each.Name;
        EXPECT_EQ(got->Color(), expected->Color()) << what << ": " << each.Name;
      }
    }
  }
}
