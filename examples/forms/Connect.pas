unit Connect;

{ The connection dialog: the base dialog's header and buttons, with a host and a port. }

interface

uses
  BaseDialog;

type
  TConnectDialog = class(TBaseDialog)
  end;

implementation

{$R *.dfm}

end.
