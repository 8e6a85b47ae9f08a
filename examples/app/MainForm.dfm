object MainForm: TMainForm
  Left = 100
  Top = 80
  Caption = 'Fitscaler example'
  ClientWidth = 480
  ClientHeight = 320
  Font.Size = 9
  object NameLabel: TLabel
    Left = 16
    Top = 20
    Width = 80
    Height = 20
    Caption = 'Customer'
  end
  object NameEdit: TEdit
    Left = 104
    Top = 16
    Width = 360
    Height = 24
    Text = 'Northwind Traders'
  end
  object NotesMemo: TMemo
    Left = 16
    Top = 56
    Width = 448
    Height = 200
    Text = 'Drag a border: the controls keep their places.'
  end
  object OkButton: TButton
    Left = 288
    Top = 272
    Width = 80
    Height = 32
    Caption = 'OK'
  end
  object CancelButton: TButton
    Left = 384
    Top = 272
    Width = 80
    Height = 32
    Caption = 'Cancel'
  end
  object Fitscaler1: TFitscaler
    MonitorAware = True
    FormPos = rpMiddleCenter
    FormMinWidth = 320
    FormMinHeight = 240
    OnExitResize = Fitscaler1ExitResize
    DesignFrmW = 480
    DesignFrmH = 320
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
