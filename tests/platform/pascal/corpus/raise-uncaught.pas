//@ error Raised 6:5 Valor inválido
procedure Validar(v: integer);
begin
  if v < 0 then
  begin
    raise Exception.Create('Valor inválido');
  end;
end;
begin
  Validar(1);
  Validar(-1);
end.
