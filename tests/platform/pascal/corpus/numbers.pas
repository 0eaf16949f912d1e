//> 7 1 3,5 -3 -1
//> 8 2 6 -6 5
//> 2 4 -2 3 -3
//> 3 0,75 -3
//> 1024 1,5 0,1 1E20 1E-7
//> 1.234,57 | 0012 | 5,0 | -1.000 | 12345-678 | ,5
//> 10,29 | 10,29
//> 1,12 | 1,13
//> tipos: 5 3 5 256 | 2,5 6
var i: integer; d: double;
begin
  WriteLn(IntToStr(15 div 2) + ' ' + IntToStr(15 mod 2) + ' ' + FloatToStr(7 / 2) + ' ' + IntToStr(-7 div 2) + ' ' + IntToStr(-7 mod 2));
  WriteLn(IntToStr(1 shl 3) + ' ' + IntToStr(8 shr 2) + ' ' + IntToStr(5 xor 3) + ' ' + IntToStr(not 5) + ' ' + IntToStr(5 and 7));
  WriteLn(IntToStr(Round(2.5)) + ' ' + IntToStr(Round(3.5)) + ' ' + IntToStr(Round(-2.5)) + ' ' + IntToStr(Trunc(3.9)) + ' ' + IntToStr(Trunc(-3.9)));
  WriteLn(FloatToStr(Int(3.75)) + ' ' + FloatToStr(Frac(3.75)) + ' ' + IntToStr(Abs(-3) * -1));
  WriteLn(FloatToStr(Power(2, 10)) + ' ' + FloatToStr(StrToFloat('1,5')) + ' ' + FloatToStr(0.1) + ' ' + FloatToStr(1e20) + ' ' + FloatToStr(0.0000001));
  WriteLn(FormatFloat('#,##0.00', 1234.567) + ' | ' + FormatFloat('0000', 12) + ' | ' + FormatFloat('0.0', 5) + ' | ' + FormatFloat('#,##0', -1000) + ' | ' + FormatFloat('00000-000', 12345678) + ' | ' + FormatFloat('#.#', 0.5));
  WriteLn(FormatFloat('0.00', 10.285) + ' | ' + Format('%.2f', [10.285]));
  WriteLn(FloatToStr(RoundTo(1.125, -2)) + ' | ' + FloatToStr(SimpleRoundTo(1.125, -2)));
  d := 2 + 0.5;
  i := 2 * 3;
  WriteLn('tipos: ' + IntToStr(VarType(2 + 0.5)) + ' ' + IntToStr(VarType(2 * 3)) + ' ' + IntToStr(VarType(7 / 7)) + ' ' + IntToStr(VarType('a' + 'b')) + ' | ' + FloatToStr(d) + ' ' + IntToStr(i));
end.
