// The picture commands' menus, of the graphic editor and of the BLOB picture pop-up, show each
// command with the picture of its tool; the graphic editor's custom command with its own glyph.

#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxPopupToolBar.h"
#include "dx/editors/tests/dxBlobEditTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Menus.h"

namespace {

// The commands of a menu's items (their pictures' indexes), separators left out.
std::vector<int> CommandPictures(TPopupMenu* Menu) {
  std::vector<int> indexes;
  for (int i = 0; i < Menu->Items()->Count(); ++i)
    if (!Menu->Items()->Items(i)->IsLine()) indexes.push_back(Menu->Items()->Items(i)->ImageIndex());
  return indexes;
}

}  // namespace

TEST_F(DxEditorsTest, GraphicEditorsCommandMenuShowsTheToolPictures) {
  auto* edit = ShowOnNewHost<TdxInplaceGraphicEdit>([](TdxInplaceGraphicEdit* Edit) {
    Edit->SetEditValue(BitmapValue(12, 6, clBlue));
    Edit->PopupToolBar()->Buttons =
        TdxPopupToolBarButtons{ptbCut, ptbCopy, ptbPaste, ptbDelete, ptbLoad, ptbSave, ptbCustom};
    Edit->PopupToolBar()->CustomButtonCaption = u"Stamp";
  });
  TPopupMenu* menu = edit->PrepareCommandMenu();
  EXPECT_EQ(menu->Images(), dxToolImages());
  // Cut, copy, paste, delete, load, save, and the custom command without a picture of the list.
  EXPECT_EQ(CommandPictures(menu), (std::vector<int>{0, 1, 2, 3, 4, 5, -1}));
  TMenuItem* custom = menu->Items()->Items(menu->Items()->Count() - 1);
  EXPECT_FALSE(custom->HasBitmap()) << "no glyph given";

  TBitmap glyph;
  glyph.SetSize(16, 16);
  edit->PopupToolBar()->SetCustomButtonGlyph(&glyph);
  menu = edit->PrepareCommandMenu();
  ASSERT_TRUE(custom->HasBitmap());
  EXPECT_EQ(custom->Bitmap()->Width(), 16);
  EXPECT_TRUE(custom->Bitmap()->Transparent());

  edit->PopupToolBar()->SetCustomButtonGlyph(nullptr);
  menu = edit->PrepareCommandMenu();
  EXPECT_FALSE(custom->HasBitmap()) << "a glyph taken away leaves the item";
}

TEST_F(DxBlobEditTest, PicturePopupsMenuShowsTheToolPictures) {
  TdxInplaceBlobEdit* edit = MakeEditor(bekPict, BitmapValue(20, 10, clRed));
  TCustomdxBlobPopup* popup = Open(edit);
  TPopupMenu* menu = popup->PrepareContextMenu();
  EXPECT_EQ(menu->Images(), dxToolImages());
  EXPECT_EQ(CommandPictures(menu), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  Key(VK_ESCAPE);

  edit->SetBlobKind(bekMemo);
  popup = Open(edit);
  menu = popup->PrepareContextMenu();
  for (int index : CommandPictures(menu)) EXPECT_EQ(index, -1) << "the memo's commands have no pictures";
  Key(VK_ESCAPE);
}
