// The properties form resources set on the data-aware tree view and the lookup tree edit.
#include "dx/dbtree/dxdbtrel.h"
#include "platform/classes/Published.h"
#include "platform/forms/Colors.h"

// The base tree view's own names and those of the framework's tree view that it promotes.
TRENVIK_PUBLISHED(TCustomdxTreeView) {
  using V = TCustomdxTreeView;
  P.Property("AutoExpand", &V::AutoExpand, &V::SetAutoExpand).Default(false);
  P.Property("HotTrack", &V::HotTrack, &V::SetHotTrack).Default(false);
  P.Property("RightClickSelect", &V::RightClickSelect, &V::SetRightClickSelect).Default(false);
  P.Property("RowSelect", &V::RowSelect, &V::SetRowSelect).Default(false);
  P.Property("ShowNodeHint", &V::ShowNodeHint, &V::SetShowNodeHint);
  P.Property("ToolTips", &V::ToolTips, &V::SetToolTips).Default(true);
  P.Event("OnAdvancedCustomDraw", &V::OnAdvancedCustomDraw);
  P.Event("OnCustomDraw", &V::OnCustomDraw);
  P.Event("OnCustomDrawItem", &V::OnCustomDrawItem);
  P.Event("OnDragDropIsCopy", &V::OnDragDropIsCopy);
  P.Event("OnDragDropTreeNode", &V::OnDragDropTreeNode);
  P.Event("OnEndDragTreeNode", &V::OnEndDragTreeNode);
  P.Event("OnEndDock", &V::OnEndDock);
  P.Event("OnStartDock", &V::OnStartDock);
}

// What the tree view and the lookup box both say of the tree they show: the record fields it is
// built from, its colour and the node events.
template <class T>
void PublishTreeRecordFields(TPublisher<T>& P) {
  // Member pointers are taken through T, so the tree view and the lookup box must both offer these
  // names. In the tree view, a text edit is not written back to the record while display fields
  // are set.
  P.Property("DisplayField", &T::DisplayField, &T::SetDisplayField);
  P.Property("ImageIndexField", &T::ImageIndexField, &T::SetImageIndexField);
  // The key orders the node index and finds a node's record again. For an auto-increment field the
  // tree view takes the final key only after Post; otherwise it takes the field's value before
  // Post, or fills an empty field with the node's key.
  P.Property("KeyField", &T::KeyField, &T::SetKeyField);
  P.Property("ListField", &T::ListField, &T::SetListField);
  // For a nested node this field holds the parent node's key, and moving a node in the tree
  // rewrites it.
  P.Property("ParentField", &T::ParentField, &T::SetParentField);
  // The parent value for inserted top-level nodes: with root value 0 a new node with key 12 gets
  // parent 0, and with a Null root value it gets its own key, 12. A node moved to the top level
  // takes the root value only in Smart mode.
  P.Property("RootValue", &T::RootValue, &T::SetRootValue);
  P.Property("StateIndexField", &T::StateIndexField, &T::SetStateIndexField);
  P.Property("Color", &T::Color, &T::SetColor)
      .Default(clWindow)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&T::IsColorStored);
  P.Event("OnGetImageIndex", &T::OnGetImageIndex);
  P.Event("OnGetSelectedIndex", &T::OnGetSelectedIndex);
  P.Event("OnSetDisplayItemText", &T::OnSetDisplayItemText);
}

TRENVIK_PUBLISHED(TdxDBTreeView) {
  using V = TdxDBTreeView;
  PublishTreeRecordFields(P);
  P.Property("DataSource", &V::DataSource, &V::SetDataSource);
  P.Property("SeparatedSt", &V::SeparatedSt, &V::SetSeparatedSt);
  // Counts only when OnInsertNodeError has no handler: a handler receives the exception and ends
  // the matter, otherwise true rethrows it and false drops it.
  P.Property("RaiseOnError", &V::RaiseOnError, &V::SetRaiseOnError);
  P.Property("Options", &V::Options, &V::SetOptions);
  P.Property("SelectedIndex", &V::SelectedIndex, &V::SetSelectedIndex);
  P.Property("ShowButtons", &V::ShowButtons, &V::SetShowButtons).Default(true);
  P.Property("ShowLines", &V::ShowLines, &V::SetShowLines).Default(true);
  P.Property("ShowRoot", &V::ShowRoot, &V::SetShowRoot).Default(true);
  // Also stops changed node text from being written to the list field.
  P.Property("ReadOnly", &V::ReadOnly, &V::SetReadOnly).Default(false);
  P.Property("HideSelection", &V::HideSelection, &V::SetHideSelection).Default(true);
  P.Property("Indent", &V::Indent, &V::SetIndent);
  P.Property("Images", &V::Images, &V::SetImages);
  P.Property("StateImages", &V::StateImages, &V::SetStateImages);
  P.Property("BorderStyle", &V::BorderStyle, &V::SetBorderStyle).Default(bsSingle);
  P.Property("SortType", &V::SortType, &V::SetSortType).Default(stNone);
  // Raised with a null Sender once the record is posted and the node has its final key and text,
  // but before the node is selected. An exception from the handler takes the same path as a failed
  // insert.
  P.Event("OnAddNewItem", &V::OnAddNewItem);
  P.Event("OnCreateNewKeyValue", &V::OnCreateNewKeyValue);
  P.Event("OnInsertNodeError", &V::OnInsertNodeError);
  P.Event("OnDBAction", &V::OnDBAction);
  P.Event("OnRefreshNode", &V::OnRefreshNode);
  P.Event("OnEditing", &V::OnEditing);
  P.Event("OnEdited", &V::OnEdited);
  P.Event("OnExpanding", &V::OnExpanding);
  P.Event("OnExpanded", &V::OnExpanded);
  P.Event("OnCollapsing", &V::OnCollapsing);
  P.Event("OnCompare", &V::OnCompare);
  P.Event("OnCollapsed", &V::OnCollapsed);
  P.Event("OnChanging", &V::OnChanging);
  P.Event("OnChange", &V::OnChange);
  P.Event("OnDeletion", &V::OnDeletion);
}

TRENVIK_PUBLISHED(TdxDBLookupTreeView) {
  using L = TdxDBLookupTreeView;
  // In the lookup box the root value is passed straight to the drop-down, while the field names
  // are kept by the box itself.
  PublishTreeRecordFields(P);
  P.Property("AssignField", &L::AssignField, &L::SetAssignField);
  P.Property("CanSelectParents", &L::CanSelectParents, &L::SetCanSelectParents);
  P.Property("DataField", &L::DataField, &L::SetDataField);
  // The dataset being edited, held by the field link together with DataField and ReadOnly;
  // ListSource below is a separate link that supplies the records to choose from. Both may lead to
  // the same dataset, in which case the drop-down can work on a copy of the records.
  P.Property("DataSource", &L::DataSource, &L::SetDataSource);
  P.Property("DividedChar", &L::DividedChar, &L::SetDividedChar);
  // The default matches the box's initial value of 7 rows, and the setter puts the number through
  // RangedCount with a lower bound of 1.
  P.Property("DropDownRows", &L::DropDownRows, &L::SetDropDownRows).Default(7);
  P.Property("DropDownWidth", &L::DropDownWidth, &L::SetDropDownWidth).Default(0);
  P.Property("ListSource", &L::ListSource, &L::SetListSource);
  P.Property("Options", &L::Options, &L::SetOptions);
  P.Property("ReadOnly", &L::ReadOnly, &L::SetReadOnly).Default(false);
  P.Property("TextStyle", &L::TextStyle, &L::SetTextStyle);
  // This and the other TreeView properties are stored in the drop-down tree, not in the box.
  // Without a tree a write is lost, and this one reads as clNone.
  P.Property("TreeViewColor", &L::TreeViewColor, &L::SetTreeViewColor).Idents(IdentToColor, ColorToIdent);
  P.Property("TreeViewCursor", &L::TreeViewCursor, &L::SetTreeViewCursor);
  P.Property("TreeViewFont", &L::TreeViewFont, &L::SetTreeViewFont);
  P.Property("TreeViewHint", &L::TreeViewHint, &L::SetTreeViewHint);
  P.Property("TreeViewPopupMenu", &L::TreeViewPopupMenu, &L::SetTreeViewPopupMenu);
  P.Property("TreeViewShowHint", &L::TreeViewShowHint, &L::SetTreeViewShowHint);
  P.Property("TreeViewSortType", &L::TreeViewSortType, &L::SetTreeViewSortType);
  P.Property("TreeViewStateImages", &L::TreeViewStateImages, &L::SetTreeViewStateImages);
  P.Property("TreeViewImages", &L::TreeViewImages, &L::SetTreeViewImages);
  P.Property("TreeViewIndent", &L::TreeViewIndent, &L::SetTreeViewIndent);
  // Separate from ReadOnly above: this one reaches the drop-down tree, while ReadOnly belongs to
  // the link to the edited field.
  P.Property("TreeViewReadOnly", &L::TreeViewReadOnly, &L::SetTreeViewReadOnly);
  P.Property("TreeViewShowButtons", &L::TreeViewShowButtons, &L::SetTreeViewShowButtons);
  P.Property("TreeViewShowLines", &L::TreeViewShowLines, &L::SetTreeViewShowLines);
  P.Property("TreeViewShowRoot", &L::TreeViewShowRoot, &L::SetTreeViewShowRoot);
  P.Property("Text", &L::Text, &L::SetText);
  P.Event("OnCloseUp", &L::OnCloseUp);
  P.Event("OnDropDown", &L::OnDropDown);
  P.Event("OnEndDock", &L::OnEndDock);
  P.Event("OnStartDock", &L::OnStartDock);
  // These last two events live in the drop-down tree, so they need a getter and a setter where the
  // box's own events are plain members.
  P.Event("OnAddNewItem", &L::OnAddNewItem, &L::SetOnAddNewItem);
  P.Event("OnCustomDraw", &L::OnCustomDraw, &L::SetOnCustomDraw);
}
