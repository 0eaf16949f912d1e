#include "sales/RegistroSales.h"

#include "mainwindow/servicos/AcoesGenericas.h"
#include "sales/AprovacaoOrcamento.h"
#include "sales/EdicaoOrcamento.h"
#include "sales/EdicaoPedVenda.h"
#include "sales/ImpressaoPedVenda.h"

// The order windows' items wait for their windows (RegistrarEdicaoPedVenda,
// RegistrarRelacaoPedVenda).
void RegistrarSales()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("sales"));
    sales::RegistrarEdicaoOrcamento();
    sales::RegistrarEdicaoPedVendaNoMenu();
    sales::RegistrarAprovacaoOrcamento();
    sales::RegistrarImpressaoPedVenda();
}
