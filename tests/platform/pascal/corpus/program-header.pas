//@ value String ok
program Teste;
begin
  Result := 'ok';
end.
