// Environment: a control shown while a setting changes looks as one made under the new setting, for
// every swept class: with a date, a time, a float and a currency value wherever the class shows one,
// over every ordered pair of kSweptLocales (one that shows none as made, over a pair each way); and
// for every swept class over a change of the system colours and of the desktop fonts. A control is
// also switched while it holds the focus and while its drop-down is open (each class that takes the
// focus or opens one by F4), over a pair of locales each way and over the colours and fonts; and each
// window only an owner opens (the edges check's openings) is switched while open. An editor typed
// into under one locale and left under another keeps the typed value.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "conformance/ClassSweep.h"
#include "conformance/EdgeOpenings.h"
#include "conformance/EnvironmentSweep.h"
#include "conformance/StepScript.h"
#include "conformance/TopLevelWindows.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Backend.h"
#include "platform/gdi/Font.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowTree.h"

namespace {

struct TEnvironmentShot {
  TFormPixels Pixels;
  std::vector<String> Texts;
};

struct TEnvironmentCounts {
  int Classes = 0;
  int Kinds = 0;
  int Pairs = 0;
  int Cases = 0;
  int Typed = 0;
  int Held = 0;  // a class and kind (or colour scheme) switched focused or dropped down
  int Kept = 0;  // a class switched in a state where it keeps texts built from its value
  int Allowed = 0;
};

// What the user does with the control before the setting switches.
enum class TShownState { AsMade, Focused, DroppedDown };
constexpr TShownState kHeldStates[] = {TShownState::Focused, TShownState::DroppedDown};
const char* ShownStateName(TShownState state) {
  switch (state) {
    case TShownState::AsMade: return "";
    case TShownState::Focused: return " (focused)";
    case TShownState::DroppedDown: return " (dropped down)";
  }
  return "";
}

// The locales a held state is switched between, each way: the pair that differs in every part.
constexpr size_t kHeldLocales = 2;

// The looks at the queue after a step, so that a drop-down's own loop reads it (as the interrupted
// gestures' steps).
constexpr int kLooksAfterStep = 18;

bool MatchesPattern(const char* pattern, const String& name) {
  return std::string_view(pattern) == "*" || Utf8ToString(pattern) == name;
}

// Collects the differences of a share's cases against the allowed differences and the known faults.
class TEnvironmentFindings {
 public:
  void Check(TClass cls, const String& setting, const String& differs, const std::string& where,
             TEnvironmentCounts& counts) {
    if (FindAllowedDifference(TSweepCheck::Environment, cls, setting, differs)) {
      ++counts.Allowed;
      return;
    }
    if (FindKnownFault(TSweepCheck::Environment, cls, setting, differs)) {
      tolerated_.push_back({cls->ClassName(), setting, differs});
      return;
    }
    faults_ += where + ": " + StringToUtf8(differs) + " differ\n";
  }
  // Which check a known fault's setting is: the regional settings' (a kind's name), the system's
  // (colours, desktop font) or the opened windows' (opened, then the setting).
  enum TSettings { RegionalSettings, SystemSettings, OpenedWindows };
  static TSettings SettingsOf(std::string_view property) {
    if (property.starts_with("opened")) return OpenedWindows;
    return property == "colours" || property == "desktop font" ? SystemSettings : RegionalSettings;
  }
  // A known fault stays on the list while its own class, swept in the share, still shows it, on the
  // check that switches its setting.
  void Report(const std::vector<TClass>& classes, TSettings settings) const {
    for (const TAllowedDifference& fault : KnownFaults()) {
      if (fault.Check != TSweepCheck::Environment || SettingsOf(fault.Property) != settings) continue;
      const bool swept = std::any_of(classes.begin(), classes.end(),
                                     [&](TClass cls) { return StringToUtf8(cls->ClassName()) == fault.ClassName; });
      if (!swept) continue;
      const bool seen = std::any_of(tolerated_.begin(), tolerated_.end(), [&](const TTolerated& t) {
        return StringToUtf8(t.ClassName) == fault.ClassName && MatchesPattern(fault.Property, t.Setting) &&
               MatchesPattern(fault.Differs, t.Differs);
      });
      if (seen)
        std::printf("  known fault: %s %s %s: %s\n", fault.ClassName, fault.Property, fault.Differs, fault.Reason);
      else
        ADD_FAILURE() << "known fault no longer seen, take it off the list: " << fault.ClassName << " "
                      << fault.Property << " " << fault.Differs;
    }
    EXPECT_TRUE(faults_.empty()) << faults_;
  }

 private:
  struct TTolerated {
    String ClassName;
    String Setting;
    String Differs;
  };
  std::string faults_;
  std::vector<TTolerated> tolerated_;
};

// The kind's value as the locale in force writes it, as a user types it: a float with its decimal
// separator whatever the editor shows.
String LocaleWritten(TShownKind kind) {
  const Variant value = TShownValues::Value(kind);
  switch (kind) {
    case TShownKind::Date: return DateToStr(value.AsDateTime());
    case TShownKind::Time: return TimeToStr(value.AsDateTime());
    case TShownKind::Float: return FloatToStr(value.AsDouble());
    case TShownKind::Currency: return CurrToStr(value.AsCurrency());
  }
  return String();
}

// A value as the same text under every locale.
std::string LocaleFreeText(const Variant& value) {
  if (VarIsNull(value) || VarIsEmpty(value)) return "(none)";
  if (VarIsNumeric(value) || value.Type() == varDate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value.AsDouble());
    return text;
  }
  return StringToUtf8(VarToStr(value));
}

class TEnvironmentSweeper {
 public:
  TEnvironmentSweeper() : values_(form_.Form()) {
    RegisterValueShowers();
    // Real glyphs: the test font paints every character as the same box, so "12/09/2026" and
    // "2026-12-09" would look alike.
    SetFixedTestFontForAllFaces(false);
  }

  TSweepForm& Form() { return form_; }
  TShownValues& Values() { return values_; }

  // The control made and shown under `made`, then (when `switched` is given) the setting switched
  // while it is shown; false when the class shows no value of the kind.
  // In a held state, false as well when the class cannot be brought into it (takes no focus, opens
  // nothing by F4).
  bool Shot(TClass cls, const TValueShowing* showing, TShownKind kind, const TSweptSetting& made,
            const TSweptSetting* switched, TEnvironmentShot& shot, TShownState state = TShownState::AsMade) {
    made.Apply();
    bool shown = true;
    TControl* control = form_.Make(cls, [&](TControl* c) {
      if (showing) shown = showing->Show(c, kind, values_);
    });
    if (!shown) return false;
    form_.Settle();
    if (state != TShownState::AsMade) return HeldShot(control, switched, shot, state);
    if (switched) {
      switched->Apply();
      form_.Settle();
    }
    form_.Capture(shot.Pixels);
    shot.Texts = ShownTexts(control);
    return true;
  }

  // The value of the editor after its shown text (or the value as the locale writes it) was typed
  // over it under `typed` and the focus left under `left`.
  Variant TypedValue(TClass cls, const TValueShowing& showing, TShownKind kind, const TSweptSetting& typed,
                     const TSweptSetting& left, bool localeText = false) {
    typed.Apply();
    TControl* control = form_.Make(cls, [&](TControl* c) { showing.Show(c, kind, values_); });
    form_.Settle();
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed || !windowed->CanFocus()) return Variant();
    windowed->SetFocus();
    form_.Settle();
    const String text = localeText ? LocaleWritten(kind) : control->Text();
    SimulateKeyPress(VK_HOME);
    SimulateKeyPress(VK_END, 1);
    SimulateText(text);
    form_.Settle();
    left.Apply();
    form_.Settle();
    // A text the editor refuses when the focus leaves is told as an error: the value it became.
    bool refused = false;
    Application->OnException = [&](TObject*, Exception&) { refused = true; };
    FocusEdit()->SetFocus();
    form_.Settle();
    Application->OnException = nullptr;
    return refused ? Variant(u"(refused)") : showing.Read(control);
  }

 private:
  // The control focused (and dropped down by F4), the setting switched, the shot taken, through
  // the steps a drop-down's own loop reads as well; the drop-down closed and the focus given back.
  bool HeldShot(TControl* control, const TSweptSetting* switched, TEnvironmentShot& shot, TShownState state) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed || !windowed->CanFocus()) return false;
    const std::vector<HWND> before = VisibleTopLevelWindows();
    bool reached = true;
    auto closeOpened = [&before] {
      for (HWND w : WindowsOpenedSince(before)) PostMessage(w, WM_CLOSE, 0, 0);
    };
    std::vector<std::function<void()>> steps;
    auto step = [&](std::function<void()> run) {
      steps.push_back(std::move(run));
      for (int i = 0; i < kLooksAfterStep; ++i) steps.push_back([] {});
    };
    step([windowed] { windowed->SetFocus(); });
    if (state == TShownState::DroppedDown) step([] { SimulateKeyPress(VK_F4); });
    steps.push_back([&] {
      // An editor's focus may sit in an inner window of its own.
      reached = state == TShownState::DroppedDown ? !WindowsOpenedSince(before).empty()
                                                  : windowed->Focused() || IsChild(windowed->Handle(), GetFocus());
    });
    if (switched) step([switched] { switched->Apply(); });
    steps.push_back([&] {
      form_.Capture(shot.Pixels);
      shot.Texts = ShownTexts(control);
    });
    steps.push_back(closeOpened);
    TStepScript(std::move(steps), closeOpened).Run();
    for (HWND w : WindowsOpenedSince(before)) HideWindow(w);
    FocusEdit()->SetFocus();
    form_.Settle();
    return reached;
  }

  TWinControl* FocusEdit() {
    TForm* form = form_.Form();
    for (int i = 0; i < form->ControlCount(); ++i)
      if (form->Controls(i)->ClassName() == u"TEdit") return static_cast<TWinControl*>(form->Controls(i));
    return form;
  }

  TSweptSettingsScope settings_;
  TSweepForm form_;
  TShownValues values_;
};

std::string CaseName(TClass cls, TShownKind kind, const TSweptSetting& from, const TSweptSetting& to,
                     TShownState state = TShownState::AsMade) {
  return StringToUtf8(cls->ClassName()) + ShownStateName(state) + " " + StringToUtf8(ShownKindName(kind)) + ", " +
         from.Name + " -> " + to.Name;
}

// The system's settings each swept apart, named as their known faults name them.
std::vector<std::pair<String, std::vector<TSweptSetting>>> SystemSettingGroups() {
  return {{u"colours", SweptColourSettings()}, {u"desktop font", SweptDesktopFontSettings()}};
}

void CompareShots(TClass cls, const String& setting, const TEnvironmentShot& made,
                  const TEnvironmentShot& switched, const std::string& where, TEnvironmentFindings& findings,
                  TEnvironmentCounts& counts) {
  ++counts.Cases;
  if (CountDifferingPixels(made.Pixels, switched.Pixels))
    findings.Check(cls, setting, kPixels, where, counts);
  if (made.Texts != switched.Texts) findings.Check(cls, setting, kTexts, where, counts);
}

}  // namespace

class EnvironmentSweep : public ::testing::TestWithParam<int> {
 protected:
  std::vector<TClass> ShareClasses() { return SweptClassShare(SweptClasses(sweeper.Form()), GetParam()); }

  // A control made keeping texts built from the value (a grid grouped by its column, summaries in the
  // group row and footers, a filter on it showing in the filter bar), in each of its kept-texts states,
  // under each setting, and switched between each ordered pair. One kind, the date, is enough: every
  // kept text is built once from the value as any kind's is, and a date's text differs between the
  // swept settings in every part. `property` is the settings' name in the known faults; empty for the
  // regional settings, whose faults each state's own name tells apart.
  void SweepKeptTexts(TClass cls, const TValueShowing& showing, const std::vector<TSweptSetting>& settings,
                      const String& property) {
    for (const TKeptTextsShowing& state : showing.Kept) {
      const TValueShowing kept{state.Show, {}, false, {}};
      constexpr TShownKind kind = TShownKind::Date;
      std::vector<TEnvironmentShot> made(settings.size());
      bool shows = true;
      for (size_t i = 0; i < settings.size() && shows; ++i)
        shows = sweeper.Shot(cls, &kept, kind, settings[i], nullptr, made[i]);
      if (!shows) continue;
      ++counts.Kept;
      TEnvironmentShot switched;
      for (size_t from = 0; from < settings.size(); ++from)
        for (size_t to = 0; to < settings.size(); ++to) {
          if (from == to) continue;
          sweeper.Shot(cls, &kept, kind, settings[from], &settings[to], switched);
          CompareShots(cls, property.empty() ? state.State : property, made[to], switched,
                       StringToUtf8(cls->ClassName()) + " (" + StringToUtf8(state.State) + "), " +
                           settings[from].Name + " -> " + settings[to].Name,
                       findings, counts);
        }
    }
  }

  TEnvironmentSweeper sweeper;
  TEnvironmentCounts counts;
  TEnvironmentFindings findings;
};

TEST_P(EnvironmentSweep, AValueShownWhileTheLocaleSwitchesLooksAsShownInTheNewLocale) {
  const std::vector<TSweptSetting> locales = SweptLocaleSettings();
  const std::vector<TClass> classes = ShareClasses();
  std::set<TShownKind> kinds;
  std::string noValue;
  // The shots are kept from class to class: a new pixel block for each costs more than its painting
  // under the sanitizers.
  std::vector<TEnvironmentShot> made(locales.size());
  TEnvironmentShot switched;
  for (TClass cls : classes) {
    const TValueShowing* showing = FindValueShowing(cls);
    if (!showing || showing->LocaleFree) {
      // Shown as made: where the locale shows in it (a calculator's decimal key), it follows a switch too.
      noValue += " " + StringToUtf8(cls->ClassName());
      for (size_t i = 0; i < kHeldLocales; ++i)
        sweeper.Shot(cls, nullptr, TShownKind::Date, locales[i], nullptr, made[i]);
      if (!CountDifferingPixels(made[0].Pixels, made[1].Pixels) && made[0].Texts == made[1].Texts) continue;
      for (size_t from = 0; from < kHeldLocales; ++from) {
        const size_t to = 1 - from;
        sweeper.Shot(cls, nullptr, TShownKind::Date, locales[from], &locales[to], switched);
        CompareShots(cls, u"locale", made[to], switched,
                     StringToUtf8(cls->ClassName()) + " as made, " + locales[from].Name + " -> " + locales[to].Name,
                     findings, counts);
      }
      continue;
    }
    bool counted = false;
    for (TShownKind kind : kShownKinds) {
      const String setting = ShownKindName(kind);
      bool shows = true;
      for (size_t i = 0; i < locales.size() && shows; ++i)
        shows = sweeper.Shot(cls, showing, kind, locales[i], nullptr, made[i]);
      if (!shows) continue;
      if (!counted) ++counts.Classes;
      counted = true;
      kinds.insert(kind);
      for (size_t from = 0; from < locales.size(); ++from) {
        // The value the shown text typed back gives when the locale stays.
        const std::string stayed =
            showing->Read
                ? LocaleFreeText(sweeper.TypedValue(cls, *showing, kind, locales[from], locales[from]))
                : std::string();
        for (size_t to = 0; to < locales.size(); ++to) {
          if (from == to) continue;
          sweeper.Shot(cls, showing, kind, locales[from], &locales[to], switched);
          const std::string where = CaseName(cls, kind, locales[from], locales[to]);
          CompareShots(cls, setting, made[to], switched, where, findings, counts);
          if (!showing->Read) continue;
          ++counts.Typed;
          const std::string left =
              LocaleFreeText(sweeper.TypedValue(cls, *showing, kind, locales[from], locales[to]));
          if (stayed != left)
            findings.Check(cls, setting, kTypedValue, where + " (" + stayed + " / " + left + ")", counts);
        }
      }
      // The value typed as the locale writes it, left under the other locale of the held pair.
      for (size_t from = 0; from < kHeldLocales && showing->Read; ++from) {
        const size_t to = 1 - from;
        const std::string stayed =
            LocaleFreeText(sweeper.TypedValue(cls, *showing, kind, locales[from], locales[from], true));
        const std::string left = LocaleFreeText(sweeper.TypedValue(cls, *showing, kind, locales[from], locales[to], true));
        ++counts.Typed;
        if (stayed != left)
          findings.Check(cls, setting, kTypedValue,
                         CaseName(cls, kind, locales[from], locales[to]) + " typed as written (" + stayed + " / " +
                             left + ")",
                         counts);
      }
      for (TShownState state : kHeldStates) {
        bool held = true;
        for (size_t i = 0; i < kHeldLocales && held; ++i)
          held = sweeper.Shot(cls, showing, kind, locales[i], nullptr, made[i], state);
        if (!held) continue;
        ++counts.Held;
        for (size_t from = 0; from < kHeldLocales; ++from) {
          const size_t to = 1 - from;
          sweeper.Shot(cls, showing, kind, locales[from], &locales[to], switched, state);
          CompareShots(cls, setting, made[to], switched, CaseName(cls, kind, locales[from], locales[to], state),
                       findings, counts);
        }
      }
    }
    if (!counted) noValue += " " + StringToUtf8(cls->ClassName()) + "(takes none of the kinds)";
    SweepKeptTexts(cls, *showing, {locales[0], locales[1]}, String());
  }
  counts.Kinds = static_cast<int>(kinds.size());
  counts.Pairs = static_cast<int>(locales.size() * (locales.size() - 1));
  std::printf(
      "environment sweep (locales), share %d of %d: %d classes, %d kinds, %d locale pairs, %d cases, "
      "%d typed, %d held focused or dropped down, %d in kept-texts states, %d allowed differences met\n",
      GetParam() + 1, kSweepShares, counts.Classes, counts.Kinds, counts.Pairs, counts.Cases, counts.Typed,
      counts.Held, counts.Kept, counts.Allowed);
  std::printf("  showing no value (switched as made):%s\n", noValue.c_str());
  findings.Report(classes, TEnvironmentFindings::RegionalSettings);
  EXPECT_GT(counts.Classes, 3);
}

TEST_P(EnvironmentSweep, AControlShownWhileTheSystemColoursOrDesktopFontChangeLooksAsShownInTheNewOnes) {
  const std::vector<TClass> classes = ShareClasses();
  TEnvironmentShot switched;
  std::string followers;
  for (const auto& [property, settings] : SystemSettingGroups()) {
    std::vector<TEnvironmentShot> made(settings.size());
    int following = 0;  // classes made under each setting that look otherwise
    for (TClass cls : classes) {
      // A class that shows a value shows its date, the others as they are made.
      const TValueShowing* showing = FindValueShowing(cls);
      bool shows = true;
      for (size_t i = 0; i < settings.size() && shows; ++i)
        shows = sweeper.Shot(cls, showing, TShownKind::Date, settings[i], nullptr, made[i]);
      if (!shows) {
        showing = nullptr;
        for (size_t i = 0; i < settings.size(); ++i)
          sweeper.Shot(cls, nullptr, TShownKind::Date, settings[i], nullptr, made[i]);
      }
      following += CountDifferingPixels(made[0].Pixels, made[1].Pixels) > 0;
      for (size_t from = 0; from < settings.size(); ++from)
        for (size_t to = 0; to < settings.size(); ++to) {
          if (from == to) continue;
          sweeper.Shot(cls, showing, TShownKind::Date, settings[from], &settings[to], switched);
          CompareShots(cls, property, made[to], switched,
                       StringToUtf8(cls->ClassName()) + ", " + settings[from].Name + " -> " + settings[to].Name,
                       findings, counts);
        }
      for (TShownState state : kHeldStates) {
        bool held = true;
        for (size_t i = 0; i < settings.size() && held; ++i)
          held = sweeper.Shot(cls, showing, TShownKind::Date, settings[i], nullptr, made[i], state);
        if (!held) continue;
        ++counts.Held;
        for (size_t from = 0; from < settings.size(); ++from)
          for (size_t to = 0; to < settings.size(); ++to) {
            if (from == to) continue;
            sweeper.Shot(cls, showing, TShownKind::Date, settings[from], &settings[to], switched, state);
            CompareShots(cls, property, made[to], switched,
                         StringToUtf8(cls->ClassName()) + ShownStateName(state) + ", " + settings[from].Name +
                             " -> " + settings[to].Name,
                         findings, counts);
          }
      }
      if (showing) SweepKeptTexts(cls, *showing, settings, property);
    }
    followers += " " + std::to_string(following) + " follow the " + StringToUtf8(property) + ";";
  }
  counts.Classes = static_cast<int>(classes.size());
  std::printf(
      "environment sweep (colours, desktop font), share %d of %d: %d classes (%s), %d held focused or dropped "
      "down, %d in kept-texts states, %d cases, %d allowed differences met\n",
      GetParam() + 1, kSweepShares, counts.Classes, followers.c_str(), counts.Held, counts.Kept, counts.Cases,
      counts.Allowed);
  findings.Report(classes, TEnvironmentFindings::SystemSettings);
  EXPECT_GT(counts.Classes, 10);
}

namespace {

// The dialogs the components show read their layouts from the program's form files.
struct TFormResourcesScope {
  TFormResourcesScope() { SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms"); }
  ~TFormResourcesScope() { SetResourceDirectory(String()); }
  TFormResourcesScope(const TFormResourcesScope&) = delete;
  TFormResourcesScope& operator=(const TFormResourcesScope&) = delete;
};

// The texts the windows an opening shows hold, those inside them included, sorted: which of them
// the system lists first follows their handles, made anew at each opening.
std::vector<String> OpenedTexts(const TOpenedState& state) {
  std::vector<String> texts;
  for (HWND w : state.Opened()) {
    texts.push_back(GetWindowTextString(w));
    AddInnerWindowTexts(w, texts);
  }
  std::erase_if(texts, [](const String& text) { return text.empty(); });
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The screen under the owner's form and the windows the opening shows, into a kept shot.
void CaptureOpened(const TOpenedState& state, TFormPixels& shot) {
  RECT area{};
  bool any = false;
  auto add = [&](HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    area = any ? RECT{std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                      std::max(area.bottom, r.bottom)}
               : r;
    any = true;
  };
  for (TComponent* c = state.Owner; c; c = c->Owner())
    if (auto* form = dynamic_cast<TCustomForm*>(c); form && form->HandleAllocated()) {
      add(form->Handle());
      break;
    }
  for (HWND w : state.Opened()) add(w);
  const TSurface& screen = *ScreenSurface();
  area = {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, screen.Width()),
          std::min<LONG>(area.bottom, screen.Height())};
  shot.Width = std::max<int>(area.right - area.left, 0);
  shot.Height = std::max<int>(area.bottom - area.top, 0);
  shot.Pixels.resize(static_cast<size_t>(shot.Width) * shot.Height);
  for (int y = 0; y < shot.Height; ++y) {
    const Pixel* row = screen.Row(area.top + y) + area.left;
    std::copy(row, row + shot.Width, shot.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * shot.Width);
  }
}

// Openings that do not yet look, after a change while they are open, as opened under the new
// setting: faults no change has mended yet, tolerated so that every other opening keeps its guard,
// printed, and failing the check once no longer seen. Setting: "locale", "colours", "desktop font"
// or "*".
struct TOpenedKnownFault {
  const char* Opening;
  const char* Setting;
  const char* Reason;
};
// None at present: an entry is {opening, setting, reason}.
constexpr std::array<TOpenedKnownFault, 0> kOpenedKnownFaults{};

const TOpenedKnownFault* FindOpenedKnownFault(const std::string& opening, const String& setting) {
  for (const TOpenedKnownFault& fault : kOpenedKnownFaults)
    if (opening == fault.Opening && MatchesPattern(fault.Setting, setting)) return &fault;
  return nullptr;
}

void DispatchPendingPaints() {
  MSG message;
  while (PeekMessage(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&message);
}

// An opening reached under `made` (its owner showing a value where its class shows one), then the
// setting switched to `switched` (when given) while it is open; false when it was not reached.
bool OpenedShot(const TEdgeOpening& opening, TShownValues& values, const TSweptSetting& made,
                const TSweptSetting* switched, TEnvironmentShot& shot) {
  made.Apply();
  bool shown = false;
  const bool reached = RunEdgeOpening(
      opening,
      [&values](TComponent* owner) {
        if (auto* control = dynamic_cast<TControl*>(owner)) ShowAnyValue(control, values);
      },
      [&](TEdgeSteps& steps, const TOpenedState& state) {
        // A step either way, so that a shot made without a switch has waited as long.
        steps.push_back([switched] {
          if (switched) switched->Apply();
        });
        for (int i = 0; i < kLooksAfterStep; ++i) steps.push_back([] {});
        steps.push_back([&] {
          if (!state.Reached) return;
          // A loop dispatches one paint per look: with a dialog of many windows all repainting, the
          // windows behind it come after more looks than the steps wait. The shot is of the screen
          // once everything pending is painted, as a user sees it a moment later.
          DispatchPendingPaints();
          CaptureOpened(state, shot.Pixels);
          shot.Texts = OpenedTexts(state);
          shown = true;
        });
      });
  return reached && shown;
}

}  // namespace

// The windows only an owner opens (pop-up lists, menus, hints, customizing windows, filter
// drop-downs and dialogs) open while a setting changes: they look as opened under the new setting,
// over the held pair of locales each way, the colours and the desktop fonts.
TEST_P(EnvironmentSweep, AWindowOpenedWhileASettingChangesLooksAsOpenedUnderTheNewOne) {
  RegisterEdgeOpeners();
  TFormResourcesScope forms;
  sweeper.Form().Form()->Hide();
  const std::vector<TSweptSetting> locales = SweptLocaleSettings();
  std::vector<std::pair<String, std::vector<TSweptSetting>>> groups = SystemSettingGroups();
  groups.insert(groups.begin(), {u"locale", {locales[0], locales[1]}});
  std::vector<TClass> owners;
  int openings = 0, reached = 0;
  std::vector<TEnvironmentShot> made(2);
  TEnvironmentShot switched;
  const std::vector<TEdgeOpening> all = EdgeOpenings();
  for (size_t i = static_cast<size_t>(GetParam()); i < all.size(); i += kSweepShares) {
    const TEdgeOpening& opening = all[i];
    ++openings;
    owners.push_back(opening.Owner);
    bool opens = false;
    for (const auto& [name, settings] : groups) {
      const String property = u"opened, " + name;
      const TOpenedKnownFault* known = FindOpenedKnownFault(opening.Name, name);
      bool knownSeen = false;
      if (!OpenedShot(opening, sweeper.Values(), settings[0], nullptr, made[0]) ||
          !OpenedShot(opening, sweeper.Values(), settings[1], nullptr, made[1]))
        continue;
      opens = true;
      for (size_t from = 0; from < settings.size(); ++from) {
        const size_t to = 1 - from;
        if (!OpenedShot(opening, sweeper.Values(), settings[from], &settings[to], switched)) continue;
        if (known && (made[to].Texts != switched.Texts || CountDifferingPixels(made[to].Pixels, switched.Pixels))) {
          ++counts.Cases;
          knownSeen = true;
          continue;
        }
        CompareShots(opening.Owner, property, made[to], switched,
                     opening.Name + ", " + settings[from].Name + " -> " + settings[to].Name, findings, counts);
      }
      if (known && knownSeen)
        std::printf("  known fault: %s, %s: %s\n", opening.Name.c_str(), StringToUtf8(name).c_str(), known->Reason);
      else if (known)
        ADD_FAILURE() << "known fault no longer seen, take it off the list: " << opening.Name << ", "
                      << StringToUtf8(name);
    }
    reached += opens;
  }
  std::printf("environment sweep (opened windows), share %d of %d: %d openings, %d reached, %d cases, %d allowed "
              "differences met\n",
              GetParam() + 1, kSweepShares, openings, reached, counts.Cases, counts.Allowed);
  findings.Report(owners, TEnvironmentFindings::OpenedWindows);
  EXPECT_GT(reached, 0);
}

INSTANTIATE_TEST_SUITE_P(Shares, EnvironmentSweep, ::testing::Range(0, kSweepShares));
