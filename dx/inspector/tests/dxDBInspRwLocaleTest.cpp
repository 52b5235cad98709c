// The editors of field-bound rows of the data-aware property grid in each locale: a value typed into
// the row's editor in the locale's form reaches its field exactly, also when the regional settings
// change while the editor is shown, focused and holding the typed value; the row then shows it in
// the new form.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/dxEditorRoutines.h"
#include "dx/editors/tests/dxLocaleCases.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class DBInspRwLocaleTest : public InspectorTest {
 protected:
  // The data-aware property grid over one record with a field of the type, shown by one row of the
  // class.
  TdxInspectorRow* MakePlaced(TFieldType AType, TClass ARowClass, const Variant& AValue) {
    data_ = new TMemoryDataSet(&owner_);
    data_->AddFieldDef(u"V", AType, AType == ftString ? 20 : 0);
    data_->AddRow({AValue});
    auto* source = new TDataSource(&owner_);
    source->SetDataSet(data_);
    data_->Open();
    auto* insp = PlaceOnForm<TdxDBInspector>();
    insp->SetDividerPos(100);
    insp->SetDefaultFields(false);
    insp->SetDataSource(source);
    TdxInspectorRow* row = insp->AddRow(ARowClass);
    row->SetFieldName(u"V");
    form_->Show();
    Pump();
    insp_ = insp;
    return row;
  }
  void TypeIntoRow(const String& AText) {
    Click(insp_, 200, RowMiddleOf(insp_, 0));
    ASSERT_NE(insp_->InplaceEditor(), nullptr);
    Key(VK_HOME);
    Key(VK_END, 1);
    SimulateText(AText);
    Pump();
  }
  TField* Field() { return data_->FieldByName(u"V"); }
  // The text the row shows: its display format's where it has one, else its value's text.
  static String RowText(TdxInspectorRow* ARow) {
    TdxInspectorCellViewData cell;
    ARow->PrepareViewData(ARow->ViewData(), cell);
    const String formatted = VarToStr(ARow->ViewData()->Data);
    return formatted.empty() ? ARow->GetEditText() : formatted;
  }

  TComponent owner_{nullptr};
  TMemoryDataSet* data_ = nullptr;
  TdxDBInspector* insp_ = nullptr;
  LocaleScope locale_{kDxLocales[0]};  // the settings come back after the form went
};

TEST_F(DBInspRwLocaleTest, TypedValuesReachTheFieldExactlyThroughALocaleChange) {
  const TDateTime day = EncodeDate(2024, 3, 7);
  const TDateTime evening = day + EncodeTime(18, 30, 15, 0);
  // Texts are made in the locale in force when they are used: keys in the first, the rest in the
  // one after the change.
  struct Case {
    const char* row;
    TFieldType type;
    TClass rowClass;
    Variant start;
    std::function<String()> keys;
    Variant stored;                  // the field's value once the row is left
    std::function<String()> shown;   // the row's text afterwards
  };
  const Case cases[] = {
      {"spin", ftFloat, TdxInspectorDBSpinRow::StaticClass(), Variant(1.0), [] { return NumberInLocale(u"-12.5"); },
       Variant(-12.5), [] { return NumberInLocale(u"-12.5"); }},
      {"currency", ftFloat, TdxInspectorDBCurrencyRow::StaticClass(), Variant(1.0),
       [] { return NumberInLocale(u"1234.56"); }, Variant(1234.56),
       [] { return FormatFloat(GetDefaultCurrencyDisplayFormat(), 1234.56); }},
      {"calc", ftFloat, TdxInspectorDBCalcRow::StaticClass(), Variant(1.0), [] { return NumberInLocale(u"3.25"); },
       Variant(3.25), [] { return NumberInLocale(u"3.25"); }},
      {"time", ftDateTime, TdxInspectorDBTimeRow::StaticClass(), VarFromDateTime(day + 0.25),
       [] { return String(u"183015"); }, VarFromDateTime(evening), [&] { return FormatDateTime(u"hh:nn:ss", evening); }},
      {"date", ftDateTime, TdxInspectorDBDateRow::StaticClass(), VarFromDateTime(day + 1),
       [&] { return DateToEditText(false, day); }, VarFromDateTime(day), [&] { return DateToStr(day); }},
  };
  for (size_t i = 0; i < kDxLocaleCount; ++i) {
    const TDxLocaleStep step = DxLocaleStep(i);
    for (const Case& c : cases) {
      for (const bool change : {false, true}) {
        SCOPED_TRACE(std::string(c.row) + " row, " + (change ? step.Trace() : std::string(step.locale)));
        SetLocale(step.locale);
        TdxInspectorRow* row = MakePlaced(c.type, c.rowClass, c.start);
        TypeIntoRow(c.keys());
        if (change) {
          SetLocale(step.next);
          Pump();
        }
        Key(VK_RETURN);
        EXPECT_EQ(Field()->AsFloat(), c.stored.AsDouble()) << StringToUtf8(Field()->AsString());
        EXPECT_EQ(StringToUtf8(RowText(row)), StringToUtf8(c.shown())) << "the row's text";
        delete form_;
        form_ = nullptr;
        Pump();
      }
    }
  }
}

// Rows whose texts follow the regional settings: after a change while shown, the screen shows what an
// inspector made after the change shows.
TEST_F(DBInspRwLocaleTest, ShownValuesFollowAChangeOfTheRegionalSettings) {
  struct Case {
    const char* row;
    TFieldType type;
    TClass rowClass;
    Variant value;
  };
  const Case cases[] = {
      {"calc", ftFloat, TdxInspectorDBCalcRow::StaticClass(), Variant(1234.5)},
      {"spin", ftFloat, TdxInspectorDBSpinRow::StaticClass(), Variant(-12.5)},
      {"currency", ftCurrency, TdxInspectorDBCurrencyRow::StaticClass(), Variant(1234.56)},
      {"date", ftDate, TdxInspectorDBDateRow::StaticClass(), VarFromDateTime(EncodeDate(2024, 3, 7))},
  };
  auto shownValue = [&] {
    std::vector<COLORREF> pixels;
    const RECT r = insp_->GetNodeRect(insp_->Items(0));
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
      for (int x = 102; x < insp_->ClientWidth() - 2; ++x) pixels.push_back(Pixel(insp_, x, y));
    return pixels;
  };
  const TDxLocaleStep step = DxLocaleStep(1);  // en-US to sv-SE
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " row, " + step.Trace());
    SetLocale(step.locale);
    MakePlaced(c.type, c.rowClass, c.value);
    SetLocale(step.next);
    Pump();
    const std::vector<COLORREF> changed = shownValue();
    delete form_;
    form_ = nullptr;
    Pump();
    MakePlaced(c.type, c.rowClass, c.value);
    EXPECT_TRUE(changed == shownValue());
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

}  // namespace
