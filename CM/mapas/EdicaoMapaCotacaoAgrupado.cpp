/*
 * Builds and runs a window that takes one quotation map through three tabs: its products with
 * their suppliers, the prices collected from one supplier at a time, and the choice of winners.
 * Loading a map fills the header and the product grid; the current product then drives the
 * supplier list, while on the second tab the current supplier drives the bids, their instalments
 * and a one-record dataset of conditions. Changes to the map are written through servico_ and
 * coleta_. The flags inserindo_ and alterado_ describe the header, lendo_ silences handlers while
 * controls are filled, and rastreando_ decides whether a change enables btnAplicar. mapa_ must be
 * set before the reading methods run, because their queries filter by it.
 */
#include "CM/mapas/EdicaoMapaCotacaoAgrupado.h"

#include "CM/pedidos/ContasDoPedido.h"
#include "CM/mapas/ControlesDoMapa_p.h"
#include "CM/mapas/CotacaoPedidos.h"
#include "CM/mapas/CotVenLiberar.h"
#include "CM/mapas/CotacaoVencedor.h"
#include "CM/mapas/EMailDoMapa.h"
#include "CM/mapas/FornecedoresDoMapa.h"
#include "CM/mapas/PlanilhaDeCotacao.h"
#include "CM/mapas/SqlDoMapa_p.h"
#include "CM/mapas/VinculoMapaOS.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

using namespace cm::sqlmapa;
namespace controles = cm::controles;

using controles::Caixa;
using controles::Ligacao;
using controles::Linha;

// the grids whose cells are typed into select a cell, not the row
QTableWidget *GradeDoAgrupado(QWidget *dono, const char *nome, const QStringList &titulos)
{
    return controles::Grade(dono, nome, titulos, false);
}

// The key of a row sits in Qt::UserRole of column 0 and is not the text shown there: in the
// products grid the text is the product number and the key is NUMMAPIT. With no current row the
// result is an invalid QVariant, whose toLongLong() is 0, so ItemAtual, PropostaAtual and
// PropostaDaColeta return 0 for "nothing selected".
QVariant ChaveDaLinha(const QTableWidget *g)
{
    const QTableWidgetItem *i = g->currentRow() >= 0 ? g->item(g->currentRow(), 0) : nullptr;
    return i ? i->data(Qt::UserRole) : QVariant();
}

// Looks a row up by its key rather than by a remembered position, since the grid may have been
// filled again after the key was taken. The first match wins, and -1 means that no row carries the
// key.
int LinhaDaChave(const QTableWidget *g, const QVariant &chave)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0) && g->item(r, 0)->data(Qt::UserRole) == chave)
            return r;
    return -1;
}

// Reads the first field of the first row, trimmed and in upper case, so a stored " s " compares
// equal to "S". A query without rows gives an empty string, which the callers' test against "S"
// treats as the option being off.
QString ParametroDoAgrupado(const QString &sql)
{
    const auto d = ler(ModuloDados->Empresa, sql);
    return d->isEmpty() ? QString() : d->field(0).asString().trimmed().toUpper();
}

// Columns of the collection's products grid.
enum ColunaDaColeta { cNumero, cCodigo, cDescricao, cComplemento, cUnidade, cDisponivel, cValorUni, cIPI, cPrazo, cEntrega, cObservacoes };

}

// The order inside matters: widgets and datasets are set up first, signals are connected next and
// Novo() comes near the end. Ajustar, which many handlers reach, reads the three tab pages, both
// grids of the first tab and btnSalvarMapa, so a signal that leads to it must not be connected
// before they exist.
TEdicaoMapaCotacaoAgrupado::TEdicaoMapaCotacaoAgrupado(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), servico_(ModuloDados->Empresa), coleta_(ModuloDados->Empresa)
{
    setObjectName(QStringLiteral("EdicaoMapaCotacaoAgrupado"));
    setWindowTitle(QString::fromUtf8("Mapa de cotação agrupado"));
    setMinimumSize(700, 460);
    auto *layout = new QVBoxLayout(this);

    // header
    auto *cabecalho = new QGridLayout;
    edtNummap = Caixa(this, "edtNummap");
    edtNummap->setPlaceholderText(QStringLiteral("<Auto>"));
    edtData = Caixa(this, "edtData", 10);
    edtLocal = Caixa(this, "edtLocal", 3);
    edtObra = Caixa(this, "edtObra", 10);
    // edtObra shares grid cell (0, 5) with edtLocal, so only one of them may be visible at a time.
    // The window starts with the place showing, which is why lblLocal, the link that switches back
    // to it, starts disabled.
    edtObra->hide();
    lblLocal = Ligacao(this, "lblLocal", QStringLiteral("Local"));
    lblObra = Ligacao(this, "lblObra", QStringLiteral("Obra"));
    lblLocal->setEnabled(false);
    edtTaxa = Caixa(this, "edtTaxa");
    edtPrevisao = Caixa(this, "edtPrevisao", 10);
    edtObservacao = Caixa(this, "edtObservacao", 100);
    chkNaoParcelar = cm::controles::CaixaNaoParcelar(this);
    btnSalvarMapa = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvarMapa->setObjectName(QStringLiteral("btnSalvarMapa"));
    using cm::controles::CampoDoCabecalho;
    CampoDoCabecalho(cabecalho, this, QString::fromUtf8("Número"), edtNummap, 0, 0);
    CampoDoCabecalho(cabecalho, this, QStringLiteral("Data"), edtData, 0, 2);
    cabecalho->addWidget(lblLocal, 0, 4);
    cabecalho->addWidget(edtLocal, 0, 5);
    cabecalho->addWidget(edtObra, 0, 5);
    cabecalho->addWidget(lblObra, 0, 6);
    CampoDoCabecalho(cabecalho, this, QStringLiteral("Taxa financeira"), edtTaxa, 1, 0);
    CampoDoCabecalho(cabecalho, this, QString::fromUtf8("Previsão"), edtPrevisao, 1, 2);
    cabecalho->addWidget(chkNaoParcelar, 1, 4, 1, 3);
    CampoDoCabecalho(cabecalho, this, QString::fromUtf8("Observações:"), edtObservacao, 2, 0, 5);
    cabecalho->addWidget(btnSalvarMapa, 2, 6);
    layout->addLayout(cabecalho);

    pgcMapaCotacaoAgrupado = new QTabWidget(this);
    pgcMapaCotacaoAgrupado->setObjectName(QStringLiteral("pgcMapaCotacaoAgrupado"));
    layout->addWidget(pgcMapaCotacaoAgrupado, 1);

    // "Mapa de cotação"
    tbsMapa = new QWidget(pgcMapaCotacaoAgrupado);
    tbsMapa->setObjectName(QStringLiteral("tbsMapa"));
    {
        auto *l = new QVBoxLayout(tbsMapa);
        auto *topo = new QHBoxLayout;
        topo->addWidget(new QLabel(QStringLiteral("Produtos"), tbsMapa));
        topo->addStretch(1);
        lblVinculoReqOs = Ligacao(tbsMapa, "lblVinculoReqOs", QStringLiteral("(vincular com OS ou setor)"));
        // The link stays hidden unless installation option 12 is on. The handler connected further
        // down does not test the option again.
        lblVinculoReqOs->setVisible(PersonalizacaoCliente(12));
        topo->addWidget(lblVinculoReqOs);
        l->addLayout(topo);
        grdMapcotIT = GradeDoAgrupado(tbsMapa, "grdMapcotIT",
                                      {QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição"),
                                       QStringLiteral("Complemento"), QStringLiteral("Und"), QStringLiteral("Local"), QString::fromUtf8("Descrição"),
                                       QStringLiteral("Qtde")});
        grdMapcotIT->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        l->addWidget(grdMapcotIT, 1);
        auto *novo = new QHBoxLayout;
        edtProduto = Caixa(tbsMapa, "edtProduto");
        edtQtde = Caixa(tbsMapa, "edtQtde");
        btnIncluirProduto = new QPushButton(QStringLiteral("Incluir produto"), tbsMapa);
        btnIncluirProduto->setObjectName(QStringLiteral("btnIncluirProduto"));
        btnExcluirProduto = new QPushButton(QStringLiteral("Excluir produto"), tbsMapa);
        btnExcluirProduto->setObjectName(QStringLiteral("btnExcluirProduto"));
        novo->addWidget(cm::controles::Rotulo(this, QStringLiteral("Produto"), edtProduto));
        novo->addWidget(edtProduto);
        novo->addWidget(cm::controles::Rotulo(this, QStringLiteral("Qtde"), edtQtde));
        novo->addWidget(edtQtde);
        novo->addWidget(btnIncluirProduto);
        novo->addWidget(btnExcluirProduto);
        l->addLayout(novo);
        auto *ligacoes = new QHBoxLayout;
        lblFornecedores = Ligacao(tbsMapa, "lblFornecedores", QStringLiteral("Inclui fornecedores"));
        lblFornecedores->setToolTip(QStringLiteral("Incluir novos fornecedores"));
        lblExcluiFornecedores = Ligacao(tbsMapa, "lblExcluiFornecedores", QStringLiteral("Exclui fornecedores"));
        ligacoes->addWidget(lblFornecedores);
        ligacoes->addWidget(lblExcluiFornecedores);
        ligacoes->addStretch(1);
        l->addLayout(ligacoes);
        grdMapcotSI = GradeDoAgrupado(tbsMapa, "grdMapcotSI",
                                      {QStringLiteral("Fornecedor"), QStringLiteral("CNPJ / CPF"), QStringLiteral("Telefone"), QStringLiteral("Contato"),
                                       QStringLiteral("Email"), QString::fromUtf8("Número"), QStringLiteral("Outros contatos")});
        grdMapcotSI->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->addWidget(grdMapcotSI, 1);
        auto *novoFornecedor = new QHBoxLayout;
        edtFornecedor = Caixa(tbsMapa, "edtFornecedor");
        btnIncluirFornecedor = new QPushButton(QStringLiteral("Incluir fornecedor"), tbsMapa);
        btnIncluirFornecedor->setObjectName(QStringLiteral("btnIncluirFornecedor"));
        btnExcluirFornecedor = new QPushButton(QStringLiteral("Excluir fornecedor"), tbsMapa);
        btnExcluirFornecedor->setObjectName(QStringLiteral("btnExcluirFornecedor"));
        novoFornecedor->addWidget(cm::controles::Rotulo(this, QStringLiteral("Fornecedor"), edtFornecedor));
        novoFornecedor->addWidget(edtFornecedor);
        novoFornecedor->addWidget(btnIncluirFornecedor);
        novoFornecedor->addWidget(btnExcluirFornecedor);
        l->addLayout(novoFornecedor);
    }
    pgcMapaCotacaoAgrupado->addTab(tbsMapa, QString::fromUtf8("Mapa de cotação"));

    // "Coleta de preços"
    tbsColeta = new QWidget(pgcMapaCotacaoAgrupado);
    tbsColeta->setObjectName(QStringLiteral("tbsColeta"));
    // The conditions of the current supplier are no table row of their own: they are gathered from
    // his bids in this map. This dataset has its fields defined here and no SQL, and
    // MontarCondicoesDoFornecedor replaces its single record whenever a supplier is read. The
    // boxes below edit that record, and the change handlers of its fields carry the rules.
    qryMapcotSIAcm.setLocal(true);
    qryMapcotSIAcm.addField(QStringLiteral("VENDEDOR"), db::FieldType::String, 40);
    qryMapcotSIAcm.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    qryMapcotSIAcm.addField(QStringLiteral("OPERACAO"), db::FieldType::String, 3);
    qryMapcotSIAcm.addField(QStringLiteral("INDEBASE"), db::FieldType::String, 6);
    qryMapcotSIAcm.addField(QStringLiteral("FRETE"), db::FieldType::Float);
    qryMapcotSIAcm.addField(QStringLiteral("OUTROS"), db::FieldType::Float);
    qryMapcotSIAcm.addField(QStringLiteral("DESCONTO"), db::FieldType::Float);
    qryMapcotSIAcm.addField(QStringLiteral("PAGAR"), db::FieldType::Float);
    qryMapcotSIAcm.open();
    {
        auto *l = new QHBoxLayout(tbsColeta);
        grdMapcotSICol = GradeDoAgrupado(tbsColeta, "grdMapcotSICol",
                                         {QStringLiteral("Fornecedor"), QStringLiteral("Telefone"), QStringLiteral("Contato"), QString::fromUtf8("Número")});
        grdMapcotSICol->setSelectionBehavior(QAbstractItemView::SelectRows);
        ipmEnviarEmailForncedores = Ligacao(tbsColeta, "ipmEnviarEmailForncedores",
                                                      QString::fromUtf8("Enviar e-mail de coleta para fornecedores..."));
        auto *esquerda = new QVBoxLayout;
        esquerda->addWidget(grdMapcotSICol, 1);
        esquerda->addWidget(ipmEnviarEmailForncedores);
        l->addLayout(esquerda, 1);
        auto *direita = new QVBoxLayout;
        grdMapcotITCol = GradeDoAgrupado(tbsColeta, "grdMapcotITCol",
                                         {QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição"),
                                          QStringLiteral("Complemento"), QStringLiteral("Un."), QString::fromUtf8("Disponível"),
                                          QString::fromUtf8("Valor unitário"), QStringLiteral("IPI"), QStringLiteral("Prazo"),
                                          QStringLiteral("Entrega"), QString::fromUtf8("Observações")});
        grdMapcotITCol->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        direita->addWidget(grdMapcotITCol, 2);
        auto *inferior = new QHBoxLayout;
        gbxCondicoes = new QGroupBox(QString::fromUtf8("Condições do fornecedor"), tbsColeta);
        gbxCondicoes->setObjectName(QStringLiteral("gbxCondicoes"));
        auto *f = new QFormLayout(gbxCondicoes);
        // campo is a reference to the member pointer, so each call both creates the edit and
        // stores it in the window. The column name binds the edit to a field of qryMapcotSIAcm and
        // has to match one of the names added above.
        const auto caixa = [&](const QString &texto, TDBEdicao *&campo, const char *nome, const char *coluna, bool somenteLeitura = false) {
            campo = new TDBEdicao(gbxCondicoes, QString::fromLatin1(nome), &dtsMapcotSIAcm, QString::fromLatin1(coluna));
            campo->DefinirSomenteLeitura(somenteLeitura);
            auto *r = new QLabel(texto, gbxCondicoes);
            r->setBuddy(campo);
            f->addRow(r, campo);
        };
        caixa(QStringLiteral("Vendedor:"), edtVendedor, "edtVendedor", "VENDEDOR");
        // The total and the amount to pay are read-only because they are results: VALOR moves when
        // a bid changes in CelulaDaColetaAlterada, and PAGAR is recalculated by CondicaoAlterada.
        caixa(QStringLiteral("Valor total:"), edtValorTotal, "edtValorTotal", "VALOR", true);
        caixa(QString::fromUtf8("Condições:"), edtOperacao, "edtOperacao", "OPERACAO");
        caixa(QString::fromUtf8("Base de correção:"), edtIndice, "edtIndice", "INDEBASE");
        caixa(QStringLiteral("+ frete:"), edtFrete, "edtFrete", "FRETE");
        caixa(QStringLiteral("+ outros:"), edtOutros, "edtOutros", "OUTROS");
        caixa(QStringLiteral("- descontos:"), edtDesconto, "edtDesconto", "DESCONTO");
        caixa(QStringLiteral("=   "), edtPagar, "edtPagar", "PAGAR", true);
        inferior->addWidget(gbxCondicoes, 1);
        auto *vencimentos = new QVBoxLayout;
        lblVencimentos = Ligacao(tbsColeta, "lblVencimentos", QStringLiteral("Vencimentos:"));
        lblVencimentos->setToolTip(QStringLiteral("Definir vencimentos"));
        vencimentos->addWidget(lblVencimentos, 0, Qt::AlignLeft);
        grdMapcotSIVCCol = GradeDoAgrupado(tbsColeta, "grdMapcotSIVCCol", {QStringLiteral("Data"), QStringLiteral("Valor")});
        vencimentos->addWidget(grdMapcotSIVCCol, 1);
        inferior->addLayout(vencimentos, 1);
        direita->addLayout(inferior, 1);
        l->addLayout(direita, 3);
    }
    pgcMapaCotacaoAgrupado->addTab(tbsColeta, QString::fromUtf8("Coleta de preços"));

    // "Definição de vencedor"
    tbsVencedor = new QWidget(pgcMapaCotacaoAgrupado);
    tbsVencedor->setObjectName(QStringLiteral("tbsVencedor"));
    for (db::Dataset *d : {&qryMapcotITVen, &qryMapcotSIVen})
        d->setConnection(&ModuloDados->Empresa);
    qryMapcotITVen.setLockType(db::LockType::ReadOnly);
    // The left join keeps items that have no product, which the grid of the first tab leaves out.
    // NUMREF can therefore be null here, and the history button tests for that. SITAUT is selected
    // for the afterOpen handler below, which decides by it whether present values may still be
    // recalculated.
    qryMapcotITVen.setSql(QStringLiteral("select i.NUMMAPIT, i.NUMREF, r.Codref as CODREF, r.Ident as IDENT, i.COMPLEMENT, r.Unidade as UNIDADE,\n"
                                         "  i.QTDE, i.NUMMAP, i.SITAUT, i.GRUPO\n"
                                         "from MapcotIt i left join REF r on r.Numref = i.NUMREF\n"
                                         "where i.NUMMAP = :NUMMAP order by r.Ident, i.NUMMAPIT"));
    // the marks are written by the map service as they are made, never by the dataset
    qryMapcotSIVen.setLockType(db::LockType::BatchOptimistic);
    qryMapcotSIVen.setSql(cm::SqlDasPropostasDoVencedor());
    // With the items as master, the offers shown are those of the current item. AbrirVencedores
    // therefore opens the items first and closes them last.
    qryMapcotSIVen.setMasterSource(&dtsMapcotITVen);
    {
        auto *l = new QVBoxLayout(tbsVencedor);
        lblMarcarAutomaticamente = Ligacao(
            tbsVencedor, "lblMarcarAutomaticamente",
            QString::fromUtf8("Marcar automaticamente como vencedor o fornecedor com melhor preço para cada produto"));
        lblImprimirPlanilha = Ligacao(tbsVencedor, "lblImprimirPlanilha", QStringLiteral("Imprimir planilha"));
        lblLiberar = Ligacao(tbsVencedor, "lblLiberar", QString::fromUtf8("Liberar para autorização e indicar o autorizador"));
        lblLiberar->setVisible(cm::UsarAutorizacaoCompra());
        auto *ligacoes = new QHBoxLayout;
        ligacoes->addWidget(lblMarcarAutomaticamente);
        ligacoes->addWidget(lblImprimirPlanilha);
        ligacoes->addWidget(lblLiberar);
        ligacoes->addStretch(1);
        l->addLayout(ligacoes);
        auto *divisor = new QSplitter(Qt::Vertical, tbsVencedor);
        auto *itens = new QWidget(divisor);
        auto *li = new QVBoxLayout(itens);
        li->setContentsMargins(0, 0, 0, 0);
        li->addWidget(new QLabel(QStringLiteral("Produtos"), itens));
        grdMapcotITVen = new TGradeEdicao(itens);
        grdMapcotITVen->setObjectName(QStringLiteral("grdMapcotITVen"));
        grdMapcotITVen->setUseDatasetFields(false);
        grdMapcotITVen->setSelected({QString::fromUtf8("NUMREF\t8\tNúmero\tT"), QString::fromUtf8("CODREF\t12\tCódigo\tT"),
                                     QString::fromUtf8("IDENT\t35\tDescrição\tT"), QStringLiteral("COMPLEMENT\t25\tComplemento\tT"),
                                     QStringLiteral("UNIDADE\t4\tUnd.\tT"), QStringLiteral("QTDE\t10\tQtde\tT")});
        grdMapcotITVen->setDataSource(&dtsMapcotITVen);
        grdMapcotITVen->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdMapcotITVen->setSelectionBehavior(QAbstractItemView::SelectRows);
        li->addWidget(grdMapcotITVen, 1);
        auto *ofertas = new QWidget(divisor);
        auto *lo = new QVBoxLayout(ofertas);
        lo->setContentsMargins(0, 0, 0, 0);
        lo->addWidget(new QLabel(QStringLiteral("Fornecedores"), ofertas));
        grdMapcotSIVen = new TGradeEdicao(ofertas);
        grdMapcotSIVen->setObjectName(QStringLiteral("grdMapcotSIVen"));
        grdMapcotSIVen->setUseDatasetFields(false);
        // The names are the column aliases of the query from SqlDasPropostasDoVencedor, accents
        // included, and code below finds fields by the same aliases. "Vencedor" is the one entry
        // without the trailing T, in step with the afterOpen handler, which leaves that field
        // alone writable.
        grdMapcotSIVen->setSelected({QStringLiteral("Fornecedor\t30\tFornecedor\tT"), QStringLiteral("Valor nominal\t12\tValor nominal\tT"),
                                     QString::fromUtf8("Condições\t25\tCondições\tT"), QStringLiteral("Valor presente\t12\tValor presente\tT"),
                                     QStringLiteral("Entrega\t10\tEntrega\tT"), QString::fromUtf8("Disponível\t10\tDisponível\tT"),
                                     QStringLiteral("Vencedor\t4\tVencedor"), QString::fromUtf8("Observações\t30\tObservações\tT"),
                                     QString::fromUtf8("Número\t8\tNúmero\tT")});
        // The check box stores S when ticked and N when not. The onValidate handler below compares
        // with "S", so the two places must agree on the letters.
        grdMapcotSIVen->setControlType({QStringLiteral("Vencedor;CheckBox;S;N")});
        grdMapcotSIVen->setDataSource(&dtsMapcotSIVen);
        grdMapcotSIVen->setEditTriggers(QAbstractItemView::AllEditTriggers);
        lo->addWidget(grdMapcotSIVen, 1);
        divisor->addWidget(itens);
        divisor->addWidget(ofertas);
        l->addWidget(divisor, 1);
        ipmFornecedorVencedor = new QAction(QString::fromUtf8("Marcar este fornecedor como vencedor nos produtos lá cotados"), grdMapcotSIVen);
        ipmFornecedorVencedor->setObjectName(QStringLiteral("ipmFornecedorVencedor"));
        grdMapcotSIVen->setContextMenuPolicy(Qt::ActionsContextMenu);
        grdMapcotSIVen->addAction(ipmFornecedorVencedor);
    }
    pgcMapaCotacaoAgrupado->addTab(tbsVencedor, QString::fromUtf8("Definição de vencedor"));

    auto *botoes = new QHBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    // Whether btnAplicar is enabled doubles as the "collection has unapplied changes" flag:
    // SelecionarFornecedorDaColeta and FormCloseQuery ask their question when it is on. Enabling
    // or disabling it elsewhere therefore changes when the user is warned, not just what can be
    // clicked.
    btnAplicar->setEnabled(false);
    btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnLocalizar = new QPushButton(QStringLiteral("&Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnHistorico = new QPushButton(QString::fromUtf8("&Histórico"), this);
    btnHistorico->setObjectName(QStringLiteral("btnHistorico"));
    btnHistorico->setToolTip(QString::fromUtf8("Listar últimas compras deste produto"));
    // History and orders belong to the winners tab; MudouDeAba turns both buttons on there and off
    // on the other two tabs.
    btnHistorico->setEnabled(false);
    btnGerarPedidos = new QPushButton(QStringLiteral("&Pedidos..."), this);
    btnGerarPedidos->setObjectName(QStringLiteral("btnGerarPedidos"));
    btnGerarPedidos->setToolTip(QStringLiteral("Incluir ou alterar pedidos para este mapa"));
    btnGerarPedidos->setEnabled(false);
    for (QPushButton *b : {btnLimpar, btnLocalizar, btnHistorico, btnGerarPedidos})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(980, 660);

    // One instalment calculator is created with the window and used again by each
    // lblVencimentosClick. Its amount box is disabled because the amount comes from the bid and is
    // not the user's to type.
    calculo_ = std::make_unique<TCalculaVencimentos>(this);
    calculo_->edtValorLcto->setEnabled(false);
    // These three controls are tested for null before use, unlike edtValorLcto above, so a
    // calculator without them is accepted here.
    if (calculo_->edtDocger)
        calculo_->edtDocger->hide();
    if (calculo_->lblDocger)
        calculo_->lblDocger->hide();
    if (calculo_->rdgDiaVencimento)
        calculo_->rdgDiaVencimento->setFixedHeight(117);

    // The items grid shows no place columns unless items have their own places.
    if (ParametroDoAgrupado(QStringLiteral("select UsarLocalPorItem from PARFN")) != u"S") {
        // Columns 5 and 6 are hidden, not left out. The quantity thus stays at column 7 under
        // either setting, which LerItens and QtdeDoItemAlterada rely on.
        grdMapcotIT->hideColumn(5);
        grdMapcotIT->hideColumn(6);
    }
    // Read once when the window opens and then handed to AlterarCondicao and AplicarVencimentos. A
    // change of the company parameter is not noticed until the window is opened again.
    ajustarTodosVencimentos_ = ParametroDoAgrupado(QStringLiteral("select AjustarTodosVencimentosNaColeta from PEMPRESA")) == u"S";

    // Handlers that may throw are wrapped here, because an exception must not travel out of a slot
    // into Qt's event loop. The text given is the name the handler goes by, which need not be the
    // method called: "edtQtdeExit" runs QtdeDoItemAlterada.
    const auto protegido = [this](const char *metodo, auto f) {
        return Protegido(this, QStringLiteral("TEdicaoMapaCotacaoAgrupado::") + QString::fromLatin1(metodo), f);
    };
    // editingFinished comes on Enter and again when the focus leaves, so NumeroDigitado can run
    // twice for one number. Its test against mapa_ makes the second run do nothing.
    connect(edtNummap, &QLineEdit::editingFinished, this, protegido("edtNummapExit", [this] { NumeroDigitado(); }));
    connect(edtNummap, &QLineEdit::textEdited, this, [this] { Ajustar(); });
    // textEdited reports typing and not setText(), so the header can be filled by Novo and
    // CarregarMapa without being marked as changed.
    for (QLineEdit *e : {edtData, edtLocal, edtObra, edtTaxa, edtPrevisao, edtObservacao})
        connect(e, &QLineEdit::textEdited, this, [this] {
            alterado_ = true;
            Ajustar();
        });
    // Unlike textEdited, toggled also fires when code calls setChecked(). Without the test of
    // lendo_, loading a map whose box differs from the one on screen would mark its header as
    // changed.
    connect(chkNaoParcelar, &QCheckBox::toggled, this, [this] {
        if (lendo_)
            return;
        alterado_ = true;
        Ajustar();
    });
    connect(btnSalvarMapa, &QPushButton::clicked, this, protegido("btnSalvarMapaClick", [this] { btnSalvarMapaClick(); }));
    connect(lblObra, &QPushButton::clicked, this, protegido("lblObraClick", [this] { lblObraClick(); }));
    connect(lblLocal, &QPushButton::clicked, this, protegido("lblLocalClick", [this] { lblLocalClick(); }));
    connect(btnIncluirProduto, &QPushButton::clicked, this, protegido("btnIncluirProdutoClick", [this] { IncluirProduto(); }));
    connect(btnExcluirProduto, &QPushButton::clicked, this, protegido("btnExcluirProdutoClick", [this] { ExcluirProduto(); }));
    connect(btnIncluirFornecedor, &QPushButton::clicked, this, protegido("btnIncluirFornecedorClick", [this] { IncluirFornecedor(); }));
    connect(btnExcluirFornecedor, &QPushButton::clicked, this, protegido("btnExcluirFornecedorClick", [this] { ExcluirFornecedor(); }));
    connect(lblFornecedores, &QPushButton::clicked, this, protegido("lblFornecedoresClick", [this] { IncluirFornecedorNoMapa(); }));
    connect(lblExcluiFornecedores, &QPushButton::clicked, this,
            protegido("lblExcluiFornecedoresClick", [this] { ExcluirFornecedorDoMapa(); }));
    connect(lblVinculoReqOs, &QPushButton::clicked, this, protegido("lblVinculoReqOsClick", [this] {
                if (mapa_ <= 0)
                    throw EErro(QString::fromUtf8("Não há mapa de cotação definido"));
                TAmpulheta ampulheta;
                AbrirVinculoMapaOS(mapa_);
            }));
    // Moving sideways within a row also raises this signal. Comparing the rows avoids reading the
    // same suppliers again, with a contact query for each of them.
    connect(grdMapcotIT, &QTableWidget::currentCellChanged, this, protegido("grdMapcotITChange", [this](int atual, int, int anterior, int) {
                if (atual != anterior)
                    LerPropostas();
            }));
    connect(grdMapcotIT, &QTableWidget::itemChanged, this, protegido("edtQtdeExit", [this](QTableWidgetItem *c) { QtdeDoItemAlterada(c); }));
    connect(pgcMapaCotacaoAgrupado, &QTabWidget::currentChanged, this, protegido("pgcMapaCotacaoAgrupadoChange", [this](int aba) { MudouDeAba(aba); }));
    // The handler may ask a question and refuse the move, so it must not run for moves made by the
    // code itself. Those are wrapped in lendo_.
    connect(grdMapcotSICol, &QTableWidget::currentCellChanged, this,
            protegido("qryMapcotSIColBeforeScroll", [this](int atual, int, int anterior, int) {
                if (atual != anterior && !lendo_)
                    SelecionarFornecedorDaColeta(atual);
            }));
    connect(grdMapcotITCol, &QTableWidget::currentCellChanged, this, protegido("qryMapcotITColAfterScroll", [this](int atual, int, int anterior, int) {
                if (atual != anterior && !lendo_)
                    LerVencimentosDaColeta();
            }));
    connect(grdMapcotITCol, &QTableWidget::itemChanged, this,
            protegido("grdMapcotITColExit", [this](QTableWidgetItem *c) { CelulaDaColetaAlterada(c); }));
    // PAGAR is left out of the list because CondicaoAlterada writes it itself. The name is
    // captured by value, as the loop variable is gone by the time a field changes.
    for (const char *campo : {"FRETE", "OUTROS", "DESCONTO", "VALOR", "OPERACAO", "VENDEDOR", "INDEBASE"}) {
        const QString nome = QString::fromLatin1(campo);
        qryMapcotSIAcm.fieldByName(nome).onChange.chain([this, nome](db::Field &) { CondicaoAlterada(nome); });
    }
    // These three boxes accept a percentage; eventFilter sees the "%" key before the edit does and
    // turns the number typed into an amount.
    for (TDBEdicao *e : {edtFrete, edtOutros, edtDesconto})
        e->installEventFilter(this);
    // The filter on the two grids gives them their keyboard path: a letter finds a supplier, Enter
    // enters his prices, and Enter again walks from cell to cell.
    grdMapcotITCol->installEventFilter(this);
    grdMapcotSICol->installEventFilter(this);
    connect(lblVencimentos, &QPushButton::clicked, this, protegido("lblVencimentosClick", [this] { lblVencimentosClick(); }));
    connect(ipmEnviarEmailForncedores, &QPushButton::clicked, this, protegido("ipmEnviarEmailForncedoresClick", [this] {
                if (mapa_ <= 0)
                    throw EErro(QString::fromUtf8("Não há mapa de cotação definido"));
                TAmpulheta ampulheta;
                EnviarEMailColetaDoMapa(mapa_);
            }));
    connect(btnAplicar, &QPushButton::clicked, this, protegido("btnAplicarClick", [this] { btnAplicarClick(); }));
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnLocalizar, &QPushButton::clicked, this, protegido("btnLocalizarClick", [this] { btnLocalizarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Works on the current item of the winners tab, whatever row is current in the products grid
    // of the first tab. An item without a product has no history to look up, so a null NUMREF ends
    // in the same message as an empty list.
    connect(btnHistorico, &QPushButton::clicked, this, protegido("btnHistoricoClick", [this] {
                if (!qryMapcotITVen.isActive() || qryMapcotITVen.isEmpty() || qryMapcotITVen.fieldByName(QStringLiteral("NUMREF")).isNull())
                    throw EErro(QString::fromUtf8("Não há produto selecionado"));
                cm::MostrarHistoricoDoProduto(this, qryMapcotITVen.fieldByName(QStringLiteral("NUMREF")).value(),
                                              QString::fromUtf8("Histórico de CotaçãoVencedor"));
            }));
    connect(btnGerarPedidos, &QPushButton::clicked, this, protegido("btnGerarPedidosClick", [this] { btnGerarPedidosClick(); }));
    connect(lblMarcarAutomaticamente, &QPushButton::clicked, this,
            protegido("lblMarcarAutomaticamenteClick", [this] { lblMarcarAutomaticamenteClick(); }));
    connect(ipmFornecedorVencedor, &QAction::triggered, this, protegido("ipmFornecedorVencedorClick", [this] { ipmFornecedorVencedorClick(); }));
    connect(lblImprimirPlanilha, &QPushButton::clicked, this, protegido("lblImprimirPlanilhaClick", [this] {
                if (mapa_ <= 0)
                    throw EErro(QString::fromUtf8("Não há mapa de cotação definido"));
                TAmpulheta ampulheta;
                AbrirCotacaoPlanilhaDoMapa(mapa_);
            }));
    connect(lblLiberar, &QPushButton::clicked, this, protegido("lblLiberarClick", [this] {
                if (mapa_ <= 0)
                    throw EErro(QString::fromUtf8("É necessário selecionar um mapa para executar esta função"));
                LiberarMapa();
            }));

    // Runs each time the offers are opened, including the reopening after marks are made, so
    // whatever is set on the fields is set again for that opening. The second half recalculates
    // the present values and opens the dataset once more to show them.
    qryMapcotSIVen.afterOpen.chain([this](db::Dataset &d) {
        for (const char *c : {"Valor nominal", "Valor presente"})
            if (db::Field *f = d.findField(QString::fromUtf8(c)))
                f->setDisplayFormat(QStringLiteral(",#0.00"));
        // Only the winner mark may be typed. The loop goes over the fields that the query
        // returned, so a column added to that query becomes read-only without a change here.
        for (int i = 0; i < d.fieldCount(); ++i)
            d.field(i).setReadOnly(d.field(i).fieldName() != u"Vencedor");
        // Ticking the box reaches the database here, at validation: the mark goes to the service
        // at once with the offer's NUMMAPSI. The dataset itself is batch optimistic, so posting it
        // does not take the place of this call.
        if (db::Field *f = d.findField(QStringLiteral("Vencedor")))
            f->onValidate.set([this, &d](db::Field &campo) {
                servico_.DefinirVencedor(d.fieldByName(QStringLiteral("NUMMAPSI")).value().toLongLong(),
                                         campo.asString().trimmed().toUpper() == u"S");
            });
        // the present values follow the instalments until the item is authorised
        if (abrindoOfertas_ || !qryMapcotITVen.isActive() || qryMapcotITVen.isEmpty()
            || qryMapcotITVen.fieldByName(QStringLiteral("SITAUT")).asString().trimmed().toUpper() != u"N")
            return;
        // d.open() below enters this same handler again. The flag lets that inner run prepare the
        // new fields and then return at the test above; without it the handler would recalculate
        // and reopen without end.
        abrindoOfertas_ = true;
        try {
            // Recalculated for the current item alone, and only while its SITAUT is "N". The
            // dataset already holds the older figures at this point, hence the close and open that
            // follow.
            servico_.AtualizarValoresPresentes(qryMapcotITVen.fieldByName(QStringLiteral("NUMMAPIT")).value().toLongLong());
            d.close();
            d.open();
        } catch (...) {
            // The flag has to come down on failure too, or later openings would skip the
            // recalculation for as long as the window lives.
            abrindoOfertas_ = false;
            throw;
        }
        abrindoOfertas_ = false;
    });

    Novo();
    InicializarCustomizacao();
}

// The two datasets and their sources are members, destroyed before the base class deletes the
// child widgets. Detaching the grids here keeps them from holding sources that no longer exist.
TEdicaoMapaCotacaoAgrupado::~TEdicaoMapaCotacaoAgrupado()
{
    grdMapcotSIVen->setDataSource(nullptr);
    grdMapcotITVen->setDataSource(nullptr);
}

void TEdicaoMapaCotacaoAgrupado::AtualizarControles()
{
    Ajustar();
}

// NUMMAPIT of the current product row, or 0 without one. No item is looked up under 0; callers
// that write test for it first.
qint64 TEdicaoMapaCotacaoAgrupado::ItemAtual() const
{
    return ChaveDaLinha(grdMapcotIT).toLongLong();
}

qint64 TEdicaoMapaCotacaoAgrupado::PropostaAtual() const
{
    return ChaveDaLinha(grdMapcotSI).toLongLong();
}

// Comes from the field and not from the current grid row, because the two differ for a moment:
// when the user moves to another supplier, the grid has already moved while
// SelecionarFornecedorDaColeta is still asking.
int TEdicaoMapaCotacaoAgrupado::FornecedorDaColeta() const
{
    return fornecedorDaColeta_;
}

// NUMMAPSI of the current bid row, or 0 without one. Each row of the collection grid is one
// product of the current supplier, so this identifies product and supplier together.
qint64 TEdicaoMapaCotacaoAgrupado::PropostaDaColeta() const
{
    return ChaveDaLinha(grdMapcotITCol).toLongLong();
}

// Derives what is enabled from inserindo_, alterado_, the number typed and the row counts of the
// first tab. It changes no data, so it can be called after any change, and must be called after
// one that affects those inputs.
void TEdicaoMapaCotacaoAgrupado::Ajustar()
{
    const int coleta = pgcMapaCotacaoAgrupado->indexOf(tbsColeta), vencedor = pgcMapaCotacaoAgrupado->indexOf(tbsVencedor),
              mapa = pgcMapaCotacaoAgrupado->indexOf(tbsMapa);
    // A map that has not been created yet has no row for items to belong to, so the three tabs
    // stay disabled until btnSalvarMapaClick creates it.
    if (inserindo_) {
        for (int aba : {mapa, coleta, vencedor})
            pgcMapaCotacaoAgrupado->setTabEnabled(aba, false);
    } else {
        pgcMapaCotacaoAgrupado->setTabEnabled(mapa, true);
        grdMapcotIT->setEnabled(true);
        const bool comItens = grdMapcotIT->rowCount() > 0;
        // grdMapcotSI holds the suppliers of the current product, so both later tabs follow that
        // product: with three products, and suppliers for the first alone, they are enabled on the
        // first and disabled on the other two.
        const bool comPropostas = comItens && grdMapcotSI->rowCount() > 0;
        lblFornecedores->setEnabled(comItens);
        lblExcluiFornecedores->setEnabled(comItens);
        gbxCondicoes->setEnabled(comPropostas);
        pgcMapaCotacaoAgrupado->setTabEnabled(coleta, comPropostas);
        pgcMapaCotacaoAgrupado->setTabEnabled(vencedor, comPropostas);
    }
    btnExcluirProduto->setEnabled(!inserindo_ && grdMapcotIT->rowCount() > 0);
    for (QWidget *w : {static_cast<QWidget *>(edtFornecedor), static_cast<QWidget *>(btnIncluirFornecedor),
                       static_cast<QWidget *>(btnExcluirFornecedor)})
        w->setEnabled(!inserindo_ && grdMapcotIT->rowCount() > 0);
    // With an existing map and an untouched header there is nothing to save, and the pages are
    // available. This branch must return, or the lines below would enable the save button again.
    if (!inserindo_ && !alterado_) {
        btnSalvarMapa->setEnabled(false);
        pgcMapaCotacaoAgrupado->setEnabled(true);
        return;
    }
    btnSalvarMapa->setEnabled(true);
    // Reached while the header is new or changed. For a loaded map with number 57 in the box the
    // pages stay usable while the header is edited; with the box empty or not a number, toInt()
    // gives 0 and the whole tab control is disabled.
    pgcMapaCotacaoAgrupado->setEnabled(edtNummap->text().trimmed().toInt() != 0);
}

// Puts the window in the state for a new map without writing anything. mapa_ is 0 from here until
// a map is created or loaded, which is what the handlers test before they act. fornecedorDaColeta_
// keeps its value, but it serves only as a wish: if that supplier is not in the next map, the
// first one is taken.
void TEdicaoMapaCotacaoAgrupado::Novo()
{
    mapa_ = 0;
    inserindo_ = true;
    alterado_ = false;
    // Covers setChecked() and the emptying of the collection grids, whose handlers would otherwise
    // mark the header as changed or go and read a supplier.
    lendo_ = true;
    for (QLineEdit *e : {edtNummap, edtLocal, edtObra, edtTaxa, edtPrevisao, edtObservacao, edtProduto, edtQtde, edtFornecedor})
        e->clear();
    // The date proposed is the server's and not the workstation's, whose clock may be wrong.
    edtData->setText(ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")));
    chkNaoParcelar->setChecked(false);
    for (QTableWidget *g : {grdMapcotIT, grdMapcotSI, grdMapcotSICol, grdMapcotITCol, grdMapcotSIVCCol})
        g->setRowCount(0);
    lendo_ = false;
    // Detail before master: the offers depend on the current item, so they are closed while the
    // items are still open.
    qryMapcotSIVen.close();
    qryMapcotITVen.close();
    pgcMapaCotacaoAgrupado->setCurrentWidget(tbsMapa);
    Ajustar();
    edtNummap->setFocus();
}

// Used only when a map is created. Empty, negative or non-numeric text all become 0, while a
// positive number typed by the user is kept as the number of the new map.
int TEdicaoMapaCotacaoAgrupado::ObterNumeroDoMapa()
{
    const int digitado = edtNummap->text().trimmed().toInt();
    if (digitado > 0)
        return digitado;
    return 0;  // the service numbers it through PrxNumMAPCOT for the place, or none
}

// Decides what a typed number means. With map 57 loaded, 57 or an empty box changes nothing; an
// existing 60 is loaded; an unknown 99 starts a new map that will be created as 99.
void TEdicaoMapaCotacaoAgrupado::NumeroDigitado()
{
    const int numero = edtNummap->text().trimmed().toInt();
    if (numero <= 0 || numero == mapa_)
        return;
    if (!servico_.LerMapa(numero)) {
        // a new map that keeps the number typed
        if (!inserindo_) {
            // The text is saved first because Novo() empties the box. When the window is already
            // on a new map Novo() is skipped, so the rest of a header typed before the number is
            // not lost.
            const QString texto = edtNummap->text();
            Novo();
            edtNummap->setText(texto);
        }
        Ajustar();
        return;
    }
    CarregarMapa(numero);
}

// Replaces everything on screen with the stored map. The map is read before any member is changed,
// so when the number does not exist the exception leaves the window on the map it had.
void TEdicaoMapaCotacaoAgrupado::CarregarMapa(int numero)
{
    const std::optional<cm::DadosDoMapa> m = servico_.LerMapa(numero);
    if (!m)
        throw EErro(QString::fromUtf8("Mapa de cotação %1 não encontrado").arg(numero));
    TAmpulheta ampulheta;
    lendo_ = true;
    mapa_ = numero;
    // The header as stored is kept for btnSalvarMapaClick, which hands it to the service beside
    // the edited one.
    lido_ = *m;
    inserindo_ = false;
    alterado_ = false;
    edtNummap->setText(QString::number(numero));
    edtData->setText(m->Data.isValid() ? m->Data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edtPrevisao->setText(m->Previsao.isValid() ? m->Previsao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edtLocal->setText(m->Local);
    edtObra->setText(controles::Texto(m->Obra));
    edtTaxa->setText(controles::Texto(m->Taxa));
    edtObservacao->setText(m->Observacao);
    chkNaoParcelar->setChecked(m->NaoParcelar);
    // Lowered once the header is filled. LerItens needs no such cover, as it blocks the signals of
    // its grid, and mapa_ already holds the number that its query uses.
    lendo_ = false;
    LerItens();
    // The comparison avoids a needless call; when the tab does change, currentChanged runs
    // MudouDeAba, which also turns the history and order buttons off.
    if (pgcMapaCotacaoAgrupado->currentWidget() != tbsMapa)
        pgcMapaCotacaoAgrupado->setCurrentWidget(tbsMapa);
    Ajustar();
}

// Serves both the creation and the change of a header, and is also called by FormCloseQuery.
// Creation goes on to load the new map; a change only refreshes the stored copy, leaving the grids
// alone.
void TEdicaoMapaCotacaoAgrupado::btnSalvarMapaClick()
{
    TAmpulheta ampulheta;
    // A changed header starts as a copy of the one read, so members of DadosDoMapa that have no
    // control here keep their values. A new map starts from the defaults, so nothing of the map
    // shown before leaks into it.
    cm::DadosDoMapa d = inserindo_ ? cm::DadosDoMapa{} : lido_;
    d.Data = controles::Data(edtData->text());
    d.Previsao = controles::Data(edtPrevisao->text());
    d.Local = edtLocal->text();
    d.Observacao = edtObservacao->text();
    d.Taxa = controles::Numero(edtTaxa->text());
    const QString obra = edtObra->text().trimmed();
    // An empty work box is stored as null and not as an empty text.
    d.Obra = obra.isEmpty() ? QVariant() : QVariant(obra);
    d.NaoParcelar = chkNaoParcelar->isChecked();
    if (inserindo_) {
        d.Numero = ObterNumeroDoMapa();
        // CriarMapa returns the number actually given, which matters when 0 was passed. Loading by
        // that number sets mapa_, clears inserindo_ and opens the first tab for products.
        CarregarMapa(servico_.CriarMapa(d));
        edtProduto->setFocus();
        return;
    }
    servico_.AlterarCabecalho(mapa_, lido_, d);
    // Read again so that the next comparison starts from what is stored, including whatever the
    // service itself changed. If the map cannot be read, the values just sent stand in for it.
    lido_ = servico_.LerMapa(mapa_).value_or(d);
    alterado_ = false;
    Ajustar();
}

// The list is limited to maps whose Tipo is "Comum". The search window works on lista itself, so
// after Ok the dataset stands on the chosen row and the number is read from it. lista is declared
// before the window and is therefore destroyed after it.
void TEdicaoMapaCotacaoAgrupado::btnLocalizarClick()
{
    TAmpulheta ampulheta;
    db::Dataset lista(QStringLiteral("qryLocalizarMapa"));
    lista.setConnection(&ModuloDados->Empresa);
    lista.setLockType(db::LockType::ReadOnly);
    lista.setSql(QStringLiteral("select * from MAPCOT where Tipo = 'Comum' order by NUMMAP"));
    lista.open();
    std::unique_ptr<TConsultaTabela> janela = TConsultaTabela::LocalizaTabela(this, true, lista);
    janela->setObjectName(QString::fromUtf8("LocalizarRegistro de MapaCotação"));
    if (ui::runModal(janela.get()) != int(ui::ModalResult::Ok) || lista.isEmpty())
        return;
    CarregarMapa(lista.fieldByName(QStringLiteral("NUMMAP")).asInteger());
}

// Empties the number box alone. The map stays loaded and mapa_ unchanged, so typing the same
// number again does nothing, while another number loads that map or starts a new one.
void TEdicaoMapaCotacaoAgrupado::btnLimparClick()
{
    pgcMapaCotacaoAgrupado->setCurrentWidget(tbsMapa);
    edtNummap->setFocus();
    edtNummap->clear();
    edtNummap->selectAll();
}

// Swaps the place box for the work box in the same cell and reverses the two links, so the enabled
// link is the one for the box not shown. The place must be filled in first. Both boxes are saved,
// whichever is visible.
void TEdicaoMapaCotacaoAgrupado::lblObraClick()
{
    if (edtLocal->text().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Você deve informar o local antes de informar a obra"));
    edtLocal->hide();
    edtObra->show();
    lblObra->setEnabled(false);
    lblLocal->setEnabled(true);
    edtObra->setFocus();
}

void TEdicaoMapaCotacaoAgrupado::lblLocalClick()
{
    edtObra->hide();
    edtLocal->show();
    lblLocal->setEnabled(false);
    lblObra->setEnabled(true);
    edtLocal->setFocus();
}

// ---- "Mapa de cotação" ----

void TEdicaoMapaCotacaoAgrupado::LerItens(qint64 manter)
{
    // items without a product are kept by the map but listed only among the winners
    const auto itens = ler(ModuloDados->Empresa,
                           QStringLiteral("select i.NUMMAPIT, i.NUMREF, r.Codref, r.Ident, i.COMPLEMENT, r.Unidade, i.LOCALIT, l.DESCLOC, i.QTDE\n"
                                          "from MapcotIt i join REF r on r.Numref = i.NUMREF left join LOCAL l on l.LOCAL = i.LOCALIT\n"
                                          "where i.NUMMAP = :M order by r.Ident, i.NUMMAPIT"),
                           {{QStringLiteral("M"), mapa_}});
    {
        // Filling a table raises itemChanged and currentCellChanged. Unblocked, each quantity put
        // in a cell would go to QtdeDoItemAlterada as if typed, and the selection would read
        // suppliers while rows are still arriving.
        const QSignalBlocker bloqueio(grdMapcotIT);
        grdMapcotIT->setRowCount(0);
        // Row 0 is the fallback: it becomes current when manter is 0 or when the item asked for is
        // no longer in the map, for instance after it was deleted.
        int atual = 0;
        for (int n = 0; !itens->eof(); itens->next(), ++n) {
            grdMapcotIT->insertRow(n);
            const qint64 chave = valor(*itens, QStringLiteral("NUMMAPIT")).toLongLong();
            if (chave == manter)
                atual = n;
            Linha(grdMapcotIT, n,
                            {controles::Texto(valor(*itens, QStringLiteral("NUMREF"))), controles::Texto(valor(*itens, QStringLiteral("Codref"))),
                             controles::Texto(valor(*itens, QStringLiteral("Ident"))), controles::Texto(valor(*itens, QStringLiteral("COMPLEMENT"))),
                             controles::Texto(valor(*itens, QStringLiteral("Unidade"))), controles::Texto(valor(*itens, QStringLiteral("LOCALIT"))),
                             controles::Texto(valor(*itens, QStringLiteral("DESCLOC"))), controles::Texto(valor(*itens, QStringLiteral("QTDE")))},
                            chave, {7});
        }
        if (grdMapcotIT->rowCount() > 0)
            grdMapcotIT->setCurrentCell(atual, 0);
    }
    // Needed because the blocked signals did not report the new current row. It also runs for a
    // map without products: the item is then 0, the supplier grid empties and Ajustar closes the
    // later tabs.
    LerPropostas();
}

// Refills the suppliers of the current product and ends in Ajustar, since the number of rows
// decides whether the collection and winners tabs can be entered. The contact is a separate query
// for each supplier because it uses another connection than the bids.
void TEdicaoMapaCotacaoAgrupado::LerPropostas(qint64 manter)
{
    // the contact of the purchasing sector, read through the administrator's connection
    const auto propostas = ler(ModuloDados->Empresa,
                               QString::fromUtf8("select s.NUMMAPSI, s.FORNECEDOR, c.NOMECAD, c.CGCCPF from MapcotSI s\n"
                                                 "left join CADASTRO c on c.NUMCAD = s.FORNECEDOR where s.NUMMAPIT = :I order by s.NUMMAPSI"),
                               {{QStringLiteral("I"), ItemAtual()}});
    // The tab rules look at the finished row count, so Ajustar is called once below and nothing
    // reacts to the rows as they arrive.
    const QSignalBlocker bloqueio(grdMapcotSI);
    grdMapcotSI->setRowCount(0);
    int atual = 0;
    for (int n = 0; !propostas->eof(); propostas->next(), ++n) {
        grdMapcotSI->insertRow(n);
        const qint64 chave = valor(*propostas, QStringLiteral("NUMMAPSI")).toLongLong();
        if (chave == manter)
            atual = n;
        // min() brings the sector down to a single value, as the comparison needs, even if
        // PEMPRESA had several rows. Where a supplier has several contacts in that sector, the
        // first by name is used, because only the first row is read.
        const auto contato = ler(ModuloDados->EmpresaAdm,
                                 QString::fromUtf8("select k.Nome, k.Telefone, k.Email from CONTATOS k\n"
                                                   "where k.Numcad = :F and k.Setor = (select min([SetorMapaCotação]) from PEMPRESA)\n"
                                                   "order by k.Nome"),
                                 {{QStringLiteral("F"), valor(*propostas, QStringLiteral("FORNECEDOR"))}});
        // A supplier without a contact in the sector is still listed, with the three contact cells
        // blank.
        const auto doContato = [&](const char *c) { return contato->isEmpty() ? QString() : controles::Texto(valor(*contato, QString::fromLatin1(c))); };
        Linha(grdMapcotSI, n,
                        {controles::Texto(valor(*propostas, QStringLiteral("NOMECAD"))), controles::Texto(valor(*propostas, QStringLiteral("CGCCPF"))),
                         doContato("Telefone"), doContato("Nome"), doContato("Email"),
                         controles::Texto(valor(*propostas, QStringLiteral("FORNECEDOR"))), QString()},
                        chave);
    }
    if (grdMapcotSI->rowCount() > 0)
        grdMapcotSI->setCurrentCell(atual, 0);
    Ajustar();
}

// Takes the product by its number. An empty or non-positive number is refused with a message,
// while an empty quantity is accepted as 0. The id returned by the service becomes the current row
// after the reload, and the focus goes back to the product box so that several can be entered in a
// row.
void TEdicaoMapaCotacaoAgrupado::IncluirProduto()
{
    if (mapa_ <= 0)
        return;
    TAmpulheta ampulheta;
    const QVariant produto = controles::Numero(edtProduto->text());
    const QVariant qtde = controles::Numero(edtQtde->text());
    if (produto.isNull() || produto.toDouble() <= 0)
        throw EErro(QStringLiteral("Informe o produto"));
    const qint64 item = servico_.IncluirItem(mapa_, qint64(produto.toDouble()), qtde.isNull() ? 0.0 : qtde.toDouble());
    edtProduto->clear();
    edtQtde->clear();
    LerItens(item);
    edtProduto->setFocus();
}

// Acts only on the answer 6; any other answer leaves the product in the map. After a deletion the
// first product becomes current.
void TEdicaoMapaCotacaoAgrupado::ExcluirProduto()
{
    const qint64 item = ItemAtual();
    if (!item || MensagemPergunta(QStringLiteral("Excluir o produto?"), 4 | 0x100) != 6)
        return;
    TAmpulheta ampulheta;
    try {
        servico_.ExcluirItem(item);
    } catch (...) {
        // The grid is read again before the error goes on, so that what stays on screen is what
        // the database still holds, with the same product current.
        LerItens(item);
        throw;
    }
    LerItens();
}

// itemChanged is raised for any cell, hence the test for column 7, the quantity. An empty cell is
// stored as 0. The product list is read again whether or not the write succeeds, so a refused
// quantity gives way to the stored one.
void TEdicaoMapaCotacaoAgrupado::QtdeDoItemAlterada(QTableWidgetItem *celula)
{
    if (!celula || celula->column() != 7 || lendo_)
        return;
    // The key is taken before anything else because LerItens empties the table and so deletes its
    // cells. celula must not be used after that call.
    const qint64 item = grdMapcotIT->item(celula->row(), 0)->data(Qt::UserRole).toLongLong();
    try {
        const QVariant qtde = controles::Numero(celula->text());
        servico_.AlterarQtdeDoItem(item, qtde.isNull() ? 0.0 : qtde.toDouble());
    } catch (...) {
        LerItens(item);
        throw;
    }
    LerItens(item);
}

// Invites one supplier for the current product only. Without a product, or without a positive
// supplier number, it does nothing and shows no message.
void TEdicaoMapaCotacaoAgrupado::IncluirFornecedor()
{
    const qint64 item = ItemAtual();
    const QVariant fornecedor = controles::Numero(edtFornecedor->text());
    if (!item || fornecedor.isNull() || fornecedor.toDouble() <= 0)
        return;
    TAmpulheta ampulheta;
    servico_.AdicionarFornecedores(mapa_, {int(fornecedor.toDouble())}, {item});
    edtFornecedor->clear();
    // The call that adds the supplier is not used here for an id, so the bid is looked up by
    // product and supplier. If none is found, 0 is passed and the first supplier becomes current.
    const auto proposta = ler(ModuloDados->Empresa, QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = :I and FORNECEDOR = :F"),
                              {{QStringLiteral("I"), item}, {QStringLiteral("F"), int(fornecedor.toDouble())}});
    LerPropostas(proposta->isEmpty() ? 0 : proposta->field(0).value().toLongLong());
}

// Removes the supplier from the current product; his bids for the other products of the map stay.
// lblExcluiFornecedores is the way to the removal that works on the map.
void TEdicaoMapaCotacaoAgrupado::ExcluirFornecedor()
{
    const qint64 proposta = PropostaAtual();
    if (!proposta || MensagemPergunta(QStringLiteral("Excluir o fornecedor deste produto?"), 4 | 0x100) != 6)
        return;
    TAmpulheta ampulheta;
    servico_.ExcluirProposta(proposta);
    LerPropostas();
}

// item is captured when the link is clicked, before the supplier window is used, so the reload
// returns to the product that was current then.
void TEdicaoMapaCotacaoAgrupado::IncluirFornecedorNoMapa()
{
    cm::IncluirFornecedoresNoMapa(this, servico_, mapa_, [this, item = ItemAtual()] { LerItens(item); });
}

void TEdicaoMapaCotacaoAgrupado::ExcluirFornecedorDoMapa()
{
    cm::ExcluirFornecedorDoMapa(this, servico_, mapa_, [this, item = ItemAtual()] { LerItens(item); });
}

// Decides by the current page and not by the index it receives. Ajustar runs first so that the
// test of whether the page may be used rests on the present row counts.
void TEdicaoMapaCotacaoAgrupado::MudouDeAba(int)
{
    Ajustar();
    QWidget *aba = pgcMapaCotacaoAgrupado->currentWidget();
    const bool habilitada = pgcMapaCotacaoAgrupado->isTabEnabled(pgcMapaCotacaoAgrupado->currentIndex());
    if (aba == tbsColeta && habilitada) {
        btnHistorico->setEnabled(false);
        btnGerarPedidos->setEnabled(false);
        // Reads the suppliers anew on entry, as they may have been changed on the first tab, and
        // passes the last supplier so that the user returns to where he was.
        LerFornecedoresDaColeta(fornecedorDaColeta_);
        grdMapcotSICol->setFocus();
        return;
    }
    if (aba == tbsVencedor && habilitada) {
        AbrirVencedores();
        btnHistorico->setEnabled(true);
        btnGerarPedidos->setEnabled(true);
        grdMapcotITVen->setFocus();
        return;
    }
    btnHistorico->setEnabled(false);
    btnGerarPedidos->setEnabled(false);
    if (aba != tbsMapa) {
        // Reached when the page that became current is disabled. Going back to the first tab would
        // raise currentChanged and enter this method again, so the signal is held.
        const QSignalBlocker bloqueio(pgcMapaCotacaoAgrupado);
        pgcMapaCotacaoAgrupado->setCurrentWidget(tbsMapa);
    }
    grdMapcotIT->setFocus();
}

// ---- "Coleta de preços" ----

void TEdicaoMapaCotacaoAgrupado::LerFornecedoresDaColeta(int manter)
{
    // The grouping gives one row per supplier, however many products he was invited for: a
    // supplier with bids for five products appears once.
    const auto d = ler(ModuloDados->Empresa,
                       QStringLiteral("select c.NOMECAD, s.FORNECEDOR from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
                                      "join CADASTRO c on c.NUMCAD = s.FORNECEDOR where i.NUMMAP = :M\n"
                                      "group by c.NOMECAD, s.FORNECEDOR order by c.NOMECAD, s.FORNECEDOR"),
                       {{QStringLiteral("M"), mapa_}});
    // Here lendo_ is used instead of a signal blocker; the handlers of this grid test it, and
    // SelecionarFornecedorDaColeta must not see the rows come and go.
    lendo_ = true;
    grdMapcotSICol->setRowCount(0);
    int atual = 0;
    for (int n = 0; !d->eof(); d->next(), ++n) {
        grdMapcotSICol->insertRow(n);
        const int f = valor(*d, QStringLiteral("FORNECEDOR")).toInt();
        if (f == manter)
            atual = n;
        const auto contato = ler(ModuloDados->EmpresaAdm,
                                 QString::fromUtf8("select k.Nome, k.Telefone from CONTATOS k\n"
                                                   "where k.Numcad = :F and k.Setor = (select min([SetorMapaCotação]) from PEMPRESA)\n"
                                                   "order by k.Nome"),
                                 {{QStringLiteral("F"), f}});
        const auto doContato = [&](const char *c) { return contato->isEmpty() ? QString() : controles::Texto(valor(*contato, QString::fromLatin1(c))); };
        Linha(grdMapcotSICol, n, {controles::Texto(valor(*d, QStringLiteral("NOMECAD"))), doContato("Telefone"), doContato("Nome"),
                                            QString::number(f)},
                        f);
    }
    lendo_ = false;
    if (grdMapcotSICol->rowCount() == 0) {
        // Without suppliers the bids and instalments are emptied as well, so that none of the
        // supplier shown before remain on screen.
        fornecedorDaColeta_ = 0;
        grdMapcotITCol->setRowCount(0);
        grdMapcotSIVCCol->setRowCount(0);
        return;
    }
    lendo_ = true;
    grdMapcotSICol->setCurrentCell(atual, 0);
    lendo_ = false;
    // Set directly, without going through SelecionarFornecedorDaColeta, so no question about
    // unapplied changes is asked here. The bids are then read for whichever row was found, which
    // need not be the supplier asked for.
    fornecedorDaColeta_ = grdMapcotSICol->item(atual, 0)->data(Qt::UserRole).toInt();
    LerItensDaColeta();
}

// Returns true when the supplier of that row is, or becomes, the current one, and false for a row
// outside the grid or a move the user refused.
bool TEdicaoMapaCotacaoAgrupado::SelecionarFornecedorDaColeta(int linha)
{
    if (linha < 0 || linha >= grdMapcotSICol->rowCount())
        return false;
    const int novo = grdMapcotSICol->item(linha, 0)->data(Qt::UserRole).toInt();
    if (novo == fornecedorDaColeta_)
        return true;
    // An enabled btnAplicar means changes not yet applied for the supplier being left. Any answer
    // other than 6 keeps him.
    if (btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("A cotação para este fornecedor foi alterada.\n\nVocê deseja continuar e perder as alterações ?"),
                            4 | 0x100) != 6) {
        // the move is taken back silently
        lendo_ = true;
        // The grid has already moved when this runs, so the old row is found by its key and made
        // current again. lendo_ keeps that second move from asking the question once more.
        const int antiga = LinhaDaChave(grdMapcotSICol, fornecedorDaColeta_);
        grdMapcotSICol->setCurrentCell(antiga, 0);
        lendo_ = false;
        return false;
    }
    fornecedorDaColeta_ = novo;
    LerItensDaColeta();
    return true;
}

// Rebuilds the conditions and the bid grid for fornecedorDaColeta_. Filling the record sets off
// the same field handlers as typing, so rastreando_ is lowered for that time; otherwise merely
// showing a supplier would enable btnAplicar.
void TEdicaoMapaCotacaoAgrupado::LerItensDaColeta(qint64 manter)
{
    btnAplicar->setEnabled(false);
    rastreando_ = false;
    montando_ = true;
    try {
        MontarCondicoesDoFornecedor();
    } catch (...) {
        // Both flags must return to normal before the error leaves, or later edits would not
        // enable btnAplicar.
        montando_ = false;
        rastreando_ = true;
        throw;
    }
    montando_ = false;
    rastreando_ = true;
    // Read after the conditions have been put together, because their field handlers can write to
    // the bids; a list taken earlier could show values from before that.
    const std::vector<cm::ItemDaColeta> itens = coleta_.Itens(mapa_, fornecedorDaColeta_);
    lendo_ = true;
    grdMapcotITCol->setRowCount(0);
    int atual = 0;
    for (size_t n = 0; n < itens.size(); ++n) {
        const cm::ItemDaColeta &i = itens[n];
        grdMapcotITCol->insertRow(int(n));
        if (i.Proposta == manter)
            atual = int(n);
        Linha(grdMapcotITCol, int(n),
                        {controles::Texto(i.Produto), i.Codigo, i.Descricao, i.Complemento, i.Unidade, controles::Texto(i.Disponivel),
                         controles::Texto(i.ValorUni), controles::Texto(i.IPI), controles::Texto(i.Prazo), controles::Texto(i.Entrega), i.Observacoes},
                        i.Proposta, {cDisponivel, cValorUni, cIPI, cPrazo, cEntrega, cObservacoes});
    }
    // The price column is made current so that the user can type at once.
    if (grdMapcotITCol->rowCount() > 0)
        grdMapcotITCol->setCurrentCell(atual, cValorUni);
    lendo_ = false;
    // Called here because lendo_ silenced the move of the current row, which would otherwise have
    // read the instalments.
    LerVencimentosDaColeta();
}

// Gathers the conditions from the supplier's bids and puts them in a fresh record. Values within
// the tolerance of zero are left unset, so their rules do not run for nothing.
void TEdicaoMapaCotacaoAgrupado::MontarCondicoesDoFornecedor()
{
    TAmpulheta ampulheta;
    // The whole set is taken before the first assignment. The assignments below can write to the
    // bids, and reading the freight, other costs or discount one at a time would then mix old and
    // new values.
    const cm::CondicoesDaColeta c = cm::MontarCondicoes(coleta_.Itens(mapa_, fornecedorDaColeta_));
    while (!qryMapcotSIAcm.isEmpty()) {
        qryMapcotSIAcm.first();
        qryMapcotSIAcm.remove();
    }
    qryMapcotSIAcm.append();
    // each assignment runs its field's rule, as a typed value would
    if (std::abs(c.Valor) > cm::Tolerancia)
        qryMapcotSIAcm.fieldByName(QStringLiteral("VALOR")).setValue(c.Valor);
    else
        montando_ = false;
    // montando_ is already false here: the VALOR handler lowered it, or the branch above did. This
    // assignment and the next two therefore go on to Ratear, each with what the record holds so
    // far, so the last of them works with the complete set.
    if (std::abs(c.Frete) > cm::Tolerancia)
        qryMapcotSIAcm.fieldByName(QStringLiteral("FRETE")).setValue(c.Frete);
    if (std::abs(c.Outros) > cm::Tolerancia)
        qryMapcotSIAcm.fieldByName(QStringLiteral("OUTROS")).setValue(c.Outros);
    if (std::abs(c.Desconto) > cm::Tolerancia)
        qryMapcotSIAcm.fieldByName(QStringLiteral("DESCONTO")).setValue(c.Desconto);
    qryMapcotSIAcm.fieldByName(QStringLiteral("VENDEDOR")).setValue(c.Vendedor.isEmpty() ? QVariant() : QVariant(c.Vendedor));
    // Assigning the payment condition runs AlterarCondicao for this supplier. A blank one is not
    // assigned, so no condition is applied where none was stored.
    if (!c.Operacao.trimmed().isEmpty())
        qryMapcotSIAcm.fieldByName(QStringLiteral("OPERACAO")).setValue(c.Operacao);
    qryMapcotSIAcm.fieldByName(QStringLiteral("INDEBASE")).setValue(c.Indice.isEmpty() ? QVariant() : QVariant(c.Indice));
    // Assigned outright because the field handlers write PAGAR only when it differs by more than
    // the tolerance, and with all amounts at zero none of them has touched it.
    qryMapcotSIAcm.fieldByName(QStringLiteral("PAGAR")).setValue(CondicoesDoRegistro().Pagar());
    qryMapcotSIAcm.post();
}

// Takes the conditions from the record as it stands, also halfway through an edit, so handlers see
// the value just typed. With no record the result is an empty set of conditions. The texts are
// trimmed, so blanks alone count as empty.
cm::CondicoesDaColeta TEdicaoMapaCotacaoAgrupado::CondicoesDoRegistro() const
{
    cm::CondicoesDaColeta c;
    if (!qryMapcotSIAcm.isActive() || qryMapcotSIAcm.isEmpty())
        return c;
    const auto num = [&](const char *n) { return qryMapcotSIAcm.fieldByName(QString::fromLatin1(n)).asFloat(); };
    const auto txt = [&](const char *n) { return qryMapcotSIAcm.fieldByName(QString::fromLatin1(n)).asString().trimmed(); };
    c.Valor = num("VALOR");
    c.Frete = num("FRETE");
    c.Outros = num("OUTROS");
    c.Desconto = num("DESCONTO");
    c.Vendedor = txt("VENDEDOR");
    c.Operacao = txt("OPERACAO");
    c.Indice = txt("INDEBASE");
    return c;
}

// The gate for the "unapplied changes" state: while a supplier is being loaded or applied,
// rastreando_ is false and field changes do not enable the button.
void TEdicaoMapaCotacaoAgrupado::HabilitarAplicar()
{
    if (rastreando_)
        btnAplicar->setEnabled(true);
}

// The rules behind the condition boxes. Freight, other costs and discount are spread over the bids
// at once, a payment condition rebuilds instalments at once, and the salesperson and the index
// only enable btnAplicar and wait for it.
void TEdicaoMapaCotacaoAgrupado::CondicaoAlterada(const QString &campo)
{
    if (campo == u"PAGAR")
        return;
    const cm::CondicoesDaColeta c = CondicoesDoRegistro();
    // Writes PAGAR only for a difference beyond the tolerance, so rounding noise in the
    // floating-point sums does not count as a change.
    const auto pagar = [&] {
        db::Field &f = qryMapcotSIAcm.fieldByName(QStringLiteral("PAGAR"));
        if (std::abs(f.asFloat() - c.Pagar()) > cm::Tolerancia)
            f.setValue(c.Pagar());
    };
    if (campo == u"VALOR") {
        // only a price changed: freight, other costs and discount are not spread again
        pagar();
        // Ends the loading state: from here on a change of freight, other costs or discount is
        // spread over the bids. The return comes before HabilitarAplicar because VALOR is set by
        // the code; CelulaDaColetaAlterada enables the button itself.
        montando_ = false;
        return;
    }
    HabilitarAplicar();
    if (campo == u"FRETE" || campo == u"OUTROS" || campo == u"DESCONTO") {
        pagar();
        if (!montando_) {
            TAmpulheta ampulheta;
            coleta_.Ratear(mapa_, fornecedorDaColeta_, c);
            // Spreading the costs changes what the bids amount to, so the instalments on screen
            // are read again.
            LerVencimentosDaColeta();
        }
        return;
    }
    if (campo == u"OPERACAO" && !c.Operacao.isEmpty()) {
        TAmpulheta ampulheta;
        // An emptied condition does not reach this point, so clearing the box leaves the
        // instalments as they are until btnAplicar is used.
        coleta_.AlterarCondicao(mapa_, fornecedorDaColeta_, c.Operacao, ajustarTodosVencimentos_);
        LerVencimentosDaColeta();
    }
}

// Shows the instalments of the current bid row. Without a row the key is 0, the query finds
// nothing and the grid ends up empty. The id in the order keeps instalments of the same date in a
// fixed sequence.
void TEdicaoMapaCotacaoAgrupado::LerVencimentosDaColeta()
{
    const auto d = ler(ModuloDados->Empresa, QStringLiteral("select Data, Valor from MapcotSIVC where NUMMAPSI = :S order by Data, id"),
                       {{QStringLiteral("S"), PropostaDaColeta()}});
    grdMapcotSIVCCol->setRowCount(0);
    for (int n = 0; !d->eof(); d->next(), ++n) {
        grdMapcotSIVCCol->insertRow(n);
        Linha(grdMapcotSIVCCol, n, {controles::Texto(valor(*d, QStringLiteral("Data"))), controles::Texto(valor(*d, QStringLiteral("Valor")), 2)},
                        n);
    }
}

// Writes one typed cell to its bid, then brings the supplier's total, the row on screen and the
// instalments into line. The bid is read before and after the write, as the service may change
// more columns than the one typed.
void TEdicaoMapaCotacaoAgrupado::CelulaDaColetaAlterada(QTableWidgetItem *celula)
{
    if (!celula || lendo_)
        return;
    const int linha = celula->row();
    const qint64 proposta = grdMapcotITCol->item(linha, 0)->data(Qt::UserRole).toLongLong();
    // The values before the write are needed twice below: the unit value for a percentage, and all
    // of them for the change in the total. antes points into this vector, which must therefore
    // stay unchanged until the end.
    const std::vector<cm::ItemDaColeta> itens = coleta_.Itens(mapa_, fornecedorDaColeta_);
    const auto antes = std::find_if(itens.begin(), itens.end(), [&](const cm::ItemDaColeta &i) { return i.Proposta == proposta; });
    if (antes == itens.end())
        return;
    QVariantMap colunas;
    const QString texto = celula->text().trimmed();
    try {
        switch (celula->column()) {
        case cDisponivel:
            colunas.insert(QString::fromUtf8("Qtde disponível"), controles::Numero(texto));
            break;
        case cValorUni:
            colunas.insert(QStringLiteral("VALORUNI"), controles::Numero(texto));
            break;
        case cIPI:
            // a number followed by "%" is that share of the unit value
            if (texto.endsWith(u'%')) {
                // With a unit value of 50 stored, typing "10%" drops the sign, reads 10 and stores
                // 5. The unit value is the one from before this edit. A lone "%" counts as 0.
                const QVariant n = controles::Numero(texto.chopped(1));
                colunas.insert(QStringLiteral("IPI"), cm::PercentualDoValor(n.isNull() ? 0.0 : n.toDouble(), antes->ValorUni.toDouble()));
            } else {
                colunas.insert(QStringLiteral("IPI"), controles::Numero(texto));
            }
            break;
        case cPrazo: {
            const QVariant n = controles::Numero(texto);
            // The term is stored in whole units, so a fraction is cut off: 7.9 becomes 7. An empty
            // cell is stored as null, not as 0.
            colunas.insert(QStringLiteral("PRAZO"), n.isNull() ? QVariant() : QVariant(int(n.toDouble())));
            break;
        }
        case cEntrega: {
            const QDate d = controles::Data(texto);
            // Text that is not a date clears the delivery date. A valid date is stored as the
            // start of that day.
            colunas.insert(QStringLiteral("ENTREGA"), d.isValid() ? QVariant(d.startOfDay()) : QVariant());
            break;
        }
        case cObservacoes:
            // The text is cut to 200 characters before it is written, and the row refresh at the
            // end shows what was stored.
            colunas.insert(QStringLiteral("COMPLEMENT"), texto.isEmpty() ? QVariant() : QVariant(texto.left(200)));
            break;
        default:
            // The other columns describe the product and are not part of the bid, so a change in
            // one of them ends here with nothing written.
            return;
        }
        TAmpulheta ampulheta;
        coleta_.AlterarItem(proposta, colunas, CondicoesDoRegistro().Operacao);
    } catch (...) {
        // Reads the supplier again with the same bid current, so the refused text does not stay in
        // the cell, and then lets the error go on.
        LerItensDaColeta(proposta);
        throw;
    }
    HabilitarAplicar();
    // the supplier's total moves by what this bid's value moved
    const std::vector<cm::ItemDaColeta> depois = coleta_.Itens(mapa_, fornecedorDaColeta_);
    const auto agora = std::find_if(depois.begin(), depois.end(), [&](const cm::ItemDaColeta &i) { return i.Proposta == proposta; });
    if (agora != depois.end()) {
        const double variacao = cm::VariacaoDoValorDoFornecedor(antes->Disponivel.toDouble(), agora->Disponivel.toDouble(), antes->ValorUni.toDouble(),
                                                               agora->ValorUni.toDouble(), antes->IPI.toDouble(), agora->IPI.toDouble(), antes->Qtde);
        // Only the difference is added: with a total of 1000 and a bid that rose by 50, VALOR
        // becomes 1050. A change that does not move the value, such as a new delivery date, stays
        // within the tolerance and leaves the record alone.
        if (std::abs(variacao) > cm::Tolerancia) {
            const bool rastreava = rastreando_;
            qryMapcotSIAcm.edit();
            // Setting VALOR runs CondicaoAlterada, which brings PAGAR up to date without spreading
            // freight, other costs and discount again.
            qryMapcotSIAcm.fieldByName(QStringLiteral("VALOR")).setValue(CondicoesDoRegistro().Valor + variacao);
            qryMapcotSIAcm.post();
            rastreando_ = rastreava;
        }
    }
    // the row shows what the rules made of it, once the cell editor has let it go
    if (agora != depois.end()) {
        // Copied because the lambda runs after this method has returned, when the vector that
        // agora points into is gone.
        const cm::ItemDaColeta item = *agora;
        QMetaObject::invokeMethod(
            this,
            [this, item] {
                // The row is looked up by key when the call finally runs, as the grid may
                // meanwhile show another supplier. In that case no row matches and nothing is
                // written.
                const int r = LinhaDaChave(grdMapcotITCol, item.Proposta);
                if (r < 0)
                    return;
                // setText() raises itemChanged. Without the flag, each of these lines would be
                // taken for typing and sent to the database again.
                lendo_ = true;
                grdMapcotITCol->item(r, cDisponivel)->setText(controles::Texto(item.Disponivel));
                grdMapcotITCol->item(r, cValorUni)->setText(controles::Texto(item.ValorUni));
                grdMapcotITCol->item(r, cIPI)->setText(controles::Texto(item.IPI));
                grdMapcotITCol->item(r, cPrazo)->setText(controles::Texto(item.Prazo));
                grdMapcotITCol->item(r, cEntrega)->setText(controles::Texto(item.Entrega));
                grdMapcotITCol->item(r, cObservacoes)->setText(item.Observacoes);
                lendo_ = false;
            },
            Qt::QueuedConnection);
    }
    LerVencimentosDaColeta();
}

// Opens the calculator for the instalments of the current bid, starting from the supplier's
// condition and the bid's amount to pay. Nothing is written unless the user confirms.
void TEdicaoMapaCotacaoAgrupado::lblVencimentosClick()
{
    const qint64 proposta = PropostaDaColeta();
    if (!proposta)
        return;
    const std::vector<cm::ItemDaColeta> itens = coleta_.Itens(mapa_, fornecedorDaColeta_);
    const auto atual = std::find_if(itens.begin(), itens.end(), [&](const cm::ItemDaColeta &i) { return i.Proposta == proposta; });
    if (atual == itens.end())
        return;
    // Instalments count from the delivery date of the bid, or from the server's date when no
    // delivery was given. The same base goes to AplicarVencimentos, so the calculation and the
    // write agree.
    const QDate base = atual->Entrega.isNull() ? ModuloDados->ObterDataServidor() : atual->Entrega.toDateTime().date();
    calculo_->DefinirDados(CondicoesDoRegistro().Operacao, base, atual->Pagar, true, 0);
    if (!calculo_->Executar())
        return;
    TAmpulheta ampulheta;
    coleta_.AplicarVencimentos(mapa_, fornecedorDaColeta_, proposta, *calculo_, base, ajustarTodosVencimentos_);
    LerVencimentosDaColeta();
}

// Applies the conditions of the current supplier and moves on to the next one, so a whole
// collection can be typed without leaving the keyboard.
void TEdicaoMapaCotacaoAgrupado::btnAplicarClick()
{
    TAmpulheta ampulheta;
    rastreando_ = false;
    try {
        coleta_.Aplicar(mapa_, fornecedorDaColeta_, CondicoesDoRegistro());
    } catch (...) {
        // On failure btnAplicar stays enabled: the changes still count as unapplied, and leaving
        // the supplier or the window will ask about them.
        rastreando_ = true;
        throw;
    }
    if (grdMapcotITCol->rowCount() > 0) {
        lendo_ = true;
        grdMapcotITCol->setCurrentCell(0, cValorUni);
        lendo_ = false;
    }
    // Must come before the move to the next supplier below, which would otherwise ask whether the
    // changes just applied should be lost.
    btnAplicar->setEnabled(false);
    rastreando_ = true;
    // With three suppliers, applying row 0 leads to row 1, while applying row 2 gives 3, which is
    // past the end, so the winners tab opens instead.
    const int proxima = grdMapcotSICol->currentRow() + 1;
    if (proxima >= grdMapcotSICol->rowCount()) {
        pgcMapaCotacaoAgrupado->setCurrentWidget(tbsVencedor);
        return;
    }
    // Made with lendo_ down on purpose: the signal runs SelecionarFornecedorDaColeta, and that
    // reads the next supplier's bids.
    grdMapcotSICol->setCurrentCell(proxima, 0);
    grdMapcotSICol->setFocus();
}

// ---- "Definição de vencedor" ----

void TEdicaoMapaCotacaoAgrupado::AbrirVencedores()
{
    // Runs on each entry to the tab, so prices just collected are seen. The offers are closed
    // before the items and opened after them, because they take their item from the master's
    // current row.
    TAmpulheta ampulheta;
    qryMapcotSIVen.close();
    qryMapcotITVen.close();
    qryMapcotITVen.paramByName(QStringLiteral("NUMMAP")).setValue(mapa_);
    qryMapcotITVen.open();
    if (db::Field *f = qryMapcotITVen.findField(QStringLiteral("QTDE")))
        f->setDisplayFormat({});
    qryMapcotSIVen.open();
}

void TEdicaoMapaCotacaoAgrupado::lblMarcarAutomaticamenteClick()
{
    if (mapa_ <= 0)
        return;
    TAmpulheta ampulheta;
    // The service chooses and writes for the whole map. Only the offers are opened again, so the
    // current item stays where it is, and their afterOpen handler refreshes its present values.
    servico_.MarcarMelhoresPropostas(mapa_);
    qryMapcotSIVen.close();
    qryMapcotSIVen.open();
}

// Takes the supplier from the current offer and marks him across the map, not just for the item
// shown. The field name is the accented alias of the supplier number and must match the query.
void TEdicaoMapaCotacaoAgrupado::ipmFornecedorVencedorClick()
{
    if (mapa_ <= 0 || !qryMapcotSIVen.isActive() || qryMapcotSIVen.isEmpty())
        return;
    TAmpulheta ampulheta;
    servico_.MarcarFornecedorComoVencedor(mapa_, qryMapcotSIVen.fieldByName(QString::fromUtf8("Número")).value());
    qryMapcotSIVen.close();
    qryMapcotSIVen.open();
}

void TEdicaoMapaCotacaoAgrupado::btnGerarPedidosClick()
{
    if (mapa_ <= 0)
        throw EErro(QString::fromUtf8("Não há mapa de cotação definido"));
    TCotacaoPedidos pedidos(this, false);
    {
        TAmpulheta ampulheta;
        pedidos.DefinirMapa(mapa_);
    }
    ui::runModal(&pedidos);
}

// Three things may be pending on closing and are handled in turn: collection changes, which need
// the user's consent to be dropped; a changed header, which is saved without asking; and an offer
// still being edited, which is posted. A new map that was never saved is left uncreated.
void TEdicaoMapaCotacaoAgrupado::FormCloseQuery(bool &podeFechar)
{
    if (btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("O mapa foi alterado.\n\nVocê deseja continuar e perder as alterações ?"), 4 | 0x100) != 6) {
        podeFechar = false;
        return;
    }
    // A new map is excluded because saving would create it. An error in the save leaves this
    // method before the base class is asked about closing.
    if (!inserindo_ && alterado_)
        btnSalvarMapaClick();
    // The dataset stays in an edit state until the grid posts the row, so an offer just ticked may
    // still be open when the window closes.
    if (qryMapcotSIVen.isActive() && qryMapcotSIVen.state() != db::DatasetState::Browse)
        qryMapcotSIVen.post();
    TJanela::FormCloseQuery(podeFechar);
}

// Returning true consumes the key, so the control never sees it. Events other than key presses and
// keys not handled here go to the base class.
bool TEdicaoMapaCotacaoAgrupado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return TJanela::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // "%" after a number: that share of the supplier's total
    if (tecla->text() == u"%" && (objeto == edtFrete || objeto == edtOutros || objeto == edtDesconto)) {
        auto *caixa = static_cast<TDBEdicao *>(objeto);
        // With 5 in the box and a supplier total of 2000, pressing "%" puts 100 in the field. The
        // sign itself is consumed and never appears in the text. An empty box counts as 0.
        const QVariant n = controles::Numero(caixa->text());
        const double valorTotal = CondicoesDoRegistro().Valor;
        // A field can be set only while its record is being edited. If the user's typing has
        // already opened the edit, it is continued and then posted with the calculated amount.
        if (qryMapcotSIAcm.state() == db::DatasetState::Browse)
            qryMapcotSIAcm.edit();
        // Setting the field runs CondicaoAlterada, so the calculated amount is spread over the
        // bids just like a typed one.
        caixa->Campo()->setValue(cm::PercentualDoValor(n.isNull() ? 0.0 : n.toDouble(), valorTotal));
        qryMapcotSIAcm.post();
        return true;
    }
    // a letter in the supplier list goes to the first supplier whose name begins with it
    if (objeto == grdMapcotSICol && tecla->text().size() == 1 && tecla->text().at(0).isLetter()) {
        // Starts at the last row, which is where the selection goes when no name matches. With
        // ALFA, BETA and DELTA listed, "B" goes to row 1 and "C" to row 2. An empty list gives -1
        // and nothing moves.
        int linha = grdMapcotSICol->rowCount() - 1;
        for (int r = 0; r < grdMapcotSICol->rowCount(); ++r)
            if (grdMapcotSICol->item(r, 0)->text().startsWith(tecla->text())) {
                linha = r;
                break;
            }
        // The move raises the grid's signal, so changing supplier by letter asks about unapplied
        // changes as a click would.
        if (linha >= 0)
            grdMapcotSICol->setCurrentCell(linha, 0);
        return true;
    }
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && objeto == grdMapcotSICol && grdMapcotITCol->rowCount() > 0) {
        grdMapcotITCol->setFocus();
        // Keeps the bid row that was current, or takes row 0 if there was none, and starts at the
        // price.
        grdMapcotITCol->setCurrentCell(std::max(0, grdMapcotITCol->currentRow()), cValorUni);
        return true;
    }
    // the cell editor has the keys while a cell is typed in; these reach the grid itself
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && objeto == grdMapcotITCol) {
        const int coluna = grdMapcotITCol->currentColumn();
        int linha = grdMapcotITCol->currentRow();
        // Enter goes one column to the right, and after the last column to the first editable one
        // of the next row: from column 10 of row 0 to column 5 of row 1.
        int proxima = coluna == cDisponivel ? cValorUni : coluna + 1;
        if (proxima > cObservacoes) {
            proxima = cDisponivel;
            ++linha;
        }
        // After the last cell of the last row the focus leaves the grid for the next control
        // instead of starting again at the top.
        if (linha >= grdMapcotITCol->rowCount()) {
            focusNextChild();
            return true;
        }
        grdMapcotITCol->setCurrentCell(linha, proxima);
        return true;
    }
    return TJanela::eventFilter(objeto, evento);
}

void TEdicaoMapaCotacaoAgrupado::LiberarMapa()
{
    // the release reads the map's row as it stands and writes through the map service
    db::Dataset mapa(QStringLiteral("qryMapcot"));
    mapa.setConnection(&ModuloDados->Empresa);
    mapa.setLockType(db::LockType::ReadOnly);
    // The filter on Tipo leaves the dataset empty for a map of another kind, even though mapa_
    // names it.
    mapa.setSql(QStringLiteral("select NUMMAP, Tipo, Concluido, Autorizador from MAPCOT where NUMMAP = :N and Tipo = 'Comum'"));
    mapa.paramByName(QStringLiteral("N")).setValue(mapa_);
    mapa.open();
    LiberarMapaParaAutorizacao(this, mapa);
}

void AbrirEdicaoMapaCotacaoAgrupado(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoMapaCotacaoAgrupado(ui::mainWindow(), std::move(solicitante)));
}

// Builds the window with no requester and returns it without showing it, unlike
// AbrirEdicaoMapaCotacaoAgrupado, which passes it to MostrarForm.
QWidget *CriarEdicaoMapaCotacaoAgrupado()
{
    TAmpulheta ampulheta;
    return new TEdicaoMapaCotacaoAgrupado(ui::mainWindow());
}
