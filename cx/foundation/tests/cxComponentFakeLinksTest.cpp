// The design-time links of a cx component: filled from the components it names while designed, left
// alone at run time, never written to a form, and cleared when a linked component goes.
#include <memory>
#include <vector>

#include "cx/foundation/cxClasses.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_component_fake_links {

// Supplies a component whose list of named components a test can set at will, and uses it to check
// how the links are filled, emptied and kept out of the form text. UpdateFakeLinks is called by
// hand after the list or the designing state changes, and it asks GetFakeComponentLinks for the
// names.
class TNamingComponent : public TcxComponent {
 public:
  using TcxComponent::TcxComponent;
  std::vector<TComponent*> Named;

 protected:
  void GetFakeComponentLinks(std::vector<TComponent*>& AList) override { AList = Named; }
};

// The root is declared first because the members after it are created with it as their owner. It
// frees those still alive when the fixture ends.
struct Fixture {
  std::unique_ptr<TComponent> root = std::make_unique<TComponent>(nullptr);
  TNamingComponent* cx = new TNamingComponent(root.get());
  TComponent* a = new TComponent(root.get());
  TComponent* b = new TComponent(root.get());
  TComponent* c = new TComponent(root.get());
  TComponent* d = new TComponent(root.get());
};

TEST(CxComponentFakeLinks, ADesignedComponentShowsTheFirstThreeItNames) {
  Fixture f;
  // Four names for three links: the fourth, d, must be dropped.
  f.cx->Named = {f.a, f.b, f.c, f.d};
  f.cx->UpdateFakeLinks();
  EXPECT_EQ(f.cx->FakeComponentLink1(), nullptr) << "linked at run time";

  // The same list now fills the links, so the designing state alone makes the difference.
  f.cx->SetDesigning(true);
  f.cx->UpdateFakeLinks();
  EXPECT_EQ(f.cx->FakeComponentLink1(), f.a);
  EXPECT_EQ(f.cx->FakeComponentLink2(), f.b);
  EXPECT_EQ(f.cx->FakeComponentLink3(), f.c);

  // A shorter list must also empty the links it no longer reaches, or b and c would remain from
  // the update before.
  f.cx->Named = {f.d};
  f.cx->UpdateFakeLinks();
  EXPECT_EQ(f.cx->FakeComponentLink1(), f.d);
  EXPECT_EQ(f.cx->FakeComponentLink2(), nullptr);
  EXPECT_EQ(f.cx->FakeComponentLink3(), nullptr);
}

TEST(CxComponentFakeLinks, ALinkedComponentFreedInEitherOrderLeavesNoLink) {
  for (bool linkFirst : {true, false}) {
    SCOPED_TRACE(linkFirst);
    Fixture f;
    f.cx->SetFakeComponentLink2(f.b);
    if (linkFirst) {
      // The link has to be cleared during this delete, while its holder lives on; otherwise the
      // next line would find a dangling pointer.
      delete f.b;
      EXPECT_EQ(f.cx->FakeComponentLink2(), nullptr);
      delete f.cx;
    } else {
      delete f.cx;
      delete f.b;
    }
  }
}

TEST(CxComponentFakeLinks, LinksAreNotWrittenToTheForm) {
  Fixture f;
  f.cx->SetName(u"Cx");
  f.a->SetName(u"A");
  f.cx->SetFakeComponentLink1(f.a);
  const String text = FormText(f.root.get());
  EXPECT_EQ(text.find(u"FakeComponentLink"), String::npos);
  EXPECT_NE(text.find(u"Cx"), String::npos);
}

TEST(CxComponentFakeLinks, BeforeDestructionMarksTheComponentDestroying) {
  Fixture f;
  EXPECT_FALSE(f.cx->ComponentState().Contains(csDestroying));
  // Called directly, this only marks the component; it stays alive and is still freed by the root.
  f.cx->BeforeDestruction();
  EXPECT_TRUE(f.cx->ComponentState().Contains(csDestroying));
  f.cx->BeforeDestruction();  // a second call changes nothing
  EXPECT_TRUE(f.cx->ComponentState().Contains(csDestroying));
}

}  // namespace cx_component_fake_links
