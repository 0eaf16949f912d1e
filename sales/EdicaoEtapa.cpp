/*
 * Builds the window that edits one production stage and opens the report designer on the two
 * models stored in its row. Name and description are bound controls, while the models are reached
 * through links, each of which hands a field of the current row to EditarModeloDaEtapa. The menu
 * registration at the end leads to AbrirEdicaoEtapa, which creates and shows the window.
 */
#include "sales/EdicaoEtapa.h"

#include "PD/FichaProducao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

TEdicaoEtapa::TEdicaoEtapa(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoEtapa"));
    setWindowTitle(QStringLiteral("Etapa: Edição"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);

    auto *g = new QGridLayout;
    auto *lblNome = new QLabel(QStringLiteral("Nome"), this);
    edtNome = new TDBEdicao(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->DefinirDataSource(&dtsTabelaEdicao);
    edtNome->DefinirDataField(QStringLiteral("Nome"));
    edtNome->setMaximumWidth(140);
    lblNome->setBuddy(edtNome);
    g->addWidget(lblNome, 0, 0);
    g->addWidget(edtNome, 0, 1);
    auto *lblDescricao = new QLabel(QStringLiteral("Descrição"), this);
    memDescricao = new TDBMemo(this);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    memDescricao->DefinirDataSource(&dtsTabelaEdicao);
    memDescricao->DefinirDataField(QStringLiteral("Descrição"));
    lblDescricao->setBuddy(memDescricao);
    g->addWidget(lblDescricao, 1, 0, Qt::AlignTop);
    g->addWidget(memDescricao, 1, 1);
    // The anchor needs some target for QLabel to emit linkActivated; "#" leads nowhere, and the
    // click is handled by the connections below.
    const auto link = [this](const QString &texto, const char *nome) {
        auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto), this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblEditarModeloFicha = link(QStringLiteral("Editar modelo da ficha de produção"), "lblEditarModeloFicha");
    lblEditarModeloEtiqueta = link(QStringLiteral("Editar modelo da etiqueta de produção"), "lblEditarModeloEtiqueta");
    g->addWidget(lblEditarModeloFicha, 2, 1);
    g->addWidget(lblEditarModeloEtiqueta, 3, 1);
    AreaCliente()->addLayout(g);
    resize(460, 280);

    // Wraps a handler together with its qualified name, for instance
    // "TEdicaoEtapa::lblEditarModeloFichaClick", so both links share the same error handling.
    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TEdicaoEtapa::") + QString::fromLatin1(nome), f);
    };
    connect(lblEditarModeloFicha, &QLabel::linkActivated, this,
            protegido("lblEditarModeloFichaClick", [this] { lblEditarModeloFichaClick(); }));
    connect(lblEditarModeloEtiqueta, &QLabel::linkActivated, this,
            protegido("lblEditarModeloEtiquetaClick", [this] { lblEditarModeloEtiquetaClick(); }));

    // A stage is looked up by its name, not by a number, so :CHAVE carries text here.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Etapa"), QStringLiteral("where nome=:CHAVE")});
    CarregarControlesDados(this);
    // The query is opened before Inicializar, so the fields the links ask for already exist when
    // the window starts.
    TabelaEdicao.open();
    Inicializar();
    btnOK->hide();
}

namespace {

// The designer over the printout's own data form, so that it offers that printout's datasets
// and fields; a stage without a model starts from an empty report, not the printout's layout.
void EditarModeloDaEtapa(db::Field &campo, const QString &titulo, TVisualizacaoDeRelatorio &tela)
{
    tela.Relatorio.clearPages();
    EditarModeloFrp3(campo, titulo, &tela);
}

}

// Hands the designer the sheet model's field in the current row, not a copy of its content. The
// preview form is a local object that supplies the report to edit, so the designer has to be
// finished with it by the time EditarModeloDaEtapa returns.
void TEdicaoEtapa::lblEditarModeloFichaClick()
{
    TAmpulheta ampulheta;
    TFichaProducaoFr3Visualizacao tela(this);
    EditarModeloDaEtapa(TabelaEdicao.fieldByName(QStringLiteral("ModeloFichaInt")), QStringLiteral("Modelo de ficha de produção"), tela);
}

// Works as the sheet's link does, with the label's field and the label's own preview form; mixing
// the two pairs would offer the wrong datasets in the designer.
void TEdicaoEtapa::lblEditarModeloEtiquetaClick()
{
    TAmpulheta ampulheta;
    TEtiquetaProducaoFr3Visualizacao tela(this);
    EditarModeloDaEtapa(TabelaEdicao.fieldByName(QStringLiteral("ModeloEtiquetaInt")),
                        QStringLiteral("Modelo de etiqueta de produção"), tela);
}

namespace sales {

void AbrirEdicaoEtapa(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoEtapa(ui::mainWindow(), std::move(solicitante)));
}

void RegistrarEdicaoEtapa()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"),
                           {{itm::imtEtapaEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoEtapa(p.Solicitante()); }}});
}

} // namespace sales
