// Control tests that switch the regional settings: the settings in force before the test come
// back after it; typing into a text editor as its key handling sees each character.
#pragma once

#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Input.h"

class CxLocaleControlsTest : public CxControlsTest {
 protected:
  // AInitialLocale: the settings the test starts with (empty: the ones in force).
  explicit CxLocaleControlsTest(const char* AInitialLocale = nullptr) : initialLocale_(AInitialLocale) {}
  void SetUp() override {
    CxControlsTest::SetUp();
    saved_ = FormatSettings();
    if (initialLocale_) SetLocale(initialLocale_);
  }
  void TearDown() override {
    SetFormatSettings(saved_);
    CxControlsTest::TearDown();
  }

  // Empties the edit, then gives it each character as a key press; a character its handling keeps
  // is appended at the caret's end. Answers the text the edit shows.
  static String TypeKeys(TcxCustomTextEdit* AEdit, const String& AKeys) {
    AEdit->SetText(String());
    for (Char c : AKeys) {
      Char key = c;
      AEdit->KeyPress(key);
      if (key == 0) continue;
      AEdit->SetText(AEdit->Text() + String(1, key));
      AEdit->SetSelStart(static_cast<int>(AEdit->Text().size()));
    }
    return AEdit->Text();
  }
  static void Focus(TWinControl* AControl) {
    AControl->SetFocus();
    Pump();
  }
  // Selects the whole text of the focused edit with the keys and types AText over it.
  static void TypeOver(const String& AText) {
    Key(VK_HOME);
    Key(VK_END, 1);
    SimulateText(AText);
    Pump();
  }

 private:
  const char* initialLocale_;
  TFormatSettings saved_;
};

// A shown form holding one edit of type TEdit and a text edit to leave it for, placed out of the way
// of the edit's pop-up; the edit has the focus. The settings start as en-US.
template <class TEdit>
class CxShownEditTest : public CxLocaleControlsTest {
 protected:
  struct Placement {
    int formHeight = 400;
    int editWidth = 160;
    POINT other{260, 10};
  };
  explicit CxShownEditTest(Placement APlacement = {}) : CxLocaleControlsTest("en-US"), placement_(APlacement) {}

  TEdit* ShowEdit(const Variant& AValue, bool AReadOnlyBeforeShow = false) {
    form_ = MakeForm(100, 100, 500, placement_.formHeight);
    edit_ = Add<TEdit>(form_, 10, 10, placement_.editWidth, 21);
    BeforeValue(edit_);
    edit_->SetEditValue(AValue);
    edit_->Properties()->SetReadOnly(AReadOnlyBeforeShow);
    other_ = Add<TcxTextEdit>(form_, placement_.other.x, placement_.other.y, 160, 21);
    form_->Show();
    Pump();
    Focus(edit_);
    return edit_;
  }
  // Settings the edit takes before its value.
  virtual void BeforeValue(TEdit*) {}
  void Leave() { Focus(other_); }
  // Frees the edit (its pop-up open, say), then presses Enter and clicks the other edit: nothing of
  // the freed edit answers, and the other edit takes the focus.
  void FreeEditAndGoOn() {
    delete edit_;
    edit_ = nullptr;
    Pump();
    Key(VK_RETURN);
    Click(other_, 5, 5);
    EXPECT_TRUE(other_->Focused());
  }

  TForm* form_ = nullptr;
  TEdit* edit_ = nullptr;
  TcxTextEdit* other_ = nullptr;

 private:
  Placement placement_;
};
