//@ error Runtime 4:12 Identificador não declarado: 'Desconhecido'
var x: integer;
begin
  x := 1 + Desconhecido;
end.
