// A docked single-line toolbar too short for its buttons: captions changed while it is shown lay
// it out as a bar shown with those captions from the start, links coming back from behind the
// mark and going behind it again.
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarDockedBarCaptionsChangedTest : public DxBarUiTest {
 protected:
  // A top bar in its own row holding one button per caption.
  TdxBar* ShownBar(int Row, const std::vector<String>& Captions) {
    TdxBar* bar = MakeTopBar(u"Row " + IntToStr(Row), Row);
    for (const String& caption : Captions) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  static std::vector<RECT> Rects(TdxBar* Bar) {
    std::vector<RECT> rects;
    for (int i = 0; i < Bar->ItemLinks()->Count(); ++i) rects.push_back(Bar->ItemLinks()->Items(i)->ItemRect());
    return rects;
  }
  static int Placed(TdxBar* Bar) {
    int placed = 0;
    for (const RECT& r : Rects(Bar)) placed += IsRectEmpty(&r) ? 0 : 1;
    return placed;
  }
  static std::vector<String> Captions(const char16_t* Stem, int Count) {
    std::vector<String> captions;
    for (int i = 1; i <= Count; ++i) captions.push_back(Stem + IntToStr(i));
    return captions;
  }
};

TEST_F(DxBarDockedBarCaptionsChangedTest, CaptionsChangedOnTheShownBarPlaceItsButtonsAsIfShownWithThem) {
  const std::vector<String> longCaptions = Captions(u"A long command ", 8);
  const std::vector<String> shortCaptions = Captions(u"C", 8);
  TdxBar* changing = ShownBar(0, longCaptions);
  ASSERT_LT(Placed(changing), 8) << "the long captions do not all fit";
  const std::vector<RECT> longRects = Rects(changing);

  for (int i = 0; i < 8; ++i) changing->ItemLinks()->Items(i)->Item()->SetCaption(shortCaptions[i]);
  Pump();
  EXPECT_EQ(8, Placed(changing)) << "every button comes out from behind the mark";
  TdxBar* reference = ShownBar(1, shortCaptions);
  const std::vector<RECT> shortRects = Rects(reference);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const RECT a = Rects(changing)[i];
    EXPECT_EQ(shortRects[i].left, a.left);
    EXPECT_EQ(shortRects[i].right, a.right);
    EXPECT_EQ(shortRects[i].bottom - shortRects[i].top, a.bottom - a.top);
  }

  for (int i = 0; i < 8; ++i) changing->ItemLinks()->Items(i)->Item()->SetCaption(longCaptions[i]);
  Pump();
  const std::vector<RECT> again = Rects(changing);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(longRects[i].left, again[i].left);
    EXPECT_EQ(longRects[i].right, again[i].right);
    EXPECT_EQ(IsRectEmpty(&longRects[i]), IsRectEmpty(&again[i]));
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
