//@ error Runtime 4:12 Tipos incompatíveis: 'String' e 'Integer'
var s: string;
begin
  s := 'a' + 1;
end.
