object CutLabelForm: TForm
  Left = 0
  Top = 0
  Caption = 'Cut label'
  ClientWidth = 300
  ClientHeight = 100
  Font.Name = 'Tahoma'
  Font.Size = 8
  PixelsPerInch = 96
  object CustomerLabel: TLabel
    Left = 8
    Top = 8
    Width = 79
    Height = 13
    Caption = 'Customer name:'
  end
  object Fitscaler1: TFitscaler
  end
end
