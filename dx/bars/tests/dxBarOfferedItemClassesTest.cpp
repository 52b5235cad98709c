// The item classes the add-item dialog offers after start-up: the seven a user adds, in order, and
// none of the quick-customizing and system-menu classes.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarServices.h"

TEST(BarOfferedItemClasses, TheSevenUserClassesInOrder) {
  std::vector<String> offered;
  for (int i = 0; i < RegisteredItemClassCount(); ++i)
    offered.push_back(GetRegisteredItemClass(i)->ClassName());
  EXPECT_EQ(offered,
            (std::vector<String>{u"TdxBarButton", u"TdxBarEdit", u"TCustomdxBarCombo", u"TdxBarCombo",
                                 u"TdxBarSubItem", u"TdxBarListItem", u"TdxBarContainerItem"}));
  EXPECT_EQ(GetRegisteredItemClass(RegisteredItemClassCount()), nullptr);
  // The three not offered still give their items controls and stream.
  for (const char16_t* name : {u"TdxBarQuickCustExtButton", u"TdxBarQuickCustItem", u"TSystemMenuSubItem"})
    EXPECT_NE(GetClass(name), nullptr) << StringToUtf8(name);
}
