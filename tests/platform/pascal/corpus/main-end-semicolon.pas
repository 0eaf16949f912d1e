//@ value String feito
// The template of an entity's procedure closes its main block with "end;".
begin
  Result := 'feito';
end;
