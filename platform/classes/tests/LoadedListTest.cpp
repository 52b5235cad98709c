// A component's Loaded may free components read with it (a control that rebuilds its stored items
// from a data source does): the reader must not call Loaded on them afterwards.
#include <gtest/gtest.h>

#include "ClassesFixtures.h"

namespace {

// Frees, when loaded, every widget its owner holds: the stored items it rebuilds.
class TTestPruner : public TComponent {
  TRENVIK_CLASS(TTestPruner, TComponent);

 public:
  using TComponent::TComponent;

 protected:
  void Loaded() override {
    TComponent::Loaded();
    TestLog().push_back("loaded " + StringToUtf8(Name()));
    for (int i = Owner()->ComponentCount() - 1; i >= 0; --i)
      if (auto* widget = dynamic_cast<TTestWidget*>(Owner()->Components(i))) delete widget;
  }
};
TRENVIK_IMPLEMENT_CLASS(TTestPruner)

class LoadedListTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    RegisterClasses({TTestPruner::StaticClass()});
    TestLog().clear();
  }
};

TEST_F(LoadedListTest, ComponentsFreedByAnEarlierLoadedAreNotLoaded) {
  TTestForm form(nullptr);
  form.SetName(u"Form1");
  (new TTestPruner(&form))->SetName(u"Pruner");
  for (const char16_t* name : {u"Row1", u"Row2", u"Row3"}) {
    auto* row = new TTestWidget(&form);
    row->SetName(name);
    row->SetCaption(name);
  }
  TMemoryStream stream;
  WriteComponent(&stream, &form);
  stream.SetPosition(0);

  TTestForm copy(nullptr);
  ReadComponent(&stream, &copy);
  ASSERT_EQ(copy.ComponentCount(), 1);
  EXPECT_EQ(copy.Components(0)->Name(), u"Pruner");
  EXPECT_FALSE(copy.Components(0)->ComponentState().Contains(csLoading));
  EXPECT_EQ(TestLog(), (std::vector<std::string>{"loaded Pruner", "free Row3", "free Row2", "free Row1"}));
}

}  // namespace
