// An auto-sized edit stored narrower than its borders leave room for (a user or a parent's layout
// made it so): read back from the form file it keeps the height of a line, so the file comes back
// as written, and a measurement whose width leaves no room still gives a line.
#include <gtest/gtest.h>

#include "cx/editors/cxEditViewInfo.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_edit_narrower_than_its_frame_read_back_test {

class EditNarrowerThanItsFrame : public CxControlsTest {};

TEST_F(EditNarrowerThanItsFrame, ReadFromAFormFileKeepsTheHeightOfALine) {
  TForm* form = MakeForm(50, 50, 300, 200);
  form->SetName(u"NarrowForm");
  auto* edit = Add<TcxMaskEdit>(form, 10, 10, 120, 24);
  edit->SetName(u"Edit");
  form->Show();
  Pump();
  const int lineHeight = edit->Height();
  const String wide = FormText(form);
  const String widthLine = u"Width = " + IntToStr(edit->Width()) + u"\n";
  ASSERT_NE(wide.find(widthLine), String::npos);
  for (int width : {0, 1, 3}) {
    SCOPED_TRACE(width);
    String text = wide;
    text.replace(text.find(widthLine), widthLine.size(), u"Width = " + IntToStr(width) + u"\n");
    TForm* read = MakeForm(50, 300, 300, 200);
    ReadFormText(text, read);
    auto* e = dynamic_cast<TcxMaskEdit*>(read->FindComponent(u"Edit"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Height(), lineHeight);
    EXPECT_EQ(FormText(read), text);
  }
}

TEST_F(EditNarrowerThanItsFrame, AMeasureWithoutRoomForTheTextIsOneLineHigh) {
  TcxMaskEditProperties properties(nullptr);
  properties.Buttons()->Add();
  TcxCustomEditStyle style(nullptr, false);
  TcxCanvas* canvas = cxGetScreenCanvas();
  for (bool inplace : {false, true}) {
    SCOPED_TRACE(inplace);
    auto data = properties.CreateViewData(&style, inplace);
    TcxEditSizeProperties unlimited;
    unlimited.MaxLineCount = 1;
    const SIZE free = data->GetEditSize(canvas, Variant(u"text"), unlimited);
    canvas->SetFont(style.Font());
    // Borders and the button: what the unlimited measure adds to the text.
    const int frame = free.cx - canvas->TextWidth(u"text");
    for (int width : {0, 1, frame - 1, frame, frame + 1, frame + 2}) {
      SCOPED_TRACE(width);
      TcxEditSizeProperties limited = unlimited;
      limited.Width = width;
      const SIZE size = data->GetEditSize(canvas, Variant(u"text"), limited);
      EXPECT_EQ(size.cy, free.cy);
      EXPECT_LE(size.cx, width) << "a width limit is never exceeded";
    }
  }
}

}  // namespace cx_edit_narrower_than_its_frame_read_back_test
