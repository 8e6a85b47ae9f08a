object EditorForm: TEditorForm
  Left = 120
  Top = 90
  Caption = 'Editor'
  ClientWidth = 560
  ClientHeight = 380
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Segoe UI'
  Font.Charset = DEFAULT_CHARSET
  PixelsPerInch = 96
  TextHeight = 15
  Color = clBtnFace
  Menu = MainMenu1
  OnCreate = FormCreate
  object Memo1: TMemo
    Left = 0
    Top = 0
    Width = 560
    Height = 358
    Align = alClient
    Lines.Strings = (
      'Type here.')
    PopupMenu = EditPopup
    ScrollBars = ssBoth
    TabOrder = 0
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 358
    Width = 560
    Height = 22
    SimplePanel = True
    SimpleText = 'Line 1'
  end
  object MainMenu1: TMainMenu
    Images = Icons
    Left = 24
    Top = 24
    object FileMenu: TMenuItem
      Caption = '&File'
      object OpenItem: TMenuItem
        Caption = '&Open...'
        ShortCut = 16463
        OnClick = OpenItemClick
      end
      object SaveItem: TMenuItem
        Action = SaveAction
      end
      object Separator1: TMenuItem
        Caption = '-'
      end
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        OnClick = ExitItemClick
      end
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
      object AboutItem: TMenuItem
        Caption = '&About'
      end
    end
  end
  object EditPopup: TPopupMenu
    Left = 80
    Top = 24
    object CutItem: TMenuItem
      Caption = 'Cu&t'
      ShortCut = 16472
    end
    object PasteItem: TMenuItem
      Caption = '&Paste'
      ShortCut = 16470
    end
  end
  object Actions: TActionList
    Images = Icons
    Left = 136
    Top = 24
    object SaveAction: TAction
      Caption = '&Save'
      Category = 'File'
      ImageIndex = 0
      ShortCut = 16467
      OnExecute = SaveActionExecute
    end
  end
  object Icons: TImageList
    Bitmap = {
      494C010101000400040010001000FFFFFFFFFF10FFFFFFFFFFFFFFFF424D3600
      0000000000360000002800000040000000100000000100200000000000001000
      0000000000000000000000000000000000}
    Left = 192
    Top = 24
  end
  object OpenDialog1: TOpenDialog
    DefaultExt = 'txt'
    Filter = 'Text files (*.txt)|*.txt|All files (*.*)|*.*'
    Left = 248
    Top = 24
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'txt'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Left = 304
    Top = 24
  end
  object AutoSave: TTimer
    Interval = 30000
    OnTimer = AutoSaveTimer
    Left = 360
    Top = 24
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
    Left = 416
    Top = 24
    DesignFrmW = 560
    DesignFrmH = 380
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
