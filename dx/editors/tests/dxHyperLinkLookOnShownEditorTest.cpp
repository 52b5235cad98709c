// The link look of a shown link editor: a colour or font given while the editor is on screen draws
// the same picture as the one given before it was shown, and the painted cell carries the look too.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"

namespace {

class DxHyperLinkLookTest : public DxEditorsTest {
 protected:
  using Change = std::function<void(TdxInplaceHyperLinkEdit*)>;

  // The pixels of a stand-alone link editor with Change made before it is shown or once it is.
  std::vector<COLORREF> LinkPixels(const Change& Apply, bool AfterShow) {
    auto* edit = ShowOnNewHost<TdxInplaceHyperLinkEdit>([&](TdxInplaceHyperLinkEdit* e) {
      e->SetAutoSelect(false);
      e->SetEditValue(Variant(String(u"WWW link")));
      if (!AfterShow) Apply(e);
    });
    edit->CaretToEnd();
    if (AfterShow) Apply(edit);
    lastEdit_ = edit;
    return ClientPixels(edit);
  }
  static int Count(const std::vector<COLORREF>& Pixels, TColor Color) {
    return static_cast<int>(
        std::count(Pixels.begin(), Pixels.end(), static_cast<COLORREF>(ColorToRGB(Color))));
  }
  TdxInplaceHyperLinkEdit* lastEdit_ = nullptr;
};

TEST_F(DxHyperLinkLookTest, ALinkColourOrFontGivenOnScreenDrawsAsIfGivenBeforeShow) {
  struct Case {
    const char* what;
    Change apply;
    TColor drawn;  // the colour the link text must show in
  };
  const Case cases[] = {
      {"link colour", [](TdxInplaceHyperLinkEdit* e) { e->SetLinkColor(clRed); }, clRed},
      {"font colour", [](TdxInplaceHyperLinkEdit* e) { e->Font()->SetColor(clGreen); }, clBlue},
      {"font size", [](TdxInplaceHyperLinkEdit* e) { e->Font()->SetSize(14); }, clBlue},
      {"font then link colour",
       [](TdxInplaceHyperLinkEdit* e) {
         e->Font()->SetStyle(TFontStyles{fsBold});
         e->SetLinkColor(clMaroon);
       },
       clMaroon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<COLORREF> before = LinkPixels(c.apply, false);
    const std::vector<COLORREF> after = LinkPixels(c.apply, true);
    EXPECT_GT(Count(after, c.drawn), 0);
    EXPECT_EQ(Count(after, clGreen), 0);
    EXPECT_TRUE(before == after);
  }
}

TEST_F(DxHyperLinkLookTest, TheUnderlineStaysUnderTheTextWhenTheFontChangesOnScreen) {
  // An underlined text has a row of link-coloured pixels at least as wide as its widest letter run.
  const auto widestRow = [this](const std::vector<COLORREF>& Pixels, TColor Color) {
    const int w = lastEdit_->Width();
    int widest = 0;
    for (size_t row = 0; row + 1 <= Pixels.size() / w; ++row) {
      int n = 0;
      for (int x = 0; x < w; ++x) n += Pixels[row * w + x] == static_cast<COLORREF>(ColorToRGB(Color));
      widest = std::max(widest, n);
    }
    return widest;
  };
  const std::vector<COLORREF> pixels =
      LinkPixels([](TdxInplaceHyperLinkEdit* e) { e->Font()->SetName(u"Courier New"); }, true);
  // "WWW link" is 8 characters; a plain text never fills one row with more than a few pixels.
  EXPECT_GE(widestRow(pixels, clBlue), 8 * 4);
}

// The window-text and default colours stand for the automatic colour, in the live editor and in
// the painted cell alike.
TEST_F(DxHyperLinkLookTest, ThePaintedCellCarriesTheLinkColourSetOnTheLiveEditor) {
  struct Case {
    const char* what;
    TColor link;
    COLORREF drawn;
  };
  const Case cases[] = {
      {"red", clRed, RGB(255, 0, 0)},
      {"window text", clWindowText, static_cast<COLORREF>(ColorToRGB(clWindowText))},
      {"default", clDefault, static_cast<COLORREF>(ColorToRGB(clWindowText))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* edit = ShowOnNewHost<TdxInplaceHyperLinkEdit>([](TdxInplaceHyperLinkEdit* e) {
      e->SetEditValue(Variant(String(u"WWW link")));
      e->Font()->SetColor(clGreen);
    });
    edit->SetLinkColor(c.link);
    std::unique_ptr<TdxEditViewData> data = edit->CreateViewData(false);
    TBitmap bitmap;
    bitmap.SetSize(150, 20);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(RECT{0, 0, 150, 20});
    data->Bounds = RECT{0, 0, 150, 20};
    data->Focused = false;
    edit->EditClass()->Draw(bitmap.Canvas()->Handle(), data->Bounds, nullptr, data.get());
    int drawn = 0, green = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 150; ++x) {
        const COLORREF p = GetPixel(bitmap.Canvas()->Handle(), x, y);
        drawn += p == c.drawn;
        green += p == static_cast<COLORREF>(ColorToRGB(clGreen));
      }
    EXPECT_GT(drawn, 20);
    EXPECT_EQ(green, 0);
    // The live editor shows its text in the same colour.
    EXPECT_GT(Count(ClientPixels(edit), static_cast<TColor>(c.drawn)), 20);
    EXPECT_EQ(Count(ClientPixels(edit), clGreen), 0);
    FreeForm(GetParentForm(shownHost_));
  }
}

}  // namespace
