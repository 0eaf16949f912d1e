//@ error Syntax 3:5 Identificador redeclarado: 'x'
var x: integer;
var x: string;
begin
end.
