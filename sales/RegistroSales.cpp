#include "sales/RegistroSales.h"

#include "mainwindow/servicos/AcoesGenericas.h"

// The order windows' items wait for their windows (RegistrarEdicaoPedVenda,
// RegistrarRelacaoPedVenda).
void RegistrarSales()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("sales"));
}
