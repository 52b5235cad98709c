// Editor settings against a data source's defaults: read-only and modifiability from each source,
// the validation hook, what a copy into another settings object brings along, and a provider that
// outlives the settings that listened to it.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxEditConsts.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "cx/foundation/cxClasses.h"

namespace props_defaults {

// The answers are plain public fields read afresh at each call, so a test can change the source
// after binding it. Setting a field tells no one: a test that wants listeners to hear of it calls
// Changed() itself.
class TFixedProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  TFixedProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  TAlignment Alignment = taLeftJustify;
  bool ReadOnly = false;
  bool CanModify = true;
  TAlignment DefaultAlignment() override { return Alignment; }
  bool DefaultReadOnly() override { return ReadOnly; }
  bool DefaultCanModify() override { return CanModify; }
};

// Takes the settings' OnPropertiesChanged slot for itself and counts the calls. The handler
// captures this, so a Counted must stay where it was made, not be copied, and outlive the
// notifications it is to count.
struct Counted {
  explicit Counted(TcxCustomEditProperties* P) : props(P) {
    props->OnPropertiesChanged = [this](TObject*) { ++count; };
  }
  TcxCustomEditProperties* props;
  int count = 0;
};

}  // namespace props_defaults

using namespace props_defaults;

TEST(EditPropertiesDefaults, ReadOnlyAndModifiabilityFromEachSource) {
  struct Row {
    const char* Name;
    int Assigned;  // -1 not assigned, 0 False, 1 True
    bool HasProvider;
    bool ProviderReadOnly;
    bool ProviderCanModify;
    bool ReadOnly;
    bool CanModify;
  };
  // ReadOnly and CanModify are separate answers. "provider cannot modify" gives ReadOnly false
  // with CanModify false, while "assigned False beats the provider" gives CanModify true although
  // that provider refuses on both counts.
  const Row rows[] = {
      {"nothing", -1, false, false, false, false, true},
      {"provider read-only", -1, true, true, true, true, false},
      {"provider cannot modify", -1, true, false, false, false, false},
      {"provider writable", -1, true, false, true, false, true},
      {"assigned False beats the provider", 0, true, true, false, false, true},
      {"assigned True", 1, true, false, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TTestEditProperties p(nullptr);
    if (r.HasProvider) {
      auto provider = std::make_shared<TFixedProvider>();
      provider->ReadOnly = r.ProviderReadOnly;
      provider->CanModify = r.ProviderCanModify;
      p.SetDefaultValuesProvider(provider);
    }
    // With -1 the setter must not be called at all, because SetReadOnly(false) would itself mark
    // the value as assigned. The row "provider cannot modify" would then answer CanModify true,
    // and the provider would go untested.
    if (r.Assigned >= 0) p.SetReadOnly(r.Assigned == 1);
    EXPECT_EQ(p.ReadOnly(), r.ReadOnly);
    EXPECT_EQ(p.CanModify(), r.CanModify);
    // Stored means assigned, not True: with Assigned 0 the setting is stored while ReadOnly() is
    // false.
    EXPECT_EQ(p.IsReadOnlyStored(), r.Assigned >= 0);
  }
}

TEST(EditPropertiesDefaults, AssignCopiesSettingsEventsAndFlagsButNotTheOwnersHandler) {
  TTestEditProperties source(nullptr);
  auto provider = std::make_shared<TFixedProvider>();
  // Alignment is given only through the provider, never assigned on source, so a right alignment
  // in the copy can come only from the provider that was copied along.
  provider->Alignment = taRightJustify;
  source.SetDefaultValuesProvider(provider);
  source.SetBeepOnError(true);
  source.SetClearKey(scCxCtrl | VK_DELETE);
  source.SetClickKey(0);
  source.SetImmediatePost(true);
  source.SetValidateOnEnter(true);
  source.SetUseLeftAlignmentOnEditing(false);
  source.SetReadOnly(true);
  source.Alignment()->SetVert(taBottomJustify);
  source.Buttons()->Add()->SetKind(bkEllipsis);
  int fired = 0;
  // Each handler adds its own decimal digit. The sum 1111 therefore means that each of the four
  // ran once; with OnEditValueChanged lost and OnValidate run twice it would be 2011.
  source.OnButtonClick = [&](TObject*, int) { fired += 1; };
  source.OnChange = [&](TObject*) { fired += 10; };
  source.OnEditValueChanged = [&](TObject*) { fired += 100; };
  source.OnValidate = [&](TObject*, Variant&, String&, bool&) { fired += 1000; };
  int sourceHandler = 0;
  // Attached after the setters above, so it counts only what Assign itself would cause.
  source.OnPropertiesChanged = [&](TObject*) { ++sourceHandler; };

  TTestEditProperties dest(nullptr);
  // The counter is in place before the copy. It can reach 1 only if Assign reports through dest's
  // own handler and does not replace it with the one from source.
  Counted c(&dest);
  dest.Assign(&source);
  EXPECT_EQ(c.count, 1);  // one report for the whole copy
  EXPECT_EQ(sourceHandler, 0);
  EXPECT_TRUE(dest.BeepOnError());
  EXPECT_EQ(dest.ClearKey(), source.ClearKey());
  EXPECT_EQ(dest.ClickKey(), 0);
  EXPECT_TRUE(dest.ImmediatePost());
  EXPECT_TRUE(dest.ValidateOnEnter());
  EXPECT_FALSE(dest.UseLeftAlignmentOnEditing());
  EXPECT_TRUE(dest.ReadOnly());
  EXPECT_TRUE(dest.IsReadOnlyStored());
  EXPECT_EQ(dest.DefaultValuesProvider(), source.DefaultValuesProvider());
  // Right-aligned yet not assigned: the value is still the provider's answer, and the copy has not
  // turned it into a setting of its own.
  EXPECT_EQ(dest.Alignment()->Horz(), taRightJustify);
  EXPECT_FALSE(dest.Alignment()->IsHorzAssigned());
  EXPECT_EQ(dest.Alignment()->Vert(), taBottomJustify);
  ASSERT_EQ(dest.Buttons()->Count(), 1);
  EXPECT_EQ(dest.Buttons()->Items(0)->Kind, bkEllipsis);
  Variant v;
  String text;
  bool error = false;
  dest.OnButtonClick(nullptr, 0);
  dest.OnChange(nullptr);
  dest.OnEditValueChanged(nullptr);
  dest.OnValidate(nullptr, v, text, error);
  EXPECT_EQ(fired, 1111);

  // A source without ReadOnly assigned clears the flag of the copy.
  TTestEditProperties plain(nullptr);
  // dest still holds an assigned True here, so both the value and the assigned flag have to be
  // dropped, not merged with what plain has. This copy makes one more report, hence 2 below.
  dest.Assign(&plain);
  EXPECT_FALSE(dest.IsReadOnlyStored());
  EXPECT_FALSE(dest.ReadOnly());
  EXPECT_EQ(c.count, 2);
}

TEST(EditPropertiesDefaults, ValidationHookSeesTheDefaultTextOnlyWhenTheEditorValidates) {
  TTestEdit edit(nullptr);
  TTestEditProperties* p = edit.Props();
  int calls = 0;
  String seen;
  // All three arguments are references, and what the handler leaves in them is what the caller
  // gets back: "typed" becomes "fixed", the default text becomes "mine" and the error flag goes
  // from true to false.
  p->OnValidate = [&](TObject* Sender, Variant& Value, String& ErrorText, bool& Error) {
    ++calls;
    EXPECT_EQ(Sender, &edit);
    // Kept before ErrorText is overwritten below, since this is the only moment at which the text
    // filled in ahead of the event can be seen.
    seen = ErrorText;
    Value = u"fixed";
    ErrorText = u"mine";
    Error = false;
  };
  Variant value = u"typed";
  String errorText;
  bool error = true;
  p->ValidateDisplayValue(value, errorText, error, &edit);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, cxGetResourceString(cxSEditValidateErrorText));
  EXPECT_EQ(VarToStr(value), u"fixed");
  EXPECT_EQ(errorText, u"mine");
  EXPECT_FALSE(error);

  // Without an edit the text is still filled in, the handler not fired.
  errorText.clear();
  // errorText was emptied first, so the default text found afterwards must come from this call and
  // not from the earlier one.
  p->ValidateDisplayValue(value, errorText, error, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(errorText, cxGetResourceString(cxSEditValidateErrorText));

  // With Validates off the call leaves the emptied text alone and skips the handler, even though
  // an edit is passed.
  p->Validates = false;
  errorText.clear();
  p->ValidateDisplayValue(value, errorText, error, &edit);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(errorText.empty());
}

TEST(EditPropertiesDefaults, AProviderChangeReachesTheEditsSettingsOnlyWhenNotLocked) {
  TTestEdit edit(nullptr);
  TTestEditProperties* p = edit.Props();
  auto provider = std::make_shared<TFixedProvider>();
  p->SetDefaultValuesProvider(provider);
  // Attached after the provider is set, so a notification from the binding itself is not in the
  // count.
  Counted c(p);
  provider->Changed();
  EXPECT_EQ(c.count, 1);
  // A change that arrives under the lock is dropped, not kept for later. The total of 2 at the end
  // is one change before the lock and one after it; a replay on unlocking would make it 3.
  p->SetChangedLocked(true);
  provider->Changed();
  EXPECT_EQ(c.count, 1);
  p->SetChangedLocked(false);
  // A properties object without an edit as owner leaves the provider's handler alone.
  TTestEditProperties loose(nullptr);
  // Had loose taken over the provider's handler, the next Changed() would go to it and the count
  // would stay at 1.
  loose.SetDefaultValuesProvider(provider);
  provider->Changed();
  EXPECT_EQ(c.count, 2);
}

TEST(EditPropertiesDefaults, ProviderOutlivingTheEditsThatListenedToIt) {
  auto provider = std::make_shared<TFixedProvider>();
  auto edit = std::make_unique<TTestEdit>(nullptr);
  edit->Props()->SetDefaultValuesProvider(provider);
  {
    // A grid's cached in-place editor takes a copy of the settings, provider included.
    TcxInplaceEditList list;
    TcxCustomEdit* inplace = list.GetEdit(edit->Props());
    EXPECT_EQ(inplace->GetActiveProperties()->DefaultValuesProvider(), provider);
  }
  // The list went out of scope at the brace above. The provider must not call into the in-place
  // editor that went with it.
  provider->Changed();  // the cached editor is gone
  int changes = 0;
  edit->Props()->OnPropertiesChanged = [&](TObject*) { ++changes; };
  edit.reset();
  provider->Changed();  // and so is the edit
  EXPECT_EQ(changes, 0);
  // Only the local pointer is left, so neither the edit nor the in-place copy still holds a
  // reference to the provider.
  EXPECT_EQ(provider.use_count(), 1);
}

TEST(EditPropertiesDefaults, EditLeavingAProviderNoLongerHearsItAndLeavesOthersListening) {
  auto first = std::make_shared<TFixedProvider>();
  auto second = std::make_shared<TFixedProvider>();
  auto edit = std::make_unique<TTestEdit>(nullptr);
  edit->Props()->SetDefaultValuesProvider(first);
  // Taking the second provider has to detach the edit from the first, which lives on and would
  // otherwise still report to it.
  edit->Props()->SetDefaultValuesProvider(second);
  int changes = 0;
  edit->Props()->OnPropertiesChanged = [&](TObject*) { ++changes; };
  first->Changed();
  EXPECT_EQ(changes, 0);
  second->Changed();
  EXPECT_EQ(changes, 1);
  // A copy of other settings takes their provider in place of its own.
  TTestEditProperties other(nullptr);
  other.SetDefaultValuesProvider(first);
  // Assign swaps second for first, so the edit has to stop listening to second at this point. The
  // later second->Changed(), after the edit is freed, has no expectation of its own: the check is
  // that it does not reach the freed edit.
  edit->Props()->Assign(&other);
  edit.reset();
  second->Changed();

  // The provider's listener is the edit that took it last; the one before leaving does not silence it.
  TTestEdit a(nullptr), b(nullptr);
  a.Props()->SetDefaultValuesProvider(first);
  b.Props()->SetDefaultValuesProvider(first);
  int bChanges = 0;
  b.Props()->OnPropertiesChanged = [&](TObject*) { ++bChanges; };
  // b bound last and is the listener now. The release by a may clear the provider's handler only
  // if it is still a's own, or b would miss the change that follows.
  a.Props()->ReleaseDefaultValuesProvider();
  first->Changed();
  EXPECT_EQ(bChanges, 1);
}
