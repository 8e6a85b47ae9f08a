object WorkspaceForm: TWorkspaceForm
  Left = 160
  Top = 120
  Caption = 'Workspace'
  ClientWidth = 640
  ClientHeight = 420
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Charset = DEFAULT_CHARSET
  PixelsPerInch = 96
  TextHeight = 13
  Color = clBtnFace
  OldCreateOrder = False
  Position = poScreenCenter
  object ToolPanel: TPanel
    Left = 0
    Top = 0
    Width = 640
    Height = 36
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object NewButton: TSpeedButton
      Left = 6
      Top = 6
      Width = 70
      Height = 24
      Caption = 'New'
      Flat = True
    end
    object OpenButton: TSpeedButton
      Left = 80
      Top = 6
      Width = 70
      Height = 24
      Caption = 'Open'
      Flat = True
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 401
    Width = 640
    Height = 19
    Panels = <
      item
        Text = 'Ready'
        Width = 200
      end
      item
        Width = 50
      end>
  end
  object ButtonPanel: TPanel
    Left = 0
    Top = 361
    Width = 640
    Height = 40
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 2
    object OkButton: TButton
      Left = 466
      Top = 8
      Width = 80
      Height = 25
      Caption = 'OK'
      Default = True
      ModalResult = 1
      TabOrder = 0
    end
    object CancelButton: TButton
      Left = 552
      Top = 8
      Width = 80
      Height = 25
      Caption = 'Cancel'
      Cancel = True
      ModalResult = 2
      TabOrder = 1
    end
  end
  object FolderTree: TTreeView
    Left = 0
    Top = 36
    Width = 160
    Height = 325
    Align = alLeft
    Indent = 19
    TabOrder = 3
  end
  object Splitter1: TSplitter
    Left = 160
    Top = 36
    Width = 4
    Height = 325
  end
  object Pages: TPageControl
    Left = 164
    Top = 36
    Width = 476
    Height = 325
    Align = alClient
    ActivePage = GeneralSheet
    TabOrder = 4
    object GeneralSheet: TTabSheet
      Caption = 'General'
      object TitleLabel: TLabel
        Left = 12
        Top = 16
        Width = 24
        Height = 13
        Caption = 'Title'
      end
      object TitleEdit: TEdit
        Left = 80
        Top = 12
        Width = 300
        Height = 21
        Text = 'Quarterly report'
        TabOrder = 0
      end
      object KindGroup: TRadioGroup
        Left = 12
        Top = 48
        Width = 368
        Height = 81
        Caption = 'Kind'
        Items.Strings = (
          'Draft'
          'Final'
          'Archived')
        ItemIndex = 0
        TabOrder = 1
      end
      object NotesMemo: TMemo
        Left = 12
        Top = 140
        Width = 368
        Height = 120
        Lines.Strings = (
          'First line'
          'Second line')
        ScrollBars = ssVertical
        TabOrder = 2
      end
    end
    object DetailsSheet: TTabSheet
      Caption = 'Details'
      ImageIndex = 1
      object Grid: TStringGrid
        Left = 0
        Top = 0
        Width = 476
        Height = 304
        Align = alClient
        ColCount = 4
        DefaultRowHeight = 20
        FixedCols = 0
        RowCount = 8
        Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing]
        TabOrder = 0
      end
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
    Left = 600
    Top = 8
    DesignFrmW = 640
    DesignFrmH = 420
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
