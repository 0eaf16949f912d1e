//@ error Syntax 2:8 Construção não suportada: 'record'
var r: record a: integer; end;
begin
end.
