// A form freed with a style controller and the editors linked to it: the form frees its
// components from the last one, so editors made after their controller go first, while the
// controller is already marked as being destroyed.
#include <set>

#include "dx/editors/dxEditStyles.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

std::set<const TObject*> g_liveLifetimeEdits;

class TLifetimeEdit : public TdxInplaceTextEdit {
 public:
  explicit TLifetimeEdit(TComponent* AOwner) : TdxInplaceTextEdit(AOwner) { g_liveLifetimeEdits.insert(this); }
  ~TLifetimeEdit() override { g_liveLifetimeEdits.erase(this); }
};

// Counts, when it goes, the links that name editors already freed.
class TLinkCheckingController : public TdxEditStyleController {
 public:
  explicit TLinkCheckingController(TComponent* AOwner, int& DeadLinks)
      : TdxEditStyleController(AOwner), deadLinks_(DeadLinks) {}
  ~TLinkCheckingController() override {
    for (int i = 0; i < LinkCount(); ++i)
      if (!g_liveLifetimeEdits.contains(LinkAt(i))) ++deadLinks_;
  }

 private:
  int& deadLinks_;
};

class DxStyleControllerLifetimeTest : public DxEditorsTest {};

TEST_F(DxStyleControllerLifetimeTest, FreeingTheFormLeavesTheControllerNoFreedEditor) {
  for (bool ownedByHost : {false, true}) {
    SCOPED_TRACE(ownedByHost ? "editors owned by their host" : "editors owned by the form");
    // The controller comes first, so the form frees the editors (or their host) before it.
    TForm* form = MakeForm();
    int deadLinks = 0;
    auto* controller = new TLinkCheckingController(form, deadLinks);
    auto* host = new TTestContainer(form);
    host->SetParent(form);
    host->SetBounds(10, 10, 300, 200);
    controller->SetBorderStyle(xbsFlat);
    for (int i = 0; i < 2; ++i) {
      auto* edit = new TLifetimeEdit(ownedByHost ? static_cast<TComponent*>(host) : form);
      edit->SetParent(host);
      edit->SetStyleController(controller);
      ASSERT_EQ(edit->Style()->BorderStyle(), xbsFlat);
    }
    ASSERT_EQ(controller->LinkCount(), 2);
    form->Show();
    Pump();
    std::erase(forms_, form);
    delete form;
    EXPECT_EQ(deadLinks, 0);
    EXPECT_TRUE(g_liveLifetimeEdits.empty());
  }
}

}  // namespace
