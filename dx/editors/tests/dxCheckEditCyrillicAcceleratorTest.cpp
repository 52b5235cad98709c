// A check box captioned in Russian, as the filter window's are: its accelerator typed with the
// Russian layout focuses and toggles it, upper or lower case, and leaves an unrelated box alone.
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace check_cyrillic_accelerator {

class CheckCyrillicAccelerator : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    previous_ = ActivateKeyboardLayout(HKL_RUSSIAN, 0);
  }
  void TearDown() override {
    ActivateKeyboardLayout(previous_, 0);
    DxEditorsTest::TearDown();
  }
  TdxCheckEdit* Box(TForm* F, int Top, const char16_t* Caption) {
    auto* c = new TdxCheckEdit(F);
    c->SetParent(F);
    c->SetBounds(20, Top, 200, 21);
    c->SetCaption(Caption);
    return c;
  }
  HKL previous_ = nullptr;
};

TEST_F(CheckCyrillicAccelerator, AltWithTheCaptionsCyrillicLetterFocusesAndTogglesTheBox) {
  TForm* f = MakeForm();
  TdxCheckEdit* section = Box(f, 20, u"&Раздел");
  TdxCheckEdit* other = Box(f, 60, u"&Должность");
  f->Show();
  other->SetFocus();
  Pump();
  const SHORT scan = VkKeyScanEx(u'р', HKL_RUSSIAN);
  ASSERT_NE(scan, -1);
  Key(static_cast<UINT>(scan & 0xFF), 4);
  EXPECT_EQ(GetFocus(), section->Handle());
  EXPECT_EQ(section->State(), cbsChecked);
  EXPECT_EQ(other->State(), cbsUnchecked);
  Key(static_cast<UINT>(scan & 0xFF), 4 | 1);  // Alt+Shift: the capital letter
  EXPECT_EQ(section->State(), cbsUnchecked);
  EXPECT_EQ(other->State(), cbsUnchecked);
}

}  // namespace check_cyrillic_accelerator
