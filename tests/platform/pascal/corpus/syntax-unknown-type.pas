//@ error Syntax 2:8 Tipo não declarado: 'Numero'
var n: Numero;
begin
end.
