// The style slots of a table item (its cells) and of a table view's column (its header and footer
// cell besides); each falls back on the view's parameters for the same element.
#pragma once

#include "cx/grid/cxGridTableViewPartStyles.h"

class TcxGridColumn;

enum { isContent = 0, isCustomItemLast = isContent };
enum { isFooter = isCustomItemLast + 1, isHeader, isColumnLast = isHeader };

class TcxCustomGridTableItemStyles : public TcxCustomGridStyles {
  TRENVIK_CLASS(TcxCustomGridTableItemStyles, TcxCustomGridStyles);

 public:
  explicit TcxCustomGridTableItemStyles(TPersistent* AOwner) : TcxCustomGridStyles(AOwner) {}

  TcxCustomGridTableItem* Item() const;
  TcxCustomGridView* GetGridView() const override;
  TcxStyle* Content() { return GetValue(isContent); }
  void SetContent(TcxStyle* Value) { SetStyle(isContent, Value); }
  TcxGridGetCellStyleEvent OnGetContentStyle;
  void SetOnGetContentStyle(TcxGridGetCellStyleEvent Value) {
    SetStyleEvent(OnGetContentStyle, std::move(Value), isContent);
  }

  // The handler's style (asked only for a record), then Content, then the view's content parameters
  // for the record and this item.
  void GetContentParams(TcxCustomGridRecord* ARecord, TcxStyleParams& AParams);
  void GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) override;
  void Assign(TPersistent* Source) override;

 protected:
  TcxCustomGridTableView* TableView() const;
};

class TcxGridColumnStyles : public TcxCustomGridTableItemStyles {
  TRENVIK_CLASS(TcxGridColumnStyles, TcxCustomGridTableItemStyles);

 public:
  using TcxCustomGridTableItemStyles::TcxCustomGridTableItemStyles;

  TcxStyle* Footer() { return GetValue(isFooter); }
  void SetFooter(TcxStyle* Value) { SetStyle(isFooter, Value); }
  TcxStyle* Header() { return GetValue(isHeader); }
  void SetHeader(TcxStyle* Value) { SetStyle(isHeader, Value); }
  TcxGridGetCellStyleEvent OnGetFooterStyle;
  TcxGridGetHeaderStyleEvent OnGetHeaderStyle;
  void SetOnGetFooterStyle(TcxGridGetCellStyleEvent Value) {
    SetStyleEvent(OnGetFooterStyle, std::move(Value), isFooter);
  }
  void SetOnGetHeaderStyle(TcxGridGetHeaderStyleEvent Value) {
    SetStyleEvent(OnGetHeaderStyle, std::move(Value), isHeader);
  }

  // ARecord is the group row of a group footer, nil for the view's footer.
  void GetFooterParams(TcxCustomGridRecord* ARecord, TcxStyleParams& AParams);
  void GetHeaderParams(TcxStyleParams& AParams);
  void GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) override;
  void Assign(TPersistent* Source) override;

 private:
  TcxGridColumn* Column() const;
  TcxGridTableViewStyles* ViewStyles() const;
};
