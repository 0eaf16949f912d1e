//@ error Runtime 7:3 Número de parâmetros incorreto na chamada de 'Soma': esperados 2, recebidos 1
function Soma(a, b: integer): integer;
begin
  Result := a + b;
end;
begin
  Soma(1);
end.
