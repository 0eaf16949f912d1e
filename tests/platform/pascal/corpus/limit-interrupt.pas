//@ limit every=100 interrupt=3
//@ error Limit 6:5 Execução interrompida pelo usuário na rotina 'limit-interrupt', linha 6
var i: integer;
begin
  for i := 1 to 100000000 do
    i := i;
end.
