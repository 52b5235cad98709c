// The currency edit: keys typed in Russian and English settings, values and texts both ways, bounds,
// a pasted non-number put back, and a change of the regional settings.
#include "cx/editors-ext/cxCurrencyEdit.h"

#include <functional>

#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxEditConsts.h"
#include "cx/foundation/cxClasses.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Input.h"

namespace {

// Tests the currency edit both through simulated keys and through direct calls on the edit and its
// properties. MakeEdit supplies the focused edit and a second one, other_, which takes the focus
// when a test needs the typed text stored or the formatted text shown. Tests that depend on
// separators call SetLocale first and then read FormatSettings, so expected texts are built from
// the settings in force. The later tests change the locale under live edits, under bare properties
// and between edits to tell derived display formats from assigned ones.
class CxCurrencyEditTest : public CxLocaleControlsTest {
 protected:
  // Each call builds a new form and points other_ at that form's second edit, so other_ always
  // belongs to the edit returned last. The messages are pumped after Show and again after
  // SetFocus, so the edit has handled its entry before a test types into it.
  TcxCurrencyEdit* MakeEdit() {
    TForm* form = MakeForm();
    auto* edit = Add<TcxCurrencyEdit>(form, 10, 10, 150, 21);
    other_ = Add<TcxCurrencyEdit>(form, 10, 40, 150, 21);
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
    return edit;
  }
  TcxCurrencyEdit* other_ = nullptr;
};

TEST_F(CxCurrencyEditTest, TypingKeepsANumberWithinTheDecimalPlaces) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SetLocale(locale);
    TcxCurrencyEdit* edit = MakeEdit();
    // Read after SetLocale, since the separator is a comma in one round and a point in the other.
    const String sep(1, FormatSettings().DecimalSeparator);
    struct Case {
      String keys;
      String text;
    };
    // A refused key is dropped and typing goes on: "a1b2" leaves 12, and the final 5 of "12.345"
    // finds both decimals taken.
    const Case cases[] = {
        {u"12.345", u"12" + sep + u"34"},  // the third decimal is refused; '.' is the decimal separator
        {u"12,34", u"12" + sep + u"34"},
        {u"-", u"-"},                      // a lone minus in an empty text
        {u"1E", u"1"},                     // not a number on the way
        {u"a1b2", u"12"},
    };
    for (const Case& c : cases) EXPECT_EQ(TypeKeys(edit, c.keys), c.text) << locale << " " << StringToUtf8(c.keys);
    // A digit before the separator is still accepted when the decimals are full.
    edit->SetText(u"12" + sep + u"34");
    // With the caret at 0 a digit would make 512.34, which still has two decimals. At 5, the end
    // of the text, it would be a third decimal and is refused.
    edit->SetSelStart(0);
    edit->SetSelLength(0);
    EXPECT_TRUE(edit->IsValidChar(u'5'));
    edit->SetSelStart(5);
    EXPECT_FALSE(edit->IsValidChar(u'5'));
  }
}

// The last argument of PrepareDisplayValue chooses the form of the text. Unfocused, 12.5 goes
// through the display format and becomes 12.50 with the suffix; focused, it is the plain number
// 12.5 ready for editing.
TEST_F(CxCurrencyEditTest, TextsAndValuesBothWays) {
  TcxCurrencyEdit* edit = MakeEdit();
  TcxCustomCurrencyEditProperties* p = edit->ActiveProperties();
  // The quoted part of the format is literal text, copied behind the number.
  p->SetDisplayFormat(u"0.00 'р.'");
  const String sep(1, FormatSettings().DecimalSeparator);
  struct Case {
    Variant value;
    bool focused;
    String text;
  };
  const Case cases[] = {
      {Variant(12.5), false, u"12" + sep + u"50 р."},
      {Variant(12.5), true, u"12" + sep + u"5"},
      {Null(), false, u""},
      {Null(), true, u""},
      {Variant(u"abc"), false, u"abc"},  // not a number: shown as it is, never raised
  };
  for (const Case& c : cases) {
    Variant display;
    p->PrepareDisplayValue(c.value, display, c.focused);
    EXPECT_EQ(VarToStr(display), c.text) << StringToUtf8(VarToStr(c.value)) << " " << c.focused;
  }
  // NullString works in both directions: Null is displayed as this text, and the same text entered
  // is stored as Null.
  p->SetNullString(u"нет");
  Variant display, value;
  p->PrepareDisplayValue(Null(), display, false);
  EXPECT_EQ(VarToStr(display), u"нет");
  edit->DisplayToEditValue(u"нет", value, true);
  EXPECT_TRUE(VarIsNull(value)) << "typing NullString stores Null";
  // Nullable wins over NullString, which is still set here: Null now shows as 0 and no longer as
  // the null text.
  p->SetNullable(false);
  p->PrepareDisplayValue(Null(), display, false);
  EXPECT_EQ(VarToStr(display), u"0");
  edit->DisplayToEditValue(u"", value, true);
  EXPECT_EQ(value.AsDouble(), 0.0) << "not nullable: an empty text is 0";

  // SetValue pulls a number outside the bounds to the nearer one: 5000 becomes 1000 and -3 becomes
  // 0.
  p->SetMinValue(0);
  p->SetMaxValue(1000);
  edit->SetValue(5000);
  EXPECT_EQ(edit->Value(), 1000.0);
  edit->SetValue(-3);
  EXPECT_EQ(edit->Value(), 0.0);
}

TEST_F(CxCurrencyEditTest, ANonNumberPastedIsPutBack) {
  TcxCurrencyEdit* edit = MakeEdit();
  edit->SetText(u"42");
  // With all of 42 selected, an accepted paste replaces it. The second paste shows this by leaving
  // 17, not 4217.
  edit->SelectAll();
  Clipboard()->SetAsText(u"сорок два");
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), u"42");
  Clipboard()->SetAsText(u"17");
  edit->SelectAll();
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), u"17");
}

TEST_F(CxCurrencyEditTest, KeysTypedStayWhereTheUserPutsThem) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SetLocale(locale);
    const String dec(1, FormatSettings().DecimalSeparator);
    const String th(1, FormatSettings().ThousandSeparator);
    struct Case {
      bool thousands;
      String keys;  // typed over the selected "42"
      String text;
      double value;
    };
    // Thousand separators are ignored when the text is read, wherever they stand: "1,2" in English
    // settings is 12. A lone minus may stay in the text while typing and counts as 0 after
    // leaving.
    const Case cases[] = {
        {false, u"-", u"-", 0},  // a lone minus over the selection is the start of a number
        {false, u"-7", u"-7", -7},
        {true, u"1" + th + u"2", u"1" + th + u"2", 12},
        {true, u"1" + th + u"234" + dec + u"5", u"1" + th + u"234" + dec + u"5", 1234.5},
    };
    for (const Case& c : cases) {
      TcxCurrencyEdit* edit = MakeEdit();
      edit->Properties()->SetUseThousandSeparator(c.thousands);
      // The value is set while the other edit has the focus, so that coming back is a real entry
      // that selects the text. The first typed key then replaces "42"; without the selection it
      // would be inserted into it.
      other_->SetFocus();
      Pump();
      edit->SetEditValue(42.0);
      edit->SetFocus();
      Pump();
      ASSERT_EQ(edit->SelLength(), 2) << "entry selects the amount";
      SimulateText(c.keys);
      Pump();
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(c.text)) << locale;
      // The caret must end up behind the last key. A text reformatted during typing could look
      // right and still send the next key to the wrong place.
      EXPECT_EQ(edit->SelStart(), static_cast<int>(c.text.size())) << "the caret follows the keys";
      Key(VK_TAB);
      ASSERT_TRUE(other_->Focused());
      EXPECT_DOUBLE_EQ(edit->Value(), c.value) << locale << " " << StringToUtf8(c.keys);
    }
  }
}

TEST_F(CxCurrencyEditTest, APastedNonNumberChangesNothing) {
  // Both settings are tried because an edit that is not nullable reads an empty text as 0, so a
  // paste that merely cleared the text would go wrong in a different way there.
  for (bool nullable : {true, false}) {
    TcxCurrencyEdit* edit = MakeEdit();
    edit->Properties()->SetNullable(nullable);
    other_->SetFocus();
    Pump();
    edit->SetEditValue(42.0);
    edit->SetFocus();
    Pump();
    Clipboard()->SetAsText(u"abc");
    // The modifier 2 is Ctrl, so the paste arrives as a key press and not through
    // PasteFromClipboard.
    Key('V', 2);
    EXPECT_EQ(StringToUtf8(edit->Text()), "42") << nullable;
    // The selection has to survive the refused paste too, so the next key still replaces the whole
    // amount.
    EXPECT_EQ(edit->SelLength(), 2);
    Key(VK_TAB);
    EXPECT_EQ(edit->EditValue().AsDouble(), 42.0) << nullable;
    // Entering again selects the whole text, so 17 replaces 42.
    edit->SetFocus();
    Pump();
    Clipboard()->SetAsText(u"17");
    Key('V', 2);
    Key(VK_TAB);
    EXPECT_EQ(edit->EditValue().AsDouble(), 17.0) << "a number is pasted";
  }
}

TEST_F(CxCurrencyEditTest, AnEditOpenedAfterARegionalChangeShowsTheNewCurrency) {
  SetLocale("ru-RU");
  // Asking for the format here makes the controller work it out for Russian settings while no edit
  // from this test exists. An edit created after the switch must not be given that earlier answer.
  const String russian = GetFormatController()->CurrencyDisplayFormat();
  SetLocale("en-US");  // no editor listens now
  TcxCurrencyEdit* edit = MakeEdit();
  SimulateText(u"1234.5");
  Pump();
  Key(VK_TAB);
  EXPECT_EQ(edit->Value(), 1234.5);
  EXPECT_NE(edit->Properties()->DisplayFormat(), russian);
  EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(FormatFloat(CurrencyFormatPicture(FormatSettings()), 1234.5)));
}

TEST_F(CxCurrencyEditTest, RegionalChangeRedisplaysAndStoresNothing) {
  // The locale is set before the edits exist, so both first show Russian texts and the later
  // switch has something to change.
  SetLocale("ru-RU");
  TcxCurrencyEdit* edit = MakeEdit();
  other_->SetEditValue(1234.5);
  other_->Properties()->SetDisplayFormat(u"0.0");
  // Taken before the switch, because the same amount in the same assigned format reads 1234,5 now
  // and 1234.5 afterwards.
  const String assigned = other_->Text();
  edit->SetEditValue(1234.5);
  SetLocale("en-US");
  Pump();
  EXPECT_FALSE(edit->Properties()->IsDisplayFormatStored()) << "nothing becomes stored";
  EXPECT_EQ(edit->Properties()->DisplayFormat(), GetFormatController()->CurrencyDisplayFormat());
  EXPECT_TRUE(other_->Properties()->IsDisplayFormatStored());
  EXPECT_EQ(other_->Properties()->DisplayFormat(), u"0.0") << "an assigned format stays";
  EXPECT_EQ(assigned, u"1234,5");
  EXPECT_EQ(other_->Text(), u"1234.5") << "redisplayed: the assigned format with the new separator";
}

// Properties copied from others (a filter's value editor takes a column's) keep an assigned format
// and derive one that was derived: the copy follows a later change of the regional settings.
TEST_F(CxCurrencyEditTest, ACopyOfPropertiesFollowsARegionalChangeAsTheOriginal) {
  SetLocale("ru-RU");
  // These properties belong to no edit, so the copies must follow the settings without a control
  // to redisplay them.
  TcxCurrencyEditProperties derived(nullptr), assigned(nullptr), derivedCopy(nullptr), assignedCopy(nullptr);
  assigned.SetDisplayFormat(u"0.0");
  derivedCopy.Assign(&derived);
  assignedCopy.Assign(&assigned);
  SetLocale("en-US");
  EXPECT_FALSE(derivedCopy.IsDisplayFormatStored());
  EXPECT_EQ(derivedCopy.DisplayFormat(), GetFormatController()->CurrencyDisplayFormat());
  EXPECT_TRUE(assignedCopy.IsDisplayFormatStored());
  EXPECT_EQ(assignedCopy.DisplayFormat(), u"0.0");
}

// What an unfocused edit shows, on the edit set up and on one read from its form file.
TEST_F(CxCurrencyEditTest, AnUnfocusedEditShowsTheSameOnceReadFromItsFormFile) {
  SetLocale("ru-RU");
  // This edit only holds the focus, which keeps the edits created for the cases in their unfocused
  // form.
  TcxCurrencyEdit* focused = MakeEdit();
  struct Case {
    const char* what;
    std::function<void(TcxCurrencyEdit*)> setUp;
    const char16_t* shown;  // nullptr: the amount in the regional currency format
    Variant value;
  };
  const Case cases[] = {
      {"an amount", [](TcxCurrencyEdit* e) { e->SetValue(12.5); }, nullptr, Variant(12.5)},
      {"no amount, not nullable", [](TcxCurrencyEdit* e) { e->Properties()->SetNullable(false); }, u"0", Null()},
      {"no amount, a null string", [](TcxCurrencyEdit* e) { e->Properties()->SetNullString(u"нет"); }, u"нет",
       Null()},
  };
  for (const Case& c : cases) {
    auto* edit = Add<TcxCurrencyEdit>(focused->Parent(), 10, 70, 150, 21);
    c.setUp(edit);
    Pump();
    // A case without a text of its own expects 12.5 in the regional currency format. Only the
    // first case does this, and its amount is 12.5.
    const String shown = c.shown ? String(c.shown) : FormatFloat(CurrencyFormatPicture(FormatSettings()), 12.5);
    ASSERT_EQ(StringToUtf8(edit->Text()), StringToUtf8(shown)) << c.what;
    TMemoryStream stream;
    WriteComponent(&stream, edit);
    auto* copy = Add<TcxCurrencyEdit>(focused->Parent(), 10, 100, 150, 21);
    // Writing leaves the position at the end of the stream, so it has to go back to 0 before the
    // component can be read.
    stream.SetPosition(0);
    ReadComponent(&stream, copy);
    Pump();
    EXPECT_EQ(StringToUtf8(copy->Text()), StringToUtf8(shown)) << c.what;
    EXPECT_EQ(VarToStr(copy->EditValue()), VarToStr(c.value)) << c.what;
    // VarToStr gives an empty text for Null as well as for an empty string, so the comparison
    // above cannot tell them apart.
    EXPECT_EQ(VarIsNull(copy->EditValue()), VarIsNull(c.value)) << c.what;
    // Both edits go before the next case, which places its own at the same positions on the same
    // form.
    delete copy;
    delete edit;
  }
}

}  // namespace

namespace {

// The description keeps a short name before the '|' and the longer text after it in a single
// resource string, so both parts are compared together.
TEST(CxCurrencyEditTexts, TheDescriptionKeepsTheTextEditMenusPaste) {
  EXPECT_EQ(StringToUtf8(cxGetResourceString(cxSEditMenuPaste)), "&Paste");
  EXPECT_EQ(StringToUtf8(cxGetResourceString(cxSEditCurrencyEditDescription)),
            "CurrencyEdit|Represents an editor enabling editing currency data");
}

}  // namespace
