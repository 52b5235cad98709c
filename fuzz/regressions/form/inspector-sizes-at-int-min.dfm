object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object Insp: TdxDBInspector
    Left = -2147483648
    Top = -2147483648
    Width = -2147483648
    Height = -2147483648
    BandWidth = -2147483648
    DividerPos = -2147483648
    MaxRowTextLineCount = -2147483648
    MinBandWidth = -2147483648
    MinColumnWidth = -2147483648
    RowHeight = -2147483648
    object R1: TdxInspectorTextRow
      Caption = 'a'
      RowHeight = -2147483648
    end
    object R2: TdxInspectorTextPopupRow
      Caption = 'b'
      RowHeight = -2147483648
      PopupHeight = -2147483648
      PopupWidth = -2147483648
      PopupMinWidth = -2147483648
    end
    object R3: TdxInspectorTextMRURow
      Caption = 'c'
      MaxItemCount = -2147483648
      RowHeight = -2147483648
    end
  end
end
