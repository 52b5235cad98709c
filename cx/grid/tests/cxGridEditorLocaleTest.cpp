// The number editors in a grid cell over a real column of the database, in each locale: the cell's
// editor shows the field's number in the locale's form, a number typed in that form reaches the field
// exactly, and a locale change while the editor is open shows the same number in the new form and
// writes it back unchanged.
#include <string>
#include <vector>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Input.h"

namespace {

const char* const kGridEditorLocales[] = {"ru-RU", "en-US", "sv-SE"};

class CxGridEditorLocaleTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    saved_ = FormatSettings();
    CxGridControllerTest::SetUp();
    people_->Close();
    connection_->DbConnection().ExecuteScript(u"ALTER TABLE PEOPLE ADD COLUMN AMOUNT REAL DEFAULT 1.5;");
    people_->SQL()->SetText(u"SELECT ID, SURNAME, CITY, AMOUNT FROM PEOPLE ORDER BY ID");
    auto* amount = view_->CreateColumn();
    amount->DataBinding()->SetFieldName(u"AMOUNT");
    amount->SetWidth(80);
    people_->Open();
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    CxGridControllerTest::TearDown();
    SetFormatSettings(saved_);
  }
  double Amount() { return people_->FieldByName(u"AMOUNT")->AsFloat(); }
  String EditText() {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit());
    return edit ? edit->Text() : String(u"<closed>");
  }
  // Opens the amount cell of the first record with Enter, as a user does.
  void OpenAmount() {
    Controller()->FocusRecord(0);
    Controller()->SetFocusedItem(Column(u"AMOUNT"));
    Pump();
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->Edit()) << "Enter opens the amount cell";
  }

  TFormatSettings saved_;
  std::vector<std::string> errors_;
};

TEST_F(CxGridEditorLocaleTest, NumbersTypedInACellReachTheFieldExactlyAndFollowALocaleChange) {
  const TClass editors[] = {TcxCurrencyEditProperties::StaticClass(), TcxCalcEditProperties::StaticClass(),
                            TcxSpinEditProperties::StaticClass()};
  const double typedValues[] = {1234.56, -0.75};
  int runs = 0;
  for (TClass editor : editors) {
    Column(u"AMOUNT")->SetPropertiesClass(editor);
    if (auto* spin = dynamic_cast<TcxCustomSpinEditProperties*>(Column(u"AMOUNT")->Properties()))
      spin->SetValueType(vtFloat);
    for (const double typed : typedValues) {
      for (size_t i = 0; i < std::size(kGridEditorLocales); ++i) {
        const char* locale = kGridEditorLocales[i];
        const char* next = kGridEditorLocales[(i + 1) % std::size(kGridEditorLocales)];
        SCOPED_TRACE(StringToUtf8(editor->ClassName()) + ", " + StringToUtf8(FloatToStr(typed)) + ", " + locale +
                     " to " + next);
        SetLocale(locale);
        OpenAmount();
        EXPECT_EQ(StringToUtf8(EditText()), StringToUtf8(FloatToStr(Amount()))) << "the cell's number";
        Key(VK_HOME);
        Key(VK_END, 1);
        SimulateText(FloatToStr(typed));
        Pump();
        Key(VK_RETURN);
        EXPECT_EQ(Amount(), typed) << "typed " << StringToUtf8(FloatToStr(typed)) << ", stored " << Amount();

        OpenAmount();
        SetLocale(next);
        Pump();
        EXPECT_EQ(StringToUtf8(EditText()), StringToUtf8(FloatToStr(typed))) << "shown in the new form";
        Key(VK_RETURN);
        EXPECT_EQ(Amount(), typed) << "kept through the change, stored " << Amount();
        ++runs;
      }
    }
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", runs);
}

}  // namespace
