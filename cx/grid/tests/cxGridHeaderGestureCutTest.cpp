// A header drag or a header sizing cut short while the button is still down: by Esc, by the grid
// hidden, by the mouse capture taken away, by the grid freed. Nothing moves or resizes, the
// screen keeps no drag image, arrows or sizing line, and the mouse capture is given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxGridHeaderGestureCutTest : public CxGridHeaderMouseTest {
 protected:
  struct Cut {
    const char* name;
    std::function<void(CxGridHeaderGestureCutTest*)> run;
    bool gridGone;
  };
  static std::vector<Cut> Cuts() {
    return {
        {"Esc", [](auto*) { Key(VK_ESCAPE); }, false},
        {"GridHidden",
         [](auto* t) {
           t->grid_->SetVisible(false);
           Pump();
         },
         false},
        {"CaptureTakenByAnotherWindow",
         [](auto* t) {
           SetCapture(t->other_->Handle());
           Pump();
           ReleaseCapture();
           Pump();
         },
         false},
        {"CaptureReleased",
         [](auto*) {
           ReleaseCapture();
           Pump();
         },
         false},
        {"AnotherFormActivated",
         [](auto* t) {
           TForm* other = t->MakeForm(600, 500, 100, 80);
           other->Show();
           SetActiveWindow(other->Handle());
           Pump();
         },
         false},
        {"GridFreed",
         [](auto* t) {
           delete t->grid_;
           t->grid_ = nullptr;
           Pump();
         },
         true},
    };
  }
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    other_ = Add<TEdit>(form_, 370, 250, 20, 20);
    view_->OnColumnPosChanged = [this](TcxGridTableView*, TcxGridColumn*) { ++columnEvents_; };
    view_->OnColumnSizeChanged = [this](TcxGridTableView*, TcxGridColumn*) { ++columnEvents_; };
    // The edit is made at its default place over the grid, then moved: what it uncovered is
    // painted again before the screen is taken as the one to come back to.
    Pump();
  }
  // Lime pixels anywhere over the form's client area: the screen-drawn arrows left behind.
  int LimeOnForm() {
    const std::vector<TColor> pixels = ScreenPixels(form_, form_->ClientRect());
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToRGB(clLime)));
  }
  TEdit* other_ = nullptr;
  int columnEvents_ = 0;
  std::vector<std::string> HeaderOrder() {
    std::vector<std::string> order;
    for (int i = 0; i < view_->VisibleItemCount(); ++i)
      order.push_back(StringToUtf8(static_cast<TcxGridDBColumn*>(view_->VisibleItems(i))->DataBinding()->FieldName()));
    return order;
  }
};

TEST_F(CxGridHeaderGestureCutTest, HeaderDragCutShortMovesNothingAndLeavesNothingOnScreen) {
  const RECT id = HeaderBounds(u"ID");
  const RECT surname = HeaderBounds(u"SURNAME");
  const std::vector<TColor> before = ScreenPixels(form_, form_->ClientRect());
  for (const Cut& cut : Cuts()) {
    SCOPED_TRACE(cut.name);
    if (!grid_) break;
    DragTo(POINT{(surname.left + surname.right) / 2, MiddleY(surname)}, POINT{id.left + 3, MiddleY(id)});
    ASSERT_GT(LimePixels(), 0) << "the arrows mark the drop place while dragging";
    cut.run(this);
    Up(form_, form_->ClientWidth() - 5, form_->ClientHeight() - 5);  // outside the grid
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(LimeOnForm(), 0);
    if (cut.gridGone) break;
    EXPECT_EQ(HeaderOrder(), (std::vector<std::string>{"ID", "SURNAME", "CITY"}));
    EXPECT_EQ(columnEvents_, 0);
    grid_->SetVisible(true);
    SetActiveWindow(form_->Handle());
    view_->Site()->SetFocus();  // hiding the grid took the focus away
    Pump();
    EXPECT_EQ(PixelDifference(ScreenPixels(form_, form_->ClientRect()), before, form_->ClientWidth()), "none");
  }
}

TEST_F(CxGridHeaderGestureCutTest, HeaderSizingCutShortKeepsTheWidthAndErasesTheLine) {
  const RECT surname = HeaderBounds(u"SURNAME");
  const std::vector<TColor> before = ScreenPixels(form_, form_->ClientRect());
  for (const Cut& cut : Cuts()) {
    SCOPED_TRACE(cut.name);
    if (!grid_) break;
    clock_->Advance(1000);
    Down(view_->Site(), surname.right - 1, MiddleY(surname));
    MoveInSteps(POINT{surname.right - 1, MiddleY(surname)}, POINT{surname.right + 40, MiddleY(surname)});
    ASSERT_NE(ScreenPixels(form_, form_->ClientRect()), before) << "the sizing line shows while sizing";
    cut.run(this);
    Up(form_, form_->ClientWidth() - 5, form_->ClientHeight() - 5);  // outside the grid
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    if (cut.gridGone) break;
    EXPECT_EQ(Column(u"SURNAME")->Width(), 100);
    EXPECT_EQ(columnEvents_, 0);
    grid_->SetVisible(true);
    SetActiveWindow(form_->Handle());
    view_->Site()->SetFocus();  // hiding the grid took the focus away
    Pump();
    EXPECT_EQ(PixelDifference(ScreenPixels(form_, form_->ClientRect()), before, form_->ClientWidth()), "none");
  }
}

}  // namespace
