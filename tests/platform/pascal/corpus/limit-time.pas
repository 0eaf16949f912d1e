//@ limit millis=50 every=64
//@ error Limit 6:5 Tempo limite de 50 ms excedido na rotina 'limit-time', linha 6
var s: string;
begin
  while True do
    s := FormatDateTime('hh:nn:ss', Now);
end.
