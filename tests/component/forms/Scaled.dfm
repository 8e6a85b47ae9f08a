object ScaledForm: TScaledForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Size = 9
  object Panel1: TPanel
    Left = 30
    Top = 20
    Width = 75
    Height = 50
    ParentFont = False
    Font.Size = 12
    object Label1: TLabel
      Left = 5
      Top = 7
      Width = 40
      Height = 13
    end
  end
  object Button1: TButton
    Left = -10
    Top = 100
    Width = 64
    Height = 25
  end
  object Shape1: TShape
    Left = 200
    Top = 10
    Width = 50
    Height = 50
  end
  object Fitscaler1: TFitscaler
    DesignFrmW = 400
    DesignFrmH = 300
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
