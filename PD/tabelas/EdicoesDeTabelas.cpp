/*
 * Builds two record editors over the shared editing base and registers the menu actions that open
 * them. Both constructors keep one order: connection, bound controls, the statement with its key
 * parameters, then CarregarControlesDados, the opening of TabelaEdicao and Inicializar. The boxes
 * for the record's fields hang on dtsTabelaEdicao, so the dataset is what carries values between
 * them and the table. The opening functions create the window under the main window and pass the
 * solicitante on by move.
 */
#include "PD/tabelas/EdicoesDeTabelas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Fixed size: single border, system menu and minimise only.
void JanelaDeTamanhoFixo(QWidget &janela, int largura, int altura)
{
    janela.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    janela.resize(largura, altura);
}

// Makes a box bound to one column of the record; campo has to be a column that the editor's
// statement returns. A largura of 0 sets no limit, so the box may grow with its grid cell, while
// 50 caps it at 50 pixels.
TDBEdicao *CaixaDaTabela(QWidget *dono, db::DataSource *fonte, const char *nome, const QString &campo, int largura)
{
    auto *e = new TDBEdicao(dono, QString::fromLatin1(nome), fonte, campo);
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

// The box is only named as the label's buddy here; the caller still has to place it in the grid.
// The label takes column 0 of the row.
void Rotulo(QGridLayout *g, QWidget *dono, const QString &texto, int linha, QWidget *caixa)
{
    auto *l = new QLabel(texto, dono);
    l->setBuddy(caixa);
    g->addWidget(l, linha, 0);
}

}

TEdicaoConversaoDeUnidade::TEdicaoConversaoDeUnidade(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoConversaoDeUnidade"));
    setWindowTitle(QString::fromUtf8("Conversão de unidade: Edição"));
    if (ModuloDados) {
        // The record and the unit list read the same company database.
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryUnidade.setConnection(&ModuloDados->Empresa);
    }
    AdicionarComponente(qryUnidade);
    // The list is only picked from; changes go through TabelaEdicao.
    qryUnidade.setLockType(db::LockType::ReadOnly);
    qryUnidade.setSql(QStringLiteral("select DESCRICAO, CODIGO from UNIDADE order by DESCRICAO"));
    // open before the lists are given it, which fill from it then
    if (ModuloDados)
        qryUnidade.open();

    auto *g = new QGridLayout;
    // a unit is typed as its code or picked by its description
    const auto unidade = [this, g](const char *nomeCodigo, const char *nomeLista, const QString &campo, const QString &rotulo, int linha) {
        TDBEdicao *e = CaixaDaTabela(this, &dtsTabelaEdicao, nomeCodigo, campo, 50);
        auto *c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nomeLista));
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(campo);
        // The list shows the description but works by CODIGO, the same value that the code box
        // beside it holds.
        c->LookupField = QStringLiteral("CODIGO");
        // Each entry holds column, width and heading separated by tabs, so the description comes
        // first, 30 wide, and the code second, 3 wide.
        c->Selected = {QStringLiteral("DESCRICAO\t30\tDescrição"), QStringLiteral("CODIGO\t3\tCódigo")};
        c->DefinirLookupTable(&qryUnidade);
        // The two controls are of different classes, so both are cast to their common base to
        // share one loop. They get the same menu names, which keeps the consult and insert actions
        // equal from either box.
        for (TControleComPesquisa *p : {static_cast<TControleComPesquisa *>(e), static_cast<TControleComPesquisa *>(c)}) {
            p->MenuLookup = QStringLiteral("imUnidadeConsulta");
            p->MenuInsert = QStringLiteral("imUnidadeEdicao");
        }
        // Both controls edit the same column; the link pairs the typed code with its list.
        e->DefinirLinkCombo(c);
        Rotulo(g, this, rotulo, linha, e);
        g->addWidget(e, linha, 1);
        g->addWidget(c, linha, 2);
        return std::pair{e, c};
    };
    // The pair returned by the lambda fills the two members at once, with the code box first. This
    // row is the first half of the key, UN_BASE, and the next one is UN_RESULT.
    std::tie(edtUnBase, cbxUnBase) = unidade("edtUnBase", "cbxUnBase", QStringLiteral("UN_BASE"), QStringLiteral("De"), 0);
    std::tie(edtUnResult, cbxUnResult) = unidade("edtUnResult", "cbxUnResult", QStringLiteral("UN_RESULT"), QStringLiteral("Para"), 1);
    edtFormula = CaixaDaTabela(this, &dtsTabelaEdicao, "edtFormula", QStringLiteral("FORMULA"), 0);
    Rotulo(g, this, QString::fromUtf8("Fórmula"), 2, edtFormula);
    // Spans columns 1 and 2, so the formula gets the width that the unit rows split between code
    // and list.
    g->addWidget(edtFormula, 2, 1, 1, 2);
    edtObs = CaixaDaTabela(this, &dtsTabelaEdicao, "edtObs", QStringLiteral("OBS"), 180);
    Rotulo(g, this, QString::fromUtf8("Observação"), 3, edtObs);
    g->addWidget(edtObs, 3, 1, 1, 2);
    g->setColumnStretch(2, 1);
    AreaCliente()->addLayout(g);
    AreaCliente()->addStretch();
    JanelaDeTamanhoFixo(*this, 460, 200);

    // The key is the pair in this order: CHAVE1 is the unit converted from and CHAVE2 the one
    // converted to. Swapping them would look up the opposite conversion.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from CONVUNID"), QStringLiteral("where un_base=:CHAVE1 and un_result=:CHAVE2")});
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

TEdicaoLinha::TEdicaoLinha(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoLinha"));
    setWindowTitle(QString::fromUtf8("Linha: Edição"));
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);

    auto *g = new QGridLayout;
    edtCodigo = CaixaDaTabela(this, &dtsTabelaEdicao, "edtCodigo", QString::fromUtf8("Código"), 60);
    Rotulo(g, this, QString::fromUtf8("Código"), 0, edtCodigo);
    g->addWidget(edtCodigo, 0, 1);
    edtDescricao = CaixaDaTabela(this, &dtsTabelaEdicao, "edtDescricao", QString::fromUtf8("Descrição"), 0);
    Rotulo(g, this, QString::fromUtf8("Descrição"), 1, edtDescricao);
    g->addWidget(edtDescricao, 1, 1);
    cbxAtivo = new TwwDBComboBox(this);
    cbxAtivo->setObjectName(QStringLiteral("cbxAtivo"));
    // Each item is the text shown and the stored value, separated by a tab: choosing "Sim" puts S
    // in the Ativo column.
    cbxAtivo->DefinirItens({QStringLiteral("Sim\tS"), QString::fromUtf8("Não\tN")});
    cbxAtivo->DefinirDataSource(&dtsTabelaEdicao);
    cbxAtivo->DefinirDataField(QStringLiteral("Ativo"));
    cbxAtivo->setMaximumWidth(80);
    Rotulo(g, this, QStringLiteral("Ativo"), 2, cbxAtivo);
    g->addWidget(cbxAtivo, 2, 1);
    AreaCliente()->addLayout(g);
    AreaCliente()->addStretch();
    JanelaDeTamanhoFixo(*this, 440, 170);

    // One key is enough here, so the parameter is plain CHAVE, unlike the numbered pair of the
    // unit conversion.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Linha"), QString::fromUtf8("where código=:CHAVE")});
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

namespace pd {

void AbrirEdicaoConversaoDeUnidade(std::unique_ptr<TSolicitante> solicitante)
{
    // Lives until the function returns, so it covers both the constructor, which opens the tables,
    // and the showing of the window.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoConversaoDeUnidade(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoLinha(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoLinha(ui::mainWindow(), std::move(solicitante)));
}

// The lambdas run when a menu item is chosen, not now; each takes the solicitante from that
// request, so nothing is built at registration.
void RegistrarEdicoesDeTabelas()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imtConversaoDeUnidadeEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoConversaoDeUnidade(p.Solicitante()); }},
                            {itm::imtLinhaEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoLinha(p.Solicitante()); }}});
}

} // namespace pd
