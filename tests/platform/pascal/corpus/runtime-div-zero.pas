//@ error Runtime 5:10 Divisão por zero
var a, b: integer;
begin
  b := 0;
  a := 1 div b;
end.
