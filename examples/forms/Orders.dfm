object OrderForm: TOrderForm
  Left = 200
  Top = 120
  Caption = 'New order'
  ClientWidth = 480
  ClientHeight = 320
  Font.Size = 9
  object HeaderPanel: TPanel
    Left = 0
    Top = 0
    Width = 480
    Height = 48
    Caption = 'Order entry'
    Font.Size = 12
  end
  object CustomerLabel: TLabel
    Left = 16
    Top = 64
    Width = 88
    Height = 16
    Caption = 'Customer'
  end
  object CustomerEdit: TEdit
    Left = 112
    Top = 60
    Width = 352
    Height = 24
    Font.Size = 10
    Text = 'Harbour Supplies'
  end
  object QuantityLabel: TLabel
    Left = 16
    Top = 96
    Width = 88
    Height = 16
    Caption = 'Quantity'
  end
  object QuantityEdit: TEdit
    Left = 112
    Top = 92
    Width = 96
    Height = 24
    Text = '12'
  end
  inline AddressFrame: TFrame
    Left = 16
    Top = 128
    Width = 448
    Height = 104
    object StreetLabel: TLabel
      Left = 0
      Top = 8
      Width = 88
      Height = 16
      Caption = 'Street'
    end
    object StreetEdit: TEdit
      Left = 96
      Top = 4
      Width = 352
      Height = 24
    end
    object CityLabel: TLabel
      Left = 0
      Top = 40
      Width = 88
      Height = 16
      Caption = 'City'
    end
    object CityEdit: TEdit
      Left = 96
      Top = 36
      Width = 200
      Height = 24
    end
  end
  object LogoShape: TShape
    Left = 424
    Top = 92
    Width = 40
    Height = 28
  end
  object ButtonPanel: TPanel
    Left = 0
    Top = 264
    Width = 480
    Height = 56
    object OkButton: TButton
      Left = 288
      Top = 14
      Width = 80
      Height = 28
      Caption = 'OK'
    end
    object CancelButton: TButton
      Left = 384
      Top = 14
      Width = 80
      Height = 28
      Caption = 'Cancel'
    end
  end
  object Fitscaler1: TFitscaler
    FormPos = rpMiddleCenter
    NoResizeCtl = 'LogoShape'
    NoResizeFntCtl = 'CustomerEdit'
    DesignFrmW = 480
    DesignFrmH = 320
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
