//@ error Runtime 5:4 Índice fora dos limites: 4
var a: array[1..3] of integer;
begin
  a[1] := 1;
  a[4] := 2;
end.
