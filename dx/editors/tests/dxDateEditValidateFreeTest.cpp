// The date editor's validation handler may free the editor, alone or with the form that owns it,
// whether it accepts the typed text or refuses it: nothing of the editor is read afterwards (the
// sanitizers watch).
#include <string>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DxDateEditValidateFreeTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    saved_ = FormatSettings();
    SetLocale("ru-RU");
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    SetFormatSettings(saved_);
  }
  TFormatSettings saved_;
};

}  // namespace

TEST_F(DxDateEditValidateFreeTest, TheValidationHandlerMayFreeTheEditorOrItsForm) {
  for (const bool refuses : {false, true}) {
    for (const bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(refuses ? "refusing" : "accepting") + (wholeForm ? ", with its form" : ", alone"));
      auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) { e->DateValidation = true; });
      TCustomForm* form = GetParentForm(shownHost_);
      const TWeakComponent<TdxInplaceDateEdit> alive(edit);
      int fired = 0;
      edit->OnDateValidateInput = [&, refuses, wholeForm](TObject*, const String&, TDateTime&, String&, bool& Error) {
        ++fired;
        Error = refuses;
        FreeEditorOrItsForm(edit, wholeForm);
      };
      Type("05.03.2024");
      Key(VK_RETURN);
      EXPECT_EQ(fired, 1);
      EXPECT_FALSE(alive);
      if (!wholeForm) FreeForm(form);
      EXPECT_TRUE(exceptions_.empty()) << "nothing shown for an editor that is gone";
      exceptions_.clear();
    }
  }
}
