// A click on an in-place link editor starts the link only when the button is released over it: a
// press dragged off the editor starts nothing.
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace linkrelease {

class LinkReleaseTest : public DxEditorsTest {
 protected:
  TdxInplaceHyperLinkEdit* ShowLink() {
    auto* edit = ShowOnNewHost<TdxInplaceHyperLinkEdit>(
        [](TdxInplaceHyperLinkEdit* e) { e->SetEditValue(Variant(Utf8ToString("https://example.org"))); });
    edit->OnStartLink = [this](TObject*) { ++starts_; };
    clock_->Advance(1000);
    return edit;
  }
  int starts_ = 0;
};

TEST_F(LinkReleaseTest, ReleaseOverTheEditorStartsOnce) {
  auto* edit = ShowLink();
  SimulateClick(TSimButton::Left, At(edit, 20, edit->Height() / 2));
  Pump();
  EXPECT_EQ(starts_, 1);
}

TEST_F(LinkReleaseTest, PressDraggedOffTheEditorStartsNothing) {
  auto* edit = ShowLink();
  SimulateMouseDown(TSimButton::Left, At(edit, 20, edit->Height() / 2));
  Pump();
  SimulateMouseMove(At(edit, 20, edit->Height() + 40));
  Pump();
  SimulateMouseUp(TSimButton::Left, At(edit, 20, edit->Height() + 40));
  Pump();
  EXPECT_EQ(starts_, 0);
}

}  // namespace linkrelease
