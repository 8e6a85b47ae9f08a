object CleanForm: TForm
  Left = 0
  Top = 0
  Caption = 'Clean'
  ClientWidth = 300
  ClientHeight = 120
  Font.Name = 'Tahoma'
  Font.Size = 10
  PixelsPerInch = 96
  object NameLabel: TLabel
    Left = 8
    Top = 8
    Width = 200
    Height = 16
    Caption = 'Name'
  end
  object NameEdit: TEdit
    Left = 8
    Top = 30
    Width = 200
    Height = 21
  end
end
