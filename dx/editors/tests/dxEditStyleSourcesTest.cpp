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
