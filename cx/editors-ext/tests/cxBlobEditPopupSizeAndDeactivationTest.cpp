// The BLOB edit's popup: a picture sized to the picture when PictureAutoSize is on, to the popup
// settings when it is off; a memo popup closed because the user switched to another program keeps
// the change only while AlwaysSaveData is on.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_blob_edit_popup_size_and_deactivation_test {

class CxBlobEditPopupTest : public CxControlsTest {
 protected:
  TcxBlobEdit* ShownBlob() {
    TForm* form = MakeForm(100, 100, 600, 500);
    auto* blob = PlacedEdit<TcxBlobEdit>(form);
    ShowFocused(form, blob);
    return blob;
  }
};

TEST_F(CxBlobEditPopupTest, PicturePopupFollowsThePictureOnlyWithPictureAutoSize) {
  for (bool autoSize : {true, false}) {
    SCOPED_TRACE(autoSize ? "auto size" : "popup settings");
    TcxBlobEdit* blob = ShownBlob();
    blob->ActiveProperties()->SetBlobEditKind(bekPict);
    blob->ActiveProperties()->SetPictureAutoSize(autoSize);
    TPicture picture;
    picture.Bitmap()->SetSize(300, 220);  // above the popup's least size
    blob->SetEditValue(VarFromAnsiString(cxPictureToValue(&picture)));
    Key(VK_F4);
    ASSERT_TRUE(blob->DroppedDown());
    TcxCustomEdit* image = blob->PopupEditor();
    ASSERT_NE(nullptr, image);
    if (autoSize) {
      EXPECT_EQ(304, image->Width());
      EXPECT_EQ(224, image->Height());
    } else {
      EXPECT_LT(image->Width(), 300) << "the popup's own width of 250";
    }
    Key(VK_ESCAPE);
    EXPECT_FALSE(blob->DroppedDown());
  }
}

TEST_F(CxBlobEditPopupTest, MemoClosedBySwitchingProgramsKeepsTheChangeOnlyWhenAlwaysSaving) {
  for (bool alwaysSave : {true, false}) {
    SCOPED_TRACE(alwaysSave ? "always saving" : "saving on OK only");
    TcxBlobEdit* blob = ShownBlob();
    blob->ActiveProperties()->SetBlobEditKind(bekMemo);
    blob->ActiveProperties()->SetAlwaysSaveData(alwaysSave);
    blob->SetEditValue(u"memo");
    Key(VK_F4);
    ASSERT_TRUE(blob->DroppedDown());
    Key(VK_END);
    SimulateText(u"!");
    Pump();

    SetApplicationActive(false);
    Pump();
    SetApplicationActive(true);
    Pump();

    EXPECT_FALSE(blob->DroppedDown());
    EXPECT_EQ(Variant(alwaysSave ? u"memo!" : u"memo"), blob->EditValue());
  }
}

}  // namespace cx_blob_edit_popup_size_and_deactivation_test
