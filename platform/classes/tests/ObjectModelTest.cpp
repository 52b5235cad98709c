/*
 * Checks the run-time class model under the components: class references, the class registry and
 * groups, assignment, and published properties and events reached by name. The classes come from
 * the shared fixtures, plus an abstract component and a persistent class whose name collides with
 * a fixture class. The registry and the groups outlive a single test, so tests that look classes
 * up by name call RegisterTestClasses first, and those that unregister a class register it again
 * before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ClassesFixtures.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace object_model_test {

class TAbstractThing : public TComponent {
  TRENVIK_CLASS(TAbstractThing, TComponent);

 public:
  using TComponent::TComponent;
  // The pure virtual method keeps the class from being constructed, yet it still has a class
  // reference that can be asked CanCreate.
  virtual void Run() = 0;
};
TRENVIK_IMPLEMENT_CLASS(TAbstractThing)

// A second class that calls itself TTestWidget, for the duplicate-name check.
namespace other {
// The namespace separates the two C++ types, but the registry goes by the bare class name, where
// they collide.
class TTestWidget : public TPersistent {
  TRENVIK_CLASS(TTestWidget, TPersistent);
};
TRENVIK_IMPLEMENT_CLASS(TTestWidget)
}  // namespace other

}  // namespace object_model_test

namespace {

using object_model_test::TAbstractThing;

TEST(ObjectModel, ClassReferencesDescribeTheHierarchy) {
  TTestPanel panel(nullptr);
  // Asking through a TObject pointer shows that the answers come from the object's own class, not
  // from the pointer's type.
  TObject* object = &panel;
  EXPECT_EQ(object->ClassType(), TTestPanel::StaticClass());
  EXPECT_EQ(object->ClassName(), u"TTestPanel");
  EXPECT_EQ(object->ClassParent(), TTestWidget::StaticClass());
  EXPECT_TRUE(object->InheritsFrom(TComponent::StaticClass()));
  EXPECT_TRUE(object->InheritsFrom(TObject::StaticClass()));
  // A class counts as inheriting from itself.
  EXPECT_TRUE(object->InheritsFrom(TTestPanel::StaticClass()));
  EXPECT_FALSE(object->InheritsFrom(TCollection::StaticClass()));
  EXPECT_EQ(TObject::StaticClass()->ClassParent(), nullptr);
  EXPECT_EQ(TPersistent::StaticClass()->ClassParent(), TObject::StaticClass());
}

TEST(ObjectModel, RegisteredClassesAreFoundByNameAndConstructedVirtually) {
  RegisterTestClasses();
  TTestForm owner(nullptr);
  TClass cls = FindClass(u"ttestpanel");  // names match case-insensitively
  // An ASSERT, because the lines below construct an object through this reference and could not go
  // on with a null one.
  ASSERT_EQ(cls, TTestPanel::StaticClass());
  // The new component joins its owner's list, so the test does not delete it.
  TComponent* made = CreateComponent(cls, &owner);
  EXPECT_NE(dynamic_cast<TTestPanel*>(made), nullptr);
  EXPECT_EQ(made->Owner(), &owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
  // Registering a class registers its ancestors up to TPersistent.
  EXPECT_EQ(GetClass(u"TComponent"), TComponent::StaticClass());
  EXPECT_EQ(GetClass(u"TPersistent"), TPersistent::StaticClass());
  // Registration of ancestors stops at TPersistent, so the root class is not found by name.
  EXPECT_EQ(GetClass(u"TObject"), nullptr);
  // A collection item is constructed with its collection.
  TTestColumns columns(nullptr);
  // NewInstance takes a plain object and the class being built decides what it must be. Here it is
  // the collection, and constructing the item also adds it there, hence the count of 1.
  TObject* item = TTestColumn::StaticClass()->NewInstance(&columns);
  EXPECT_EQ(static_cast<TTestColumn*>(item)->Collection(), &columns);
  EXPECT_EQ(columns.Count(), 1);
}

TEST(ObjectModel, RegistryAndConstructionErrors) {
  RegisterTestClasses();
  EXPECT_EQ(GetClass(u"TNoSuchClass"), nullptr);
  try {
    // FindClass raises for an unknown name where GetClass returns null, so a caller picks the one
    // that suits a missing class.
    FindClass(u"TNoSuchClass");
    // FAIL returns from the test, so reaching it means that the expected exception did not come.
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TNoSuchClass not found");
  }
  try {
    RegisterClass(object_model_test::other::TTestWidget::StaticClass());
    FAIL();
  } catch (const EFilerError& e) {
    EXPECT_STREQ(e.what(), "A class named TTestWidget already exists");
  }
  RegisterClass(TTestWidget::StaticClass());  // the same class again is fine
  EXPECT_FALSE(TAbstractThing::StaticClass()->CanCreate());
  EXPECT_THROW(CreateComponent(TAbstractThing::StaticClass(), nullptr), EAbstractError);
  // An item's constructor wants a collection, a component's an owner.
  TTestForm form(nullptr);
  // A form is passed where the item needs a collection. The mismatch is caught at run time and
  // raised, not ignored.
  EXPECT_THROW(TTestColumn::StaticClass()->NewInstance(&form), EInvalidCast);
  EXPECT_THROW(CreateComponent(TTestFont::StaticClass(), nullptr), EInvalidCast);
  // Leaves the registry without a class that other tests look up, hence the registration at the
  // end.
  UnRegisterClass(TTestPanel::StaticClass());
  EXPECT_EQ(GetClass(u"TTestPanel"), nullptr);
  RegisterTestClasses();
}

TEST(ObjectModel, TheRegistryListsEveryRegisteredClassOnceByName) {
  RegisterTestClasses();
  // Counts matches instead of searching for one, so a class listed twice gives 2 and fails. The
  // list is fetched anew on each call, because the test changes the registry in between.
  auto listed = [](TClass cls) {
    auto classes = RegisteredClasses();
    return std::count(classes.begin(), classes.end(), cls);
  };
  EXPECT_EQ(listed(TTestPanel::StaticClass()), 1);
  EXPECT_EQ(listed(TComponent::StaticClass()), 1);  // an ancestor registered with it
  EXPECT_EQ(listed(TObject::StaticClass()), 0);
  auto classes = RegisteredClasses();
  // Upper-casing both names makes the expected order independent of case.
  EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end(), [](TClass a, TClass b) {
    return UpperCase(a->ClassName()) < UpperCase(b->ClassName());
  }));
  UnRegisterClass(TTestPanel::StaticClass());
  EXPECT_EQ(listed(TTestPanel::StaticClass()), 0);
  RegisterTestClasses();
}

TEST(ObjectModel, ClassGroupsHoldTheDescendantsPutIntoThem) {
  EXPECT_EQ(ClassGroupOf(TTestLabel::StaticClass()), nullptr);
  try {
    // The first class is to join the group of the second. This must run before StartClassGroup
    // below, since the error depends on TTestForm not being in a group yet.
    GroupDescendentsWith(TTestLabel::StaticClass(), TTestForm::StaticClass());
    FAIL();
  } catch (const EFilerError& e) {
    EXPECT_STREQ(e.what(), "Class TTestForm is in no class group");
  }
  StartClassGroup(TTestForm::StaticClass());
  StartClassGroup(TTestForm::StaticClass());  // opening it again changes nothing
  // Grouping TTestWidget also covers classes derived from it, so TTestPanel is found in the group
  // without being named, while TTestFont stays outside.
  GroupDescendentsWith(TTestWidget::StaticClass(), TTestForm::StaticClass());
  EXPECT_EQ(ClassGroupOf(TTestForm::StaticClass()), TTestForm::StaticClass());
  EXPECT_EQ(ClassGroupOf(TTestPanel::StaticClass()), TTestForm::StaticClass()) << "a descendant of the grouped class";
  EXPECT_EQ(ClassGroupOf(TTestFont::StaticClass()), nullptr);
}

TEST(ObjectModel, AssignCopiesOrRaisesWithBothClassNames) {
  TTestFont a, b;
  a.SetName(u"Arial");
  a.SetStyle({tsBold, tsUnderline});
  b.Assign(&a);
  EXPECT_EQ(b.Name(), u"Arial");
  EXPECT_EQ(b.Style(), (TTestStyles{tsBold, tsUnderline}));

  TTestWidget widget(nullptr);
  TTestColumns columns(nullptr);
  // None of these pairs can be copied. The message names the source first and the destination
  // second, with nil standing for a null source.
  struct Case {
    TPersistent* dest;
    TPersistent* source;
    const char* message;
  };
  const Case cases[] = {
      {&a, &widget, "Cannot assign a TTestWidget to a TTestFont"},
      {&a, nullptr, "Cannot assign a nil to a TTestFont"},
      {&widget, &a, "Cannot assign a TTestFont to a TTestWidget"},
      {&columns, &a, "Cannot assign a TTestFont to a TTestColumns"},
  };
  for (const Case& c : cases) {
    try {
      c.dest->Assign(c.source);
      // ADD_FAILURE records the problem and lets the loop go on to the remaining pairs, where FAIL
      // would leave the test.
      ADD_FAILURE() << c.message;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(PublishedProperties, AreInheritedAndFoundByName) {
  const TPropList& list = GetPropList(TTestPanel::StaticClass());
  std::vector<String> names;
  for (const auto& p : list.Properties()) names.push_back(p->Name);
  const std::vector<String> expected = {u"Name",    u"Tag",   u"Caption", u"Align",   u"Ratio",
                                        u"Price",   u"Big",   u"Letter",  u"Enabled", u"Font",
                                        u"Columns", u"Value", u"Lines",   u"Buddy",   u"OnClick"};
  // Compares the whole vector, so a changed order fails just as a missing or extra name does.
  EXPECT_EQ(names, expected);
  const TPropInfo* align = GetPropInfo(TTestPanel::StaticClass(), u"ALIGN");
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(align->Kind, tkEnumeration);
  EXPECT_EQ(align->Enum->TypeName(), u"TTestAlign");
  EXPECT_EQ(GetPropInfo(TTestPanel::StaticClass(), u"Font")->PropClass, TTestFont::StaticClass());
  EXPECT_EQ(GetPropInfo(TTestPanel::StaticClass(), u"Big")->Kind, tkInt64);
  EXPECT_EQ(GetPropInfo(TTestPanel::StaticClass(), u"Letter")->Kind, tkChar);
  EXPECT_EQ(GetPropInfo(TTestPanel::StaticClass(), u"OnClick")->Kind, tkMethod);
  EXPECT_EQ(GetPropInfo(TTestPanel::StaticClass(), u"Nope"), nullptr);
}

TEST(PublishedProperties, ValuesByNameAndEnumerationTables) {
  TTestWidget w(nullptr);
  SetEnumProp(&w, u"Align", u"taClient");
  EXPECT_EQ(w.Align(), taClient);
  EXPECT_EQ(GetEnumProp(&w, u"Align"), u"taClient");
  // The set's text may list elements in any order and with spaces. Reading it back gives tsBold
  // before tsUnderline and no spaces, whatever order was written.
  SetSetProp(w.Font(), u"Style", u"[tsUnderline, tsBold]");
  EXPECT_EQ(w.Font()->Style(), (TTestStyles{tsBold, tsUnderline}));
  EXPECT_EQ(GetSetProp(w.Font(), u"Style"), u"[tsBold,tsUnderline]");
  SetStrProp(&w, u"Caption", u"Окно");
  EXPECT_EQ(w.Caption(), u"Окно");
  SetFloatProp(&w, u"Ratio", 2.5);
  EXPECT_EQ(GetFloatProp(&w, u"Ratio"), 2.5);
  // Ordinal access also reaches boolean properties, where 0 is false.
  SetOrdProp(&w, u"Enabled", 0);
  EXPECT_FALSE(w.Enabled());
  EXPECT_EQ(GetObjectProp(&w, u"Font"), w.Font());

  // Ordinals count from zero in declaration order: taNone 0, taLeft 1, taClient 2.
  EXPECT_EQ(GetEnumName(EnumInfo<TTestAlign>(), 1), u"taLeft");
  EXPECT_EQ(GetEnumValue(EnumInfo<TTestAlign>(), u"TACLIENT"), 2);
  // These lookups report failure by value, -1 for an unknown name and an empty name for an ordinal
  // out of range. The property setters below raise instead.
  EXPECT_EQ(GetEnumValue(EnumInfo<TTestAlign>(), u"taRight"), -1);
  EXPECT_EQ(GetEnumName(EnumInfo<TTestAlign>(), 7), u"");
  EXPECT_EQ(GetEnumName(BooleanEnumInfo(), 1), u"True");

  struct Bad {
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // gets the widget as its argument.
    void (*set)(TTestWidget&);
    const char* message;
  };
  const Bad bad[] = {
      {[](TTestWidget& x) { SetEnumProp(&x, u"Align", u"taRight"); }, "Invalid property element: taRight"},
      {[](TTestWidget& x) { SetSetProp(x.Font(), u"Style", u"[tsBold, tsStrike]"); },
       "Invalid property element: tsStrike"},
      {[](TTestWidget& x) { SetOrdProp(&x, u"Missing", 1); }, "Property Missing does not exist"},
      {[](TTestWidget& x) { SetStrProp(&x, u"Align", u"x"); }, "Invalid property type: Align"},
  };
  for (const Bad& b : bad) {
    try {
      b.set(w);
      ADD_FAILURE() << b.message;
    } catch (const EPropertyError& e) {
      EXPECT_STREQ(e.what(), b.message);
    }
  }
}

// A property of a subrange type names the first values of its enumeration, as the enumeration does.
TEST(PublishedProperties, ASubrangeIsTheStartOfItsEnumeration) {
  const TEnumInfo start("TTestSide", "taNone, taLeft");
  EXPECT_NO_THROW(CheckEnumSubrange(&EnumInfo<TTestAlign>(), start));
  // Having no enumeration to compare with is an error too, not a pass.
  EXPECT_THROW(CheckEnumSubrange(nullptr, start), EInvalidOperation);
  // Here taClient would have ordinal 1, but in TTestAlign it is 2, so a stored number would change
  // its meaning. The longer list fails because TTestAlign has no taRight.
  const TEnumInfo skipping("TTestSide", "taNone, taClient");
  const TEnumInfo longer("TTestSide", "taNone, taLeft, taClient, taRight");
  for (const TEnumInfo* values : {&skipping, &longer})
    EXPECT_THROW(CheckEnumSubrange(&EnumInfo<TTestAlign>(), *values), EInvalidOperation);
}

TEST(PublishedProperties, EventsBindToMethodsByName) {
  TTestForm form(nullptr);
  TTestWidget* button = new TTestWidget(&form);
  button->SetName(u"Button1");
  // Finds the method by name regardless of case and binds it to this form; the template argument
  // states the signature the caller will use.
  button->OnClick = MethodAddress<void(TObject*)>(&form, u"button1click");
  ASSERT_TRUE(button->OnClick);
  button->OnClick(button);
  EXPECT_EQ(form.clicks, std::vector<std::string>{"Button1"});
  TMethodRef ref = GetMethodProp(button, u"OnClick");
  // A bound event can be traced back to its object and its method, and the name comes back as
  // declared, not as it was looked up.
  EXPECT_EQ(ref.Data, &form);
  ASSERT_NE(ref.Method, nullptr);
  EXPECT_EQ(ref.Method->Name, u"Button1Click");
  // An unknown name gives an empty handler, but a method that exists and does not fit the
  // requested signature raises.
  EXPECT_FALSE(MethodAddress<void(TObject*)>(&form, u"NoSuchHandler"));
  EXPECT_THROW(MethodAddress<void(TObject*)>(&form, u"ShowMessage"), EInvalidCast);
  // A lambda is a working handler, but not a named one.
  button->OnClick = [](TObject*) {};
  EXPECT_FALSE(GetMethodProp(button, u"OnClick"));
}

}  // namespace
