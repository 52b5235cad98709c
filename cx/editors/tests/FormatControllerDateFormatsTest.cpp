// The date formats and masks the format controller derives from a short date format, and the first
// day of the week it takes from the locale's numbering.
#include <gtest/gtest.h>

#include "cx/editors/cxFormats.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Changes the global format settings, refreshes the format controller and compares what it derives
// from them. The settings are shared by the whole process, so the fixture saves them before each
// test and puts them back afterwards. Refresh must follow each change before the controller is
// read.
class FormatControllerDateFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = FormatSettings(); }
  void TearDown() override {
    SetFormatSettings(saved_);
    // Without this the controller would keep the formats of the last case after the settings are
    // restored.
    GetFormatController()->Refresh();
  }
  TFormatSettings saved_;
};

TEST_F(FormatControllerDateFormatsTest, ShortDateFormatsBecomeEditAndDisplayFormatsAndMasks) {
  struct Case {
    const char16_t* shortDate;
    Char separator;
    const char16_t* edit;
    // The display format cuts a full month name to three letters, while the edit format keeps
    // MMMM.
    const char16_t* display;
    // A mask has one 9 for each digit and one l for each letter of the short month name. So
    // d.M.yyyy is first widened to dd.MM.yyyy and then gives 99.99.9999.
    const char16_t* mask;
  };
  const Case cases[] = {
      {u"d.M.yyyy", u'.', u"dd.MM.yyyy", u"dd.MM.yyyy", u"!99.99.9999;1; "},
      {u"dd-MMMM-yyyy", u'-', u"dd-MMMM-yyyy", u"dd-MMM-yyyy", u"!99-lll-9999;1; "},
      {u"M/d/yy", u'/', u"MM/dd/yy", u"MM/dd/yy", u"!99/99/99;1; "},
      {u"yyyy-MM-dd", u'-', u"yyyy-MM-dd", u"yyyy-MM-dd", u"!9999-99-99;1; "},
  };
  for (const Case& c : cases) {
    const std::u16string shortDate = c.shortDate;
    // Copying unit by unit into a narrow string works because the formats are plain ASCII.
    SCOPED_TRACE(std::string(shortDate.begin(), shortDate.end()));
    // Each case starts from the saved settings, so nothing remains from the case before.
    TFormatSettings settings = saved_;
    settings.ShortDateFormat = c.shortDate;
    settings.DateSeparator = c.separator;
    SetFormatSettings(settings);
    TcxFormatController* controller = GetFormatController();
    controller->Refresh();
    EXPECT_EQ(controller->DateEditFormat(), String(c.edit));
    EXPECT_EQ(controller->DateDisplayFormat(), String(c.display));
    EXPECT_EQ(controller->StandardDateEditMask(), String(c.mask));
  }
}

TEST_F(FormatControllerDateFormatsTest, TheFirstDayOfTheWeekCountsFromSunday) {
  // The locale counts from Monday (0); the controller from Sunday (0).
  const struct {
    Byte locale;
    // The controller's number is the locale's plus one, modulo 7: 4 becomes 5, and 6, Sunday,
    // wraps to 0.
    Byte controller;
  } cases[] = {{0, 1}, {4, 5}, {5, 6}, {6, 0}};
  for (const auto& c : cases) {
    TFormatSettings settings = saved_;
    settings.FirstDayOfWeek = c.locale;
    SetFormatSettings(settings);
    GetFormatController()->Refresh();
    // The cast makes the message print a number; a byte would print as a character.
    EXPECT_EQ(GetFormatController()->FirstWeekDay(), c.controller) << int(c.locale);
  }
}

}  // namespace
