object GalleryBase: TGalleryBase
  Left = 0
  Top = 0
  Caption = 'Gallery base'
  ClientWidth = 400
  ClientHeight = 300
  PixelsPerInch = 96
  TextHeight = 13
  object TitleLabel: TLabel
    Left = 8
    Top = 8
    Width = 384
    Height = 16
    Caption = 'Title'
  end
end
