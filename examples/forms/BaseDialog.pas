unit BaseDialog;

{ The dialog every dialog of the program starts from: a header and two buttons. }

interface

uses
  Forms;

type
  TBaseDialog = class(TForm)
  end;

implementation

{$R *.dfm}

end.
