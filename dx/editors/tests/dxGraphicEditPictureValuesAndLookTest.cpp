// Picture cell values as BLOB fields hold them (with or without the 8-byte graphic header), and the
// graphic editor that shows them: its fit and centring set on the shown editor, the changes it
// reports, and its clipboard keys on an editable and a read-only editor.
#include <cstdint>
#include <cstring>

#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace {
// Builds the 8-byte header field by field in the machine's byte order: two bytes of count, two of
// type, four of size. The defaults make a header that the loader accepts when Size equals the
// number of bytes behind it.
AnsiString GraphicValueHeader(std::int32_t Size, Word Count = 1, Word Type = 0x0100) {
  char h[8];
  std::memcpy(h, &Count, 2);
  std::memcpy(h + 2, &Type, 2);
  std::memcpy(h + 4, &Size, 4);
  // The length is passed because the bytes contain zeros, at which a zero-terminated copy would
  // stop.
  return AnsiString(h, 8);
}
}  // namespace

class DxPictureValueFormatTest : public DxEditorsTest {};

TEST_F(DxPictureValueFormatTest, ValuesThatHoldNoPictureEmptyItAndTheHeaderIsSkipped) {
  const AnsiString bmp = BitmapBytes(4, 3, clRed);
  struct Case {
    const char* trace;
    Variant value;
    int width;  // 0: empty
  } cases[] = {
      {"Null", Null(), 0},
      {"a number", Variant(7), 0},
      {"an empty string", VarFromAnsiString(AnsiString()), 0},
      {"shorter than a header", VarFromAnsiString(AnsiString("BM\x01", 3)), 0},
      {"a wide string is no picture", Variant(String(u"BM")), 0},
      {"the bare stream", VarFromAnsiString(bmp), 4},
      {"behind a header", VarFromAnsiString(GraphicValueHeader(static_cast<std::int32_t>(bmp.size())) + bmp), 4},
  };
  // The picture starts at 9 x 9, so a loader that returned early on a bad value would leave a
  // width of 9 and fail. For the value behind a header the expected width is 4, the same as for
  // the bare stream.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    TPicture picture;
    picture.Bitmap()->SetSize(9, 9);  // what was there before goes
    LoadPictureFromVariant(&picture, nullptr, c.value);
    EXPECT_EQ(PictureIsEmpty(&picture), c.width == 0);
    EXPECT_EQ(picture.Width(), c.width);
  }
}

TEST_F(DxPictureValueFormatTest, HeaderThatDoesNotDescribeTheRestIsReadAsPartOfTheStream) {
  const AnsiString bmp = BitmapBytes(4, 3, clRed);
  // Each header has one wrong field and the other two right: a size one byte too large, a count of
  // 2, or another type. So each of the three checks is tested by itself.
  for (const AnsiString& header : {GraphicValueHeader(static_cast<std::int32_t>(bmp.size()) + 1),
                                   GraphicValueHeader(static_cast<std::int32_t>(bmp.size()), 2),
                                   GraphicValueHeader(static_cast<std::int32_t>(bmp.size()), 1, 0x0101)}) {
    TPicture picture;
    // An unrecognised header is not skipped, so the stream starts with its 8 bytes instead of the
    // bitmap's own start, and loading throws.
    EXPECT_ANY_THROW(LoadPictureFromVariant(&picture, nullptr, VarFromAnsiString(header + bmp)));
  }
}

TEST_F(DxPictureValueFormatTest, SavedPictureIsTheBareStreamAndReadsBackTheSame) {
  TPicture picture;
  // A header of size 0 with nothing behind it is consistent, so it loads without an exception and
  // leaves the picture empty.
  LoadPictureFromVariant(&picture, nullptr, VarFromAnsiString(GraphicValueHeader(0) + AnsiString()));
  EXPECT_TRUE(SavePictureToString(&picture).empty());
  EXPECT_TRUE(SavePictureToString(nullptr).empty());

  const AnsiString bmp = BitmapBytes(6, 5, clLime, clRed);
  LoadPictureFromVariant(&picture, nullptr, VarFromAnsiString(GraphicValueHeader(static_cast<std::int32_t>(bmp.size())) + bmp));
  const AnsiString saved = SavePictureToString(&picture);
  EXPECT_FALSE(HasGraphicHeader(saved));
  // The header that came in with the value is dropped on loading and not written back, so the
  // saved bytes equal the bare bitmap exactly.
  EXPECT_EQ(saved, bmp);
  TPicture again;
  LoadPictureFromVariant(&again, nullptr, VarFromAnsiString(saved));
  EXPECT_EQ(again.Width(), 6);
  EXPECT_EQ(again.Height(), 5);
  // The pixel lies in the middle, which has the second colour, so this shows that the content
  // survived and not just the size.
  EXPECT_EQ(again.Bitmap()->Canvas()->Pixels(3, 2), clRed);
}

class DxGraphicEditLookTest : public DxEditorsTest {
 protected:
  // A 20 x 10 red picture in an editor over a cell of 150 x 40.
  TdxInplaceGraphicEdit* ShowRedPicture(const std::function<void(TdxInplaceGraphicEdit*)>& More = nullptr) {
    return ShowOnNewHost<TdxInplaceGraphicEdit>(
        [&](TdxInplaceGraphicEdit* e) {
          // The value is loaded before More runs, and both happen before the editor is shown.
          e->SetEditValue(BitmapValue(20, 10, clRed));
          if (More) More(e);
        },
        RECT{10, 10, 160, 50});
  }
  // Counts over the whole client area, so the result does not depend on where the picture lies;
  // unscaled it is 20 * 10 = 200.
  static int RedIn(TdxInplaceGraphicEdit* Edit) {
    RECT r{0, 0, Edit->ClientWidth(), Edit->ClientHeight()};
    return CountClientPixels(Edit->Handle(), r, clRed);
  }
};

TEST_F(DxGraphicEditLookTest, StretchAndCenterSetOnTheShownEditorRedrawThePicture) {
  int changes = 0;
  TdxInplaceGraphicEdit* edit = ShowRedPicture([&changes](TdxInplaceGraphicEdit* e) {
    e->OnChange = [&changes](TObject*) { ++changes; };
  });
  Pump();
  EXPECT_EQ(RedIn(edit), 200);
  EXPECT_FALSE(edit->GetModified());
  EXPECT_EQ(changes, 0);

  edit->SetStretch(true);  // fitted to the cell's height: 2:1 keeps 80 x 40 at most
  Pump();
  const int stretched = RedIn(edit);
  // The bound is loose on purpose: 80 x 40 would be 3200 pixels, but the editor's frame takes some
  // of the height, so only more than 600 is asked for.
  EXPECT_GT(stretched, 200 * 3);
  EXPECT_TRUE(edit->GetModified());
  EXPECT_EQ(changes, 1);

  edit->SetStretch(false);
  edit->SetCenter(false);
  Pump();
  EXPECT_EQ(RedIn(edit), 200);
  // Not centred: the picture's corner is the cell's corner (less the text offsets).
  EXPECT_EQ(CountClientPixels(edit->Handle(), RECT{0, 0, 24, 14}, clRed), 200);
  // SetStretch(true), SetStretch(false) and SetCenter(false) each count as one change.
  EXPECT_EQ(changes, 3);

  // Modified is still set from the changes above and has to be cleared, or the next check could
  // not tell whether transparency sets it.
  edit->SetModified(false);
  edit->SetGraphicTransparency(gtTransparent);
  EXPECT_FALSE(edit->GetModified());
  EXPECT_EQ(changes, 3);
}

TEST_F(DxGraphicEditLookTest, LoadingAValueIsNoChangeAndKeepsModified) {
  TdxInplaceGraphicEdit* edit = ShowRedPicture();
  // Modified is tried both ways: a load that cleared it would fail the first check, one that set
  // it the second.
  edit->SetModified(true);
  edit->SetEditValue(BitmapValue(5, 5, clLime));
  EXPECT_TRUE(edit->GetModified());
  edit->SetModified(false);
  edit->SetEditValue(VarFromAnsiString(AnsiString()));
  EXPECT_FALSE(edit->GetModified());
  EXPECT_TRUE(PictureIsEmpty(edit->Picture()));
  Variant v;
  edit->GetEditingValue(v);
  // An empty picture is posted as the integer 0, not as an object.
  EXPECT_EQ(v.AsInteger(), 0);
}

TEST_F(DxGraphicEditLookTest, ClipboardKeysCutCopyAndPasteOnlyWhereTheEditorMayChange) {
  TdxInplaceGraphicEdit* edit = ShowRedPicture();
  // The clipboard outlives a test, so it is emptied first; the picture found after Ctrl+C can then
  // only come from that key.
  Clipboard()->Clear();
  Key('C', 2);
  EXPECT_TRUE(ClipboardHasPicture(edit->ClipboardFormat));
  Key(VK_DELETE, 1);  // Shift+Delete cuts
  EXPECT_TRUE(PictureIsEmpty(edit->Picture()));
  EXPECT_TRUE(edit->GetModified());
  Key(VK_INSERT, 1);  // Shift+Insert pastes
  EXPECT_EQ(edit->Picture()->Width(), 20);
  EXPECT_EQ(RedIn(edit), 200);

  edit->SetReadOnly(true);
  // The cut and the paste above set Modified, so it is cleared before the refused cut is checked.
  edit->SetModified(false);
  Key('X', 2);
  EXPECT_EQ(edit->Picture()->Width(), 20);
  EXPECT_FALSE(edit->GetModified());

  edit->SetReadOnly(false);
  shownHost_->AllowModify = false;
  // Loading a value works even though the host refuses edits. The new picture is 3 wide and the
  // one on the clipboard 20, so a paste that got through would show in the width.
  edit->SetEditValue(BitmapValue(3, 3, clLime));
  Key('V', 2);
  EXPECT_EQ(edit->Picture()->Width(), 3);
  EXPECT_FALSE(edit->GetModified());
}
