object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object LongTimer: TTimer
    Enabled = False
    Interval = -1
  end
end
