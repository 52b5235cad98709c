// The "COMBOBOX" window class on its own: the item messages and their errors, the text of a
// drop-down list, the notifications of a pick by mouse, of a cancelled drop-down and of the focus
// leaving the edit field, and the owner drawing of the edit field and of the dropped list.
#include "platform/forms/tests/NativeTestSupport.h"

class ComboBoxWindowTest : public NativeControlTest {
 protected:
  HWND Combo(DWORD style = CBS_DROPDOWNLIST) {
    HWND c = Create(kComboBoxClassName, style | CBS_HASSTRINGS, 10, 10, 150, 24, u"", 7);
    for (auto* s : {u"alpha", u"beta", u"gamma"}) SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    return c;
  }
  static std::vector<UINT> Codes(HWND from) {
    std::vector<UINT> codes;
    for (const TNote& n : Notes())
      if (n.msg == WM_COMMAND && n.from == from) codes.push_back(n.code);
    return codes;
  }
};

TEST_F(ComboBoxWindowTest, ItemMessagesTextAndErrors) {
  HWND c = Combo();
  EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(Text(c), u"beta");  // a drop-down list's text is its item's
  EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 5, 0), CB_ERR);
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(c, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"GA")), 2);
  EXPECT_TRUE(SendMessage(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"alpha")));
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"delta")), CB_ERR);
  struct {
    UINT msg;
    WPARAM w;
  } errors[] = {{CB_GETLBTEXTLEN, 3}, {CB_DELETESTRING, 3}, {CB_GETITEMDATA, 9}, {CB_LIMITTEXT, 5}};
  for (auto& e : errors) EXPECT_EQ(SendMessage(c, e.msg, e.w, 0), CB_ERR) << e.msg;
  EXPECT_FALSE(SendMessage(c, CB_SETMINVISIBLE, 0, 0));
  EXPECT_TRUE(Codes(c).empty());  // nothing above was the user's doing
}

TEST_F(ComboBoxWindowTest, APickByMouseAndACancelledDropDownNotifyInOrder) {
  HWND c = Combo();
  Click(c, 20, 12);
  ASSERT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
  RECT list;
  SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
  SimulateClick(TSimButton::Left, POINT{list.left + 10, list.top + 1 + 16 + 8});
  Pump();
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(c), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  Notes().clear();
  SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessage(c, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(Codes(c), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_EQ(GetCapture(), nullptr);  // the capture goes with the list
}

// With an edit field the focus sits in the field: its leaving for another window is the combo box's
// (the list closes, the capture goes); passing between the box and its field is not.
TEST_F(ComboBoxWindowTest, TheFocusLeavingTheEditFieldClosesTheList) {
  HWND c = Combo(CBS_DROPDOWN);
  HWND other = Create(kEditClassName, 0, 10, 100, 150, 24, u"", 8);
  SetFocus(c);
  Pump();
  HWND field = GetFocus();
  ASSERT_NE(field, c);
  ASSERT_EQ(GetParent(field), c);
  SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
  Notes().clear();
  SetFocus(c);  // back and forth within the box
  SetFocus(field);
  Pump();
  EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_TRUE(Codes(c).empty());
  SetFocus(other);
  Pump();
  EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Codes(c), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
  Notes().clear();
  SetFocus(field);
  EXPECT_EQ(Codes(c), (std::vector<UINT>{CBN_SETFOCUS}));
}

TEST_F(ComboBoxWindowTest, AnOwnerDrawnFieldIsDrawnByTheParent) {
  HWND c = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
  SendMessage(c, CB_SETCURSEL, 2, 0);
  SendMessage(c, CB_SETITEMDATA, 2, 42);
  Notes().clear();
  InvalidateRect(c, nullptr, TRUE);
  UpdateWindow(c);
  ASSERT_EQ(Count(WM_DRAWITEM, 0), 1);
  const DRAWITEMSTRUCT& d = Notes().back().draw;
  EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
  EXPECT_EQ(d.CtlID, 7u);
  EXPECT_EQ(d.hwndItem, c);
  EXPECT_EQ(d.itemID, 2u);
  EXPECT_EQ(d.itemData, 42u);
  EXPECT_TRUE(d.itemState & ODS_COMBOBOXEDIT);
}

// The dropped list is a pop-up owned by the top-level window, yet its items are the combo box's:
// the combo box's parent draws them, as it draws the field.
TEST_F(ComboBoxWindowTest, AnOwnerDrawnDroppedListIsDrawnByTheComboBoxesParent) {
  HWND c = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
  SendMessage(c, CB_SETITEMDATA, 1, 42);
  Notes().clear();
  SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  std::vector<UINT> items;
  for (const TNote& n : Notes()) {
    if (n.msg != WM_DRAWITEM || (n.draw.itemState & ODS_COMBOBOXEDIT)) continue;
    EXPECT_EQ(n.draw.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(n.draw.CtlID, 7u);
    EXPECT_EQ(n.draw.hwndItem, c);
    EXPECT_EQ(n.draw.itemData, n.draw.itemID == 1 ? 42u : 0u);
    items.push_back(n.draw.itemID);
  }
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  EXPECT_EQ(items, (std::vector<UINT>{0, 1, 2}));
  SendMessage(c, CB_SHOWDROPDOWN, FALSE, 0);
}
