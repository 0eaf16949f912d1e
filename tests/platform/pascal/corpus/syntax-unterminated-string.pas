//@ error Syntax 3:8 Texto não terminado
begin
  s := 'sem fim;
end.
