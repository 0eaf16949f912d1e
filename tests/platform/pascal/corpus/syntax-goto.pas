//@ error Syntax 3:3 Construção não suportada: 'goto'
begin
  goto fim;
end.
