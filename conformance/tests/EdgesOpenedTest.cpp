// Edges of what only an owner shows: each window an owner opens as a user opens it (a bar's
// sub-menu, the customizing window, a hint, a grid's customization form, filter pop-ups and
// dialogs) sized to the edge sizes with the mouse and keys on it, and sized to the edges and back:
// it shows the pixels of one freshly opened the same way; the owner's own values for what it opens
// (drop-down counts and widths, hint and pop-up settings) at their edges before it opens.
//
// And a form as the program shows one: its integer properties at their edges read from a form
// file, shown at the edge sizes with input, and sized to the edges and back as a fresh one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "conformance/ComponentMakers.h"
#include "conformance/EdgeClasses.h"
#include "conformance/EdgeOpenings.h"
#include "conformance/TopLevelWindows.h"
#include "conformance/tests/EdgeCases.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"

namespace {

// Where two screens of one size differ: "x0,y0-x1,y1" on the screen.
std::string DifferingArea(const TFormPixels& a, const TFormPixels& b) {
  int left = a.Width, top = a.Height, right = -1, bottom = -1;
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x)
      if (const size_t i = static_cast<size_t>(y) * a.Width + x; a.Pixels[i] != b.Pixels[i]) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return std::to_string(left) + "," + std::to_string(top) + "-" + std::to_string(right) + "," + std::to_string(bottom);
}

void CaptureScreen(TFormPixels& shot) {
  const TSurface& screen = *ScreenSurface();
  shot.Width = screen.Width();
  shot.Height = screen.Height();
  shot.Pixels.resize(static_cast<size_t>(shot.Width) * shot.Height);
  for (int y = 0; y < shot.Height; ++y)
    std::copy(screen.Row(y), screen.Row(y) + shot.Width, shot.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * shot.Width);
}

// The opened windows and their own bounds, read once the opening is reached; where the opening
// shows its parts inside the owner (scroll bars), the owner, sized with them inside. Looked up by
// window at each size: a window its owner makes anew as it moves (a menu's shadow) is gone.
struct TOpenedWindows {
  std::vector<std::pair<HWND, RECT>> Windows;
  void Read(const TOpenedState& state) {
    Windows.clear();
    for (HWND window : state.Opened())
      if (TWinControl* control = FindControl(window)) Windows.push_back({window, control->BoundsRect()});
    if (auto* owner = dynamic_cast<TWinControl*>(state.Owner); Windows.empty() && owner && owner->HandleAllocated())
      Windows.push_back({owner->Handle(), owner->BoundsRect()});
  }
  // Each at its own place at the size; still open ones only (a hint may have closed on its timer).
  void Size(TEdgeSize size) const {
    for (const auto& [window, bounds] : Windows)
      if (TWinControl* control = Shown(window)) control->SetBounds(bounds.left, bounds.top, size.Width, size.Height);
  }
  void SizeBack() const {
    for (const auto& [window, bounds] : Windows)
      if (TWinControl* control = Shown(window)) control->SetBoundsRect(bounds);
  }

 private:
  static TWinControl* Shown(HWND window) { return IsWindowVisible(window) ? FindControl(window) : nullptr; }
};

// The middle of the topmost opened window on the screen.
POINT OpenedMiddle(const TOpenedState& state) {
  const std::vector<HWND> opened = state.Opened();
  if (opened.empty()) return POINT{200, 150};
  RECT r{};
  GetWindowRect(opened.back(), &r);
  return POINT{std::clamp<int>((r.left + r.right) / 2, 0, 1023), std::clamp<int>((r.top + r.bottom) / 2, 0, 767)};
}

void AddInputOnOpened(TEdgeSteps& steps, const TOpenedState& state) {
  const std::function<void(POINT)> inputs[] = {
      [](POINT at) { SimulateMouseMove(at); },
      [](POINT at) { SimulateMouseMove(POINT{at.x + 1, at.y}); },
      [](POINT at) { SimulateWheel(-120, at); },
      [](POINT at) { SimulateWheel(120, at); },
      [](POINT) { SimulateKeyPress(VK_DOWN); },
      [](POINT) { SimulateKeyPress(VK_END); },
      [](POINT) { SimulateText(u"a"); },
      [](POINT) { SimulateKeyPress(VK_HOME); },
      [](POINT at) { SimulateClick(TSimButton::Left, at); },
  };
  for (const auto& input : inputs) {
    steps.push_back([&state, input] {
      if (state.Reached && !state.Opened().empty()) input(OpenedMiddle(state));
    });
    AddLooks(steps);
  }
}

// The owner's integer values for what it opens, as a program sets them.
bool OpensWith(const TSweptProperty& property) {
  if (property.Info->Kind != tkInteger && property.Info->Kind != tkInt64) return false;
  const std::string path = StringToUtf8(property.Path);
  for (const char* word : {"DropDown", "Popup", "Hint", "Customiz", "Filter", "Rows", "Items"})
    if (path.find(word) != std::string::npos) return true;
  return false;
}

struct TOpenedTally {
  int Openings = 0;
  int Reached = 0;
  int Shown = 0;
  int Compared = 0;
  int ValuesSet = 0;
  int ValuesRefused = 0;
  std::vector<std::string> Faults;
};

class TOpenedCheck {
 public:
  explicit TOpenedCheck(TOpenedTally& tally) : tally_(tally) {}

  void Run(const std::string& where, const std::function<void()>& run) {
    if (std::getenv("TRENVIK_EDGES_TRACE")) std::fprintf(stderr, "edges: %s\n", where.c_str());
    try {
      run();
    } catch (const std::bad_alloc&) {
      tally_.Faults.push_back(where + ": out of memory");
    } catch (const Exception& e) {
      tally_.Faults.push_back(where + ": raised " + StringToUtf8(e.Message()));
    }
    if (std::string errors = handled_.Take(); !errors.empty()) tally_.Faults.push_back(where + ": raised" + errors);
  }

 private:
  TOpenedTally& tally_;
  THandledErrors handled_;
};

// Opened and (when Resized) its windows sized through kSizedThrough and back; the screen then.
bool OpenedShot(const TEdgeOpening& opening, bool resized, TFormPixels& shot) {
  TOpenedWindows windows;
  return RunEdgeOpening(opening, {}, [&](TEdgeSteps& steps, const TOpenedState& state) {
    steps.push_back([&] { windows.Read(state); });
    for (TEdgeSize size : kSizedThrough) {
      steps.push_back([&, size] {
        if (resized) windows.Size(size);
      });
      AddLooks(steps);
    }
    steps.push_back([&] {
      if (resized) windows.SizeBack();
    });
    AddLooks(steps, 24);
    steps.push_back([&] {
      if (state.Reached) CaptureScreen(shot);
    });
  });
}

// The form file of a form of the class with the one property given.
String FormFileText(TClass cls, const String& path, Int64 value) {
  return u"object " + DesignerName(cls) + u": " + cls->ClassName() + u"\n  Left = 40\n  Top = 40\n  " + path +
         u" = " + Utf8ToString(std::to_string(value)) + u"\nend\n";
}

// A form of the class as the program shows one, at (40, 40) sized 420x320, with an edit focused.
struct TShownForm {
  std::unique_ptr<TCustomForm> Form;
  explicit TShownForm(TClass cls, const std::function<void(TCustomForm*)>& beforeShown = {})
      : Form(dynamic_cast<TCustomForm*>(cls->NewInstance(nullptr))) {
    Form->AfterConstruction();
    Form->SetBounds(40, 40, 420, 320);
    auto* edit = dynamic_cast<TWinControl*>(FindClass(u"TEdit")->NewInstance(Form.get()));
    edit->SetParent(Form.get());
    edit->SetBounds(8, 8, 120, 21);
    if (beforeShown) beforeShown(Form.get());
    Form->Show();
    Application->ProcessMessages();
  }
  ~TShownForm() {
    Form.reset();
    Application->ProcessMessages();
  }
  TShownForm(const TShownForm&) = delete;
  TShownForm& operator=(const TShownForm&) = delete;
};

// The form classes a program can show as themselves.
std::vector<TClass> ShownFormClasses(TSweepForm& form) {
  std::vector<TClass> forms;
  for (const TEdgeClass& c : EdgeClasses(form))
    if (c.Reach == TEdgeReach::AsForm) forms.push_back(c.Class);
  return forms;
}

}  // namespace

class EdgesOpened : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEdgeOpeners();
    // The dialogs the components show read their layouts from the program's form files.
    SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
  }
  static void TearDownTestSuite() { SetResourceDirectory(String()); }
  VirtualClockScope clock_;
  TSweepForm form_;  // the fixed test font and the screen
  // TRENVIK_EDGES_OPENING=TcxGrid takes that owner's openings alone, to see one fault again.
  static std::vector<TEdgeOpening> Openings() {
    std::vector<TEdgeOpening> openings = EdgeOpenings();
    if (const char* only = std::getenv("TRENVIK_EDGES_OPENING"))
      std::erase_if(openings, [only](const TEdgeOpening& o) { return o.Name.find(only) == std::string::npos; });
    return openings;
  }
};

TEST_F(EdgesOpened, WindowsOwnersOpenTakeTheEdgeSizesAndComeBackAsFreshOnes) {
  form_.Form()->Hide();
  TOpenedTally tally;
  TOpenedCheck check(tally);
  TFormPixels fresh, resized;
  std::set<const TAllowedDifference*> knownSeen;
  std::vector<std::string> openingNames;
  for (const TEdgeOpening& opening : Openings()) {
    ++tally.Openings;
    openingNames.push_back(opening.Name);
    bool reached = false;
    check.Run(opening.Name + " opened", [&] { reached = OpenedShot(opening, false, fresh); });
    if (!reached) {
      tally.Faults.push_back(opening.Name + ": not opened");
      continue;
    }
    ++tally.Reached;
    for (TEdgeSize size : kEdgeSizes) {
      ++tally.Shown;
      check.Run(opening.Name + " at " + std::to_string(size.Width) + "x" + std::to_string(size.Height), [&] {
        TOpenedWindows windows;
        RunEdgeOpening(opening, {}, [&](TEdgeSteps& steps, const TOpenedState& state) {
          steps.push_back([&] {
            windows.Read(state);
            windows.Size(size);
          });
          AddLooks(steps);
          AddInputOnOpened(steps, state);
        });
      });
    }
    const std::string where = opening.Name + ", sized to the edges and back";
    check.Run(where, [&] {
      if (!OpenedShot(opening, true, resized)) {
        tally.Faults.push_back(where + ": not opened again");
        return;
      }
      ++tally.Compared;
      if (int n = CountDifferingPixels(fresh, resized)) {
        if (const TAllowedDifference* known =
                FindKnownFault(TSweepCheck::Edges, opening.Owner, Utf8ToString(opening.Name), kPixels)) {
          knownSeen.insert(known);
          return;
        }
        tally.Faults.push_back(where + ": " + std::to_string(n) + " pixels differ from a fresh one, in " +
                               DifferingArea(fresh, resized));
      }
    });
  }
  std::printf(
      "Edges of opened windows: %d openings, %d opened, %d shown at an edge size with input, %d compared after "
      "sizing\n",
      tally.Openings, tally.Reached, tally.Shown, tally.Compared);
  EXPECT_GT(tally.Compared, 0);
  // The known faults of the openings (named by them): printed when met, a failure when gone.
  for (const TAllowedDifference& fault : KnownFaults())
    if (fault.Check == TSweepCheck::Edges && std::ranges::count(openingNames, fault.Property) > 0) {
      if (knownSeen.count(&fault))
        std::printf("  known fault: %s: %s\n", fault.Property, fault.Reason);
      else
        ADD_FAILURE() << "known fault no longer seen, take it off the list: " << fault.Property;
    }
  std::string report;
  for (const std::string& fault : tally.Faults) report += "\n  " + fault;
  EXPECT_TRUE(tally.Faults.empty()) << tally.Faults.size() << " faults:" << report;
}

TEST_F(EdgesOpened, OwnersValuesForWhatTheyOpenAtTheirEdgesOpenItOrAreRefused) {
  form_.Form()->Hide();
  TOpenedTally tally;
  TOpenedCheck check(tally);
  for (const TEdgeOpening& opening : Openings()) {
    std::vector<TSweptProperty> properties;
    RunEdgeOpening(opening, [&](TComponent* owner) { properties = SweptProperties(owner); },
                   [](TEdgeSteps&, const TOpenedState&) {});
    for (const TSweptProperty& property : properties) {
      if (!OpensWith(property)) continue;
      for (Int64 value : kEdgeValues) {
        const std::string where =
            opening.Name + " with " + StringToUtf8(property.Path) + " = " + std::to_string(value);
        check.Run(where, [&] {
          bool refused = false;
          RunEdgeOpening(opening, [&](TComponent* owner) { refused = !property.Set(owner, TSweepValue{value, 0, String()}); },
                         [&](TEdgeSteps& steps, const TOpenedState& state) { AddInputOnOpened(steps, state); });
          ++(refused ? tally.ValuesRefused : tally.ValuesSet);
        });
      }
    }
  }
  std::printf("Edges of opened windows' values: %d values set on their owners, %d refused by the owner\n",
              tally.ValuesSet, tally.ValuesRefused);
  EXPECT_GT(tally.ValuesSet, 0);
  std::string report;
  for (const std::string& fault : tally.Faults) report += "\n  " + fault;
  EXPECT_TRUE(tally.Faults.empty()) << tally.Faults.size() << " faults:" << report;
}

TEST_F(EdgesOpened, FormsTakeTheirValuesAndSizesAtTheEdges) {
  const std::vector<TClass> forms = ShownFormClasses(form_);
  form_.Form()->Hide();
  TOpenedTally tally;
  TOpenedCheck check(tally);
  int values = 0, refused = 0;
  TFormPixels fresh, resized;
  for (TClass cls : forms) {
    const std::string name = StringToUtf8(cls->ClassName());
    std::vector<TSweptProperty> properties;
    {
      TShownForm probe(cls);
      properties = SweptProperties(probe.Form.get());
    }
    for (const TSweptProperty& property : properties) {
      if ((property.Info->Kind != tkInteger && property.Info->Kind != tkInt64) || !property.Streamed()) continue;
      for (Int64 value : kEdgeValues)
        check.Run(name + " " + StringToUtf8(property.Path) + " = " + std::to_string(value), [&] {
          TMemoryStream stream;
          ObjectTextToBinary(FormFileText(cls, property.Path, value), &stream);
          bool wasRefused = false;
          TShownForm shown(cls, [&](TCustomForm* form) {
            stream.SetPosition(0);
            try {
              ReadComponent(&stream, form);
            } catch (const Exception&) {
              wasRefused = true;  // the clean refusal: the reader's error names the value
            }
          });
          ++(wasRefused ? refused : values);
        });
    }
    for (TEdgeSize size : kEdgeSizes) {
      ++tally.Shown;
      check.Run(name + " at " + std::to_string(size.Width) + "x" + std::to_string(size.Height), [&] {
        TShownForm shown(cls);
        shown.Form->SetBounds(40, 40, size.Width, size.Height);
        Application->ProcessMessages();
        const POINT at = shown.Form->ClientToScreen(POINT{4, 4});
        SimulateMouseMove(at);
        SimulateClick(TSimButton::Left, at);
        SimulateWheel(-120, at);
        for (UINT vk : {UINT(VK_DOWN), UINT(VK_TAB), UINT(VK_END)}) SimulateKeyPress(vk);
        SimulateText(u"a");
        Application->ProcessMessages();
      });
    }
    const std::string where = name + ", sized to the edges and back";
    check.Run(where, [&] {
      for (bool resize : {false, true}) {
        TShownForm shown(cls);
        if (resize) {
          // Back to where it showed itself (a dialog centres itself on the screen).
          const RECT own = shown.Form->BoundsRect();
          for (TEdgeSize size : kSizedThrough) {
            shown.Form->SetBounds(own.left, own.top, size.Width, size.Height);
            Application->ProcessMessages();
          }
          shown.Form->SetBoundsRect(own);
        }
        Application->ProcessMessages();
        CaptureScreen(resize ? resized : fresh);
      }
      ++tally.Compared;
      if (int n = CountDifferingPixels(fresh, resized))
        tally.Faults.push_back(where + ": " + std::to_string(n) + " pixels differ from a fresh one");
    });
  }
  std::printf("Edges of forms: %d values read, %d refused by the reader, %d shown at an edge size, %d compared\n",
              values, refused, tally.Shown, tally.Compared);
  EXPECT_GT(tally.Compared, 0);
  std::string report;
  for (const std::string& fault : tally.Faults) report += "\n  " + fault;
  EXPECT_TRUE(tally.Faults.empty()) << tally.Faults.size() << " faults:" << report;
}
