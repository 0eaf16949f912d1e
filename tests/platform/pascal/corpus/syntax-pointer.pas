//@ error Syntax 2:8 Construção não suportada: '^' (ponteiros)
var p: ^integer;
begin
end.
