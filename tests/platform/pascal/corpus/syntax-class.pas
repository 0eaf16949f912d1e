//@ error Syntax 2:1 Construção não suportada: 'type'
type
  TPessoa = class
  end;
begin
end.
