object SettingsDialog: TSettingsDialog
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'Settings'
  ClientWidth = 360
  ClientHeight = 200
  Font.Size = 9
  object NameLabel: TLabel
    Left = 12
    Top = 16
    Width = 80
    Height = 16
    Caption = 'User name'
  end
  object NameEdit: TEdit
    Left = 100
    Top = 12
    Width = 244
    Height = 24
    Text = 'guest'
  end
  object RememberBox: TCheckBox
    Left = 100
    Top = 48
    Width = 200
    Height = 20
    Caption = 'Remember me'
  end
  object DividerBevel: TBevel
    Left = 12
    Top = 140
    Width = 336
    Height = 2
  end
  object OkButton: TButton
    Left = 188
    Top = 156
    Width = 75
    Height = 28
    Caption = 'OK'
  end
  object CancelButton: TButton
    Left = 273
    Top = 156
    Width = 75
    Height = 28
    Caption = 'Cancel'
  end
  object Fitscaler1: TFitscaler
    FormPos = rpTopRight
    FormMinWidth = 380
    FormMinHeight = 240
    DesignFrmW = 360
    DesignFrmH = 200
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
