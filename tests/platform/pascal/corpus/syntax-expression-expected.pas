//@ error Syntax 3:12 Expressão esperado mas encontrado ';'
begin
  x := 1 + ;
end.
