/*
 * Runs the part of printing that quotes and orders share: choosing between first print and
 * reprint, collecting the printed numbers, and offering to record them. AntesDeImprimir fills
 * NumerosImpressos from the main query and AposImprimir consumes it, so the list is only
 * meaningful between those two calls. The derived class supplies the preview window and the query.
 */
#include "sales/ImpressaoDeDocumentos.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTabWidget>

TImpressaoDeDocumentos::TImpressaoDeDocumentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                                               const QString &titulo, const TDocumentos &documentos)
    : TRelatorioFrp(dono, false, std::move(solicitante)), documentos_(documentos)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(documentos.Campos);
    // Field list and checkbox must exist before Inicializar is called below.
    Campos.open();
    cbxReimpressao = new QCheckBox(QStringLiteral("Reimpressão"), pgnOpcoes);
    cbxReimpressao->setObjectName(QStringLiteral("cbxReimpressao"));
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(cbxReimpressao, 4, 0);
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    Inicializar();
    // a reprint is asked for each time, never kept from the last
    cbxReimpressao->setChecked(false);
}

TVisualizacaoDeRelatorio *TImpressaoDeDocumentos::CriarTelaDeVisualizacao()
{
    NumerosImpressos.clear();
    return CriarTelaDosDocumentos();
}

void TImpressaoDeDocumentos::PassarParametros()
{
    // "J" selects documents already recorded as printed, "I" those still waiting.
    Documentos().paramByName(QStringLiteral("SITIMP")).setValue(cbxReimpressao->isChecked() ? QStringLiteral("J") : QStringLiteral("I"));
}

void TImpressaoDeDocumentos::AntesDeImprimir()
{
    NumerosImpressos.clear();
    // A reprint leaves the list empty, which is what makes AposImprimir skip the question.
    if (cbxReimpressao->isChecked() || !ObterTelaDeVisualizacao())
        return;
    db::Dataset &d = Documentos();
    if (!d.isActive())
        return;
    // Walking the query leaves it at its end, so the position is saved and put back afterwards.
    const db::Bookmark marca = d.bookmark();
    for (d.first(); !d.eof(); d.next())
        NumerosImpressos << d.fieldByName(documentos_.Chave).asInteger();
    if (d.bookmarkValid(marca))
        d.gotoBookmark(marca);
    else
        d.first();
}

void TImpressaoDeDocumentos::AposImprimir(bool ok)
{
    // Copied and cleared first, so that a failed job or a "No" leaves no numbers behind for the
    // next run.
    const QList<int> numeros = NumerosImpressos;
    NumerosImpressos.clear();
    if (!ok || numeros.isEmpty())
        return;
    if (Perguntar(QStringLiteral("Foram impressos %1 %2. Você deseja registrar a impressão ?").arg(numeros.size()).arg(documentos_.Plural),
                  pbSimNao)
        != rpSim)
        return;
    sf::RegistrarImpressao(ModuloDados->Empresa, documentos_.Tabela, numeros, documentos_.Chave, true);
}

namespace sales {

// The company query takes no parameters, so its block is the same for every document in the run.
void PrepararLeiauteDoDocumento(TVisualizacaoDeRelatorio &tela, const QString &leiaute)
{
    tela.CriarDataSetFilho(nullptr, QStringLiteral("Empresa"),
                           QStringLiteral("select RAZAO_SOC, CGC, INSCRICAO, ENDERECO, CIDADE, ESTADO, CEP from PEMPRESA"));
    CarregarModeloDoPrograma(leiaute, tela.Relatorio);
}

} // namespace sales
