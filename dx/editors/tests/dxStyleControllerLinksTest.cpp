// Links that go away while a controller is telling them: an editor freed by the handler of another
// editor's notice, and the controller freed by its own handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxEditStyles.h"
#include "dx/editors/dxTextEdit.h"

namespace {

int TimesTold(const std::vector<TObject*>& Told, TObject* Link) {
  return static_cast<int>(std::count(Told.begin(), Told.end(), Link));
}

std::unique_ptr<TdxInplaceTextEdit> NewEditor() { return std::make_unique<TdxInplaceTextEdit>(nullptr); }

// A default controller is the run's: what a test changes on it is put back.
class ControllerValuesGuard {
 public:
  explicit ControllerValuesGuard(TdxEditStyleController* Controller) : controller_(Controller) {
    saved_.Assign(Controller);
  }
  ~ControllerValuesGuard() {
    controller_->OnStyleChanged = nullptr;
    controller_->Assign(&saved_);
  }

 private:
  TdxEditStyleController* controller_;
  TdxEditStyleController saved_{nullptr};
};

}  // namespace

// Check editors follow their family's default controller, the others the global one; neither
// default reaches the editors of the other family.
TEST(StyleControllerLinks, EachDefaultControllerRestylesOnlyItsOwnFamily) {
  TdxEditStyleController* global = DefaultEditStyleController();
  TdxEditStyleController* checks = DefaultCheckEditStyleController();
  ControllerValuesGuard keepGlobal(global);
  ControllerValuesGuard keepChecks(checks);
  auto text = NewEditor();
  TdxCheckEdit check(nullptr);
  const TdxEditBorderStyle checkLook = check.Style()->BorderStyle();
  std::vector<TObject*> toldByGlobal, toldByChecks;
  global->OnStyleChanged = [&](TObject*, TObject* Link) { toldByGlobal.push_back(Link); };
  checks->OnStyleChanged = [&](TObject*, TObject* Link) { toldByChecks.push_back(Link); };

  global->SetBorderStyle(xbsThick);
  EXPECT_EQ(text->Style()->BorderStyle(), xbsThick);
  EXPECT_EQ(check.Style()->BorderStyle(), checkLook);
  EXPECT_EQ(TimesTold(toldByGlobal, text.get()), 1);
  EXPECT_EQ(TimesTold(toldByGlobal, &check), 0);

  checks->SetBorderStyle(xbsFlat);
  EXPECT_EQ(check.Style()->BorderStyle(), xbsFlat);
  EXPECT_EQ(text->Style()->BorderStyle(), xbsThick);
  EXPECT_EQ(TimesTold(toldByChecks, &check), 1);
  EXPECT_EQ(TimesTold(toldByChecks, text.get()), 0);
}

// Whichever editor the handler frees, the ones still linked are each told once and the freed one never.
TEST(StyleControllerLinks, EditorFreedByTheHandlerOfAnotherEditorsNotice) {
  struct Case {
    int noticeOf, freed;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{0, 2}}) {
    TdxEditStyleController own(nullptr);
    std::array<std::unique_ptr<TdxInplaceTextEdit>, 3> editors{NewEditor(), NewEditor(), NewEditor()};
    for (auto& e : editors) e->SetStyleController(&own);
    TObject* trigger = editors[c.noticeOf].get();
    TObject* freed = editors[c.freed].get();
    std::vector<TObject*> told;
    own.OnStyleChanged = [&](TObject*, TObject* Link) {
      told.push_back(Link);
      if (Link == trigger) editors[c.freed].reset();
    };

    own.SetBorderStyle(xbsFlat);

    if (c.freed > c.noticeOf) {
      EXPECT_EQ(TimesTold(told, freed), 0) << c.noticeOf << "->" << c.freed;
    }
    for (auto& e : editors) {
      if (!e) continue;
      EXPECT_EQ(TimesTold(told, e.get()), 1) << c.noticeOf << "->" << c.freed;
      EXPECT_EQ(e->Style()->BorderStyle(), xbsFlat);
    }
  }
}

TEST(StyleControllerLinks, ControllerFreedFromItsOwnNotice) {
  auto own = std::make_unique<TdxEditStyleController>(nullptr);
  auto first = NewEditor();
  auto second = NewEditor();
  first->SetStyleController(own.get());
  second->SetStyleController(own.get());
  own->OnStyleChanged = [&](TObject*, TObject*) { own.reset(); };

  own->SetShadow(true);

  EXPECT_EQ(own, nullptr);
  EXPECT_EQ(first->StyleController(), nullptr);
  EXPECT_EQ(second->StyleController(), nullptr);
}
