/*
 * Builds a proof DANFE for one document and shows it modally. PrepararConferenciaDoDanfe picks the
 * form, loads the stored model over it, reads the note, opens the datasets and prepares the
 * report, in that order; ConferirDanfe then only shows the result. Failures leave by exception,
 * and the unique_ptr frees the half-built form.
 */
#include "nfe/impressao/ConferenciaDoDanfe.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "nfe/impressao/Danfe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QPointer>

namespace nfe {

QByteArray LerModeloDeConferencia(db::Connection &conexao, bool nfce)
{
    db::Dataset parfn(QStringLiteral("PARFN"));
    parfn.setConnection(&conexao);
    parfn.setLockType(db::LockType::ReadOnly);
    parfn.setSql(nfce ? QStringLiteral("select ModeloDanfeNFCeConferencia from PARFN") : QStringLiteral("select ModeloDanfeConferencia from PARFN"));
    parfn.open();
    // No row and a null column both give an empty array, which the caller takes as no model.
    return parfn.eof() || parfn.field(0).isNull() ? QByteArray() : parfn.field(0).value().toByteArray();
}

std::unique_ptr<TDanfeVisualizacao> PrepararConferenciaDoDanfe(qint64 numint, const QString &tabela, const QString &tipo, bool nfce)
{
    std::unique_ptr<TDanfeVisualizacao> tela;
    if (nfce)
        tela = std::make_unique<TDanfeNFCeVisualizacao>(ui::mainWindow());
    else
        tela = std::make_unique<TDanfeV3Visualizacao>(ui::mainWindow());
    // an empty column is no model: the built-in layout prints
    if (const QByteArray modelo = LerModeloDeConferencia(ModuloDados->EmpresaAdm, nfce); !modelo.isEmpty()) {
        // Whatever the loader throws becomes an EErro that names the proof model and keeps the
        // original reason.
        try {
            CarregarModeloNoRelatorio(modelo, tela->Relatorio);
        } catch (const std::exception &e) {
            throw EErro(QString::fromUtf8("O modelo de conferência do DANFE não pôde ser lido: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    tela->CarregarNota(numint, tabela, tipo, false);
    if (tela->Movimento.isEmpty())
        throw EErro(QString::fromUtf8("A nota do documento %1 não foi encontrada").arg(numint));
    for (db::Dataset *d : tela->DataSets())
        d->open();
    // A preparation that answers false ends in EAbort, which carries no message.
    if (!tela->Preparar())
        throw EAbort();
    return tela;
}

void ConferirDanfe(qint64 numint, const QString &tabela, const QString &tipo, bool nfce)
{
    // The pointer turns null if the form is destroyed while the modal loop runs, so the final
    // delete then does nothing instead of freeing it twice.
    QPointer<TDanfeVisualizacao> tela;
    {
        // The inner block ends the wait object before the preview starts its modal loop.
        TAmpulheta ampulheta;
        // the data form frees itself when its preview closes
        tela = PrepararConferenciaDoDanfe(numint, tabela, tipo, nfce).release();
    }
    tela->MostrarPreparado();
    ui::runModal(tela);
    delete tela.data();
}

} // namespace nfe
