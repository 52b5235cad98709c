// A setting given to an editor already on screen shows as the same setting given before: the
// date editor's mask, the currency editor's display format and bounds, the spin editor's bounds.
#include <functional>

#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

class DxEditorsSetAfterShowTest : public DxEditorsTest {
 protected:
  struct TLook {
    std::string text;
    std::vector<COLORREF> pixels;
    bool modified = false;
  };
  // An editor of the class over a cell of a new host, given Value first, then Setting either
  // before or after it is shown; Focused puts the focus on it once shown (the only focusable
  // control of its form, it takes the focus as the form shows in any case).
  template <class TEdit>
  TLook Look(const std::function<void(TEdit*)>& Value, const std::function<void(TEdit*)>& Setting,
             bool SettingFirst, bool Focused) {
    TTestContainer* host = MakeHost();
    auto* edit = new TEdit(host);
    Value(edit);
    if (SettingFirst) Setting(edit);
    edit->SetParent(host);
    edit->ShowAt(RECT{10, 10, 160, 30});
    if (Focused) edit->SetFocus();
    Pump();
    if (!SettingFirst) Setting(edit);
    // A text the editor rewrites moves its caret as any text set in code does: both ways end
    // with the whole text selected, so the pixels compare what the setting draws.
    edit->SelectAll();
    TLook look{StringToUtf8(edit->Text()), ClientPixels(edit), edit->GetModified()};
    FreeForm(GetParentForm(host));
    Pump();
    return look;
  }
  template <class TEdit>
  void ExpectSameLook(const std::function<void(TEdit*)>& Value, const std::function<void(TEdit*)>& Setting,
                      bool Focused) {
    const TLook before = Look<TEdit>(Value, Setting, true, Focused);
    const TLook after = Look<TEdit>(Value, Setting, false, Focused);
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_TRUE(after.pixels == before.pixels) << "the shown editor paints otherwise";
  }
};

TEST_F(DxEditorsSetAfterShowTest, DateEditorsMaskOnAndOff) {
  const auto date = [](TdxInplaceDateEdit* e) { e->SetEditValue(VarFromDateTime(EncodeDate(2024, 4, 5))); };
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    ExpectSameLook<TdxInplaceDateEdit>(date, [](TdxInplaceDateEdit* e) { e->SetUseEditMask(true); }, focused);
    ExpectSameLook<TdxInplaceDateEdit>(
        date,
        [](TdxInplaceDateEdit* e) {
          e->SetUseEditMask(true);
          e->SetUseEditMask(false);
        },
        focused);
  }
}

TEST_F(DxEditorsSetAfterShowTest, CurrencyEditorsFormatAndBounds) {
  const auto amount = [](TdxInplaceCurrencyEdit* e) { e->SetValue(1234.5); };
  ExpectSameLook<TdxInplaceCurrencyEdit>(amount, [](TdxInplaceCurrencyEdit* e) { e->SetDisplayFormat(u"0.000"); },
                                         false);
  ExpectSameLook<TdxInplaceCurrencyEdit>(amount, [](TdxInplaceCurrencyEdit* e) { e->SetMinMaxValues(0, 100); },
                                         false);
  ExpectSameLook<TdxInplaceCurrencyEdit>(amount, [](TdxInplaceCurrencyEdit* e) { e->SetMinMaxValues(0, 100); },
                                         true);
}

TEST_F(DxEditorsSetAfterShowTest, SpinEditorsBoundsAndFloatMode) {
  const auto number = [](TdxInplaceSpinEdit* e) { e->SetValue(57); };
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    ExpectSameLook<TdxInplaceSpinEdit>(number, [](TdxInplaceSpinEdit* e) { e->SetMinMaxValues(60, 90); }, focused);
    ExpectSameLook<TdxInplaceSpinEdit>(number, [](TdxInplaceSpinEdit* e) { e->SetIsFloat(true); }, focused);
  }
}

}  // namespace
