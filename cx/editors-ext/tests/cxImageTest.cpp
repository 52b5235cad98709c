// The image editor: picture values (with and without the graphic header, corrupt ones), the graphic
// class by name, proportional fitting, the context menu's enabling, and the control's value,
// clipboard, file loading and pixels.
#include "cx/editors-ext/cxImage.h"

#include <fstream>

#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Icon.h"
#include "platform/forms/Jpeg.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Metafile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Input.h"
#include "platform/win/WindowTree.h"

namespace {

// Tests the image editor from its stored value up to its pixels on the screen. Pictures are
// painted in memory, turned into value strings by cxPictureToValue and handed to the editor
// through SetEditValue; the tests then look at the picture, the value, the menu, the scroll bars
// or the screen. The first two tests need no window. The others go through MakeImage, which puts
// an image on a shown form, and the scrolling tests add a size and settings under which scroll
// bars can appear.
AnsiString BitmapValue(int AWidth, int AHeight, TColor AColor) {
  TPicture picture;
  picture.Bitmap()->SetSize(AWidth, AHeight);
  picture.Bitmap()->Canvas()->Brush()->SetColor(AColor);
  picture.Bitmap()->Canvas()->FillRect({0, 0, AWidth, AHeight});
  return cxPictureToValue(&picture);
}

// Builds the 8 bytes that may stand before a picture stream: four fixed bytes, then the length of
// what follows. The reader takes them for a header only if that length is right, which is why the
// caller passes it and can pass a wrong one.
AnsiString GraphicHeader(uint32_t ARestLength) {
  // The count of 4 is needed because the literal holds zero bytes; read as a C string it would end
  // after the first byte.
  AnsiString header("\x01\x00\x00\x01", 4);
  // Lowest byte first: a length of 300, which is 0x12C, is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) header += static_cast<char>((ARestLength >> (8 * i)) & 0xFF);
  return header;
}

TEST(CxImageValues, HeaderedBareCorruptAndTruncatedValues) {
  const AnsiString bare = BitmapValue(4, 3, clRed);
  struct Case {
    const char* name;
    Variant value;
    int width;  // 0: an empty picture
  };
  // Only the first two values hold a whole bitmap stream. The rest must end as an empty picture
  // without an exception, including values that are not strings at all.
  const Case cases[] = {
      {"bare stream", VarFromAnsiString(bare), 4},
      {"behind the header", VarFromAnsiString(GraphicHeader(static_cast<uint32_t>(bare.size())) + bare), 4},
      // A length field that disagrees: the whole value is the stream, and it is no picture.
      {"wrong length", VarFromAnsiString(GraphicHeader(static_cast<uint32_t>(bare.size()) + 1) + bare), 0},
      {"truncated", VarFromAnsiString(bare.substr(0, bare.size() / 2)), 0},
      {"junk", VarFromAnsiString(AnsiString(64, '\x7f')), 0},
      {"header alone", VarFromAnsiString(GraphicHeader(0)), 0},
      {"null", Null(), 0},
      {"number", Variant(5), 0},
  };
  for (const Case& c : cases) {
    TPicture picture;
    picture.Bitmap()->SetSize(9, 9);  // an old picture is always replaced
    // No graphic class is given here, and the good streams must still be read as bitmaps.
    EXPECT_NO_THROW(cxPictureFromValue(&picture, nullptr, c.value)) << c.name;
    EXPECT_EQ(picture.Width(), c.width) << c.name;
  }
  // Reading a value and writing it back gives the same bytes, so a value that is only loaded and
  // stored does not change.
  TPicture picture;
  cxPictureFromValue(&picture, TBitmap::StaticClass(), VarFromAnsiString(bare));
  EXPECT_EQ(cxPictureToValue(&picture), bare) << "written back without a header";
  EXPECT_EQ(cxPictureToValue(nullptr), AnsiString());
}

TEST(CxImageValues, GraphicClassesFitAndMenuEnabling) {
  EXPECT_EQ(cxGetGraphicClassByName(u"tjpegimage"), TJPEGImage::StaticClass());
  EXPECT_EQ(cxGetGraphicClassByName(u"TIcon"), TIcon::StaticClass());
  // TPicture holds a graphic but is not a graphic class itself, so its name finds nothing.
  EXPECT_EQ(cxGetGraphicClassByName(u"TPicture"), nullptr);
  TcxImageProperties properties(nullptr);
  EXPECT_EQ(properties.GraphicClass(), TBitmap::StaticClass()) << "a repository's properties read bitmaps";
  EXPECT_FALSE(properties.IsGraphicClassNameStored());
  properties.SetGraphicClassName(u"tjpegimage");
  EXPECT_EQ(properties.GraphicClass(), TJPEGImage::StaticClass());
  EXPECT_EQ(StringToUtf8(properties.GraphicClassName()), "TJPEGImage");
  EXPECT_TRUE(properties.IsGraphicClassNameStored());

  struct FitCase {
    RECT area;
    int width, height;
    RECT fitted;
  };
  // The smaller of the two scales is used and the result stays at the area's top-left corner. For
  // 200 x 100 in 100 x 100 the scales are 0.5 and 1, which gives 100 x 50. In the second case the
  // scale is again 0.5, so the 50 x 100 result runs from (10, 10) to (60, 110). The last case
  // shows that small pictures are enlarged: 10 x 10 doubles to fill the height of 20.
  const FitCase fits[] = {
      {{0, 0, 100, 100}, 200, 100, {0, 0, 100, 50}},
      {{10, 10, 110, 110}, 100, 200, {10, 10, 60, 110}},
      {{0, 0, 50, 20}, 10, 10, {0, 0, 20, 20}},
  };
  for (const FitCase& f : fits) {
    const RECT r = cxFitRectProportionally(f.area, f.width, f.height);
    EXPECT_TRUE(EqualRect(&r, &f.fitted)) << f.width << "x" << f.height << " -> " << r.right << "," << r.bottom;
  }

  struct MenuCase {
    const char* name;
    bool empty, locked;
    TGraphicClass graphicClass;
    bool clipboard;
    TcxPopupMenuItems enabled;
  };
  // The custom command is expected in every row below, since neither the picture, the lock nor the
  // clipboard has a say in it.
  const TcxPopupMenuItems all{pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave, pmiCustom};
  // A locked editor keeps just the commands that leave the picture alone, even with something to
  // paste. An icon has no clipboard format (0 in the last check of this test), so cut and copy are
  // off although there is a picture, while delete, load and save stay on.
  const MenuCase menus[] = {
      {"picture", false, false, TBitmap::StaticClass(), true, all},
      {"empty", true, false, TBitmap::StaticClass(), false, {pmiLoad, pmiCustom}},
      {"locked", false, true, TBitmap::StaticClass(), true, {pmiCopy, pmiSave, pmiCustom}},
      {"icon", false, false, TIcon::StaticClass(), false, {pmiDelete, pmiLoad, pmiSave, pmiCustom}},
  };
  for (const MenuCase& m : menus)
    EXPECT_TRUE(cxImageEnabledCommands(m.empty, m.locked, m.graphicClass, m.clipboard) == m.enabled) << m.name;
  EXPECT_EQ(cxImageClipboardFormat(TJPEGImage::StaticClass()), CF_BITMAP);
  EXPECT_EQ(cxImageClipboardFormat(TMetafile::StaticClass()), CF_METAFILEPICT);
  EXPECT_EQ(cxImageClipboardFormat(TIcon::StaticClass()), 0);
}

class CxImageTest : public CxControlsTest {
 protected:
  // The 100 x 100 given here is the outer size; the client area is smaller by the border. The form
  // is not returned, but a test can reach it through the image's Parent.
  TcxImage* MakeImage() {
    TForm* form = MakeForm(100, 100, 400, 300);
    auto* image = Add<TcxImage>(form, 10, 10, 100, 100);
    form->Show();
    Pump();
    return image;
  }
};

// One image goes through all the steps, and their order matters: the paste takes what the cut left
// on the clipboard, and the failed load must find the pasted picture still there.
TEST_F(CxImageTest, ValueClipboardAndFiles) {
  TcxImage* image = MakeImage();
  const AnsiString red = BitmapValue(4, 3, clRed);
  image->SetEditValue(VarFromAnsiString(red));
  EXPECT_EQ(image->Picture()->Width(), 4);
  // A value given by code does not count as an edit; the cut further down does.
  EXPECT_FALSE(image->Modified());
  Variant value;
  image->GetEditValue(value);
  EXPECT_EQ(value.AsAnsiString(), red);

  // A corrupt value shows no picture and stays the value.
  const Variant corrupt = VarFromAnsiString(red.substr(0, 20));
  image->SetEditValue(corrupt);
  EXPECT_TRUE(image->PictureEmpty());
  // The bytes stay as given although they cannot be shown, so reading the value back loses
  // nothing.
  EXPECT_EQ(image->EditValue().AsAnsiString(), corrupt.AsAnsiString());

  image->SetEditValue(VarFromAnsiString(red));
  image->CutToClipboard();
  EXPECT_TRUE(image->PictureEmpty());
  EXPECT_TRUE(VarIsNull(image->EditValue())) << "the value follows the picture";
  EXPECT_TRUE(image->ModifiedAfterEnter());
  image->PasteFromClipboard();
  ASSERT_FALSE(image->PictureEmpty());
  EXPECT_EQ(image->Picture()->Width(), 4);
  // The value is made anew from the pasted picture and must match the original byte for byte, so a
  // trip over the clipboard changes neither pixels nor format.
  EXPECT_EQ(image->EditValue().AsAnsiString(), red);
  // Pasting does not use up the clipboard's bitmap, so Paste stays enabled.
  EXPECT_TRUE(image->EnabledCommands().Contains(pmiPaste));

  // A file that is no picture: a clear error naming it, and the picture stays.
  const std::string junkPath = ::testing::TempDir() + "cx_image_not_a_picture.bmp";
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the editor opens it.
  std::ofstream(junkPath) << "this is text";
  try {
    image->LoadPictureFromFile(Utf8ToString(junkPath));
    // FAIL returns from the test when no exception came, so the steps below do not run on a
    // wrongly loaded picture.
    FAIL() << "no error";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find(Utf8ToString(junkPath)), String::npos) << StringToUtf8(e.Message());
  }
  EXPECT_EQ(image->Picture()->Width(), 4);
  // A real one replaces it.
  TPicture blue;
  cxPictureFromValue(&blue, nullptr, VarFromAnsiString(BitmapValue(6, 5, clBlue)));
  const std::string bluePath = ::testing::TempDir() + "cx_image_blue.bmp";
  blue.SaveToFile(Utf8ToString(bluePath));
  image->LoadPictureFromFile(Utf8ToString(bluePath));
  EXPECT_EQ(image->Picture()->Width(), 6);
  EXPECT_EQ(image->EditValue().AsAnsiString(), cxPictureToValue(&blue));
}

// A 20 x 10 picture is twice as wide as high, so stretching it in proportion fills the client's
// width and half as much height. In a client of 96 x 96, for example, it becomes 96 x 48 with 24
// blank rows above and below.
TEST_F(CxImageTest, StretchedPictureIsCentredOnItsPixels) {
  TcxImage* image = MakeImage();
  image->Properties()->SetStretch(true);
  // Keeps the focus rectangle out of the pixels read below.
  image->Properties()->SetShowFocusRect(false);
  image->SetEditValue(VarFromAnsiString(BitmapValue(20, 10, clRed)));
  Pump();
  auto* viewInfo = static_cast<TcxImageViewInfo*>(image->EditViewInfo());
  const RECT client = viewInfo->ClientRect;
  const RECT picture = viewInfo->PictureRect();
  const int width = client.right - client.left;
  EXPECT_EQ(picture.right - picture.left, width);
  EXPECT_EQ(picture.bottom - picture.top, width / 2);
  EXPECT_EQ(picture.top - client.top, client.bottom - picture.bottom) << "centred vertically";
  const int midX = (client.left + client.right) / 2, midY = (client.top + client.bottom) / 2;
  EXPECT_EQ(ColorToRGB(ScreenPixel(image, midX, midY)), ColorToRGB(clRed));
  // Two rows below the client's top lies in the blank band above the picture, so the background
  // must show there.
  EXPECT_EQ(ColorToRGB(ScreenPixel(image, midX, client.top + 2)), ColorToRGB(viewInfo->BackgroundColor));
  KeepCheckedScreen("stretched");

  // An empty picture shows the caption.
  image->Properties()->SetCaption(u"нет фото");
  image->SetEditValue(Null());
  Pump();
  EXPECT_EQ(ColorToRGB(ScreenPixel(image, midX, client.top + 2)), ColorToRGB(viewInfo->BackgroundColor));
  // The text depends on whether the value is null, not on whether it is a picture: Null gives an
  // empty text, while 1, which is no picture, gives the caption.
  EXPECT_TRUE(image->ActiveProperties()->GetDisplayText(Null()).empty());
  EXPECT_EQ(StringToUtf8(image->ActiveProperties()->GetDisplayText(Variant(1))), "нет фото");
}

TEST_F(CxImageTest, TheContextMenuShowsTheLayoutsCommandsEnabledForThePicture) {
  TcxImage* image = MakeImage();
  image->SetEditValue(VarFromAnsiString(BitmapValue(4, 3, clRed)));
  TcxPopupMenuLayout* layout = image->Properties()->PopupMenuLayout();
  // The layout decides which items are visible, not which exist: all nine are made, so the indexes
  // used below hold for any layout.
  layout->SetMenuItems({pmiCut, pmiCopy, pmiDelete, pmiCustom});
  layout->SetCustomMenuItemCaption(u"Поворот");
  int customClicks = 0;
  image->Properties()->OnCustomClick = [&](TObject*) { ++customClicks; };
  auto* menu = dynamic_cast<TPopupMenu*>(image->GetPopupMenu());
  ASSERT_NE(menu, nullptr);
  TMenuItem* items = menu->Items();
  ASSERT_EQ(items->Count(), 9);
  struct Row {
    const char* caption;
    bool visible;
  };
  // The first separator is hidden along with Load and Save, the group after it; the second stays
  // because the custom item below it is shown.
  const Row rows[] = {{"Cu&t", true},    {"&Copy", true},       {"&Paste", false}, {"&Delete", true}, {"-", false},
                      {"&Load...", false}, {"Save &As...", false}, {"-", true},      {"Поворот", true}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(StringToUtf8(items->Items(i)->Caption()), rows[i].caption) << i;
    EXPECT_EQ(items->Items(i)->Visible(), rows[i].visible) << rows[i].caption;
  }
  EXPECT_TRUE(items->Items(0)->Enabled()) << "a picture can be cut";
  EXPECT_EQ(items->Items(3)->ImageIndex(), 3);
  items->Items(8)->Click();
  EXPECT_EQ(customClicks, 1);
  // Click runs the command at once, with no menu on the screen, so the result can be checked on
  // the next line.
  items->Items(3)->Click();
  EXPECT_TRUE(image->PictureEmpty()) << "Delete clears the picture";

  // Made afresh: an empty picture offers nothing to cut; a read-only one nothing to delete.
  menu = dynamic_cast<TPopupMenu*>(image->GetPopupMenu());
  EXPECT_FALSE(menu->Items()->Items(0)->Enabled());
  image->SetEditValue(VarFromAnsiString(BitmapValue(4, 3, clRed)));
  image->Properties()->SetReadOnly(true);
  menu = dynamic_cast<TPopupMenu*>(image->GetPopupMenu());
  EXPECT_FALSE(menu->Items()->Items(3)->Enabled());
  EXPECT_TRUE(menu->Items()->Items(1)->Enabled()) << "copying changes nothing";

  layout->SetMenuItems({});
  EXPECT_EQ(image->GetPopupMenu(), nullptr) << "no commands, no menu of its own";
}

// Where the picture's menu appears, in the image's client coordinates: from the keyboard a little
// inside the picture, from the mouse where it was clicked.
TEST_F(CxImageTest, TheContextMenuOpensAtTheClickOrTenPixelsInFromTheKeyboard) {
  TcxImage* image = MakeImage();
  image->SetEditValue(VarFromAnsiString(BitmapValue(4, 3, clRed)));
  // The two keyboard cases need the focus, as the keys go to the focused control.
  image->SetFocus();
  Pump();
  struct Case {
    const char* name;
    std::function<void()> open;
    POINT expected;
  };
  const Case cases[] = {
      {"context key", [] { Key(VK_APPS); }, {10, 10}},
      {"shift+F10", [] { Key(VK_F10, 1); }, {10, 10}},
      {"right click", [&] { Click(image, 30, 40, TSimButton::Right); }, {30, 40}},
  };
  for (const Case& c : cases) {
    // Stays all zero if no menu window turns up, and the position checks then fail.
    RECT menu{};
    // The script is set before the menu is opened, because the open menu runs its own loop and the
    // opening call comes back only once it is closed. The step reads the position first and then
    // sends Esc; without the Esc the menu would stay open.
    ScriptModalLoop({{100, [&] {
                        if (HWND popup = FindWindow(u"TrenvikMenuPopup", nullptr)) GetWindowRect(popup, &menu);
                        KeepCheckedScreen(c.name);
                        SimulateKeyPress(VK_ESCAPE);
                      }}});
    c.open();
    EndScript();
    // GetWindowRect gives screen coordinates, so the expected client point is converted before
    // they are compared.
    const POINT expected = image->ClientToScreen(c.expected);
    EXPECT_EQ(menu.left, expected.x) << c.name;
    EXPECT_EQ(menu.top, expected.y) << c.name;
    EXPECT_EQ(FindWindow(u"TrenvikMenuPopup", nullptr), nullptr) << "closed by Esc";
  }
}

// A picture green all over but for a red top-left and a blue bottom-right 8 x 8 corner.
AnsiString CorneredValue(int AWidth, int AHeight) {
  // The colours tell where the view stands: red at its top-left means unscrolled, blue at its
  // bottom-right means the last page, green means in between. The corners are 8 pixels wide, as
  // much as one scroll line, so a single line step moves the red just out of view.
  TPicture picture;
  TBitmap* bitmap = picture.Bitmap();
  bitmap->SetSize(AWidth, AHeight);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetColor(clGreen);
  canvas->FillRect({0, 0, AWidth, AHeight});
  canvas->Brush()->SetColor(clRed);
  canvas->FillRect({0, 0, 8, 8});
  // Blue is painted last and wins where the corners overlap. In a 10 x 10 picture it covers 2 to 9
  // both ways, and the pixel at (0, 0) is still red.
  canvas->Brush()->SetColor(clBlue);
  canvas->FillRect({AWidth - 8, AHeight - 8, AWidth, AHeight});
  return cxPictureToValue(&picture);
}

class CxImageScrollingTest : public CxImageTest {
 protected:
  // Centring is switched off because a centred picture gets no scroll bars, however large it is.
  TcxImage* MakeScrollingImage() {
    TcxImage* image = MakeImage();
    image->SetBounds(10, 10, 140, 100);
    image->Properties()->SetCenter(false);
    image->Properties()->SetShowFocusRect(false);
    Pump();
    return image;
  }
  // Returns a copy of the moment. It has to be asked for again once the control's size changes or
  // a bar comes or goes.
  static RECT Client(TcxImage* AImage) { return AImage->EditViewInfo()->ClientRect; }
  static COLORREF Pixel(TcxImage* AImage, int X, int Y) { return ColorToRGB(ScreenPixel(AImage, X, Y)); }
};

TEST_F(CxImageScrollingTest, ALargerPictureScrollsByLinesAndPagesUpToItsLastPage) {
  TcxImage* image = MakeScrollingImage();
  image->SetEditValue(VarFromAnsiString(CorneredValue(300, 200)));
  Pump();
  TcxControlScrollBar* h = image->HScrollBar();
  TcxControlScrollBar* v = image->VScrollBar();
  ASSERT_TRUE(h->Visible());
  ASSERT_TRUE(v->Visible());
  RECT client = Client(image);
  // The 4 is the border, 2 pixels on each side.
  EXPECT_EQ(client.right - client.left, 140 - 4 - v->Width()) << "the bars take their room from the client area";
  EXPECT_EQ(h->Top(), client.bottom);
  EXPECT_EQ(v->Left(), client.right);
  // A bar runs from 0 to the picture's size less one, and its page is the client's extent. The
  // furthest position is therefore Max - PageSize + 1, which is the 300 - PageSize expected
  // further down.
  EXPECT_EQ(h->Max(), 299);
  EXPECT_EQ(v->Max(), 199);
  EXPECT_EQ(h->PageSize(), client.right - client.left);
  EXPECT_EQ(v->PageSize(), client.bottom - client.top);
  EXPECT_EQ(Pixel(image, client.left, client.top), ColorToRGB(clRed));

  // The bar's right arrow, clicked: one line of 8 pixels, past the red corner.
  const RECT arrow = h->SecondArrowRect();
  // The click is given in the bar's own coordinates, as is the arrow's rectangle.
  Click(h, (arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
  EXPECT_EQ(image->ScrollOffset().x, 8);
  EXPECT_EQ(h->Position(), 8);
  EXPECT_EQ(Pixel(image, client.left, client.top), ColorToRGB(clGreen));
  // With x scrolled by 8, this point shows the picture's pixel (8, 8), just outside the red corner
  // in both directions.
  EXPECT_EQ(Pixel(image, client.left, client.top + 8), ColorToRGB(clGreen));

  // The last page shows the picture's bottom-right corner at the client's, and goes no further.
  for (TScrollCode code : {scBottom, scPageDown, scLineDown}) {
    // The first code goes to the end; the page and line steps after it must then move nothing.
    h->Scroll(code);
    v->Scroll(code);
    EXPECT_EQ(image->ScrollOffset().x, 300 - h->PageSize()) << code;
    EXPECT_EQ(image->ScrollOffset().y, 200 - v->PageSize()) << code;
  }
  Pump();
  EXPECT_EQ(Pixel(image, client.right - 1, client.bottom - 1), ColorToRGB(clBlue));
  // The client's last pixel shows (299, 199) of the picture, so nine pixels in is (291, 191). The
  // blue corner starts at (292, 192), so green here proves that the view stops exactly at the
  // picture's edge.
  EXPECT_EQ(Pixel(image, client.right - 9, client.bottom - 9), ColorToRGB(clGreen));
  KeepCheckedScreen("last-page");
  v->Scroll(scPageUp);
  // One page back from the end, but never before the start: with a page of 80 the offset goes from
  // 120 to 40.
  EXPECT_EQ(image->ScrollOffset().y, std::max(0, 200 - 2 * v->PageSize()));

  // Grown to hold the whole picture, the control drops its bars and shows the picture from its
  // top-left.
  image->SetBounds(10, 10, 320, 220);
  Pump();
  EXPECT_FALSE(h->Visible());
  EXPECT_FALSE(v->Visible());
  EXPECT_EQ(image->ScrollOffset().x, 0);
  EXPECT_EQ(Pixel(image, Client(image).left, Client(image).top), ColorToRGB(clRed));
  image->SetBounds(10, 10, 140, 100);
  Pump();
  ASSERT_TRUE(h->Visible());

  // Another picture starts at its top-left again.
  image->SetEditValue(VarFromAnsiString(CorneredValue(400, 300)));
  Pump();
  EXPECT_EQ(image->ScrollOffset().x, 0);
  EXPECT_EQ(image->ScrollOffset().y, 0);
  EXPECT_EQ(h->Position(), 0);
  // The client rectangle measured at the start fits again here, since the control has its old size
  // and both bars back.
  EXPECT_EQ(Pixel(image, client.left, client.top), ColorToRGB(clRed));
}

TEST_F(CxImageScrollingTest, ScrollBarsOnlyWhereThePictureOutgrowsAnUnscaledView) {
  TcxImage* image = MakeScrollingImage();
  // A small picture that needs no bars, shown only to measure the bare client area from which the
  // cases take their sizes.
  image->SetEditValue(VarFromAnsiString(CorneredValue(10, 10)));
  Pump();
  const RECT bare = Client(image);
  const int width = bare.right - bare.left, height = bare.bottom - bare.top;
  const int barHeight = image->HScrollBar()->Height();
  struct Case {
    const char* name;
    int pictureWidth, pictureHeight;
    bool center, stretch, h, v;
  };
  // The sizes sit right at the limit: an exact fit needs no bar, one pixel more does. Take a
  // client 96 high and a bar 17 high: the fourth picture is 96 - 17 + 1 = 80 high, which fits at
  // first but not in the 79 rows left once the horizontal bar is there.
  const Case cases[] = {
      {"fits", width, height, false, false, false, false},
      {"wider", width + 1, 20, false, false, true, false},
      {"taller", 20, height + 1, false, false, false, true},
      // The horizontal bar leaves too little height: the vertical one is needed too.
      {"wider, nearly as tall", width + 1, height - barHeight + 1, false, false, true, true},
      {"centred", 300, 200, true, false, false, false},
      {"stretched", 300, 200, false, true, false, false},
      {"empty", 0, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Both settings are given in every round, so nothing carries over from the case before.
    image->Properties()->SetCenter(c.center);
    image->Properties()->SetStretch(c.stretch);
    // A width of 0 stands for no picture at all and gives Null.
    image->SetEditValue(c.pictureWidth ? VarFromAnsiString(CorneredValue(c.pictureWidth, c.pictureHeight)) : Null());
    Pump();
    EXPECT_EQ(image->HScrollBar()->Visible(), c.h) << c.name;
    EXPECT_EQ(image->VScrollBar()->Visible(), c.v) << c.name;
    const RECT client = Client(image);
    // Only the horizontal bar takes height, so the vertical one must leave the client's bottom
    // where it was.
    EXPECT_EQ(client.bottom, bare.bottom - (c.h ? barHeight : 0)) << c.name;
  }

  // Sized to its picture, the control never scrolls.
  image->Properties()->SetCenter(false);
  image->Properties()->SetStretch(false);
  image->SetEditValue(VarFromAnsiString(CorneredValue(300, 200)));
  Pump();
  ASSERT_TRUE(image->HScrollBar()->Visible());
  // With automatic size the control grows to the picture that needed bars a moment ago, so both
  // must go.
  image->SetAutoSize(true);
  Pump();
  EXPECT_FALSE(image->HScrollBar()->Visible());
  EXPECT_FALSE(image->VScrollBar()->Visible());
}

// Sized to its picture, the control takes the picture's width as well as its height, and follows a
// new picture, whether it comes as a value or through the picture itself.
TEST_F(CxImageScrollingTest, AutoSizeFollowsEachPictureInBothDirections) {
  TcxImage* image = MakeScrollingImage();
  // Measures anew at each call, because every step below changes the client area.
  const auto clientSize = [image] {
    const RECT r = Client(image);
    return std::pair<int, int>{r.right - r.left, r.bottom - r.top};
  };
  image->SetEditValue(VarFromAnsiString(BitmapValue(60, 40, clRed)));
  image->SetAutoSize(true);
  Pump();
  EXPECT_EQ(clientSize(), (std::pair<int, int>{60, 40}));
  image->SetEditValue(VarFromAnsiString(BitmapValue(90, 30, clRed)));
  Pump();
  EXPECT_EQ(clientSize(), (std::pair<int, int>{90, 30})) << "a new value";
  // No value is set here: the bitmap itself changes size, and the control must notice that through
  // its picture.
  image->Picture()->Bitmap()->SetSize(20, 70);
  Pump();
  EXPECT_EQ(clientSize(), (std::pair<int, int>{20, 70})) << "the picture changed in place";
  // The picture decides the size, so a width given from outside does not last.
  image->SetWidth(300);
  Pump();
  EXPECT_EQ(clientSize(), (std::pair<int, int>{20, 70})) << "a width set meanwhile";
}

// Sized to its picture, an image still keeps to the width its constraints allow (its height is the
// picture's whatever they say), and a form file holding it so, shadow left out, reads back as written.
TEST_F(CxImageScrollingTest, AnAutoSizedImageKeepsToItsWidthConstraintsAndReadsBackAsWritten) {
  TcxImage* image = MakeScrollingImage();
  image->Style()->SetShadow(true);
  image->SetEditValue(VarFromAnsiString(BitmapValue(60, 40, clRed)));
  image->SetAutoSize(true);
  Pump();
  // Taken before the width is limited, to show that the limit leaves the height alone.
  const int height = image->Height();
  ASSERT_GT(image->Width(), 30);
  // The picture alone is 60 wide, so a limit of 30 is sure to go against the automatic size.
  image->Constraints()->SetMaxWidth(30);
  Pump();
  EXPECT_EQ(image->Width(), 30);
  EXPECT_EQ(image->Height(), height);

  TMemoryStream stream;
  WriteComponent(&stream, image);
  // The parent is fetched while the image still exists, since the new image needs it after the old
  // one is deleted.
  TWinControl* form = image->Parent();
  delete image;
  auto* read = new TcxImage(form);
  read->SetParent(form);
  // Writing leaves the stream at its end, so without going back to 0 there would be nothing to
  // read.
  stream.SetPosition(0);
  ReadComponent(&stream, read);
  Pump();
  // The limit and the automatic size must both survive reading: the width is still 30, not the
  // picture's 60, and the height is still the picture's.
  EXPECT_EQ(read->Width(), 30);
  EXPECT_EQ(read->Height(), height);
  EXPECT_TRUE(read->Style()->Shadow());
}

}  // namespace
