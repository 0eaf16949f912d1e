#pragma once
// The rows of one service invoice read from the company for its DPS: the document with its
// branch (the provider), its client (the taker) and its items with their service codes. Only
// reads.
#include "NFSENacional/xml/ConstrutorDPS.h"

#include <QTimeZone>

namespace db {
class Connection;
}

namespace nfsenacional {

// The document's kind, compared without regard to case or accents.
bool EhNotaDeServico(const QString &tipo);

// No document, or a document of another kind, gives no `Movimento`; an invoice without items
// gives none in `Itens` (the builder refuses both). `ambiente` is the branch's `AmbienteNFSe`
// when empty; `fuso` the zone of the emission's offset.
DocumentoDPS LerDocumentoDPS(db::Connection &empresa, qint64 numint, const QTimeZone &fuso = QTimeZone("America/Sao_Paulo"));

} // namespace nfsenacional
