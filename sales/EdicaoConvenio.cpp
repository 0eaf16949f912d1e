/*
 * Builds the window that edits one agreement and registers it with the menu. A menu request
 * reaches AbrirEdicaoConvenio, whose constructor call lays out the controls, binds them through
 * dtsTabelaEdicao to the row held by TabelaEdicao and then lets the base class start the editing.
 * The row is fetched by its number, passed as :CHAVE.
 */
#include "sales/EdicaoConvenio.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

TEdicaoConvenio::TEdicaoConvenio(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoConvenio"));
    setWindowTitle(QStringLiteral("Convênio: Edição"));
    // Without the data module the window is still laid out; its two datasets then simply have no
    // connection.
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        stpBuscaNumeracao.setConnection(&ModuloDados->Empresa);
    }
    auto *g = new QGridLayout;
    // Puts a label and its field on one grid row and makes the field the label's buddy.
    const auto rotulo = [this, g](const QString &texto, QWidget *campo, int linha) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        g->addWidget(l, linha, 0);
        g->addWidget(campo, linha, 1);
    };
    // Fills the member it receives by reference and returns the same pointer, so that creating a
    // field and placing it on its row fit in one call.
    const auto edicao = [this](TDBEdicao *&e, const char *nome, const QString &campo) {
        e = new TDBEdicao(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(campo);
        return e;
    };
    edtNumero = new TDBChave(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->DefinirDataSource(&dtsTabelaEdicao);
    edtNumero->SearchField = QStringLiteral("Número");
    // a number typed stays; an empty one is numbered at the save
    edtNumero->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNumero->setMaximumWidth(100);
    rotulo(QStringLiteral("Número"), edtNumero, 0);
    rotulo(QStringLiteral("Nome"), edicao(edtNome, "edtNome", QStringLiteral("Nome")), 1);
    rotulo(QStringLiteral("Obervações"), edicao(edtObservacoes, "edtObservacoes", QStringLiteral("Observações")), 2);
    auto *desconto = new QWidget(this);
    auto *ld = new QHBoxLayout(desconto);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(edicao(edtDesconto, "edtDesconto", QStringLiteral("Desconto")));
    edtDesconto->setParent(desconto);
    ld->addWidget(new QLabel(QStringLiteral("%"), desconto));
    ld->addStretch();
    auto *l = new QLabel(QStringLiteral("Desconto"), this);
    l->setBuddy(edtDesconto);
    g->addWidget(l, 3, 0);
    g->addWidget(desconto, 3, 1);
    AreaCliente()->addLayout(g);
    AreaCliente()->addStretch();
    resize(460, 220);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from [Convênio]"), QStringLiteral("where [Número]=:CHAVE")});
    // Source of the number given to an agreement saved without one.
    stpBuscaNumeracao.setProcedureName(QStringLiteral("PrxNumConvenio;1"));
    // Called once the controls, their bindings and the statement are in place, since both calls
    // work on the finished window.
    CarregarControlesDados(this);
    Inicializar();
    btnOK->hide();
    edtNumero->setFocus();
}

namespace sales {

void AbrirEdicaoConvenio(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoConvenio(ui::mainWindow(), std::move(solicitante)));
}

void RegistrarEdicaoConvenio()
{
    // Registering opens nothing: the lambda builds a window each time the menu item is chosen.
    RegistrarAcoesDoModulo(QStringLiteral("sales"),
                           {{itm::imcConvenioEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoConvenio(p.Solicitante()); }}});
}

} // namespace sales
