// A button edit stored narrower than its button and borders, aligned to the top of a form or of a
// panel of no size: the form file read, written, read and written again gives the same text both
// times, and the edit is a line high each time.
#include <memory>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_button_edit_narrow_aligned_read_twice_test {

class ButtonEditNarrowAligned : public CxControlsTest {
 protected:
  // The text read into a new form and written again; the edit's height after reading.
  static String ReadAndWrite(const String& AText, int& AEditHeight) {
    auto form = std::make_unique<TForm>(nullptr);
    ReadFormText(AText, form.get());
    auto* edit = dynamic_cast<TcxButtonEdit*>(form->FindComponent(u"Edit"));
    AEditHeight = edit ? edit->Height() : -1;
    return FormText(form.get());
  }

  static int LineHigh() {
    auto form = std::make_unique<TForm>(nullptr);
    auto* edit = new TcxButtonEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 200, 40);
    return edit->Height();
  }
};

TEST_F(ButtonEditNarrowAligned, ReadTwiceGivesTheSameTextAndALineHighEdit) {
  const int lineHigh = LineHigh();
  struct Case {
    const char16_t* name;
    const char16_t* panel;  // the parent panel's size, none when empty
    int width;
  };
  const Case cases[] = {
      {u"on the form, no width", u"", 0},
      {u"on the form, 10 wide", u"", 10},
      {u"on the form, 30 wide", u"", 30},
      {u"on a panel of no size", u"0", 30},
      {u"on a panel 20 wide", u"20", 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name));
    const String indent = *c.panel ? u"    " : u"  ";
    String text = u"object NarrowForm: TForm\n  Left = 0\n  Top = 0\n  Width = 300\n  Height = 200\n";
    if (*c.panel)
      text += String(u"  object Panel: TPanel\n    Left = 0\n    Top = 0\n    Width = ") + c.panel + u"\n    Height = " +
              c.panel + u"\n";
    text += indent + u"object Edit: TcxButtonEdit\n" + indent + u"  Left = 0\n" + indent + u"  Top = 0\n" + indent +
            u"  Width = " + IntToStr(c.width) + u"\n" + indent + u"  Height = 4\n" + indent + u"  Align = alTop\n" +
            indent + u"end\n";
    if (*c.panel) text += u"  end\n";
    text += u"end\n";
    int firstHeight = 0, secondHeight = 0;
    const String first = ReadAndWrite(text, firstHeight);
    const String second = ReadAndWrite(first, secondHeight);
    EXPECT_EQ(second, first);
    EXPECT_EQ(firstHeight, lineHigh);
    EXPECT_EQ(secondHeight, lineHigh);
  }
}

}  // namespace cx_button_edit_narrow_aligned_read_twice_test
