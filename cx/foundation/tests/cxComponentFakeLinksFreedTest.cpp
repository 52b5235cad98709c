// The design-time links of a cx component: never written to a form, and cleared when a linked
// component goes first.
#include <memory>

#include "cx/foundation/cxClasses.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_component_fake_links {

// Builds a root that owns a cx component and two plain ones, then checks the links between them as
// components are freed and as the root is written to form text. The pointers are plain because the
// root frees whatever a test has not deleted itself.
struct Fixture {
  std::unique_ptr<TComponent> root = std::make_unique<TComponent>(nullptr);
  TcxComponent* cx = new TcxComponent(root.get());
  TComponent* a = new TComponent(root.get());
  TComponent* b = new TComponent(root.get());
};

TEST(CxComponentFakeLinks, ALinkedComponentFreedInEitherOrderLeavesNoLink) {
  for (bool linkFirst : {true, false}) {
    SCOPED_TRACE(linkFirst);
    Fixture f;
    f.cx->SetFakeComponentLink2(f.b);
    if (linkFirst) {
      delete f.b;
      EXPECT_EQ(f.cx->FakeComponentLink2(), nullptr);
      delete f.cx;
    } else {
      // Here the holder goes first, so freeing the linked component afterwards must not reach back
      // into it.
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

}  // namespace cx_component_fake_links
