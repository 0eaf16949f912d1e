#pragma once
// An exit that serves consumption requisitions waits for the older ones of the same place and
// product that are still pending; going first needs a warehouse manager's authorisation.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class TEdicaoDocFinanceiro;

namespace db {
class Connection;
}

namespace cm {

// For each requisition line an exit serves, the number of an older open requisition of the
// same place and product with something still to serve (what this document already served
// aside), or none. Older: an earlier date, or the same date and a smaller line.
std::vector<int> RequisicoesComPrioridade(db::Connection &empresa, const std::vector<QVariant> &itensDeRequisicao,
                                          const QVariant &documento);

// The authoriser who answered the prompt, none when it was cancelled.
struct AutorizadorDoAlmoxarifado {
    QString Nome;
    bool GerenteAlmoxarifado = false;
};
using PedirAutorizadorDoAlmoxarifado = std::function<std::optional<AutorizadorDoAlmoxarifado>(const QString &mensagem)>;
// Tests answer the prompt themselves; by default it is the authoriser prompt.
void DefinirPedidoDeAutorizadorDoAlmoxarifado(PedirAutorizadorDoAlmoxarifado pedir);

// The check the document editor runs before saving an exit: every item linked to a requisition;
// the lines the log keeps, one per older requisition passed over.
QStringList VerificarPrioridadeDeRequisicao(TEdicaoDocFinanceiro &editor);

}
