// The graphic editor on a host that refuses changes (a read-only column or row): every cut, delete
// and paste key keeps the picture; Ctrl+X still copies it, while Shift+Delete, a Delete the host
// takes away, does nothing at all.
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace {

class DxGraphicEditHostRefusalTest : public DxEditorsTest {};

TEST_F(DxGraphicEditHostRefusalTest, RefusingHostKeepsThePictureAgainstEveryKey) {
  struct Case {
    const char* name;
    UINT vk;
    UINT modifiers;
    bool copies;
  };
  const Case cases[] = {{"Ctrl+X", 'X', 2, true},         {"Shift+Del", VK_DELETE, 1, false},
                        {"Delete", VK_DELETE, 0, false},   {"Backspace", VK_BACK, 0, false},
                        {"Ctrl+V", 'V', 2, false},         {"Shift+Ins", VK_INSERT, 1, false}};
  auto* edit = ShowOnNewHost<TdxInplaceGraphicEdit>(
      [](TdxInplaceGraphicEdit* e) { e->SetEditValue(BitmapValue(12, 6, clBlue)); }, RECT{10, 10, 110, 90});
  shownHost_->AllowModify = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Something else on the clipboard: a cut that copies replaces it, a paste would bring it in.
    TPicture other;
    other.Bitmap()->SetSize(30, 30);
    Clipboard()->Assign(&other);
    Key(c.vk, c.modifiers);
    ASSERT_FALSE(PictureIsEmpty(edit->Picture()));
    EXPECT_EQ(edit->Picture()->Width(), 12);
    EXPECT_FALSE(edit->GetModified());
    TPicture onClipboard;
    onClipboard.Assign(Clipboard());
    EXPECT_EQ(onClipboard.Width(), c.copies ? 12 : 30);
  }
}

}  // namespace
