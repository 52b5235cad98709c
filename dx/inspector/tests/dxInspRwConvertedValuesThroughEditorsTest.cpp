// Rows that keep a text but edit a typed value: the check state read from the text in any letter
// case and written back through Space, the spin row's float text in two locales, the currency row's
// empty and Null amounts, and display settings that draw, set on the shown control.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwCurrency.h"
#include "dx/inspector/dxInspRwSpin.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Input.h"

namespace {

class TConvertedValuesInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class ConvertedValuesTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    saved_ = FormatSettings();
  }
  void TearDown() override {
    InspectorTest::TearDown();
    SetFormatSettings(saved_);
  }
  TConvertedValuesInspector* MakeControl() {
    auto* insp = PlaceOnForm<TConvertedValuesInspector>(300, 200);
    insp->SetDividerPos(100);
    // A first row takes the editor the shown control opens.
    Add<TdxInspectorTextRow>(insp, "top");
    form_->Show();
    Pump();
    return insp;
  }
  template <class Row>
  Row* Add(TCustomdxInspectorControl* Insp, const char* Text = "") {
    auto* row = static_cast<Row*>(Insp->AddRow(Row::StaticClass()));
    row->SetText(Utf8ToString(Text));
    Pump();
    return row;
  }
  static TdxInplaceEdit* Edit(TCustomdxInspectorControl* Insp, TdxInspectorRow* Row) {
    Insp->SetFocus();
    Insp->SetFocusedNode(Row->Node());
    Pump();
    Key(VK_F2);
    return Insp->InplaceEditor();
  }
  // The columns of the value cell that carry ink (pixels unlike the cell's most common colour):
  // the span from the first to the last.
  static int InkSpan(TCustomdxInspector* Insp, TdxInspectorRow* Row) {
    const RECT r = Insp->GetNodeRect(Row->Node());
    const int left = Insp->DividerPos() + 2;
    const int right = r.right - 1;
    std::map<COLORREF, int> counts;
    for (int x = left; x < right; ++x)
      for (int y = r.top + 2; y < r.bottom - 2; ++y) ++counts[Pixel(Insp, x, y)];
    COLORREF paper = 0;
    int most = 0;
    for (const auto& [color, n] : counts)
      if (n > most) {
        most = n;
        paper = color;
      }
    int first = -1;
    int last = -1;
    for (int x = left; x < right; ++x)
      for (int y = r.top + 2; y < r.bottom - 2; ++y)
        if (Pixel(Insp, x, y) != paper) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return first < 0 ? 0 : last - first + 1;
  }
  TFormatSettings saved_;
};

// The editor opens with the state the text names, compared without letter case; any other text,
// the empty one too, is grayed.
TEST_F(ConvertedValuesTest, CheckEditorOpensWithTheStateItsTextNamesInAnyLetterCase) {
  auto* insp = MakeControl();
  struct Case {
    const char* text;
    TdxCheckBoxState state;
  };
  for (const Case& k : {Case{"TRUE", cbsChecked}, Case{"true", cbsChecked}, Case{"fAlSe", cbsUnchecked},
                        Case{"maybe", cbsGrayed}, Case{"", cbsGrayed}}) {
    SCOPED_TRACE(k.text);
    auto* row = Add<TdxInspectorTextCheckRow>(insp, k.text);
    auto* e = dynamic_cast<TdxInplaceCheckEdit*>(Edit(insp, row));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->State(), k.state);
    Key(VK_ESCAPE);
    EXPECT_EQ(StringToUtf8(row->Text()), k.text);
  }
}

// The painted cell follows the same reading: a checked text in capitals looks like the checked text.
TEST_F(ConvertedValuesTest, CheckCellPaintsTheStateItsTextNamesInAnyLetterCase) {
  auto* insp = MakeControl();
  auto* upper = Add<TdxInspectorTextCheckRow>(insp, "TRUE");
  auto* checked = Add<TdxInspectorTextCheckRow>(insp, "True");
  auto* unchecked = Add<TdxInspectorTextCheckRow>(insp, "False");
  insp->SetFocusedNode(insp->Items(0));
  Pump();
  auto cell = [&](TdxInspectorRow* r) {
    const RECT n = insp->GetNodeRect(r->Node());
    std::string s;
    for (int y = n.top + 1; y < n.bottom - 1; ++y)
      for (int x = insp->DividerPos() + 2; x < n.right - 2; ++x) s += std::to_string(Pixel(insp, x, y)) + ",";
    return s;
  };
  EXPECT_EQ(cell(upper), cell(checked));
  EXPECT_NE(cell(checked), cell(unchecked));
}

// Space toggles the open editor and Enter stores the value text of the new state: the unchecked
// text, and with grays allowed and no grayed text, an empty text.
TEST_F(ConvertedValuesTest, SpaceTogglesAndEnterStoresTheValueTextOfTheState) {
  auto* insp = MakeControl();
  auto* row = Add<TdxInspectorTextCheckRow>(insp, "True");
  auto* e = dynamic_cast<TdxInplaceCheckEdit*>(Edit(insp, row));
  ASSERT_NE(e, nullptr);
  Key(VK_SPACE);
  EXPECT_EQ(e->State(), cbsUnchecked);
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(row->Text()), "False");

  auto* grayed = Add<TdxInspectorTextCheckRow>(insp, "True");
  grayed->SetAllowGrayed(true);
  grayed->SetValueUnchecked(u"no");
  auto* g = dynamic_cast<TdxInplaceCheckEdit*>(Edit(insp, grayed));
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 3 && g->State() != cbsGrayed; ++i) Key(VK_SPACE);
  ASSERT_EQ(g->State(), cbsGrayed);
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(grayed->Text()), "");
}

// A float spin row keeps fifteen significant digits with the decimal separator of the settings in
// force; a text that is no number opens as 0 and stays untouched until the user changes it.
TEST_F(ConvertedValuesTest, SpinRowStoresFifteenDigitsWithTheSeparatorOfEachLocale) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    SCOPED_TRACE(locale);
    SetLocale(locale);
    auto* insp = MakeControl();
    auto* row = Add<TdxInspectorTextSpinRow>(insp, "1");
    row->SetValueType(vtFloat);
    auto* e = dynamic_cast<TdxInplaceSpinEdit*>(Edit(insp, row));
    ASSERT_NE(e, nullptr);
    const std::string sep = StringToUtf8(String(1, FormatSettings().DecimalSeparator));
    Key('A', 2);
    SimulateText(Utf8ToString("0" + sep + "3333333333333333333"));
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(StringToUtf8(row->Text()), "0" + sep + "333333333333333");

    auto* bad = Add<TdxInspectorTextSpinRow>(insp, "abc");
    auto* b = dynamic_cast<TdxInplaceSpinEdit*>(Edit(insp, bad));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetValue(), 0.0);
    Key(VK_ESCAPE);
    EXPECT_EQ(StringToUtf8(bad->Text()), "abc");
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

// An empty amount opens as an empty editor when Nullable, stays empty when left untouched, and a
// typed zero is stored as "0".
TEST_F(ConvertedValuesTest, CurrencyRowKeepsAnEmptyAmountEmptyAndStoresATypedZero) {
  auto* insp = MakeControl();
  auto* row = Add<TdxInspectorTextCurrencyRow>(insp, "");
  row->SetNullable(true);
  TdxInplaceEdit* e = Edit(insp, row);
  ASSERT_NE(dynamic_cast<TdxInplaceCurrencyEdit*>(e), nullptr);
  EXPECT_EQ(StringToUtf8(e->Text()), "");
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(row->Text()), "");
  e = Edit(insp, row);
  ASSERT_NE(e, nullptr);
  SimulateText(u"0");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(row->Text()), "0");
}

// DisplayFormat and NullString set on the shown control change what the cell shows, as wide as the
// same text in a plain row, in each locale.
TEST_F(ConvertedValuesTest, CurrencyDisplaySettingsSetAfterShowRedrawTheCell) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    SCOPED_TRACE(locale);
    SetLocale(locale);
    const std::string sep = StringToUtf8(String(1, FormatSettings().DecimalSeparator));
    auto* insp = MakeControl();
    auto* amount = Add<TdxInspectorTextCurrencyRow>(insp, ("3" + sep + "5").c_str());
    auto* none = Add<TdxInspectorTextCurrencyRow>(insp, "");
    auto* plain = Add<TdxInspectorTextRow>(insp, ("3" + sep + "50").c_str());
    auto* plainNone = Add<TdxInspectorTextRow>(insp, "none");
    insp->SetFocusedNode(insp->Items(0));
    Pump();
    amount->SetDisplayFormat(u"0.00");
    Pump();
    EXPECT_EQ(InkSpan(insp, amount), InkSpan(insp, plain));
    none->SetNullable(true);
    none->SetDisplayFormat(u"0.00");
    none->SetNullString(u"none");
    Pump();
    EXPECT_EQ(InkSpan(insp, none), InkSpan(insp, plainNone));
    none->SetNullString(u"");
    Pump();
    EXPECT_EQ(InkSpan(insp, none), 0);
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

}  // namespace
