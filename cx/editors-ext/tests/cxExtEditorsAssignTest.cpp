// Assign between the BLOB edit's and the image combo box's properties copies every stored setting
// (an edit given the copy writes the same form text as the original) and the picture event.
#include <functional>
#include <memory>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors/tests/cxFormOrderCheck.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_ext_editors_assign_test {

class CxExtEditorsAssignTest : public CxControlsTest {
 protected:
  // The form text of a form holding one edit named "Edit" whose properties are AFill's, given
  // directly or through Assign from another edit's.
  template <class T>
  static String TextWith(const std::function<void(T*)>& AFill, bool AAssigned) {
    TForm form(nullptr);
    form.SetName(u"AssignForm");
    T* edit = NamedEdit<T>(&form);
    if (AAssigned) {
      auto source = std::make_unique<T>(nullptr);
      AFill(source.get());
      edit->ActiveProperties()->Assign(source->ActiveProperties());
    } else {
      AFill(edit);
    }
    return FormText(&form);
  }
  template <class T>
  static void ExpectAssignCopiesAll(const std::function<void(T*)>& AFill) {
    const String given = TextWith<T>(AFill, false);
    EXPECT_NE(TextWith<T>([](T*) {}, false), given) << "the settings are stored";
    EXPECT_EQ(given, TextWith<T>(AFill, true));
  }
};

TEST_F(CxExtEditorsAssignTest, BlobSettingsAndPictureEvent) {
  ExpectAssignCopiesAll<TcxBlobEdit>([](TcxBlobEdit* e) {
    TcxCustomBlobEditProperties* p = e->ActiveProperties();
    p->SetBlobEditKind(bekPict);
    p->SetBlobPaintStyle(bpsText);
    p->SetAlwaysSaveData(false);
    p->SetMemoAutoReplace(true);
    p->SetMemoCharCase(ecUpperCase);
    p->SetMemoMaxLength(12);
    p->SetMemoOEMConvert(true);
    p->SetMemoScrollBars(ssVertical);
    p->SetMemoWantReturns(false);
    p->SetMemoWantTabs(false);
    p->SetMemoWordWrap(false);
    p->SetPictureAutoSize(false);
    p->SetPictureFilter(u"Pictures|*.bmp");
    p->SetPictureGraphicClassName(u"TBitmap");
    p->SetPictureTransparency(gtTransparent);
    p->SetPopupHeight(321);
    p->SetPopupWidth(234);
    p->SetShowExPopupItems(false);
    p->SetShowPicturePopup(false);
    p->SetImmediatePost(true);
    p->SetReadOnly(true);
  });

  TcxBlobEditProperties source(nullptr), target(nullptr);
  source.OnAssignPicture = [](TObject*, TPicture*) {};
  target.Assign(&source);
  EXPECT_TRUE(static_cast<bool>(target.OnAssignPicture));
}

TEST_F(CxExtEditorsAssignTest, ImageComboItemsAndLayout) {
  ExpectAssignCopiesAll<TcxImageComboBox>([](TcxImageComboBox* e) {
    TcxCustomImageComboBoxProperties* p = e->ActiveProperties();
    p->Items()->Add(u"first \U0001F600", u"A", 0);
    p->Items()->Add(u"second", 2.5, 4);
    p->SetImageAlign(iaRight);
    p->SetMultiLineText(true);
    p->SetShowDescriptions(false);
    p->SetDefaultDescription(u"none");
    p->SetDefaultImageIndex(3);
    p->SetDropDownRows(4);
  });
}

}  // namespace cx_ext_editors_assign_test
