object CustomerForm: TCustomerForm
  Left = 200
  Top = 140
  Caption = 'Customer'
  BorderStyle = bsSingle
  ClientWidth = 420
  ClientHeight = 330
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Charset = DEFAULT_CHARSET
  PixelsPerInch = 96
  TextHeight = 13
  object NameLabel: TLabel
    Left = 12
    Top = 14
    Width = 28
    Height = 13
    Caption = 'Name'
  end
  object NameEdit: TEdit
    Left = 80
    Top = 10
    Width = 328
    Height = 21
    Text = 'Ada Example'
    TabOrder = 0
  end
  inline HomeAddress: TAddressFrame
    Left = 8
    Top = 44
    Width = 404
    Height = 112
    TabOrder = 1
    object HomeBox: TGroupBox
      Left = 0
      Top = 0
      Width = 404
      Height = 112
      Align = alClient
      Caption = 'Home address'
      TabOrder = 0
      object StreetEdit: TEdit
        Left = 12
        Top = 22
        Width = 380
        Height = 21
        Text = '1 Main Street'
        TabOrder = 0
      end
      object TownEdit: TEdit
        Left = 12
        Top = 52
        Width = 240
        Height = 21
        Text = 'Springfield'
        TabOrder = 1
      end
      object CountryCombo: TComboBox
        Left = 260
        Top = 52
        Width = 132
        Height = 21
        Text = 'Norway'
        Items.Strings = (
          'Norway'
          'Portugal'
          'Japan')
        Style = csDropDownList
        TabOrder = 2
      end
    end
  end
  inline WorkAddress: TAddressFrame
    Left = 8
    Top = 164
    Width = 404
    Height = 112
    TabOrder = 2
    object HomeBox: TGroupBox
      Left = 0
      Top = 0
      Width = 404
      Height = 112
      Align = alClient
      Caption = 'Work address'
      TabOrder = 0
      object StreetEdit: TEdit
        Left = 12
        Top = 22
        Width = 380
        Height = 21
        Text = '42 Harbour Road'
        TabOrder = 0
      end
      object TownEdit: TEdit
        Left = 12
        Top = 52
        Width = 240
        Height = 21
        Text = 'Portsmouth'
        TabOrder = 1
      end
      object CountryCombo: TComboBox
        Left = 260
        Top = 52
        Width = 132
        Height = 21
        Text = 'Portugal'
        Items.Strings = (
          'Norway'
          'Portugal'
          'Japan')
        Style = csDropDownList
        TabOrder = 2
      end
    end
  end
  object SaveButton: TBitBtn
    Left = 246
    Top = 292
    Width = 80
    Height = 26
    Caption = 'Save'
    Kind = bkOK
    NumGlyphs = 2
    TabOrder = 3
  end
  object CloseButton: TBitBtn
    Left = 332
    Top = 292
    Width = 80
    Height = 26
    Caption = 'Close'
    Kind = bkCancel
    NumGlyphs = 2
    TabOrder = 4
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
    Left = 380
    Top = 296
    DesignFrmW = 420
    DesignFrmH = 330
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
