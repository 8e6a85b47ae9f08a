inherited ConnectDialog: TConnectDialog
  Left = 240
  Top = 180
  Caption = 'Connect to server'
  ClientWidth = 360
  ClientHeight = 180
  Font.Color = clBlack
  Font.Name = 'Tahoma'
  Font.Size = 8
  PixelsPerInch = 96
  TextHeight = 13
  inherited HeaderPanel: TPanel
    Left = 0
    Top = 0
    Width = 360
    Height = 32
    Align = alTop
    Caption = 'Connection'
    TabOrder = 0
  end
  object HostLabel: TLabel [1]
    Left = 12
    Top = 48
    Width = 24
    Height = 13
    Caption = 'Host'
  end
  object HostEdit: TEdit [2]
    Left = 90
    Top = 44
    Width = 258
    Height = 21
    Text = 'localhost'
    TabOrder = 1
  end
  object PortLabel: TLabel [3]
    Left = 12
    Top = 80
    Width = 24
    Height = 13
    Caption = 'Port'
  end
  object PortEdit: TEdit [4]
    Left = 90
    Top = 76
    Width = 80
    Height = 21
    Text = '5432'
    TabOrder = 2
  end
  inherited ButtonPanel: TPanel
    Left = 0
    Top = 140
    Width = 360
    Height = 40
    Align = alBottom
    TabOrder = 3
    inherited OkButton: TButton
      Left = 190
      Top = 8
      Width = 75
      Height = 25
      Caption = 'Connect'
      Default = True
      TabOrder = 0
    end
    inherited CancelButton: TButton
      Left = 273
      Top = 8
      Width = 75
      Height = 25
      Caption = 'Cancel'
      Cancel = True
      TabOrder = 1
    end
  end
  object Fitscaler1: TFitscaler
    FormPos = rpDefault
    FormWidth = 0
    FormHeight = 0
    FormMaxWidth = 0
    FormMaxHeight = 0
    FormMinWidth = 0
    FormMinHeight = 0
    ResizeFont = True
    Enabled = True
    ValidTaskbar = True
    Left = 320
    Top = 40
    DesignFrmW = 360
    DesignFrmH = 180
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
