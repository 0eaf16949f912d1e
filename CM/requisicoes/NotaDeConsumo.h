#pragma once
// "Nota de consumo": a direct exit prefilled with every line of a requisition that the stock of
// its place can serve now, confirmed by the operator in the document editor; afterwards a
// requisition with nothing left to serve may be closed.
#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Connection;
}

namespace cm {

struct ItemDaNotaDeConsumo {
    qint64 ItemDaRequisicao = 0;
    QVariant Produto, Bem;
    QString Complemento;
    double Qtde = 0;
};
// The lines to serve, each for what the stock can give of what is pending, with the first
// asset registered for the product.
std::vector<ItemDaNotaDeConsumo> ItensDaNotaDeConsumo(db::Connection &empresa, int requisicao);
// How many lines of the requisition are served below their quantity.
int ItensNaoAtendidos(db::Connection &empresa, int requisicao);

// Builds the note in the document editor and shows it modally; then, whatever the operator did,
// offers to close a requisition whose lines are all served.
void MontarNotaSaida(int requisicao);

}
