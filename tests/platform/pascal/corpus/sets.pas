//> dígito
//> letra
//> 3 em [1..5]
//> não em []
//> união: 1 2 3
var c: string; s: array of integer; i: integer; r: string;
begin
  c := '7';
  if c[1] in ['0'..'9'] then WriteLn('dígito');
  c := 'q';
  if c in ['a'..'z', 'A'..'Z', '_'] then WriteLn('letra');
  if 3 in [1..5] then WriteLn('3 em [1..5]');
  if not (3 in []) then WriteLn('não em []');
  s := [1, 2] + [2, 3];
  r := '';
  for i := 0 to High(s) do r := r + ' ' + IntToStr(s[i]);
  WriteLn('união:' + r);
end.
