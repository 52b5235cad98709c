// The time edit's stored value comes back from a form file with its text, save after save.
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace {

using CxTimeEditFormFile = CxControlsTest;

TEST_F(CxTimeEditFormFile, TheStoredValueReadsBackWithItsText) {
  TForm* source = MakeForm();
  source->SetName(S("TimeForm"));
  auto* edit = Add<TcxTimeEdit>(source, 10, 10, 150, 21);
  edit->SetName(S("Time"));
  source->Show();
  Pump();
  edit->SetText(u"12:34:56");
  String text = FormText(source);
  ASSERT_TRUE(Has(text, u"EditValue = ")) << StringToUtf8(text);
  // The second pass reads the text that the first copy wrote, not the source's, so a loss that
  // shows only after a save of a read form would be caught as well.
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE(save);
    TForm* copy = MakeForm();
    ReadFormText(text, copy);
    copy->Show();
    Pump();
    auto* read = dynamic_cast<TcxTimeEdit*>(copy->FindComponent(u"Time"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Text(), u"12:34:56");
    const String again = FormText(copy);
    // The whole form text is compared, so a setting altered by reading fails here even when the
    // shown time is still 12:34:56.
    EXPECT_EQ(again, text);
    text = again;
  }
}

}  // namespace
