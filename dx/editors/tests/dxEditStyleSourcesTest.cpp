// Where an editor's style values come from (its own style, its controller, the default controller),
// and which editors a controller change reaches, with controllers and editors freed in each order.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dx/editors/dxEditStyles.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace dxstyle_sources {

// The seven effective values of a style, in one line.
std::string Values(const TdxEditStyle* S) {
  std::string e;
  for (TdxEditEdge edge : {edgLeft, edgTop, edgRight, edgBottom}) e += S->Edges().Contains(edge) ? "1" : "0";
  return "color=" + std::to_string(S->BorderColor()) + " border=" + std::to_string(int(S->BorderStyle())) +
         " button=" + std::to_string(int(S->ButtonStyle())) +
         " transp=" + std::to_string(int(S->ButtonTransparence())) + " edges=" + e +
         " hot=" + std::to_string(S->HotTrack()) + " shadow=" + std::to_string(S->Shadow());
}

// A controller whose seven values all differ from the constants.
void MakeDistinct(TdxEditStyleController* C) {
  C->SetBorderColor(clRed);
  C->SetBorderStyle(xbsFlat);
  C->SetButtonStyle(btsHotFlat);
  C->SetButtonTransparence(ebtAlways);
  C->SetEdges(TdxEditEdges{edgTop});
  C->SetHotTrack(true);
  C->SetShadow(true);
}

std::string DistinctValues() {
  return "color=" + std::to_string(clRed) + " border=3 button=4 transp=2 edges=0100 hot=1 shadow=1";
}

// The links a controller reports through OnStyleChanged, in order, for the scope; the handler is
// cleared at the end because the default controller outlives the test.
class LinkLog {
 public:
  explicit LinkLog(TdxStyleController* C) : c_(C) {
    c_->OnStyleChanged = [this](TObject* Sender, TObject* Link) {
      EXPECT_EQ(Sender, c_);
      links.push_back(Link);
    };
  }
  ~LinkLog() { c_->OnStyleChanged = nullptr; }
  LinkLog(const LinkLog&) = delete;
  LinkLog& operator=(const LinkLog&) = delete;
  int CountOf(TObject* Link) const { return static_cast<int>(std::count(links.begin(), links.end(), Link)); }
  std::vector<TObject*> links;

 private:
  TdxStyleController* c_;
};

// Puts the default controller's values back after a test changed them.
struct DefaultControllerRestorer {
  ~DefaultControllerRestorer() {
    if (DefaultEditStyleController()) DefaultEditStyleController()->RestoreDefaults();
  }
};

}  // namespace dxstyle_sources

using namespace dxstyle_sources;

class DxEditStyleSourcesTest : public DxEditorsTest {
 protected:
  TdxInplaceTextEdit* NewEditor() {
    if (!host_) host_ = MakeHost();
    return new TdxInplaceTextEdit(host_);
  }
  TTestContainer* host_ = nullptr;
  DefaultControllerRestorer restorer_;
};

TEST_F(DxEditStyleSourcesTest, EachValueComesFromTheFirstSourceThatHasIt) {
  const std::string constants = "color=" + std::to_string(clWindowFrame) +
                                " border=4 button=0 transp=0 edges=1111 hot=0 shadow=0";
  TdxInplaceTextEdit* plain = NewEditor();
  EXPECT_EQ(Values(plain->Style()), constants);
  EXPECT_TRUE(plain->Style()->AssignedValues().Empty());

  // The default controller's values reach an editor without a controller of its own...
  MakeDistinct(DefaultEditStyleController());
  EXPECT_EQ(Values(plain->Style()), DistinctValues());

  // ...but an own controller wins over it, even with the constants' values.
  TdxEditStyleController own(nullptr);
  TdxInplaceTextEdit* linked = NewEditor();
  linked->SetStyleController(&own);
  EXPECT_EQ(Values(linked->Style()), constants);

  // A value set on the style wins over both, also when it equals what the source gives.
  linked->Style()->SetBorderStyle(xbs3D);
  EXPECT_TRUE(linked->Style()->AssignedValues().Contains(svBorderStyle));
  own.SetBorderStyle(xbsNone);
  EXPECT_EQ(linked->Style()->BorderStyle(), xbs3D);
  EXPECT_EQ(linked->Style()->ButtonStyle(), btsDefault);
  own.SetButtonStyle(btsSimple);
  EXPECT_EQ(linked->Style()->ButtonStyle(), btsSimple);

  // The controller cleared: the default controller's values again.
  linked->SetStyleController(nullptr);
  EXPECT_EQ(linked->Style()->ButtonStyle(), btsHotFlat);
  EXPECT_EQ(linked->Style()->BorderStyle(), xbs3D);
}

TEST_F(DxEditStyleSourcesTest, DefaultControllerRestylesOnlyEditorsWithoutAControllerOfTheirOwn) {
  TdxInplaceTextEdit* a = NewEditor();
  TdxInplaceTextEdit* b = NewEditor();
  TdxInplaceTextEdit* c = NewEditor();
  TdxEditStyleController own(nullptr);
  b->SetStyleController(&own);
  LinkLog defaults(DefaultEditStyleController());
  LinkLog owns(&own);

  DefaultEditStyleController()->SetBorderStyle(xbsSingle);
  EXPECT_EQ(defaults.CountOf(a), 1);
  EXPECT_EQ(defaults.CountOf(b), 0);
  EXPECT_EQ(defaults.CountOf(c), 1);
  EXPECT_TRUE(owns.links.empty());
  EXPECT_EQ(a->Style()->BorderStyle(), xbsSingle);
  EXPECT_EQ(b->Style()->BorderStyle(), xbs3D);

  // Setting the same value again tells nobody.
  defaults.links.clear();
  DefaultEditStyleController()->SetBorderStyle(xbsSingle);
  EXPECT_TRUE(defaults.links.empty());

  // The own controller's change reaches its one editor, once.
  own.SetHotTrack(true);
  EXPECT_EQ(owns.links, std::vector<TObject*>{b});
  EXPECT_TRUE(defaults.links.empty());
}

TEST_F(DxEditStyleSourcesTest, LinkingAControllerTellsItsHandlerAtOnce) {
  TdxInplaceTextEdit* e = NewEditor();
  TdxEditStyleController own(nullptr);
  own.SetBorderStyle(xbsThick);
  LinkLog log(&own);
  e->SetStyleController(&own);
  EXPECT_EQ(log.links, std::vector<TObject*>{e});
  EXPECT_EQ(e->Style()->BorderStyle(), xbsThick);
  EXPECT_TRUE(own.HasLink(e));
  // The same controller again changes nothing and tells nobody.
  e->SetStyleController(&own);
  EXPECT_EQ(log.links.size(), 1u);
  // Moving to another controller unlinks it from the first.
  TdxEditStyleController other(nullptr);
  e->SetStyleController(&other);
  EXPECT_FALSE(own.HasLink(e));
  EXPECT_TRUE(other.HasLink(e));
}

TEST_F(DxEditStyleSourcesTest, AssignLeavesAllSevenAssignedWithTheSourcesEffectiveValues) {
  TdxEditStyleController own(nullptr);
  MakeDistinct(&own);
  TdxInplaceTextEdit* source = NewEditor();
  source->SetStyleController(&own);
  TdxInplaceTextEdit* target = NewEditor();
  ASSERT_TRUE(source->Style()->AssignedValues().Empty());

  target->SetStyle(source->Style());
  EXPECT_EQ(target->Style()->AssignedValues(),
            (TdxEditStyleValues{svBorderColor, svBorderStyle, svButtonStyle, svButtonTransparence, svEdges,
                                svHotTrack, svShadow}));
  EXPECT_EQ(Values(target->Style()), Values(source->Style()));
  // Assigned values no longer follow any controller.
  DefaultEditStyleController()->SetShadow(false);
  own.SetShadow(false);
  EXPECT_TRUE(target->Style()->Shadow());
}

TEST_F(DxEditStyleSourcesTest, RestoreDefaultsGivesTheEditorBackToItsController) {
  TdxEditStyleController own(nullptr);
  own.SetBorderStyle(xbsFlat);
  TdxInplaceTextEdit* e = NewEditor();
  e->SetStyleController(&own);
  e->Style()->SetBorderStyle(xbsNone);
  e->Style()->SetHotTrack(true);
  e->Style()->RestoreDefaults();
  EXPECT_TRUE(e->Style()->AssignedValues().Empty());
  EXPECT_EQ(e->Style()->BorderStyle(), xbsFlat);
  EXPECT_FALSE(e->Style()->HotTrack());
}

TEST_F(DxEditStyleSourcesTest, UpdateBracketsAssignAndRestoreTellEachEditorOnce) {
  TdxEditStyleController own(nullptr);
  TdxInplaceTextEdit* e = NewEditor();
  e->SetStyleController(&own);
  LinkLog log(&own);

  own.BeginUpdate();
  own.BeginUpdate();
  own.SetBorderStyle(xbsFlat);
  own.SetShadow(true);
  own.EndUpdate();
  EXPECT_TRUE(log.links.empty());
  own.EndUpdate();
  EXPECT_EQ(log.links, std::vector<TObject*>{e});

  log.links.clear();
  TdxEditStyleController source(nullptr);
  MakeDistinct(&source);
  own.Assign(&source);
  EXPECT_EQ(log.links, std::vector<TObject*>{e});
  EXPECT_EQ(Values(e->Style()), DistinctValues());
  EXPECT_EQ(own.BorderColor(), clRed);
  EXPECT_EQ(own.Edges(), TdxEditEdges{edgTop});

  log.links.clear();
  own.RestoreDefaults();
  EXPECT_EQ(log.links, std::vector<TObject*>{e});
  EXPECT_EQ(e->Style()->BorderStyle(), xbs3D);
  EXPECT_EQ(e->Style()->Edges(), dxAllEdges);
}

TEST_F(DxEditStyleSourcesTest, ControllerAndEditorsFreedInEachOrder) {
  for (bool controllerFirst : {true, false}) {
    SCOPED_TRACE(controllerFirst ? "controller freed first" : "editor freed first");
    auto own = std::make_unique<TdxEditStyleController>(nullptr);
    own->SetBorderStyle(xbsThick);
    TdxInplaceTextEdit* e = NewEditor();
    e->SetStyleController(own.get());
    if (controllerFirst) {
      own.reset();
      EXPECT_EQ(e->StyleController(), nullptr);
      EXPECT_EQ(e->Style()->BorderStyle(), xbs3D);  // from the default controller again
      DefaultEditStyleController()->SetBorderStyle(xbsSingle);
      EXPECT_EQ(e->Style()->BorderStyle(), xbsSingle);
      DefaultEditStyleController()->RestoreDefaults();
      delete e;
    } else {
      delete e;
      EXPECT_FALSE(own->HasLink(e));
      own->SetBorderStyle(xbsFlat);  // reaches no freed editor
      EXPECT_EQ(own->LinkCount(), 0);
    }
  }
}

// A handler that frees a linked editor while the controller is telling its editors.
TEST_F(DxEditStyleSourcesTest, EditorFreedByTheStyleChangedHandler) {
  TdxEditStyleController own(nullptr);
  TdxInplaceTextEdit* first = NewEditor();
  TdxInplaceTextEdit* doomed = NewEditor();
  TdxInplaceTextEdit* last = NewEditor();
  for (auto* e : {first, doomed, last}) e->SetStyleController(&own);
  std::vector<TObject*> told;
  own.OnStyleChanged = [&](TObject*, TObject* Link) {
    told.push_back(Link);
    if (Link == first && doomed) {
      delete doomed;
      doomed = nullptr;
    }
  };
  own.SetBorderStyle(xbsFlat);
  own.OnStyleChanged = nullptr;
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], first);
  EXPECT_EQ(told[1], last);
  EXPECT_EQ(last->Style()->BorderStyle(), xbsFlat);
}
