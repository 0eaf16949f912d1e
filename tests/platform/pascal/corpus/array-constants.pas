//@ value String ter
//> Dom Sáb 7
//> 5
const
  Dias: array[1..7] of string = ('Dom', 'Seg', 'Ter', 'Qua', 'Qui', 'Sex', 'Sáb');
  Tabela: array[0..1, 0..1] of integer = ((1, 2), (3, 4));
var
  Pesos: array of integer = (2, 3);
begin
  WriteLn(Dias[1] + ' ' + Dias[7] + ' ' + IntToStr(Length(Dias)));
  WriteLn(IntToStr(Tabela[1, 1] + Pesos[0] - Tabela[0][0]));
  Result := LowerCase(Dias[3]);
end.
