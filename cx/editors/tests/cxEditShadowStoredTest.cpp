// An edit whose style casts a shadow, written to a form file and read back with the shadow before or
// after its size: the shadow was already counted in the stored size, so the edit keeps its size and
// shows the same pixels; switching the shadow off afterwards gives the size without it.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_edit_shadow_stored_test {

class EditShadowStored : public CxControlsTest {};

TEST_F(EditShadowStored, AShadowedEditReadBackKeepsItsSizeInEitherOrder) {
  TForm* form = MakeForm(50, 50, 300, 200);
  form->SetName(u"ShadowForm");
  auto* edit = Add<TcxTextEdit>(form, 10, 10, 120, 24);
  edit->SetName(u"Edit");
  edit->Style()->SetBorderStyle(ebsSingle);
  edit->SetText(u"shadow");
  form->Show();
  Pump();
  edit->Style()->SetShadow(true);
  Pump();
  const int width = edit->Width(), height = edit->Height();
  ASSERT_EQ(width, 123) << "the shadow grows the shown edit";
  const String written = FormText(form);
  const RECT all{0, 0, width, height};
  for (const char16_t* first : {u"", u"Style.Shadow", u"Width", u"Height"}) {
    SCOPED_TRACE(StringToUtf8(first));
    const String text = *first ? MoveValueFirst(written, u"Edit", first) : written;
    TForm* read = MakeForm(50, 300, 300, 200);
    ReadFormText(text, read);
    read->Show();
    Pump();
    auto* e = dynamic_cast<TcxTextEdit*>(read->FindComponent(u"Edit"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Width(), width);
    EXPECT_EQ(e->Height(), height);
    EXPECT_EQ(ScreenPixels(e, all), ScreenPixels(edit, all));
    EXPECT_EQ(FormText(read), written);
    e->Style()->SetShadow(false);
    Pump();
    EXPECT_EQ(e->Width(), 120);
    delete read;
    Forget(read);
  }
}

}  // namespace cx_edit_shadow_stored_test
