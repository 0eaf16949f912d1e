//@ value Integer 3
//> maior
//> par
//> dentro
var
  a, b: integer;
  s: string;
begin
  a := 5;
  b := 2;
  if a > b then WriteLn('maior') else WriteLn('menor');
  if a mod 2 = 0 then
    WriteLn('par?')
  else if b mod 2 = 0 then
    WriteLn('par');
  if (a > 0) and (b > 0) then
  begin
    s := 'dentro';
    WriteLn(s);
  end;
  if a < 0 then ;
  Result := a - b;
end.
