unit GlobalB;
function Saudacao(nome: string): string;
begin
  Result := 'Oi, ' + nome + ' (B)';
end;
function SoNoB(n: integer): integer;
begin
  Result := n + 1;
end;
end.
