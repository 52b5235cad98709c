// Class-wide checks: every published visual class made alone on a shown form, its published
// properties of simple kinds (integer, Boolean, enumeration, set, colour, float, string) walked,
// with those of its sub-objects one level down (Font, Constraints, Style, Properties, ...), a
// value other than the current one chosen for each, the control written by the form writer and
// read into a fresh one, the form's pixels captured. The properties come from the published-
// property information only, so a class or property added later is checked without a list here.
//
//   TSweepForm form;                                    // shown; the focus sits on its own edit
//   for (TClass cls : SweptClassShare(SweptClasses(form), share))
//     for (const TSweptProperty& p : SweptProperties(form.Make(cls))) {
//       TControl* original = form.Make(cls);            // alone at the same place, as created
//       if (!p.Set(original, SampleValue(original, p))) continue;   // the class refused it
//       form.Settle();
//       TFormPixels pixels = form.Capture();
//       TPropertyValues values = PublishedValues(original);
//       TControl* copy = form.ReadBack();                // written, freed, read into a new one
//       form.Settle();
//       for (auto& d : DifferingValues(values, PublishedValues(copy)))
//         if (!FindAllowedDifference(TSweepCheck::Stream, cls, p.Path, d.Path)) ...;
//       if (CountDifferingPixels(pixels, form.Capture()) &&
//           !FindAllowedDifference(TSweepCheck::Stream, cls, p.Path, kPixels)) ...;
//     }
//
// Every check uses the one list of allowed differences (AllowedDifferences), each with its reason.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Surface.h"

// ---- classes ----

class TSweepForm;

// Every registered class that a user places on a form and streams, ordered by name: visual,
// constructible, not a form, and
// - not an abstract base: a class that publishes nothing of its own only hands its published
//   properties on, unless no registered descendant publishes properties it lacks (then it is the
//   concrete class those descendants specialise, as the in-place editors the inspector's are made of);
// - standing alone on a form: its constructor takes the form as owner, and the control made there is
//   neither hidden (a part its owner shows) nor a pop-up window (drop-down lists and hint windows
//   stand on the screen);
// - not among ExcludedSweepClasses.
std::vector<TClass> SweptClasses(TSweepForm& form);

struct TExcludedSweepClass {
  const char* ClassName;
  const char* Reason;
};
// Registered visual classes that are not swept, each with the reason.
const std::vector<TExcludedSweepClass>& ExcludedSweepClasses();

// The checks run in shares of the classes, each its own ctest entry (conformance/CMakeLists.txt
// names as many), so that CI's parallel run spreads them.
inline constexpr int kSweepShares = 4;
// The classes of one share: every `shares`-th class from position `share`, so that the shares
// take alike mixes of both families.
std::vector<TClass> SweptClassShare(const std::vector<TClass>& classes, int share, int shares = kSweepShares);

// ---- properties and values ----

// One value of a property, whatever its kind: ordinal kinds (integer, Boolean, enumeration, set,
// colour) in Ord, floats in Float, strings in Str.
struct TSweepValue {
  Int64 Ord = 0;
  double Float = 0;
  String Str;
  bool operator==(const TSweepValue&) const = default;
};

// The kinds the sweeps set and compare: integer, Boolean, enumeration, set, colour, float, string.
bool IsSimpleKind(TTypeKind kind);

// A published property of a simple kind on a control, on one of its sub-objects, or on a sub-object
// of one of those (a style's font).
struct TSweptProperty {
  String Path;                       // "Width", "Font.Size", "Style.Shadow", "Style.Font.Color"
  const TPropInfo* Object = nullptr;  // the control's property holding the sub-object; nullptr on the control
  const TPropInfo* Info = nullptr;    // the property itself
  const TPropInfo* Inner = nullptr;   // the sub-object's property holding the inner one; nullptr when none

  // The object that has the property: the control or its sub-object (nullptr when there is none).
  TObject* Holder(TObject* control) const;
  TSweepValue Get(TObject* control) const;
  // False when the setter raised (the class refuses the value).
  bool Set(TObject* control, const TSweepValue& value) const;
  // False when the writer never writes it (the property's, or its sub-object's, stored flag).
  bool Streamed() const;
  // The value as written in a form file ("clRed", "[akLeft,akTop]", "12").
  std::string Text(const TSweepValue& value) const;
};

// The published, writable properties of simple kinds of the control and one level into its
// sub-objects (persistent objects it owns; component references are not followed), in
// declaration order; with `depth` 2 also those of the sub-objects' own sub-objects (Style.Font).
std::vector<TSweptProperty> SweptProperties(TObject* control, int depth = 1);
// Whether the property is of a kind a control shows: a colour, its font's size or height (the tests'
// font has one face and one weight), an alignment, a border or bevel, a word wrap, a Show switch, a
// glyph or image choice, a margin, indent or spacing, its scroll bars; not the settings of its pop-up
// or hints, nor names (of fields, of images).
bool ShowsOnControl(const TSweptProperty& property);
// A value other than the property's current one on the control: the other Boolean, the next
// enumeration value, the set with its first element toggled, another colour, the integer or float
// plus a small step, the string with a letter added.
TSweepValue SampleValue(TObject* control, const TSweptProperty& property);

// The path and text of every property SweptProperties lists, read-only ones included.
using TPropertyValues = std::vector<std::pair<String, std::string>>;
TPropertyValues PublishedValues(TObject* control, int depth = 1);
// A path whose text differs (or that only one of them has), with "before -> after".
struct TValueDifference {
  String Path;
  std::string Text;
};
std::vector<TValueDifference> DifferingValues(const TPropertyValues& before, const TPropertyValues& after);

// ---- the form ----

// The name the form designer gives the first component of a class ("DBText1" for TDBText): a
// control whose caption follows its name shows it, as on a designed form.
String DesignerName(TClass cls);

struct TFormPixels {
  int Width = 0;
  int Height = 0;
  std::vector<Pixel> Pixels;
};
int CountDifferingPixels(const TFormPixels& a, const TFormPixels& b);
// The same over the top left part of both shots, of the size given or less where a shot is smaller;
// compared where they lie, since a copy of a shot is a fresh mapping under AddressSanitizer.
int CountDifferingPixelsWithin(const TFormPixels& a, const TFormPixels& b, SIZE part);

// A shown form on the virtual clock and the fixed-metrics test font, with an edit of its own that
// holds the focus below the captured area, so neither focus nor caret reach a swept control.
class TSweepForm {
 public:
  TSweepForm();
  ~TSweepForm();
  TSweepForm(const TSweepForm&) = delete;
  TSweepForm& operator=(const TSweepForm&) = delete;

  TForm* Form() const { return form_; }
  // A new control of the class on the form at (16, 16), named as the designer names it, freeing the
  // one made before; each string list it publishes (Lines, Items) holds one line, so that lists and
  // memos have text to show.
  // `beforeShown` may set values on it once it is on the form, before it is shown (before its window
  // exists).
  TControl* Make(TClass cls, const std::function<void(TControl*)>& beforeShown = {});
  // Frees the control made last, so that nothing of it stands over what is made next.
  void FreeControl();
  // Writes the current control with the form writer, frees it, and reads the stream into a new
  // control of its class on the form (parented first, as the form reader does). Raises what the
  // writer or the reader raised.
  TControl* ReadBack();
  // The same, keeping what was written.
  TControl* ReadBack(std::string& written);
  // Frees the current control and reads a stream of its class into a new one on the form, as
  // ReadBack does. Raises what the reader raised.
  TControl* Read(const std::string& written);
  // What the form writer writes for the current control.
  std::string Write() const;
  // Handles the pending messages, so the form shows what was set.
  void Settle();
  // The form's client area above the focus edit, as the screen shows it.
  TFormPixels Capture() const;
  // The same into a shot kept between cases (no new pixel buffer each time).
  void Capture(TFormPixels& shot) const;
  // Keeps the screen for people to look at when TRENVIK_SCREENS names a folder.
  void KeepScreen(const std::string& step) const;

 private:
  struct TState;
  std::unique_ptr<TState> state_;
  TForm* form_ = nullptr;
  TControl* control_ = nullptr;
};

// ---- allowed differences ----

// Environment: the property is the setting switched ("date", "time", "float", "currency" for the
// regional settings, "colours"). ReadOnly: the read-only checks of the editors (Property: the user's
// path, Differs: "stand-alone" or "in place"). Edges: the sizes check (Property: the state sized in,
// "focused", "editing" or "dropped down").
// StreamOrder: a designed control's form text read in another order (Property: "reversed" or "<name>
// moved last", "(written)" for the order written).
// Shows: a value of a kind the control shows (ShowsOnControl) changes its pixels (Differs kPixels);
// each entry quotes what says that the value does not draw there, or draws only with more given.
enum class TSweepCheck { Stream, Order, Environment, ReadOnly, Edges, Shows, StreamOrder };
// What differed: a property path, kPixels for the painted pixels, kNotReadBack when the reader
// raised, kTexts for the texts a control shows, kTypedValue for the value a typed text became.
inline constexpr const char16_t* kPixels = u"(pixels)";
inline constexpr const char16_t* kNotReadBack = u"(not read back)";
inline constexpr const char16_t* kTexts = u"(texts)";
inline constexpr const char16_t* kTypedValue = u"(typed value)";
// Writing what was read wrote another stream.
inline constexpr const char16_t* kSecondWrite = u"(second write)";

struct TAllowedDifference {
  TSweepCheck Check;
  const char* ClassName;  // the class and its descendants; "=Name" the class alone; "*" any class
  const char* Property;   // the property set; "*" any, "Font.*" any it begins
  const char* Differs;    // the property path that differs, "(pixels)", "(not read back)", or "*" any
  const char* Reason;
};
// The one list every class-wide check consults.
const std::vector<TAllowedDifference>& AllowedDifferences();
// Whether the entry names the class or one of its ancestors ("*" names every class, "=Name" that class
// alone).
bool AppliesToClass(const TAllowedDifference& entry, TClass cls);
// The entry that allows the difference, or nullptr.
const TAllowedDifference* FindAllowedDifference(TSweepCheck check, TClass cls, const String& property,
                                                const String& differs);

// Faults the checks show that no change has mended yet, each named in its Reason: tolerated so that
// every other case keeps its guard, and printed by the checks. A check fails on an entry that no
// longer matches anything, so that a mended fault leaves the list.
const std::vector<TAllowedDifference>& KnownFaults();
const TAllowedDifference* FindKnownFault(TSweepCheck check, TClass cls, const String& property,
                                         const String& differs);
