// The theme handle cache seen from a caller: a class keeps its handle and class list until asked for
// another list; closing them all keeps each class list, closing one forgets it; availability of a
// set of classes needs every one of them to open.
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace dx_theme_handles {

// The class a handle draws as, through the provider's record of draws.
String DrawnClass(TestThemeProvider& p, HTHEME h) {
  p.ClearDraws();
  TTestCanvas c(4, 4);
  const RECT r{0, 0, 4, 4};
  if (dxDrawThemeBackground(h, c.Cx()->Handle(), 1, 1, &r) != S_OK || p.Draws().empty()) return u"(none)";
  return p.Draws().back().className;
}

TEST(DxThemeHandles, AClassKeepsItsHandleUntilAskedForAnotherClassList) {
  TestThemeProvider p;
  ScopedThemeProvider scope(&p);
  ASSERT_TRUE(dxThemesAvailable());
  const HTHEME button = dxOpenThemeByType(tcButton);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(dxOpenThemeByType(tcButton), button);
  EXPECT_EQ(DrawnClass(p, button), u"Button");

  const HTHEME header = dxOpenThemeByType(tcButton, u"NoSuchClass;Header");
  EXPECT_EQ(DrawnClass(p, header), u"Header");
  EXPECT_EQ(dxOpenThemeByType(tcButton, u"nosuchclass;HEADER"), header) << "the same list in other letters";
  EXPECT_EQ(dxOpenThemeByType(tcButton), header) << "no list keeps the entry's";

  dxCloseAllThemes();
  const HTHEME reopened = dxOpenThemeByType(tcButton);
  EXPECT_EQ(DrawnClass(p, reopened), u"Header") << "closing all keeps each class list";

  EXPECT_EQ(dxCloseThemeByType(tcButton), S_OK);
  EXPECT_EQ(dxCloseThemeByType(tcButton), 0);
  EXPECT_EQ(DrawnClass(p, dxOpenThemeByType(tcButton)), u"Button") << "closing one forgets its list";
  dxCloseThemeByType(tcButton);
}

TEST(DxThemeHandles, AvailabilityOfClassesNeedsEveryOneToOpen) {
  TestThemeProvider p({u"Button", u"Edit"});
  ScopedThemeProvider scope(&p);
  EXPECT_TRUE(dxThemesAvailable({tcButton, tcEdit}));
  EXPECT_FALSE(dxThemesAvailable({tcButton, tcHeader, tcEdit}));
  EXPECT_EQ(dxOpenThemeByType(tcHeader), nullptr);
  EXPECT_TRUE(dxThemesAvailable());
}

}  // namespace dx_theme_handles
