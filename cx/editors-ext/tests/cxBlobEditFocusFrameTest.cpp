// The BLOB edit's dotted focus frame goes when the focus leaves: the edit then shows as one that
// never had it.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxBlobEditFocusFrameTest : public CxControlsTest {};

TEST_F(CxBlobEditFocusFrameTest, TheFrameGoesWhenTheFocusLeaves) {
  for (const TcxBlobEditKind kind : {bekMemo, bekPict, bekBlob}) {
    TForm* form = MakeForm(100, 100, 300, 120);
    TEdit* before = Add<TEdit>(form, 10, 10, 100, 21);
    TcxBlobEdit* edit = Add<TcxBlobEdit>(form, 10, 40, 150, 21);
    edit->Properties()->SetBlobEditKind(kind);
    form->Show();
    Pump();
    before->SetFocus();
    Pump();
    const std::vector<COLORREF> fresh = cxWindowPixels(edit);
    Key(VK_TAB);
    ASSERT_TRUE(edit->Focused()) << "kind " << kind;
    EXPECT_NE(cxWindowPixels(edit), fresh) << "kind " << kind << ": the frame shows while focused";
    Key(VK_TAB, 1);
    ASSERT_TRUE(before->Focused()) << "kind " << kind;
    EXPECT_EQ(cxWindowPixels(edit), fresh) << "kind " << kind;
    Forget(form);
    delete form;
    Pump();
  }
}

}  // namespace
