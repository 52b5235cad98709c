// The BLOB edit's dotted focus frame follows the focus: it shows while the edit is focused, also
// after a pop-up closed behind the user's back, and goes when the focus leaves, the edit then
// showing as one that never had it.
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

// A press opens the pop-up; the form loses the activation while the button is held (the pop-up
// closes with it) and gets it back with the edit focused: the frame shows as when Tab brought the
// focus, and goes once Tab leaves.
TEST_F(CxBlobEditFocusFrameTest, TheFrameFollowsTheFocusAfterTheFormWasLeftMidPress) {
  for (const TcxBlobEditKind kind : {bekMemo, bekPict}) {
    TForm* form = MakeForm(100, 100, 300, 120);
    TEdit* before = Add<TEdit>(form, 10, 10, 100, 21);
    TcxBlobEdit* edit = Add<TcxBlobEdit>(form, 10, 40, 150, 21);
    edit->Properties()->SetBlobEditKind(kind);
    TForm* other = MakeForm(600, 400, 200, 150);
    other->Show();
    form->Show();
    Pump();
    before->SetFocus();
    Pump();
    const std::vector<COLORREF> fresh = cxWindowPixels(edit);
    Key(VK_TAB);
    const std::vector<COLORREF> focused = cxWindowPixels(edit);
    Key(VK_TAB, 1);
    ASSERT_TRUE(before->Focused()) << "kind " << kind;

    MoveTo(edit, 2, 2);
    Down(edit, 2, 2);
    ASSERT_TRUE(edit->DroppedDown()) << "kind " << kind << ": the press opens the pop-up";
    MoveTo(edit, 30, 14);
    SetActiveWindow(other->Handle());
    Pump();
    ASSERT_FALSE(edit->DroppedDown()) << "kind " << kind;
    Up(edit, 30, 14);
    SetActiveWindow(form->Handle());
    Pump();
    SimulateMouseMove(POINT{1020, 760});
    Pump();
    ASSERT_TRUE(edit->Focused()) << "kind " << kind;
    EXPECT_EQ(cxWindowPixels(edit), focused) << "kind " << kind << ": focused again";
    Key(VK_TAB);
    ASSERT_FALSE(edit->Focused()) << "kind " << kind;
    EXPECT_EQ(cxWindowPixels(edit), fresh) << "kind " << kind << ": left";
    Forget(form);
    delete form;
    Forget(other);
    delete other;
    Pump();
  }
}

}  // namespace
