// A toolbar docked left or right with RotateWhenVertical draws its captions running down the bar and
// sizes its buttons for them; without it, or docked at the top, the captions stay upright.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"

namespace {

using TInk = std::vector<std::string>;  // one string a row: '#' text colour, '.' anything else

class DxBarRotatedCaptionTest : public DxBarUiTest {
 protected:
  // A bar on the left dock showing the item.
  void ShowOnSideBar(TdxBarItem* Item) {
    Item->SetCategory(0);
    bar = manager->Bars()->Add();
    bar->SetCaption(u"Side");
    bar->SetDockingStyle(dsLeft);
    bar->ItemLinks()->Add()->SetItem(Item);
    bar->SetVisible(true);
    Pump();
  }
  TdxBarButton* NewButton(const String& Caption) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(Caption);
    return button;
  }
  TdxBarItemLink* Link() const { return bar->ItemLinks()->Items(0); }

  // The text-coloured pixels of a rectangle of a DC.
  static TInk InkOf(HDC DC, const RECT& R) {
    TInk ink;
    for (int y = R.top; y < R.bottom; ++y) {
      std::string row;
      for (int x = R.left; x < R.right; ++x) row += GetPixel(DC, x, y) == GetSysColor(COLOR_BTNTEXT) ? '#' : '.';
      ink.push_back(row);
    }
    return ink;
  }
  static TInk ScreenInk(const RECT& R) {
    HDC dc = GetDC(nullptr);
    TInk ink = InkOf(dc, R);
    ReleaseDC(nullptr, dc);
    return ink;
  }

  // The text-coloured pixels the layer draws on a Width x Height button face, in the manager's
  // font turned by Escapement.
  static TInk ReferenceInk(int Width, int Height, LONG Escapement, const std::function<void(HDC)>& Draw) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, Width, Height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, Width, Height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    LOGFONT lf;
    SetLogFontFaceName(lf, kFixedTestFontName);
    lf.lfHeight = -16;
    lf.lfEscapement = lf.lfOrientation = Escapement;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    Draw(dc);
    TInk ink = InkOf(dc, all);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
  }

  // "Open" running down from (X, Y), the reference point at the turned run's top right, with "O"
  // underlined two pixels below the baseline (16-pixel cell, descent 3: column X - 16 + 1).
  static std::function<void(HDC)> TurnedOpen(int X, int Y) {
    return [X, Y](HDC dc) {
      TextOut(dc, X, Y, u"Open", 4);
      RECT underline{X - 15, Y, X - 14, Y + 8};
      FillRect(dc, &underline, GetSysColorBrush(COLOR_BTNTEXT));
    };
  }

  // "&Open" across a 44 x 22 button, half the point size (6) in.
  static void UprightOpen(HDC DC) {
    RECT text{6, 0, 44, 22};
    DrawText(DC, u"&Open", 5, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }

  TdxBar* bar = nullptr;
};

TEST_F(DxBarRotatedCaptionTest, ACaptionRunsDownALeftDockedBarAndStaysUprightWithoutRotation) {
  ShowOnSideBar(NewButton(u"&Open"));
  TdxBarControl* control = bar->Control();
  TdxDockControl* dock = manager->Bars()->DockControls(dsLeft);
  // Rotated: 23 wide (ButtonWidth over the text's 22), 44 long (32 for the text, 12 for the points).
  RECT r = ScreenRectOf(Link());
  ASSERT_EQ(r.right - r.left, 23);
  ASSERT_EQ(r.bottom - r.top, 44);
  // Centred across (the 16-pixel cell from 3), starting half the point size (6) down.
  EXPECT_EQ(ScreenInk(r), ReferenceInk(23, 44, -900, TurnedOpen(19, 6)));
  EXPECT_EQ(dock->Width(), control->Width());
  const int rotatedWidth = control->Width();
  KeepCheckedScreen("rotated");

  // Switched off on the shown bar: the button lies across the bar, and the bar and its dock widen.
  bar->SetRotateWhenVertical(false);
  Pump();
  r = ScreenRectOf(Link());
  ASSERT_EQ(r.right - r.left, 44);
  ASSERT_EQ(r.bottom - r.top, 22);
  EXPECT_EQ(ScreenInk(r), ReferenceInk(44, 22, 0, UprightOpen));
  EXPECT_EQ(control->Width(), rotatedWidth + 44 - 23);
  EXPECT_EQ(dock->Width(), control->Width());
  KeepCheckedScreen("upright");

  // On again, then docked at the top: a horizontal bar never turns its captions.
  bar->SetRotateWhenVertical(true);
  Pump();
  r = ScreenRectOf(Link());
  EXPECT_EQ(ScreenInk(r), ReferenceInk(23, 44, -900, TurnedOpen(19, 6)));
  EXPECT_EQ(bar->Control()->Width(), rotatedWidth);
  bar->SetDockingStyle(dsTop);
  Pump();
  r = ScreenRectOf(Link());
  ASSERT_EQ(r.right - r.left, 44);
  EXPECT_EQ(ScreenInk(r), ReferenceInk(44, 22, 0, UprightOpen));
}

// Glyph and caption: the glyph centred in the top ButtonHeight (22) of the button, the caption
// starting below it.
TEST_F(DxBarRotatedCaptionTest, AGlyphSitsAtTheTopAndTheCaptionFollowsBelowIt) {
  TdxBarButton* button = NewButton(u"Open");
  button->SetPaintStyle(psCaptionGlyph);
  button->Glyph()->SetSize(16, 16);
  button->Glyph()->Canvas()->Brush()->SetColor(clRed);
  button->Glyph()->Canvas()->FillRect(RECT{0, 0, 16, 16});
  ShowOnSideBar(button);
  RECT r = ScreenRectOf(Link());
  // 32 for the text, 4, and ButtonHeight along; ButtonWidth across.
  ASSERT_EQ(r.right - r.left, 23);
  ASSERT_EQ(r.bottom - r.top, 32 + 4 + 22);
  RECT red{};
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (ScreenPixel(x, y) == RGB(255, 0, 0)) {
        RECT p{x - r.left, y - r.top, x - r.left + 1, y - r.top + 1};
        UnionRect(&red, &red, &p);
      }
  EXPECT_EQ(red, (RECT{3, 3, 19, 19}));
  EXPECT_EQ(ScreenInk(r), ReferenceInk(23, 58, -900, [](HDC dc) { TextOut(dc, 19, 22, u"Open", 4); }));
  KeepCheckedScreen();
}

// A sub item's caption runs down from half the font's pixel height (8), above the area of its arrow
// (half the pixel height and half TextSize: 19).
TEST_F(DxBarRotatedCaptionTest, ASubItemsCaptionRunsDownAboveItsArrow) {
  auto* sub = new TdxBarSubItem(form);
  sub->SetCaption(u"Open");
  ShowOnSideBar(sub);
  const RECT r = ScreenRectOf(Link());
  const int width = r.right - r.left, arrowArea = 19;
  // The caption, twice the indent, and the arrow's half TextSize along.
  ASSERT_EQ(r.bottom - r.top, 32 + 16 + 11);
  const RECT text{r.left, r.top, r.right, r.bottom - arrowArea};
  const int textHeight = text.bottom - text.top;
  EXPECT_EQ(ScreenInk(text), ReferenceInk(width, textHeight, -900, [width](HDC dc) {
              TextOut(dc, (width - 16) / 2 + 16, 8, u"Open", 4);
            }));
  const TInk arrow = ScreenInk(RECT{r.left, r.bottom - arrowArea, r.right, r.bottom});
  EXPECT_NE(std::count_if(arrow.begin(), arrow.end(), [](const std::string& Row) { return Row.find('#') != std::string::npos; }), 0);
  KeepCheckedScreen();
}

}  // namespace
