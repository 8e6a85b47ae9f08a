object Designed144Form: TForm
  Left = 0
  Top = 0
  Caption = 'Designed at 144 dpi'
  ClientWidth = 450
  ClientHeight = 150
  Font.Name = 'Tahoma'
  Font.Size = 8
  PixelsPerInch = 96
  object CustomerLabel: TLabel
    Left = 12
    Top = 12
    Width = 110
    Height = 20
    Caption = 'Customer name:'
  end
  object Fitscaler1: TFitscaler
    DesignFrmW = 450
    DesignFrmH = 150
    DesignDpiW = 144
    DesignDpiH = 144
  end
end
