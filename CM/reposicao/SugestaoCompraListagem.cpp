/*
 * Previews the purchase suggestion over the suggestion window's own datasets, so the listing
 * follows that window's filter and order without a query of its own. The options window creates
 * the preview, which publishes the datasets to the report and then loads the layout. The layout
 * comes from the stored models, or from the program when none was saved, and editing it works on
 * the same stored record.
 */
#include "CM/reposicao/SugestaoCompraListagem.h"

#include "CM/reposicao/SugestaoCompra.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

TMontarSugestaoCompraVisualizacao::TMontarSugestaoCompraVisualizacao(QWidget *dono, db::Dataset &ressuprimento, db::Dataset &locais)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("MontarSugestaoCompraVisualizacao"));
    setWindowTitle(QString::fromUtf8("Sugestão de compra - Visualização"));
    // The name is freed before it is given to the products, so a layout that refers to frpCampos
    // reads the suggestion's rows.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), ressuprimento);
    Relatorio.addDataset(QStringLiteral("frpLocais"), locais);
    CarregarModeloDaListagemDaSugestao(*this);
}

void CarregarModeloDaListagemDaSugestao(TMontarSugestaoCompraVisualizacao &tela)
{
    TModelosDeRelatorio modelos;
    modelos.Abrir(IdentificadorDaListagemDaSugestao);
    // A record can exist with a null Modelo, since the editing below posts it before any layout is
    // saved; that case also takes the program's layout.
    if (modelos.Localizar(IdentificadorDaListagemDaSugestao) && !modelos.qryRelatorios.fieldByName(QStringLiteral("Modelo")).isNull())
        CarregarModeloNoRelatorio(modelos.Modelo(IdentificadorDaListagemDaSugestao), tela.Relatorio);
    else
        CarregarModeloDoPrograma(IdentificadorDaListagemDaSugestao, tela.Relatorio);
}

void EditarModeloDaListagemDaSugestao(TMontarSugestaoCompraVisualizacao &tela)
{
    TModelosDeRelatorio modelos;
    modelos.Abrir(IdentificadorDaListagemDaSugestao);
    db::Dataset &q = modelos.qryRelatorios;
    // Posted before the designer opens, so that the Modelo field handed to it belongs to an
    // existing record that Localizar will find next time.
    if (!modelos.Localizar(IdentificadorDaListagemDaSugestao)) {
        q.append();
        q.fieldByName(QStringLiteral("Identificador")).setValue(IdentificadorDaListagemDaSugestao);
        q.fieldByName(QStringLiteral("Nome")).setValue(IdentificadorDaListagemDaSugestao);
        q.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Fas"));
        q.post();
    }
    QFile programa(ArquivoDoModeloDoPrograma(IdentificadorDaListagemDaSugestao));
    const QByteArray padrao = programa.open(QIODevice::ReadOnly) ? programa.readAll() : QByteArray();
    EditarModeloFr2(q.fieldByName(QStringLiteral("Modelo")), QString::fromUtf8("Modelo da listagem da sugestão de compra"), &tela, padrao);
    // Posts only when the designer left the record in edit state; otherwise there is nothing to
    // write.
    if (q.isEditing())
        q.post();
}

TMontarSugestaoCompraRelatorio::TMontarSugestaoCompraRelatorio(QWidget *dono, TMontarSugestaoCompra &sugestao)
    : TRelatorioFrp(dono, false), sugestao_(&sugestao)
{
    setObjectName(QStringLiteral("MontarSugestaoCompraRelatorio"));
    setWindowTitle(QString::fromUtf8("Sugestão de compra"));
    for (QWidget *w : {static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(clbCampos), static_cast<QWidget *>(memFiltro),
                       static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro)})
        w->hide();
    auto *aviso = new QLabel(QString::fromUtf8("Será impressa uma listagem de sugestão de compras com o filtro e a ordem solicitadas na grade de sugestão"),
                             pgnOpcoes);
    aviso->setObjectName(QStringLiteral("lblAviso"));
    aviso->setWordWrap(true);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(aviso, 0, 0, 1, -1);
    // the field lists come from the suggestion's products as the window shows them
    Campos.setLocal(true);
    // Only names, types and sizes are copied, never rows; the rows printed are those of the
    // window.
    for (int i = 0; i < sugestao.Ressuprimento().fieldCount(); ++i)
        Campos.addField(sugestao.Ressuprimento().field(i).fieldName(), sugestao.Ressuprimento().field(i).dataType(),
                        sugestao.Ressuprimento().field(i).size());
    Campos.open();
    Inicializar();
}

TVisualizacaoDeRelatorio *TMontarSugestaoCompraRelatorio::CriarTelaDeVisualizacao()
{
    // The QPointer turns null when the suggestion window is destroyed, and with it go the datasets
    // a preview would need.
    if (!sugestao_)
        return nullptr;
    return new TMontarSugestaoCompraVisualizacao(ui::mainWindow(), sugestao_->Ressuprimento(), sugestao_->Locais());
}
