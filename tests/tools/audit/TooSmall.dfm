object TooSmallForm: TForm
  Left = 0
  Top = 0
  Caption = 'Too small'
  ClientWidth = 300
  ClientHeight = 100
  Font.Name = 'Tahoma'
  Font.Size = 10
  PixelsPerInch = 96
  object NoteLabel: TLabel
    Left = 8
    Top = 8
    Width = 280
    Height = 13
    Caption = 'Note'
    Font.Name = 'Tahoma'
    Font.Size = 8
    ParentFont = False
  end
end
