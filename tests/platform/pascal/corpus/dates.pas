//> 25/12/2026
//> 2026-12-25 sexta-feira dez
//> 28/02/2027
//> 6 | 2026 12 25
//> 25/12/2026 14:30:05
//> 14:30 | 10 dias | 31
//> 01/02/2024
var d, t: TDateTime; a, m, dd: word;
begin
  d := EncodeDate(2026, 12, 25);
  WriteLn(DateToStr(d));
  WriteLn(FormatDateTime('yyyy-mm-dd dddd mmm', d));
  WriteLn(DateToStr(IncMonth(EncodeDate(2027, 1, 31))));
  DecodeDate(d, a, m, dd);
  WriteLn(IntToStr(DayOfWeek(d)) + ' | ' + IntToStr(a) + ' ' + IntToStr(m) + ' ' + IntToStr(dd));
  t := d + EncodeTime(14, 30, 5, 0);
  WriteLn(DateTimeToStr(t));
  WriteLn(FormatDateTime('hh:nn', t) + ' | ' + IntToStr(DaysBetween(d, d + 10)) + ' dias | ' + IntToStr(DaysInMonth(d)));
  WriteLn(DateToStr(StrToDate('1/2/2024')));
end.
