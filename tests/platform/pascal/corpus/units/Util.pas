unit Util;

const
  Fator = 3;

var
  Contador: integer;

function Triplo(n: integer): integer;
begin
  Contador := Contador + 1;
  Result := n * Fator;
end;

begin
  Contador := 100;
end.
