//@ limit steps=1000
//@ error Limit 5:3 Limite de 1000 passos excedido na rotina 'AoClicar', linha 5
procedure AoClicar;
begin
  while True do;
end;
begin
  AoClicar;
end.
