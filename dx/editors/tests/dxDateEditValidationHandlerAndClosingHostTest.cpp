// The date editor's validation of typed text as a user ends it with Enter: when the owner's handler
// is asked and what its answer does, and bad text dropped without complaint when the host closes
// the editor.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Wednesday, 14 February 2024, 10:30.
const TDateTime kDateValToday = EncodeDate(2024, 2, 14);
// 10.5 / 24 = 0.4375 of a day. The date part is kept apart because "today" must give the date
// without this time.
const TDateTime kDateValNow = kDateValToday + 0.4375;

class DxDateEditValidationOwner : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    clock_->SetNow(kDateValNow);
  }
  // The set-up function is handed over before the typing starts, so the handler and DateValidation
  // are in place when Enter validates the text. The host stays in shownHost_ for the caller to
  // free.
  TdxInplaceDateEdit* TypeAndValidate(const char* Text,
                                      const std::function<void(TdxInplaceDateEdit*)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>(SetUp);
    Type(Text);
    Key(VK_RETURN);
    return edit;
  }
  LocaleScope locale_{"en-US"};
};

TEST_F(DxDateEditValidationOwner, TheOwnerDecidesOverTypedText) {
  // Good text reaches the handler just when validation is on, while bad text reaches it either
  // way. In the first row the handler would both refuse and replace, so a call made by mistake
  // would show. A replaced date is 14 February plus 100 days, 24 May 2024, and a refused one
  // leaves the new editor at null.
  struct Row {
    const char* name;
    bool validation;
    const char* typed;
    bool refuse;       // the handler sets the error
    bool replace;      // the handler gives its own date
    int calls;         // handler runs expected
    bool raised;
    TDateTime stored;  // the date kept afterwards
  };
  const TDateTime t = kDateValToday;
  const Row rows[] = {
      {"good text, no validation: the handler is not asked", false, "today", true, true, 0, false, t},
      {"good text under validation: the handler changes it", true, "today", false, true, 1, false, t + 100},
      {"good text under validation: the handler refuses it", true, "today", true, false, 1, true, dxNullDate},
      {"bad text, no validation: the handler accepts its own date", false, "nonsense", false, true, 1, false, t + 100},
      {"bad text, no validation: the handler asks for the error", false, "nonsense", true, false, 1, true,
       dxNullDate},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    exceptions_.clear();
    int calls = 0;
    String seenText;
    TdxInplaceDateEdit* edit = TypeAndValidate(row.typed, [&](TdxInplaceDateEdit* e) {
      e->DateValidation = row.validation;
      e->OnDateValidateInput = [&, row](TObject*, const String& Text, TDateTime& Date, String& Message, bool& Error) {
        ++calls;
        seenText = Text;
        // The handler writes Error on both paths, so the outcome depends on the row and not on the
        // value the editor passed in.
        if (row.replace) Date = kDateValToday + 100;
        if (row.refuse) {
          Error = true;
          Message = u"Not that day";
        } else {
          Error = false;
        }
      };
    });
    EXPECT_EQ(calls, row.calls);
    if (row.calls) {
      EXPECT_EQ(StringToUtf8(seenText), row.typed);
    }
    EXPECT_EQ(exceptions_.size(), row.raised ? 1u : 0u);
    if (row.raised && !exceptions_.empty()) {
      EXPECT_EQ(exceptions_[0], "Not that day");
    }
    EXPECT_EQ(edit->GetDate(), row.stored);
    // Frees the editor before calls and seenText go out of scope, since its handler holds
    // references to both.
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxDateEditValidationOwner, AnEditorClosedByItsHostDropsBadTextWithoutComplaint) {
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) { e->DateValidation = true; });
  edit->SetEditValue(Variant(kDateValToday));
  edit->SetActive(true);
  Type("x");
  // Must come before ValidateEdit: with DateValidation on, bad text in an editor that is not being
  // hidden raises an error. Here the text is emptied instead, and the earlier date is not shown
  // again.
  edit->SetHiding(true);
  EXPECT_NO_THROW(edit->ValidateEdit());
  EXPECT_EQ(StringToUtf8(edit->Text()), "");
  EXPECT_EQ(Beeps(), 0);
}

}  // namespace
