object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object CoolBarX: TCoolBar
    Left = 0
    Top = 0
    Width = 2147483647
    Height = 2147483647
    Bands = <
      item
        MinHeight = 2147483647
        MinWidth = 2147483647
        Width = 2147483647
        Break = False
      end
      item
        MinHeight = 2147483647
        MinWidth = 2147483647
        Width = 2147483647
        Break = False
      end
      item
        MinHeight = 2147483647
        Width = 2147483647
      end>
  end
end
