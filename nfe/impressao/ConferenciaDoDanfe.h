#pragma once
// The desk's "Pré-visualizar DANFE": the DANFE of the selected note before it is sent, on the
// proof model the options window keeps in `PARFN`, without the options window and without a
// status check.
#include <QByteArray>
#include <QString>

#include <memory>

namespace db {
class Connection;
}
class TDanfeVisualizacao;

namespace nfe {

// The proof model stored for the NF-e (`ModeloDanfeConferencia`) or the NFC-e
// (`ModeloDanfeNFCeConferencia`); empty when none is.
QByteArray LerModeloDeConferencia(db::Connection &conexao, bool nfce);

// The data form of the proof, prepared: V3's (the NFC-e's for a consumer's note) with the proof
// model loaded, else its built-in layout, and the note of document `numint` read. A model that
// cannot be read stops it, saying so.
std::unique_ptr<TDanfeVisualizacao> PrepararConferenciaDoDanfe(qint64 numint, const QString &tabela, const QString &tipo, bool nfce);

// The proof prepared and shown in the preview, modal.
void ConferirDanfe(qint64 numint, const QString &tabela, const QString &tipo, bool nfce);

} // namespace nfe
