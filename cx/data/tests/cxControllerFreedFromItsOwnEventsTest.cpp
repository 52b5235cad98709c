// A controller freed by a handler of one of its own events (a view that closes its form there):
// the change that raised the event ends without touching the freed controller.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/ControllerFixture.h"

namespace controller_freed_from_events {

// One event and a change that raises it. The test calls hook first, then change, and passes in the
// column indexes because the columns exist only once it has built the controller.
struct FreeingCase {
  const char* name;
  // Hooks the given handler to one event of the controller.
  std::function<void(TTestController&, std::function<void()>)> hook;
  // The change that raises the event.
  std::function<void(TTestController&, int city, int age)> change;
};

// The editing steps of APrepare are taken quietly; only ALast raises the data-changed event.
FreeingCase DataChangedBy(const char* AName, std::function<void(TTestController&, int city, int age)> APrepare,
                          std::function<void(TTestController&)> ALast) {
  // This hook is the same as in the plain data-changed case; what differs between these cases is
  // the step that raises the event.
  return {AName, [](TTestController& c, std::function<void()> f) { c.OnDataChanged = [f](TObject*) { f(); }; },
          [APrepare, ALast](TTestController& c, int city, int age) {
            // The freeing handler is set aside while APrepare works, because its steps go on using
            // the controller after edits that could raise the event.
            TNotifyEvent handler = std::move(c.OnDataChanged);
            APrepare(c, city, age);
            c.OnDataChanged = std::move(handler);
            // Has to stay the last use of c, which refers to a freed object once this returns.
            ALast(c);
          }};
}

// A case's index here is its test parameter. The changes must touch the controller no more after
// the step that raises the hooked event.
const FreeingCase kCases[] = {
      {"filter changed",
       [](TTestController& c, std::function<void()> f) { c.Filter()->OnChanged = [f](TObject*) { f(); }; },
       [](TTestController& c, int, int age) { FilterGreaterThan(&c, age, 30); }},
      {"data changed", [](TTestController& c, std::function<void()> f) { c.OnDataChanged = [f](TObject*) { f(); }; },
       [](TTestController& c, int, int age) { c.SetValue(0, age, 99); }},
      {"data changed at the end of an update bracket",
       [](TTestController& c, std::function<void()> f) { c.OnDataChanged = [f](TObject*) { f(); }; },
       [](TTestController& c, int city, int age) {
         // With the bracket open the event waits for EndUpdate, so both values are set while the
         // controller still exists.
         c.BeginUpdate();
         c.SetValue(0, age, 99);
         c.SetValue(1, city, Variant(u"Рим"));
         c.EndUpdate();
       }},
      {"data-changed listener",
       [](TTestController& c, std::function<void()> f) { c.AddDataChangedListener([f](TObject*) { f(); }); },
       [](TTestController& c, int, int age) { c.SetValue(2, age, 1); }},
      {"update control",
       [](TTestController& c, std::function<void()> f) {
         // The kind of info is not looked at, so the first report of any kind frees the
         // controller.
         c.OnUpdateControl = [f](TcxUpdateControlInfo*) { f(); };
       },
       [](TTestController& c, int, int) { c.ChangeFocusedRowIndex(2); }},
      {"grouping changed",
       [](TTestController& c, std::function<void()> f) { c.OnGroupingChanged = [f](TObject*) { f(); }; },
       [](TTestController& c, int city, int) { c.Groups()->ChangeGroupIndex(city, 0); }},
      {"sorting changed",
       [](TTestController& c, std::function<void()> f) { c.OnSortingChanged = [f](TObject*) { f(); }; },
       [](TTestController& c, int, int age) { c.ChangeSorting(age, soDescending); }},
      {"after summary",
       [](TTestController& c, std::function<void()> f) { c.Summary()->OnAfterSummary = [f](TObject*) { f(); }; },
       [](TTestController& c, int, int age) { c.SetValue(1, age, 7); }},
      {"filter changed while grouped and sorted",
       [](TTestController& c, std::function<void()> f) { c.Filter()->OnChanged = [f](TObject*) { f(); }; },
       [](TTestController& c, int city, int age) {
         // The test has already set an Age filter for this case, before hooking the event.
         // Switching it off comes last, so the controller is freed while it has groups and a sort
         // order.
         c.Groups()->ChangeGroupIndex(city, 0);
         c.ChangeSorting(age, soAscending);
         c.Filter()->SetActive(false);
       }},
      DataChangedBy("data changed by the cancel of an inserted record",
                    [](TTestController& c, int, int) {
                      // The inserted record is still unposted when the handler goes back, so
                      // Cancel has a record to discard.
                      c.ChangeFocusedRowIndex(2);
                      c.Insert();
                    },
                    [](TTestController& c) { c.Cancel(); }),
      DataChangedBy("data changed by the post of an inserted record",
                    [](TTestController& c, int, int age) {
                      c.ChangeFocusedRowIndex(1);
                      c.Insert();
                      // Gives the new record a value, so that Post has something to store.
                      c.SetEditValue(age, 33, evsValue);
                    },
                    [](TTestController& c) { c.Post(); }),
      DataChangedBy("data changed by the delete of the focused record",
                    [](TTestController& c, int, int) { c.ChangeFocusedRowIndex(2); },
                    [](TTestController& c) { c.DeleteFocused(); }),
      DataChangedBy("data changed by the delete of a group's records",
                    [](TTestController& c, int city, int) {
                      // Once grouped, row 0 is a group row, so the delete is aimed at the records
                      // under it and not at a single data row.
                      c.Groups()->ChangeGroupIndex(city, 0);
                      c.ChangeFocusedRowIndex(0);
                    },
                    [](TTestController& c) { c.DeleteFocused(); }),
      DataChangedBy("data changed by the delete of the selection",
                    [](TTestController& c, int, int) {
                      // Has to come before the two selections, since without it a second selected
                      // row could not join the first.
                      c.SetMultiSelect(true);
                      c.ChangeRowSelection(0, true);
                      c.ChangeRowSelection(2, true);
                    },
                    [](TTestController& c) { c.DeleteSelection(); }),
      DataChangedBy("data changed by the post of the new-item row",
                    [](TTestController& c, int, int age) {
                      // Enabled before Insert, so that the record being entered belongs to the
                      // new-item row.
                      c.SetNewItemRowEnabled(true);
                      c.Insert();
                      c.SetEditValue(age, 33, evsValue);
                    },
                    [](TTestController& c) { c.Post(); }),
      DataChangedBy("data changed by an insert that posts the edited record first",
                    [](TTestController& c, int, int age) {
                      // The record is left in edit with a changed value. Insert has to post it
                      // before starting a new one, so the controller can be freed with part of
                      // Insert still to run.
                      c.ChangeFocusedRowIndex(0);
                      c.Edit();
                      c.SetEditValue(age, 33, evsValue);
                    },
                    [](TTestController& c) { c.Insert(); }),
};

// The parameter is an index into kCases, so a failing run shows a number; the trace in the test
// adds the case's name.
class ControllerFreedFromItsOwnEvents : public ::testing::TestWithParam<int> {};

// Builds three records, hooks a handler that destroys the controller, and makes the change.
// Success means that the change returns normally with the controller already gone.
TEST_P(ControllerFreedFromItsOwnEvents, TheRaisingChangeEndsCleanly) {
  {
    const FreeingCase& fc = kCases[GetParam()];
    SCOPED_TRACE(fc.name);
    auto dc = cxCreateDataController<TTestController>(nullptr);
    const int city = dc->AddColumn("City", TcxWideStringValueType::Class());
    const int age = dc->AddColumn("Age", TcxIntegerValueType::Class());
    Fill(dc.get(), {{u"Москва", 25}, {u"Лондон", 40}, {u"Париж", 50}});
    // A footer sum on Age gives the controller a summary to work out when its data changes.
    TcxDataSummaryItem* sum = dc->Summary()->FooterSummaryItems()->Add();
    sum->SetItemLink(dc->GetItem(age));
    sum->SetKind(skSum);
    // Matches on the case's name, so renaming "filter changed while grouped and sorted" would
    // leave that case without a filter to switch off.
    if (std::string(fc.name).find("while grouped") != std::string::npos) FilterGreaterThan(dc.get(), age, 30);

    // Taken before the change because dc is null after the reset. It must not be used once
    // fc.change has returned.
    TTestController& controller = *dc;
    bool freed = false;
    fc.hook(controller, [&] {
      // Lets the handler be called again, for instance when one change raises the event twice,
      // without a second reset.
      if (!freed) {
        // Set before the reset, which destroys the controller along with the handler stored in it;
        // nothing captured is read after that.
        freed = true;
        dc.reset();
      }
    });
    fc.change(controller, city, age);
    // Shows that the event was really raised; otherwise a case whose change stayed silent would
    // pass without testing anything.
    EXPECT_TRUE(freed);
    EXPECT_EQ(dc, nullptr);
  }
}

// One run per event: a use after free aborts the run it happens in.
INSTANTIATE_TEST_SUITE_P(EachEvent, ControllerFreedFromItsOwnEvents,
                         ::testing::Range(0, static_cast<int>(std::size(kCases))));

}  // namespace controller_freed_from_events
