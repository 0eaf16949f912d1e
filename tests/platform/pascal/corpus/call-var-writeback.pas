//@ call AoAbandonarEdicao
//@ arg True
//@ arg False
//@ arg 'Cliente'
//@ value Empty 
//@ after 0 Boolean False
//@ after 1 Boolean True
//@ after 2 String Cliente
unit Edicao;

procedure AoAbandonarEdicao(var Cancelar: bool; var Gravar: bool; Nome: string);
begin
  Cancelar := not Cancelar;
  Gravar := True;
  Nome := 'mudado só aqui';
end;

end.
