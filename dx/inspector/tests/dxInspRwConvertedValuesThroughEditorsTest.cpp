// Rows that keep a text but edit a typed value: the check state read from the text in any letter
// case, the grayed state written back through Space, the spin row's float text in two locales, the
// currency row's empty and Null amounts, and display settings that draw, set on the shown control.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwCurrency.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwSpin.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/ImgList.h"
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

// With grays allowed and no grayed text, Space brings the open editor to the grayed state and Enter
// stores an empty text.
TEST_F(ConvertedValuesTest, GrayedStateWithoutAGrayedTextStoresAnEmptyText) {
  auto* insp = MakeControl();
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

// OnToggleClick reports each toggle the user makes with the text and state it leads to, and stays
// silent while the editor is set up.
TEST_F(ConvertedValuesTest, ToggleClickReportsTheUsersTogglesOnly) {
  auto* insp = MakeControl();
  auto* row = Add<TdxInspectorTextCheckRow>(insp, "True");
  std::vector<std::pair<std::string, TdxCheckBoxState>> seen;
  row->OnToggleClick = [&](TObject* Sender, const String& Text, TdxCheckBoxState State) {
    EXPECT_EQ(Sender, row);
    seen.emplace_back(StringToUtf8(Text), State);
  };
  ASSERT_NE(Edit(insp, row), nullptr);
  EXPECT_TRUE(seen.empty());
  Key(VK_SPACE);
  Key(VK_SPACE);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, TdxCheckBoxState>>{{"False", cbsUnchecked},
                                                                           {"True", cbsChecked}}));
}

// Border3D set while the check editor is open draws what an editor opened with it draws.
TEST_F(ConvertedValuesTest, CheckBorderSetWhileTheEditorIsOpenDrawsAsWhenOpenedWithIt) {
  auto* insp = MakeControl();
  auto* row = Add<TdxInspectorTextCheckRow>(insp, "True");
  // The screen over the value cell (the open editor is a window of its own above it).
  auto cell = [&] {
    const RECT n = insp->GetNodeRect(row->Node());
    const POINT a = At(insp, insp->DividerPos(), n.top);
    const POINT b = At(insp, n.right, n.bottom);
    return ReadScreenPixels(RECT{a.x, a.y, b.x, b.y});
  };
  ASSERT_NE(Edit(insp, row), nullptr);
  const auto flat = cell();
  row->SetBorder3D(true);
  Pump();
  const auto setWhileOpen = cell();
  Key(VK_ESCAPE);
  ASSERT_NE(Edit(insp, row), nullptr);
  const auto openedWith = cell();
  EXPECT_TRUE(flat != openedWith);
  EXPECT_TRUE(setWhileOpen == openedWith);
}

// An image row grows to its Images' height when they are given to the shown control, and shrinks
// back when the list is freed, with or without its editor open.
TEST_F(ConvertedValuesTest, ImageRowFollowsItsImagesGivenAndFreedWhileShown) {
  for (bool editorOpen : {false, true}) {
    SCOPED_TRACE(editorOpen ? "editor open" : "editor closed");
    auto* insp = MakeControl();
    auto* row = Add<TdxInspectorTextImageRow>(insp, "a");
    row->Values()->Add(u"a");
    row->ImageIndexes()->Add(u"0");
    auto height = [&] {
      const RECT r = insp->GetNodeRect(row->Node());
      return r.bottom - r.top;
    };
    const int textHeight = height();
    auto* images = new TCustomImageList(nullptr, 40, 40);
    TBitmap bitmap;
    bitmap.SetSize(40, 40);
    images->AddMasked(&bitmap, clFuchsia);
    row->SetImages(images);
    Pump();
    EXPECT_GE(height(), 40);
    if (editorOpen) {
      ASSERT_NE(Edit(insp, row), nullptr);
    }
    delete images;
    Pump();
    EXPECT_EQ(row->Images(), nullptr);
    EXPECT_EQ(height(), textHeight);
    Key(VK_ESCAPE);
    form_->Repaint();
    Pump();
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

}  // namespace
