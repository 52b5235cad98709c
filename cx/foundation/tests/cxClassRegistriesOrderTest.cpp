// The two class registries: the inheritance registry keeps every entry after its ancestors' so that
// the most derived registered ancestor answers; the named catalogue keeps the first description.
#include <vector>

#include "cx/foundation/cxClasses.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Controls.h"
#include "platform/rtl/StringTable.h"

namespace cx_class_registries {

// Gathers the item classes in list order, so that a single vector comparison checks both which
// entries are there and where they stand.
std::vector<TClass> ItemClasses(const TcxRegisteredClassList& l) {
  std::vector<TClass> r;
  for (int i = 0; i < l.Count(); ++i) r.push_back(l.Items(i).ItemClass);
  return r;
}

// The registered classes stand for companions; any distinct class references serve.
const TClass kA = TcxObjectList::StaticClass();
const TClass kB = TcxRegisteredClasses::StaticClass();
const TClass kC = TcxAutoWidthObject::StaticClass();
const TClass kD = TcxAutoWidthItem::StaticClass();

TEST(CxClassRegistries, EntriesStandAfterTheirAncestorsWhateverTheOrderOfRegistration) {
  TcxRegisteredClassList l;
  l.Register(TControl::StaticClass(), kB);
  l.Register(TWinControl::StaticClass(), kC);
  l.Register(TComponent::StaticClass(), kA);  // before its descendants
  l.Register(TGraphicControl::StaticClass(), kD);  // right after its ancestor, before a sibling
  // The list grows as [TControl], [TControl, TWinControl], [TComponent, TControl, TWinControl];
  // TGraphicControl then goes in at index 2, straight after TControl, which pushes TWinControl to
  // index 3.
  EXPECT_EQ(ItemClasses(l), (std::vector<TClass>{TComponent::StaticClass(), TControl::StaticClass(),
                                                  TGraphicControl::StaticClass(), TWinControl::StaticClass()}));
  // TCustomControl is not registered itself, so its nearest registered ancestor, TWinControl,
  // answers with kC. TPersistent stands above all four entries and gets nullptr, because a
  // registered descendant never answers for its base.
  struct Case {
    TClass asked, answer;
  } cases[] = {
      {TComponent::StaticClass(), kA},     {TControl::StaticClass(), kB},
      {TCustomControl::StaticClass(), kC}, {TGraphicControl::StaticClass(), kD},
      {TPersistent::StaticClass(), nullptr},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(l.FindClass(cases[i].asked), cases[i].answer) << i;
}

TEST(CxClassRegistries, FindTellsTheFirstRegisteredDescendantWhenNoAncestorIsThere) {
  TcxRegisteredClassList l;
  l.Register(TcxObjectList::StaticClass(), kA);
  l.Register(TWinControl::StaticClass(), kC);
  l.Register(TGraphicControl::StaticClass(), kD);
  // 77 lies outside the three-entry list, so the checks below can tell an index that Find wrote
  // from one it left alone.
  int index = 77;
  EXPECT_FALSE(l.Find(TControl::StaticClass(), index));
  // Entry 0, TcxObjectList, is unrelated to TControl and is passed over; entry 1 is its first
  // descendant.
  EXPECT_EQ(index, 1);
  index = 77;
  // With neither an ancestor nor a descendant in the list, Find leaves index as it was. A caller
  // that wants to tell this apart from the descendant case has to set index beforehand.
  EXPECT_FALSE(l.Find(TcxRegisteredClasses::StaticClass(), index));
  EXPECT_EQ(index, 77);
  // A true result does not mean an exact match: index names the entry of the ancestor TWinControl.
  EXPECT_TRUE(l.Find(TCustomControl::StaticClass(), index));
  EXPECT_EQ(l.Items(index).RegisteredClass, kC);
  // Registered now, the ancestor goes before its first descendant.
  l.Register(TControl::StaticClass(), kB);
  // This is the position Find reported for TControl while it was still absent.
  EXPECT_EQ(l.Items(1).ItemClass, TControl::StaticClass());
}

TEST(CxClassRegistries, UnregisterRemovesEveryEqualPairAndNothingElse) {
  TcxRegisteredClassList l;
  l.Register(TControl::StaticClass(), kA);
  l.Register(TControl::StaticClass(), kB);
  // The list accepts an equal pair a second time, hence the count of 3, and one Unregister call
  // below takes out both copies.
  l.Register(TControl::StaticClass(), kA);
  EXPECT_EQ(l.Count(), 3);
  l.Unregister(TControl::StaticClass(), kA);
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l.FindClass(TWinControl::StaticClass()), kB);
  // TWinControl finds kB only through TControl. Unregister compares the item class itself, not its
  // ancestry, so no pair matches and the count stays 1.
  l.Unregister(TWinControl::StaticClass(), kB);
  EXPECT_EQ(l.Count(), 1);
}

TEST(CxClassRegistries, TheCatalogueKeepsTheFirstDescriptionAndMatchesNamesExactly) {
  TcxRegisteredClasses c;
  c.Register(TcxAutoWidthItem::StaticClass(), u"Item");
  c.Register(TcxObjectList::StaticClass(), u"List");
  c.Register(TcxAutoWidthItem::StaticClass(), u"Second");
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Descriptions(0), u"Item");
  EXPECT_EQ(c.FindByClassName(u"TcxObjectList"), TcxObjectList::StaticClass());
  EXPECT_EQ(c.FindByClassName(u"tcxobjectlist"), nullptr);
  EXPECT_EQ(c.GetIndexByClass(TcxObjectList::StaticClass()), 1);
  c.Unregister(TcxAutoWidthItem::StaticClass());
  EXPECT_EQ(c.GetIndexByClass(TcxAutoWidthItem::StaticClass()), -1);
  // Removing entry 0 moves the later entries down, so an index held across Unregister may name
  // another class.
  EXPECT_EQ(c.Items(0), TcxObjectList::StaticClass());
  c.Unregister(TcxAutoWidthItem::StaticClass());  // absent: nothing
  EXPECT_EQ(c.Count(), 1);
}

TEST(CxClassRegistries, ACatalogueThatRegistersClassesMakesThemStreamable) {
  // The streaming registry is shared by the whole process, so the test first makes sure that
  // nobody has registered the class yet.
  ASSERT_EQ(GetClass(u"TcxAutoWidthObject"), nullptr);
  {
    TcxRegisteredClasses c(true);
    c.Register(TcxAutoWidthObject::StaticClass(), u"Widths");
  }
  // The catalogue is already destroyed here: the streaming registration outlives it and has to be
  // undone by hand, as the next line does.
  EXPECT_EQ(GetClass(u"TcxAutoWidthObject"), TcxAutoWidthObject::StaticClass());
  UnRegisterClass(TcxAutoWidthObject::StaticClass());
}

TEST(CxClassRegistries, AReplacementTextComesBeforeTheStringTable) {
  constexpr int kId = 0x7C5A01;
  RegisterResourceString(kId, u"from the table");
  EXPECT_EQ(cxGetResourceString(kId), u"from the table");
  cxSetResourceStringReplacement(kId, u"replaced");
  EXPECT_EQ(cxGetResourceString(kId), u"replaced");
  // Clearing drops the replacement only; the table entry was never overwritten and shows again.
  // Replacements belong to no object, so one left behind would reach later callers.
  cxClearResourceStringReplacements();
  EXPECT_EQ(cxGetResourceString(kId), u"from the table");
}

}  // namespace cx_class_registries
