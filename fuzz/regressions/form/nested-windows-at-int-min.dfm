object MainForm: TMainForm
  Left = -2147483648
  Top = -2147483648
  Width = -2147483648
  Height = -2147483648
  ClientWidth = -2147483648
  ClientHeight = -2147483648
  Caption = 'Trenvik'
  object P1: TPanel
    Left = -2147483648
    Top = -2147483648
    Width = -2147483648
    Height = -2147483648
    object P2: TPanel
      Left = -2147483648
      Top = -2147483648
      Width = -2147483648
      Height = -2147483648
      object E1: TEdit
        Left = -2147483648
        Top = -2147483648
        Width = -2147483648
        Height = -2147483648
      end
    end
  end
end
