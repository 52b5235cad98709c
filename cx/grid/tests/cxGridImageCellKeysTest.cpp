// Keys in a table view's image cell, an editor without an edit field, with the cell's editor closed
// and open: the arrows move between cells and records while it is closed; while it is open Up and
// Down leave it for the next record, the plain Delete key (a text editor's) deletes no record,
// Shift+Delete cuts the picture and Esc brings it back, and the record keeps what was posted.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxImage.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Graphic.h"

namespace {

class CxGridImageCellKeysTest : public CxShownTableTest {
 protected:
  void SetUp() override {
    CxShownTableTest::SetUp();
    ShowTable(3, {{u"a", u"", u"x"}, {u"b", u"", u"y"}, {u"c", u"", u"z"}});
    image_ = view_->Columns(1);
    view_->DataController()->ChangeValueTypeClass(image_->Index(), TcxVariantValueType::Class());
    image_->SetPropertiesClass(TcxImageProperties::StaticClass());
    view_->OptionsData()->SetDeletingConfirmation(false);
    TPicture picture;
    TBitmap bitmap;
    bitmap.SetSize(8, 8);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(RECT{0, 0, 8, 8});
    picture.Assign(&bitmap);
    redPicture_ = VarFromAnsiString(cxPictureToValue(&picture));
    view_->DataController()->SetValue(0, image_->Index(), redPicture_);
    view_->DataController()->ChangeFocusedRowIndex(0);
    image_->SetFocused(true);
    Pump();
  }
  TcxCustomImage* OpenImage() {
    return dynamic_cast<TcxCustomImage*>(Controller()->EditingController()->Edit());
  }
  bool Editing() { return Controller()->EditingController()->IsEditing(); }
  Variant ImageValue(int ARecord) {
    Variant value;
    view_->DataController()->GetValue(ARecord, image_->Index(), value);
    return value;
  }
  TcxCustomGridTableItem* FocusedItem() { return Controller()->FocusedItem(); }

  TcxGridColumn* image_ = nullptr;
  Variant redPicture_;
};

TEST_F(CxGridImageCellKeysTest, ArrowsMoveBetweenCellsAndRecordsWhileTheEditorIsClosed) {
  ASSERT_FALSE(Editing());
  Key(VK_RIGHT);
  EXPECT_EQ(FocusedItem(), view_->Columns(2));
  Key(VK_LEFT);
  EXPECT_EQ(FocusedItem(), image_);
  Key(VK_DOWN);
  EXPECT_EQ(FocusedRecord(), 1);
  EXPECT_EQ(FocusedItem(), image_);
  EXPECT_FALSE(Editing());
}

TEST_F(CxGridImageCellKeysTest, UpAndDownLeaveTheOpenEditorForTheNextRecord) {
  Key(VK_RETURN);
  ASSERT_TRUE(Editing());
  ASSERT_NE(OpenImage(), nullptr);
  Key(VK_DOWN);
  EXPECT_EQ(FocusedRecord(), 1);
  Key(VK_UP);
  EXPECT_EQ(FocusedRecord(), 0);
  EXPECT_TRUE(ImageValue(0) == redPicture_) << "moving through the records changes no picture";
}

TEST_F(CxGridImageCellKeysTest, PlainDeleteInTheOpenEditorDeletesNoRecord) {
  Key(VK_RETURN);
  ASSERT_NE(OpenImage(), nullptr);
  Key(VK_DELETE);
  EXPECT_EQ(view_->DataController()->GetRecordCount(), 3);
  EXPECT_TRUE(ImageValue(0) == redPicture_);
  Key(VK_ESCAPE);
  Key(VK_DELETE);
  EXPECT_EQ(view_->DataController()->GetRecordCount(), 2) << "with the editor closed Delete deletes the record";
}

TEST_F(CxGridImageCellKeysTest, ShiftDeleteCutsAndEscBringsThePictureBack) {
  Key(VK_RETURN);
  TcxCustomImage* edit = OpenImage();
  ASSERT_NE(edit, nullptr);
  Key(VK_DELETE, 1);  // Shift
  EXPECT_EQ(edit->Picture()->Graphic(), nullptr) << "the picture is cut";
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  Key(VK_ESCAPE);
  EXPECT_FALSE(Editing());
  EXPECT_TRUE(ImageValue(0) == redPicture_) << "Esc keeps the record's picture";

  Key(VK_RETURN);
  ASSERT_NE(OpenImage(), nullptr);
  Key(VK_DELETE, 1);
  Key(VK_DOWN);
  EXPECT_EQ(FocusedRecord(), 1);
  EXPECT_TRUE(VarIsNull(ImageValue(0)) || ImageValue(0).AsAnsiString().empty()) << "leaving posts the cut";
}

}  // namespace
