object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object Calculator: TcxCustomCalculator
    Left = 0
    Top = 0
    Width = 5000
    Height = 5000
  end
end
