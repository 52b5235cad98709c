// A combo box freed by the handler of an event that choosing an item fires (a click on a list row,
// Enter in the open list, the wheel or a key on the closed combo): nothing runs on after it is gone,
// the popup goes with it and the form keeps working.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/WeakComponent.h"

namespace {

enum class TChoice { ClickOnRow, EnterInList, DownKeyClosed, WheelClosed };
enum class THandler { OnChange, OnEditValueChanged, OnClick, OnCloseUp };

class CxComboBoxFreedOnAChoice : public CxControlsTest {
 protected:
  void ShowCombo() {
    form_ = MakeForm(100, 100, 400, 300);
    combo_ = Add<TcxComboBox>(form_, 10, 10, 200, 24);
    other_ = Add<TEdit>(form_, 10, 200, 100, 24);
    for (const char16_t* s : {u"Анна", u"Борис", u"Вера", u"Глеб"}) combo_->ActiveProperties()->Items()->Add(s);
    combo_->ActiveProperties()->SetImmediatePost(true);
    form_->Show();
    combo_->SetFocus();
    Pump();
  }
  void FreeFrom(THandler AHandler) {
    TcxCustomComboBox* combo = combo_;
    auto freeIt = [this, combo](TObject*) {
      if (freed_) return;
      freed_ = true;
      delete combo;
    };
    switch (AHandler) {
      case THandler::OnChange: combo_->ActiveProperties()->OnChange = freeIt; break;
      case THandler::OnEditValueChanged: combo_->ActiveProperties()->OnEditValueChanged = freeIt; break;
      case THandler::OnClick: combo_->OnClick = freeIt; break;
      case THandler::OnCloseUp: combo_->ActiveProperties()->OnCloseUp = freeIt; break;
    }
  }
  void Choose(TChoice AChoice) {
    switch (AChoice) {
      case TChoice::ClickOnRow: {
        Key(VK_DOWN, 4);
        ASSERT_TRUE(combo_->DroppedDown());
        TcxComboBoxListBox* list = combo_->ComboListBox();
        const int row = list->GetItemHeight(0);
        Click(list, 10, row * 2 + row / 2);
        break;
      }
      case TChoice::EnterInList:
        Key(VK_DOWN, 4);
        ASSERT_TRUE(combo_->DroppedDown());
        Key(VK_DOWN);
        Key(VK_RETURN);
        break;
      case TChoice::DownKeyClosed: Key(VK_DOWN); break;
      case TChoice::WheelClosed:
        SimulateWheel(-120, At(combo_, 20, 10));
        Pump();
        break;
    }
  }
  TForm* form_ = nullptr;
  TcxComboBox* combo_ = nullptr;
  TEdit* other_ = nullptr;
  bool freed_ = false;
};

TEST_F(CxComboBoxFreedOnAChoice, NothingRunsOnAfterTheHandlerFreedTheCombo) {
  const THandler handlers[] = {THandler::OnChange, THandler::OnEditValueChanged, THandler::OnClick, THandler::OnCloseUp};
  const TChoice choices[] = {TChoice::ClickOnRow, TChoice::EnterInList, TChoice::DownKeyClosed, TChoice::WheelClosed};
  for (THandler handler : handlers)
    for (TChoice choice : choices) {
      if (handler == THandler::OnCloseUp && (choice == TChoice::DownKeyClosed || choice == TChoice::WheelClosed))
        continue;  // nothing closes up
      SCOPED_TRACE(testing::Message() << "handler " << int(handler) << ", choice " << int(choice));
      TearDown();
      freed_ = false;
      SetUp();
      ShowCombo();
      TWeakComponent<TcxComboBox> watched(combo_);
      FreeFrom(handler);
      Choose(choice);
      Pump();
      EXPECT_TRUE(freed_);
      EXPECT_EQ(watched.Get(), nullptr);
      // The form goes on: another control takes the focus and the keys.
      other_->SetFocus();
      Pump();
      SimulateText(u"ok");
      Pump();
      EXPECT_EQ(other_->Text(), u"ok");
    }
}

}  // namespace
