unit GlobalA;
function Saudacao(nome: string): string;
begin
  Result := 'Olá, ' + nome + ' (A)';
end;
function SoNoA: integer;
begin
  Result := 1;
end;
end.
