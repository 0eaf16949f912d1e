//@ error Runtime 6:3 'abc' não é um valor inteiro válido
var n: integer; d: double; s: string;
begin
  d := 2;
  s := 1.5;
  n := 'abc';
end.
