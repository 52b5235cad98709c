object BarsDemoChildForm: TdxBarsDemoChildForm
  Left = 20
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Card'
  FormStyle = fsMDIChild
  Color = clBtnFace
  OnClose = FormClose
  object BarManager: TdxBarManager
    Scaled = False
    Font.Height = -16
    Font.Name = 'Trenvik Fixed Test'
    Bars = <
      item
        Caption = 'Card Menu'
        DockingStyle = dsTop
        IsMainMenu = True
        ItemLinks = <
          item
            Item = sbRecord
          end
          item
            Item = btnPrint
          end>
        Name = 'Card Menu'
        Visible = True
        WholeRow = True
      end>
    Categories.Strings = (
      'Default')
    UseSystemFont = False
    object sbRecord: TdxBarSubItem
      Caption = '&Record'
      Category = 0
      ItemLinks = <
        item
          Item = btnPost
        end
        item
          Item = btnCancel
        end>
    end
    object btnPrint: TdxBarButton
      Caption = '&Print'
      Category = 0
      OnClick = ItemClick
    end
    object btnPost: TdxBarButton
      Caption = 'P&ost'
      Category = 0
      OnClick = ItemClick
    end
    object btnCancel: TdxBarButton
      Caption = '&Cancel'
      Category = 0
      OnClick = ItemClick
    end
  end
end
