#include "mainwindow/servicos/ConversaoDoMenu.h"

void ConverterMenuAntigo() {}
void VincularFormAgrAosProgramas() {}
void GarantirColunaReembolsavel() {}
QString ObterNomeDePrograma(const QString &base, const QString &) { return base; }
