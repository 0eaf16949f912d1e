//@ global GlobalA GlobalB
//> Olá, Ana (A)
//> 1 5
begin
  WriteLn(Saudacao('Ana'));
  WriteLn(IntToStr(SoNoA) + ' ' + IntToStr(SoNoB(4)));
end.
