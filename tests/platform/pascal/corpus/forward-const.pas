//@ value String par ímpar 12 Olá
const
  Base = 4;
  Dobro = Base * 2 + 0;
  Saudacao: string = 'Olá';
function EhPar(n: integer): boolean; forward;
function EhImpar(n: integer): boolean;
begin
  if n = 0 then Result := False else Result := EhPar(n - 1);
end;
function EhPar(n: integer): boolean;
begin
  if n = 0 then Result := True else Result := EhImpar(n - 1);
end;
var r: string;
begin
  if EhPar(10) then r := 'par' else r := 'ímpar';
  if EhImpar(10) then r := r + ' par' else r := r + ' ímpar';
  Result := r + ' ' + IntToStr(Dobro + Base) + ' ' + Saudacao;
end.
