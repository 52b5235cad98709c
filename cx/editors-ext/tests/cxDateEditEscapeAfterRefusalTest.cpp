// Esc in a date edit brings back the date it held when entered, also after Enter refused the typed
// text (no date, or a date out of bounds) and the error box took the focus for a while: the text
// shows the date again, and leaving keeps it. A date given to the edit while it has the focus is the
// one it holds when the user starts typing, and Esc brings that one back.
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
  // Types over the focused edit (nothing when typed is null), presses Enter when asked, then Esc,
  // and leaves: the date held and its text come back, with error the only refusal.
  void ExpectEscapeBringsBack(TcxDateEdit* edit, TDateTime held, const char16_t* typed, bool enter,
                              const char* error) {
    const String shown = edit->Text();
    if (typed) TypeOver(typed);
    if (enter) Key(VK_RETURN);
    EXPECT_EQ(errors_, error ? std::vector<std::string>{error} : std::vector<std::string>{});
    Key(VK_ESCAPE);
    EXPECT_EQ(edit->Text(), shown);
    EXPECT_FALSE(VarIsNull(edit->EditValue()));
    EXPECT_DOUBLE_EQ(edit->Date(), held);
    Leave();
    EXPECT_EQ(errors_.size(), error ? 1u : 0u);
    EXPECT_FALSE(VarIsNull(edit->EditValue()));
    EXPECT_DOUBLE_EQ(edit->Date(), held);
    EXPECT_EQ(edit->Text(), shown);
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
    ExpectEscapeBringsBack(edit, held, c.typed, c.enter, c.error);
    delete form_;
    Forget(form_);
  }
}

TEST_F(DateEditEscapeAfterRefusal, BringsBackTheDateGivenWhileFocused) {
  struct Case {
    const char* name;
    Variant entered;  // the value when the edit took the focus
    const char16_t* typed;
    bool enter;
    const char* error;
  };
  const Case cases[] = {
      {"no date, on an empty edit", Null(), u"xyz", true, "Invalid Date"},
      {"out of bounds, on an empty edit", Null(), u"1/1/1990", true, "Value out of bounds"},
      {"no date, over another date", Variant(EncodeDate(2003, 3, 3)), u"xyz", true, "Invalid Date"},
      {"no date, Esc without Enter", Null(), u"xyz", false, nullptr},
  };
  const TDateTime held = EncodeDate(2005, 6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    TcxDateEdit* edit = ShowEdit(c.entered);
    edit->ActiveProperties()->SetInputKind(ikStandard);
    edit->ActiveProperties()->SetMinValue(EncodeDate(2000, 1, 1));
    edit->ActiveProperties()->SetMaxValue(EncodeDate(2010, 12, 31));
    Pump();
    ASSERT_TRUE(edit->Focused());
    edit->SetDate(held);
    Pump();
    ExpectEscapeBringsBack(edit, held, c.typed, c.enter, c.error);
    delete form_;
    Forget(form_);
  }
}

}  // namespace date_edit_escape_after_refusal
