// Esc in a date edit brings back the date it held when entered, also after Enter refused the typed
// text (no date, or a date out of bounds) and the error box took the focus for a while: the text
// shows the date again, and leaving keeps it.
#include <string>
#include <vector>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

namespace date_edit_escape_after_refusal {

class DateEditEscapeAfterRefusal : public CxShownEditTest<TcxDateEdit> {
 protected:
  void SetUp() override {
    CxShownEditTest<TcxDateEdit>::SetUp();
    // The application's error box: a modal form that takes the focus until the user closes it.
    Application->OnException = [this](TObject*, Exception& E) {
      errors_.push_back(StringToUtf8(E.Message()));
      ScriptModalLoop({{20, [] { SimulateKeyPress(VK_RETURN, 0); }}});
      MessageBox(form_->Handle(), E.Message(), u"Error", MB_OK | MB_ICONSTOP);
      EndScript();
    };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    CxShownEditTest<TcxDateEdit>::TearDown();
  }
  std::vector<std::string> errors_;
};

TEST_F(DateEditEscapeAfterRefusal, BringsBackTheDateHeldOnEntry) {
  struct Case {
    const char* name;
    const char16_t* typed;
    TcxInputKind kind;
    bool bounded;
    bool enter;
    const char* error;  // the refusal of Enter
    const char* locale = "en-US";
  };
  const Case cases[] = {
      {"no date, free text", u"xyz", ikStandard, false, true, "Invalid Date"},
      {"no date, masked", u"2/30/2005", ikRegExpr, false, true, "Invalid Date"},
      {"out of bounds", u"1/1/1990", ikRegExpr, true, true, "Value out of bounds"},
      {"a date typed", u"6/9/2005", ikStandard, false, false, nullptr},
      {"nothing typed", nullptr, ikRegExpr, false, false, nullptr},
      {"out of bounds, Russian settings", u"1.1.1990", ikStandard, true, true, "Value out of bounds",
       "ru-RU"},
  };
  const TDateTime held = EncodeDate(2005, 6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    SetLocale(c.locale);
    TcxDateEdit* edit = ShowEdit(Variant(held));
    edit->ActiveProperties()->SetInputKind(c.kind);
    Pump();
    if (c.bounded) {
      edit->ActiveProperties()->SetMinValue(EncodeDate(2000, 1, 1));
      edit->ActiveProperties()->SetMaxValue(EncodeDate(2010, 12, 31));
    }
    const String shown = edit->Text();
    if (c.typed) TypeOver(c.typed);
    if (c.enter) Key(VK_RETURN);
    EXPECT_EQ(errors_, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    Key(VK_ESCAPE);
    EXPECT_EQ(edit->Text(), shown);
    ASSERT_FALSE(VarIsNull(edit->EditValue()));
    EXPECT_DOUBLE_EQ(edit->Date(), held);
    Leave();
    EXPECT_EQ(errors_.size(), c.error ? 1u : 0u);
    ASSERT_FALSE(VarIsNull(edit->EditValue()));
    EXPECT_DOUBLE_EQ(edit->Date(), held);
    EXPECT_EQ(edit->Text(), shown);
    delete form_;
    Forget(form_);
  }
}

}  // namespace date_edit_escape_after_refusal
