//@ error Syntax 3:1 Construção não suportada: 'interface' (a unit não tem seções)
unit Secoes;
interface
implementation
end.
