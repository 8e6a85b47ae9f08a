object OverlapForm: TForm
  Left = 0
  Top = 0
  Caption = 'Overlap'
  ClientWidth = 300
  ClientHeight = 100
  Font.Name = 'Tahoma'
  Font.Size = 10
  PixelsPerInch = 96
  object FirstEdit: TEdit
    Left = 10
    Top = 20
    Width = 86
    Height = 21
  end
  object SecondEdit: TEdit
    Left = 97
    Top = 20
    Width = 86
    Height = 21
  end
end
