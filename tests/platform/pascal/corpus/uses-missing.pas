//@ error Syntax 2:12 Unit 'NaoExiste' não encontrada
uses Util, NaoExiste;
begin
end.
