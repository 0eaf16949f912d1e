//@ call Cumprimentar
//@ arg 'Bia'
//@ value String Bom dia, Bia!
unit Saudacoes;

const Prefixo = 'Bom dia, ';

function Cumprimentar(Nome: String): String;
begin
  Result := Prefixo + Nome + '!';
end;

end.
