// Edges: every swept class read from a form file that gives an integer property 0, -1 or the
// largest or smallest integer, shown and painted: the reader refuses the value with an error or the
// control takes it into its range; nothing else raises, nothing runs out of memory (the sanitizers
// watch for undefined behaviour). A property declared by a base of many classes is tried on a few
// of them, one a class declares of its own on each class.
//
// And every swept class shown at the sizes at the edges (0x0, 1x1, 7x7, 32,000x20, 20x32,000), the
// mouse moved over it, clicked, wheeled and keys pressed, all through the screen's input path; then
// focused, editing or dropped down, sized to the large sizes, to 0x0 and back: it shows the pixels of
// a fresh control brought into the same state at its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "conformance/ClassSweep.h"
#include "conformance/EdgeClasses.h"
#include "conformance/EdgeOpenings.h"
#include "conformance/EnvironmentSweep.h"
#include "conformance/StepScript.h"
#include "conformance/TopLevelWindows.h"
#include "conformance/tests/EdgeCases.h"
#include "conformance/tests/SweepReport.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Input.h"

namespace {

// A property declared once for many classes is tried on the first of a share; the control's own
// place and size and its font on every class.
constexpr int kClassesPerCommonProperty = 1;

bool IsIntegerProperty(const TSweptProperty& property) {
  return property.Info->Kind == tkInteger || property.Info->Kind == tkInt64;
}

bool AlwaysTried(const String& path) {
  for (const char16_t* name : {u"Left", u"Top", u"Width", u"Height", u"Font.Height", u"Font.Size"})
    if (path == name) return true;
  return false;
}

struct TEdgeTally {
  int Classes = 0;
  std::set<String> PropertyNames;
  int Cases = 0;
  int Refused = 0;
  std::vector<std::string> Faults;
};

// Reads the painted screen after a case, into one buffer kept for the run: a fresh buffer each time
// is a fresh mapping under AddressSanitizer, which cost more than the case.
void ReadScreen(const TSweepForm& form) {
  static TFormPixels shot;
  form.Capture(shot);
}

// The form file of a control of the class with the one property given.
String EdgeFormText(TClass cls, const String& path, Int64 value) {
  return u"object " + DesignerName(cls) + u": " + cls->ClassName() + u"\n  Left = 16\n  Top = 16\n  " + path +
         u" = " + Utf8ToString(std::to_string(value)) + u"\nend\n";
}

void ReadEdgeCase(TSweepForm& form, TClass cls, const TSweptProperty& property, Int64 value,
                  TEdgeTally& tally, THandledErrors& handled) {
  const std::string where =
      StringToUtf8(cls->ClassName()) + " " + StringToUtf8(property.Path) + " = " + std::to_string(value);
  if (std::getenv("TRENVIK_EDGES_TRACE")) std::fprintf(stderr, "edges: %s\n", where.c_str());
  TMemoryStream stream;
  ObjectTextToBinary(EdgeFormText(cls, property.Path, value), &stream);
  bool refused = false;
  try {
    form.Make(cls, [&](TControl* control) {
      stream.SetPosition(0);
      try {
        ReadComponent(&stream, control);
      } catch (const Exception&) {
        refused = true;  // the clean refusal: the reader's error names the value
      }
    });
    form.Settle();
    ReadScreen(form);
  } catch (const std::bad_alloc&) {
    tally.Faults.push_back(where + ": out of memory");
    return;
  } catch (const Exception& e) {
    tally.Faults.push_back(where + ": raised " + StringToUtf8(e.Message()));
    return;
  }
  ++(refused ? tally.Refused : tally.Cases);
  if (std::string errors = handled.Take(); !errors.empty())
    tally.Faults.push_back(where + ": raised" + errors);
}

// A value each control shows (data-aware ones bound to a record): a grid then opens its cell editor
// when typed into, which is sized with it.
class TEdgeValues {
 public:
  explicit TEdgeValues(TSweepForm& form) : values_(form.Form()) { RegisterValueShowers(); }
  void Show(TControl* control) {
    if (const TValueShowing* showing = FindValueShowing(control->ClassType()))
      for (TShownKind kind : kShownKinds)
        if (showing->Show(control, kind, values_)) return;
  }

 private:
  TShownValues values_;
};

using TSteps = std::vector<std::function<void()>>;

// Where the mouse meets the control: the middle of the part of it the form's client area shows (a
// pop-up made as itself stands on the screen over the form).
POINT VisibleMiddle(TSweepForm& form, TControl* control) {
  const POINT origin = control->ClientToScreen(POINT{0, 0});
  const POINT client = form.Form()->ClientToScreen(POINT{0, 0});
  const Int64 right = std::min<Int64>(Int64(origin.x) + control->Width(), client.x + form.Form()->ClientWidth());
  const Int64 bottom = std::min<Int64>(Int64(origin.y) + control->Height(), client.y + form.Form()->ClientHeight());
  return POINT{static_cast<int>((origin.x + right) / 2), static_cast<int>((origin.y + bottom) / 2)};
}

// An input step and the looks that handle what it queued: the script runs its next step at the
// loop's next look, before the input is read.
void AddInput(TSteps& steps, std::function<void()> input) {
  steps.push_back(std::move(input));
  AddLooks(steps);
}

// Runs the steps; a window they left open is closed as the framework closes it.
void RunSteps(TSteps steps) {
  const std::vector<HWND> before = VisibleTopLevelWindows();
  TStepScript(std::move(steps), [&before] {
    for (HWND window : WindowsOpenedSince(before)) HideWindow(window);
  }).Run();
  for (HWND window : WindowsOpenedSince(before)) HideWindow(window);
  Application->ProcessMessages();
}

struct TSizesTally {
  int Classes = 0;
  int Shown = 0;
  int Compared = 0;
  int NotReached = 0;
  std::vector<std::string> Faults;
  std::set<const TAllowedDifference*> KnownSeen;
};

// Shown at the size from the start, then pointed at, clicked, wheeled and keyed.
void PokeAtSize(TSweepForm& form, TEdgeValues& values, TClass cls, TEdgeSize size) {
  TControl* control = MakeEdgeControl(form, cls, [&](TControl* c) {
    values.Show(c);
    c->SetBounds(16, 16, size.Width, size.Height);
  });
  form.Settle();
  const POINT at = VisibleMiddle(form, control);
  TSteps steps;
  for (std::function<void()> input :
       TSteps{[at] { SimulateMouseMove(at); },
              [at] {
                SimulateMouseMove(POINT{at.x + 1, at.y});
              },
              [at] { SimulateClick(TSimButton::Left, at); }, [at] { SimulateWheel(-120, at); },
              [at] { SimulateWheel(120, at); }, [] { SimulateKeyPress(VK_DOWN); },
              [] { SimulateKeyPress(VK_END); }, [] { SimulateText(u"a"); }, [] { SimulateKeyPress(VK_BACK); },
              [] { SimulateKeyPress(VK_HOME); }, [] { SimulateKeyPress(VK_ESCAPE); }})
    AddInput(steps, std::move(input));
  RunSteps(std::move(steps));
  ReadScreen(form);
}

enum class TSizedState { Focused, Editing, DroppedDown };
constexpr TSizedState kSizedStates[] = {TSizedState::Focused, TSizedState::Editing, TSizedState::DroppedDown};
const char* SizedStateName(TSizedState state) {
  switch (state) {
    case TSizedState::Focused:
      return "focused";
    case TSizedState::Editing:
      return "editing";
    case TSizedState::DroppedDown:
      return "dropped down";
  }
  return "";
}

bool HasFocusWithin(HWND window) {
  const HWND focus = GetFocus();
  return window && focus && (focus == window || IsChild(window, focus));
}

// The user's steps into the state; Reached tells afterwards whether the control is in it.
void AddStateSteps(TSteps& steps, TSweepForm& form, TControl* control, TSizedState state,
                   const std::vector<HWND>& before, bool& reached) {
  const POINT at = VisibleMiddle(form, control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  const HWND window = windowed && windowed->HandleAllocated() ? windowed->Handle() : nullptr;
  auto opened = [&before] { return !WindowsOpenedSince(before).empty(); };
  AddInput(steps, [at] { SimulateClick(TSimButton::Left, at); });
  switch (state) {
    case TSizedState::Focused:
      steps.push_back([window, &reached] { reached = HasFocusWithin(window); });
      break;
    case TSizedState::Editing:
      AddInput(steps, [] { SimulateText(u"ab"); });
      steps.push_back([window, &reached] { reached = HasFocusWithin(window); });
      break;
    case TSizedState::DroppedDown: {
      const POINT button = control->ClientToScreen(POINT{control->Width() - 8, control->Height() / 2});
      AddInput(steps, [] { SimulateKeyPress(VK_DOWN, 4); });
      AddInput(steps, [opened] {
        if (!opened()) SimulateKeyPress(VK_F4);
      });
      AddInput(steps, [opened, button] {
        if (!opened()) SimulateClick(TSimButton::Left, button);
      });
      steps.push_back([opened, &reached] { reached = opened(); });
      break;
    }
  }
}

// The control made, brought into the state and (when Resized) sized through kSizedThrough and back;
// false when it does not reach the state.
bool ShotInState(TSweepForm& form, TEdgeValues& values, TClass cls, TSizedState state, bool resized,
                 TFormPixels& shot) {
  TControl* control = MakeEdgeControl(form, cls, [&values](TControl* c) { values.Show(c); });
  form.Settle();
  const int left = control->Left(), top = control->Top(), width = control->Width(),
            height = control->Height();
  const std::vector<HWND> before = VisibleTopLevelWindows();
  bool reached = false;
  TSteps steps;
  AddStateSteps(steps, form, control, state, before, reached);
  for (TEdgeSize size : kSizedThrough) {
    steps.push_back([=] {
      if (resized) control->SetBounds(left, top, size.Width, size.Height);
    });
    AddLooks(steps);
  }
  steps.push_back([=] {
    if (resized) control->SetBounds(left, top, width, height);
  });
  for (int i = 0; i < 4; ++i) AddLooks(steps);
  steps.push_back([&] {
    if (reached) form.Capture(shot);
  });
  RunSteps(std::move(steps));
  return reached;
}

}  // namespace

class EdgesSweep : public ::testing::TestWithParam<int> {
 protected:
  // TRENVIK_EDGES_CLASS=TcxCalcEdit takes that class alone, to see one fault again.
  std::vector<TClass> ShareClasses(TSweepForm& form) const {
    std::vector<TClass> classes = SweptClassShare(EdgeMadeClasses(EdgeClasses(form)), GetParam());
    if (const char* only = std::getenv("TRENVIK_EDGES_CLASS"))
      std::erase_if(classes, [only](TClass cls) { return StringToUtf8(cls->ClassName()) != only; });
    return classes;
  }
};

TEST_P(EdgesSweep, IntegerValuesAtTheirEdgesInAFormFileAreRefusedOrTakenIntoRange) {
  TSweepForm form;
  TEdgeTally tally;
  THandledErrors handled;
  std::map<String, int> triedOn;
  for (TClass cls : ShareClasses(form)) {
    ++tally.Classes;
    for (const TSweptProperty& property : SweptProperties(form.Make(cls))) {
      // A font's size is not written (its height is) but a form file may still give it.
      if (!IsIntegerProperty(property) || (!property.Streamed() && !AlwaysTried(property.Path))) continue;
      const String declared =
          property.Path + u" " + (property.Info->Owner ? property.Info->Owner->ClassName() : String());
      if (!AlwaysTried(property.Path) && triedOn[declared]++ >= kClassesPerCommonProperty) continue;
      tally.PropertyNames.insert(property.Path);
      for (Int64 value : kEdgeValues) ReadEdgeCase(form, cls, property, value, tally, handled);
    }
  }
  std::printf(
      "Edges sweep (values), share %d of %d: %d classes, %zu integer property names, %d cases read, "
      "%d refused by the reader\n",
      GetParam() + 1, kSweepShares, tally.Classes, tally.PropertyNames.size(), tally.Cases, tally.Refused);
  EXPECT_GT(tally.Classes, 0);
  std::string report;
  for (const std::string& fault : tally.Faults) report += "\n  " + fault;
  EXPECT_TRUE(tally.Faults.empty()) << tally.Faults.size() << " faults:" << report;
}

TEST_P(EdgesSweep, ControlsAtTheEdgeSizesTakeInputAndComeBackFromThemAsFreshOnes) {
  TSweepForm form;
  TEdgeValues values(form);
  TSizesTally tally;
  THandledErrors handled;
  TFormPixels fresh;
  TFormPixels resized;
  const std::vector<TClass> classes = ShareClasses(form);
  for (TClass cls : classes) {
    ++tally.Classes;
    const std::string name = StringToUtf8(cls->ClassName());
    auto check = [&](const std::string& where, const std::function<void()>& run) {
      if (std::getenv("TRENVIK_EDGES_TRACE")) std::fprintf(stderr, "edges: %s\n", where.c_str());
      try {
        run();
      } catch (const std::bad_alloc&) {
        tally.Faults.push_back(where + ": out of memory");
      } catch (const Exception& e) {
        tally.Faults.push_back(where + ": raised " + StringToUtf8(e.Message()));
      }
      if (std::string errors = handled.Take(); !errors.empty())
        tally.Faults.push_back(where + ": raised" + errors);
      // A control that hid the form it stands on would leave every later case nothing to show.
      if (!IsWindowVisible(form.Form()->Handle())) {
        tally.Faults.push_back(where + ": hid the form it stands on");
        form.Form()->Show();
      }
    };
    for (TEdgeSize size : kEdgeSizes) {
      ++tally.Shown;
      check(name + " shown at " + std::to_string(size.Width) + "x" + std::to_string(size.Height),
            [&] { PokeAtSize(form, values, cls, size); });
    }
    for (TSizedState state : kSizedStates) {
      const std::string where = name + " " + SizedStateName(state) + ", sized to the edges and back";
      check(where, [&] {
        const bool freshReached = ShotInState(form, values, cls, state, false, fresh);
        const bool resizedReached = ShotInState(form, values, cls, state, true, resized);
        if (!freshReached) {
          ++tally.NotReached;
          return;
        }
        if (!resizedReached) {
          tally.Faults.push_back(where + ": left the state");
          return;
        }
        ++tally.Compared;
        if (int n = CountDifferingPixels(fresh, resized)) {
          if (const TAllowedDifference* known =
                  FindKnownFault(TSweepCheck::Edges, cls, Utf8ToString(SizedStateName(state)), kPixels)) {
            tally.KnownSeen.insert(known);
            return;
          }
          tally.Faults.push_back(where + ": " + std::to_string(n) + " pixels differ from a fresh one");
          form.KeepScreen(name + "-" + SizedStateName(state) + "-resized");
          ShotInState(form, values, cls, state, false, fresh);
          form.KeepScreen(name + "-" + SizedStateName(state) + "-fresh");
        }
      });
    }
  }
  std::printf(
      "Edges sweep (sizes), share %d of %d: %d classes, %d shown at an edge size, %d states compared "
      "after sizing (%d states a class does not reach)\n",
      GetParam() + 1, kSweepShares, tally.Classes, tally.Shown, tally.Compared, tally.NotReached);
  EXPECT_GT(tally.Compared, 0);
  ReportSweepShareEnd(TSweepCheck::Edges, classes, tally.KnownSeen, tally.Faults);
}

// Every registered visual class is reached: made on the form (the shares above show it at the edge
// sizes and size it back), shown as a form (EdgesOpened), or seen inside an owner showing a value (a
// grid bound to a record) brought into its editing or dropped-down state (which the shares size to
// the edges and back with it inside) or in a window an owner opens as its user or designer opens it
// (EdgesOpened sizes it). A class none of these shows fails, named with why only its owner shows it.
TEST(EdgesReach, EveryRegisteredVisualClassIsReached) {
  // The dialogs owners open and forms shown as themselves read their layouts from the program's form files.
  SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
  const TScopeExit resources([] { SetResourceDirectory(String()); });
  TSweepForm form;
  THandledErrors handled;
  const std::vector<TEdgeClass> classes = EdgeClasses(form);
  TShownClasses shown;
  TEdgeValues values(form);
  const auto showValue = [&values](TControl* control) { values.Show(control); };
  for (TClass cls : EdgeMadeClasses(classes))
    for (TSizedState state : {TSizedState::Editing, TSizedState::DroppedDown}) {
      TControl* control = MakeEdgeControl(form, cls, showValue);
      form.Settle();
      const std::vector<HWND> before = VisibleTopLevelWindows();
      bool reached = false;
      TSteps steps;
      AddStateSteps(steps, form, control, state, before, reached);
      steps.push_back([&shown] { shown.Note(); });
      RunSteps(std::move(steps));
      if (!IsWindowVisible(form.Form()->Handle())) {
        ADD_FAILURE() << StringToUtf8(cls->ClassName()) << " " << SizedStateName(state) << " hid the form it stands on";
        form.Form()->Show();
      }
    }
  // The windows and parts owners open, each opened once as its user opens it.
  RegisterEdgeOpeners();
  for (const TEdgeOpening& opening : EdgeOpenings())
    RunEdgeOpening(opening, {}, [&shown, &opening](TEdgeSteps& steps, const TOpenedState& state) {
      steps.push_back([&shown, &state, &opening] {
        if (std::getenv("TRENVIK_EDGES_TRACE")) {
          std::string opened;
          for (HWND window : state.Opened())
            if (TWinControl* control = FindControl(window)) opened += " " + StringToUtf8(control->ClassName());
          std::fprintf(stderr, "edges: %s %s:%s\n", opening.Name.c_str(), state.Reached ? "opened" : "not opened",
                       opened.c_str());
        }
        if (state.Reached) shown.Note();
      });
    });
  int onForm = 0, asItself = 0, asForm = 0, inOwner = 0;
  std::map<std::string, std::vector<std::string>> notShown;
  for (const TEdgeClass& c : classes) {
    const std::string name = StringToUtf8(c.Class->ClassName());
    switch (c.Reach) {
      case TEdgeReach::OnForm:
        ++onForm;
        break;
      case TEdgeReach::AsItself:
        ++asItself;
        break;
      case TEdgeReach::AsForm:
        ++asForm;
        break;
      case TEdgeReach::InOwner:
        if (shown.Seen(c.Class))
          ++inOwner;
        else
          notShown[c.Reason].push_back(name);
        break;
    }
  }
  std::printf(
      "Edges reach: %d of %zu registered visual classes reached: %d on the form as the class sweep makes them, "
      "%d made as themselves, %d forms shown as the program shows them, %d inside their owners' states or the "
      "windows they open\n",
      onForm + asItself + asForm + inOwner, classes.size(), onForm, asItself, asForm, inOwner);
  for (const auto& [reason, names] : notShown) {
    std::string list;
    for (const std::string& name : names) list += " " + name;
    ADD_FAILURE() << names.size() << " not shown, " << reason
                  << ", and no owner the check brings into a state or opening shows it:" << list;
  }
  EXPECT_GT(asItself, 0);
  EXPECT_EQ(handled.Take(), "");
}

INSTANTIATE_TEST_SUITE_P(Shares, EdgesSweep, ::testing::Range(0, kSweepShares));

