/*
 * Checks how edits share settings through repository items, how the registry of edit properties
 * keeps its classes, and how an in-place list hands out edits. A repository creates an item and an
 * edit attaches to it; from then on the edit takes its active properties from the item and listens
 * to it, until the item is freed or the link is set to null. The in-place list ties an edit to a
 * properties object and copies that object's settings into it when it is asked for again. The
 * registry is shared state, so the test that adds a class to it takes it out again.
 */
#include <memory>

#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditConsts.h"
#include "cx/editors/tests/cxEditTestUtil.h"

namespace {

// An item whose properties are of the class TTestEdit works with, so that edit accepts it, while
// it refuses a plain TcxEditRepositoryItem.
class TTestRepositoryItem : public TcxEditRepositoryItem {
  TRENVIK_CLASS(TTestRepositoryItem, TcxEditRepositoryItem);

 public:
  // The properties are created in this constructor because a virtual call made while the base
  // class is still being constructed would not reach the GetPropertiesClass override below.
  explicit TTestRepositoryItem(TComponent* AOwner) : TcxEditRepositoryItem(AOwner) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TTestEditProperties::StaticClass(); }
};

}  // namespace

// Stands at global scope, so the unnamed namespace is closed before it and opened again after it.
TRENVIK_IMPLEMENT_CLASS(TTestRepositoryItem)

namespace {

using CxEditRepositoryTest = CxControlsTest;

TEST_F(CxEditRepositoryTest, EditsUseTheItemsPropertiesAndForgetAFreedItem) {
  TForm form(nullptr);
  TcxEditRepository repository(&form);
  auto* item = static_cast<TTestRepositoryItem*>(repository.CreateItem(TTestRepositoryItem::StaticClass()));
  // The item belongs to the repository's owner, not to the repository, which only keeps track of
  // it.
  EXPECT_EQ(item->Owner(), &form);
  EXPECT_EQ(item->Repository(), &repository);
  TTestEdit a(nullptr), b(nullptr);
  a.SetRepositoryItem(item);
  b.SetRepositoryItem(item);
  EXPECT_EQ(a.GetActiveProperties(), item->Properties());
  EXPECT_EQ(item->ListenerCount(), 2);

  // A change of the shared settings reaches each user.
  a.SetEditValue(u"x");
  // Edit a holds a value marked as modified while the shared settings change and the item goes; b
  // has none, so both situations are covered.
  a.SetModifiedAfterEnter(true);
  item->Properties()->SetReadOnly(true);
  EXPECT_TRUE(a.Props()->ReadOnly());
  EXPECT_TRUE(b.Props()->ReadOnly());

  // Freed directly, with two edits still attached and the repository still counting it: each of
  // the three has to drop its reference by itself.
  delete item;
  EXPECT_EQ(a.RepositoryItem(), nullptr);
  EXPECT_EQ(b.RepositoryItem(), nullptr);
  EXPECT_EQ(a.GetActiveProperties(), a.Properties());
  EXPECT_EQ(repository.Count(), 0);
}

// The refusal has to come before the old link is given up, otherwise a failed assignment would
// leave the edit without an item.
TEST_F(CxEditRepositoryTest, AnItemOfAnotherPropertiesClassIsRefused) {
  TcxEditRepository repository(nullptr);
  TcxEditRepositoryItem* plain = repository.CreateItem(TcxEditRepositoryItem::StaticClass());
  auto* fitting = repository.CreateItem(TTestRepositoryItem::StaticClass());
  TTestEdit edit(nullptr);
  edit.SetRepositoryItem(fitting);
  try {
    edit.SetRepositoryItem(plain);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"The repository item is not acceptable");
  }
  EXPECT_EQ(edit.RepositoryItem(), fitting) << "the old item stays";
  edit.SetRepositoryItem(nullptr);
  // Zero shows that the refused assignment left no registration behind on the item that stayed.
  EXPECT_EQ(fitting->ListenerCount(), 0);
}

TEST_F(CxEditRepositoryTest, RepositoryFreesItemsOwnedByAForm) {
  TForm form(nullptr);
  auto repository = std::make_unique<TcxEditRepository>(&form);
  repository->CreateItem(TcxEditRepositoryItem::StaticClass());
  repository->CreateItem(TcxEditRepositoryItem::StaticClass());
  const int components = form.ComponentCount();
  std::vector<TComponent*> children;
  // The items are reported as the repository's children although the form is their owner.
  repository->GetChildren([&](TComponent* c) { children.push_back(c); }, &form);
  EXPECT_EQ(children.size(), 2u);
  repository.reset();
  // Three components leave the form: the repository and its two items.
  EXPECT_EQ(form.ComponentCount(), components - 3);
}

TEST_F(CxEditRepositoryTest, ProviderReferencesOfItemsAreClearedByInstance) {
  TcxEditRepository repository(nullptr);
  TcxEditRepositoryItem* item = repository.CreateItem(TcxEditRepositoryItem::StaticClass());
  auto provider = std::make_shared<TcxCustomEditDefaultValuesProvider>(nullptr);
  item->Properties()->SetDefaultValuesProvider(provider);
  int changes = 0;
  // The counter is attached after the provider was set, so it counts only what the removal causes.
  item->Properties()->OnPropertiesChanged = [&](TObject*) { ++changes; };
  repository.RemoveDefaultValuesProvider(provider.get());
  EXPECT_EQ(item->Properties()->DefaultValuesProvider(), nullptr);
  // Clearing the reference is silent: listeners get no change notice for a provider that goes
  // away.
  EXPECT_EQ(changes, 0);
}

TEST(CxEditRegistry, AClassRegisteredTwiceKeepsItsFirstDescription) {
  TcxRegisteredClasses* list = GetRegisteredEditProperties();
  const int count = list->Count();
  list->Register(TTestEditProperties::StaticClass(), u"Test|First");
  list->Register(TTestEditProperties::StaticClass(), u"Test|Second");
  // Two registrations add one entry; the count is compared with the one taken before, as the
  // editors' own classes are in the list too.
  EXPECT_EQ(list->Count(), count + 1);
  EXPECT_EQ(list->Descriptions(list->GetIndexByClass(TTestEditProperties::StaticClass())), u"Test|First");
  EXPECT_EQ(list->FindByClassName(u"TTestEditProperties"), TTestEditProperties::StaticClass());
  // Takes the class out again, so that the shared list is left without the test's entry.
  list->Unregister(TTestEditProperties::StaticClass());
  EXPECT_EQ(GetDefaultEditRepository(), GetDefaultEditRepository());
}

// --- In-place editors ---

TEST_F(CxEditRepositoryTest, InplaceListKeepsOneHiddenEditPerPropertiesObject) {
  TcxInplaceEditList list;
  TTestEditProperties column(nullptr), other(nullptr);
  column.SetReadOnly(true);
  TcxCustomEdit* edit = list.GetEdit(&column);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->IsInplace());
  EXPECT_FALSE(edit->Visible());
  EXPECT_TRUE(edit->Properties()->ReadOnly());

  column.SetReadOnly(false);
  // The same edit comes back for the same properties object, now with ReadOnly false; the object
  // is the key, not its class, since other is of the same class and gets an edit of its own.
  EXPECT_EQ(list.GetEdit(&column), edit);
  EXPECT_FALSE(edit->Properties()->ReadOnly()) << "copied again on every use";
  EXPECT_NE(list.GetEdit(&other), edit);
  EXPECT_EQ(list.Count(), 2);

  list.RemoveItem(&column);
  // Removing an object that has no entry any more changes nothing: the count stays at 1, for
  // other.
  list.RemoveItem(&column);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.FindEdit(&column), nullptr);
}

TEST_F(CxEditRepositoryTest, InplaceEditOfARepositoryItemKeepsItsSettings) {
  TcxInplaceEditList list;
  TTestEditProperties column(nullptr);
  TcxEditRepository repository(nullptr);
  auto* item = repository.CreateItem(TTestRepositoryItem::StaticClass());
  TcxCustomEdit* edit = list.GetEdit(&column);
  edit->SetRepositoryItem(item);
  item->Properties()->SetReadOnly(true);
  // The column and the item now disagree, so the next GetEdit shows which of them the edit
  // follows.
  column.SetReadOnly(false);
  list.GetEdit(&column);
  EXPECT_TRUE(edit->GetActiveProperties()->ReadOnly());
  EXPECT_FALSE(edit->Properties()->IsReadOnlyStored()) << "its own properties were not overwritten";
  // Ends the link while both sides exist: repository is declared after list and so is destroyed
  // before it.
  edit->SetRepositoryItem(nullptr);
}

TEST_F(CxEditRepositoryTest, InplaceEditByPropertiesClassIsFoundAgain) {
  TcxInplaceEditList list;
  TcxCustomEdit* edit = list.GetEditByPropertiesClass(TTestEditProperties::StaticClass());
  EXPECT_TRUE(edit->InheritsFrom(TTestEdit::StaticClass()));
  EXPECT_EQ(list.GetEditByPropertiesClass(TTestEditProperties::StaticClass()), edit);
  // An edit asked for by class is filed under its own properties object, so FindEdit reaches it
  // through them.
  EXPECT_EQ(list.FindEdit(edit->GetActiveProperties()), edit);
}

}  // namespace

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"

namespace {

TEST(CxEditRegistry, TheEditorsAreRegisteredAtStartUpInModuleOrder) {
  const struct {
    TClass Class;
    const char16_t* Description;
  } editors[] = {
      {TcxMaskEditProperties::StaticClass(), u"MaskEdit|Represents a generic masked edit control."},
      {TcxCheckBoxProperties::StaticClass(), u"CheckBox|Represents a check box control that allows selecting an option"},
      {TcxComboBoxProperties::StaticClass(), u"ComboBox|Represents the combo box editor"},
      {TcxPopupEditProperties::StaticClass(), u"PopupEdit|Represents an edit control with a dropdown list"},
      {TcxMemoProperties::StaticClass(), u"Memo|Represents an edit control that allows editing memo data"},
      {TcxSpinEditProperties::StaticClass(), u"SpinEdit|Represents a spin editor"},
      {TcxTextEditProperties::StaticClass(), u"TextEdit|Represents a single line text editor"},
  };
  TcxRegisteredClasses* list = GetRegisteredEditProperties();
  // Starting at -1 makes a negative index fail for the first class too. Only the relative order
  // counts, so other classes may stand between these.
  int previous = -1;
  for (const auto& editor : editors) {
    const int index = list->GetIndexByClass(editor.Class);
    ASSERT_GT(index, previous) << StringToUtf8(editor.Description);
    EXPECT_EQ(list->Descriptions(index), editor.Description);
    EXPECT_EQ(list->FindByClassName(editor.Class->ClassName()), editor.Class);
    previous = index;
  }
}

}  // namespace
