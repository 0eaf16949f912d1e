//@ value String antes
//> um
begin
  Result := 'antes';
  WriteLn('um');
  if Result <> '' then Exit;
  WriteLn('nunca');
end.
