// The editors' unit-wide values: time constants, the currency format after a settings change, the
// built-in texts, and a second start-up.
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxEditConsts.h"
#include "dx/editors/dxEditorRoutines.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

class DxEditorSharedValuesTest : public DxEditorsTest {};

TEST_F(DxEditorSharedValuesTest, TimeConstantsAreDayFractions) {
  EXPECT_DOUBLE_EQ(dxOneSecond * 86400, 1.0);
  EXPECT_DOUBLE_EQ(dxOneMinute * 1440, 1.0);
  EXPECT_DOUBLE_EQ(dxOneHour * 24, 1.0);
  EXPECT_DOUBLE_EQ(dxZeroTime, 0.0);
  EXPECT_NEAR(dxMaxTime, 1.0 - dxOneSecond, 1e-12);
}

// Start-up ran once, however often it is asked again: a second start-up and its end leave every
// unit-wide value in place for the program.
TEST_F(DxEditorSharedValuesTest, SecondStartUpAndItsEndKeepTheValues) {
  const HCURSOR hand = Screen->Cursors(crdxHandPoint);
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, Screen->Cursors(crDefault));
  const SIZE check = dxDefaultCheckSize();
  TdxCheckEditStyleController* checkDefaults = DefaultCheckEditStyleController();
  ASSERT_NE(checkDefaults, nullptr);

  InitEditorRoutinesModule();
  FinalizeEditorRoutinesModule();

  EXPECT_EQ(Screen->Cursors(crdxHandPoint), hand);
  EXPECT_EQ(dxDefaultCheckSize().cx, check.cx);
  EXPECT_EQ(dxDefaultCheckSize().cy, check.cy);
  EXPECT_EQ(DefaultCheckEditStyleController(), checkDefaults);
  EXPECT_EQ(StringToUtf8(DateKeywords()[0]), StringToUtf8(LoadResString(dxSDateKeywordFirst)));
  EXPECT_FALSE(DateKeywords()[19].empty());
  EXPECT_EQ(StringToUtf8(LoadResString(dxSInvalidDate)), "Invalid Date");
}

TEST_F(DxEditorSharedValuesTest, BuiltInTexts) {
  const char* tools[] = {"Cu&t", "&Copy", "&Paste", "&Delete", "&Load...", "&Save To..."};
  const char* hints[] = {"Cut", "Copy", "Paste", "Delete", "Load from file...", "Save to file..."};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(StringToUtf8(LoadResString(dxSToolCaptionFirst + i)), tools[i]);
    EXPECT_EQ(StringToUtf8(LoadResString(dxSToolHintFirst + i)), hints[i]);
  }
  EXPECT_EQ(StringToUtf8(LoadResString(dxSDialogOk)), "&OK");
  EXPECT_EQ(StringToUtf8(LoadResString(dxSDialogCancel)), "&Cancel");
  EXPECT_EQ(StringToUtf8(LoadResString(dxSDialogClose)), "&Close");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DateKeywords()[i], LoadResString(dxSDateKeywordFirst + i)) << i;
}

// Asked after a settings change, the format is the new locale's, not the one seen first.
TEST_F(DxEditorSharedValuesTest, CurrencyFormatFollowsASettingsChange) {
  LocaleScope scope("ru-RU");
  const String ru = GetDefaultCurrencyDisplayFormat();
  EXPECT_EQ(StringToUtf8(ru).find('$'), std::string::npos);
  SetLocale("en-US");
  EXPECT_EQ(StringToUtf8(GetDefaultCurrencyDisplayFormat()), "$,0.00;-$,0.00");
  SetLocale("ru-RU");
  EXPECT_EQ(GetDefaultCurrencyDisplayFormat(), ru);
}
