// A view and its site as a user and a calling program see them: the input events a view publishes
// fire from the site (set before or after Show, copied by Assign), hit tests are shared objects,
// options set on the shown view act on the site, a resized grid lays the site out anew, and a
// caller's registered reference is cleared when the view goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cx/grid/tests/cxGridShownTable.h"

namespace {

class GridOutsideViewAndSiteTest : public CxShownTableTest {
 protected:
  TTextRows ManyRows(int ACount) {
    TTextRows rows;
    for (int i = 0; i < ACount; ++i) rows.push_back({String(u"r") + String(1, char16_t(u'a' + i % 26))});
    return rows;
  }
  POINT RowCentre(int ARow) {
    const RECT h = Header(0)->Bounds;
    const int rowTop = h.bottom + 2 + ARow * 18;
    return POINT{(h.left + h.right) / 2, rowTop};
  }
};

TEST_F(GridOutsideViewAndSiteTest, InputEventsFireWithTheSiteAsSenderSetBeforeOrAfterShow) {
  std::vector<std::string> log;
  auto wire = [&log](TcxCustomGridView* AView, const char* ATag) {
    AView->OnMouseDown = [&log, ATag](TObject* Sender, TMouseButton, TShiftState, int, int) {
      log.push_back(std::string(ATag) + (dynamic_cast<TcxGridSite*>(Sender) ? ":down@site" : ":down@other"));
    };
    AView->OnMouseUp = [&log, ATag](TObject* Sender, TMouseButton, TShiftState, int, int) {
      log.push_back(std::string(ATag) + (dynamic_cast<TcxGridSite*>(Sender) ? ":up@site" : ":up@other"));
    };
    AView->OnKeyDown = [&log, ATag](TObject* Sender, WORD& Key, TShiftState) {
      if (Key == VK_DOWN)
        log.push_back(std::string(ATag) + (dynamic_cast<TcxGridSite*>(Sender) ? ":key@site" : ":key@other"));
    };
  };
  ShowTable(1, OneColumn({u"a", u"b", u"c"}), 400, 300, [&] { wire(view_, "before"); });
  // Below the rows: a click that opens no editor, so the keys stay with the site.
  const POINT p{20, view_->Site()->ClientHeight() - 20};
  Click(view_->Site(), p.x, p.y);
  Key(VK_DOWN);
  EXPECT_EQ(log, (std::vector<std::string>{"before:down@site", "before:up@site", "before:key@site"}));

  log.clear();
  wire(view_, "after");
  Click(view_->Site(), p.x, p.y);
  Key(VK_DOWN);
  EXPECT_EQ(log, (std::vector<std::string>{"after:down@site", "after:up@site", "after:key@site"}));

  // A copy made by Assign fires the same handlers from its own site.
  auto* copy = new TcxGridTableView(form_);
  auto* grid2 = Add<TcxGrid>(form_, 0, 0, 200, 100);
  grid2->SetLeft(180);
  grid2->RootLevel()->AddLevel()->SetGridView(copy);
  copy->Assign(view_);
  copy->SetDragMode(dmManual);
  Pump();
  log.clear();
  ASSERT_NE(copy->Site(), nullptr);
  Click(copy->Site(), 10, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"after:down@site", "after:up@site"}));
}

TEST_F(GridOutsideViewAndSiteTest, HitTestsOfOneClassAreOneObjectRefilled) {
  ShowTable(2, OneColumn({u"a", u"b"}));
  const RECT h0 = Header(0)->Bounds;
  TcxCustomGridHitTest* first = ViewInfo()->GetHitTestXY(h0.left + 10, h0.top + 3);
  const int code = first->HitTestCode();
  TcxCustomGridHitTest* second = ViewInfo()->GetHitTestXY(h0.left + 20, h0.top + 4);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->Pos.x, h0.left + 20);
  EXPECT_EQ(second->Pos.y, h0.top + 4);
  EXPECT_EQ(second->HitTestCode(), code);
  EXPECT_GE(code, 201);
  // Far outside every cell: nothing.
  EXPECT_EQ(ViewInfo()->GetHitTestXY(-50, -50)->HitTestCode(), 0);
}

TEST_F(GridOutsideViewAndSiteTest, ScrollBarsOptionSetOnShownViewActsOnTheSite) {
  ShowTable(1, ManyRows(60), 400, 200);
  TcxGridSite* site = view_->Site();
  EXPECT_TRUE(site->VScrollBarVisible());
  const std::vector<TColor> before = ScreenPixels(site, site->ClientRect());
  view_->OptionsView()->SetScrollBars(ssNone);
  Pump();
  EXPECT_EQ(site->ScrollBars(), ssNone);
  EXPECT_FALSE(site->VScrollBarVisible());
  EXPECT_NE(ScreenPixels(site, site->ClientRect()), before);
  // The wheel still scrolls the rows without the bar.
  const int top = view_->Controller()->TopRecordIndex();
  SimulateWheel(-120, CentreOnScreen(site->ClientRect()));
  Pump();
  EXPECT_GT(view_->Controller()->TopRecordIndex(), top);
  view_->OptionsView()->SetScrollBars(ssBoth);
  Pump();
  EXPECT_TRUE(site->VScrollBarVisible());
}

TEST_F(GridOutsideViewAndSiteTest, ResizedGridLaysAutoWidthColumnsOutAnew) {
  ShowTable(2, OneColumn({u"a", u"b"}), 500, 300, [&] { view_->OptionsView()->SetColumnAutoWidth(true); });
  const int wide = Header(1)->Bounds.right;
  grid_->SetWidth(grid_->Width() - 100);
  Pump();
  EXPECT_EQ(Header(1)->Bounds.right, wide - 100);
  // Several sizes in one go end at the last one.
  for (int w = 200; w <= 260; w += 20) grid_->SetWidth(w);
  Pump();
  EXPECT_EQ(Header(1)->Bounds.right, view_->Site()->ClientWidth());
  const RECT r = view_->Site()->ClientRect();
  const std::vector<TColor> shown = ScreenPixels(view_->Site(), r);
  view_->Site()->Invalidate();
  view_->Site()->Update();
  EXPECT_EQ(ScreenPixels(view_->Site(), r), shown);
}

TEST_F(GridOutsideViewAndSiteTest, HeaderEdgeShowsTheSizingCursorAndCellsTheDefault) {
  ShowTable(2, OneColumn({u"a", u"b"}));
  const RECT h = Header(0)->Bounds;
  MoveTo(view_->Site(), h.right - 1, (h.top + h.bottom) / 2);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crGridHorzSize));
  const POINT p = RowCentre(0);
  MoveTo(view_->Site(), p.x, p.y);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDefault));
}

TEST_F(GridOutsideViewAndSiteTest, RegisteredReferenceIsClearedWhenTheViewIsFreed) {
  ShowTable(1, OneColumn({u"a"}));
  TcxCustomGridView* held = view_;
  TcxCustomGridView* other = view_;
  view_->RegisterReference(&held);
  view_->RegisterReference(&other);
  view_->UnregisterReference(&other);
  delete view_;
  view_ = nullptr;
  Pump();
  EXPECT_EQ(held, nullptr);
  EXPECT_NE(other, nullptr);
  // The grid goes on with an empty level.
  grid_->Invalidate();
  Pump();
}

TEST_F(GridOutsideViewAndSiteTest, OptionsAssignFromAnotherOptionsKindCopiesNothingQuietly) {
  ShowTable(1, OneColumn({u"a"}));
  view_->OptionsView()->SetScrollBars(ssVertical);
  auto* other = new TcxGridTableView(form_);
  other->OptionsView()->SetScrollBars(ssNone);
  view_->OptionsView()->Assign(other->OptionsSelection());
  EXPECT_EQ(view_->OptionsView()->ScrollBars(), ssVertical);
  view_->OptionsView()->Assign(other->OptionsView());
  EXPECT_EQ(view_->OptionsView()->ScrollBars(), ssNone);
  TFont font;
  EXPECT_THROW(view_->OptionsView()->Assign(&font), Exception);
}

// Notes each notification kind the grid sends, beside the view's mouse-up handler.
class GridOutsideSiteNotes : public TcxCustomGridNotification {
 public:
  explicit GridOutsideSiteNotes(std::vector<std::string>& ALog) : log_(ALog) {}
  int NotificationKinds() const override { return 0xFF; }
  void Notify(int AKind) override { log_.push_back("kind " + std::to_string(AKind)); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(GridOutsideViewAndSiteTest, RightButtonReleaseTellsTheGridAfterTheMouseUpAndCustomizationToo) {
  ShowTable(1, OneColumn({u"a", u"b"}));
  std::vector<std::string> log;
  GridOutsideSiteNotes notes(log);
  grid_->AddNotification(&notes);
  view_->OnMouseUp = [&](TObject*, TMouseButton AButton, TShiftState, int, int) {
    log.push_back(AButton == mbRight ? "right up" : "left up");
  };
  const POINT p{20, view_->Site()->ClientHeight() - 20};
  Click(view_->Site(), p.x, p.y, TSimButton::Right);
  std::erase_if(log, [](const std::string& e) { return e != "right up" && e != "kind 3"; });
  EXPECT_EQ(log, (std::vector<std::string>{"right up", "kind 3"}));
  log.clear();
  Click(view_->Site(), p.x, p.y);
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("kind 3")), 0);
  log.clear();
  Controller()->SetCustomization(true);
  Pump();
  Controller()->SetCustomization(false);
  Pump();
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("kind 4")), 2);
  grid_->RemoveNotification(&notes);
}

}  // namespace
