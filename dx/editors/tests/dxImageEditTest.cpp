/*
 * Checks an in-place image editor on a real screen, from the lookup of a value's description and
 * picture to what the cell and its drop-down list paint. The fixture builds a small coloured image
 * list and shows a focused editor on a host; the tests then send keys, wheel turns and clicks, and
 * read back the value, the focus or single screen pixels. Messages have to be pumped before a
 * result is read, and the windows must be visible for the pixel checks.
 */
#include "dx/editors/dxImageEdit.h"

#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Graphic.h"

namespace {

class DxImageEditTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    images_ = std::make_unique<TCustomImageList>(nullptr, 8, 8);
    // Two pictures serve three values: position 0 is red, 1 is blue and 2 has none, so a test can
    // tell by colour which number was used.
    for (TColor c : {clRed, clBlue}) {
      TBitmap b;
      b.SetSize(8, 8);
      b.Canvas()->Brush()->SetColor(c);
      b.Canvas()->FillRect(RECT{0, 0, 8, 8});
      images_->Add(&b, nullptr);
    }
  }
  // The person card's sex: values 1 and 2, their descriptions and pictures.
  TdxInplaceImageEdit* MakeEditor(bool Incremental = false) {
    // A second call makes another host and moves the focus to the new editor; host_ then points at
    // the latest one.
    host_ = MakeHost();
    auto* edit = new TdxInplaceImageEdit(host_);
    edit->SetParent(host_);
    for (const char16_t* v : {u"1", u"2", u"3"}) edit->Values()->Add(v);
    for (const char16_t* d : {u"мужской", u"женский", u"мастер"}) edit->Descriptions()->Add(d);
    edit->SetImages(images_.get());
    edit->Incremental = Incremental;
    edit->SetEditValue(Variant(String(u"1")));
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  static std::string TextOf(TdxInplaceImageEdit* Edit) { return StringToUtf8(Edit->Text()); }
  // Reads the screen itself and not the window's own surface, so a window lying over the point
  // would be read instead.
  static TColor ScreenPixel(POINT P) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, P.x, P.y);
    ReleaseDC(nullptr, dc);
    return static_cast<TColor>(c);
  }

  std::unique_ptr<TCustomImageList> images_;
  TTestContainer* host_ = nullptr;
};

}  // namespace

TEST_F(DxImageEditTest, ValueInfo) {
  TStringList values, descriptions, indexes;
  for (const char16_t* v : {u"a", u"b", u"c"}) values.Add(v);
  descriptions.Add(u"A");
  indexes.Add(u"5");
  indexes.Add(u"x");
  struct Case {
    const char16_t* value;
    bool defaults;
    int description, image;
  } cases[] = {
      {u"a", true, 0, 0}, {u"A", false, 0, 5}, {u"b", false, -1, -1}, {u"c", false, -1, 2}, {u"z", false, -1, -1},
  };
  // "A" matches "a" without regard to case and takes its number 5. The entry "x" for "b" is not a
  // number and gives -1, while "c" has no entry at all and falls back to its position, 2.
  for (const Case& c : cases) {
    const TdxImageValueInfo info = FindValueInfo(c.value, &indexes, c.defaults, &values, &descriptions);
    EXPECT_EQ(info.DescriptionIndex, c.description) << StringToUtf8(c.value);
    EXPECT_EQ(info.ImageIndex, c.image) << StringToUtf8(c.value);
  }
}

TEST_F(DxImageEditTest, CellShowsThePictureOfTheValue) {
  auto* edit = MakeEditor();
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  POINT origin{0, 0};
  ClientToScreen(edit->Handle(), &origin);
  // Three pixels into the client area falls within the 8-pixel picture at the left of the cell.
  EXPECT_EQ(ScreenPixel(POINT{origin.x + 3, (w.top + w.bottom) / 2}), ColorToRGB(clRed));
  KeepCheckedWindow(edit->Handle(), "image");
  edit->SetEditValue(Variant(String(u"2")));
  // Paints the new picture at once, so the pixel read below is not the old red one.
  UpdateWindow(edit->Handle());
  Pump();
  EXPECT_EQ(ScreenPixel(POINT{origin.x + 3, (w.top + w.bottom) / 2}), ColorToRGB(clBlue));
}

TEST_F(DxImageEditTest, KeysStepOnlyWhenIncrementalAndLettersSearchDescriptions) {
  auto* edit = MakeEditor();
  Key(VK_DOWN);
  EXPECT_EQ(TextOf(edit), "1") << "an in-place editor leaves Up and Down to the host";
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  SimulateWheel(-120, POINT{w.left + 5, w.top + 5});
  Pump();
  EXPECT_EQ(TextOf(edit), "2");
  // From "2" the search goes on to the third description, which starts with this letter; the next
  // press wraps round to the first.
  Type("м");
  EXPECT_EQ(TextOf(edit), "3");
  Type("м");
  EXPECT_EQ(TextOf(edit), "1") << "the same letter cycles";
  auto* incremental = MakeEditor(true);
  Key(VK_END);
  EXPECT_EQ(TextOf(incremental), "3");
  Key(VK_UP);
  EXPECT_EQ(TextOf(incremental), "2");
}

TEST_F(DxImageEditTest, AClickOpensTheListEscapeReportsItsSelection) {
  auto* edit = MakeEditor();
  std::vector<std::pair<std::string, bool>> closeUps;
  edit->OnCloseUp = [&](TObject*, Variant& Value, bool& Accept) { closeUps.push_back({StringToUtf8(Value.AsString()), Accept}); };
  Click(edit, 20, 5);
  TdxPopupImageListBox* list = edit->PopupList();
  ASSERT_TRUE(edit->DropDownShown);
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(list->ItemIndex(), 0);
  KeepCheckedScreen("image list");
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(TextOf(edit), "1");
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(TextOf(edit), "2");
  // Both openings start at item 0 and Down moves to the value "2". Escape reports it with false
  // and the editor keeps "1"; Enter reports it with true and it is taken.
  EXPECT_EQ(closeUps, (std::vector<std::pair<std::string, bool>>{{"2", false}, {"2", true}}));
}

TEST_F(DxImageEditTest, TheOpenListShowsItsItemsPicturesAndHighlight) {
  auto* edit = MakeEditor();
  Click(edit, 20, 5);
  TdxPopupImageListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  const TColor background = ColorToRGB(list->Color());
  for (int i = 0; i < 3; ++i) {
    const RECT item = list->ItemRect(i);
    const POINT topLeft = list->ClientToScreen(POINT{item.left, item.top});
    const int middle = topLeft.y + (item.bottom - item.top) / 2;
    const TColor field = i == 0 ? ColorToRGB(clHighlight) : background;
    if (i < 2) {  // two pictures for three items
      EXPECT_EQ(ScreenPixel(POINT{topLeft.x + 1 + 4, middle}), ColorToRGB(i == 1 ? clBlue : clRed)) << "picture of " << i;
    }
    // The last pixel column of the row, moved from list to screen coordinates: with left 0, right
    // 150 and topLeft.x 210 it is 359.
    EXPECT_EQ(ScreenPixel(POINT{item.right - 1 + topLeft.x - item.left, middle}), field) << "field of " << i;
    // Counts the pixels right of the picture that differ from the row's background, which is the
    // highlight colour for item 0, the current value.
    int ink = 0;
    for (int x = topLeft.x + 12; x < topLeft.x + (item.right - item.left); ++x)
      for (int y = topLeft.y; y < topLeft.y + (item.bottom - item.top); ++y)
        if (ScreenPixel(POINT{x, y}) != field) ++ink;
    EXPECT_GT(ink, 20) << "the text of item " << i;
  }
}

TEST_F(DxImageEditTest, AChoiceByMouseLeavesTheEditorFocusedForTheNextKeys) {
  auto* edit = MakeEditor();
  Click(edit, 20, 5);
  TdxPopupImageListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  const RECT second = list->ItemRect(1);
  Click(list, second.left + 5, (second.top + second.bottom) / 2);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(TextOf(edit), "2");
  EXPECT_EQ(GetFocus(), edit->Handle());
  EXPECT_TRUE(GetParentForm(edit)->Active());
  // Typed without another click, so it can only arrive if the keyboard focus stayed with the
  // editor when the list closed.
  Type("м");
  EXPECT_EQ(TextOf(edit), "3") << "the next letter reaches the editor";
}
