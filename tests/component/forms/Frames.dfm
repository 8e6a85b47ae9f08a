object FramesForm: TFramesForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Size = 9
  inline Frame1: TFrame
    Left = 10
    Top = 20
    Width = 200
    Height = 100
    object Edit1: TEdit
      Left = 30
      Top = 20
      Width = 75
      Height = 21
      ParentFont = False
      Font.Size = 12
    end
    object Label1: TLabel
      Left = 5
      Top = 7
      Width = 40
      Height = 13
    end
    object Shape1: TShape
      Left = 100
      Top = 60
      Width = 50
      Height = 16
    end
    object Timer1: TTimer
    end
  end
  inline Frame2: TFrame
    Left = 220
    Top = 20
    Width = 160
    Height = 100
    ParentFont = False
    Font.Size = 12
    object Edit2: TEdit
      Left = 30
      Top = 20
      Width = 75
      Height = 21
      ParentFont = False
      Font.Size = 12
    end
  end
  object Button1: TButton
    Left = 30
    Top = 200
    Width = 75
    Height = 25
    ParentFont = False
    Font.Size = 12
  end
  object Button2: TButton
    Left = 120
    Top = 200
    Width = 75
    Height = 25
  end
  object Timer2: TTimer
  end
  object Fitscaler1: TFitscaler
    NoResizeCtl = 'frame2;Button1'
    DesignFrmW = 400
    DesignFrmH = 300
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
