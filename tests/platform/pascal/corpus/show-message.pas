//> [mensagem] Gravado com sucesso
begin
  ShowMessage('Gravado com sucesso');
end.
