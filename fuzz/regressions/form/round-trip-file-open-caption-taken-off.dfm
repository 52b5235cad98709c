object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object Actions: TActionList
    object OpenFile: TFileOpen
      Category = 'File'
      Caption = ''
      Hint = ''
    end
  end
end
