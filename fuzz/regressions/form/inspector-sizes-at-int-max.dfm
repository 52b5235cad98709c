object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object Insp: TdxDBInspector
    Left = 2147483647
    Top = 2147483647
    Width = 2147483647
    Height = 2147483647
    BandWidth = 2147483647
    DividerPos = 2147483647
    MaxRowTextLineCount = 2147483647
    MinBandWidth = 2147483647
    MinColumnWidth = 2147483647
    RowHeight = 2147483647
    object R1: TdxInspectorTextRow
      Caption = 'a'
      RowHeight = 2147483647
    end
    object R2: TdxInspectorTextPopupRow
      Caption = 'b'
      RowHeight = 2147483647
      PopupHeight = 2147483647
      PopupWidth = 2147483647
      PopupMinWidth = 2147483647
    end
    object R3: TdxInspectorTextMRURow
      Caption = 'c'
      MaxItemCount = 2147483647
      RowHeight = 2147483647
    end
  end
end
