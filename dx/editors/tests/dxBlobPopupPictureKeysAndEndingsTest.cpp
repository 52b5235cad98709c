// The BLOB pop-up's picture under the clipboard keys, editable and read-only, and the pop-up ended
// by another form of the program activated.
#include <string>
#include <vector>

#include "dx/editors/tests/dxBlobEditTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/PictureValues.h"

namespace blob_popup_keys {

// Opens a red picture in the pop-up and reads three places back as plain colours: the pop-up's own
// picture, the clipboard and the editor's stored value. OpenRedPicture must run before
// StoredColour, which reads the editor through edit_, null until then.
class BlobPictureKeys : public DxBlobEditTest {
 protected:
  TCustomdxBlobPopup* OpenRedPicture(bool ReadOnly) {
    edit_ = MakeEditor(bekPict, BitmapValue(40, 30, clRed));
    edit_->PictureAutoSize = false;
    // Set before the pop-up is opened, so the pop-up starts out read-only or editable rather than
    // changing while it is shown.
    edit_->SetReadOnly(ReadOnly);
    return Open(edit_);
  }
  static void ClipboardHolds(TColor Colour) {
    TPicture p;
    LoadPictureFromVariant(&p, nullptr, BitmapValue(20, 10, Colour));
    Clipboard()->Assign(&p);
  }
  // One pixel stands for the whole picture, which works because the test bitmaps are of a single
  // colour and larger than 5 by 5. An empty picture has no pixel to read, so it answers clNone, a
  // result no filled test picture gives.
  static TColor ColourOf(TPicture* P) {
    if (PictureIsEmpty(P)) return clNone;
    return P->Bitmap()->Canvas()->Pixels(5, 5);
  }
  static TColor ClipboardColour() {
    TPicture p;
    p.Assign(Clipboard());
    return ColourOf(&p);
  }
  // The colour of the stored value's picture, clNone for an empty value.
  TColor StoredColour() {
    if (BlobValueIsEmpty(edit_->BlobValue())) return clNone;
    TPicture p;
    LoadPictureFromVariant(&p, nullptr, edit_->BlobValue());
    return ColourOf(&p);
  }
  TdxInplaceBlobEdit* edit_ = nullptr;
};

// One key and its expected effect. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores. In modifiers, 1 is Shift and 2 is Ctrl.
struct PictureKey {
  const char* name;
  UINT vk;
  UINT modifiers;
  TColor after;  // the picture after the key, on an editable pop-up (clNone: empty)
  bool copies;
};

const std::vector<PictureKey> kPictureKeys{
    {"CtrlC", 'C', 2, clRed, true},   {"CtrlInsert", VK_INSERT, 2, clRed, true},
    {"CtrlX", 'X', 2, clNone, true},  {"ShiftDelete", VK_DELETE, 1, clNone, true},
    {"CtrlV", 'V', 2, clBlue, false}, {"ShiftInsert", VK_INSERT, 1, clBlue, false},
};

class BlobPictureKeyCases : public BlobPictureKeys, public ::testing::WithParamInterface<PictureKey> {};

TEST_P(BlobPictureKeyCases, AnEditablePictureTakesTheKeyAndEnterStoresIt) {
  const PictureKey& k = GetParam();
  TCustomdxBlobPopup* popup = OpenRedPicture(false);
  // Blue on the clipboard against red in the pop-up tells the outcomes apart: a copy or cut turns
  // the clipboard red, a paste turns the picture blue.
  ClipboardHolds(clBlue);
  Key(k.vk, k.modifiers);
  ASSERT_TRUE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(ColourOf(popup->Picture()), k.after);
  EXPECT_EQ(ClipboardColour(), k.copies ? clRed : clBlue);
  // Ctrl+X leaves clNone, so OK is enabled and Enter stores an empty value. Ctrl+C leaves clRed:
  // OK stays disabled, Enter still closes the pop-up, and the editor is not marked as modified.
  const bool changed = k.after != clRed;
  EXPECT_EQ(popup->OkEnabled(), changed);
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(StoredColour(), k.after);
  EXPECT_EQ(edit_->GetModified(), changed);
}

TEST_P(BlobPictureKeyCases, AReadOnlyPictureIsNeverChangedAndStillCopies) {
  const PictureKey& k = GetParam();
  TCustomdxBlobPopup* popup = OpenRedPicture(true);
  ClipboardHolds(clBlue);
  Key(k.vk, k.modifiers);
  // Checked for the pasting keys too: after Ctrl+V the picture is still red and the clipboard
  // still blue.
  EXPECT_EQ(ColourOf(popup->Picture()), clRed);
  // A cut of a picture that may not change copies it, as the editor's Ctrl+X does.
  EXPECT_EQ(ClipboardColour(), k.copies ? clRed : clBlue);
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(StoredColour(), clRed);
  EXPECT_FALSE(edit_->GetModified());
}

INSTANTIATE_TEST_SUITE_P(Keys, BlobPictureKeyCases, ::testing::ValuesIn(kPictureKeys),
                         [](const auto& info) { return std::string(info.param.name); });

class BlobPopupEnded : public DxBlobEditTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BlobPopupEnded, AnotherFormActivatedClosesThePopupAndKeepsTheTextOnlyWhenAlwaysSaving) {
  auto* edit = MakeEditor();
  edit->AlwaysSaveText = GetParam();
  TCustomdxBlobPopup* popup = Open(edit);
  // Ctrl+End puts the caret behind "note", so the typed letter makes "notes" and the stored value
  // shows whether the edit was kept.
  Key(VK_END, 2);
  Type("s");
  TForm* other = MakeForm(600, 400, 200, 150);
  other->Show();
  Pump();
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  // The editor's own flag must fall together with the window, though the closing came from another
  // form and not from a key or button of the pop-up.
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(StringToUtf8(edit->BlobValue().AsString()), GetParam() ? "notes" : "note");
}

INSTANTIATE_TEST_SUITE_P(AlwaysSaveText, BlobPopupEnded, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace blob_popup_keys
