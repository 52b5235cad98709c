// The environment as a property of the class-wide checks: every swept class that can show a date, a
// time, a float or a currency value is given one (unbound classes through their value, data-aware
// ones bound to a one-record dataset with such fields), and a control made and shown under one
// setting must look as one made under another setting and switched to it while shown (the settings'
// broadcast heard, messages pumped, no repaint forced). The settings are the regional settings
// (locale pairs among kSweptLocales), the system colours and the desktop fonts.
//
//   TShownValues values;                                   // the dataset, the data source
//   for (TClass cls : SweptClassShare(SweptClasses(form), share))
//     if (const TValueShowing* showing = FindValueShowing(cls))
//       for (TShownKind kind : kShownKinds) {
//         SetLocale(l2); form.Make(cls, show kind); ... capture        // made in L2
//         SetLocale(l1); form.Make(cls, show kind); settle; SetLocale(l2); settle; capture
//       }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"

class TDataSource;
class TMemoryDataSet;

enum class TShownKind { Date, Time, Float, Currency };
inline constexpr TShownKind kShownKinds[] = {TShownKind::Date, TShownKind::Time, TShownKind::Float,
                                             TShownKind::Currency};
const char16_t* ShownKindName(TShownKind kind);

// ru-RU and sv-SE group with a no-break space and write a decimal comma, en-US has a 12-hour time and
// month-first dates, sv-SE year-first dates, it-IT '.' between the parts of a time and the currency
// symbol before the amount.
inline constexpr const char* kSweptLocales[] = {"ru-RU", "en-US", "sv-SE", "it-IT"};

// One record whose fields hold a value of each kind (D a date, T a time, F a float, C a currency
// amount), open, with a data source over it; the variant of each kind for unbound classes. The tree
// table holds the same values in a root record and its child (ID 2 under ID 1, kTreeParentField
// naming the parent's ID), for the tree views.
class TShownValues {
 public:
  explicit TShownValues(TComponent* owner);
  TDataSource* Source() const { return source_; }
  TMemoryDataSet* DataSet() const { return data_; }
  TDataSource* TreeSource() const { return treeSource_; }
  static const char16_t* FieldName(TShownKind kind);
  static Variant Value(TShownKind kind);
  static constexpr const char16_t* kTreeParentField = u"PARENT";

 private:
  TMemoryDataSet* data_ = nullptr;
  TDataSource* source_ = nullptr;
  TDataSource* treeSource_ = nullptr;
};

// Gives a control, made on the form and not yet shown, a value of the kind to show; false when the
// class cannot show that kind.
using TValueShower = std::function<bool(TControl* control, TShownKind kind, TShownValues& values)>;
// The value of an editor a user types into (its edit value once the focus left).
using TValueReader = std::function<Variant(TControl* control)>;
// The value shown where a control keeps texts it built from it (a grid's rows grouped by the value's
// column with the group row's summary and a group footer, a footer summary, a filter on the value
// with its filter bar showing), in one state of the control, named as its known faults name it.
struct TKeptTextsShowing {
  String State;
  TValueShower Show;
};
struct TValueShowing {
  TValueShower Show;
  TValueReader Read;  // empty: the class is not typed into
  bool LocaleFree = false;  // content no locale writes (a caption, items): not swept through the locales
  std::vector<TKeptTextsShowing> Kept;
};
void RegisterValueShower(TClass base, TValueShower shower, TValueReader reader = {});
// Adds a state showing kept texts to the shower registered for the class.
void RegisterKeptTextsShower(TClass base, const String& state, TValueShower kept);
// The same for a class given content its looks show on rather than a value a locale writes.
void RegisterContentShower(TClass base, TValueShower shower);
// The showing of the class's nearest registered ancestor; nullptr when the class shows no value.
const TValueShowing* FindValueShowing(TClass cls);

// Gives a control a value of the first kind its class shows; false when it shows none.
bool ShowAnyValue(TControl* control, TShownValues& values);

// Runs a setter of a value; false when it raised (the class takes no value of that kind).
bool TakesValue(const std::function<void()>& set);

// The showers of each family and of the platform's controls, registered once.
void RegisterValueShowers();
void RegisterPlatformValueShowers();
void RegisterCxValueShowers();
void RegisterDxValueShowers();

// The texts a control and the windows inside it show, in window order.
std::vector<String> ShownTexts(TControl* control);
// Adds the texts of the windows inside a window, in window order.
void AddInnerWindowTexts(HWND window, std::vector<String>& texts);

// A setting the platform broadcasts a change of: applied, it is in force and its change told.
struct TSweptSetting {
  std::string Name;
  std::function<void()> Apply;
};
// The regional settings of kSweptLocales.
std::vector<TSweptSetting> SweptLocaleSettings();
// The classic system colours and a scheme with every colour the sweep's controls paint with changed.
std::vector<TSweptSetting> SweptColourSettings();
// The desktop fonts (the non-client metrics' caption, menu, status and message fonts) as the system
// starts with them and all of them larger and bold, told as the system tells a change of them.
std::vector<TSweptSetting> SweptDesktopFontSettings();
// Puts the locale, colours and desktop fonts in force before the sweep back when it ends.
class TSweptSettingsScope {
 public:
  TSweptSettingsScope();
  ~TSweptSettingsScope();
  TSweptSettingsScope(const TSweptSettingsScope&) = delete;
  TSweptSettingsScope& operator=(const TSweptSettingsScope&) = delete;

 private:
  struct TSaved;
  std::unique_ptr<TSaved> saved_;
};
