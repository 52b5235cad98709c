object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object ToolBarX: TToolBar
    Left = 2147483647
    Top = 2147483647
    Width = 2147483647
    Height = 2147483647
    ButtonWidth = 2147483647
    ButtonHeight = 2147483647
    Indent = 2147483647
    object B1: TToolButton
      Left = 2147483647
      Top = 2147483647
      Width = 2147483647
      Height = 2147483647
      Caption = 'a'
    end
    object B2: TToolButton
      Left = 2147483647
      Top = 2147483647
      Width = 2147483647
      Height = 2147483647
      Style = tbsSeparator
    end
    object B3: TToolButton
      Left = 2147483647
      Top = 2147483647
      Width = 2147483647
      Height = 2147483647
      Wrap = True
    end
  end
end
