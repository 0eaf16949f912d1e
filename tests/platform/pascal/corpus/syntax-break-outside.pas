//@ error Syntax 3:3 'break' fora de um laço
begin
  break;
end.
