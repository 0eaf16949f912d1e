//@ value Integer 9
//> 3 6
uses Util;
begin
  WriteLn(IntToStr(Util.Fator) + ' ' + IntToStr(Util.Triplo(2)));
  Result := Util.Triplo(3);
end.
