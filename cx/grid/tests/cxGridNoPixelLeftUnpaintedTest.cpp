// Every pixel of a shown table view's site is painted by its layout: after the screen over the site
// is soiled and the view is laid out anew, no soiled pixel is left, for grouped rows with footers,
// separators, previews, the new-item row and the indicator under each grid-line mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "cx/grid/cxGridPreview.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"

namespace {

// Floods the screen over the view's site with one odd colour, changes a setting that lays the view
// out anew, and reads the pixels back: one still in that colour was skipped by the painting. The
// first fixture does this for grouped tables under a list of layouts and grid-line modes, the
// second for expanded master rows, where the areas of the detail sites are left out of the count.
// In both, the soiling has to come after the last painting is pumped through and before the change
// under test.
constexpr TColor kSoil = static_cast<TColor>(0x00FF00FF);  // magenta, drawn by nothing of the grid

class CxGridNoPixelLeftUnpaintedTest : public CxShownTableTest {
 protected:
  // Fills the screen over the site with the soil colour, behind the grid's back.
  void Soil() const {
    RECT r = view_->Site()->ClientRect();
    const POINT origin = At(view_->Site(), 0, 0);
    // FillRect below draws on the DC of the whole screen, so the client rectangle is moved from
    // site to screen coordinates.
    OffsetRect(&r, origin.x, origin.y);
    HDC dc = GetDC(nullptr);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(kSoil));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(nullptr, dc);
  }
  // "none" or the first soiled pixel left in site coordinates.
  std::string SoiledLeft() const {
    // The pixels come row after row, so index i lies at x = i % width and y = i / width: with a
    // width of 500, index 1203 is the pixel (203,2).
    const std::vector<TColor> pixels = ScreenPixels(view_->Site(), view_->Site()->ClientRect());
    const int width = view_->Site()->ClientWidth();
    int count = 0;
    std::string first;
    for (size_t i = 0; i < pixels.size(); ++i)
      if (pixels[i] == kSoil) {
        // The post-increment lets only the first hit through to set the position, while each hit
        // is counted.
        if (!count++)
          first = "(" + std::to_string(static_cast<int>(i) % width) + "," + std::to_string(static_cast<int>(i) / width) + ")";
      }
    return count ? std::to_string(count) + " pixels, first at " + first : "none";
  }
};

TEST_F(CxGridNoPixelLeftUnpaintedTest, EveryLayoutPaintsTheWholeSite) {
  using TSetup = std::function<void(TcxGridTableView*)>;
  const struct {
    const char* Name;
    // Runs inside ShowTable's callback, after the grouping and expanding, so a layout adds only
    // its own settings to a table already grouped on two levels.
    TSetup Setup;
  } layouts[] = {
      {"plain", [](TcxGridTableView*) {}},
      {"separators", [](TcxGridTableView* v) { v->OptionsView()->SetRowSeparatorWidth(3); }},
      {"footers when expanded and separators",
       [](TcxGridTableView* v) {
         v->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
         v->OptionsView()->SetRowSeparatorWidth(3);
       }},
      {"footers always and separators",
       [](TcxGridTableView* v) {
         v->OptionsView()->SetGroupFooters(gfAlwaysVisible);
         v->OptionsView()->SetRowSeparatorWidth(3);
       }},
      {"preview, footer and indicator",
       [](TcxGridTableView* v) {
         // Column 3 holds texts of unequal length, an empty one among them, so the preview is laid
         // out for rows with and without text.
         v->Preview()->SetColumn(v->Columns(3));
         v->Preview()->SetVisible(true);
         v->OptionsView()->SetFooter(true);
         v->OptionsView()->SetIndicator(true);
       }},
      {"new-item row, indicator and separators",
       [](TcxGridTableView* v) {
         v->OptionsView()->SetNewItemRow(true);
         v->OptionsView()->SetIndicator(true);
         v->OptionsView()->SetRowSeparatorWidth(2);
       }},
      {"filter bar, footer and group footers",
       [](TcxGridTableView* v) {
         v->Filtering()->SetVisible(fvAlways);
         v->OptionsView()->SetFooter(true);
         v->OptionsView()->SetGroupFooters(gfAlwaysVisible);
       }},
      {"indicator beside group footers and separators",
       [](TcxGridTableView* v) {
         v->OptionsView()->SetIndicator(true);
         v->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
         v->OptionsView()->SetRowSeparatorWidth(4);
         v->OptionsView()->SetCellAutoHeight(true);
       }},
      {"no visible column, no header",
       [](TcxGridTableView* v) {
         // Columns 0 and 1 are grouped by, so hiding 2 and 3 as well leaves no column for the data
         // rows to show.
         v->Columns(2)->SetVisible(false);
         v->Columns(3)->SetVisible(false);
         v->OptionsView()->SetHeader(false);
         v->OptionsView()->SetRowSeparatorWidth(2);
       }},
      {"auto width with preview on top",
       [](TcxGridTableView* v) {
         v->OptionsView()->SetColumnAutoWidth(true);
         v->Preview()->SetColumn(v->Columns(3));
         v->Preview()->SetVisible(true);
         v->Preview()->SetPlace(ppTop);
       }},
      {"new-item row and auto height",
       [](TcxGridTableView* v) {
         v->OptionsView()->SetNewItemRow(true);
         v->OptionsView()->SetCellAutoHeight(true);
       }},
  };
  // Each differs from the one before, starting from the default glBoth.
  const TcxGridLines modes[] = {glNone, glVertical, glHorizontal, glBoth};
  for (const auto& l : layouts) {
    // The five records make two outer groups (North, South) and four inner ones, so the expanded
    // table has 2 + 4 + 5 = 11 rows. Boris ends only his inner group, while Clara ends both b and
    // North, which gives the group footers rows closing one level and rows closing two.
    ShowTable(4,
              {{u"North", u"a", u"Anna", u"one"},
               {u"North", u"a", u"Boris", u"two lines of text in the preview band"},
               {u"North", u"b", u"Clara", u""},
               {u"South", u"a", u"Dmitri", u"four"},
               {u"South", u"b", u"Elena", u"five"}},
              520, 420, [this, &l] {
                view_->Columns(0)->SetGroupIndex(0);
                view_->Columns(1)->SetGroupIndex(1);
                view_->ViewData()->Expand(true);
                l.Setup(view_);
              });
    for (TcxGridLines mode : modes) {
      SCOPED_TRACE(std::string(l.Name) + ", lines " + std::to_string(static_cast<int>(mode)));
      Soil();
      // A new grid-line mode lays the view out anew and repaints it.
      view_->OptionsView()->SetGridLines(mode);
      Pump();
      EXPECT_EQ(SoiledLeft(), "none");
    }
    // The form is dropped after each layout, so that the settings of one do not carry over into
    // the next.
    Forget(form_);
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

}  // namespace

#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// Repeats the check on master rows with open details, where the master's site has to paint
// whatever the detail sites do not cover.
class CxGridMasterNoPixelLeftUnpaintedTest : public CxGridDBTableViewTest {
 protected:
  // With AWithTabs a second detail level stands beside the first, their tabs above each detail.
  void CheckEveryPixelPainted(bool AWithTabs);
};

void CxGridMasterNoPixelLeftUnpaintedTest::CheckEveryPixelPainted(bool AWithTabs) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  if (AWithTabs) AddSecondDetail(pattern)->OptionsView()->SetScrollBars(ssNone);
  pattern->OptionsView()->SetGroupByBox(false);
  // Scroll bars are windows of their own that paint themselves.
  view_->OptionsView()->SetScrollBars(ssNone);
  pattern->OptionsView()->SetScrollBars(ssNone);
  // The grid wholly inside the form's client area.
  form_->SetBounds(40, 40, 440, 380);
  grid_->SetBounds(0, 0, 380, 280);
  form_->Show();
  Pump();
  auto* vi = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
  for (int row : {0, 1}) {
    auto* master = dynamic_cast<TcxGridMasterDataRowViewInfo*>(vi->RowsViewInfo()->Items(row));
    ASSERT_NE(master, nullptr);
    // Read anew for each row: opening the details of row 0 pushes row 1 down, so bounds taken
    // before the first click would miss the second button.
    const RECT b = master->ExpandButtonBounds;
    Click(view_->Site(), (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
  // The detail views' sites are windows of their own over the master's, which paint themselves.
  auto soiledLeft = [this, vi] {
    std::vector<RECT> details;
    for (int i = 0; i < vi->RowsViewInfo()->RowCount(); ++i) {
      auto* master = dynamic_cast<TcxGridMasterDataRowViewInfo*>(vi->RowsViewInfo()->Items(i));
      // A row without a visible details site covers nothing, so the soil has to be gone from its
      // whole area.
      if (!master || !master->DetailsSiteVisible()) continue;
      TcxCustomGridView* detail = master->MasterRecord()->ActiveDetailGridView();
      TControl* site = detail->Site();
      // Left and Top are used unconverted, as positions in the master's site, the same coordinates
      // in which the pixels are tested below.
      details.push_back(RECT{site->Left(), site->Top(), site->Left() + site->Width(), site->Top() + site->Height()});
    }
    const RECT r = view_->Site()->ClientRect();
    const std::vector<TColor> pixels = ScreenPixels(view_->Site(), r);
    const int width = r.right - r.left;
    int n = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] != kSoil) continue;
      const POINT p{static_cast<int>(i) % width, static_cast<int>(i) / width};
      // Counts a soiled pixel only when it lies in none of the detail rectangles. PtInRect leaves
      // out the right and bottom edges, so a detail from 100 to 200 excuses x = 100 to 199 and the
      // master answers for 200.
      if (std::none_of(details.begin(), details.end(), [&](const RECT& d) { return PtInRect(&d, p); })) ++n;
    }
    return n;
  };
  // Soils the area under the details too; what stays there is discounted by soiledLeft.
  auto soil = [this] {
    RECT r = view_->Site()->ClientRect();
    const POINT origin = At(view_->Site(), 0, 0);
    OffsetRect(&r, origin.x, origin.y);
    HDC dc = GetDC(nullptr);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(kSoil));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(nullptr, dc);
  };
  // The changes add up on one view, so their order matters: the separators set third stay for all
  // later steps, and the last step shows vertical lines with both separators and indicator. Each
  // step also sets a value other than the current one, since the soil goes only if the change
  // brings a repaint.
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"no lines", [this] { view_->OptionsView()->SetGridLines(glNone); }},
      {"vertical lines", [this] { view_->OptionsView()->SetGridLines(glVertical); }},
      {"separators", [this] { view_->OptionsView()->SetRowSeparatorWidth(3); }},
      {"horizontal lines", [this] { view_->OptionsView()->SetGridLines(glHorizontal); }},
      {"both lines", [this] { view_->OptionsView()->SetGridLines(glBoth); }},
      {"indicator", [this] { view_->OptionsView()->SetIndicator(true); }},
      {"vertical lines with separators", [this] { view_->OptionsView()->SetGridLines(glVertical); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Name);
    soil();
    c.Change();
    Pump();
    EXPECT_EQ(soiledLeft(), 0);
  }
}

TEST_F(CxGridMasterNoPixelLeftUnpaintedTest, ExpandedMasterRowsPaintTheWholeSite) { CheckEveryPixelPainted(false); }

// The tabs take room of their own beside the detail sites, and that room is not excused from the
// count.
TEST_F(CxGridMasterNoPixelLeftUnpaintedTest, ExpandedMasterRowsWithDetailTabsPaintTheWholeSite) {
  CheckEveryPixelPainted(true);
}

}  // namespace
