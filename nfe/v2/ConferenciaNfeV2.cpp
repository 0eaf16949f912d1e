/*
 * Builds the DANFE form for a document, loads the proof model into its report when one is stored,
 * and hands the form a function that makes the document's XML text in memory. CarregarNota()
 * brings the document in, the data sets are opened after it, and Preparar() decides whether the
 * form is returned. ConferirDanfeV2() wraps this in a modal preview and then destroys the form.
 */
#include "nfe/v2/ConferenciaNfeV2.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "nfe/impressao/ConferenciaDoDanfe.h"
#include "nfe/impressao/Danfe.h"
#include "nfe/v2/ConstrutorNfeV2.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QPointer>

namespace nfe::v2 {

std::unique_ptr<TDanfeVisualizacao> PrepararConferenciaV2(const PedidoDaConferenciaV2 &pedido)
{
    auto tela = std::make_unique<TDanfeV2Visualizacao>(ui::mainWindow());
    if (const QByteArray modelo = LerModeloDeConferencia(ModuloDados->EmpresaAdm, false); !modelo.isEmpty()) {
        try {
            CarregarModeloNoRelatorio(modelo, tela->Relatorio);
        } catch (const std::exception &e) {
            throw EErro(QString::fromUtf8("O modelo de conferência do DANFE não pôde ser lido: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    // the document whether or not it has a record yet
    for (db::Dataset *d : {&tela->MovimentoDocrec, &tela->MovimentoDocpag})
        d->setSql(d->sqlText().replace(QStringLiteral("inner join LoteEnvioNFE"), QStringLiteral("left join LoteEnvioNFE"), Qt::CaseInsensitive));
    // The function stays in the form after this call returns, so it keeps its own copy of the
    // request instead of the caller's reference.
    const PedidoDaConferenciaV2 p = pedido;
    tela->TextoDoDocumento = [p](qint64 numint, const QString &tabela, const QString &tipo) {
        PedidoNfeV2 n;
        n.Numint = numint;
        n.Tabela = tabela;
        n.Tipo = tipo;
        n.Serie = p.Serie;
        n.Filial = p.Filial;
        // Lets referencias() write a returned entry of model 55 that has no key, which it
        // otherwise refuses.
        n.Conferencia = true;
        try {
            const DadosNfeV2 dados = LerDadosNfeV2(ModuloDados->EmpresaAdm, n);
            if (!dados.Encontrado)
                throw EErro(QString::fromUtf8("O documento %1 não tem local, filial ou código fiscal para o DANFE").arg(numint));
            return TextoDasLinhas(MontarXMLNFe(dados, n)).toUtf8();
        } catch (const RecusaNfeV2 &e) {
            throw EErro(e.Mensagem);
        }
    };
    tela->CarregarNota(pedido.Numint, pedido.Tabela, pedido.Tipo, false);
    if (tela->Movimento.isEmpty())
        throw EErro(QString::fromUtf8("O documento %1 não foi encontrado").arg(pedido.Numint));
    for (db::Dataset *d : tela->DataSets())
        d->open();
    if (!tela->Preparar())
        throw EAbort();
    return tela;
}

void ConferirDanfeV2(const PedidoDaConferenciaV2 &pedido)
{
    // Becomes null if the form is destroyed during the preview, and deleting null does nothing.
    QPointer<TDanfeVisualizacao> tela;
    {
        // The inner block ends the hourglass before the modal preview opens.
        TAmpulheta ampulheta;
        tela = PrepararConferenciaV2(pedido).release();
    }
    tela->MostrarPreparado();
    ui::runModal(tela);
    delete tela.data();
}

} // namespace nfe::v2
