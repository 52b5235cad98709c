// A tree list freed by the handler of an event that the user's own key or click fired: the input
// that fired it finishes without touching the freed control, and the form goes on taking input.
#include <gtest/gtest.h>

#include <functional>

#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "platform/rtl/Clock.h"

namespace {

// Frees a shown list from inside its own events, one event per case. A case first arms a handler
// that calls FreeList, then acts with the key, click or drag that fires it. The test lets pending
// work run, checks that the list is gone, and sends the form more input. The list starts with a
// collapsed parent, focused, and a second row, so expanding, selecting and dragging all have
// something to work on.
struct TFreeingList : TShownSelectingList {
  TFreeingList() : TShownSelectingList(2) {
    list->SetOptionFlags(list->OptionFlags() | dxtlo::MultiSelect);
    list->SetShowBands(true);
    parent = AddRow(u"parent");
    AddChild(parent, u"child");
    parent->SetExpanded(false);
    AddRow(u"second");
    list->SetFocusedNode(parent, 0, true);
    RunUntilIdle();
  }
  // The null pointer is how the test knows that the handler ran, so handlers free the list through
  // here.
  void FreeList() {
    delete list;
    list = nullptr;
  }
  // The client point of the first place whose hit kind is Kind.
  POINT Find(TdxTreeListHitKind Kind) {
    // Scans down in single pixels and across in steps of 5, asking in client coordinates but
    // returning a screen point, as the simulated mouse takes it. The point lies two pixels below
    // the first hit, off the upper border. If nothing matches, the failure is recorded and the
    // caller goes on with 0, 0.
    for (int y = 0; y < 120; ++y)
      for (int x = 20; x < 200; x += 5)
        if (list->GetHitKindAt(x, y) == Kind) return list->ClientToScreen({x, y + 2});
    ADD_FAILURE() << "no place of kind " << int(Kind);
    return {0, 0};
  }
  // Drags the first column's header onto the right half of the second one.
  void DragFirstHeaderPastTheSecond() {
    RECT first{}, second{};
    list->GetCellRect(list->GetItem(0), 0, first);
    list->GetCellRect(list->GetItem(0), 1, second);
    // The cells of row 0 give the columns' horizontal extent and the header gives the height. All
    // points are worked out before the press, because the handler may free the list during the
    // drag and the remaining moves and the release must not need it.
    POINT header = Find(tlhHeader);
    POINT start = {list->ClientToScreen({first.left + 30, 0}).x, header.y};
    POINT end = {list->ClientToScreen({second.right - 10, 0}).x, header.y};
    SimulateMouseDown(TSimButton::Left, start);
    RunUntilIdle();
    // Multiplying before dividing keeps the steps even: over 120 pixels the moves land at 20, 40
    // and so on up to 120, so the last one is exactly where the button is released.
    for (int step = 1; step <= 6; ++step) {
      SimulateMouseMove({start.x + (end.x - start.x) * step / 6, start.y});
      RunUntilIdle();
    }
    SimulateMouseUp(TSimButton::Left, end);
  }
  TdxTreeListNode* parent = nullptr;
};

struct TFreeingCase {
  // Becomes part of the generated test's name, so it must be unique and made of letters and digits
  // only.
  const char* name;
  std::function<void(TFreeingList&)> arm;  // sets the handler that frees the list
  std::function<void(TFreeingList&)> act;  // the user's input that fires it
};

class dxTLFreedFromUserEvents : public ::testing::TestWithParam<TFreeingCase> {};

TEST_P(dxTLFreedFromUserEvents, InputEndsCleanlyAndTheFormStaysUsable) {
  // Declared before the list, so it outlives it and timers run on virtual time throughout.
  VirtualClockScope clock;
  TFreeingList s;
  GetParam().arm(s);
  GetParam().act(s);
  // Timers the input started get their chance to fire after the list is gone, which is when a
  // leftover one would touch it.
  clock->Advance(1000);
  RunUntilIdle();
  EXPECT_EQ(s.list, nullptr) << "the handler did not run";
  // The form still takes keys and clicks.
  s.Press(VK_TAB);
  SimulateClick(TSimButton::Left, s.form->ClientToScreen({5, 5}));
  RunUntilIdle();
}

// Handlers are armed once the list is built and idle, so the setup's own focus and expansion
// changes can't free it. Each captures the fixture by reference, which stays alive after the list
// is deleted.
const TFreeingCase kCases[] = {
    {"ColumnClick",
     [](TFreeingList& s) { s.list->OnColumnClick = [&s](TObject*, TdxTreeListColumn*) { s.FreeList(); }; },
     [](TFreeingList& s) { SimulateClick(TSimButton::Left, s.Find(tlhHeader)); }},
    {"BandClick",
     [](TFreeingList& s) { s.list->OnBandClick = [&s](TObject*, TdxTreeListBand*) { s.FreeList(); }; },
     [](TFreeingList& s) { SimulateClick(TSimButton::Left, s.Find(tlhBand)); }},
    {"ExpandedByPlus",
     [](TFreeingList& s) { s.list->OnExpanded = [&s](TObject*, TdxTreeListNode*) { s.FreeList(); }; },
     [](TFreeingList& s) { s.Type(u"+"); }},
    {"ExpandedByClickOnItsButton",
     [](TFreeingList& s) { s.list->OnExpanded = [&s](TObject*, TdxTreeListNode*) { s.FreeList(); }; },
     [](TFreeingList& s) {
       // The button sits left of the columns Find scans, which start at 20, so the point is taken
       // from the row's rectangle at x = 8.
       RECT row{};
       s.list->GetNodeRect(s.parent, row);
       SimulateClick(TSimButton::Left, s.list->ClientToScreen({8, (row.top + row.bottom) / 2}));
     }},
    {"SelectedCountChangeByShiftDown",
     [](TFreeingList& s) { s.list->OnSelectedCountChange = [&s](TObject*) { s.FreeList(); }; },
     [](TFreeingList& s) { s.Press(VK_DOWN, 1); }},
    {"SelectedCountChangeByClick",
     [](TFreeingList& s) { s.list->OnSelectedCountChange = [&s](TObject*) { s.FreeList(); }; },
     [](TFreeingList& s) {
       RECT row{};
       // Item 1 is "second", not "child", because the parent is collapsed and items count shown
       // rows.
       s.list->GetNodeRect(s.list->GetItem(1), row);
       SimulateClick(TSimButton::Left, s.list->ClientToScreen({60, (row.top + row.bottom) / 2}));
     }},
    {"StartHeaderDragging",
     [](TFreeingList& s) {
       // Fires while the button is still down, so the rest of the drag and the release arrive with
       // no list left.
       s.list->OnStartHeaderDragging = [&s](TObject*, TdxTreeListColumn*) { s.FreeList(); };
     },
     [](TFreeingList& s) { s.DragFirstHeaderPastTheSecond(); }},
    {"HeaderMoved",
     [](TFreeingList& s) { s.list->OnHeaderMoved = [&s](TObject*, TdxTreeListColumn*) { s.FreeList(); }; },
     [](TFreeingList& s) { s.DragFirstHeaderPastTheSecond(); }},
    {"DragEndHeader",
     [](TFreeingList& s) {
       s.list->OnDragEndHeader = [&s](TObject*, TdxTreeListColumn*, POINT, TdxHeaderPosInfo&, bool&) {
         s.FreeList();
       };
     },
     [](TFreeingList& s) { s.DragFirstHeaderPastTheSecond(); }},
    {"HotTrackNode",
     [](TFreeingList& s) {
       // Hot tracking has to be switched on for this event; a move with no button pressed then
       // fires it.
       s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::HotTrack);
       s.list->OnHotTrackNode = [&s](TObject*, const TdxTreeListHotTrackInfo&, TCursor&) { s.FreeList(); };
     },
     [](TFreeingList& s) {
       RECT row{};
       s.list->GetNodeRect(s.list->GetItem(1), row);
       SimulateMouseMove(s.list->ClientToScreen({60, (row.top + row.bottom) / 2}));
     }},
    {"DragEndBand",
     [](TFreeingList& s) {
       // A band drag needs band moving switched on and a second band to be dropped beside.
       s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::BandMoving);
       while (s.list->Bands()->Count() < 2) s.list->Bands()->Add();
       s.list->OnDragEndBand = [&s](TObject*, TdxTreeListBand*, POINT, int, int, int&, bool&) {
         s.FreeList();
       };
     },
     [](TFreeingList& s) {
       POINT start = s.Find(tlhBand);
       SimulateMouseDown(TSimButton::Left, start);
       RunUntilIdle();
       // Six moves of 40 pixels end at 240, the same point where the button is released below.
       for (int step = 1; step <= 6; ++step) {
         SimulateMouseMove({start.x + 40 * step, start.y});
         RunUntilIdle();
       }
       SimulateMouseUp(TSimButton::Left, {start.x + 240, start.y});
     }},
};

INSTANTIATE_TEST_SUITE_P(Events, dxTLFreedFromUserEvents, ::testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

}  // namespace
