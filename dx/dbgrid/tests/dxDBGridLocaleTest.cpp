// The in-place editors of the grid's number and date columns in each locale: a value typed into the
// focused cell's editor in the locale's form reaches its field exactly, also when the regional
// settings change while the editor is shown, focused and holding the typed value; the cell then
// shows it in the new form.
#include <functional>
#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/tests/dxLocaleCases.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class DxDBGridLocaleTest : public DxDBColumnKindsTest {
 // Public: the test body takes its address through this class's name, which protected access forbids.
 public:
  // A grid with one column of the kind on the field, its first record's cell edited: the keys
  // typed over the whole text, the locale switched to ANext when given, Enter, and the record posted.
  template <class Kind>
  void TypeIntoCell(const char16_t* AField, const String& AKeys, const char* ANext) {
    MakeGrid<Kind>(AField);
    ASSERT_NE(EditCell<TdxInplaceEdit>(0), nullptr);
    Key(VK_HOME);
    Key(VK_END, 1);
    SimulateText(AKeys);
    Pump();
    if (ANext) {
      SetLocale(ANext);
      Pump();
    }
    Key(VK_RETURN);
    if (kinds->State() != dsBrowse) kinds->Post();
    Pump();
  }
  static void Key(UINT AVk, UINT AModifiers = 0) {
    SimulateKeyPress(AVk, AModifiers);
    Pump();
  }

  LocaleScope locale_{kDxLocales[0]};  // the settings come back after the grid went
};

TEST_F(DxDBGridLocaleTest, TypedValuesReachTheFieldExactlyThroughALocaleChange) {
  const TDateTime day = EncodeDate(2024, 3, 7);
  const TDateTime evening = day + EncodeTime(18, 30, 15, 0);  // the day the date case wrote
  struct Case {
    const char* column;
    void (DxDBGridLocaleTest::*type)(const char16_t*, const String&, const char*);
    const char16_t* field;
    std::function<String()> keys;  // in the locale the editor is shown in
    double stored;
    std::function<String()> shown;  // the cell's text afterwards
  };
  const Case cases[] = {
      {"spin", &DxDBGridLocaleTest::TypeIntoCell<TdxDBGridSpinColumn>, u"AMOUNT",
       [] { return NumberInLocale(u"-12.5"); }, -12.5, [] { return NumberInLocale(u"-12.5"); }},
      {"currency", &DxDBGridLocaleTest::TypeIntoCell<TdxDBGridCurrencyColumn>, u"AMOUNT",
       [] { return NumberInLocale(u"1234.5"); }, 1234.5, [] { return NumberInLocale(u"1234.5"); }},
      {"calc", &DxDBGridLocaleTest::TypeIntoCell<TdxDBGridCalcColumn>, u"AMOUNT",
       [] { return NumberInLocale(u"3.25"); }, 3.25, [] { return NumberInLocale(u"3.25"); }},
      {"date", &DxDBGridLocaleTest::TypeIntoCell<TdxDBGridDateColumn>, u"BORN",
       [&] { return DateToEditText(false, day); }, day, [&] { return DateToStr(day); }},
      {"time", &DxDBGridLocaleTest::TypeIntoCell<TdxDBGridTimeColumn>, u"BORN", [] { return String(u"183015"); },
       evening, [&] { return DateTimeToStr(evening); }},
  };
  for (size_t i = 0; i < kDxLocaleCount; ++i) {
    const TDxLocaleStep step = DxLocaleStep(i);
    for (const Case& c : cases) {
      for (const bool change : {false, true}) {
        SCOPED_TRACE(std::string(c.column) + " column, " + (change ? step.Trace() : std::string(step.locale)));
        SetLocale(step.locale);
        (this->*c.type)(c.field, c.keys(), change ? step.next : nullptr);
        TField* field = FieldOf(c.field, 1);
        EXPECT_EQ(field->AsFloat(), c.stored) << StringToUtf8(field->AsString());
        String cell;
        grid->GetNodeString(grid->GetAbsoluteNode(0), 1, cell);
        EXPECT_EQ(StringToUtf8(cell), StringToUtf8(c.shown())) << "the cell";
        static_cast<TForm*>(grid->Owner())->Hide();  // the fixture frees its forms
        kinds->Close();
        Pump();
      }
    }
  }
}

// A grid that loaded every record keeps their numbers and dates as values: a locale set while it is
// shown changes how its cells read, as the fields themselves read in that locale.
TEST_F(DxDBGridLocaleTest, ALoadedGridsNumbersAndDatesReadInTheLocaleSetSince) {
  for (size_t i = 0; i < kDxLocaleCount; ++i) {
    const TDxLocaleStep step = DxLocaleStep(i);
    for (const char16_t* fieldName : {u"AMOUNT", u"BORN", u"QTY"}) {
      SCOPED_TRACE(StringToUtf8(fieldName) + ", " + step.Trace());
      SetLocale(step.locale);
      MakeGrid<TdxDBGridColumn>(fieldName);
      SetLocale(step.next);
      Pump();
      for (int row = 0; row < 4; ++row) {
        String cell;
        grid->GetNodeString(grid->GetAbsoluteNode(row), 1, cell);
        EXPECT_EQ(StringToUtf8(cell), StringToUtf8(FieldOf(fieldName, row + 1)->DisplayText())) << "row " << row;
      }
      // The screen already shows the cell as a repaint of the grid shows it (a row not focused).
      const std::vector<COLORREF> shown = CellPixels(2);
      grid->Repaint();
      Pump();
      EXPECT_TRUE(shown == CellPixels(2)) << "the cell was not painted again";
      static_cast<TForm*>(grid->Owner())->Hide();  // the fixture frees its forms
      kinds->Close();
      Pump();
    }
  }
}

}  // namespace
