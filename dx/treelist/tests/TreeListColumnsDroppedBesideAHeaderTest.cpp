// Every header of a three-band list dragged with the mouse onto each half of every other header:
// it lands right before the header on the left half and right after it on the right half, in that
// header's band; a drop that would change nothing moves nothing. Bands the same way.
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

// Drags headers and bands with simulated mouse input and compares the resulting layout, written as
// a short string, with one predicted in the test. Placement and BandOrder read the list, while the
// prediction works on plain vectors or strings of names, erasing the dragged name and inserting it
// beside the target. Each combination gets its own list from MakeThreeBands and gives it back
// through FreeList, so no drop starts from the result of another. The last test stops a drag
// halfway by hiding the form and compares snapshots of the screen.
class TreeListColumnsDroppedBesideAHeader : public DxTreeListTest {
 protected:
  // The bands by caption with the columns standing in them, "A:c0,c1 B:c2,c3 C:c4".
  static std::string Placement(TTestTreeList* tl) {
    std::vector<std::string> bands;
    for (int b = 0; b < tl->Bands()->Count(); ++b) {
      std::vector<std::pair<int, std::string>> in;
      for (int i = 0; i < tl->GetColumnCount(); ++i) {
        TdxTreeListColumn* c = tl->GetColumn(i);
        // Hidden columns are left out, and the pair starts with ColIndex so that sorting puts the
        // captions in their order within the band.
        if (c->BandIndex() == b && c->Visible()) in.emplace_back(c->ColIndex(), StringToUtf8(c->Caption()));
      }
      std::sort(in.begin(), in.end());
      std::string s = StringToUtf8(tl->Bands()->Items(b)->Caption()) + ":";
      for (size_t k = 0; k < in.size(); ++k) s += (k ? "," : "") + in[k].second;
      bands.push_back(s);
    }
    // Sorting by caption makes the result independent of where the bands stand, so a band drag
    // must leave this string unchanged. The order of the bands is BandOrder's part.
    std::sort(bands.begin(), bands.end());
    std::string s;
    for (const std::string& b : bands) s += (s.empty() ? "" : " ") + b;
    return s;
  }
  // Walks visible positions and maps each to its index in the band collection, so the letters come
  // out in shown order; after A is dropped behind B the result is BAC.
  static std::string BandOrder(TTestTreeList* tl) {
    std::string s;
    for (int v = 0; v < tl->GetVisibleBandCount(); ++v)
      s += StringToUtf8(tl->Bands()->Items(tl->GetBandIndex(v))->Caption());
    return s;
  }
  static void Drag(POINT From, POINT To) {
    SimulateMouseDown(TSimButton::Left, From);
    Pump();
    for (int i = 1; i <= 4; ++i) {
      // Multiplying before dividing keeps the integer steps even and makes the fourth one land
      // exactly on To: from x 10 to 110 the moves go to 35, 60, 85 and 110.
      SimulateMouseMove({From.x + (To.x - From.x) * i / 4, From.y + (To.y - From.y) * i / 4});
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, To);
    Pump();
  }
  void FreeList(TTestTreeList* tl) {
    TCustomForm* form = static_cast<TCustomForm*>(tl->Owner());
    // The form is taken out of the fixture's collection before it is deleted, so no dangling
    // pointer stays there. The form owns the list, so tl is invalid after this call.
    std::erase(forms_, form);
    delete form;
    Pump();
  }
};

// Also with a hidden column among the others in the column list: positions count shown columns.
TEST_F(TreeListColumnsDroppedBesideAHeader, AHeaderLandsOnTheSideOfTheHalfItIsDroppedOn) {
  struct Hidden {
    int band, listIndex;  // band -1: no hidden column
  };
  // The entries put the hidden column nowhere, between c0 and c1, in front of all columns, and
  // between c2 and c3. With 20 pairs and two halves this makes 160 drags.
  for (const Hidden hidden : {Hidden{-1, 0}, Hidden{0, 1}, Hidden{1, 0}, Hidden{1, 3}})
    for (int from = 0; from < 5; ++from)
      for (int to = 0; to < 5; ++to)
        for (bool right : {false, true}) {
          if (from == to) continue;
          SCOPED_TRACE("c" + std::to_string(from) + " onto the " + (right ? "right" : "left") + " half of c" +
                       std::to_string(to) + ", hidden column in band " + std::to_string(hidden.band) +
                       " at " + std::to_string(hidden.listIndex));
          TTestTreeList* tl = MakeThreeBands();
          if (hidden.band >= 0) {
            TdxTreeListColumn* h = tl->CreateColumn(TdxTreeListColumn::StaticClass());
            h->SetCaption(u"hidden");
            h->SetBandIndex(hidden.band);
            h->SetVisible(false);
            h->SetIndex(hidden.listIndex);
            Pump();
          }
          // The hidden column shifts list indexes, so a column's number cannot serve as its index:
          // with the hidden one at 0, c0 stands at 1. FindHeader needs the list index.
          auto byCaption = [tl](int N) {
            for (int i = 0; i < tl->GetColumnCount(); ++i)
              if (tl->GetColumn(i)->Caption() == Utf8ToString("c" + std::to_string(N))) return i;
            return -1;
          };
          // The expected bands: the column taken out of its band and put beside the target.
          std::array<std::vector<std::string>, 3> bands{std::vector<std::string>{"c0", "c1"},
                                                        std::vector<std::string>{"c2", "c3"},
                                                        std::vector<std::string>{"c4"}};
          const std::string moved = "c" + std::to_string(from), target = "c" + std::to_string(to);
          // Erasing comes first, so a drop beside a direct neighbour can predict no change: c0 on
          // the left half of c1 leaves c1 alone and then gives c0,c1 again. On the right half of
          // c3 it gives c1 in A and c2,c3,c0 in B.
          for (auto& b : bands) std::erase(b, moved);
          for (auto& b : bands) {
            auto it = std::find(b.begin(), b.end(), target);
            if (it != b.end()) b.insert(right ? it + 1 : it, moved);
          }
          std::string expected;
          for (int b = 0; b < 3; ++b) {
            // An emptied band keeps its letter and colon, as in Placement: c4 dropped on the left
            // half of c0 gives "A:c4,c0,c1 B:c2,c3 C:".
            expected += std::string(b ? " " : "") + "ABC"[b] + ":";
            for (size_t k = 0; k < bands[b].size(); ++k) expected += (k ? "," : "") + bands[b][k];
          }

          const TdxTreeListDrawInfo info = DrawInfo(tl);
          // The rectangles are copied before the drag, since the drop can change the layout they
          // describe.
          const RECT src = info.FindHeader(byCaption(from))->Rect, dst = info.FindHeader(byCaption(to))->Rect;
          const int y = (dst.top + dst.bottom) / 2;
          Drag(ToScreen(tl, (src.left + src.right) / 2, (src.top + src.bottom) / 2),
               ToScreen(tl, right ? dst.right - 4 : dst.left + 4, y));
          EXPECT_EQ(tsNormal, tl->State());
          EXPECT_EQ(expected, Placement(tl));
          // Dragging a header must not move any band, even when its column changes bands or leaves
          // one empty.
          EXPECT_EQ("ABC", BandOrder(tl));
          FreeList(tl);
        }
}

TEST_F(TreeListColumnsDroppedBesideAHeader, ABandLandsOnTheSideOfTheHalfItIsDroppedOn) {
  for (int from = 0; from < 3; ++from)
    for (int to = 0; to < 3; ++to)
      for (bool right : {false, true}) {
        if (from == to) continue;
        SCOPED_TRACE(std::string(1, "ABC"[from]) + " onto the " + (right ? "right" : "left") + " half of " +
                     "ABC"[to]);
        TTestTreeList* tl = MakeThreeBands();
        std::string expected = "ABC";
        expected.erase(expected.find("ABC"[from]), 1);
        // The target is searched after the erase, so its position is already that of the shortened
        // string. A on the right half of B: "BC", B at 0, insert at 1, "BAC". On the left half the
        // insert goes to 0 and gives "ABC", a drop that moves nothing.
        expected.insert(expected.find("ABC"[to]) + (right ? 1 : 0), 1, "ABC"[from]);

        const TdxTreeListDrawInfo info = DrawInfo(tl);
        // A fresh list shows its bands as A, B, C, so the loop numbers can index the drawn bands
        // directly.
        const RECT src = info.Bands[from].Rect, dst = info.Bands[to].Rect;
        Drag(ToScreen(tl, (src.left + src.right) / 2, (src.top + src.bottom) / 2),
             ToScreen(tl, right ? dst.right - 4 : dst.left + 4, (dst.top + dst.bottom) / 2));
        EXPECT_EQ(tsNormal, tl->State());
        EXPECT_EQ(expected, BandOrder(tl));
        EXPECT_EQ("A:c0,c1 B:c2,c3 C:c4", Placement(tl)) << "the columns did not stay in their bands";
        FreeList(tl);
      }
}

// Two header rows in bands A and B (c1 and c3 in the second row): a header dropped beside another
// joins that header's row; a row left empty closes.
TEST_F(TreeListColumnsDroppedBesideAHeader, AHeaderJoinsTheRowOfTheHeaderItIsDroppedBeside) {
  // Differs from Placement by putting the row first in the sort key and a slash between rows, so
  // "B:c2,c1/c3" means c2 and c1 share a row above c3.
  auto placement = [](TTestTreeList* tl) {
    std::vector<std::string> bands;
    for (int b = 0; b < tl->Bands()->Count(); ++b) {
      std::vector<std::tuple<int, int, std::string>> in;
      for (int i = 0; i < tl->GetColumnCount(); ++i) {
        TdxTreeListColumn* c = tl->GetColumn(i);
        if (c->BandIndex() == b && c->Visible())
          in.emplace_back(c->RowIndex(), c->ColIndex(), StringToUtf8(c->Caption()));
      }
      std::sort(in.begin(), in.end());
      std::string s = StringToUtf8(tl->Bands()->Items(b)->Caption()) + ":";
      for (size_t k = 0; k < in.size(); ++k)
        s += (k == 0 ? "" : std::get<0>(in[k]) != std::get<0>(in[k - 1]) ? "/" : ",") + std::get<2>(in[k]);
      bands.push_back(s);
    }
    std::sort(bands.begin(), bands.end());
    std::string s;
    for (const std::string& b : bands) s += (s.empty() ? "" : " ") + b;
    return s;
  };
  for (int from = 0; from < 5; ++from)
    for (int to = 0; to < 5; ++to)
      for (bool right : {false, true}) {
        if (from == to) continue;
        SCOPED_TRACE("c" + std::to_string(from) + " onto the " + (right ? "right" : "left") + " half of c" +
                     std::to_string(to));
        TTestTreeList* tl = MakeThreeBands();
        tl->SetHeaderPanelRowCount(2);
        tl->GetColumn(1)->SetRowIndex(1);
        tl->GetColumn(3)->SetRowIndex(1);
        Pump();
        // The prediction below starts from this layout, so a wrong setup has to stop the test
        // before the drag.
        ASSERT_EQ("A:c0/c1 B:c2/c3 C:c4", placement(tl));
        // Bands of rows: the column taken out and put beside the target, empty rows closed.
        std::vector<std::vector<std::vector<std::string>>> bands{
            {{"c0"}, {"c1"}}, {{"c2"}, {"c3"}}, {{"c4"}}};
        const std::string moved = "c" + std::to_string(from), target = "c" + std::to_string(to);
        for (auto& b : bands)
          for (auto& r : b) std::erase(r, moved);
        for (auto& b : bands)
          for (auto& r : b) {
            auto it = std::find(r.begin(), r.end(), target);
            // Inserting into the target's own row is what makes the dragged header join it: c1 on
            // the right half of c2 gives "A:c0 B:c2,c1/c3 C:c4".
            if (it != r.end()) r.insert(right ? it + 1 : it, moved);
          }
        std::string expected;
        for (int b = 0; b < 3; ++b) {
          expected += std::string(b ? " " : "") + "ABC"[b] + ":";
          bool first = true;
          for (const auto& r : bands[b]) {
            // Skipping empty rows models their closing. The flag is needed because the first row
            // itself may be the empty one: with c0 dropped to the right of c4, band A must read
            // "A:c1" without a leading slash.
            if (r.empty()) continue;
            expected += first ? "" : "/";
            first = false;
            for (size_t k = 0; k < r.size(); ++k) expected += (k ? "," : "") + r[k];
          }
        }

        const TdxTreeListDrawInfo info = DrawInfo(tl);
        // There is no hidden column here, so a column's number is also its list index.
        const RECT src = info.FindHeader(from)->Rect, dst = info.FindHeader(to)->Rect;
        Drag(ToScreen(tl, (src.left + src.right) / 2, (src.top + src.bottom) / 2),
             ToScreen(tl, right ? dst.right - 4 : dst.left + 4, (dst.top + dst.bottom) / 2));
        EXPECT_EQ(tsNormal, tl->State());
        EXPECT_EQ(expected, placement(tl));
        FreeList(tl);
      }
}

// The form hidden while a header or a band is dragged: the drag ends, nothing moves, and neither
// the drag image nor the arrows stay on the screen.
TEST_F(TreeListColumnsDroppedBesideAHeader, HidingTheFormEndsTheDragWithoutATrace) {
  for (bool band : {false, true}) {
    SCOPED_TRACE(band ? "band" : "header");
    TTestTreeList* tl = MakeThreeBands();
    TCustomForm* form = static_cast<TCustomForm*>(tl->Owner());
    // The form is hidden first to record the screen without it. The later snapshot is also taken
    // with the form hidden, so what differs can be put down to the drag.
    form->Hide();
    Pump();
    const std::vector<std::uint32_t> desktop = ScreenSnapshot();
    form->Show();
    Pump();
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    const RECT src = band ? info.Bands[0].Rect : info.FindHeader(0)->Rect;
    const RECT dst = band ? info.Bands[2].Rect : info.FindHeader(3)->Rect;
    const POINT from = ToScreen(tl, (src.left + src.right) / 2, (src.top + src.bottom) / 2);
    const POINT to = ToScreen(tl, dst.right - 4, (dst.top + dst.bottom) / 2);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    // The same steps as in Drag but without the release, which leaves the drag under way when the
    // form is hidden.
    for (int i = 1; i <= 4; ++i) {
      SimulateMouseMove({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
      Pump();
    }
    // Without a drag really running, the checks after hiding would pass without proving anything.
    ASSERT_EQ(band ? tsBandDragging : tsColumnDragging, tl->State());
    form->Hide();
    Pump();
    EXPECT_EQ(tsNormal, tl->State());
    // The button is still down after the hide; releasing it checks that a late mouse-up drops
    // nothing and leaves the mouse ready for the next round.
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
    EXPECT_TRUE(desktop == ScreenSnapshot()) << "something of the drag stayed on the screen";
    EXPECT_EQ("A:c0,c1 B:c2,c3 C:c4", Placement(tl));
    EXPECT_EQ("ABC", BandOrder(tl));
    FreeList(tl);
  }
}

}  // namespace
