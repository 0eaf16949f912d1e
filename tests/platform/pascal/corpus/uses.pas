//@ value Integer 102
//> 21 3
//> <a3>
uses Util, Texto;
begin
  WriteLn(IntToStr(Triplo(7)) + ' ' + IntToStr(Fator));
  WriteLn(Enfeitar('a'));
  Result := Contador;
end.
