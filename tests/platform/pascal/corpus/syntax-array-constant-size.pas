//@ error Syntax 2:7 O array tem 3 elementos, mas foram dados 2
const A: array[1..3] of integer = (1, 2);
begin
end.
