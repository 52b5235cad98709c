// Every sizing and dragging gesture of the headers, bands, panels and rows, cut short by Esc, a lost
// mouse capture, the form hidden or the control freed: nothing moves or changes size, and the
// capture, the cursors and the screen are as they were before the press.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

#include "platform/win/Focus.h"

namespace {

// Runs each of seven gestures against each of five endings, 35 cases, every one on a new form. A
// case records the list's shape and a screen snapshot, presses and moves along the points given by
// Path, checks that the gesture has started, applies the ending and then releases the left button.
// Afterwards the capture, cursors, shape and pixels are compared with the state before the press.
// When the ending frees the control, the checks on the list are replaced by a repaint check of its
// form.
enum class CutGesture { ColumnSizing, BandSizing, HeaderDrag, BandDrag, RowSizing, HeaderPanelSizing, BandPanelSizing };
enum class CutEnding { Esc, RightButton, LostCapture, FormHidden, ControlFreed };

const char* CutName(CutGesture g) {
  switch (g) {
    case CutGesture::ColumnSizing: return "column sizing";
    case CutGesture::BandSizing: return "band sizing";
    case CutGesture::HeaderDrag: return "header drag";
    case CutGesture::BandDrag: return "band drag";
    case CutGesture::RowSizing: return "row sizing";
    case CutGesture::HeaderPanelSizing: return "header panel sizing";
    case CutGesture::BandPanelSizing: return "band panel sizing";
  }
  // Reached just for a value outside the enumeration, as each listed one returns from the switch.
  return "";
}
const char* CutName(CutEnding e) {
  switch (e) {
    case CutEnding::Esc: return "Esc";
    case CutEnding::RightButton: return "a right-button press";
    case CutEnding::LostCapture: return "lost capture";
    case CutEnding::FormHidden: return "form hidden";
    case CutEnding::ControlFreed: return "control freed";
  }
  return "";
}

class GestureEndings : public DxTreeListTest {
 public:
  TTestTreeList* MakeList() {
    auto* tl = MakeThreeBands(600, 200);
    // Row sizing is started in the indicator, so it has to be shown.
    tl->SetShowIndicator(true);
    // The flags are added to those already set, so the other extended options keep their values.
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowSizing | dxtlox::HeaderPanelSizing |
                        dxtlox::BandPanelSizing);
    // The list takes the focus before the press, so that the Esc ending finds it as the keyboard
    // target.
    tl->SetFocus();
    Pump();
    return tl;
  }
  // The press point of a gesture and where the pointer goes while it runs (client coordinates).
  static void Path(TTestTreeList* tl, CutGesture g, POINT& Press, POINT& To) {
    // The points come from the current layout, so the list must already be laid out when Path is
    // called.
    TdxTreeListDrawInfo info = DrawInfo(tl);
    const RECT& c0 = info.FindHeader(0)->Rect;
    const RECT& band0 = info.Bands.at(0).Rect;
    const int headerMid = (c0.top + c0.bottom) / 2;
    switch (g) {
      case CutGesture::ColumnSizing:
        // Two pixels inside the edge, then 30 beyond it: a completed sizing would add about 32
        // pixels.
        Press = {c0.right - 2, headerMid};
        To = {c0.right + 30, headerMid};
        break;
      case CutGesture::BandSizing:
        Press = {band0.right - 2, (band0.top + band0.bottom) / 2};
        To = {band0.right + 30, Press.y};
        break;
      case CutGesture::HeaderDrag:
        Press = {(c0.left + c0.right) / 2, headerMid};
        // Ends near the right edge of c3, so a completed drag would move c0 away from its place.
        To = {info.FindHeader(3)->Rect.right - 5, headerMid};
        break;
      case CutGesture::BandDrag:
        Press = {(band0.left + band0.right) / 2, (band0.top + band0.bottom) / 2};
        To = {info.Bands.at(2).Rect.right - 5, Press.y};
        break;
      case CutGesture::RowSizing: {
        const auto& row = info.Rows.at(0);
        // Near the bottom edge of the first row; 40 pixels down would make the rows visibly
        // higher.
        Press = {info.Areas.Indicator.left + 3, row.Top + row.Height - 2};
        To = {Press.x, Press.y + 40};
        break;
      }
      case CutGesture::HeaderPanelSizing:
        Press = {c0.left + 10, info.Areas.HeaderPanel.bottom - 1};
        // Two header rows further down, far enough for a completed sizing to change the row count
        // recorded by Shape.
        To = {Press.x, Press.y + 2 * tl->Layout().HeaderRowHeight};
        break;
      case CutGesture::BandPanelSizing:
        Press = {band0.left + 10, info.Areas.BandPanel.bottom - 1};
        To = {Press.x, Press.y + 2 * tl->Layout().BandFontHeight};
        break;
    }
  }
  // What the gesture would change: widths, places and heights, in one text.
  static std::string Shape(TTestTreeList* tl) {
    std::string s;
    for (int b = 0; b < tl->Bands()->Count(); ++b)
      s += "band" + std::to_string(b) + "=" + std::to_string(tl->Bands()->Items(b)->Width()) + " ";
    for (int i = 0; i < tl->GetColumnCount(); ++i) {
      TdxTreeListColumn* c = tl->GetColumn(i);
      s += "c" + std::to_string(i) + "=" + std::to_string(c->Width()) + "@" + std::to_string(c->BandIndex()) + "." +
           std::to_string(c->ColIndex()) + (c->Visible() ? "" : "h") + " ";
    }
    // The caption of the first band is enough to show a completed band drag, because that gesture
    // takes band 0 to the far end and another band would then come first.
    s += "order=" + StringToUtf8(tl->Bands()->Items(0)->Caption()) + " rowh=" + std::to_string(tl->DefaultRowHeight()) +
         " hrows=" + std::to_string(tl->GetHeaderPanelRowCount()) + " brows=" + std::to_string(tl->BandRowCount());
    return s;
  }
  // Takes a picture, forces the form and its children to redraw at once, and compares. Anything
  // drawn straight on the screen disappears in the redraw and makes the two pictures differ. It
  // works from the window handle, so it can be used after the list is gone.
  static bool FormRepainted(HWND Root) {
    auto now = ScreenSnapshot();
    RedrawWindow(Root, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    return ScreenSnapshot() == now;
  }
};

TEST_F(GestureEndings, AGestureCutShortLeavesNothingBehind) {
  const CutGesture gestures[] = {CutGesture::ColumnSizing, CutGesture::BandSizing, CutGesture::HeaderDrag,
                              CutGesture::BandDrag,     CutGesture::RowSizing,  CutGesture::HeaderPanelSizing,
                              CutGesture::BandPanelSizing};
  const CutEnding endings[] = {CutEnding::Esc, CutEnding::RightButton, CutEnding::LostCapture, CutEnding::FormHidden,
                              CutEnding::ControlFreed};
  for (CutGesture g : gestures) {
    for (CutEnding e : endings) {
      SCOPED_TRACE(std::string(CutName(g)) + " ended by " + CutName(e));
      ResetInputState();
      TTestTreeList* tl = MakeList();
      TCustomForm* form = forms_.back();
      HWND root = form->Handle();
      const std::string shape = Shape(tl);
      // Taken before the press, so that it holds no trace of the gesture.
      const auto pixels = ScreenSnapshot();
      POINT press, to;
      Path(tl, g, press, to);
      SimulateMouseDown(TSimButton::Left, ToScreen(tl, press.x, press.y));
      Pump();
      // The pointer stops halfway first, so the gesture gets more than one move, as it would from
      // a hand.
      SimulateMouseMove(ToScreen(tl, (press.x + to.x) / 2, (press.y + to.y) / 2));
      Pump();
      SimulateMouseMove(ToScreen(tl, to.x, to.y));
      Pump();
      ASSERT_NE(tl->State(), tsNormal) << "the gesture did not start";
      // Must be worked out before the ending, since one ending deletes the list that ToScreen
      // needs.
      const POINT release = ToScreen(tl, to.x, to.y);

      switch (e) {
        case CutEnding::Esc: Key(VK_ESCAPE); break;
        case CutEnding::RightButton:
          SimulateMouseDown(TSimButton::Right, release);
          Pump();
          SimulateMouseUp(TSimButton::Right, release);
          Pump();
          break;
        case CutEnding::LostCapture:
          // Windows tells the window that held the capture about the loss with WM_CAPTURECHANGED;
          // no key or button message is involved.
          ReleaseCapture();
          Pump();
          break;
        case CutEnding::FormHidden:
          form->Hide();
          Pump();
          break;
        case CutEnding::ControlFreed:
          delete tl;
          // The null pointer makes the checks below skip the list and test the form instead.
          tl = nullptr;
          Pump();
          break;
      }
      // The button has been down through the ending; the release must find no gesture left to
      // complete.
      SimulateMouseUp(TSimButton::Left, release);
      Pump();

      EXPECT_EQ(GetCapture(), nullptr);
      // The cursor of the whole application is checked here and the list's own below, as a gesture
      // could leave either one changed.
      EXPECT_EQ(Screen->Cursor(), crDefault);
      if (tl) {
        EXPECT_EQ(tl->State(), tsNormal);
        EXPECT_EQ(tl->SizingLine(), -1);
        EXPECT_FALSE(tl->DropArrowsShown());
        EXPECT_EQ(tl->GetDragImages(), nullptr);
        EXPECT_EQ(tl->Cursor(), crDefault);
        EXPECT_EQ(Shape(tl), shape);
        if (e == CutEnding::FormHidden) {
          // The form has to be back on the screen before its pixels can be compared with the first
          // snapshot.
          form->Show();
          Pump();
        }
        // The two picture checks differ: the first finds leftovers that a repaint would remove,
        // the second finds a list that repaints consistently but looks different from before.
        EXPECT_TRUE(ScreenIsRepainted(tl));
        EXPECT_EQ(ScreenSnapshot(), pixels) << "the picture differs from the one before the press";
      } else {
        EXPECT_TRUE(FormRepainted(root));
      }
      delete form;
      // The pointer leaves the list together with its form, so forms_ keeps no pointer to a freed
      // one.
      forms_.pop_back();
      Pump();
    }
  }
}

}  // namespace
