#pragma once
// The CT-e text of layout 2.00 (model 57, road modal, a normal CT-e of a normal service) built
// from the rows of one transport document: the document query's one row, the NF-e keys of its
// origin documents and its due dates. Pure: it reads no database and writes no file.
#include "CTE/xml/ChaveCTe.h"
#include "nfe/xml/Registro.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace cte {

// The document's rows as the document query gives them: amounts and dates already texts.
struct DocumentoCTe {
    std::optional<nfe::Registro> Movimento; // none: the document was not found
    std::vector<nfe::Registro> NotasTransportadas; // `ChaveNFE`, in the table's order
    std::vector<nfe::Registro> Vencimentos;        // `nDup`, `dVenc`, `vDup`, `ValorDup`: the document's own row first
};

struct PedidoDeXmlCTe {
    QString TipoEmissao = QStringLiteral("1"); // "1" normal, "2" FS, "3" SCAN, "5" FS-DA
    QString cCT;                               // the key's numeric code; empty draws one
};

struct ResultadoXmlCTe {
    QByteArray Texto; // UTF-8 without byte-order mark, lines ended by CR LF; empty when refused
    ChaveCTe Chave;
    QString Recusa;   // why nothing was built
    bool Ok() const { return Recusa.isEmpty(); }
};

inline constexpr const char *kNamespaceCTe = "http://www.portalfiscal.inf.br/cte";

// Refuses, with the reason and no text: a missing document, a key that cannot be formed, a CST
// without group, CST 20 without its base reduction, and a text over the limits of its elements
// is left to the schema.
ResultadoXmlCTe MontarXmlCTe(const DocumentoCTe &documento, const PedidoDeXmlCTe &pedido = {});

} // namespace cte
