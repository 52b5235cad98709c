// The time, currency, calc, spin and mask editors in each locale, stand-alone and in place: a value
// typed in the locale's form is stored exactly, and a locale change while the editor is focused
// shows the same value in the new form and keeps it.
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxEditorLocaleTable.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberText.h"

namespace {

Variant DateTimeValue(TDateTime AValue) { return VarFromDateTime(AValue); }

// A number as the platform writes it in the current locale (its decimal separator, no grouping).
String PlainNumber(const Variant& AValue) { return FloatToStr(AValue.AsDouble()); }

// An amount in the locale's currency form, negative amounts with a leading minus.
String CurrencyText(const Variant& AValue) {
  const String picture = CurrencyFormatPicture(FormatSettings());
  return FormatFloat(picture + u";-" + picture, AValue.AsDouble());
}

TEST_F(CxEditorLocaleTableTest, TimeEditStoresTypedTimesExactlyAndFollowsALocaleChange) {
  const TDateTime day = EncodeDate(2005, 6, 1);
  TEditorLocaleTable table;
  table.editClass = TcxTimeEdit::StaticClass();
  table.focusedText = [](const Variant& AValue) { return FormatDateTime(u"hh:nn:ss", AValue.AsDateTime()); };
  // Unfocused in place, the locale's long time form ("2:30:15 PM" in en-US); stand-alone, the
  // edit's own format, as focused.
  table.unfocusedText = [](const Variant& AValue) { return TimeToStr(AValue.AsDateTime()); };
  table.unfocusedStandAloneText = table.focusedText;
  table.cases = {
      {"the date of the value kept", DateTimeValue(day + EncodeTime(8, 0, 0, 0)),
       DateTimeValue(day + EncodeTime(14, 30, 15, 0))},
      {"a time just before midnight, typed over a morning one", DateTimeValue(EncodeTime(6, 5, 0, 0)), DateTimeValue(EncodeTime(23, 59, 59, 0))},
      {"a morning time", DateTimeValue(EncodeTime(23, 0, 0, 0)), DateTimeValue(EncodeTime(9, 7, 3, 0))},
  };
  RecordProperty("cases", RunLocaleTable(table));
}

// The date edit's own test drives it stand-alone in each input kind; here it is also in place.
TEST_F(CxEditorLocaleTableTest, DateEditStoresTypedDatesExactlyAndFollowsALocaleChange) {
  int runs = 0;
  for (const TcxInputKind kind : {ikStandard, ikMask, ikRegExpr}) {
    SCOPED_TRACE("input kind " + std::to_string(kind));
    TEditorLocaleTable table;
    table.editClass = TcxDateEdit::StaticClass();
    table.setUp = [kind](TcxCustomEditProperties* AProperties) {
      static_cast<TcxCustomDateEditProperties*>(AProperties)->SetInputKind(kind);
    };
    table.focusedText = [](const Variant& AValue) {
      return FormatDateTime(GetFormatController()->DateEditFormat(), AValue.AsDateTime());
    };
    table.cases = {
        {"a day and month apart", DateTimeValue(EncodeDate(2005, 6, 1)), DateTimeValue(EncodeDate(2024, 3, 7))},
        {"the end of a year", DateTimeValue(EncodeDate(2000, 1, 1)), DateTimeValue(EncodeDate(1999, 12, 31))},
    };
    runs += RunLocaleTable(table);
  }
  RecordProperty("cases", runs);
}

// The 12-hour form with the locale's designator; only en-US has one, so the times are between 1 and
// 12 in the morning (without a designator "12:05:00" reads as noon and an afternoon time as morning).
TEST_F(CxEditorLocaleTableTest, TwelveHourTimeEditStoresTypedTimesExactlyAndFollowsALocaleChange) {
  TEditorLocaleTable table;
  table.editClass = TcxTimeEdit::StaticClass();
  table.setUp = [](TcxCustomEditProperties* AProperties) {
    static_cast<TcxCustomTimeEditProperties*>(AProperties)->SetUse24HourFormat(false);
  };
  table.focusedText = [](const Variant& AValue) {
    String text = FormatDateTime(u"hh:nn:ss ampm", AValue.AsDateTime());
    while (!text.empty() && text.back() == u' ') text.pop_back();
    return text;
  };
  table.cases = {
      {"a morning time", DateTimeValue(EncodeTime(8, 0, 0, 0)), DateTimeValue(EncodeTime(9, 15, 30, 0))},
      {"a late morning time", DateTimeValue(EncodeTime(7, 0, 0, 0)), DateTimeValue(EncodeTime(11, 45, 5, 0))},
  };
  RecordProperty("cases", RunLocaleTable(table));
}

TEST_F(CxEditorLocaleTableTest, CurrencyEditStoresTypedAmountsExactlyAndFollowsALocaleChange) {
  TEditorLocaleTable table;
  table.editClass = TcxCurrencyEdit::StaticClass();
  table.focusedText = PlainNumber;
  table.unfocusedText = CurrencyText;
  table.cases = {
      {"an amount with cents", Variant(1.0), Variant(1234.56)},
      {"a negative amount", Variant(0.5), Variant(-0.75)},
      {"a million, grouped when shown", Variant(-3.0), Variant(1000000.0)},
  };
  RecordProperty("cases", RunLocaleTable(table));
}

TEST_F(CxEditorLocaleTableTest, CalcEditStoresTypedNumbersExactlyAndFollowsALocaleChange) {
  TEditorLocaleTable table;
  table.editClass = TcxCalcEdit::StaticClass();
  table.focusedText = PlainNumber;
  table.unfocusedText = PlainNumber;
  table.cases = {
      {"four decimals", Variant(1.0), Variant(1234.5678)},
      {"a negative fraction", Variant(2.5), Variant(-0.125)},
      {"a whole number", Variant(-7.25), Variant(1000000.0)},
  };
  RecordProperty("cases", RunLocaleTable(table));
}

TEST_F(CxEditorLocaleTableTest, FloatSpinEditStoresTypedNumbersExactlyAndFollowsALocaleChange) {
  TEditorLocaleTable table;
  table.editClass = TcxSpinEdit::StaticClass();
  table.setUp = [](TcxCustomEditProperties* AProperties) {
    static_cast<TcxCustomSpinEditProperties*>(AProperties)->SetValueType(vtFloat);
  };
  table.focusedText = PlainNumber;
  table.unfocusedText = PlainNumber;
  table.cases = {
      {"a fraction", Variant(1.0), Variant(12.75)},
      {"a negative fraction", Variant(0.5), Variant(-3.5)},
      {"a large number with a fraction", Variant(-2.0), Variant(1234567.25)},
  };
  RecordProperty("cases", RunLocaleTable(table));
}

// A date mask: its '/' stands for the locale's date separator (a standard mask takes it when the
// mask is made, a regular expression when it checks a character), so a masked value keeps the
// separator it was typed with.
TEST_F(CxEditorLocaleTableTest, MaskEditStoresTypedTextsExactlyAndKeepsThemThroughALocaleChange) {
  struct {
    TcxEditMaskKind kind;
    const char16_t* mask;
  } const masks[] = {{emkStandard, u"!99/99/9999;1;_"}, {emkRegExpr, u"\\d\\d/\\d\\d/\\d\\d\\d\\d"}};
  int runs = 0;
  for (const auto& m : masks) {
    SCOPED_TRACE(StringToUtf8(m.mask));
    TEditorLocaleTable table;
    table.editClass = TcxMaskEdit::StaticClass();
    table.setUp = [&m](TcxCustomEditProperties* AProperties) {
      auto* properties = static_cast<TcxCustomMaskEditProperties*>(AProperties);
      properties->SetMaskKind(m.kind);
      properties->SetEditMask(m.mask);
    };
    table.focusedText = [](const Variant& AValue) { return VarToStr(AValue); };
    table.localized = [](const Variant& AValue) {
      String text = VarToStr(AValue);
      for (Char& c : text)
        if (c == u'/') c = FormatSettings().DateSeparator;
      return Variant(text);
    };
    table.cases = {
        {"a date", Variant(u"01/01/2000"), Variant(u"10/06/2005")},
        {"another date", Variant(u"31/12/1999"), Variant(u"07/03/2024")},
    };
    runs += RunLocaleTable(table);
  }
  RecordProperty("cases", runs);
}

}  // namespace
