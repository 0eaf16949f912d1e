//@ error Syntax 4:3 'Result' só existe dentro de funções
procedure Nada;
begin
  Result := 1;
end;
begin
  Result := 2;
end.
