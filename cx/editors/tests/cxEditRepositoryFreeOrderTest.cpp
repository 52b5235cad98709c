// Text edits that use a repository item, freed with the item and its repository in each order:
// nothing left refers to what is gone, and a survivor goes on working. A drawing setting given to
// the item while the edits are shown draws as it would have from the start.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/testing/FormText.h"

namespace {

class TTextRepositoryItem : public TcxEditRepositoryItem {
  TRENVIK_CLASS(TTextRepositoryItem, TcxEditRepositoryItem);

 public:
  explicit TTextRepositoryItem(TComponent* AOwner) : TcxEditRepositoryItem(AOwner) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TcxTextEditProperties::StaticClass(); }
};

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TTextRepositoryItem)

namespace {

enum class TFreed { ItemFirst, EditFirst, RepositoryFirst, FormWithRepositoryMadeFirst, FormWithEditsMadeFirst };

class RepositoryFreeOrder : public CxControlsTest, public ::testing::WithParamInterface<TFreed> {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm();
    const bool editsFirst = GetParam() == TFreed::FormWithEditsMadeFirst;
    if (editsFirst) MakeEdits();
    repository_ = new TcxEditRepository(form_);
    item_ = repository_->CreateItemEx(TTextRepositoryItem::StaticClass(), form_);
    if (!editsFirst) MakeEdits();
    for (TcxTextEdit* e : edits_) e->SetRepositoryItem(item_);
    ShowFocused(form_, edits_[0]);
  }
  void MakeEdits() {
    for (int i = 0; i < 2; ++i) {
      auto* e = Add<TcxTextEdit>(form_, 10, 10 + 40 * i, 180, 24);
      e->SetText(i == 0 ? u"first" : u"second");
      edits_.push_back(e);
    }
  }
  TcxCustomTextEditProperties* ItemProperties() {
    return static_cast<TcxCustomTextEditProperties*>(item_->Properties());
  }

  TForm* form_ = nullptr;
  TcxEditRepository* repository_ = nullptr;
  TcxEditRepositoryItem* item_ = nullptr;
  std::vector<TcxTextEdit*> edits_;
};

TEST_P(RepositoryFreeOrder, NothingReachesWhatIsFreedAndSurvivorsWork) {
  ASSERT_EQ(edits_[0]->GetActiveProperties(), item_->Properties());
  ASSERT_EQ(item_->ListenerCount(), 2);
  switch (GetParam()) {
    case TFreed::ItemFirst:
      delete item_;
      item_ = nullptr;
      EXPECT_EQ(repository_->Count(), 0);
      break;
    case TFreed::EditFirst:
      delete edits_[0];
      edits_.erase(edits_.begin());
      EXPECT_EQ(item_->ListenerCount(), 1);
      // A change of the item reaches only the edit still there.
      ItemProperties()->SetMaxLength(10);
      EXPECT_EQ(edits_[0]->ActiveProperties()->MaxLength(), 10);
      break;
    case TFreed::RepositoryFirst:
      delete repository_;
      repository_ = nullptr;
      item_ = nullptr;
      break;
    case TFreed::FormWithRepositoryMadeFirst:
    case TFreed::FormWithEditsMadeFirst:
      Forget(form_);
      delete form_;
      return;
  }
  Pump();
  for (TcxTextEdit* e : edits_) {
    if (!item_) {
      EXPECT_EQ(e->RepositoryItem(), nullptr);
      EXPECT_EQ(e->GetActiveProperties(), e->Properties());
    }
    e->SetFocus();
    Pump();
    Key(VK_END);
    SimulateText(u"!");
    Pump();
    EXPECT_EQ(e->Text().back(), u'!');
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, RepositoryFreeOrder,
                         ::testing::Values(TFreed::ItemFirst, TFreed::EditFirst, TFreed::RepositoryFirst,
                                           TFreed::FormWithRepositoryMadeFirst, TFreed::FormWithEditsMadeFirst));

// The edit moved to the end of the form's objects, as another writer may put it.
String EditLast(const String& AText) {
  const size_t start = AText.find(u"  object Edit:");
  const size_t end = AText.find(u"\n  end\n", start) + 7;
  const String block = AText.substr(start, end - start);
  String rest = AText.substr(0, start) + AText.substr(end);
  rest.insert(rest.rfind(u"end"), block);
  return rest;
}

// A form whose edit comes before the repository and its item in the stream, and one where it
// comes after: the edit reads back using the item, whose settings it shows.
TEST(RepositoryItemStored, AnEditFindsItsItemWhicheverComesFirstInTheStream) {
  RegisterClasses({TTextRepositoryItem::StaticClass(), TcxEditRepository::StaticClass(), TcxTextEdit::StaticClass()});
  TForm form(nullptr);
  form.SetName(u"StoredForm");
  auto* edit = new TcxTextEdit(&form);
  edit->SetParent(&form);
  edit->SetName(u"Edit");
  auto* repository = new TcxEditRepository(&form);
  repository->SetName(u"Repository");
  auto* item = repository->CreateItemEx(TTextRepositoryItem::StaticClass(), &form);
  item->SetName(u"Item");
  static_cast<TcxCustomTextEditProperties*>(item->Properties())->SetMaxLength(7);
  edit->SetRepositoryItem(item);
  const String written = FormText(&form);
  const String editLast = EditLast(written);
  ASSERT_GT(editLast.find(u"object Edit"), editLast.find(u"object Item"));

  for (const String& text : {written, editLast}) {
    SCOPED_TRACE(StringToUtf8(text));
    TForm read(nullptr);
    ReadFormText(text, &read);
    auto* readEdit = dynamic_cast<TcxTextEdit*>(read.FindComponent(u"Edit"));
    auto* readItem = dynamic_cast<TcxEditRepositoryItem*>(read.FindComponent(u"Item"));
    auto* readRepository = dynamic_cast<TcxEditRepository*>(read.FindComponent(u"Repository"));
    ASSERT_TRUE(readEdit && readItem && readRepository);
    EXPECT_EQ(readEdit->RepositoryItem(), readItem);
    EXPECT_EQ(readEdit->ActiveProperties()->MaxLength(), 7);
    EXPECT_EQ(readItem->Repository(), readRepository);
    EXPECT_EQ(readRepository->Count(), 1);
    EXPECT_EQ(readItem->ListenerCount(), 1);
  }
}

using RepositoryItemShown = CxControlsTest;

// An edit draws the item's right alignment set after Show as another draws it set before.
TEST_F(RepositoryItemShown, AnAlignmentGivenToTheItemAfterShowDrawsAsIfGivenBefore) {
  auto* form = MakeForm(100, 100, 400, 200);
  auto* repository = new TcxEditRepository(form);
  auto* before = repository->CreateItemEx(TTextRepositoryItem::StaticClass(), form);
  auto* after = repository->CreateItemEx(TTextRepositoryItem::StaticClass(), form);
  before->Properties()->Alignment()->SetHorz(taRightJustify);
  auto* early = Add<TcxTextEdit>(form, 10, 10, 180, 24);
  auto* late = Add<TcxTextEdit>(form, 10, 60, 180, 24);
  auto* focus = Add<TcxTextEdit>(form, 10, 110, 180, 24);
  early->SetRepositoryItem(before);
  late->SetRepositoryItem(after);
  early->SetText(u"право");
  late->SetText(u"право");
  ShowFocused(form, focus);
  const RECT r{0, 0, 180, 24};
  const std::vector<TColor> leftLook = ScreenPixels(late, r);

  after->Properties()->Alignment()->SetHorz(taRightJustify);
  Pump();
  EXPECT_NE(ScreenPixels(late, r), leftLook);
  EXPECT_EQ(ScreenPixels(late, r), ScreenPixels(early, r));
}

}  // namespace
