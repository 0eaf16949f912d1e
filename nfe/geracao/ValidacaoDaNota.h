#pragma once
// The checks before a note is built: the recipient's identification and state registration,
// and each item's tax codes. The first that fails raises its message (EErro), which tells the
// operator where to fix it.
#include "nfe/xml/Registro.h"

#include <QString>
#include <functional>
#include <vector>

namespace nfe {

struct ContextoDaValidacao {
    bool NFCe = false;
    QString Filial; // the branch code as typed on the desk
    // The state-registration check: 0 valid, 1 invalid for the state, 2 unusable parameters.
    std::function<int(const QString &inscricao, const QString &uf)> ConsistirInscricao;
};

// Over the document row (CNPJdest, CPFdest, UFdest, indIEDest, IEdest, eProdutorRural, CRT)
// and the items in the order they are written (cProd, CSOSN, EnquadramentoIPI, NCM, CSTPIS,
// CSTCOFINS).
void ValidarDados(const ContextoDaValidacao &contexto, const Registro &movimento, const std::vector<Registro> &itens);

// The item's first missing tax code as the message that tells where to fill it in (the order of
// the list above; CSOSN only for a branch in the Simples Nacional, `simples`), empty when none is
// missing. Both layouts' checks share it.
QString FaltaNoItem(const QString &filial, bool simples, const Registro &item);

} // namespace nfe
