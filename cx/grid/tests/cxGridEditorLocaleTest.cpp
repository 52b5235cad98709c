// The number, date and time editors in a grid cell over a real column of the database, in each locale: the
// cell's editor shows the field's value in the locale's form, a value typed in that form reaches the
// field exactly, and a locale change while the editor is open shows the same value in the new form and
// writes it back unchanged.
#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"
#include "cx/editors/cxFormats.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Input.h"

namespace {

const char* const kGridEditorLocales[] = {"ru-RU", "en-US", "sv-SE"};

// One editor of a column: its properties, the text its open editor shows for a value in the current
// locale, and the values typed into it.
struct TGridEditorLocaleTable {
  const char16_t* field;
  TClass properties;
  std::function<void(TcxCustomEditProperties*)> setUp;
  std::function<String(double)> shown;
  std::vector<double> values;
};

class CxGridEditorLocaleTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    saved_ = FormatSettings();
    CxGridControllerTest::SetUp();
    people_->Close();
    connection_->DbConnection().ExecuteScript(
        u"ALTER TABLE PEOPLE ADD COLUMN AMOUNT REAL DEFAULT 1.5; ALTER TABLE PEOPLE ADD COLUMN BORN DATETIME;");
    people_->SQL()->SetText(u"SELECT ID, SURNAME, CITY, AMOUNT, BORN FROM PEOPLE ORDER BY ID");
    for (const char16_t* field : {u"AMOUNT", u"BORN"}) {
      auto* column = view_->CreateColumn();
      column->DataBinding()->SetFieldName(field);
      column->SetWidth(80);
    }
    people_->Open();
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    CxGridControllerTest::TearDown();
    SetFormatSettings(saved_);
  }
  double FieldValue(const char16_t* AField) { return people_->FieldByName(AField)->AsFloat(); }
  String EditText() {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit());
    return edit ? edit->Text() : String(u"<closed>");
  }
  // Opens the field's cell of the first record with Enter, as a user does.
  void OpenCell(const char16_t* AField) {
    Controller()->FocusRecord(0);
    Controller()->SetFocusedItem(Column(AField));
    Pump();
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->Edit()) << "Enter opens the cell";
  }
  // Each value typed into the column's cell in each locale, then the locale changed while the cell's
  // editor is open; answers the number of runs.
  int RunGridLocaleTable(const TGridEditorLocaleTable& ATable) {
    Column(ATable.field)->SetPropertiesClass(ATable.properties);
    if (ATable.setUp) ATable.setUp(Column(ATable.field)->Properties());
    int runs = 0;
    for (const double typed : ATable.values) {
      for (size_t i = 0; i < std::size(kGridEditorLocales); ++i) {
        const char* locale = kGridEditorLocales[i];
        const char* next = kGridEditorLocales[(i + 1) % std::size(kGridEditorLocales)];
        SetLocale(locale);
        SCOPED_TRACE(StringToUtf8(ATable.properties->ClassName()) + ", " + StringToUtf8(ATable.shown(typed)) + ", " +
                     locale + " to " + next);
        OpenCell(ATable.field);
        if (!people_->FieldByName(ATable.field)->IsNull()) {
          EXPECT_EQ(StringToUtf8(EditText()), StringToUtf8(ATable.shown(FieldValue(ATable.field)))) << "the cell's value";
        }
        Key(VK_HOME);
        Key(VK_END, 1);
        SimulateText(ATable.shown(typed));
        Pump();
        Key(VK_RETURN);
        EXPECT_EQ(FieldValue(ATable.field), typed) << "typed, stored " << FieldValue(ATable.field);

        OpenCell(ATable.field);
        SetLocale(next);
        Pump();
        EXPECT_EQ(StringToUtf8(EditText()), StringToUtf8(ATable.shown(typed))) << "shown in the new form";
        Key(VK_RETURN);
        EXPECT_EQ(FieldValue(ATable.field), typed) << "kept through the change, stored " << FieldValue(ATable.field);
        ++runs;
      }
    }
    return runs;
  }

  TFormatSettings saved_;
  std::vector<std::string> errors_;
};

String PlainNumberText(double AValue) { return FloatToStr(AValue); }

TEST_F(CxGridEditorLocaleTest, NumbersTypedInACellReachTheFieldExactlyAndFollowALocaleChange) {
  const std::vector<double> amounts = {1234.56, -0.75};
  int runs = RunGridLocaleTable({u"AMOUNT", TcxCurrencyEditProperties::StaticClass(), nullptr, PlainNumberText, amounts});
  runs += RunGridLocaleTable({u"AMOUNT", TcxCalcEditProperties::StaticClass(), nullptr, PlainNumberText, amounts});
  const auto floatSpin = [](TcxCustomEditProperties* AProperties) {
    static_cast<TcxCustomSpinEditProperties*>(AProperties)->SetValueType(vtFloat);
  };
  runs += RunGridLocaleTable({u"AMOUNT", TcxSpinEditProperties::StaticClass(), floatSpin, PlainNumberText, amounts});
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", runs);
}

// A date whose day and month can change places (7 March, 3 July) in each input kind.
TEST_F(CxGridEditorLocaleTest, DatesTypedInACellReachTheFieldExactlyAndFollowALocaleChange) {
  const std::vector<double> dates = {EncodeDate(2024, 3, 7), EncodeDate(1999, 12, 31)};
  const auto shown = [](double AValue) { return FormatDateTime(GetFormatController()->DateEditFormat(), AValue); };
  int runs = 0;
  for (const TcxInputKind kind : {ikStandard, ikMask, ikRegExpr}) {
    SCOPED_TRACE("input kind " + std::to_string(kind));
    const auto setUp = [kind](TcxCustomEditProperties* AProperties) {
      static_cast<TcxCustomDateEditProperties*>(AProperties)->SetInputKind(kind);
    };
    runs += RunGridLocaleTable({u"BORN", TcxDateEditProperties::StaticClass(), setUp, shown, dates});
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", runs);
}

TEST_F(CxGridEditorLocaleTest, TimesTypedInACellReachTheFieldExactlyAndFollowALocaleChange) {
  const std::vector<double> times = {EncodeTime(14, 30, 15, 0), EncodeTime(9, 7, 3, 0)};
  const auto shown = [](double AValue) { return FormatDateTime(u"hh:nn:ss", AValue); };
  const int runs = RunGridLocaleTable({u"BORN", TcxTimeEditProperties::StaticClass(), nullptr, shown, times});
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", runs);
}

}  // namespace
