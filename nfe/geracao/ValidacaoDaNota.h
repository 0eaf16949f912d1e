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

} // namespace nfe
