// Read-only from each source (the editor's property set before or after it is shown, a host that
// refuses changes) against each path a user has to the value of the editors with buttons and lists:
// typing, the clipboard keys, the wheel, a spin, a pick from the list or the calendar, a double click.
#include <gtest/gtest.h>

#include <functional>

#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Clipboard.h"

namespace read_only_paths {

// The first two set the editor's own property; HostRefuses leaves that alone and turns off
// AllowModify on the host. The trace prints the number, so "source 2" is HostRefuses.
enum class TSource { PropertyBeforeShow, PropertyAfterShow, HostRefuses };

// One way a user could change the value. The same path is run again for each source on a new
// editor, so act must work from the editor it is given and keep nothing between runs.
struct TPath {
  const char* name;
  std::function<void(TdxInplaceEdit*)> act;
  // A calendar pick marks the editor modified also when the host refused the date itself.
  bool modifiedWhenHostRefuses = false;
};

class DxReadOnlyPathsTest : public DxEditorsTest {
 protected:
  // SetUp runs before any source takes effect, so the starting value is in place by then. The host
  // can be told to refuse only once ShowOnNewHost has returned.
  template <class TEdit>
  TEdit* ShowReadOnly(TSource Source, const std::function<void(TEdit*)>& SetUp) {
    auto* edit = ShowOnNewHost<TEdit>([&](TEdit* e) {
      SetUp(e);
      if (Source == TSource::PropertyBeforeShow) e->SetReadOnly(true);
    });
    if (Source == TSource::PropertyAfterShow) edit->SetReadOnly(true);
    if (Source == TSource::HostRefuses) shownHost_->AllowModify = false;
    Pump();
    return edit;
  }
  // Each path on a new editor from each source: the text stays and nothing is marked modified.
  template <class TEdit>
  void ExpectEveryPathRefused(const std::function<void(TEdit*)>& SetUp, const std::vector<TPath>& Paths) {
    // Callers name TEdit explicitly, as it cannot be deduced from a lambda passed for a
    // std::function. Seven paths make 21 editors, so a change let through by one path cannot hide
    // or cause a failure in another.
    for (TSource source : {TSource::PropertyBeforeShow, TSource::PropertyAfterShow, TSource::HostRefuses}) {
      for (const TPath& path : Paths) {
        SCOPED_TRACE(std::string(path.name) + ", source " + std::to_string(static_cast<int>(source)));
        TEdit* edit = ShowReadOnly<TEdit>(source, SetUp);
        // Read after the editor is shown, so the comparison is with the text as this editor
        // displays it.
        const String before = edit->Text();
        path.act(edit);
        Pump();
        EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(before));
        // The exemption needs both the host as the source and a path flagged for it. A calendar
        // pick under the editor's own property must still leave the editor unmodified, and the
        // text check above has no exemption.
        if (source != TSource::HostRefuses || !path.modifiedWhenHostRefuses) {
          EXPECT_FALSE(edit->GetModified());
        }
        EXPECT_TRUE(exceptions_.empty());
        // Cleared after the check, so an exception is reported for its own path and not again for
        // the next.
        exceptions_.clear();
        FreeForm(GetParentForm(edit));
      }
    }
  }
  static RECT WindowRect(TdxInplaceEdit* E) {
    RECT r;
    GetWindowRect(E->Handle(), &r);
    return r;
  }
  // The clock is moved by hand: 1000 sets the first click apart from any earlier one, and 50 keeps
  // the second close enough to pair with it.
  void DoubleClick(TdxInplaceEdit* E) {
    const RECT r = WindowRect(E);
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, POINT{r.left + 10, r.top + 5});
    clock_->Advance(50);
    SimulateClick(TSimButton::Left, POINT{r.left + 10, r.top + 5});
    Pump();
  }
  static void Wheel(TdxInplaceEdit* E, int Delta) {
    const RECT r = WindowRect(E);
    SimulateWheel(Delta, POINT{r.left + 10, r.top + 5});
    Pump();
  }
  // Everything is selected first, so a paste that got through would replace the whole value. The
  // clipboard is filled anew on each run.
  static void PasteText(const char16_t* Text) {
    ImportClipboardText(Text);
    Key('A', 2);
    Key('V', 2);
    Key(VK_INSERT, 1);
  }
  // A refused cut leaves the selection in place, so the second shortcut also acts on the whole
  // text.
  static void CutAll() {
    Key('A', 2);
    Key('X', 2);
    Key(VK_DELETE, 1);
  }
  // Typed should be input the editor would otherwise accept, such as a digit for the spin editor.
  // The lambda keeps the pointer and not the characters, so pass a literal or text that outlives
  // the paths.
  std::vector<TPath> TextPaths(const char* Typed) {
    return {
        {"typing", [Typed](TdxInplaceEdit*) { Type(Typed); }},
        {"paste", [](TdxInplaceEdit*) { PasteText(u"12"); }},
        {"cut", [](TdxInplaceEdit*) { CutAll(); }},
        {"Backspace and Delete",
         [](TdxInplaceEdit*) {
           // With nothing selected, Backspace at the end and Delete at the start try one character
           // at each edge of the text.
           Key(VK_END);
           Key(VK_BACK);
           Key(VK_HOME);
           Key(VK_DELETE);
         }},
    };
  }
};

TEST_F(DxReadOnlyPathsTest, APickEditorKeepsItsValue) {
  // "banana" is the middle item, so a step either way has somewhere to go, and typing "ch" would
  // complete to "cherry". Deleting is allowed, which leaves read-only as what has to stop the cut
  // and delete paths.
  auto setUp = [](TdxInplacePickEdit* e) {
    for (const char16_t* v : {u"apple", u"banana", u"cherry"}) e->Items()->Add(v);
    e->Revertable = true;
    e->CanDeleteText = true;
    e->SetEditValue(Variant(u"banana"));
  };
  std::vector<TPath> paths = TextPaths("ch");
  paths.push_back({"the list", [](TdxInplaceEdit*) {
                     Key(VK_DOWN, 4);
                     Key(VK_DOWN);
                     Key(VK_RETURN);
                   }});
  paths.push_back({"the wheel", [](TdxInplaceEdit* e) { Wheel(e, -120); }});
  // DoubleClick needs the fixture's clock and so captures this; Wheel is static and does not.
  paths.push_back({"a double click", [this](TdxInplaceEdit* e) { DoubleClick(e); }});
  ExpectEveryPathRefused<TdxInplacePickEdit>(setUp, paths);
}

TEST_F(DxReadOnlyPathsTest, APickEditorInDropDownListStyleKeepsItsValue) {
  // The value is the last item, so a typed "a" that got through would show as "apple".
  auto setUp = [](TdxInplacePickEdit* e) {
    for (const char16_t* v : {u"apple", u"banana"}) e->Items()->Add(v);
    e->SetDropDownListStyle(true);
    e->CanDeleteText = true;
    e->SetEditValue(Variant(u"banana"));
  };
  ExpectEveryPathRefused<TdxInplacePickEdit>(setUp, {{"select all and Delete",
                                                      [](TdxInplaceEdit*) {
                                                        Key('A', 2);
                                                        Key(VK_DELETE);
                                                        Key(VK_BACK);
                                                      }},
                                                     {"typing", [](TdxInplaceEdit*) { Type("a"); }}});
}

TEST_F(DxReadOnlyPathsTest, ASpinEditorKeepsItsValue) {
  auto setUp = [](TdxInplaceSpinEdit* e) {
    // 5 lies well inside 0 to 100, so no step is stopped by a limit instead of by read-only.
    e->SetMinMaxValues(0, 100);
    e->SetValue(5);
  };
  std::vector<TPath> paths = TextPaths("7");
  paths.push_back({"Up and Down", [](TdxInplaceEdit*) {
                     Key(VK_UP);
                     Key(VK_DOWN, 2);
                   }});
  paths.push_back({"the wheel", [](TdxInplaceEdit* e) { Wheel(e, 120); }});
  paths.push_back({"a button held", [this](TdxInplaceEdit* e) {
                     const RECT r = WindowRect(e);
                     const POINT up{r.right - 5, r.top + 4};
                     SimulateMouseMove(up);
                     SimulateMouseDown(TSimButton::Left, up);
                     Pump();
                     // Time passes with the button down and messages are pumped again, so repeated
                     // spins get their chance as well as the first press. The release comes before
                     // the form is freed.
                     clock_->Advance(600);
                     Pump();
                     SimulateMouseUp(TSimButton::Left, up);
                   }});
  ExpectEveryPathRefused<TdxInplaceSpinEdit>(setUp, paths);
}

TEST_F(DxReadOnlyPathsTest, ADateEditorKeepsItsValue) {
  auto setUp = [](TdxInplaceDateEdit* e) { e->SetEditValue(Variant(EncodeDate(2025, 3, 5))); };
  std::vector<TPath> paths = TextPaths("today");
  // The closing true lets the host-refused run end modified; the date's text must stay in that run
  // too.
  paths.push_back({"the calendar",
                   [](TdxInplaceEdit*) {
                     Key(VK_F4);
                     Key(VK_RIGHT);
                     Key(VK_RETURN);
                   },
                   true});
  paths.push_back({"the calendar's Clear",
                   [this](TdxInplaceEdit* e) {
                     Key(VK_F4);
                     auto* date = static_cast<TdxInplaceDateEdit*>(e);
                     // A calendar that did not open leaves nothing to click, and the path then
                     // passes on the unchanged text. The cast holds because these paths are run
                     // only on date editors.
                     if (!date->Calendar() || !date->DropDownShown) return;
                     const RECT r = date->Calendar()->ClearButtonRect();
                     Click(date->Calendar(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
                   },
                   true});
  // Adds a character at the end and presses Enter, to try accepting typed text as well as typing
  // it.
  paths.push_back({"typed text and Enter", [](TdxInplaceEdit*) {
                     Key(VK_END);
                     Type("1");
                     Key(VK_RETURN);
                   }});
  ExpectEveryPathRefused<TdxInplaceDateEdit>(setUp, paths);
}

TEST_F(DxReadOnlyPathsTest, ACurrencyAndAMemoEditorKeepTheirValues) {
  ExpectEveryPathRefused<TdxInplaceCurrencyEdit>([](TdxInplaceCurrencyEdit* e) { e->SetValue(12); },
                                                 TextPaths("3"));
  std::vector<TPath> memoPaths = TextPaths("x");
  // In a memo Enter is itself an edit, a line break, so it gets a path of its own.
  memoPaths.push_back({"Enter", [](TdxInplaceEdit*) { Key(VK_RETURN); }});
  ExpectEveryPathRefused<TdxInplaceMemoEdit>([](TdxInplaceMemoEdit* e) { e->SetWholeText(u"ab"); },
                                             memoPaths);
}

}  // namespace read_only_paths
