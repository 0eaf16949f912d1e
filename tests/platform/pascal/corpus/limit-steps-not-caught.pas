//@ limit steps=500
//@ error Limit 5:5 Limite de 500 passos excedido na rotina 'limit-steps-not-caught', linha 5
begin
  try
    repeat
    until False;
  except
    WriteLn('não pode pegar o limite');
  end;
end.
