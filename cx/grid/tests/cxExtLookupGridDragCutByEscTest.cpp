// The extended lookup combo box's list grid, whose sites leave the keyboard to another control: a
// column sized or dragged by its header and cut short by Esc, the button then released where the
// pointer is, sizes and moves nothing and leaves the screen as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxExtLookupGridDragCutByEscTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    edit_ = Add<TEdit>(form_, 10, 240, 100, 22);
    list_ = new TcxExtLookupGrid(form_);
    list_->SetParent(form_);
    list_->SetBounds(10, 10, 250, 200);
    view_ = new TcxGridTableView(list_);
    for (const char16_t* caption : {u"Surname", u"City"}) view_->CreateColumn()->SetCaption(caption);
    list_->RootLevel()->Items(0)->SetGridView(view_);
    form_->Show();
    edit_->SetFocus();
    Pump();
  }
  RECT HeaderBounds(int AIndex) {
    auto* info = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
    return info->HeaderViewInfo()->Items(AIndex)->Bounds;
  }
  std::vector<TColor> Shown() { return ScreenPixels(list_, list_->ClientRect()); }
  // Presses at AFrom, moves in two steps by (30, 14), Esc, releases there; the pointer then rests
  // away from the grid.
  void PressMoveEscRelease(POINT AFrom) {
    TcxGridSite* site = view_->Site();
    clock_->Advance(1000);
    MoveTo(site, AFrom.x, AFrom.y);
    Down(site, AFrom.x, AFrom.y);
    MoveTo(site, AFrom.x + 12, AFrom.y + 6);
    MoveTo(site, AFrom.x + 30, AFrom.y + 14);
    Key(VK_ESCAPE);
    Up(site, AFrom.x + 30, AFrom.y + 14);
    MoveTo(form_, form_->ClientWidth() - 5, form_->ClientHeight() - 5);
    Advance(500);
  }

  TEdit* edit_ = nullptr;
  TcxExtLookupGrid* list_ = nullptr;
  TcxGridTableView* view_ = nullptr;
};

TEST_F(CxExtLookupGridDragCutByEscTest, EscEndsASizingOrMovingWhoseSiteLeftTheFocusElsewhere) {
  const std::vector<TColor> before = Shown();
  const int width = view_->Columns(0)->Width();
  const RECT first = HeaderBounds(0);
  struct Case {
    const char* name;
    POINT press;
  };
  const Case cases[] = {
      {"sizing edge", POINT{first.right - 1, (first.top + first.bottom) / 2}},
      {"header", POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressMoveEscRelease(c.press);
    EXPECT_TRUE(edit_->Focused()) << "the list's site never took the keyboard";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(view_->Columns(0)->Width(), width);
    EXPECT_EQ(StringToUtf8(view_->VisibleItems(0)->Caption()), "Surname");
    EXPECT_EQ(PixelDifference(Shown(), before, list_->ClientWidth()), "none");
  }
}

}  // namespace
