// Mask settings published, defaulted, written in a form file and read back in each order the file
// can give them, and copied by Assign.
#include "cx/editors/tests/cxShownMaskEdit.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/classes/testing/FormText.h"

namespace shown_mask_edit {

// The mask settings are taken through form text and through Assign, then checked on the receiving
// side. FormText writes the fixture's form, the text may be rearranged, and ReadShown builds and
// shows a second form from it, so that the order in which properties arrive can be varied. The
// second form lives in read_ until the next read or the teardown, and the edit ReadShown returns
// is valid only that long. The remaining tests work on properties objects without an edit, or on
// the fixture's own edit.
class MaskEditPropertiesStreamed : public ShownMaskEdit {
 protected:
  // The form text of the form with the lines holding `first` moved before those holding `second`.
  static String Reordered(const String& text, std::string_view first, std::string_view second) {
    std::vector<std::string> lines;
    std::istringstream in(U8(text));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    auto has = [](std::string_view what) {
      return [what](const std::string& l) { return l.find(what) != std::string::npos; };
    };
    auto a = std::find_if(lines.begin(), lines.end(), has(first));
    auto b = std::find_if(lines.begin(), lines.end(), has(second));
    EXPECT_TRUE(a != lines.end() && b != lines.end()) << U8(text);
    // The EXPECT above does not stop the method, and the end iterator must not be dereferenced
    // below.
    if (a == lines.end() || b == lines.end()) return text;
    if (a > b) {
      // The line is copied before the erase destroys it, and the second line is searched for again
      // because the erase invalidates the iterators behind it. Text already in the wanted order is
      // left alone.
      std::string moved = *a;
      lines.erase(a);
      lines.insert(std::find_if(lines.begin(), lines.end(), has(second)), moved);
    }
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return U16(out);
  }
  // A new form read from the text, shown; its mask edit.
  TcxMaskEdit* ReadShown(const String& text) {
    // Assigning here destroys the form of an earlier read, together with the edit that was
    // returned from it.
    read_ = std::make_unique<TForm>(nullptr);
    ReadFormText(text, read_.get());
    read_->Show();
    Settle();
    for (int i = 0; i < read_->ComponentCount(); ++i)
      if (auto* e = dynamic_cast<TcxMaskEdit*>(read_->Components(i))) return e;
    ADD_FAILURE() << "no mask edit read";
    return nullptr;
  }
  void TearDown() override {
    read_.reset();
    ShownMaskEdit::TearDown();
  }

  std::unique_ptr<TForm> read_;
};

TEST_F(MaskEditPropertiesStreamed, DefaultsOfTheMaskSettings) {
  TcxMaskEditProperties p(nullptr);
  EXPECT_TRUE(p.CaseInsensitive());
  EXPECT_FALSE(p.IgnoreMaskBlank());
  EXPECT_EQ(p.MaskKind(), emkStandard);
  EXPECT_TRUE(p.EditMask().empty());
  EXPECT_TRUE(p.ValidateOnEnter());
  EXPECT_FALSE(p.IsMasked());
  // A setting at its default is not written, so a file without it relies on the default staying
  // the same.
  const std::string text = U8(FormText(form_.get()));
  EXPECT_EQ(text.find("MaskKind"), std::string::npos) << text;
  EXPECT_EQ(text.find("CaseInsensitive"), std::string::npos) << text;
}

TEST_F(MaskEditPropertiesStreamed, RegularExpressionKindAndMaskReadInEitherOrder) {
  edit_->SetName(u"Masked");
  Props()->SetMaskKind(emkRegExprEx);
  Props()->SetEditMask(u"\\d\\d-\\d\\d");
  Props()->SetCaseInsensitive(false);
  Props()->SetIgnoreMaskBlank(true);
  edit_->SetEditValue(u"12-34");
  const String written = FormText(form_.get());
  for (bool maskFirst : {false, true}) {
    SCOPED_TRACE(maskFirst ? "EditMask before MaskKind" : "as written");
    // With EditMask first, the expression arrives while the kind is still standard. The MaskKind
    // read after it must not clear the mask, as a change of kind on a shown edit does.
    const String text = maskFirst ? Reordered(written, "EditMask", "MaskKind") : written;
    TcxMaskEdit* read = ReadShown(text);
    ASSERT_NE(read, nullptr);
    auto* p = Props(read);
    EXPECT_EQ(p->MaskKind(), emkRegExprEx);
    EXPECT_EQ(U8(p->EditMask()), "\\d\\d-\\d\\d");
    EXPECT_FALSE(p->CaseInsensitive());
    EXPECT_TRUE(p->IgnoreMaskBlank());
    EXPECT_EQ(U8(read->Text()), "12-34");
    EXPECT_EQ(read->Mode()->GetMaskKind(), emkRegExprEx);
  }
}

TEST_F(MaskEditPropertiesStreamed, MaxLengthBeforeOrAfterTheMaskEndsAtZero) {
  edit_->SetName(u"Masked");
  Props()->SetMaxLength(10);
  const String unmasked = FormText(form_.get());
  ASSERT_NE(U8(unmasked).find("MaxLength"), std::string::npos) << U8(unmasked);
  // Setting a mask drops the length limit of 10 to 0.
  Props()->SetEditMask(u"00-00;1;_");
  EXPECT_EQ(Props()->MaxLength(), 0);
  // A file may hold both, the length written before the mask existed.
  std::string withBoth = U8(unmasked);
  const size_t at = withBoth.find("MaxLength");
  // If the property stood on the first line, rfind would give npos, and adding 1 wraps it to 0,
  // the start of the text.
  const size_t lineStart = withBoth.rfind('\n', at) + 1;
  // The line's own start ("Properties." included) with the other property.
  const std::string maskLine = withBoth.substr(lineStart, at - lineStart) + "EditMask = '00-00;1;_'\n";
  for (bool maskFirst : {false, true}) {
    SCOPED_TRACE(maskFirst ? "EditMask before MaxLength" : "MaxLength before EditMask");
    std::string text = withBoth;
    // The offset at was found in withBoth; it holds here because text is a fresh copy in each
    // pass.
    const size_t lineEnd = text.find('\n', at) + 1;
    text.insert(maskFirst ? lineStart : lineEnd, maskLine);
    TcxMaskEdit* read = ReadShown(U16(text));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(U8(Props(read)->EditMask()), "00-00;1;_");
    EXPECT_EQ(Props(read)->MaxLength(), 0);
    // Without a value the mask still shows five characters: two blanks, the dash and two blanks.
    EXPECT_EQ(U8(read->Text()).size(), 5u);
  }
}

TEST_F(MaskEditPropertiesStreamed, AStandardMaskAndItsValueRoundTrip) {
  edit_->SetName(u"Masked");
  Props()->SetEditMask(u"!(999)000;1;*");
  // The * is this mask's blank character, and the 1 keeps blanks and literals in the value, so the
  // unfilled third digit has to survive the file as well.
  edit_->SetEditValue(u"(12*)345");
  form_->Show();
  Settle();
  const std::string shown = Text();
  TcxMaskEdit* read = ReadShown(FormText(form_.get()));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(U8(Props(read)->EditMask()), "!(999)000;1;*");
  EXPECT_EQ(U8(read->Text()), shown);
  EXPECT_TRUE(read->EditValue() == edit_->EditValue());
}

TEST_F(MaskEditPropertiesStreamed, AssignCopiesTheMaskSettingsAndTheEffectiveMask) {
  TcxMaskEditProperties source(nullptr);
  // The kind, the mask and the next three settings all differ from the defaults tested above, so
  // one that Assign left out would show in the copy.
  source.SetMaskKind(emkRegExpr);
  source.SetEditMask(u"[a-z]+");
  source.SetCaseInsensitive(false);
  source.SetIgnoreMaskBlank(true);
  source.SetValidateOnEnter(false);
  source.SetBeepOnError(true);
  TcxMaskEditProperties copy(nullptr);
  copy.Assign(&source);
  EXPECT_EQ(copy.MaskKind(), emkRegExpr);
  EXPECT_EQ(U8(copy.EditMask()), "[a-z]+");
  EXPECT_FALSE(copy.CaseInsensitive());
  EXPECT_TRUE(copy.IgnoreMaskBlank());
  EXPECT_FALSE(copy.ValidateOnEnter());
  EXPECT_TRUE(copy.BeepOnError());
  // And back to a standard kind: the mask of the other kind is not left behind.
  TcxMaskEditProperties standard(nullptr);
  standard.SetEditMask(u"00;1;_");
  // This source holds defaults, and they must overwrite the copy's settings: case insensitivity
  // comes back on and blank masks are no longer ignored.
  copy.Assign(&standard);
  EXPECT_EQ(copy.MaskKind(), emkStandard);
  EXPECT_EQ(U8(copy.EditMask()), "00;1;_");
  EXPECT_TRUE(copy.CaseInsensitive());
  EXPECT_FALSE(copy.IgnoreMaskBlank());
}

TEST_F(MaskEditPropertiesStreamed, ABadRegularExpressionIsRefusedAndTheOldMaskStays) {
  Props()->SetMaskKind(emkRegExpr);
  Props()->SetEditMask(u"\\d+");
  ShowAndFocus();
  try {
    // The second alternative is empty, which the mask's expression syntax refuses with an
    // exception.
    Props()->SetEditMask(u"(a|)");
    ADD_FAILURE() << "a bad mask was taken";
  } catch (const EcxMaskEditError& e) {
    const std::string message = U8(e.Message());
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // message's prefix.
    EXPECT_EQ(message.rfind("Regular expression errors:", 0), 0u) << message;
    EXPECT_NE(message.find("\r\n"), std::string::npos) << message;
  }
  EXPECT_EQ(U8(Props()->EditMask()), "\\d+");
  // The refused a shows that the old mask still filters the typing, beyond being the one EditMask
  // returns.
  Type("1a2");
  EXPECT_EQ(Text(), "12");
}

}  // namespace shown_mask_edit
