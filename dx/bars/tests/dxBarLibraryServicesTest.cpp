// Library-wide services: accelerator stripping, arrow sizes, the item-class registry as the add-item
// dialog and the link controls see it, and the version facts.
#include <gtest/gtest.h>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace library_services {

// Feeds fixed inputs to free functions and compares the results with tables or literals, without
// needing a form. The last test does need one: it puts an item of a class declared here on a shown
// toolbar and checks that having no control class affects that item's link alone. The registry is
// compared by count and by position, so registering another class means extending the expected
// list as well.
TEST(BarLibraryText, StripAccelerators) {
  // In a&&&b the first two ampersands become one literal ampersand and the third is dropped as a
  // marker, giving a&b. An ampersand with nothing after it stays, as in End&.
  struct Case {
    const char16_t* text;
    const char16_t* stripped;
  } cases[] = {{u"&Open", u"Open"}, {u"Sa&ve", u"Save"}, {u"Fish && Chips", u"Fish & Chips"},
               {u"End&", u"End&"},  {u"&&", u"&"},       {u"", u""},
               {u"&", u"&"},        {u"a&&&b", u"a&b"}};
  for (const Case& c : cases) EXPECT_EQ(StripAccelerators(c.text), c.stripped) << StringToUtf8(c.text);
}

TEST(BarLibraryDrawing, ArrowSizeGrowsWithTheRectangleAndIsAtLeastThree) {
  // Each orientation has a pair on either side of a step: width 14 gives 3 and 15 gives 4 when
  // horizontal, height 12 gives 3 and 13 gives 4 otherwise.
  struct Case {
    int width, height;
    bool horizontal;
    int size;
  } cases[] = {{15, 10, true, 4}, {14, 10, true, 3}, {8, 10, true, 3}, {30, 10, true, 10},
               {10, 13, false, 4}, {10, 12, false, 3}, {10, 0, false, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(ArrowSizeFor(RECT{0, 0, c.width, c.height}, c.horizontal), c.size) << c.width << "x" << c.height;
}

TEST(BarLibraryValues, ClampWidthAndVisibility) {
  EXPECT_EQ(ClampWidth(-5), 20);
  EXPECT_EQ(ClampWidth(19), 20);
  EXPECT_EQ(ClampWidth(21), 21);
  EXPECT_EQ(ItemVisibleOf(true), ivAlways);
  EXPECT_EQ(ItemVisibleOf(false), ivNever);
}

TEST(BarItemClassRegistry, TheAddDialogOffersSevenClassesAndNothingPastThem) {
  ASSERT_EQ(RegisteredItemClassCount(), 7);
  std::vector<String> offered;
  for (int i = 0; i < RegisteredItemClassCount(); ++i) offered.push_back(GetRegisteredItemClass(i)->ClassName());
  EXPECT_EQ(offered, (std::vector<String>{u"TdxBarButton", u"TdxBarEdit", u"TCustomdxBarCombo", u"TdxBarCombo",
                                          u"TdxBarSubItem", u"TdxBarListItem", u"TdxBarContainerItem"}));
  // Valid indexes run from 0 to 6, and an index outside them on either side yields null instead of
  // failing.
  EXPECT_EQ(GetRegisteredItemClass(7), nullptr);
  EXPECT_EQ(GetRegisteredItemClass(-1), nullptr);
}

// Systems after 5 take the larger record too: handing them the short one would have them read it
// short.
TEST(BarWindowsVersion, MenuItemRecordFollowsTheReportedVersion) {
  // The major number alone does not decide: 4.10 on the Windows platform gives 48, while 4.0 gives
  // 44 on both platforms.
  struct Case {
    DWORD platform, major, minor;
    UINT size;
  } cases[] = {{VER_PLATFORM_WIN32_NT, 5, 1, 48},
               {VER_PLATFORM_WIN32_NT, 6, 0, 48},
               {VER_PLATFORM_WIN32_NT, 4, 0, 44},
               {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 48},
               {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 44}};
  for (const Case& c : cases) {
    OSVERSIONINFO info;
    info.dwPlatformId = c.platform;
    info.dwMajorVersion = c.major;
    info.dwMinorVersion = c.minor;
    EXPECT_EQ(MenuItemInfoSize(WindowsVersionOf(info)), c.size) << c.platform << " " << c.major << "." << c.minor;
  }
}

// A button class of the program's own that nobody registered.
class TUnregisteredButton : public TdxBarButton {
  TRENVIK_CLASS(TUnregisteredButton, TdxBarButton);

 public:
  explicit TUnregisteredButton(TComponent* AOwner) : TdxBarButton(AOwner) {}
};
TRENVIK_IMPLEMENT_CLASS(TUnregisteredButton)

using UnregisteredItemClass = ShownToolbarTest;

TEST_F(UnregisteredItemClass, GetsNoControlAndTheOtherLinksStillShow) {
  auto* own = AddItem<TUnregisteredButton>(u"Own");
  // Added after the unregistered item, so its working control shows that a link without one does
  // not stop those behind it.
  auto* plain = AddItem<TdxBarButton>(u"Plain");
  ShowForm();
  // The parent class TdxBarButton is registered, yet the lookup gives null: a subclass does not
  // inherit the registration.
  EXPECT_EQ(GetItemControlClass(own), nullptr);
  EXPECT_EQ(own->Links(0)->Control(), nullptr);
  ASSERT_NE(plain->Links(0)->Control(), nullptr);
  int clicks = 0;
  plain->OnClick = [&](TObject*) { ++clicks; };
  ClickAt(Centre(plain->Links(0)));
  EXPECT_EQ(clicks, 1);
}

}  // namespace library_services
