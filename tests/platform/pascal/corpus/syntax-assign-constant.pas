//@ error Syntax 4:3 Não é possível atribuir a esta expressão
const Limite = 3;
begin
  Limite := 4;
end.
