#pragma once
// Loading orders billed on one document: the intermunicipal ones on a transport document, the
// municipal ones on a service invoice, one code path whose differences are a table. The editor
// is filled with the sender, the date, the operation and the orders' total, shown (or, in
// tests, saved) by the caller; the orders are linked inside the editor's own save.
#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class TEdicaoDocFinanceiro;

namespace frete {

struct TipoDeOrdem {
    const char *Tabela;  // the orders' table
    int TipoDoDocumento; // the editor's kind
    const char *Sufixo;  // how a refusal names the document
};
// OrdCarregamentoCT on a transport document (21); OrdCarregamentoNFS on a service invoice (1).
const TipoDeOrdem &OrdensIntermunicipais();
const TipoDeOrdem &OrdensMunicipais();

struct PedidoDeFaturamento {
    std::vector<qint64> Ordens;
    QString Operacao;
    qint64 Servico = 0;  // the service invoice's item
    qint64 Remetente = 0;  // the sender searched: the document's when no order is marked
    QDate Emissao;
};

// The editor filled; `gravar` shows it or saves it and says whether it saved. Returns the new
// document's NUMINT, 0 when nothing was saved (and nothing was linked). With no order the
// document is proposed at 0 for the sender searched, and its save links nothing. An order billed by
// another workstation since it was listed fails the save with "O item <n> já foi faturado no
// documento <numint>", and nothing is written.
qint64 FaturarOrdens(const TipoDeOrdem &tipo, const PedidoDeFaturamento &pedido, const std::function<bool(TEdicaoDocFinanceiro &)> &gravar);

}
