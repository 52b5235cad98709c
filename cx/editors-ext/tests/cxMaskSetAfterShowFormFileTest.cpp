// A mask set on a masked edit already shown, the edit written to a form file and read back: the
// copy shows what the edit showed and writes the same file again, whether the edit keeps its text
// or its value in the file.
#include <functional>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/Streams.h"

namespace {

class CxMaskSetAfterShow : public CxControlsTest {
 protected:
  // The edit written alone, freed, and read into a new edit of its class in its place, as a
  // component pasted onto a shown form is.
  TcxCustomMaskEdit* ReadBack(TcxCustomMaskEdit* AEdit, String& AWritten) {
    TMemoryStream stream;
    WriteComponent(&stream, AEdit);
    stream.SetPosition(0);
    AWritten = ObjectBinaryToText(&stream);
    // The edit's own values; the inner controls it owns are not the file's, as in a form's file.
    AWritten = AWritten.substr(0, AWritten.find(u"\n  object "));
    auto* copy = dynamic_cast<TcxCustomMaskEdit*>(AEdit->ClassType()->NewInstance(AEdit->Owner()));
    TWinControl* parent = AEdit->Parent();
    delete AEdit;
    copy->SetParent(parent);
    stream.SetPosition(0);
    ReadComponent(&stream, copy);
    Pump();
    return copy;
  }
};

TEST_F(CxMaskSetAfterShow, TheFormFileComesBackAsWritten) {
  struct Edit {
    const char* Name;
    std::function<TcxCustomMaskEdit*(TForm*)> Make;
  };
  const Edit edits[] = {
      {"MRU edit", [&](TForm* f) { return Add<TcxMRUEdit>(f, 10, 10, 180, 24); }},
      {"mask edit", [&](TForm* f) { return Add<TcxMaskEdit>(f, 10, 10, 180, 24); }},
      {"button edit", [&](TForm* f) { return Add<TcxButtonEdit>(f, 10, 10, 180, 24); }},
      {"combo box", [&](TForm* f) { return Add<TcxComboBox>(f, 10, 10, 180, 24); }},
  };
  // A mask of literals only, as a value with nothing typed shows it, and one of digits.
  const char16_t* const masks[] = {u"x", u"!999;1;_"};
  const Variant values[] = {Null(), Variant(String(u"12"))};
  for (const Edit& e : edits) {
    for (const char16_t* mask : masks) {
      for (const Variant& value : values) {
        SCOPED_TRACE(std::string(e.Name) + ", mask " + StringToUtf8(mask) + ", value " +
                     StringToUtf8(VarToStr(value)));
        TForm* source = MakeForm();
        source->Show();
        Pump();
        TcxCustomMaskEdit* edit = e.Make(source);
        Pump();
        if (!VarIsNull(value)) edit->SetEditValue(value);
        edit->ActiveProperties()->SetEditMask(mask);
        Pump();
        const String shown = edit->Text();
        String first, second;
        TcxCustomMaskEdit* read = ReadBack(edit, first);
        EXPECT_EQ(StringToUtf8(read->Text()), StringToUtf8(shown));
        ReadBack(read, second);
        EXPECT_EQ(StringToUtf8(second), StringToUtf8(first));
      }
    }
  }
}

}  // namespace
