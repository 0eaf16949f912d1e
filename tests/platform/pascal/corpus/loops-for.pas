//@ value Integer 30
//> 1 2 3 5
//> 5 4 3 2 1
//> 9
var i, soma: integer; s: string;
begin
  s := '';
  for i := 1 to 10 do
  begin
    if i = 4 then continue;
    if i > 5 then break;
    s := s + IntToStr(i) + ' ';
  end;
  WriteLn(Trim(s));
  s := '';
  for i := 5 downto 1 do s := s + IntToStr(i) + ' ';
  WriteLn(Trim(s));
  for i := 3 to 1 do WriteLn('nunca');
  soma := 0;
  for i := 1 to 4 do soma := soma + i * 3;
  WriteLn(IntToStr(soma - 21));
  Result := soma;
end.
