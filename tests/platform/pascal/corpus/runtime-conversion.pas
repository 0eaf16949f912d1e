//@ error Runtime 4:8 'doze' não é um valor inteiro válido
var n: integer;
begin
  n := StrToInt('doze');
end.
