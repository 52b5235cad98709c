object MainForm: TMainForm
  Caption = 'Trenvik'
  object dxDBInspector1: TdxDBInspector
    Align = alBottom
    object dxDBInspector1LONGNAME: TdxInspectorDBMemoRow
      FieldName = 'LONGNAME'
    end
    object dxDBInspector1SHORTNAME: TdxInspectorDBMemoRow
      FieldName = 'SHORTNAME'
    end
  end
end
