// Editor settings through a form file: each value, including those equal to a stream default or
// only assigned, comes back as it was written, whatever the editor's constructor starts with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxPopupEdit.h"
#include "platform/classes/testing/FormText.h"

namespace props_round_trip {

// Writes the edit as form text and reads that text into a newly made edit, which the caller owns.
// The new edit begins with its constructor's values, so a setting the text leaves out shows up as
// that starting value.
template <class TEdit>
std::unique_ptr<TEdit> RoundTrip(TEdit* AEdit) {
  return ReadNewFromFormText<TEdit>(FormText(AEdit));
}

// Set applies one setting and Holds recognises it. The same Holds is asked of the original and of
// the edit read back.
struct Setting {
  const char* Name;
  std::function<void(TcxCustomEditProperties*)> Set;
  std::function<bool(TcxCustomEditProperties*)> Holds;
};

template <class TEdit>
void CheckEachSettingComesBack(const std::vector<Setting>& ASettings) {
  for (const Setting& s : ASettings) {
    SCOPED_TRACE(s.Name);
    // A new edit for each setting, so that one written earlier cannot hide the loss of another.
    TEdit edit(nullptr);
    s.Set(edit.GetActiveProperties());
    // Makes sure that the setting took effect before writing, so a failure after reading is the
    // stream's. A failure here returns from the function and skips the remaining settings.
    ASSERT_TRUE(s.Holds(edit.GetActiveProperties()));
    auto read = RoundTrip(&edit);
    EXPECT_TRUE(s.Holds(read->GetActiveProperties())) << StringToUtf8(FormText(&edit));
  }
}

// Built at the first call and shared by the tests below. Validate on enter is listed both ways
// because only the value that differs from the constructor's start shows that it was really
// written. The entries for read-only False and left alignment also ask for the stored flag: the
// value alone would look the same if it had never been assigned.
const std::vector<Setting>& CommonSettings() {
  static const std::vector<Setting> settings = {
      {"validate on enter off", [](auto* p) { p->SetValidateOnEnter(false); },
       [](auto* p) { return !p->ValidateOnEnter(); }},
      {"validate on enter on", [](auto* p) { p->SetValidateOnEnter(true); },
       [](auto* p) { return p->ValidateOnEnter(); }},
      {"read-only False assigned", [](auto* p) { p->SetReadOnly(false); },
       [](auto* p) { return p->IsReadOnlyStored() && !p->ReadOnly(); }},
      {"read-only True", [](auto* p) { p->SetReadOnly(true); }, [](auto* p) { return p->ReadOnly(); }},
      {"left alignment assigned", [](auto* p) { p->Alignment()->SetHorz(taLeftJustify); },
       [](auto* p) { return p->IsHorzAlignmentStored() && p->Alignment()->Horz() == taLeftJustify; }},
      {"right alignment, centred vertically",
       [](auto* p) {
         p->Alignment()->SetHorz(taRightJustify);
         p->Alignment()->SetVert(taVCenter);
       },
       [](auto* p) { return p->Alignment()->Horz() == taRightJustify && p->Alignment()->Vert() == taVCenter; }},
      {"no left alignment while editing", [](auto* p) { p->SetUseLeftAlignmentOnEditing(false); },
       [](auto* p) { return !p->UseLeftAlignmentOnEditing(); }},
      {"beep", [](auto* p) { p->SetBeepOnError(true); }, [](auto* p) { return p->BeepOnError(); }},
  };
  return settings;
}

}  // namespace props_round_trip

using namespace props_round_trip;

TEST(EditPropertiesRoundTrip, MaskEditSettingsComeBack) { CheckEachSettingComesBack<TcxMaskEdit>(CommonSettings()); }

TEST(EditPropertiesRoundTrip, ComboBoxSettingsComeBack) { CheckEachSettingComesBack<TcxComboBox>(CommonSettings()); }

TEST(EditPropertiesRoundTrip, PopupEditSettingsComeBack) { CheckEachSettingComesBack<TcxPopupEdit>(CommonSettings()); }
