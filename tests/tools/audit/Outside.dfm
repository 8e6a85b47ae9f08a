object OutsideForm: TForm
  Left = 0
  Top = 0
  Caption = 'Outside'
  ClientWidth = 300
  ClientHeight = 120
  Font.Name = 'Tahoma'
  Font.Size = 10
  PixelsPerInch = 96
  object ButtonPanel: TPanel
    Left = 132
    Top = 70
    Width = 160
    Height = 41
    object OkButton: TButton
      Left = 81
      Top = 8
      Width = 79
      Height = 25
      Caption = 'OK'
    end
  end
end
