inherited GalleryForm: TGalleryForm
  Left = -4
  Top = 60
  Caption = 'Gallery'
  ClientWidth = 520
  ClientHeight = 360
  Font.Color = clMaroon
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = [fsBold, fsItalic]
  Font.Charset = DEFAULT_CHARSET
  PixelsPerInch = 96
  TextHeight = 13
  Color = $00F0E8E0
  BorderIcons = [biSystemMenu, biMinimize]
  Position = poDesigned
  DesignSize = (
    520
    360)
  inherited TitleLabel: TLabel [0]
    Left = 8
    Top = 8
    Width = 504
    Height = 16
    Anchors = [akLeft, akTop, akRight]
    Caption = 'A caption long enough to be continued ' +
      'on a second line'
    Hint = 'Tab'#9'separated'#13#10'second line'
    ShowHint = True
  end
  object Picture: TImage
    Left = 8
    Top = 32
    Width = 64
    Height = 64
    Picture.Data = {
      07544269746D617036010000424D360100000000000036000000280000000800
      0000080000000100180000000000000100000000000000000000000000000000
      000000}
    Stretch = True
  end
  object ColourGroup: TRadioGroup
    Left = 84
    Top = 32
    Width = 200
    Height = 96
    Caption = 'Colour'
    Items.Strings = (
      'Red'
      'Green'
      'Blue')
    ItemIndex = 1
    Constraints.MinWidth = +120
    Margins.Left = 4
  end
  object Grid: TGridPanel
    Left = 296
    Top = 32
    Width = 216
    Height = 96
    ColumnCollection = <
      item
        Value = 50.000000000000000000
      end
      item
        SizeStyle = ssAuto
        Value = 1.5E2
      end>
    ControlCollection = <>
    RowCollection = <
      item
        Value = 100.000000000000000000
      end>
    object CellButton: TButton
      Left = 8
      Top = 8
      Width = 96
      Height = 25
      Caption = 'Cell'
      Font.Color = clRed
      Font.Height = -13
      Font.Name = 'Segoe UI'
      Font.Style = [fsBold, fsItalic]
      ParentFont = False
      PopupMenu = nil
      TabOrder = 0
    end
  end
  inline Footer: TFooterFrame
    Left = 8
    Top = 300
    Width = 504
    Height = 52
    Anchors = [akLeft, akRight, akBottom]
    TabOrder = 2
    inherited FooterLabel: TLabel
      Left = 8
      Top = 16
      Width = 300
      Height = 13
      Caption = 'Footer text'
      FocusControl = Footer.FooterEdit
    end
    object FooterEdit: TEdit
      Left = 320
      Top = 12
      Width = 176
      Height = 21
      Text = 'It''s here'
      TabOrder = 0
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
    Left = 480
    Top = 140
    DesignFrmW = 520
    DesignFrmH = 360
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
