//@ error Syntax 2:7 Fim da expressão esperado mas encontrado ':='
Valor := 1
