object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object ToolBarX: TToolBar
    Left = -2147483648
    Top = -2147483648
    Width = -2147483648
    Height = -2147483648
    ButtonWidth = -2147483648
    ButtonHeight = -2147483648
    Indent = -2147483648
    object B1: TToolButton
      Left = -2147483648
      Top = -2147483648
      Width = -2147483648
      Height = -2147483648
      Caption = 'a'
    end
    object B2: TToolButton
      Left = -2147483648
      Top = -2147483648
      Width = -2147483648
      Height = -2147483648
      Style = tbsSeparator
    end
    object B3: TToolButton
      Left = -2147483648
      Top = -2147483648
      Width = -2147483648
      Height = -2147483648
      Wrap = True
    end
  end
end
