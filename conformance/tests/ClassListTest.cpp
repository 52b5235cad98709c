#include <gtest/gtest.h>

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Controls.h"

// The class-wide checks walk the registry: every family must start in one program and leave its
// visual classes there, or a check would pass by seeing nothing.
TEST(ClassList, EveryFamilysClassesAreRegisteredTogether) {
  for (const char16_t* name : {u"TEdit", u"TcxGrid", u"TcxFilterControl", u"TdxDBInspector", u"TdxDBTreeView"})
    EXPECT_NE(GetClass(name), nullptr) << StringToUtf8(name);
  auto classes = RegisteredClasses();
  auto controls = std::count_if(classes.begin(), classes.end(),
                                [](TClass cls) { return cls->InheritsFrom(TControl::StaticClass()); });
  EXPECT_GT(controls, 20);
}
