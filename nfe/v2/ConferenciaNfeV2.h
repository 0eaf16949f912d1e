#pragma once
// "Pré-visualizar DANFE" of the layout 2.00 desk: the DANFE of a document before its note exists,
// on the proof model the financial parameters keep (`PARFN.ModeloDanfeConferencia`), read from
// the document as it stands: the 2.00 text its rows make now, with no number given and no check
// run. Nothing of the document or its record changes.
#include <QString>

#include <memory>

class TDanfeVisualizacao;

namespace nfe::v2 {

struct PedidoDaConferenciaV2 {
    qint64 Numint = 0;
    QString Tabela = QStringLiteral("DOCREC"); // "DOCREC", or "DOCPAG" for an entry
    QString Tipo;                              // the listed kind, which chooses the references
    QString Serie;
    QString Filial;
};

// The 2.00 data form, its report on the proof model (the built-in layout where none is kept),
// the document read. A document not found, or rows the text cannot carry, stop it saying why.
std::unique_ptr<TDanfeVisualizacao> PrepararConferenciaV2(const PedidoDaConferenciaV2 &pedido);

// The same, shown in its preview.
void ConferirDanfeV2(const PedidoDaConferenciaV2 &pedido);

} // namespace nfe::v2
