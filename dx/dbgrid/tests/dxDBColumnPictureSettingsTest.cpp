// The picture settings a graphic column and a BLOB column hand their editors: the graphic editor's
// commands as a tool window showing the column's buttons, and the BLOB pop-up's picture drawn with
// the column's transparency.
#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxPopupToolBar.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxDBColumnPictureSettingsTest : public DxDBColumnKindsTest {
 protected:
  // Stores a 16 x 16 red picture with a blue middle into the PIC field of record Id.
  void StoreRedPictureWithBlueMiddle(int Id) {
    std::string hex;
    for (unsigned char byte : BitmapBytes(16, 16, clRed, clBlue)) {
      static const char digits[] = "0123456789ABCDEF";
      hex += digits[byte >> 4];
      hex += digits[byte & 15];
    }
    Execute(("UPDATE KINDS SET PIC = X'" + hex + "' WHERE ID = " + std::to_string(Id)).c_str());
  }
  // The screen point in the middle of the column-1 cell of row Row.
  POINT CellCentre(int Row) {
    RECT r;
    grid->GetCellRect(grid->GetAbsoluteNode(Row), 1, r);
    return grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
};

TEST_F(DxDBColumnPictureSettingsTest, TheGraphicColumnsToolBarSettingsDecideWhatADoubleClickShows) {
  struct Case {
    const char* name;
    bool toolWindow;
  } const cases[] = {{"commands as a menu (the default)", false}, {"a tool window of copy and save", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* column = MakeGrid<TdxDBGridGraphicColumn>(u"PIC");
    // Set on the shown grid: the editor takes them when it opens.
    if (c.toolWindow) {
      column->PopupToolBar()->SetIsPopupMenu(false);
      column->PopupToolBar()->Buttons = TdxPopupToolBarButtons{ptbCopy, ptbSave};
    }
    auto* editor = EditCell<TdxInplaceGraphicEdit>(0);
    ASSERT_NE(editor, nullptr);
    const POINT middle = CellCentre(0);
    SimulateClick(TSimButton::Left, middle);
    SimulateClick(TSimButton::Left, middle);
    Pump();
    TdxPopupToolBar* bar = editor->ToolBar();
    const bool shown = bar->HandleAllocated() && IsWindowVisible(bar->Handle());
    EXPECT_EQ(shown, c.toolWindow);
    if (shown) {
      for (TdxPopupToolBarButton button : {ptbCut, ptbCopy, ptbPaste, ptbDelete, ptbLoad, ptbSave, ptbCustom})
        EXPECT_EQ(bar->Button(button)->Visible(), button == ptbCopy || button == ptbSave) << button;
      EXPECT_EQ(bar->ClientWidth(), 2 * bar->Button(ptbCopy)->Width()) << "two buttons side by side";
    }
    grid->HideEditor();
    kinds->Cancel();
    Pump();
  }
}

TEST_F(DxDBColumnPictureSettingsTest, TheBlobPopUpDrawsThePictureWithTheColumnsTransparency) {
  struct Case {
    const char* name;
    TdxGraphicEditTransparency transparency;
    bool redShows;
  } const cases[] = {{"default: as the picture is", gtDefault, true},
                     {"transparent: its corner colour left out", gtTransparent, false}};
  StoreRedPictureWithBlueMiddle(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* column = MakeGrid<TdxDBGridBlobColumn>(
        u"PIC", [](TdxDBGridBlobColumn* Column) { Column->SetBlobKind(bkPict); });
    column->SetPictureTransparency(c.transparency);
    auto* editor = EditCell<TdxInplaceBlobEdit>(0);
    ASSERT_NE(editor, nullptr);
    SimulateKeyPress(VK_DOWN, 4);  // Alt+Down drops the pop-up down
    Pump();
    TCustomdxBlobPopup* popup = editor->Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->HandleAllocated() && IsWindowVisible(popup->Handle()));
    EXPECT_GT(CountClientPixels(popup->Handle(), popup->ClientRect(), clBlue), 0);
    EXPECT_EQ(CountClientPixels(popup->Handle(), popup->ClientRect(), clRed) > 0, c.redShows);
    SimulateKeyPress(VK_ESCAPE);
    Pump();
    grid->HideEditor();
    kinds->Cancel();
    Pump();
  }
}

}  // namespace
