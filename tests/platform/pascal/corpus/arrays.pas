//@ value Integer 6
//> estático: 1 a 5, soma 15
//> dinâmico: 3, último 30
//> matriz: 7
//> cópia: 1 99
//> vazio: 0
//> literal: 3
var
  a: array[1..5] of integer;
  d: array of integer;
  m: array[0..1, 0..2] of integer;
  b, c: array of integer;
  i, j, soma: integer;
begin
  soma := 0;
  for i := Low(a) to High(a) do
  begin
    a[i] := i;
    soma := soma + a[i];
  end;
  WriteLn(Format('estático: %d a %d, soma %d', [Low(a), High(a), soma]));
  SetLength(d, 3);
  for i := 0 to High(d) do d[i] := (i + 1) * 10;
  WriteLn('dinâmico: ' + IntToStr(Length(d)) + ', último ' + IntToStr(d[High(d)]));
  for i := 0 to 1 do
    for j := 0 to 2 do
      m[i, j] := i + j;
  WriteLn('matriz: ' + IntToStr(m[1, 2] + m[1][2] + m[0, 0] * 5 + m[0][1]));
  SetLength(b, 1);
  b[0] := 1;
  c := b;
  c[0] := 99;
  WriteLn('cópia: ' + IntToStr(b[0]) + ' ' + IntToStr(c[0]));
  SetLength(b, 0);
  WriteLn('vazio: ' + IntToStr(Length(b)));
  c := [4, 5, 6];
  WriteLn('literal: ' + IntToStr(Length(c)));
  Result := c[2];
end.
