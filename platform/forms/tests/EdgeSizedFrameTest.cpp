// A form sized to the edges (0x0, very wide, very tall) and back shows the same pixels as before:
// the controls on it come back whole, their frames too, also under a parent that paints over its
// children.
#include <vector>

#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/tests/FormsTestSupport.h"

class EdgeSizedFrameTest : public FormsTest {
 protected:
  static std::vector<COLORREF> WindowPixels(HWND Window) {
    RECT r;
    GetWindowRect(Window, &r);
    return ReadScreenPixels(r);
  }
  void SizeToTheEdgesAndBack(TForm* form) {
    const auto bounds = form->BoundsRect();
    for (auto [width, height] : {std::pair{32000, 20}, {20, 32000}, {0, 0}}) {
      form->SetBounds(bounds.left, bounds.top, width, height);
      Pump();
    }
    form->SetBoundsRect(bounds);
    Pump();
  }
};

TEST_F(EdgeSizedFrameTest, AListBoxOnASheetShownAfterItsFormKeepsItsFrame) {
  for (int sheetShown : {0, 1}) {
    TForm* form = MakeForm(100, 100, 360, 260);
    auto* pages = Add<TPageControl>(form, "Pages", 8, 8, 320, 200);
    for (const char* name : {"One", "Two"}) {
      auto* sheet = new TTabSheet(form);
      sheet->SetName(Utf8ToString(name));
      sheet->SetCaption(Utf8ToString(name));
      sheet->SetPageControl(pages);
      auto* list = Add<TListBox>(sheet, (std::string(name) + "List").c_str(), 10, 10, 150, 120);
      list->Items()->Add(u"Item");
    }
    form->Show();
    Pump();
    pages->SetActivePageIndex(sheetShown);
    Pump();
    // The sunken frame's inner dark line, inside its top-left corner.
    auto* shownList = static_cast<TWinControl*>(pages->Pages(sheetShown)->Controls(0));
    const POINT frameCorner = shownList->ClientToScreen(POINT{-1, -1});
    EXPECT_EQ(ReadScreenPixels(RECT{frameCorner.x, frameCorner.y, frameCorner.x + 1, frameCorner.y + 1})[0],
              GetSysColor(COLOR_3DDKSHADOW))
        << "sheet " << sheetShown;
    const auto before = WindowPixels(form->Handle());
    SizeToTheEdgesAndBack(form);
    EXPECT_TRUE(WindowPixels(form->Handle()) == before) << "sheet " << sheetShown;
    Forget(form);
    delete form;
    Pump();
  }
}
