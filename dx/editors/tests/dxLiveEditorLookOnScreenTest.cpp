// What a live editor shows of its view data when its style or state changes while shown: the
// border and buttons raised with HotTrack, the disabled colours, and the window region of a shadow.
#include <algorithm>

#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace live_editor_look {

class DxLiveEditorLookOnScreenTest : public DxEditorsTest {
 protected:
  // The editor's whole window as the screen shows it.
  static std::vector<COLORREF> WindowPixels(TWinControl* C) {
    Pump();
    RECT r{};
    GetWindowRect(C->Handle(), &r);
    return ReadScreenPixels(r);
  }
  template <class TEdit = TdxInplaceTextEdit>
  TEdit* ShowLook(TdxEditBorderStyle Border, bool HotTrack, bool Shadow = false) {
    return ShowOnNewHost<TEdit>([&](TEdit* e) {
      e->Style()->SetBorderStyle(Border);
      e->Style()->SetBorderColor(clRed);
      e->Style()->SetHotTrack(HotTrack);
      e->Style()->SetShadow(Shadow);
      e->SetText(u"abc");
    });
  }
};

// HotTrack switched on for the shown, focused (so drawn selected) editor raises its border one
// step, and the default button look follows the raised border: it then shows what an editor made
// with the raised border shows.
TEST_F(DxLiveEditorLookOnScreenTest, HotTrackSetAfterShowRaisesTheBorderAndButtons) {
  const std::pair<TdxEditBorderStyle, TdxEditBorderStyle> steps[] = {
      {xbsNone, xbsFlat}, {xbsSingle, xbsThick}, {xbsFlat, xbs3D}};
  for (auto [own, raised] : steps) {
    SCOPED_TRACE(static_cast<int>(own));
    auto* ref = ShowLook<TdxInplaceCalcEdit>(raised, false);
    const std::vector<COLORREF> want = WindowPixels(ref);
    FreeForm(GetParentForm(ref));
    auto* edit = ShowLook<TdxInplaceCalcEdit>(own, false);
    const std::vector<COLORREF> plain = WindowPixels(edit);
    edit->Style()->SetHotTrack(true);
    EXPECT_NE(WindowPixels(edit), plain);
    EXPECT_EQ(WindowPixels(edit), want);
    edit->Style()->SetHotTrack(false);
    EXPECT_EQ(WindowPixels(edit), plain);
    FreeForm(GetParentForm(edit));
  }
}

// Disabled after Show: button face behind, button-shadow text, whatever its own colours.
TEST_F(DxLiveEditorLookOnScreenTest, DisabledAfterShowTakesTheButtonFaceLook) {
  TdxInplaceTextEdit* edit = ShowLook(xbsNone, false);
  edit->SetColor(clYellow);
  edit->Font()->SetColor(clBlue);
  Pump();
  edit->SetEnabled(false);
  const std::vector<COLORREF> px = ClientPixels(edit);
  const COLORREF face = ColorToColorRef(clBtnFace), shadow = ColorToColorRef(clBtnShadow);
  EXPECT_EQ(std::count(px.begin(), px.end(), ColorToColorRef(clYellow)), 0);
  EXPECT_EQ(std::count(px.begin(), px.end(), ColorToColorRef(clBlue)), 0);
  EXPECT_GT(std::count(px.begin(), px.end(), face), 0);
  EXPECT_GT(std::count(px.begin(), px.end(), shadow), 0);
  edit->SetEnabled(true);
  const std::vector<COLORREF> back = ClientPixels(edit);
  EXPECT_GT(std::count(back.begin(), back.end(), ColorToColorRef(clYellow)), 0);
}

// A shadow switched on after Show shapes the window: the corners beside the shadow are cut off, and
// switched off again a full border leaves no region.
TEST_F(DxLiveEditorLookOnScreenTest, ShadowSetAfterShowShapesTheWindow) {
  for (TdxEditBorderStyle border : {xbsNone, xbsSingle, xbs3D}) {
    SCOPED_TRACE(static_cast<int>(border));
    TdxInplaceTextEdit* edit = ShowLook(border, false, false);
    edit->Style()->SetShadow(true);
    Pump();
    RECT w{};
    GetWindowRect(edit->Handle(), &w);
    const int width = w.right - w.left, height = w.bottom - w.top;
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(edit->Handle(), rgn), ERROR);
    EXPECT_FALSE(PtInRegion(rgn, width - 1, 0));
    EXPECT_FALSE(PtInRegion(rgn, 0, height - 1));
    EXPECT_TRUE(PtInRegion(rgn, width - 3, height - 3));
    DeleteObject(rgn);
    edit->Style()->SetShadow(false);
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    if (border == xbs3D) {
      EXPECT_EQ(GetWindowRgn(edit->Handle(), none), ERROR);
    }
    DeleteObject(none);
    FreeForm(GetParentForm(edit));
  }
}

// Over its client area the editor shows the cursor set on it, also when set after Show; without
// one, a text editor shows the text cursor and an editor without a text field the arrow.
TEST_F(DxLiveEditorLookOnScreenTest, CursorOverTheClientFollowsTheEditorsCursor) {
  auto cursorOver = [this](TControl* C) {
    SimulateMouseMove(At(C, 20, C->ClientHeight() / 2));
    Pump();
    return GetCursor();
  };
  TdxInplaceTextEdit* text = ShowLook(xbs3D, false);
  EXPECT_EQ(cursorOver(text), Screen->Cursors(crIBeam));
  text->SetCursor(crHandPoint);
  SimulateMouseMove(POINT{1020, 760});
  EXPECT_EQ(cursorOver(text), Screen->Cursors(crHandPoint));
  FreeForm(GetParentForm(text));
  auto* blob = ShowOnNewHost<TdxInplaceBlobEdit>();
  EXPECT_EQ(cursorOver(blob), Screen->Cursors(crArrow));
}

}  // namespace live_editor_look
