//@ error Syntax 4:3 Não é possível atribuir ao parâmetro constante 'Valor'
procedure Mudar(const Valor: integer);
begin
  Valor := 2;
end;
begin
end.
