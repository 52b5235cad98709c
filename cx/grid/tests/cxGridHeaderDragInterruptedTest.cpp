// A header move or a header sizing drag that the user cuts short (Esc, the mouse capture taken by
// another window, another form activated) changes nothing, fires nothing and leaves no image,
// arrow or sizing line on the screen; the release that follows does nothing either.
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace header_cut_test {

// Runs both drags once for each way of cutting them short. A pass brings the form to the front,
// records the resting pixels, drags with the button held, checks that the drag drew something,
// cuts it through Cut, and only then releases the button at the drop point. It then activates the
// form again and compares the pixels with the recorded ones. The passes of a test share one view,
// so a change left by one pass would carry over into the next.
enum class TCut { Esc, CaptureTaken, CaptureReleased, OtherFormActivated };

const char* CutName(TCut ACut) {
  switch (ACut) {
    case TCut::Esc: return "Esc";
    case TCut::CaptureTaken: return "capture taken by another window";
    case TCut::CaptureReleased: return "capture released";
    case TCut::OtherFormActivated: return "another form activated";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

class CxGridHeaderDragInterruptedTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    // Neither counter is reset between passes, so an event fired in one pass also fails the checks
    // of the later ones.
    view_->OnColumnPosChanged = [this](TcxGridTableView*, TcxGridColumn*) { ++posChanges_; };
    view_->OnColumnSizeChanged = [this](TcxGridTableView*, TcxGridColumn*) { ++sizeChanges_; };
  }

  void Cut(TCut ACut) {
    switch (ACut) {
      case TCut::Esc:
        Key(VK_ESCAPE);
        break;
      case TCut::CaptureTaken: {
        TForm* other = MakeForm(600, 500, 100, 80);
        other->Show();
        SetCapture(other->Handle());
        Pump();
        // Without this the other window could still hold the capture, and the GetCapture check in
        // the tests would fail.
        ReleaseCapture();
        Pump();
        break;
      }
      case TCut::CaptureReleased:
        ReleaseCapture();
        Pump();
        break;
      case TCut::OtherFormActivated: {
        TForm* other = MakeForm(600, 500, 100, 80);
        other->Show();
        // The second form is left open here; the tests show and activate form_ again before they
        // compare the screen.
        SetActiveWindow(other->Handle());
        Pump();
        break;
      }
    }
  }
  // The site as the screen shows it with the mouse away from the grid.
  std::vector<TColor> RestingPixels() {
    MoveTo(form_, 395, 5);
    Pump();
    return SitePixels(view_);
  }

  int posChanges_ = 0;
  int sizeChanges_ = 0;
};

TEST_F(CxGridHeaderDragInterruptedTest, HeaderMoveCutShortLeavesColumnsAndScreenAsTheyWere) {
  for (TCut cut : {TCut::Esc, TCut::CaptureTaken, TCut::CaptureReleased, TCut::OtherFormActivated}) {
    SCOPED_TRACE(CutName(cut));
    form_->Show();
    SetActiveWindow(form_->Handle());
    Pump();
    const std::vector<TColor> before = RestingPixels();
    const RECT surname = HeaderBounds(u"SURNAME");
    const RECT box = GroupByBoxBounds();
    const POINT from{(surname.left + surname.right) / 2, MiddleY(surname)};
    const POINT to{box.left + 20, MiddleY(box)};
    DragTo(from, to);
    // Proves that the drag was under way and had a drop place; otherwise the unchanged columns and
    // the zero event count below would mean nothing.
    ASSERT_GT(LimePixels(), 0) << "the drag did not show its arrows over the group-by box";
    Cut(cut);
    // The release after the cut lands where the drop would have grouped the view.
    Up(view_->Site(), to.x, to.y);
    Pump();
    EXPECT_EQ(Column(u"SURNAME")->GroupIndex(), -1);
    EXPECT_TRUE(Column(u"SURNAME")->Visible());
    EXPECT_EQ(Column(u"SURNAME")->VisibleIndex(), 1);
    EXPECT_EQ(posChanges_, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    form_->Show();
    SetActiveWindow(form_->Handle());
    Pump();
    const std::vector<TColor> after = RestingPixels();
    const int width = view_->Site()->ClientWidth();
    EXPECT_EQ(PixelDifference(before, after, width), "none");
  }
}

TEST_F(CxGridHeaderDragInterruptedTest, HeaderSizingCutShortKeepsTheWidthAndErasesTheLine) {
  for (TCut cut : {TCut::Esc, TCut::CaptureTaken, TCut::CaptureReleased, TCut::OtherFormActivated}) {
    SCOPED_TRACE(CutName(cut));
    form_->Show();
    SetActiveWindow(form_->Handle());
    Pump();
    const std::vector<TColor> before = RestingPixels();
    const int width = Column(u"SURNAME")->Width();
    const RECT surname = HeaderBounds(u"SURNAME");
    // The right side of a RECT is exclusive, so right - 1 is the last pixel inside the header.
    // From here to right + 40 the pointer travels 41 pixels, so a width that followed it would
    // differ plainly from the saved one.
    const POINT edge{surname.right - 1, MiddleY(surname)};
    const POINT to{surname.right + 40, MiddleY(surname)};
    DragTo(edge, to);
    ASSERT_NE(PixelDifference(before, SitePixels(view_), view_->Site()->ClientWidth()), "none")
        << "the sizing drag drew no line";
    Cut(cut);
    Up(view_->Site(), to.x, to.y);
    Pump();
    EXPECT_EQ(Column(u"SURNAME")->Width(), width);
    EXPECT_EQ(sizeChanges_, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    form_->Show();
    SetActiveWindow(form_->Handle());
    Pump();
    EXPECT_EQ(PixelDifference(before, RestingPixels(), view_->Site()->ClientWidth()), "none");
  }
}

}  // namespace header_cut_test
