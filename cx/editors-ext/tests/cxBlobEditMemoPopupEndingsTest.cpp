// The BLOB edit's memo popup ended in each way a user ends it, with AlwaysSaveData on and off: what
// is kept of the text typed in the popup.
#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/foundation/cxButtons.h"

namespace cx_blob_edit_memo_popup_endings_test {

// Runs one cycle per case: show an edit holding "one", set the property under test, open the memo
// popup and append " two", end the popup in one particular way, leave the edit, then read
// EditValue. The endings are rows of a table, each with a callback that gets the fixture, so that
// the button and click endings can use its helpers. The edit, its neighbour and the form are state
// of the base fixture. Each pass frees its form, so no popup or value carries over into the next.
class CxBlobEditMemoPopupEndingsTest : public CxShownEditTest<TcxBlobEdit> {
 public:
  CxBlobEditMemoPopupEndingsTest() : CxShownEditTest<TcxBlobEdit>(Placement{500, 160, {300, 10}}) {}
  void BeforeValue(TcxBlobEdit* AEdit) override { AEdit->ActiveProperties()->SetBlobEditKind(bekMemo); }
  void OpenAndType() {
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(edit_->DroppedDown());
    ASSERT_NE(edit_->PopupEditor(), nullptr);
    // The caret must go to the end first, so that the text is appended and the memo reads "one
    // two", the string both tests expect for a kept change.
    Key(VK_END, 2);  // Ctrl+End
    SimulateText(u" two");
    Pump();
  }
  void ClickOk() { ClickButton(edit_->OkButton()); }
  void ClickCancel() { ClickButton(edit_->CancelButton()); }
  void ClickOther() { Click(other_, 5, 5); }
  void ClickButton(TcxButton* AButton) {
    // The assertion returns from this helper only, not from the test. It keeps a missing button
    // from being dereferenced, and the test then fails without crashing.
    ASSERT_NE(AButton, nullptr);
    Click(AButton, AButton->Width() / 2, AButton->Height() / 2);
  }
};

TEST_F(CxBlobEditMemoPopupEndingsTest, EachEndingKeepsOrDropsTheTypedTextAsAlwaysSaveDataSays) {
  // The two flags are the expected outcomes with AlwaysSaveData on and off. Esc and Cancel drop
  // the text in both cases, Ctrl+Enter and OK keep it in both, and the other three endings follow
  // the setting.
  struct Ending {
    const char* name;
    std::function<void(CxBlobEditMemoPopupEndingsTest*)> end;
    bool keptWithAlwaysSave;
    bool keptWithout;
  };
  const std::vector<Ending> endings = {
      {"Esc", [](auto*) { Key(VK_ESCAPE); }, false, false},
      {"F4", [](auto*) { Key(VK_F4); }, true, false},
      {"Alt+Up", [](auto*) { Key(VK_UP, 4); }, true, false},
      {"Ctrl+Enter", [](auto*) { Key(VK_RETURN, 2); }, true, true},
      {"the OK button", [](auto* t) { t->ClickOk(); }, true, true},
      {"the Cancel button", [](auto* t) { t->ClickCancel(); }, false, false},
      {"a click on the other edit", [](auto* t) { t->ClickOther(); }, true, false},
  };
  for (const Ending& e : endings) {
    for (const bool always : {true, false}) {
      SCOPED_TRACE(std::string(e.name) + (always ? ", AlwaysSaveData" : ", not AlwaysSaveData"));
      ShowEdit(Variant(String(u"one")));
      edit_->ActiveProperties()->SetAlwaysSaveData(always);
      OpenAndType();
      e.end(this);
      EXPECT_FALSE(edit_->DroppedDown());
      EXPECT_EQ(edit_->PopupEditor(), nullptr) << "the popup's controls go with it";
      Leave();
      const bool kept = always ? e.keptWithAlwaysSave : e.keptWithout;
      EXPECT_EQ(StringToUtf8(VarToStr(edit_->EditValue())), kept ? "one two" : "one");
      delete form_;
      Forget(form_);
      Pump();
    }
  }
}

TEST_F(CxBlobEditMemoPopupEndingsTest, EnterEndsThePopupOnlyWhenTheMemoWantsNoReturns) {
  for (const bool wantReturns : {true, false}) {
    SCOPED_TRACE(wantReturns ? "wants returns" : "wants no returns");
    ShowEdit(Variant(String(u"one")));
    edit_->ActiveProperties()->SetMemoWantReturns(wantReturns);
    OpenAndType();
    Key(VK_RETURN);
    EXPECT_EQ(edit_->DroppedDown(), wantReturns);
    // The plain Enter went into the memo as a line break and left the popup open, so a saving key
    // is still needed. That break is the "\r\n" at the end of the expected value.
    if (wantReturns) Key(VK_RETURN, 2);
    Leave();
    EXPECT_EQ(StringToUtf8(VarToStr(edit_->EditValue())), wantReturns ? "one two\r\n" : "one two");
    delete form_;
    Forget(form_);
    Pump();
  }
}

}  // namespace cx_blob_edit_memo_popup_endings_test
