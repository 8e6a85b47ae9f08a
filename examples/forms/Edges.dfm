object EdgesForm: TForm
  Left = 100
  Top = 100
  Caption = 'Edges'
  BorderStyle = bsSizeable
  ClientWidth = 200
  ClientHeight = 100
  object Fitscaler1: TFitscaler
    DesignFrmW = 200
    DesignFrmH = 100
    DesignDpiW = 96
    DesignDpiH = 96
  end
  object Strip: TPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 20
    Caption = 'Strip'
  end
  object Tag: TLabel
    Left = -4
    Top = 40
    Width = 60
    Height = 16
    Caption = 'Tag'
  end
end
