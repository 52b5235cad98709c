// Edit, combo, sub-item and list items through the form file: every published value written and
// read back, defaults left out, and a combo's values read in the orders a form file can give them.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace window_and_list_items_form_file {

// Plain substring search over the whole form text, so a name also matches inside a longer one and
// in whichever object it occurs.
bool Has(const String& Text, const char16_t* Part) { return Text.find(Part) != String::npos; }

// Each test fills a form with items through Named, sends it through RoundTrip, and then checks
// either the copy found with Find or the written text itself.
class ItemsFormFile : public DxBarUiTest {
 protected:
  // The category and the bar must exist before a test makes items, because Named puts each item in
  // category 0 and links it to the bar.
  void SetUp() override {
    DxBarUiTest::SetUp();
    form->SetName(u"ItemsForm");
    manager->SetName(u"BarManager");
    manager->Categories()->Add(u"Main");
    bar = MakeTopBar(u"Tools", 0);
  }
  // The item is created with the form as its owner, so tests hold only a plain pointer. The name
  // given here is the one Find looks up in the copy.
  template <class T>
  T* Named(const char16_t* Name) {
    auto* item = new T(form);
    item->SetName(Name);
    item->SetCategory(0);
    bar->ItemLinks()->Add()->SetItem(item);
    return item;
  }
  // The form written and read back as a new form.
  std::unique_ptr<TForm> RoundTrip() {
    // Kept in the member, so that after the call tests can search the text and print it when a
    // check fails.
    text = FormText(form);
    return std::unique_ptr<TForm>(ReadBarsForm(text));
  }
  // Gives null both when no component has the name and when it is of another class, so callers
  // assert the result before using it.
  template <class T>
  static T* Find(TForm* Form, const char16_t* Name) {
    return dynamic_cast<T*>(Form->FindComponent(Name));
  }

  TdxBar* bar = nullptr;
  // Empty until RoundTrip has run; a search for an absent name would pass without it.
  String text;
};

TEST_F(ItemsFormFile, EditAndComboValuesComeBack) {
  // Values set here should differ from the defaults: a default would come back even if it had
  // never been written.
  auto* edit = Named<TdxBarEdit>(u"edtFind");
  edit->SetText(u"needle");
  edit->SetMaxLength(12);
  edit->SetReadOnly(true);
  edit->SetShowCaption(true);
  edit->SetWidth(150);
  auto* combo = Named<TdxBarCombo>(u"cbTown");
  for (const char16_t* s : {u"Dover", u"Abbey", u"Cairn"}) combo->Items()->Add(s);
  // Sorting comes before the index is set: Dover, Abbey, Cairn becomes Abbey, Cairn, Dover, so 2
  // means Dover. In the order added, 2 would be Cairn, which the check of the text below would
  // catch.
  combo->SetSorted(true);
  combo->SetItemIndex(2);  // "Dover" once sorted
  combo->SetDropDownCount(3);
  combo->SetDropDownWidth(180);
  combo->SetItemHeight(22);
  combo->SetShowEditor(false);

  std::unique_ptr<TForm> copy = RoundTrip();
  auto* readEdit = Find<TdxBarEdit>(copy.get(), u"edtFind");
  ASSERT_NE(readEdit, nullptr) << StringToUtf8(text);
  EXPECT_EQ(readEdit->Text(), u"needle");
  EXPECT_EQ(readEdit->MaxLength(), 12);
  EXPECT_TRUE(readEdit->ReadOnly());
  EXPECT_TRUE(readEdit->ShowCaption());
  EXPECT_EQ(readEdit->Width(), 150);
  auto* readCombo = Find<TdxBarCombo>(copy.get(), u"cbTown");
  ASSERT_NE(readCombo, nullptr) << StringToUtf8(text);
  EXPECT_EQ(readCombo->Items()->Count(), 3);
  EXPECT_TRUE(readCombo->Sorted());
  EXPECT_EQ(readCombo->ItemIndex(), 2) << StringToUtf8(text);
  EXPECT_EQ(readCombo->Text(), u"Dover");
  EXPECT_EQ(readCombo->DropDownCount(), 3);
  EXPECT_EQ(readCombo->DropDownWidth(), 180);
  EXPECT_EQ(readCombo->ItemHeight(), 22);
  EXPECT_FALSE(readCombo->ShowEditor());
}

// A combo without an editor is written as NoEditor; a form file written earlier holds ShowEditor
// instead, and still reads.
TEST_F(ItemsFormFile, AComboWithoutEditorIsWrittenAsNoEditorAndReadUnderEitherName) {
  Named<TdxBarCombo>(u"cbTown")->SetShowEditor(false);
  std::unique_ptr<TForm> copy = RoundTrip();
  EXPECT_TRUE(Has(text, u"NoEditor = True")) << StringToUtf8(text);
  EXPECT_FALSE(Has(text, u"ShowEditor")) << StringToUtf8(text);
  auto* readCombo = Find<TdxBarCombo>(copy.get(), u"cbTown");
  ASSERT_NE(readCombo, nullptr) << StringToUtf8(text);
  EXPECT_FALSE(readCombo->ShowEditor());

  // The first pass puts the same line back and so reads the file as written; the second uses the
  // other name, whose value is the opposite for the same state.
  for (const char16_t* line : {u"NoEditor = True", u"ShowEditor = False"}) {
    String earlier = FormText(form);
    const size_t at = earlier.find(u"NoEditor = True");
    ASSERT_NE(at, String::npos) << StringToUtf8(earlier);
    // Only the property text is replaced, so the indentation before it and the line end after it
    // stay as they were.
    earlier.replace(at, std::char_traits<char16_t>::length(u"NoEditor = True"), line);
    std::unique_ptr<TForm> read(ReadBarsForm(earlier));
    auto* combo = Find<TdxBarCombo>(read.get(), u"cbTown");
    ASSERT_NE(combo, nullptr) << StringToUtf8(earlier);
    EXPECT_FALSE(combo->ShowEditor()) << StringToUtf8(line);
  }
}

TEST_F(ItemsFormFile, SubAndListItemValuesComeBack) {
  // Adds another bar besides Tools before the sub-item's detaching bar is set to 1.
  manager->Bars()->Add()->SetCaption(u"Torn off");
  auto* sub = Named<TdxBarSubItem>(u"subFile");
  sub->SetDetachable(true);
  sub->SetDetachingBar(1);
  sub->SetShowCaption(false);
  sub->SetAllowCustomizing(false);
  auto* list = Named<TdxBarListItem>(u"lstRecent");
  for (const char16_t* s : {u"one", u"-", u"two"}) list->Items()->Add(s);
  list->SetItemIndex(2);
  list->SetShowCheck(true);
  list->SetShowNumbers(false);

  std::unique_ptr<TForm> copy = RoundTrip();
  auto* readSub = Find<TdxBarSubItem>(copy.get(), u"subFile");
  ASSERT_NE(readSub, nullptr) << StringToUtf8(text);
  EXPECT_TRUE(readSub->Detachable());
  EXPECT_EQ(readSub->DetachingBar(), 1);
  EXPECT_FALSE(readSub->ShowCaption());
  EXPECT_FALSE(readSub->AllowCustomizing());
  auto* readList = Find<TdxBarListItem>(copy.get(), u"lstRecent");
  ASSERT_NE(readList, nullptr) << StringToUtf8(text);
  EXPECT_EQ(readList->Items()->Count(), 3);
  EXPECT_EQ(readList->ItemIndex(), 2);
  // The data index passes over the "-" entry: "two" is item 2 of one, -, two, but 1 when only
  // "one" and "two" are counted.
  EXPECT_EQ(readList->DataIndex(), 1);
  EXPECT_TRUE(readList->ShowCheck());
  EXPECT_FALSE(readList->ShowNumbers());
}

TEST_F(ItemsFormFile, DefaultValuesAreNotWritten) {
  Named<TdxBarEdit>(u"edtPlain");
  Named<TdxBarCombo>(u"cbPlain");
  Named<TdxBarListItem>(u"lstPlain");
  // The copy is dropped at once; the call is made for the text it leaves behind.
  RoundTrip();
  // One text holds all three items, so a name found here may come from any of them; the printed
  // text shows which. Item names must not contain any of these words.
  for (const char16_t* absent : {u"MaxLength", u"ReadOnly", u"ShowCaption", u"DropDownCount",
                                 u"DropDownWidth", u"ItemHeight", u"Sorted", u"ShowEditor", u"NoEditor",
                                 u"ShowCheck", u"ShowNumbers"})
    EXPECT_FALSE(Has(text, absent)) << StringToUtf8(absent) << "\n" << StringToUtf8(text);
}

// A form file gives a combo's index after its strings; one edited by hand or written by another
// tool may give it before them: the index still names its string.
TEST_F(ItemsFormFile, ComboIndexComesBackWhereverItStandsBesideTheStrings) {
  auto* combo = Named<TdxBarCombo>(u"cbTown");
  for (const char16_t* s : {u"Abbey", u"Cairn", u"Dover"}) combo->Items()->Add(s);
  combo->SetItemIndex(1);
  RoundTrip();
  const size_t index = text.find(u"ItemIndex = 1");
  ASSERT_NE(index, String::npos) << StringToUtf8(text);
  // Also fails if the strings are missing, since npos is greater than any index.
  ASSERT_LT(text.find(u"Items.Strings"), index) << StringToUtf8(text);
  // The same file with the index line moved before the strings.
  String before = text;
  // Searching back for the line break and adding one gives the start of the line, so its
  // indentation moves with it.
  const size_t lineStart = before.rfind(u'\n', index) + 1;
  const size_t lineEnd = before.find(u'\n', index) + 1;
  const String line = before.substr(lineStart, lineEnd - lineStart);
  // The positions were measured before this erase, so the line is copied out first and the place
  // of the strings is looked up again afterwards.
  before.erase(lineStart, lineEnd - lineStart);
  before.insert(before.rfind(u'\n', before.find(u"Items.Strings")) + 1, line);
  for (const String& file : {text, before}) {
    std::unique_ptr<TForm> copy(new TForm(nullptr));
    ReadFormText(file, copy.get());
    auto* read = Find<TdxBarCombo>(copy.get(), u"cbTown");
    ASSERT_NE(read, nullptr) << StringToUtf8(file);
    // In the second file the index arrives while the combo has no strings yet, so it has to
    // survive until they are read; 1 must then still mean Cairn.
    EXPECT_EQ(read->ItemIndex(), 1) << StringToUtf8(file);
    EXPECT_EQ(read->Text(), u"Cairn");
  }
}

}  // namespace window_and_list_items_form_file
