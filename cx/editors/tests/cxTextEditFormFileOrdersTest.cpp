// A text edit in a form file: every setting written and read back, the same edit whatever order the
// file gives its values in, and the properties copied whole by Assign.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cx/editors/cxTextEdit.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"

namespace {

// Writes forms holding one text edit to form text, reads them back and compares the results, as
// whole text or as the text and value the edit ends up with. The helpers hang together by two
// names: NamedForm and FormWithEdit both use Form1, and NewNamedEdit and FormWithEdit both use
// Edit1, which EditOf looks up. SetEverything is shared by the round trip and by the copying of
// properties, so a setting added there is covered by both.
std::unique_ptr<TForm> NamedForm() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName(u"Form1");
  return form;
}

// A form holding one edit named Edit1 with the given property lines, in that order.
String FormWithEdit(const std::vector<String>& ALines) {
  // The edit's position comes first, then the caller's lines exactly in the order given. Each line
  // must be one complete property without indentation, since the four spaces that put it inside
  // Edit1 are added here.
  String text = u"object Form1: TForm\n  object Edit1: TcxTextEdit\n    Left = 8\n    Top = 8\n";
  for (const String& line : ALines) text += u"    " + line + u"\n";
  return text + u"  end\nend\n";
}

// The cast is unchecked and the callers use the result at once, so the form must already own a
// TcxTextEdit named Edit1.
TcxTextEdit* EditOf(TForm* AForm) { return static_cast<TcxTextEdit*>(AForm->FindComponent(u"Edit1")); }

TcxTextEdit* NewNamedEdit(TForm* AForm) {
  // The form is the owner as well as the parent: ownership is what lets FindComponent find the
  // edit and what frees it with the form.
  auto* edit = new TcxTextEdit(AForm);
  edit->SetName(u"Edit1");
  edit->SetParent(AForm);
  return edit;
}

// Every setting away from its default.
void SetEverything(TcxTextEdit* AEdit) {
  TcxCustomTextEditProperties* p = AEdit->ActiveProperties();
  p->SetHorzAlignment(taCenter);
  p->Alignment()->SetVert(taVCenter);
  p->SetAutoSelect(false);
  p->SetBeepOnError(true);
  p->SetCharCase(ecLowerCase);
  p->SetEchoMode(eemPassword);
  p->SetHideSelection(false);
  p->LookupItems()->Add(u"Ёлка");
  p->LookupItems()->Add(u"\U0001F600 grin");
  p->SetLookupItemsSorted(true);
  // Assigning even 0 marks the maximum length as stored, so it is written as "MaxLength = 0"; an
  // edit that was never given one writes no such line.
  p->SetMaxLength(0);
  p->SetOEMConvert(true);
  p->SetReadOnly(true);
  p->SetUseLeftAlignmentOnEditing(false);
  AEdit->SetBeepOnEnter(false);
  AEdit->SetText(u"ёж");
}

TEST(TextEditFormFile, EverySettingIsReadBackAsWritten) {
  auto form = NamedForm();
  SetEverything(NewNamedEdit(form.get()));
  const String written = FormText(form.get());
  // Comparing the two form texts alone would miss a setting that is neither written nor read, so
  // some names are looked for in the text first.
  for (const char16_t* name : {u"Properties.CharCase", u"Properties.EchoMode", u"Properties.MaxLength = 0",
                               u"Properties.LookupItems", u"Properties.OEMConvert", u"BeepOnEnter"})
    EXPECT_NE(written.find(name), String::npos) << "not written: " << std::string(name, name + 1);

  auto read = NamedForm();
  ReadFormText(written, read.get());
  EXPECT_EQ(FormText(read.get()), written);
  TcxCustomTextEditProperties* p = EditOf(read.get())->ActiveProperties();
  EXPECT_TRUE(p->IsMaxLengthStored());
  EXPECT_EQ(p->LookupItems()->Count(), 2);
  // This item was added first, so finding it at index 1 shows that the list was sorted, with the
  // emoji item ahead of it.
  EXPECT_EQ(p->LookupItems()->Strings(1), u"Ёлка");
}

TEST(TextEditFormFile, DefaultsAreNotWrittenAndMaxLengthIsNotAssigned) {
  auto form = NamedForm();
  NewNamedEdit(form.get());
  const String written = FormText(form.get());
  for (const char16_t* name : {u"CharCase", u"EchoMode", u"MaxLength", u"LookupItems", u"AutoSelect",
                               u"HideSelection", u"OEMConvert", u"BeepOnEnter"})
    EXPECT_EQ(written.find(name), String::npos) << std::string(name, name + 3);
  EXPECT_FALSE(EditOf(form.get())->ActiveProperties()->IsMaxLengthStored());
}

struct OrderCase {
  const char* name;
  std::vector<String> lines;
};

class TextEditFormFileOrder : public testing::TestWithParam<OrderCase> {};

// The text and the value an edit read from the lines shows.
std::pair<String, String> TextAndValue(const std::vector<String>& ALines) {
  // Each call reads into a new form, so nothing set by one order is left over for the next. The
  // results are returned as strings because the edit is gone once the form is.
  auto form = NamedForm();
  ReadFormText(FormWithEdit(ALines), form.get());
  TcxTextEdit* edit = EditOf(form.get());
  return {edit->Text(), VarToStr(edit->EditValue())};
}

TEST_P(TextEditFormFileOrder, EveryOrderGivesTheSameEdit) {
  std::vector<String> lines = GetParam().lines;
  // next_permutation stops after the last order in sorting sequence, so only a sorted start
  // reaches them all: two lines give 2 orders, three lines give 6. The sorted order is the
  // reference and the loop compares the remaining 1 or 5 with it. No fixed text is expected, only
  // that the orders agree.
  std::sort(lines.begin(), lines.end());
  const auto first = TextAndValue(lines);
  while (std::next_permutation(lines.begin(), lines.end())) {
    const auto other = TextAndValue(lines);
    EXPECT_EQ(other, first) << "order starting " << std::string(lines[0].begin(), lines[0].end());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, TextEditFormFileOrder,
    testing::Values(OrderCase{"CaseAndText", {u"Properties.CharCase = ecUpperCase", u"Text = 'abc'"}},
                    OrderCase{"MaxLengthAndText", {u"Properties.MaxLength = 3", u"Text = 'abcdef'"}},
                    OrderCase{"PasswordAndText", {u"Properties.EchoMode = eemPassword", u"Text = 'abc'"}},
                    OrderCase{"SortedItemsAndText",
                              {u"Properties.LookupItems.Strings = ('b' 'a')", u"Properties.LookupItemsSorted = True",
                               u"Text = 'a'"}},
                    OrderCase{"ReadOnlyCaseAndText",
                              {u"Properties.ReadOnly = True", u"Properties.CharCase = ecLowerCase",
                               u"Text = 'ABC'"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(TextEditFormFile, SortedItemsReadInEitherOrderAreSorted) {
  // The file lists 'b' before 'a', so 'a' at index 0 can only come from sorting, whether the flag
  // is read before the items or after them.
  for (const auto& lines : {std::vector<String>{u"Properties.LookupItems.Strings = ('b' 'a')",
                                                u"Properties.LookupItemsSorted = True"},
                            std::vector<String>{u"Properties.LookupItemsSorted = True",
                                                u"Properties.LookupItems.Strings = ('b' 'a')"}}) {
    auto form = NamedForm();
    ReadFormText(FormWithEdit(lines), form.get());
    TStringList* items = EditOf(form.get())->ActiveProperties()->LookupItems();
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Strings(0), u"a");
    EXPECT_TRUE(items->Sorted());
  }
}

TEST(TextEditProperties, AssignCopiesEverySettingAndTheEvents) {
  auto form = NamedForm();
  TcxTextEdit* source = NewNamedEdit(form.get());
  SetEverything(source);
  int newTexts = 0, changes = 0;
  source->ActiveProperties()->OnNewLookupDisplayText = [&](TObject*, const String&) { ++newTexts; };
  source->ActiveProperties()->OnChange = [&](TObject*) { ++changes; };

  auto copyForm = NamedForm();
  TcxTextEdit* copy = NewNamedEdit(copyForm.get());
  copy->SetProperties(source->ActiveProperties());
  // BeepOnEnter and the text belong to the edit, not to its properties, so SetProperties does not
  // bring them; they are set by hand to make the two form texts comparable.
  copy->SetBeepOnEnter(false);
  copy->SetText(u"ёж");
  EXPECT_EQ(FormText(copyForm.get()), FormText(form.get()));

  TcxCustomTextEditProperties* p = copy->ActiveProperties();
  EXPECT_TRUE(p->IsMaxLengthStored());
  EXPECT_TRUE(p->LookupItemsSorted());
  ASSERT_TRUE(p->OnNewLookupDisplayText);
  // Calling the copy's handler raises the counter captured by the source's lambda, which shows
  // that the handler itself was copied.
  p->OnNewLookupDisplayText(p, u"x");
  EXPECT_EQ(newTexts, 1);
  ASSERT_TRUE(p->OnChange);
  // The copied list is the copy's own.
  p->LookupItems()->Add(u"only here");
  EXPECT_EQ(source->ActiveProperties()->LookupItems()->Count(), 2);
}

}  // namespace
