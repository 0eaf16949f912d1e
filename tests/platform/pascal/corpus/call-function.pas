//@ call Calcular
//@ arg 6
//@ arg 7
//@ value Integer 42
unit Calculos;

function Calcular(a, b: int): int;
begin
  Result := a * b;
end;
