//@ error Syntax 4:1 '.' esperado mas encontrado 'WriteLn'
begin
end;
WriteLn('depois');
