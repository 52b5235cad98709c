// Validation on Enter through a form file, on each editor that shows it: either value comes back,
// whatever the editor's constructor starts with and whatever the stream default says.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxPopupEdit.h"
#include "platform/classes/testing/FormText.h"

namespace props_round_trip {

// Writes the editor as form text and reads that text into a new editor, which the caller owns.
template <class TEdit>
std::unique_ptr<TEdit> RoundTrip(TEdit* AEdit) {
  return ReadNewFromFormText<TEdit>(FormText(AEdit));
}

// One property value to try: Set gives it to the properties and Holds tells whether they have it.
struct Setting {
  const char* Name;
  std::function<void(TcxCustomEditProperties*)> Set;
  std::function<bool(TcxCustomEditProperties*)> Holds;
};

// Every setting starts from a newly constructed editor, so one setting cannot help the next to
// pass.
template <class TEdit>
void CheckEachSettingComesBack(const std::vector<Setting>& ASettings) {
  for (const Setting& s : ASettings) {
    SCOPED_TRACE(s.Name);
    TEdit edit(nullptr);
    s.Set(edit.GetActiveProperties());
    // Checked before streaming, so that a setter without effect is not taken for a loss in the
    // form file.
    ASSERT_TRUE(s.Holds(edit.GetActiveProperties()));
    auto read = RoundTrip(&edit);
    EXPECT_TRUE(s.Holds(read->GetActiveProperties())) << StringToUtf8(FormText(&edit));
  }
}

// Both values are needed: the one equal to the constructor's start would come back even if the
// property were never written. The list is static because callers get a reference to it.
const std::vector<Setting>& ValidateOnEnterSettings() {
  static const std::vector<Setting> settings = {
      {"validate on enter off", [](auto* p) { p->SetValidateOnEnter(false); },
       [](auto* p) { return !p->ValidateOnEnter(); }},
      {"validate on enter on", [](auto* p) { p->SetValidateOnEnter(true); },
       [](auto* p) { return p->ValidateOnEnter(); }},
  };
  return settings;
}

}  // namespace props_round_trip

using namespace props_round_trip;

TEST(ValidateOnEnterFormFile, MaskEditSettingsComeBack) { CheckEachSettingComesBack<TcxMaskEdit>(ValidateOnEnterSettings()); }

TEST(ValidateOnEnterFormFile, ComboBoxSettingsComeBack) { CheckEachSettingComesBack<TcxComboBox>(ValidateOnEnterSettings()); }

TEST(ValidateOnEnterFormFile, PopupEditSettingsComeBack) { CheckEachSettingComesBack<TcxPopupEdit>(ValidateOnEnterSettings()); }
