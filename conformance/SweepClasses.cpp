/*
 * Decides which registered control classes a sweep covers and which of the differences it finds
 * are accounted for by a stated reason. SweptClasses filters the registry in stages and ends by
 * making each remaining class on the caller's form; SweptClassShare then deals the list out in
 * interleaved parts. The rest is two tables, one of allowed differences and one of known faults,
 * which FindIn searches with the same class and name patterns. Both tables are built on first use
 * and returned by reference, so the entry pointers the lookups give out stay valid after the call.
 */
#include <algorithm>
#include <initializer_list>

#include "conformance/ClassSweep.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/String.h"
#include "platform/win/Windows.h"

namespace {

// A pattern has one of three forms: "*" takes any class, "=Name" only the class of exactly that
// name, and a bare name that class with its descendants. "TCustomLabel" thus covers a class
// derived from it, while "=TcxCustomEdit" leaves out whatever derives from TcxCustomEdit. Names
// are compared as text, so a misspelt one raises no error and simply matches nothing.
bool MatchesClass(const char* name, TClass cls) {
  std::string_view text(name);
  if (text == "*") return true;
  if (text.starts_with("=")) return StringToUtf8(cls->ClassName()) == text.substr(1);
  // Starts at cls itself and climbs until ClassParent gives null, so the named class matches as
  // well as those below it. Because only names are compared, a table can mention a class whose
  // header is not included here.
  for (TClass c = cls; c; c = c->ClassParent())
    if (StringToUtf8(c->ClassName()) == name) return true;
  return false;
}

// "*" any name, "Font.*" (or "ItemLinks*") any name it begins, else the name itself.
bool MatchesName(const char* pattern, const String& name) {
  const std::string_view text(pattern);
  // Only a star at the end is a wildcard; elsewhere it is an ordinary character. "Font.*" leaves
  // the prefix "Font.", which takes "Font.Color" but neither "Font" nor "Style.Font.Color", so the
  // tables list "Style.Font.*" on its own. A bare "*" leaves an empty prefix, with which any name
  // begins.
  if (text.ends_with("*")) return name.starts_with(Utf8ToString(text.substr(0, text.size() - 1)));
  // The whole name must be equal: "(pixels)" does not match "(pixels on an open editor)", so a
  // difference that shows in both situations needs an entry for each.
  return Utf8ToString(pattern) == name;
}

}  // namespace

// SweptClasses passes each ClassName through MatchesClass, so an entry without a leading "="
// leaves out the descendants too: a class derived from TTabSheet is skipped along with it. The
// second text is the reason and takes no part in the matching.
const std::vector<TExcludedSweepClass>& ExcludedSweepClasses() {
  static const std::vector<TExcludedSweepClass> excluded = {
      {"TTabSheet", "lives in a page control, which decides which sheet shows"},
  };
  return excluded;
}

namespace {

// A descendant that only gives an inherited property another default publishes nothing new.
bool PublishesMoreThan(TClass descendant, TClass cls) {
  const auto& own = GetPropList(cls).Properties();
  // Compares names alone, and one new name is enough. If cls publishes Color and Width, a
  // descendant with Color, Width and Text gives true, while one that repeats Color and Width with
  // another default gives false. A property that cls has and the descendant lacks makes no
  // difference.
  for (const auto& prop : GetPropList(descendant).Properties())
    if (std::none_of(own.begin(), own.end(), [&](const auto& p) { return p->Name == prop->Name; })) return true;
  return false;
}

// Tells a class that merely stands under others from one worth sweeping itself. It is passed over
// when it has no Publisher and at least one registered descendant can be created, has a Publisher
// and publishes a further property. When the descendants add no property name, the class is kept
// and swept beside them.
bool IsAbstractBase(TClass cls, const std::vector<TClass>& registered) {
  // A class with a Publisher is kept, however much its descendants add.
  if (cls->Publisher()) return false;
  return std::any_of(registered.begin(), registered.end(), [&](TClass other) {
    // InheritsFrom holds for the class itself as well, hence the first test. The property lists
    // are compared last, so that this longer work is done only for a descendant that has passed
    // the other tests.
    return other != cls && other->InheritsFrom(cls) && other->CanCreate() && other->Publisher() &&
           PublishesMoreThan(other, cls);
  });
}

// Finds the answer by trial: the control is made on the form and its actual state is looked at,
// since a class alone does not tell whether its window will be a pop-up. The form is changed by
// this, so call it only with a form meant for such trials.
bool StandsAloneOnForm(TSweepForm& form, TClass cls) {
  TControl* control = nullptr;
  try {
    // Only EInvalidCast is read as "not for a form". Any other exception passes through here and
    // through SweptClasses, so a class whose creation fails in another way stops the sweep instead
    // of quietly dropping out of it.
    control = form.Make(cls);
  } catch (const EInvalidCast&) {
    return false;  // made by its own kind of owner, never by a form
  }
  // Comes before the checks below, because both visibility and the window's style are to be read
  // after the form has settled, not straight after the constructor.
  form.Settle();
  // A control that stays hidden has nothing to compare on the form, so it does not count as
  // standing alone.
  if (!control->Visible()) return false;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  // A control without a window of its own passes at once. HandleAllocated is asked before Handle
  // because reading Handle creates a window that does not exist yet; a windowed control that has
  // none passes as well. What fails is a window with WS_POPUP in its style, which is a top-level
  // window and not a child inside the form.
  return !windowed || !windowed->HandleAllocated() || !(GetWindowLong(windowed->Handle(), GWL_STYLE) & WS_POPUP);
}

}  // namespace

// The stages go from cheap to costly: ancestry, whether the class can be created, the exclusions
// by name, and last a real control on the form. The result keeps the order of RegisteredClasses.
// Sharing depends on that order: parts taken with SweptClassShare in separate runs cover each
// class once only if the runs start from the same list.
std::vector<TClass> SweptClasses(TSweepForm& form) {
  // Read once, so that IsAbstractBase judges each class against the same complete set. The set
  // must be the unfiltered one: a descendant that is itself left out later, by name for instance,
  // still marks its base as one to skip.
  const std::vector<TClass> registered = RegisteredClasses();
  const auto& excluded = ExcludedSweepClasses();
  std::vector<TClass> swept;
  for (TClass cls : registered) {
    // Forms descend from TControl too, so the first test lets them in and the second takes them
    // out again.
    if (!cls->InheritsFrom(TControl::StaticClass()) || cls->InheritsFrom(TCustomForm::StaticClass()))
      continue;
    // A class that cannot be created has to go before StandsAloneOnForm, which would try to make
    // one.
    if (!cls->CanCreate() || IsAbstractBase(cls, registered)) continue;
    if (std::any_of(excluded.begin(), excluded.end(),
                    [&](const TExcludedSweepClass& e) { return MatchesClass(e.ClassName, cls); }))
      continue;
    // Placed last because it makes a control: classes dropped by the tests above leave no trace on
    // the form.
    if (StandsAloneOnForm(form, cls)) swept.push_back(cls);
  }
  return swept;
}

// Deals the classes out in turn, so that neighbours in the list land in different parts and the
// parts differ in size by one at most. With 7 classes and 3 shares, share 0 gets the indexes 0, 3
// and 6, share 1 gets 1 and 4, and share 2 gets 2 and 5. Shares must be at least 1 and share must
// lie from 0 to shares - 1; together those parts then hold each class exactly once.
std::vector<TClass> SweptClassShare(const std::vector<TClass>& classes, int share, int shares) {
  std::vector<TClass> taken;
  // A share that starts past the end of the list yields an empty part, as when there are more
  // shares than classes: with 2 classes and 3 shares, share 2 gets nothing.
  for (size_t i = static_cast<size_t>(share); i < classes.size(); i += static_cast<size_t>(shares)) taken.push_back(classes[i]);
  return taken;
}

// A BLOB cell painted as an icon shows neither its text's alignment nor its font.
constexpr const char* kBlobIconOnly =
    "the cell shows the icon of its kind, no text: \"with `bpsIcon` [...] the icon of the kind (see Data model) is "
    "drawn centred in the cell [...] and its value emptied, so that the text editor's drawing that follows draws "
    "nothing over it\"";

namespace {

// A button's colour for a state shows only in that state.
constexpr const char* kButtonStateColour =
    "the sweep's button is enabled, not pressed, hot, focused or the default one: \"State: `cxbsDisabled` when "
    "not enabled; else `cxbsPressed` when `Pressed`; else `cxbsHot` when `Hot`; else `cxbsDefault` when "
    "`FocusedLook` or `IsDefault`; else `cxbsNormal`.\"; \"Color := the colour of State in `Colors`\"";
// An open check box shows no caption: in place it is centred, on its own it has none.
constexpr const char* kCheckBoxCaption =
    "in place the check is centred and no caption drawn, and on its own it has none: \"Unless centred, the "
    "caption is drawn in the text area\"; \"`Caption` | text | empty\"";

// A tool button's caption and image are its bar's to show.
constexpr const char* kToolButtonAlone =
    "a tool button shows its caption only on a tool bar that shows captions, and its image from the bar's image "
    "list: on its own it draws its frame";

}  // namespace

// The differences that follow from how a control works, each with the reason why it is right. Some
// reasons quote the described behaviour they rest on, so a change to a control that alters the
// behaviour also calls for another look at its entries here. The vector is constant once built,
// and callers may keep pointers to its elements.
const std::vector<TAllowedDifference>& AllowedDifferences() {
  // An entry reads: the check, the class pattern, the property pattern, the pattern for what
  // differs, and the reason. The first four must all match, and the first entry that does wins.
  // For a TBevel whose "Font.Size" changed no "(pixels)" in the Shows check, the entry for "Color"
  // fails on the property and the one for "Font.*" is returned. Keep patterns narrow: a "*" as
  // property covers whatever property the check reports for that class, including differences that
  // have nothing to do with the reason given.
  static const std::vector<TAllowedDifference> allowed = {
      {TSweepCheck::Order, "TcxContainer", "Style.Shadow", "(pixels)",
       "a shadow switched on a shown container grows the control by its 3 pixels, so the frame keeps "
       "its size; set before the window exists it is drawn inside the control's bounds"},
      {TSweepCheck::Order, "TdxInplaceEdit", "AutoSize", "(pixels)",
       "auto-size turned off keeps the height the editor has: a shown one already follows its font, one "
       "never shown keeps the height it was made with (its size follows the font only once its window "
       "exists); a form that turns it off stores the height as well"},
      {TSweepCheck::Stream, "TCustomLabel", "Width", "Width",
       "an auto-sized label takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomLabel", "Height", "Height",
       "an auto-sized label takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomStaticText", "Width", "Width",
       "an auto-sized static text takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomStaticText", "Height", "Height",
       "an auto-sized static text takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCommonDialogAction", "*", "(not read back)",
       "written on its own the action is the stream's root, whose owned components are written as its "
       "children: its dialog (named by its constructor) then meets the new action's own dialog; on a form "
       "the action is a child and its dialog is written through its Dialog property only"},
      {TSweepCheck::Stream, "TcxCustomRadioGroup", "Properties.Items", "(not read back)",
       "written on its own the group is the stream's root, whose owned components are written as its "
       "children: the buttons it made for its items (of an abstract class) cannot be made by the reader; "
       "on a form the group is a child, its buttons are not written, and its items read back"},
      {TSweepCheck::Stream, "TCustomdxFilterEdit", "*", "(pixels)",
       "a filter dialog's editor publishes no text: the name its caption follows when it is named is not "
       "written, so the one read back shows no text"},
      {TSweepCheck::Stream, "TdxFilterDialogComboEdit", "*", "(pixels)",
       "a filter dialog's editor publishes no text: the name its caption follows when it is named is not "
       "written, so the one read back shows no text"},
      {TSweepCheck::Stream, "TMemoryDataSet", "*", "(not read back)",
       "the in-memory dataset's fields and rows are defined in code (AddFieldDef, AddRow), never in a form "
       "file: the one read back has no field definitions, so what was written open cannot open again"},
      {TSweepCheck::Stream, "TcxCustomTimeEdit", "Properties.HideSelection", "(pixels)",
       "the selection is not streamed: with HideSelection off the unfocused original shows the selection "
       "its text left, the edit read back none"},
      {TSweepCheck::Shows, "TcxCustomEdit", "Style.BorderColor", "(pixels)",
       "only a single or thick border is drawn in the border colour, not the default one: \"`cbsSingle` and "
       "`cbsThick`: `FrameRect` (R, `BorderColor`, `BorderWidth`, all four sides)\""},
      {TSweepCheck::Shows, "TdxInplaceEdit", "Style.BorderColor", "(pixels)",
       "only a single or thick border is drawn in the border colour, not the default 3D one: \"border colour | "
       "32-bit colour | for `xbsSingle` and `xbsThick` frames\""},
      {TSweepCheck::Shows, "TcxCustomHyperLinkEdit", "Font.Color", "(pixels)",
       "the link is drawn in the link colour, whatever the font's: \"the font gains `fsUnderline`; its colour "
       "becomes `LinkColor`\""},
      {TSweepCheck::Shows, "TcxCustomHyperLinkEdit", "Style.Font.Color", "(pixels)",
       "the link is drawn in the link colour, whatever the font's: \"the font gains `fsUnderline`; its colour "
       "becomes `LinkColor`\""},
      {TSweepCheck::Shows, "TcxCustomTextEdit", "Properties.Alignment.Vert", "(pixels)",
       "an auto-sized edit is one line high, where the top, the bottom and the centre are one place: \"top = "
       "client top + 1 for `Alignment.Vert` top; client bottom − line height + 1 for bottom\""},
      {TSweepCheck::Shows, "TcxCustomTextEdit", "Properties.UseLeftAlignmentOnEditing", "(pixels)",
       "it shows only while editing a text aligned otherwise than left: \"text editors align left while "
       "editing\""},
      // On an open editor (focused, the caret after its text).
      {TSweepCheck::Shows, "TcxCustomTextEdit", "Properties.Alignment.Horz", "(pixels on an open editor)",
       "an editor being edited aligns its text left: \"text editors align left while editing\""},
      {TSweepCheck::Shows, "=TcxCustomEdit", "Color", "(pixels on an open editor)",
       "on its own the base editor sizes itself to a content it has none of, \"`GetContentSize` [...] 0 × 0\": "
       "auto-sized it is as high as its border, with no background left for its colour (in place it fills "
       "its cell)"},
      {TSweepCheck::Shows, "TcxCustomEdit", "Style.BorderStyle", "(pixels on an open editor)",
       "an editor in place draws no border of its own (and on its own the border drawn shows): "
       "\"`GetContainerBorderStyle` (AHotState): byte | 0 in place\""},
      {TSweepCheck::Shows, "TcxCustomCheckBox", "Properties.Alignment", "(pixels on an open editor)",
       "a check box in place is centred: \"Alignment := taCenter in place, else the properties' `Alignment`\""},
      {TSweepCheck::Shows, "TcxCustomCheckBox", "Font.*", "(pixels on an open editor)", kCheckBoxCaption},
      {TSweepCheck::Shows, "TcxCustomCheckBox", "Style.Font.*", "(pixels on an open editor)", kCheckBoxCaption},
      {TSweepCheck::Shows, "TcxCustomTimeEdit", "Properties.ShowDate", "(pixels on an open editor)",
       "a focused time edit shows the time alone: \"focused, or v = 0: v formatted with the table's format; "
       "otherwise `DateTimeToStr`(v) when `ShowDate` is True\""},
      {TSweepCheck::Shows, "TdxInplaceHyperLinkEdit", "Font.Color", "(pixels on an open editor)",
       "the link is drawn in the link colour, whatever the font's: \"the text colour and font are those of the "
       "link font\""},
      {TSweepCheck::Shows, "TdxDBTreeListHyperLinkColumn", "Font.Color", "(pixels on an open editor)",
       "the open link editor's text is drawn in the link colour: \"the text colour and font are those of the link "
       "font\""},
      {TSweepCheck::Shows, "TdxDBTreeListHyperLinkColumn", "Color", "(pixels on an open editor)",
       "the open link editor takes the column's edit background, not its cell colour: \"the hosts copy their "
       "`EditFontColor` (default blue) into it and their `EditBackgroundColor` (default white) into the editor's "
       "colour\""},
      {TSweepCheck::Shows, "TdxInplaceBlobEdit", "Alignment", "(pixels on an open editor)", kBlobIconOnly},
      {TSweepCheck::Shows, "TdxInplaceBlobEdit", "Font.*", "(pixels on an open editor)", kBlobIconOnly},
      {TSweepCheck::Shows, "TdxInplaceBlobEdit", "MemoScrollBars", "(pixels on an open editor)",
       "the memo settings are the pop-up memo's: \"the memo settings passed to the pop-up\""},
      {TSweepCheck::Shows, "TdxInplaceGraphicEdit", "Font.*", "(pixels on an open editor)",
       "opened on a value that is no picture it shows neither a picture nor a text, and fills its cell: \"When the "
       "view data's value is not the empty string, draw the value's text centred horizontally and vertically [...]; "
       "otherwise fill the cell with the view data's brush\""},
      {TSweepCheck::Shows, "TdxInplaceMemoEdit", "HideScrollBars", "(pixels on an open editor)",
       "it shows only with scroll bars, none by default: \"horizontal and/or vertical scroll bars by `ScrollBars`; "
       "scroll bars shown disabled instead of hidden when `HideScrollBars` is False\""},
      {TSweepCheck::Shows, "TdxInplaceCheckEdit", "Font.*", "(pixels on an open editor)",
       "the font draws the caption only, and a column's check editor has none: \"`Caption` | text | empty | the "
       "caption\""},
      {TSweepCheck::Shows, "TdxInplaceGraphicEdit", "Alignment", "(pixels on an open editor)",
       "a picture editor centres what it draws: \"draw the value's text centred horizontally and vertically\", "
       "\"with `Center`, is moved by half the difference in width and in height\""},
      {TSweepCheck::Shows, "TdxTreeListColumn", "Alignment", "(pixels on an open editor)",
       "a column hands its editor its read-only state and its text settings, not its alignment: \"Editor's "
       "`ReadOnly` := the column's `ReadOnly`; [...] for text editors also `CharCase`, `MaxLength`, `OEMConvert`, "
       "`PasswordChar`\""},
      {TSweepCheck::Shows, "TdxTreeListColumn", "VertAlignment", "(pixels on an open editor)",
       "the open editor is one line high inside a one-line cell: it stands where the cell's text stood, \"so "
       "that its 2-pixel border allowance lies outside the cell and its text stays where the painted cell showed "
       "it\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "BandColor", "(pixels)",
       "band header cells show only with the bands shown: \"`BandColor` | band header cells and the band panel corner\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "BandFont.*", "(pixels)",
       "band captions show only with the bands shown: \"`BandFont`, `HeaderFont`, `PreviewFont` | band captions, header texts and preview texts\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "GroupNode*", "(pixels)",
       "only parent and group rows take it: \"with `psOutlook`: rows of nodes with children, group rows and the level cells of the tree part\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "Highlight*", "(pixels)",
       "the sweep's control is not focused: \"selected cells while the control is focused\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "FixedBandLineColor", "(pixels)",
       "no band is fixed: \"the strip between a fixed band and the scrollable bands\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "RowFooter*", "(pixels)",
       "no row footer shows without groups: \"`RowFooterColor`, `RowFooterTextColor` | row footers\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "ShowRowFooter", "(pixels)",
       "row footers close groups, and none is grouped: \"`RowFooterColor`, `RowFooterTextColor` | row footers\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "PreviewFont.*", "(pixels)",
       "no preview is shown: \"`BandFont`, `HeaderFont`, `PreviewFont` | band captions, header texts and preview texts\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "IndentDesc", "(pixels)",
       "no preview is shown: \"`IndentDesc` | the left indent of the preview text\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "ShowPreviewGrid", "(pixels)",
       "no preview or row footer is shown: \"lines between cells and around previews and row footers\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "ArrowsColor", "(pixels)",
       "the arrows show only while a header is dragged: \"drawn: two filled polygons with a black outline in `ArrowsColor`\""},
      {TSweepCheck::Shows, "TCustomdxTreeListControl", "AutoSearch*", "(pixels)",
       "only an incremental search's matched prefix takes it: \"painting highlights the matched prefix with `AutoSearchColor`/`AutoSearchTextColor`\""},
      {TSweepCheck::Shows, "TCustomdxDBTreeList", "GridLineColor", "(pixels)",
       "grid lines are drawn only with the grid shown, off by default: \"Grid lines (with `ShowGrid`)\""},
      {TSweepCheck::Shows, "TdxDBLookupTreeView", "TreeView*", "(pixels)",
       "the tree's look shows in the drop-down tree only: \"`TreeViewIndent`, `TreeViewFont`, `TreeViewColor` style "
       "the drop-down tree\""},
      {TSweepCheck::Shows, "TCustomdxCalculator", "Font.*", "(pixels)",
       "the keys' captions take their colours and size from the keys: \"The 27 keys, in index order, with their "
       "captions (short strings of at most 4 characters), caption colours and operations\"; \"With "
       "`FontFollowsKeys` the font size is `FaceFontSize`\""},
      {TSweepCheck::Shows, "TCustomdxDBGrid", "GroupPanel*", "(pixels)",
       "the group panel is off: \"`GroupPanelColor`, `GroupPanelFontColor` setters: stored when different; the grid "
       "repaints when `ShowGroupPanel` is True\""},
      {TSweepCheck::Shows, "TcxCustomCheckBox", "Properties.GlyphCount", "(pixels)",
       "the count divides a glyph, and none is given: \"`SetGlyphCount` calls `Changed` only when a glyph exists\""},
      {TSweepCheck::Shows, "TdxInplaceCheckEdit", "GlyphCount", "(pixels)",
       "the count divides a glyph, and none is given: \"`GlyphCount` | integer | 6 | number of images in `Glyph`\""},
      {TSweepCheck::Shows, "TcxCustomDateEdit", "Properties.ShowTime", "(pixels)",
       "the value shown has no time of day to hide: \"d := the value, or only its date part (`DateOfValue`) when `ShowTime` is False\""},
      {TSweepCheck::Shows, "TcxCustomGrid", "RootLevelOptions.DetailFrameColor", "(pixels)",
       "the root level's frame is no pixel wide: \"the grid's root level is then set to width 0 and `dtpNone` by the grid\""},
      {TSweepCheck::Shows, "TcxCustomBlobEdit", "Properties.Memo*", "(pixels)",
       "the memo settings are the pop-up memo's; the editor itself draws an icon: \"`BlobPaintStyle` | "
       "`TcxBlobPaintStyle` (`bpsDefault`, `bpsIcon`, `bpsText`) | `bpsIcon`\""},
      {TSweepCheck::Shows, "TcxCustomBlobEdit", "Font.*", "(pixels)",
       "the editor draws an icon and no text: \"With `bpsIcon` the text is empty and the icon index is 0 "
       "(`bekBlob`), 2 (`bekMemo`), 4 (`bekPict`) or 6 (`bekOle`)\""},
      {TSweepCheck::Shows, "TcxCustomBlobEdit", "Style.Font.*", "(pixels)",
       "the editor draws an icon and no text: \"With `bpsIcon` the text is empty and the icon index is 0 "
       "(`bekBlob`), 2 (`bekMemo`), 4 (`bekPict`) or 6 (`bekOle`)\""},
      {TSweepCheck::Shows, "TcxCustomGrid", "Color", "(pixels)",
       "the view's site covers the grid's client area, and the view's background is the painter's: \"the "
       "details-site painter excludes what it painted from the clip region, so the background fills only the "
       "rest\""},
      {TSweepCheck::Shows, "TcxCustomGrid", "Font.Color", "(pixels)",
       "the views take the grid's font but the painter's text colours: \"the content defaults are the "
       "painter's default content colour and text colour and the control's font\""},
      {TSweepCheck::Shows, "TcxCustomCalculator", "Font.Color", "(pixels)",
       "each button's caption has a colour of its own: \"its caption is drawn centred, transparent, in its "
       "colour\""},
      {TSweepCheck::Shows, "TcxCustomCalculator", "Font.Height", "(pixels)",
       "the buttons' font size follows the control's size: \"With `AutoFontSize` the font size is `FontSize`\""},
      {TSweepCheck::Shows, "TcxCustomCalculator", "Font.Size", "(pixels)",
       "the buttons' font size follows the control's size: \"With `AutoFontSize` the font size is `FontSize`\""},
      {TSweepCheck::Shows, "TcxScrollBar", "Color", "(pixels)",
       "the look and feel draws every part: \"every part is drawn by the painter of the scroll bar's own "
       "`TcxLookAndFeel`\""},
      {TSweepCheck::Shows, "TcxScrollBar", "Font.*", "(pixels)",
       "the look and feel draws every part, and none has a text: \"every part is drawn by the painter of the "
       "scroll bar's own `TcxLookAndFeel`\""},
      {TSweepCheck::Shows, "TcxCustomButton", "Font.Color", "(pixels)",
       "a button that draws itself takes its text colour from the painter: \"the font colour := the "
       "painter's `GetButtonTextColor` (State)\""},
      {TSweepCheck::Shows, "TcxCustomButton", "Color", "(pixels)",
       "a button that draws itself fills its face with its state's colour, not the control's: \"Color := the "
       "colour of State in `Colors`\"; \"The painter's `PaintButton` draws R with an empty caption, State, with its "
       "frame, background Color\""},
      {TSweepCheck::Shows, "TcxCustomButton", "Colors.Default", "(pixels)", kButtonStateColour},
      {TSweepCheck::Shows, "TcxCustomButton", "Colors.Hot", "(pixels)", kButtonStateColour},
      {TSweepCheck::Shows, "TcxCustomButton", "Colors.Pressed", "(pixels)", kButtonStateColour},
      {TSweepCheck::Shows, "TcxCustomButton", "Colors.Disabled", "(pixels)", kButtonStateColour},
      {TSweepCheck::Shows, "TcxCustomButton", "NumGlyphs", "(pixels)",
       "the count divides a glyph, and none is given: \"Glyph size: (`Strip` width / `NumGlyphs`, `Strip` "
       "height)\""},
      {TSweepCheck::Shows, "TcxCustomButton", "Spacing", "(pixels)",
       "there is no glyph to space the caption from: \"When the caption width or the glyph width is 0, "
       "Spacing := 0.\""},
      {TSweepCheck::Shows, "TcxCustomButton", "WordWrap", "(pixels)",
       "a button that draws itself lays its caption out without it: \"The glyph object draws the glyph and the "
       "caption into R [...] with the control canvas, Offset, the caption, `Layout`, `Margin`, `Spacing`, "
       "State and the control's bidirectional text flags.\""},
      {TSweepCheck::Shows, "TcxRadioButton", "WordWrap", "(pixels)",
       "a caption that fits on one line is drawn where it was, only the right margin moves: \"not native, "
       "single line | (2, -1, 1, 0) | (5, -1, 0, 0)\", \"not native, `WordWrap` | (2, -1, 6, 0) | (5, -1, 2, "
       "0)\""},
      {TSweepCheck::Shows, "TcxCustomMemo", "Properties.WordWrap", "(pixels)",
       "the value shown is one short line, which no wrapping breaks: \"plus 0x100 and 0x20000 when the text is "
       "word-wrapped\""},
      {TSweepCheck::Shows, "TcxCustomLookupComboBox", "Properties.ListOptions.ShowHeader", "(pixels)",
       "the options are those of the drop-down's grid: \"owns a `TcxLookupDBGrid` without owner component, "
       "created with the properties, switched to popup mode\"; \"`ListOptions` (`TcxLookupGridOptions`) | the "
       "grid's `Options`\""},
      // The platform's controls that draw no text, or take their looks from elsewhere.
      {TSweepCheck::Shows, "TBevel", "Color", "(pixels)",
       "a bevel draws only its lines, in the shadow and highlight colours, over what lies under it"},
      {TSweepCheck::Shows, "TBevel", "Font.*", "(pixels)", "a bevel draws only its lines: it has no text"},
      {TSweepCheck::Shows, "TDBNavigator", "Color", "(pixels)",
       "the navigator is covered by its buttons, whose raised faces are the button face"},
      {TSweepCheck::Shows, "TDBNavigator", "Font.*", "(pixels)",
       "the navigator's buttons show glyphs and no caption"},
      {TSweepCheck::Shows, "TToolButton", "Color", "(pixels)",
       "a tool button draws its frame, caption and image over its parent (its tool bar), whose colour fills it"},
      {TSweepCheck::Shows, "TToolButton", "Font.*", "(pixels)", kToolButtonAlone},
      {TSweepCheck::Shows, "TToolButton", "ImageIndex", "(pixels)", kToolButtonAlone},
      {TSweepCheck::Shows, "TToolButton", "ShowCaption", "(pixels)", kToolButtonAlone},
      // A designed control's form text read in other orders.
      {TSweepCheck::StreamOrder, "TcxCustomRadioGroup", "(written)", "(not read back)",
       "written on its own the group is the stream's root, whose owned components are written as its "
       "children: the buttons it made for its items (of an abstract class) cannot be made by the reader; "
       "on a form the group is a child, its buttons are not written, and its items read back"},
      {TSweepCheck::StreamOrder, "TdxDBLookupTreeView", "*", "Text",
       "an unbound box's text is its name while designed and empty at run time, and each key, list or assigned "
       "field read binds it again, so only a text read after them stays: \"`KeyField`, `ListField` and "
       "`AssignField` rebind the list fields (`BindListFields`) when changed\"; \"`DataChange` [...] also after "
       "binding [...] `Text` := `GetRecordDisplayText` when the field link has a field; otherwise the component's "
       "`Name` at design time and an empty text at run time\""},
  };
  return allowed;
}

// Looks at the class pattern alone: the entry's check, property and difference are ignored, so
// true does not mean that the entry would be found for some given difference. Descendants count,
// as in MatchesClass.
bool AppliesToClass(const TAllowedDifference& entry, TClass cls) { return MatchesClass(entry.ClassName, cls); }

namespace {

// The one search behind both tables, so an allowed difference and a known fault are written with
// the same patterns. The result points into list, which must therefore outlive it; both callers
// pass a static table.
const TAllowedDifference* FindIn(const std::vector<TAllowedDifference>& list, TSweepCheck check, TClass cls,
                                 const String& property, const String& differs) {
  // Goes through the entries in their written order. Where two of them match the same difference
  // the earlier one supplies the reason, so a narrow entry has to stand before a broad one for its
  // own reason to be given. The check is compared first, which spares the text comparisons for
  // entries of other checks.
  for (const TAllowedDifference& entry : list)
    if (entry.Check == check && MatchesClass(entry.ClassName, cls) && MatchesName(entry.Property, property) &&
        MatchesName(entry.Differs, differs))
      return &entry;
  // Null means that no entry explains the difference, and it is for the caller to decide what
  // follows from that.
  return nullptr;
}

}  // namespace

// Searches the allowed differences only. A difference listed in KnownFaults gives null here, so a
// caller that wants to tell both kinds from a new difference has to ask FindKnownFault as well.
const TAllowedDifference* FindAllowedDifference(TSweepCheck check, TClass cls, const String& property,
                                                const String& differs) {
  return FindIn(AllowedDifferences(), check, cls, property, differs);
}

const std::vector<TAllowedDifference>& KnownFaults() {
  // A fault a sweep finds and no change mends yet, with its reason; the checks fail once it is gone.
  static const std::vector<TAllowedDifference> faults = [] {
    // Filled by code inside a lambda that runs once, on the first call, because loops give several
    // entries the same reason; the finished list is then constant.
    std::vector<TAllowedDifference> list;
    // Adds one entry for each class named, all with the same check, patterns and reason. The
    // entries go in by class order, and each follows the class patterns of MatchesClass, "="
    // included.
    auto each = [&](std::initializer_list<const char*> classes, TSweepCheck check, const char* property,
                    const char* differs, const char* reason) {
      // The entry keeps the pointers to its class name and patterns, not copies of the text.
      // String literals last for the whole run, so they may be passed here; the characters of a
      // temporary string would be gone by the time FindIn reads them.
      for (const char* cls : classes) list.push_back({check, cls, property, differs, reason});
    };
    const TSweepCheck edges = TSweepCheck::Edges;
    // The two below are the controls' own behaviour, kept here so that the check sees it stay.
    each({"TCustomdxDBGrid"}, edges, "editing", "*",
         "sized to the edges and back while editing a cell, its cell editor has closed: the tree list it is made of "
         "hides its editor on a size message, \"Resizing the window closes the editor.\"");
    // Both patterns are "*", so any difference the Edges check reports for this inspector, or for
    // a class derived from it, lands here whatever its property. The grid's entry before it is
    // narrower and takes only the property "editing".
    each({"TdxDBInspector"}, edges, "*", "*",
         "bound to a record, focused in a row's editor and sized to the edges and back, the editor's text has lost "
         "the selection a fresh one shows: an editor whose window differs from its cell's bounds \"is hidden "
         "(`HideEdit`), shown again at the bounds (`ShowAt`) and its `CaretToEnd` runs\" (caret after the last "
         "character, no selection)");
    // The base editor class, made only by the registry: it has no text of its own to draw.
    for (const char* font : {"Font.Color", "Font.Height", "Font.Size"})
      each({"TcxCustomEdit"}, TSweepCheck::Shows, font, "(pixels on an open editor)",
           "the base editor draws no text: \"`Paint` (ACanvas) ([...] background, border, buttons)\"");
    return list;
  }();
  return faults;
}

// Takes the same arguments as FindAllowedDifference and matches in the same way, but in the other
// table. For the Edges check on a TdxDBInspector it returns the inspector's entry whatever
// property and difference are given; for the Stream check on the same class it returns null, as no
// entry here has that check.
const TAllowedDifference* FindKnownFault(TSweepCheck check, TClass cls, const String& property,
                                         const String& differs) {
  return FindIn(KnownFaults(), check, cls, property, differs);
}
