// The BLOB edit's dotted focus frame follows the focus: it shows while the edit is focused, also
// after a pop-up closed behind the user's back, and goes when the focus leaves, the edit then
// showing as one that never had it.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxBlobEditFocusFrameTest : public CxControlsTest {
 protected:
  // A form with an edit before a BLOB edit of AKind, shown with the focus in the edit before;
  // answers the BLOB edit's pixels then, as one that never had the focus.
  std::vector<COLORREF> ShowWithTheFocusBefore(TcxBlobEditKind AKind) {
    form_ = MakeForm(100, 100, 300, 120);
    before_ = Add<TEdit>(form_, 10, 10, 100, 21);
    edit_ = Add<TcxBlobEdit>(form_, 10, 40, 150, 21);
    edit_->Properties()->SetBlobEditKind(AKind);
    form_->Show();
    Pump();
    before_->SetFocus();
    Pump();
    return cxWindowPixels(edit_);
  }
  void FreeForm() {
    Forget(form_);
    delete form_;
    Pump();
  }

  TForm* form_ = nullptr;
  TEdit* before_ = nullptr;
  TcxBlobEdit* edit_ = nullptr;
};

TEST_F(CxBlobEditFocusFrameTest, TheFrameGoesWhenTheFocusLeaves) {
  for (const TcxBlobEditKind kind : {bekMemo, bekPict, bekBlob}) {
    const std::vector<COLORREF> fresh = ShowWithTheFocusBefore(kind);
    Key(VK_TAB);
    ASSERT_TRUE(edit_->Focused()) << "kind " << kind;
    EXPECT_NE(cxWindowPixels(edit_), fresh) << "kind " << kind << ": the frame shows while focused";
    Key(VK_TAB, 1);
    ASSERT_TRUE(before_->Focused()) << "kind " << kind;
    EXPECT_EQ(cxWindowPixels(edit_), fresh) << "kind " << kind;
    FreeForm();
  }
}

// A press opens the pop-up; the form loses the activation while the button is held (the pop-up
// closes with it) and gets it back with the edit focused: the frame shows as when Tab brought the
// focus, and goes once Tab leaves.
TEST_F(CxBlobEditFocusFrameTest, TheFrameFollowsTheFocusAfterTheFormWasLeftMidPress) {
  TForm* other = MakeForm(600, 400, 200, 150);
  other->Show();
  for (const TcxBlobEditKind kind : {bekMemo, bekPict}) {
    const std::vector<COLORREF> fresh = ShowWithTheFocusBefore(kind);
    Key(VK_TAB);
    const std::vector<COLORREF> focused = cxWindowPixels(edit_);
    Key(VK_TAB, 1);
    ASSERT_TRUE(before_->Focused()) << "kind " << kind;

    MoveTo(edit_, 2, 2);
    Down(edit_, 2, 2);
    ASSERT_TRUE(edit_->DroppedDown()) << "kind " << kind << ": the press opens the pop-up";
    MoveTo(edit_, 30, 14);
    SetActiveWindow(other->Handle());
    Pump();
    ASSERT_FALSE(edit_->DroppedDown()) << "kind " << kind;
    Up(edit_, 30, 14);
    SetActiveWindow(form_->Handle());
    Pump();
    SimulateMouseMove(POINT{1020, 760});
    Pump();
    ASSERT_TRUE(edit_->Focused()) << "kind " << kind;
    EXPECT_EQ(cxWindowPixels(edit_), focused) << "kind " << kind << ": focused again";
    Key(VK_TAB);
    ASSERT_FALSE(edit_->Focused()) << "kind " << kind;
    EXPECT_EQ(cxWindowPixels(edit_), fresh) << "kind " << kind << ": left";
    FreeForm();
  }
}

}  // namespace
