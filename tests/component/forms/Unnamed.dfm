object UnnamedForm: TUnnamedForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Size = 9
  object TButton
    Left = 30
    Top = 20
    Width = 75
    Height = 50
    ParentFont = False
    Font.Size = 12
  end
  object TButton
    Left = 200
    Top = 100
    Width = 64
    Height = 25
  end
  object Fitscaler1: TFitscaler
    DesignFrmW = 400
    DesignFrmH = 300
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
