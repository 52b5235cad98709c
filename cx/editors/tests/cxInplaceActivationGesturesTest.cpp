// In-place editors opened as a grid opens them: by a key that is then typed, by a click that then
// reaches the editor, and closed by a deactivation that validates; the keys such an editor gives
// back to its container; and a spin button pressed and released off it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace inplace_activation_gestures {

class InplaceActivationGestures : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm();
    form_->Show();
    Pump();
  }
  void TearDown() override {
    Application->OnException = nullptr;
    CxControlsTest::TearDown();
  }
  // An in-place editor of AClass on the form (its owner) at (10, 40), given AProperties' settings.
  TcxCustomEdit* Inplace(TClass AClass, TcxCustomEditProperties* AProperties) {
    edit_ = TcxCustomEdit::CreateInplace(AClass, form_);
    edit_->SetProperties(AProperties);
    edit_->SetParent(form_);
    edit_->SetBounds(10, 40, 160, 22);
    edit_->OnInplaceKeyDown = [this](TObject*, WORD& Key, TShiftState) { containerKeys_.push_back(Key); };
    return edit_;
  }

  TForm* form_ = nullptr;
  TcxCustomEdit* edit_ = nullptr;
  std::unique_ptr<TcxCustomEditData> data_;
  std::vector<WORD> containerKeys_;
};

TEST_F(InplaceActivationGestures, TheOpeningKeyIsTypedIntoTheEditor) {
  TcxTextEditProperties properties(nullptr);
  auto* edit = static_cast<TcxTextEdit*>(Inplace(TcxTextEdit::StaticClass(), &properties));
  edit->SetEditValue(u"old");
  edit->ActivateByKey(u'n', data_);
  Pump();
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Text(), u"n");
  EXPECT_FALSE(edit->IsInnerEditHooked());
  SimulateText(u"ew");
  Pump();
  EXPECT_EQ(edit->Text(), u"new");
}

TEST_F(InplaceActivationGestures, TheOpeningPressReachesTheEditorAtItsOwnPoint) {
  TcxComboBoxProperties properties(nullptr);
  properties.Items()->Add(u"One");
  properties.Items()->Add(u"Two");
  properties.SetDropDownListStyle(lsFixedList);
  auto* combo = static_cast<TcxComboBox*>(Inplace(TcxComboBox::StaticClass(), &properties));
  // A press in the text of a fixed list opens it; one given as a release does not.
  combo->ActivateByMouse(TShiftState{}, 30, 50, data_);
  Pump();
  EXPECT_FALSE(combo->DroppedDown());
  combo->Deactivate();
  combo->ActivateByMouse(TShiftState{ssLeft}, 30, 50, data_);
  SimulateMouseUp(TSimButton::Left, At(combo, 20, 10));
  Pump();
  EXPECT_TRUE(combo->DroppedDown());
  combo->Deactivate();
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(InplaceActivationGestures, EditDataIsMadeOnceAndAutoSizeIsIgnored) {
  TcxComboBoxProperties properties(nullptr);
  TcxCustomEdit* edit = Inplace(TcxComboBox::StaticClass(), &properties);
  edit->Activate(data_);
  TcxCustomEditData* first = data_.get();
  ASSERT_NE(first, nullptr);
  edit->Deactivate();
  edit->Activate(data_);
  EXPECT_EQ(data_.get(), first);
  EXPECT_EQ(edit->EditData(), first);
  const int h = edit->Height();
  edit->SetHeight(40);
  edit->SetAutoSize(true);
  EXPECT_FALSE(edit->AutoSize());
  EXPECT_EQ(edit->Height(), 40);
  EXPECT_NE(h, 0);
}

TEST_F(InplaceActivationGestures, DeactivateValidatesAndKeepsTheEditorOpenOnError) {
  std::vector<String> errors;
  Application->OnException = [&errors](TObject*, Exception& E) { errors.push_back(E.Message()); };
  TcxTextEditProperties properties(nullptr);
  String errorText = u"Too long";
  properties.OnValidate = [&errorText](TObject*, Variant& Value, String& ErrorText, bool& Error) {
    Error = VarToStr(Value).size() > 3;
    ErrorText = errorText;
  };
  auto* edit = static_cast<TcxTextEdit*>(Inplace(TcxTextEdit::StaticClass(), &properties));
  edit->Activate(data_);
  Pump();
  SimulateText(u"abcd");
  Pump();
  errorText = u"";
  EXPECT_FALSE(edit->Deactivate());
  EXPECT_TRUE(edit->Focused());
  errorText = u"Too long";
  EXPECT_THROW(edit->Deactivate(), Exception);
  edit->SelectAll();
  SimulateText(u"ab");
  Pump();
  EXPECT_TRUE(edit->Deactivate());
  EXPECT_EQ(VarToStr(edit->EditValue()), u"ab");
}

// The keys a grid moves with come back to it; Tab too, before the editor would use it.
TEST_F(InplaceActivationGestures, NavigationKeysGoBackToTheContainer) {
  TcxTextEditProperties properties(nullptr);
  auto* edit = static_cast<TcxTextEdit*>(Inplace(TcxTextEdit::StaticClass(), &properties));
  edit->SetEditValue(u"abc");
  edit->Activate(data_);
  Pump();
  for (UINT vk : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_TAB}) Key(vk);
  EXPECT_EQ(containerKeys_, (std::vector<WORD>{VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_TAB}));
  EXPECT_EQ(edit->Text(), u"abc");
}

TEST_F(InplaceActivationGestures, ASpaceTogglesAnInplaceCheckBoxOnce) {
  TcxCheckBoxProperties properties(nullptr);
  auto* box = static_cast<TcxCheckBox*>(Inplace(TcxCheckBox::StaticClass(), &properties));
  box->SetEditValue(false);
  box->Activate(data_);
  Pump();
  Key(VK_SPACE);
  EXPECT_EQ(box->State(), cbsChecked);
  box->ActivateByKey(u' ', data_);
  Pump();
  EXPECT_EQ(box->State(), cbsUnchecked);
}

TEST_F(InplaceActivationGestures, APressReleasedOffASpinButtonClicksNothing) {
  auto* spin = PlacedEdit<TcxSpinEdit>(form_);
  int clicks = 0;
  spin->ActiveProperties()->OnButtonClick = [&clicks](TObject*, int) { ++clicks; };
  ShowFocused(form_, spin);
  const RECT b = spin->EditViewInfo()->Button(1)->Bounds;
  const POINT m{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  MoveTo(spin, m.x, m.y);
  Down(spin, m.x, m.y);
  MoveTo(spin, m.x, -30);
  Up(spin, m.x, -30);
  EXPECT_EQ(clicks, 0);
  Click(spin, m.x, m.y);
  EXPECT_EQ(clicks, 1);
}

}  // namespace inplace_activation_gestures
