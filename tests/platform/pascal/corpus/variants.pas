//> nulo: True 1 []
//> soma com nulo: True
//> vazio: True 0
//> comparação: True False
//> tipos: 3 5 256 11 7
var v, w: Variant;
begin
  v := Null;
  WriteLn('nulo: ' + BoolToStr(VarIsNull(v), True) + ' ' + IntToStr(VarType(v)) + ' [' + VarToStr(v) + ']');
  WriteLn('soma com nulo: ' + BoolToStr(VarIsNull(v + 1), True));
  WriteLn('vazio: ' + BoolToStr(VarIsEmpty(w), True) + ' ' + IntToStr(VarType(w)));
  WriteLn('comparação: ' + BoolToStr(v = Null, True) + ' ' + BoolToStr(v = 0, True));
  WriteLn('tipos: ' + IntToStr(VarType(1)) + ' ' + IntToStr(VarType(1.5)) + ' ' + IntToStr(VarType('a')) + ' ' + IntToStr(VarType(True)) + ' ' + IntToStr(VarType(Now)));
end.
