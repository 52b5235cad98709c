// The date edit in each locale and each input kind, driven as a user does: the focused editor shows
// its date in the locale's form, a date typed in that form is stored exactly, and a change of the
// regional settings while the editor is focused shows the same date in the new form and keeps it,
// a date typed and not yet left as well.
#include <string>
#include <utility>
#include <vector>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateFormat.h"

namespace {

const char* const kDateEditLocales[] = {"ru-RU", "en-US", "sv-SE"};

class CxDateEditLocaleTest : public CxLocaleControlsTest {
 protected:
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    CxLocaleControlsTest::TearDown();
  }
  // A date edit and an edit to leave it for, on a shown form.
  TcxDateEdit* MakeEdit(TcxInputKind AKind) {
    TForm* form = MakeForm(100, 100, 400, 200);
    auto* edit = Add<TcxDateEdit>(form, 10, 10, 150, 21);
    sink_ = Add<TcxTextEdit>(form, 10, 60, 150, 21);
    edit->ActiveProperties()->SetInputKind(AKind);
    form->Show();
    Pump();
    return edit;
  }
  // The date in the form the locale's edit format gives it.
  static String Shown(TDateTime ADate) { return FormatDateTime(GetFormatController()->DateEditFormat(), ADate); }

  TcxTextEdit* sink_ = nullptr;
  std::vector<std::string> errors_;
};

TEST_F(CxDateEditLocaleTest, TypedDatesAreStoredExactlyAndFollowALocaleChange) {
  const TDateTime start = EncodeDate(2005, 6, 1), typed = EncodeDate(2005, 6, 10);
  for (const TcxInputKind kind : {ikStandard, ikMask, ikRegExpr}) {
    for (size_t i = 0; i < std::size(kDateEditLocales); ++i) {
      const char* locale = kDateEditLocales[i];
      const char* next = kDateEditLocales[(i + 1) % std::size(kDateEditLocales)];
      SCOPED_TRACE(std::string(locale) + " to " + next + ", input kind " + std::to_string(kind));
      SetLocale(locale);
      TcxDateEdit* edit = MakeEdit(kind);
      edit->SetDate(start);
      Focus(edit);
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(Shown(start))) << "the focused editor shows its date";

      TypeOver(Shown(typed));
      Focus(sink_);
      EXPECT_EQ(edit->Date(), typed) << "typed: " << StringToUtf8(Shown(typed));

      Focus(edit);
      SetLocale(next);
      Pump();
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(Shown(typed))) << "shown in the new form";
      Focus(sink_);
      EXPECT_EQ(edit->Date(), typed) << "kept through the change";
      EXPECT_TRUE(errors_.empty()) << errors_.front();
      errors_.clear();
    }
  }
}

// A date typed under one locale and left after the settings changed is the date typed: read in the
// new locale the text would be refused (a year-first text in a day-first locale) or read as another
// date (month-first against day-first).
TEST_F(CxDateEditLocaleTest, ADateTypedBeforeALocaleChangeKeepsItsMeaningWhenLeft) {
  const TDateTime start = EncodeDate(2005, 6, 1), typed = EncodeDate(2026, 12, 9);
  const std::pair<const char*, const char*> switches[] = {
      {"en-US", "it-IT"}, {"it-IT", "en-US"}, {"sv-SE", "ru-RU"}, {"ru-RU", "en-US"}};
  for (const TcxInputKind kind : {ikStandard, ikMask, ikRegExpr}) {
    for (const auto& [typedIn, leftIn] : switches) {
      SCOPED_TRACE(std::string(typedIn) + " to " + leftIn + ", input kind " + std::to_string(kind));
      SetLocale(typedIn);
      TcxDateEdit* edit = MakeEdit(kind);
      edit->SetDate(start);
      Focus(edit);
      TypeOver(Shown(typed));
      SetLocale(leftIn);
      Pump();
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(Shown(typed))) << "shown in the new form";
      Focus(sink_);
      EXPECT_EQ(edit->Date(), typed);
      EXPECT_TRUE(errors_.empty()) << errors_.front();
      errors_.clear();
    }
  }
}

TEST_F(CxDateEditLocaleTest, AFocusedUntouchedDateIsShownAsInTheNewSettings) {
  const TDateTime date = EncodeDate(2026, 12, 9);
  for (const TcxInputKind kind : {ikStandard, ikMask, ikRegExpr}) {
    SCOPED_TRACE("input kind " + std::to_string(kind));
    SetLocale("ru-RU");
    TcxDateEdit* edit = MakeEdit(kind);
    edit->SetDate(date);
    Focus(edit);
    SetLocale("en-US");
    Pump();
    EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(Shown(date))) << "the new text fits the new mask";
    EXPECT_EQ(edit->Date(), date);
  }
  EXPECT_TRUE(errors_.empty());
}

// The focus coming in selects the whole text; shown again in the new settings it stays selected, so
// that typing still replaces it as in an editor focused under those settings.
TEST_F(CxDateEditLocaleTest, AFocusedUntouchedDateStaysSelectedWholeInTheNewSettings) {
  for (const TcxInputKind kind : {ikStandard, ikMask, ikRegExpr}) {
    SCOPED_TRACE("input kind " + std::to_string(kind));
    SetLocale("ru-RU");
    TcxDateEdit* edit = MakeEdit(kind);
    edit->SetDate(EncodeDate(2026, 12, 9));
    Focus(edit);
    ASSERT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size())) << "selected whole by the focus";
    SetLocale("en-US");
    Pump();
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size()));
    EXPECT_FALSE(edit->ModifiedAfterEnter()) << "the new mask is no change of the user's";
  }
}

}  // namespace
