// The theme handle cache and the theme-change broadcast, seen from a caller: handles kept per class
// and opened again after a change with the class list they had, nothing opened while themes are off,
// subscribers told in order, and a binding on a system before 5.1 that offers nothing.
#include <memory>
#include <vector>

#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/testing/TestThemeProvider.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Metrics.h"

namespace dx_theme_handles {

// The class a handle draws as, through the provider's record of draws.
String DrawnClass(TestThemeProvider& p, HTHEME h) {
  // Earlier records are dropped first, so that the last one can only come from the draw below.
  p.ClearDraws();
  TTestCanvas c(4, 4);
  const RECT r{0, 0, 4, 4};
  // A closed handle fails to draw, and a draw that p did not record leaves its list empty; both
  // give "(none)". The empty check also guards the call to back() below.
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

  // The list is tried from left to right: no theme opens for NoSuchClass, so the handle comes from
  // Header although the entry is the one of tcButton.
  const HTHEME header = dxOpenThemeByType(tcButton, u"NoSuchClass;Header");
  EXPECT_EQ(DrawnClass(p, header), u"Header");
  EXPECT_EQ(dxOpenThemeByType(tcButton, u"nosuchclass;HEADER"), header) << "the same list in other letters";
  EXPECT_EQ(dxOpenThemeByType(tcButton), header) << "no list keeps the entry's";

  dxCloseAllThemes();
  const HTHEME reopened = dxOpenThemeByType(tcButton);
  EXPECT_EQ(DrawnClass(p, reopened), u"Header") << "closing all keeps each class list";

  EXPECT_EQ(dxCloseThemeByType(tcButton), S_OK);
  // Closing a class that holds no handle still succeeds: S_OK is 0, so both calls return the same
  // value.
  EXPECT_EQ(dxCloseThemeByType(tcButton), 0);
  EXPECT_EQ(DrawnClass(p, dxOpenThemeByType(tcButton)), u"Button") << "closing one forgets its list";
  // The cache outlives the test, so the entry opened by the line above is closed again here.
  dxCloseThemeByType(tcButton);
}

TEST(DxThemeHandles, AThemeChangeOpensEveryClassAgainWithItsClassList) {
  TestThemeProvider first;
  TestThemeProvider second;
  ScopedThemeProvider scope(&first);
  // The combo box is given a list other than its own class name, so that a list kept through the
  // change can be told from one made anew.
  dxOpenThemeByType(tcComboBox, u"Spin");
  const HTHEME edit = dxOpenThemeByType(tcEdit);
  SetThemeProvider(&second);
  // Messages still queued after the change are handled before the cache is looked at.
  Application->ProcessMessages();
  const HTHEME editAgain = dxOpenThemeByType(tcEdit);
  ASSERT_NE(editAgain, nullptr);
  EXPECT_EQ(DrawnClass(second, editAgain), u"Edit");
  EXPECT_EQ(DrawnClass(second, dxOpenThemeByType(tcComboBox)), u"Spin");
  EXPECT_EQ(DrawnClass(second, edit), u"(none)") << "the old handle was closed";
  // Closing the single class makes it forget "Spin", which a later test would otherwise get for
  // tcComboBox.
  dxCloseThemeByType(tcComboBox);
}

TEST(DxThemeHandles, ThemesSwitchedOffOpenNothingNotEvenClassesOpenedBefore) {
  {
    TestThemeProvider p;
    ScopedThemeProvider scope(&p);
    // The block ends with the handle still in the cache, so the checks below show that an entry
    // opened earlier is not handed out once the provider is gone.
    ASSERT_NE(dxOpenThemeByType(tcHeader), nullptr);
  }
  Application->ProcessMessages();
  EXPECT_FALSE(dxThemesAvailable());
  EXPECT_FALSE(dxThemesAvailable({tcHeader}));
  EXPECT_EQ(dxOpenThemeByType(tcHeader), nullptr);
  // With themes off the answer is 1, unlike the 0 for a class that is merely closed while themes
  // are on.
  EXPECT_EQ(dxCloseThemeByType(tcHeader), 1);
}

TEST(DxThemeHandles, AvailabilityOfClassesNeedsEveryOneToOpen) {
  TestThemeProvider p({u"Button", u"Edit"});
  ScopedThemeProvider scope(&p);
  EXPECT_TRUE(dxThemesAvailable({tcButton, tcEdit}));
  // Header is missing from the provider's two classes, so the whole set fails although Button and
  // Edit open. The form without classes asks only whether themes are in force and stays true.
  EXPECT_FALSE(dxThemesAvailable({tcButton, tcHeader, tcEdit}));
  EXPECT_EQ(dxOpenThemeByType(tcHeader), nullptr);
  EXPECT_TRUE(dxThemesAvailable());
}

TEST(DxThemeHandles, SubscribersAreToldInOrderAfterTheHandlesWereDropped) {
  TestThemeProvider first;
  TestThemeProvider second;
  ScopedThemeProvider scope(&first);
  const HTHEME old = dxOpenThemeByType(tcTab);
  std::vector<int> told;
  // The subscribers are made after the first provider was installed, so told holds nothing but the
  // round started by the second one.
  auto a = std::make_unique<TdxThemeChangedNotificator>();
  auto b = std::make_unique<TdxThemeChangedNotificator>();
  auto gone = std::make_unique<TdxThemeChangedNotificator>();
  String seenInA;
  a->OnThemeChanged = [&] {
    told.push_back(1);
    // Drawing with the old handle inside the callback shows that it was already closed when the
    // first subscriber was told, and not just by the end of the round.
    seenInA = DrawnClass(second, old);
  };
  b->OnThemeChanged = [&] { told.push_back(2); };
  gone->OnThemeChanged = [&] { told.push_back(3); };
  // Destroying a notificator takes it off the list, so 3 must not turn up in told.
  gone.reset();
  SetThemeProvider(&second);
  Application->ProcessMessages();
  EXPECT_EQ(told, (std::vector<int>{1, 2}));
  EXPECT_EQ(seenInA, u"(none)");
}

TEST(DxThemeHandles, ASubscriberThatRaisesEndsTheRoundAndTheApplicationHearsIt) {
  TestThemeProvider first;
  TestThemeProvider second;
  ScopedThemeProvider scope(&first);
  int handled = 0, laterTold = 0;
  // Application is shared by all tests, so its handler is kept here and put back before the
  // checks.
  auto saved = Application->OnException;
  Application->OnException = [&](TObject*, Exception&) { ++handled; };
  {
    // Both subscribers die at the end of this block, while the counting handler is still set. A
    // change of provider when scope ends can then no longer raise into the restored handler.
    auto raises = std::make_unique<TdxThemeChangedNotificator>();
    auto later = std::make_unique<TdxThemeChangedNotificator>();
    raises->OnThemeChanged = [] { throw Exception(u"subscriber failed"); };
    later->OnThemeChanged = [&] { ++laterTold; };
    SetThemeProvider(&second);
    Application->ProcessMessages();
  }
  Application->OnException = saved;
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(laterTold, 0);
  EXPECT_TRUE(dxThemesAvailable()) << "the new theme is in force all the same";
}

// The binding and the manager started again as on another system, then as they were.
class DxThemeOnOldSystem : public ::testing::Test {
 protected:
  void Restart(DWORD major, DWORD minor) {
    // The manager works through the binding, so it is shut down first and started last.
    dxThemeManagerFinalize();
    dxUxThemeFinalize();
    dxUxThemeInitialize(major, minor);
    dxThemeManagerInitialize();
  }
  void TearDown() override {
    OSVERSIONINFO info;
    GetVersionEx(&info);
    Restart(info.dwMajorVersion, info.dwMinorVersion);
  }
};

TEST_F(DxThemeOnOldSystem, TheLibraryIsBoundFromVersion51On) {
  // The major number decides before the minor one: 4.90 is refused although 90 is more than 1, and
  // 6.0 is accepted although 0 is less.
  struct Case {
    DWORD major, minor;
    bool loaded;
  } cases[] = {{5, 0, false}, {4, 90, false}, {5, 1, true}, {6, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.major << "." << k.minor);
    Restart(k.major, k.minor);
    EXPECT_EQ(dxUxThemeLoaded(), k.loaded);
    EXPECT_EQ(dxIsXPOrLater(), k.loaded);
    // The index is a position in dxUxThemeFunctionNames; the checks after the loop pin the names
    // at 0, 43 and 45, so a name added or moved in the table shows up.
    EXPECT_EQ(dxUxThemeFunction(43) != nullptr, k.loaded);  // OpenThemeData
  }
  EXPECT_STREQ(dxUxThemeFunctionNames[0], "CloseThemeData");
  EXPECT_STREQ(dxUxThemeFunctionNames[43], "OpenThemeData");
  EXPECT_STREQ(dxUxThemeFunctionNames[45], "SetWindowTheme");
}

TEST_F(DxThemeOnOldSystem, WithoutTheLibraryNothingOpensAndNoSubscriberIsTold) {
  // The restart comes before the subscriber and the provider are made, so both meet a manager that
  // has no library to work with.
  Restart(5, 0);
  int told = 0;
  TdxThemeChangedNotificator n;
  n.OnThemeChanged = [&] { ++told; };
  TestThemeProvider p;
  ScopedThemeProvider scope(&p);
  Application->ProcessMessages();
  EXPECT_FALSE(dxThemesAvailable());
  EXPECT_EQ(dxOpenThemeByType(tcButton), nullptr);
  EXPECT_EQ(told, 0);
}

}  // namespace dx_theme_handles
