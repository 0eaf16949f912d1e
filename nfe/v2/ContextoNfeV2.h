#pragma once
// What every command of the layout 2.00 desk takes from its branch: the authorisation service
// of the branch's state, the version each call speaks, the service a document goes to, the
// proxy.
#include "nfe/servico/ServicoNFe.h"

#include <QString>
#include <span>

namespace db {
class Connection;
class Dataset;
}

namespace nfe::v2 {

// The states served by each authorisation service; an empty acronym is the state's own.
struct ServicoDoEstadoV2 {
    const char *Estados;
    const char *Sigla;
};
std::span<const ServicoDoEstadoV2> ServicosDosEstadosV2();
// `siglaWS` of a state (its letters, any case); empty for an unknown one.
QString SiglaDoServicoV2(const QString &uf);

// The branch row: every column of FILIAL with CNPJ, cUF, siglaWS and Local; parameter :Filial.
QString SqlDaFilialV2();

// `Versao` of each component call; raises EErro for a call the desk does not make.
QString VersaoDoMetodoV2(const QString &metodo);

// The service a stored document goes to, by its record's contingency mark: "3" SCAN, "6"
// SVC-AN, "7" SVC-RS, any other the branch's own.
QString ServicoDoDocumentoV2(const QString &contingencia, const QString &siglaDaFilial);

// "Usar Proxy": the branch's server and port, user and password (read through the branch's
// secrets, never shown); nothing when the box is not ticked.
ProxyDoServico ProxyDaFilialV2(db::Connection &empresa, const db::Dataset &filial, bool usarProxy);
// Whether the branch names the proxy's server and port.
bool ProxyDaFilialCompleto(const db::Dataset &filial);
extern const char *const kProxyIncompletoV2;

} // namespace nfe::v2
