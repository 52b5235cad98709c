// An editor written to a form text as the root of its own stream (a component saved alone, a
// clipboard copy of one control) holds only itself: its inner parts (inner edit, scroll bars, size
// grip, buttons, popups) are never children of the text, so the text reads back into a fresh
// editor and gives the same text again.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "cx/data/cxVariants.h"
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/rtl/DateTime.h"

namespace {

// Takes each editor class through writing, reading and writing again, as a value-parameterized
// test. Every row of kCases pairs a Make, which builds a bare editor, with a Fill, which gives it
// settings or a value. Only the first editor is filled; the second comes from the same Make and
// gets its state from the text alone, so a setting lost on the way shows up as a difference
// between the two texts.
struct WrittenAloneCase {
  const char* Label;
  std::function<TcxCustomEdit*()> Make;
  std::function<void(TcxCustomEdit*)> Fill;
};

// The number of "object" lines of a form text: the root's own and one per child.
int ObjectLines(const String& AText) {
  const std::string text = StringToUtf8(AText);
  int count = 0;
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t first = text.find_first_not_of(' ', lineStart);
    // Indentation is skipped, so nested objects count as well: a root with one child gives 2. The
    // npos test must come first, because compare throws for a start beyond the end of the text.
    if (first != std::string::npos && (text.compare(first, 7, "object ") == 0 || text.compare(first, 10, "inherited ") == 0))
      ++count;
    const size_t end = text.find('\n', lineStart);
    if (end == std::string::npos) break;
    lineStart = end + 1;
  }
  return count;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const WrittenAloneCase& ACase, std::ostream* AOut) { *AOut << ACase.Label; }

// Each call builds a new editor that the caller must delete.
template <class T>
std::function<TcxCustomEdit*()> Maker() {
  return [] { return new T(nullptr); };
}

// The casts in a Fill are unchecked and rely on the Maker type of the same row.
const WrittenAloneCase kCases[] = {
    {"time edit", Maker<TcxTimeEdit>(),
     [](TcxCustomEdit* e) {
       static_cast<TcxTimeEdit*>(e)->Properties()->SetTimeFormat(tfHourMin);
       // A TDateTime counts days, with the time as the fraction: 14:30 adds 14.5 / 24, about
       // 0.604, to the date.
       e->SetEditValue(VarFromDateTime(EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0)));
     }},
    {"date edit", Maker<TcxDateEdit>(),
     [](TcxCustomEdit* e) { e->SetEditValue(VarFromDateTime(EncodeDate(2005, 6, 1))); }},
    {"currency edit", Maker<TcxCurrencyEdit>(),
     [](TcxCustomEdit* e) {
       static_cast<TcxCurrencyEdit*>(e)->Properties()->SetDecimalPlaces(3);
       e->SetEditValue(Variant(12.5));
     }},
    {"calc edit", Maker<TcxCalcEdit>(), [](TcxCustomEdit* e) { e->SetEditValue(Variant(7.25)); }},
    {"MRU edit", Maker<TcxMRUEdit>(),
     [](TcxCustomEdit* e) {
       static_cast<TcxMRUEdit*>(e)->ActiveProperties()->LookupItems()->Add(u"first");
       e->SetEditValue(Variant(u"typed"));
     }},
    {"image combo box", Maker<TcxImageComboBox>(),
     [](TcxCustomEdit* e) {
       static_cast<TcxImageComboBox*>(e)->Properties()->Items()->Add()->SetDescription(u"one");
       // No item is given this value here, so the row does not depend on a matching choice.
       e->SetEditValue(Variant(u"x"));
     }},
    {"button edit", Maker<TcxButtonEdit>(), [](TcxCustomEdit* e) { e->SetEditValue(Variant(u"text")); }},
    {"hyperlink edit", Maker<TcxHyperLinkEdit>(), [](TcxCustomEdit* e) { e->SetEditValue(Variant(u"report.txt")); }},
    {"radio group", Maker<TcxRadioGroup>(),
     [](TcxCustomEdit* e) {
       auto* group = static_cast<TcxRadioGroup*>(e);
       group->Properties()->Items()->Add(u"one", Variant(1.0));
       group->Properties()->Items()->Add(u"two", Variant(2.0));
       // The index counts from 0, so this chooses "two", whose value is 2.0.
       group->SetItemIndex(1);
     }},
    {"BLOB edit", Maker<TcxBlobEdit>(),
     [](TcxCustomEdit* e) { static_cast<TcxBlobEdit*>(e)->Properties()->SetBlobEditKind(bekMemo); }},
    {"image", Maker<TcxImage>(), [](TcxCustomEdit*) {}},
};

// CxControlsTest is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CxEditorWrittenAloneTest : public CxControlsTest, public ::testing::WithParamInterface<WrittenAloneCase> {};

TEST_P(CxEditorWrittenAloneTest, ShownEditorWrittenAloneReadsBackToTheSameText) {
  const WrittenAloneCase& c = GetParam();
  TForm* form = MakeForm();
  form->Show();
  TcxCustomEdit* written = c.Make();
  written->SetName(u"Probe");
  written->SetParent(form);
  written->SetBounds(10, 10, 180, 60);
  Pump();
  // The editor is filled and written while on a shown form, so that inner controls made for
  // display have had their chance to appear in the text.
  c.Fill(written);
  Pump();

  const String text = FormText(written);
  EXPECT_EQ(ObjectLines(text), 1) << c.Label << ":\n" << StringToUtf8(text);

  TForm* readForm = MakeForm(520, 100);
  readForm->Show();
  TcxCustomEdit* read = c.Make();
  read->SetParent(readForm);
  read->SetBounds(10, 10, 180, 60);
  Pump();
  ReadFormText(text, read);
  Pump();
  EXPECT_EQ(StringToUtf8(FormText(read)), StringToUtf8(text)) << c.Label;
  // Compared apart from the text, because a value missing from both texts would leave them equal.
  EXPECT_TRUE(cxVariantsEqual(read->EditValue(), written->EditValue())) << c.Label;
  // Only EXPECT checks come before, so a failed comparison still reaches both deletes.
  delete read;
  delete written;
}

INSTANTIATE_TEST_SUITE_P(EachEditor, CxEditorWrittenAloneTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // Test names allow no spaces, so "time edit" becomes "timeedit"; labels
                           // must remain distinct once stripped.
                           std::string name;
                           for (const char* p = info.param.Label; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
