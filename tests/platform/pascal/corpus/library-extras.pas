//> 1.234,50 | 1234,50 | R$ 1.234,50 | 1234,5
//> sim | 0 | vazio[]
//> 42 True | False 42 | 2,5 True
//> 25/12/2026 10:30:00 | 90 min | 1 -1 0
var n: integer; d: double; ok: boolean; t: TDateTime;
begin
  WriteLn(FloatToStrF(1234.5, ffNumber, 15, 2) + ' | ' + FloatToStrF(1234.5, ffFixed, 15, 2) + ' | ' + FloatToStrF(1234.5, ffCurrency, 15, 2) + ' | ' + FloatToStrF(1234.5, ffGeneral, 15, 0));
  WriteLn(IfThen(True, 'sim', 'não') + ' | ' + IntToStr(IfThen(False, 5)) + ' | vazio[' + IfThen(False, 'x') + ']');
  ok := TryStrToInt('42', n);
  WriteLn(IntToStr(n) + ' ' + BoolToStr(ok, True) + ' | ' + BoolToStr(TryStrToInt('x', n), True) + ' ' + IntToStr(n) + ' | ' + FloatToStr(IfThen(TryStrToFloat('2,5', d), d, 0)) + ' ' + BoolToStr(TryStrToFloat('2,5', d), True));
  t := EncodeDateTime(2026, 12, 25, 10, 30, 0, 0);
  WriteLn(DateTimeToStr(t) + ' | ' + IntToStr(MinutesBetween(t, IncMinute(IncHour(t), 30))) + ' min | ' + IntToStr(CompareDate(t + 1, t)) + ' ' + IntToStr(CompareDateTime(t, IncSecond(t))) + ' ' + IntToStr(CompareDate(t, IncHour(t))));
end.
