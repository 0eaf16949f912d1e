//@ limit depth=50
//@ error Limit 5:13 Limite de 50 chamadas aninhadas excedido na rotina 'Infinita', linha 5
function Infinita(n: integer): integer;
begin
  Result := Infinita(n + 1);
end;
begin
  Infinita(0);
end.
