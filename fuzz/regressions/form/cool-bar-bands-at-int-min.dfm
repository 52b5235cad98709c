object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object CoolBarX: TCoolBar
    Left = 0
    Top = 0
    Width = -2147483648
    Height = -2147483648
    Bands = <
      item
        MinHeight = -2147483648
        MinWidth = -2147483648
        Width = -2147483648
        Break = False
      end
      item
        MinHeight = -2147483648
        MinWidth = -2147483648
        Width = -2147483648
        Break = False
      end
      item
        MinHeight = -2147483648
        Width = -2147483648
      end>
  end
end
