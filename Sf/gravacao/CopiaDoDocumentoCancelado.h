#pragma once
// A new receivable filled from a cancelled transfer or simple remittance, for the operator to
// review and save in the document editor.
#include <QString>

#include <memory>

class QWidget;
class TEdicaoDocFinanceiro;

namespace db {
class Dataset;
}

namespace sf {

// For every field of the source's current row that the target also has, the value as it stands.
void CopiarCamposPorNome(const db::Dataset &origem, db::Dataset &destino);

// The editor on a new document of the cancelled one's kind, filled from it; null when the kind
// has no copy or the editor could not start. Nothing of the settlement is copied: no settlement
// columns and no accounting entry, since the new document is not settled.
std::unique_ptr<TEdicaoDocFinanceiro> CriarDocumentoDoCancelado(QWidget *dono, int numint, const QString &tipo,
                                                               const QString &situacaoAnterior);

}
