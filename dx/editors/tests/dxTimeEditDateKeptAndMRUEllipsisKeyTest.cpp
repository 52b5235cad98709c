// Keys on a shown time editor holding a date as well as a time, and the recently-used editor's
// ellipsis key with the editor read-only.
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateFormat.h"

namespace timedatemrukeys {

class TimeDateAndMruKeysTest : public DxEditorsTest {};

TEST_F(TimeDateAndMruKeysTest, UpAndDownStopAtTheDayEdgesAndKeepTheDate) {
  struct Case {
    const char* start;
    UINT key;
    const char* shown;
  } cases[] = {{"23:59:30", VK_UP, "23:59:31"}, {"23:59:59", VK_UP, "23:59:59"}, {"00:00:00", VK_DOWN, "00:00:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    auto* edit = ShowOnNewHost<TdxInplaceTimeEdit>([&](TdxInplaceTimeEdit* e) {
      // The whole part, 45000, is the day and the fraction is the time, so a key that rebuilt the
      // value from the shown text alone would lose the day and fail the last check.
      e->SetEditValue(Variant(TDateTime(45000.0) + StrToTime(Utf8ToString(c.start))));
    });
    edit->SetSelectionRange(7, 8);  // the seconds
    Key(c.key);
    EXPECT_EQ(StringToUtf8(edit->GetEditText()), c.shown);
    Variant v;
    edit->GetEditingValue(v);
    // The tolerance is about a tenth of a millisecond, far below the one second that a step moves.
    EXPECT_NEAR(v.AsDouble(), 45000.0 + double(StrToTime(Utf8ToString(c.shown))), 1e-9);
  }
}

TEST_F(TimeDateAndMruKeysTest, EllipsisKeyClicksWithoutOpeningTheListAndNotWhenReadOnly) {
  auto* edit = ShowOnNewHost<TdxInplaceMRUEdit>([](TdxInplaceMRUEdit* e) { e->AddItem(Utf8ToString("a")); });
  int clicks = 0;
  edit->OnButtonClick = [&](TObject*) { ++clicks; };
  // The second argument holds the modifiers, and 2 is Ctrl.
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(edit->IsDroppedDown());
  edit->SetReadOnly(true);
  Key(VK_RETURN, 2);
  // The count runs on from the first key, so a 1 here means that the read-only editor added no
  // click.
  EXPECT_EQ(clicks, 1);
}

}  // namespace timedatemrukeys
