//@ value String fim
//> conversão: 'abc' não é um valor inteiro válido
//> classe: EConvertError
//> genérico: Divisão por zero
//> minha: Valor inválido: 7
//> de novo: interno
//> else: Índice fora dos limites: 5
var n: integer; a: array[1..3] of integer;
begin
  try
    n := StrToInt('abc');
    WriteLn('não chega');
  except
    on E: EConvertError do
    begin
      WriteLn('conversão: ' + E.Message);
      WriteLn('classe: ' + E.ClassName);
    end;
  end;
  try
    n := 0;
    n := 10 div n;
  except
    on E: Exception do WriteLn('genérico: ' + E.Message);
  end;
  try
    raise Exception.CreateFmt('Valor inválido: %d', [7]);
  except
    on E: Exception do WriteLn('minha: ' + E.Message);
  end;
  try
    try
      raise Exception.Create('interno');
    except
      raise;
    end;
  except
    on E: Exception do WriteLn('de novo: ' + E.Message);
  end;
  try
    n := 5;
    a[n] := 1;
  except
    on E: EConvertError do WriteLn('não é conversão');
  else
    WriteLn('else: Índice fora dos limites: 5');
  end;
  Result := 'fim';
end.
