object DesignerForm: TDesignerForm
  ClientWidth = 800
  ClientHeight = 600
  Font.Size = 9
  object Button1: TButton
    Left = 30
    Top = 20
    Width = 75
    Height = 25
  end
  object Fitscaler1: TFitscaler
  end
end
