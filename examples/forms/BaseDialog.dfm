object BaseDialog: TBaseDialog
  Left = 200
  Top = 150
  Caption = 'Dialog'
  ClientWidth = 320
  ClientHeight = 160
  PixelsPerInch = 96
  TextHeight = 13
  object HeaderPanel: TPanel
    Left = 0
    Top = 0
    Width = 320
    Height = 32
    Align = alTop
  end
  object ButtonPanel: TPanel
    Left = 0
    Top = 120
    Width = 320
    Height = 40
    Align = alBottom
    object OkButton: TButton
      Left = 150
      Top = 8
      Width = 75
      Height = 25
      Caption = 'OK'
    end
    object CancelButton: TButton
      Left = 233
      Top = 8
      Width = 75
      Height = 25
      Caption = 'Cancel'
    end
  end
end
