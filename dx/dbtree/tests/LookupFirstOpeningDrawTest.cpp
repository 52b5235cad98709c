// A lookup box's drop-down shows its rows the first time it opens, also when its names are wider
// than the list: the first paint then shows a horizontal scroll bar, which changes the list's client
// area while it paints.
#include <string>
#include <vector>

#include "dx/dbtree/tests/LookupBoxFixture.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/rtl/NumberText.h"

class LookupFirstOpeningDrawTest : public LookupBoxTest, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(LookupFirstOpeningDrawTest, TheFirstOpeningShowsEveryRow) {
  String deps = u"(1, 0, 'Root')";
  for (int i = 2; i <= 12; ++i) deps += u", (" + IntToStr(i) + u", 1, 'Node " + IntToStr(i) + GetParam() + u"')";
  MakeBox(deps.c_str());
  FocusBox();
  Key(VK_DOWN, 4);  // Alt
  ASSERT_TRUE(PopupShown());
  HWND list = box->Popup()->Handle();
  const std::vector<bool> rows =
      ClientBandsShowingDark(list, static_cast<int>(SendMessage(list, TVM_GETITEMHEIGHT, 0, 0)));
  EXPECT_GE(rows.size(), 3u);
  EXPECT_EQ(rows, std::vector<bool>(rows.size(), true));
}

INSTANTIATE_TEST_SUITE_P(NarrowAndWideNames, LookupFirstOpeningDrawTest,
                         ::testing::Values(u"", u" with a name wider than the list"));
