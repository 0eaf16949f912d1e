//@ error Syntax 4:3 Construção não suportada: 'with'
var x: integer;
begin
  with x do x := 1;
end.
