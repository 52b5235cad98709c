// In-place editors as a grid drives them: deactivation validates and keeps the editor open on an
// error (raised with a text, answered False without one), and a check box opened by the Space
// character, as a grid opens a cell's editor by a typed key, toggles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxTextEdit.h"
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
    TcxCustomEdit* edit = TcxCustomEdit::CreateInplace(AClass, form_);
    edit->SetProperties(AProperties);
    edit->SetParent(form_);
    edit->SetBounds(10, 40, 160, 22);
    return edit;
  }

  TForm* form_ = nullptr;
  std::unique_ptr<TcxCustomEditData> data_;
};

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

}  // namespace inplace_activation_gestures
