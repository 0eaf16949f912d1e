//@ value Integer 64
//> 10 9 8
//> repeat 1
//> repeat 2
//> repeat 3
var n, k: integer; s: string;
begin
  n := 10; s := '';
  while n > 0 do
  begin
    s := s + IntToStr(n) + ' ';
    n := n - 1;
    if n = 7 then break;
  end;
  WriteLn(Trim(s));
  k := 0;
  repeat
    k := k + 1;
    if k = 2 then
    begin
      WriteLn('repeat 2');
      continue;
    end;
    WriteLn('repeat ' + IntToStr(k));
  until k >= 3;
  n := 1;
  while n < 50 do n := n * 2;
  Result := n;
end.
