//@ error Syntax 5:3 ';' esperado mas encontrado 'y'
var x, y: integer;
begin
  x := 1
  y := 2;
end.
