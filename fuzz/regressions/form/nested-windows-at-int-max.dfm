object MainForm: TMainForm
  Left = 2147483647
  Top = 2147483647
  Width = 2147483647
  Height = 2147483647
  ClientWidth = 2147483647
  ClientHeight = 2147483647
  Caption = 'Trenvik'
  object P1: TPanel
    Left = 2147483647
    Top = 2147483647
    Width = 2147483647
    Height = 2147483647
    object P2: TPanel
      Left = 2147483647
      Top = 2147483647
      Width = 2147483647
      Height = 2147483647
      object E1: TEdit
        Left = 2147483647
        Top = 2147483647
        Width = 2147483647
        Height = 2147483647
      end
    end
  end
end
