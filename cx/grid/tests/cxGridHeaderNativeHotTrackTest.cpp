// Column headers under the mouse on a shown grid: in the native look a header lights up while the
// mouse is over it and cools when it leaves, a press holds the mouse, and presses, drags and sizing
// still sort, move and size; in the other looks hovering changes no pixel.
#include <algorithm>

#include "cx/foundation/dxThemeManager.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"

class CxGridHeaderNativeHotTrackTest : public CxGridHeaderMouseTest {
 protected:
  void TearDown() override {
    if (nativeScope_) {
      grid_->LookAndFeel()->SetNativeStyle(false);
      dxCloseAllThemes();
      nativeScope_.reset();
    }
    CxGridHeaderMouseTest::TearDown();
  }

  void UseNativeLook() {
    nativeScope_ = std::make_unique<ScopedThemeProvider>(&nativeProvider_);
    dxCloseAllThemes();
    grid_->LookAndFeel()->SetNativeStyle(true);
    Pump();
  }
  TColor HeaderFill(int AState) {
    return static_cast<TColor>(nativeProvider_.FillColor(u"Header", HP_HEADERITEM, AState));
  }
  std::vector<TColor> HeaderPixels(const char16_t* AFieldName) {
    return ScreenPixels(view_->Site(), HeaderBounds(AFieldName));
  }
  // The share, in percent, of the header's pixels in AColor.
  int HeaderShare(const char16_t* AFieldName, TColor AColor) {
    const std::vector<TColor> pixels = HeaderPixels(AFieldName);
    const auto count = std::count(pixels.begin(), pixels.end(), AColor);
    return static_cast<int>(count * 100 / static_cast<std::ptrdiff_t>(pixels.size()));
  }
  POINT RowsPoint() {
    const RECT rows = ViewInfo()->RowsViewInfo()->Bounds;
    return POINT{rows.left + 20, rows.top + 5};
  }

  TestThemeProvider nativeProvider_;
  std::unique_ptr<ScopedThemeProvider> nativeScope_;
};

TEST_F(CxGridHeaderNativeHotTrackTest, ANativeHeaderIsHotUnderTheMouseAndCoolsWhenItLeaves) {
  UseNativeLook();
  const TColor normal = HeaderFill(HIS_NORMAL), hot = HeaderFill(HIS_HOT);
  ASSERT_NE(normal, hot);
  EXPECT_GT(HeaderShare(u"SURNAME", normal), 50);
  EXPECT_EQ(HeaderShare(u"SURNAME", hot), 0);

  const RECT surname = HeaderBounds(u"SURNAME");
  MoveTo(view_->Site(), surname.left + 10, MiddleY(surname));
  Pump();
  EXPECT_EQ(HeaderCell(u"SURNAME")->State(), gcsSelected);
  EXPECT_GT(HeaderShare(u"SURNAME", hot), 50) << "hot under the mouse";
  EXPECT_EQ(HeaderShare(u"CITY", hot), 0) << "its neighbour stays normal";
  EXPECT_TRUE(KeepCheckedScreen("hot"));

  // Straight onto the next header: the first cools on the tracking timer, the second is hot.
  const RECT city = HeaderBounds(u"CITY");
  MoveTo(view_->Site(), city.left + 10, MiddleY(city));
  Advance(20);
  EXPECT_EQ(HeaderCell(u"SURNAME")->State(), gcsNone);
  EXPECT_EQ(HeaderShare(u"SURNAME", hot), 0);
  EXPECT_GT(HeaderShare(u"CITY", hot), 50);

  MoveTo(view_->Site(), RowsPoint().x, RowsPoint().y);
  Advance(20);
  EXPECT_EQ(HeaderCell(u"CITY")->State(), gcsNone) << "the mouse left the header";
  EXPECT_EQ(HeaderShare(u"CITY", hot), 0);
  EXPECT_GT(HeaderShare(u"CITY", normal), 50);
  EXPECT_TRUE(KeepCheckedScreen("left"));
}

TEST_F(CxGridHeaderNativeHotTrackTest, InTheOtherLooksHoveringChangesNoPixel) {
  for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat}) {
    SCOPED_TRACE(static_cast<int>(kind));
    grid_->LookAndFeel()->SetKind(kind);
    Pump();
    const std::vector<TColor> before = HeaderPixels(u"SURNAME");
    const RECT surname = HeaderBounds(u"SURNAME");
    MoveTo(view_->Site(), surname.left + 10, MiddleY(surname));
    Pump();
    EXPECT_EQ(HeaderCell(u"SURNAME")->State(), gcsNone);
    EXPECT_EQ(HeaderPixels(u"SURNAME"), before);
    MoveTo(view_->Site(), RowsPoint().x, RowsPoint().y);
    Advance(20);
  }
}

// Without column moving a press can leave its header without starting a drag: the header keeps the
// mouse while the button is down and lets it go on the release, which sorts only where it pressed.
TEST_F(CxGridHeaderNativeHotTrackTest, ANativePressHoldsTheMouseUntilTheRelease) {
  UseNativeLook();
  view_->OptionsCustomize()->SetColumnMoving(false);
  Pump();
  const RECT surname = HeaderBounds(u"SURNAME");
  const POINT press{surname.left + 10, MiddleY(surname)};
  MoveTo(view_->Site(), press.x, press.y);
  clock_->Advance(1000);
  Down(view_->Site(), press.x, press.y);
  Pump();
  EXPECT_EQ(HeaderCell(u"SURNAME")->State(), gcsPressed);
  EXPECT_EQ(view_->Site()->MouseCaptureObject(), HeaderCell(u"SURNAME"));
  EXPECT_GT(HeaderShare(u"SURNAME", HeaderFill(HIS_PRESSED)), 50);

  MoveInSteps(press, RowsPoint());
  Advance(20);
  EXPECT_EQ(HeaderCell(u"SURNAME")->State(), gcsSelected) << "away, still holding the mouse";
  EXPECT_EQ(view_->Site()->MouseCaptureObject(), HeaderCell(u"SURNAME"));
  MoveInSteps(RowsPoint(), press);
  EXPECT_EQ(HeaderCell(u"SURNAME")->State(), gcsPressed) << "back over it";
  MoveInSteps(press, RowsPoint());
  Up(view_->Site(), RowsPoint().x, RowsPoint().y);
  Pump();
  EXPECT_EQ(view_->Site()->MouseCaptureObject(), nullptr);
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soNone) << "released away from where it pressed";
  Advance(20);
  EXPECT_EQ(HeaderShare(u"SURNAME", HeaderFill(HIS_PRESSED)), 0);
  EXPECT_EQ(HeaderShare(u"SURNAME", HeaderFill(HIS_HOT)), 0);
}

TEST_F(CxGridHeaderNativeHotTrackTest, InTheNativeLookClicksSortDragsMoveAndTheEdgeSizes) {
  UseNativeLook();
  RECT surname = HeaderBounds(u"SURNAME");
  clock_->Advance(1000);
  Click(view_->Site(), surname.left + 10, MiddleY(surname));
  Pump();
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
  EXPECT_EQ(view_->Site()->MouseCaptureObject(), nullptr);
  clock_->Advance(1000);
  surname = HeaderBounds(u"SURNAME");
  Click(view_->Site(), surname.left + 10, MiddleY(surname));
  Pump();
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soDescending);

  const RECT city = HeaderBounds(u"CITY");
  DragAndDrop(POINT{city.left + 10, MiddleY(city)}, POINT{HeaderBounds(u"ID").left + 3, MiddleY(city)});
  EXPECT_EQ(Column(u"CITY")->VisibleIndex(), 0) << "dropped before the first header";
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soDescending) << "a drag sorts nothing";
  EXPECT_EQ(view_->Site()->MouseCaptureObject(), nullptr);
  EXPECT_FALSE(HeaderCell(u"CITY")->IsPressed());

  const int width = Column(u"ID")->Width();
  const RECT id = HeaderBounds(u"ID");
  DragAndDrop(POINT{id.right - 1, MiddleY(id)}, POINT{id.right + 19, MiddleY(id)});
  EXPECT_EQ(Column(u"ID")->Width(), width + 20);
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soDescending);
  EXPECT_TRUE(KeepCheckedScreen("after"));
}

// A header held near the right edge scrolls the view, which lays the header out anew while it holds
// the mouse; the freed cell must not stay the site's mouse holder.
TEST_F(CxGridHeaderNativeHotTrackTest, AHeaderFreedWhileItHoldsTheMouseLetsItGo) {
  UseNativeLook();
  view_->BeginUpdate();
  Column(u"SURNAME")->SetWidth(200);
  Column(u"CITY")->SetWidth(200);
  view_->EndUpdate();
  Pump();
  const RECT client = ViewInfo()->GetClientBounds();
  const RECT id = HeaderBounds(u"ID");
  const POINT grip{(id.left + id.right) / 2, MiddleY(id)};
  DragTo(grip, POINT{client.right - 5, grip.y});
  ASSERT_EQ(view_->Site()->DragAndDropState(), dndDragging);
  Advance(200, 5);
  ASSERT_GT(view_->Controller()->LeftPos(), 0) << "the view scrolled under the held header";
  EXPECT_EQ(view_->Site()->MouseCaptureObject(), nullptr);
  Key(VK_ESCAPE);
  Pump();
  EXPECT_NE(view_->Site()->DragAndDropState(), dndDragging);
  EXPECT_EQ(Column(u"ID")->VisibleIndex(), 0) << "the drag was cancelled";
}
