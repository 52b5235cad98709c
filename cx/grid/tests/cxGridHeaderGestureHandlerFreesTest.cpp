// A handler of the view's header gestures (a column moved, grouped or sized by the user, a header
// pressed) that frees the view or the grid: the gesture ends without touching what went away, the
// mouse capture is given back, and a click elsewhere afterwards still reaches the form.
#include <functional>
#include <string>
#include <utility>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Plays a header gesture whose event handler deletes the view or the grid while the gesture is
// still being handled. Hook puts the deleting handler on the event that the gesture fires, Points
// supplies where to press and release, and the test sends the raw mouse input itself. Whatever is
// needed after the handler has run is worked out beforehand, since the site may be gone by then. A
// second fixture uses the same Hook and Free for a drag that starts in the customization form.
enum class TGesture { GroupSurname, MoveCityFirst, SizeId, PressCity };
enum class TFreed { View, Grid };

struct GestureCase {
  const char* name;
  TGesture gesture;
  TFreed freed;
};

class CxGridHeaderHandlerFreesBase : public CxGridHeaderMouseTest {
 protected:
  void Free(TFreed AWhat) {
    if (AWhat == TFreed::View) {
      // The member is cleared before the delete, so code that runs during the destruction finds
      // null in it and not a pointer to a half-destroyed object.
      TcxGridDBTableView* view = view_;
      view_ = nullptr;
      delete view;
    } else {
      TcxGrid* grid = grid_;
      grid_ = nullptr;
      delete grid;
    }
  }
  // The handler the gesture fires, set to run AFree.
  void Hook(TGesture AGesture, std::function<void()> AFree) {
    // AFree is copied into the handler, which is called long after Hook has returned.
    auto handler = [AFree](TcxGridTableView*, TcxGridColumn*) { AFree(); };
    switch (AGesture) {
      case TGesture::SizeId: view_->OnColumnSizeChanged = handler; break;
      case TGesture::PressCity: view_->OnColumnHeaderClick = handler; break;
      // Covers both GroupSurname and MoveCityFirst: grouping by a drag and moving a header are
      // reported through the same event.
      default: view_->OnColumnPosChanged = handler;
    }
  }
  // Press and release points of the gesture, in site coordinates.
  std::pair<POINT, POINT> Points(TGesture AGesture) {
    const RECT surname = HeaderBounds(u"SURNAME");
    const RECT city = HeaderBounds(u"CITY");
    const RECT id = HeaderBounds(u"ID");
    const RECT box = GroupByBoxBounds();
    const POINT cityMiddle{(city.left + city.right) / 2, MiddleY(city)};
    switch (AGesture) {
      case TGesture::GroupSurname:
        return {{(surname.left + surname.right) / 2, MiddleY(surname)}, {box.left + 20, MiddleY(box)}};
      case TGesture::MoveCityFirst: return {cityMiddle, {id.left + 3, MiddleY(id)}};
      case TGesture::SizeId: return {{id.right - 1, MiddleY(id)}, {id.right + 30, MiddleY(id)}};
      // A press has equal start and end points, so the moves the test makes between them cover no
      // distance and it stays a plain click.
      default: return {cityMiddle, cityMiddle};
    }
  }
};

class CxGridHeaderGestureHandlerFreesTest : public CxGridHeaderHandlerFreesBase,
                                            public ::testing::WithParamInterface<GestureCase> {};

TEST_P(CxGridHeaderGestureHandlerFreesTest, TheGestureEndsCleanlyAndTheFormStillTakesClicks) {
  const GestureCase& c = GetParam();
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  Pump();
  TcxGridSite* site = view_->Site();
  const auto [from, to] = Points(c.gesture);
  // Both points are turned into screen coordinates while the site still exists; the moves and the
  // release then need no control to aim at.
  const POINT fromScreen = At(site, from.x, from.y);
  const POINT toScreen = At(site, to.x, to.y);
  bool fired = false;
  Hook(c.gesture, [this, &fired, &c] {
    // Set before Free, because deleting the view also destroys the handler that is running, along
    // with what it captured.
    fired = true;
    Free(c.freed);
  });

  clock_->Advance(1000);
  SimulateMouseDown(TSimButton::Left, fromScreen);
  Pump();
  // Four equal steps, the last exactly on the release point.
  for (int step = 1; step <= 4; ++step) {
    SimulateMouseMove(POINT{fromScreen.x + (toScreen.x - fromScreen.x) * step / 4,
                            fromScreen.y + (toScreen.y - fromScreen.y) * step / 4});
    Pump();
  }
  SimulateMouseUp(TSimButton::Left, toScreen);
  Pump();
  // If the handler never ran, nothing was freed and the checks below would pass without testing
  // anything.
  ASSERT_TRUE(fired);
  EXPECT_EQ(GetCapture(), nullptr) << "the capture goes with the freed control";

  clock_->Advance(1000);
  // The edit is 100 by 21 and lies outside the grid's site, so (5, 5) falls inside it; taking the
  // focus shows that mouse input is no longer held by the ended gesture.
  SimulateClick(TSimButton::Left, At(other, 5, 5));
  Pump();
  EXPECT_EQ(GetFocus(), other->Handle()) << "a click elsewhere reaches the form afterwards";
}

// Four gestures times two things to free make eight cases. The name of each becomes the suffix of
// its test name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Handlers, CxGridHeaderGestureHandlerFreesTest,
    ::testing::Values(GestureCase{"GroupingFreesTheView", TGesture::GroupSurname, TFreed::View},
                      GestureCase{"GroupingFreesTheGrid", TGesture::GroupSurname, TFreed::Grid},
                      GestureCase{"MovingFreesTheView", TGesture::MoveCityFirst, TFreed::View},
                      GestureCase{"MovingFreesTheGrid", TGesture::MoveCityFirst, TFreed::Grid},
                      GestureCase{"SizingFreesTheView", TGesture::SizeId, TFreed::View},
                      GestureCase{"SizingFreesTheGrid", TGesture::SizeId, TFreed::Grid},
                      GestureCase{"PressingFreesTheView", TGesture::PressCity, TFreed::View},
                      GestureCase{"PressingFreesTheGrid", TGesture::PressCity, TFreed::Grid}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

// A hidden column dragged from the customization form into the header, the handler freeing
// AFreed; the drag starts in the form's list, which goes with the view or the grid.
class CxGridCustomizationDragHandlerFreesTest : public CxGridHeaderHandlerFreesBase {
 protected:
  void DragCityFromTheFormBeforeId(TFreed AFreed) {
    auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
    // Hidden first, so that the column is offered in the customization form's list, where the drag
    // begins.
    Column(u"CITY")->SetVisible(false);
    view_->Controller()->SetCustomization(true);
    Pump();
    TcxCustomGridTableItemsListBox* list = view_->Controller()->CustomizationForm()->ItemsListBox();
    const int index = list->Items()->IndexOf(u"CITY");
    // IndexOf gives -1 for a missing entry, and ItemRect needs a real index.
    ASSERT_GE(index, 0);
    const RECT item = list->ItemRect(index);
    const POINT from = At(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // Read after CITY was hidden and the messages were pumped, so the drop point fits the header
    // as it now stands.
    const RECT id = HeaderBounds(u"ID");
    const POINT to = At(view_->Site(), id.left + 3, MiddleY(id));
    bool fired = false;
    // Only the choice of event is taken from MoveCityFirst; the press point comes from the list
    // and not from Points.
    Hook(TGesture::MoveCityFirst, [this, &fired, AFreed] {
      fired = true;
      Free(AFreed);
    });
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    for (int step = 1; step <= 5; ++step) {
      SimulateMouseMove(POINT{from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5});
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
    ASSERT_TRUE(fired);
    EXPECT_EQ(GetCapture(), nullptr);
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, At(other, 5, 5));
    Pump();
    EXPECT_EQ(GetFocus(), other->Handle());
  }
};

TEST_F(CxGridCustomizationDragHandlerFreesTest, TheViewFreedEndsTheDragCleanly) {
  DragCityFromTheFormBeforeId(TFreed::View);
}

TEST_F(CxGridCustomizationDragHandlerFreesTest, TheGridFreedEndsTheDragCleanly) {
  DragCityFromTheFormBeforeId(TFreed::Grid);
}

}  // namespace
