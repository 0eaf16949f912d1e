//@ error Syntax 4:3 Construção não suportada: 'asm'
procedure Rapida;
begin
  asm
    nop
  end;
end;
begin
end.
