// An editor's style given back to its controller, and a controller telling its editors while a
// handler frees one of them.
#include <vector>

#include "dx/editors/dxEditStyles.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

class DxEditStyleSourcesTest : public DxEditorsTest {
 protected:
  TdxInplaceTextEdit* NewEditor() {
    if (!host_) host_ = MakeHost();
    return new TdxInplaceTextEdit(host_);
  }
  TTestContainer* host_ = nullptr;
};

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
  own.SetHotTrack(true);
  EXPECT_TRUE(e->Style()->HotTrack());
}

// Every editor still linked is told once; the freed one is not told after it went.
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
  EXPECT_EQ(told, (std::vector<TObject*>{first, last}));
  EXPECT_EQ(last->Style()->BorderStyle(), xbsFlat);
  EXPECT_EQ(own.LinkCount(), 2);
}

// The default controller named as an editor's own: clearing it again leaves the editor following the
// default controller, and freeing the editor leaves the default controller nothing of it.
TEST_F(DxEditStyleSourcesTest, DefaultControllerNamedAsTheEditorsOwn) {
  TdxEditStyleController* defaults = DefaultEditStyleController();
  ASSERT_NE(defaults, nullptr);
  struct Restore {
    TdxEditStyleController* c;
    ~Restore() {
      c->OnStyleChanged = nullptr;
      c->RestoreDefaults();
    }
  } restore{defaults};
  TdxInplaceTextEdit* e = NewEditor();
  e->SetStyleController(defaults);
  EXPECT_EQ(e->StyleController(), defaults);
  e->SetStyleController(nullptr);
  ASSERT_TRUE(defaults->HasLink(e));
  int told = 0;
  defaults->OnStyleChanged = [&](TObject*, TObject* Link) { told += Link == e; };
  defaults->SetBorderStyle(xbsThick);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(e->Style()->BorderStyle(), xbsThick);

  TdxInplaceTextEdit* freed = NewEditor();
  freed->SetStyleController(defaults);
  delete freed;
  EXPECT_FALSE(defaults->HasLink(freed));
  defaults->SetBorderStyle(xbsSingle);  // tells no freed editor
  EXPECT_EQ(told, 2);
}
