//@ value Integer 2
//> corpo
//> finally 1
//> finally 2
//> laço 1
//> finally do laço
//> finally na exceção
//> pego: falhou
function Sair: integer;
begin
  Result := 1;
  try
    WriteLn('corpo');
    Exit;
  finally
    WriteLn('finally 1');
  end;
  Result := 99;
end;
var i: integer;
begin
  Result := Sair;
  try
    Result := Result + 1;
  finally
    WriteLn('finally 2');
  end;
  for i := 1 to 3 do
  begin
    try
      WriteLn('laço ' + IntToStr(i));
      break;
    finally
      WriteLn('finally do laço');
    end;
  end;
  try
    try
      raise Exception.Create('falhou');
    finally
      WriteLn('finally na exceção');
    end;
  except
    on E: Exception do WriteLn('pego: ' + E.Message);
  end;
end.
