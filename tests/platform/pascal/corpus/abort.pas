//@ error Abort 7:5 Operação abortada
//> pego: EAbort
procedure Cancelar;
begin
  if True then
  begin
    Abort;
  end;
end;
begin
  try
    Cancelar;
  except
    on E: EAbort do WriteLn('pego: ' + E.ClassName);
  end;
  Cancelar;
end.
