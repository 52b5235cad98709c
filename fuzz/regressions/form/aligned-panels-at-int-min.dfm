object MainForm: TMainForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Trenvik'
  object P1: TPanel
    Left = -2147483648
    Top = -2147483648
    Width = -2147483648
    Height = -2147483648
    Align = alTop
    object P11: TPanel
      Left = -2147483648
      Top = -2147483648
      Width = -2147483648
      Height = -2147483648
      Align = alLeft
    end
    object P12: TPanel
      Left = -2147483648
      Top = -2147483648
      Width = -2147483648
      Height = -2147483648
      Align = alRight
    end
  end
  object P2: TPanel
    Left = -2147483648
    Top = -2147483648
    Width = -2147483648
    Height = -2147483648
    Align = alTop
  end
  object P3: TPanel
    Left = -2147483648
    Top = -2147483648
    Width = -2147483648
    Height = -2147483648
    Align = alBottom
  end
  object P4: TPanel
    Left = -2147483648
    Top = -2147483648
    Width = -2147483648
    Height = -2147483648
    Anchors = [akLeft, akTop, akRight, akBottom]
  end
end
