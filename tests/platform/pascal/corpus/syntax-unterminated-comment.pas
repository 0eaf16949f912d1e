//@ error Syntax 3:3 Comentário não terminado
begin
  { nunca fecha
end.
