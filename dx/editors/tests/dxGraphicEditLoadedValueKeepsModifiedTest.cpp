// The graphic editor loading a cell's value: no change of the user's, so Modified stays as it was,
// and an empty value leaves no picture to post.
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"

class DxGraphicEditLoadedValueTest : public DxEditorsTest {};

TEST_F(DxGraphicEditLoadedValueTest, LoadingAValueIsNoChangeAndKeepsModified) {
  int changes = 0;
  TdxInplaceGraphicEdit* edit = ShowOnNewHost<TdxInplaceGraphicEdit>(
      [&changes](TdxInplaceGraphicEdit* e) {
        e->SetEditValue(BitmapValue(20, 10, clRed));
        e->OnChange = [&changes](TObject*) { ++changes; };
      },
      RECT{10, 10, 160, 50});
  edit->SetModified(true);
  edit->SetEditValue(BitmapValue(5, 5, clLime));
  EXPECT_TRUE(edit->GetModified());
  EXPECT_EQ(edit->Picture()->Width(), 5);
  edit->SetModified(false);
  edit->SetEditValue(VarFromAnsiString(AnsiString()));
  EXPECT_FALSE(edit->GetModified());
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(PictureIsEmpty(edit->Picture()));
  Variant v;
  edit->GetEditingValue(v);
  EXPECT_EQ(v.AsInteger(), 0);
}
