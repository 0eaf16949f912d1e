//@ limit string=1000
//@ error Limit 7:12 Limite de tamanho excedido (1000 caracteres) na rotina 'limit-string', linha 7
var s: string;
begin
  s := 'ab';
  while True do
    s := s + s;
end.
