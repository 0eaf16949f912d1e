//> Comprimento 5, H, x
//> Hxllo
//> cópia: ell | pos: 3 | 0
//> [a b] [a b  ] [  a b]
//> MAIÚSCULA minúscula
//> um-dois-três | um-dois três
//> b-A-a | b-b-b | a-b-a
//> 'd''Ávila'
//> A 66
//> 007 | -5 | 3,14 |    ab|ab   |
//> 12 | -1 | 0
//> repetido: ---- abab
//> apagado: Hlo | inserido: Heyllo
//> linha'#13#10'quebra: 2
var s, t: string;
begin
  s := 'Hello';
  WriteLn('Comprimento ' + IntToStr(Length(s)) + ', ' + s[1] + ', x');
  s[2] := 'x';
  WriteLn(s);
  WriteLn('cópia: ' + Copy('Hello', 2, 3) + ' | pos: ' + IntToStr(Pos('l', 'Hello')) + ' | ' + IntToStr(Pos('z', 'Hello')));
  WriteLn('[' + Trim('  a b  ') + '] [' + TrimLeft('  a b  ') + '] [' + TrimRight('  a b  ') + ']');
  WriteLn(UpperCase('maiúscula') + ' ' + LowerCase('MINÚSCULA'));
  WriteLn(StringReplace('um dois três', ' ', '-', [rfReplaceAll]) + ' | ' + StringReplace('um dois três', ' ', '-', []));
  WriteLn(StringReplace('a-A-a', 'A', 'b', [rfIgnoreCase]) + ' | ' + StringReplace('a-A-a', 'A', 'b', [rfReplaceAll, rfIgnoreCase]) + ' | ' + StringReplace('a-A-a', 'A', 'b', []));
  WriteLn(QuotedStr('d''Ávila'));
  WriteLn(Chr(65) + ' ' + IntToStr(Ord('B')));
  WriteLn(Format('%.3d | %d | %.2f | %5s|%-5s|', [7, -5, 3.14159, 'ab', 'ab']));
  WriteLn(IntToStr(StrToInt(' 12 ')) + ' | ' + IntToStr(StrToIntDef('x', -1)) + ' | ' + IntToStr(StrToIntDef('', 0)));
  WriteLn('repetido: ' + StringOfChar('-', 4) + ' ' + DupeString('ab', 2));
  s := 'Hello'; Delete(s, 2, 2); t := 'Hllo'; Insert('ey', t, 2);
  WriteLn('apagado: ' + s + ' | inserido: ' + t);
  s := 'linha'#13#10'quebra';
  WriteLn('linha''#13#10''quebra: ' + IntToStr(Pos(#10, s) - Pos(#13, s) + 1));
end.
