object ReportForm: TReportForm
  Left = 40
  Top = 40
  Caption = 'Monthly report'
  ClientWidth = 640
  ClientHeight = 400
  WindowState = wsMaximized
  Font.Size = 10
  object TitleLabel: TLabel
    Left = 16
    Top = 12
    Width = 300
    Height = 24
    Caption = 'Sales by region'
    Font.Size = 14
  end
  object ReportMemo: TMemo
    Left = 16
    Top = 48
    Width = 608
    Height = 296
    Text = 'North 1200, South 950, East 1410, West 870'
  end
  object CloseButton: TButton
    Left = 549
    Top = 356
    Width = 75
    Height = 28
    Caption = 'Close'
  end
  object Fitscaler1: TFitscaler
    FormMaxWidth = 1200
    FormMaxHeight = 800
    FormMinWidth = 400
    FormMinHeight = 300
    DesignFrmW = 640
    DesignFrmH = 400
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
