/*
 * Edits purchase and service orders in one window over a header dataset and four details: items,
 * further instalments, categories and cost centres. Field handlers carry a change forward: an item
 * adjusts TOTITENS by its difference from totalLembrado_, TOTITENS updates PAGAR, and PAGAR
 * spreads itself over instalments and classification. ligado_ switches the handlers off while
 * records are cancelled, and escrevendo_ keeps joint writes from setting one another off. Handlers
 * must be chained before the datasets open, because the fields get theirs at opening. Saving
 * recomputes the totals first and compares the stored items afterwards.
 */
#include "CM/pedidos/EdicaoPedido.h"
#include "Sf/previsao/SelecionarPrevisao.h"

#include "CM/ItensSemProduto.h"
#include "CM/mapas/MapaCotacao.h"
#include "CM/pedidos/ValidacaoDoPedido.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/imagens/ImagemSelecao.h"
#include "platform/ui/Modal.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/parcelas/EdicaoDocFinanceiroCls.h"
#include "Sf/consultas/EdicaoHistorico.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Presenter.h"
#include "tributos/Autonomo.h"
#include "tributos/ConsultasNoBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace cm;

namespace {

// The first text is stored in PEDIDO.Tipo and filters the queries that load and locate orders, so
// changing it would hide the orders already saved under it. The boolean selects the service rules:
// no IPI in the item total, and ISS, IRRF and social security computed instead.
const TipoDoPedido kEstoque{"Estoque", "Pedido: Edição", "EdicaoPedido", "Pedido: Localizar", false, "Número dado pelo fornecedor"};
const TipoDoPedido kServico{"OS", "OS: Edição", "EdicaoPedidoOS", "OS: Localizar", true, "Nº Contrato/OS"};

// A field that is absent or null reads as 0, which lets the sums run over columns that some
// datasets lack.
double NumeroDoCampo(const db::Dataset &d, const QString &campo)
{
    const db::Field *f = d.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Returns the first column of the first row, trimmed and in upper case. A failing query gives an
// empty string, so a parameter whose column does not exist reads as switched off instead of
// stopping the window from opening.
QString ParametroDe(const QString &sql)
{
    if (!ModuloDados)
        return {};
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    try {
        d.open();
        return d.isEmpty() ? QString() : d.field(0).asString().trimmed().toUpper();
    } catch (const std::exception &) {
        return {};
    }
}

// Parameters are added by hand before they are read by name. Inputs keep the type of the value
// given, outputs are declared as Float, and the returned map is keyed by output name. An exception
// from the procedure goes on to the caller, which matters in AposGravarRegistro.
QVariantMap ExecutarProcedimento(const QString &nome, const QVariantMap &entradas, const QStringList &saidas)
{
    db::Dataset p(QStringLiteral("stp") + nome);
    p.setConnection(&ModuloDados->Empresa);
    p.setProcedureName(nome);
    for (auto it = entradas.cbegin(); it != entradas.cend(); ++it) {
        p.params().add(db::Param(it.key(), db::FieldType::Unknown));
        p.paramByName(it.key()).setValue(it.value());
    }
    for (const QString &s : saidas)
        p.params().add(db::Param(s, db::FieldType::Float, db::ParamDirection::Output));
    p.execProc();
    QVariantMap r;
    for (const QString &s : saidas)
        r.insert(s, p.paramByName(s).value());
    return r;
}

// Linked fields written together do not set off one another's handlers.
struct EscritaConjunta {
    // The earlier value is restored, not simply false, because these scopes nest:
    // TabelaEdicaoPAGARChange holds one while CalcularParcelas reaches EscreverParcelas, which
    // opens another. Clearing the flag at the inner end would let the handlers fire during the
    // rest of the outer write.
    explicit EscritaConjunta(bool &f) : flag(f), antes(f) { flag = true; }
    ~EscritaConjunta() { flag = antes; }
    bool &flag;
    bool antes;
};

}

const TipoDoPedido &PedidoDeEstoque() { return kEstoque; }
const TipoDoPedido &PedidoDeServico() { return kServico; }

// The text before the first tab is the field name. Other code finds columns by prefixes such as
// "COR\t" and "IPI\t", so the tab must follow the name directly. COMPLEMENT and Complemento are
// two different fields of the item.
QStringList ColunasDosItens(const TipoDoPedido &tipo)
{
    if (tipo.Servico)
        return {QStringLiteral("NUMREF\t6\tProduto"), QStringLiteral("Codref\t8\tCódigo\tT"), QStringLiteral("IdentProd\t35\tIdentificação\tT"),
                QStringLiteral("QTDE\t10\tQuantidade"), QStringLiteral("Valor\t12\tValor Unitário"),
                QStringLiteral("DescontoItem\t10\tDesconto incluso"), QStringLiteral("Valor Total\t14\tValor total\tT"),
                QStringLiteral("DeduçõesISS\t10\tDeduções"), QStringLiteral("ISS\t10\tISS"), QStringLiteral("IRRF\t10\tIRRF"),
                QStringLiteral("BaseSegSocial\t10\tBase SegSocial"), QStringLiteral("ValorSegSocial\t10\tValor SegSocial"),
                QStringLiteral("ENTREGA\t18\tEntrega"), QStringLiteral("Complemento\t70\tObservações"), QStringLiteral("LOCALIT\t5\tLocal"),
                QStringLiteral("DESCLOCIT\t15\tDescrição\tT")};
    return {QStringLiteral("NUMREF\t6\tProduto"), QStringLiteral("Codref\t8\tCódigo\tT"), QStringLiteral("IdentProd\t35\tIdentificação\tT"),
            QStringLiteral("COR\t4\tCor"), QStringLiteral("QTDE\t10\tQuantidade"), QStringLiteral("Valor\t12\tValor Unitário"),
            QStringLiteral("IPI\t10\tIPI unitário"), QStringLiteral("DescontoItem\t10\tDesconto incluso"),
            QStringLiteral("Valor Total\t14\tValor\tT"), QStringLiteral("COMPLEMENT\t30\tComplemento"), QStringLiteral("ENTREGA\t18\tEntrega"),
            QStringLiteral("Complemento\t70\tObservações"), QStringLiteral("LOCALIT\t5\tLocal"), QStringLiteral("Obra\t5\tObra")};
}

// The construction order matters. The parameters decide which controls exist, PrepararDados
// defines the datasets the controls bind to, and LigarCampos chains the afterOpen handlers that
// must be there before the first open at the end.
TEdicaoPedido::TEdicaoPedido(QWidget *dono, bool vinculado, int modo, std::unique_ptr<TSolicitante> solicitante,
                             const TipoDoPedido &tipo)
    : TEdicaoBase(dono, false, std::move(solicitante)), tipo_(tipo), modo_(modo)
{
    setObjectName(QString::fromLatin1(tipo.NomeDaJanela));
    setWindowTitle(QString::fromUtf8(tipo.Titulo));
    btnOK->hide();
    // These settings are read once, when the window is built; changing them in the database
    // affects windows opened later.
    PrecoPorTabela = ParametroDe(QStringLiteral("select UsarTabelaDePrecoDeCompra from PEMPRESA")) == u"S";
    UsarCCVincCat = ParametroDe(QStringLiteral("select UsarCCVincCat from PARFN")) == u"S";
    // Forecasts take part only when both switches are on, the general one and the one for orders.
    UsarPrevisoes = ParametroDe(QStringLiteral("select UsarPrevisão from PARFN")) == u"S"
                    && ParametroDe(QStringLiteral("select UsarPrevisãoPedido from PARFN")) == u"S";

    CalculaVencimentos = new TCalculaVencimentos(this);
    CalculaVencimentos->setObjectName(QStringLiteral("CalculaVencimentos"));
    if (CalculaVencimentos->rdgDiaVencimento)
        CalculaVencimentos->rdgDiaVencimento->setFixedHeight(117);
    if (CalculaVencimentos->edtDocger)
        CalculaVencimentos->edtDocger->hide();
    if (CalculaVencimentos->lblDocger)
        CalculaVencimentos->lblDocger->hide();
    // The amount to split is given by PAGAR through DefinirDados, so it is not typed in this
    // dialog.
    if (CalculaVencimentos->edtValorLcto)
        CalculaVencimentos->edtValorLcto->setEnabled(false);
    SaldoInsumoObra = new TSaldoInsumoObra(this, 1);
    // Previsao is created in this case only, which is why the methods that use it test the pointer
    // first.
    if (UsarPrevisoes) {
        Previsao = new TEdicaoDocFinanceiroPrevisao(this);
        // the forecasts around the order's first due date
        Previsao->Vencimento = [this] {
            return TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date() : QDate();
        };
        // Hands over pointers to this window's own datasets, so whatever is written through them
        // lands in the order being edited. The header is put in edit state first. The two item
        // callbacks must surround each item change, since the header's total is kept by the
        // difference between them.
        Previsao->ConjuntosDoPedido = [this] {
            ColocarEmEdicao();
            TEdicaoDocFinanceiroPrevisao::TConjuntosDaRealizacao c;
            c.Cabecalho = &TabelaEdicao;
            c.Itens = &qryPedidoIT;
            c.Categorias = &qryPedidoEV;
            c.Centros = &qryPedidoCC;
            c.Parcelas = &qryPedidoVC;
            c.AntesDeAlterarItem = [this] { ExecutarAntesDeAlterarItem(); };
            c.DepoisDeAlterarItem = [this] {
                // a line without product is read by its text: what it realises
                if (db::Field *texto = qryPedidoIT.findField(tipo_.Servico ? QStringLiteral("Complemento") : QStringLiteral("COMPLEMENT"));
                    texto && qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).isNull() && texto->asString().trimmed().isEmpty()
                    && Previsao->JanelaRealizacao)
                    texto->setValue(QString::fromUtf8("Previsão %1")
                                        .arg(Previsao->JanelaRealizacao->qryPrevisoes.fieldByName(QStringLiteral("NUMINT")).asInteger()));
                qryPedidoIT.post();
                ExecutarDepoisDeAlterarItem();
            };
            c.AjustarTela = [this] {
                RecalcularTotais();
                // the order pays its items with their taxes: a single instalment is the whole,
                // and the classification follows it
                const double pagar = Valor("PAGAR");
                ColocarEmEdicao();
                // With no further instalment rows the header's own instalment is the whole amount,
                // so it is set to the value to pay.
                if (qryPedidoVC.isActive() && qryPedidoVC.isEmpty())
                    TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(pagar);
                double soma = 0;
                for (qryPedidoCC.first(); !qryPedidoCC.eof(); qryPedidoCC.next())
                    soma += qryPedidoCC.fieldByName(QStringLiteral("VALOR")).asFloat();
                // Categories and cost centres are rescaled together, judged by the sum of the
                // centres. When that sum is zero both are left as they are.
                if (soma > Tolerancia && std::abs(soma - pagar) > Tolerancia) {
                    ReescalarClassificacao(qryPedidoEV);
                    ReescalarClassificacao(qryPedidoCC);
                }
                for (db::Dataset *d : {&qryPedidoIT, &qryPedidoEV, &qryPedidoCC})
                    d->first();
                AjustarTela();
            };
            return c;
        };
    }
    Classificacao = new TEdicaoDocFinanceiroCls(this, false, UsarPrevisoes);
    Classificacao->Previsao = Previsao;

    PrepararDados();
    CriarControles(vinculado);
    LigarCampos();
    AgregarCaracteristicasDosItens();

    // The header opens before its details because they take NUMPED from it as their parameter.
    TabelaEdicao.open();
    for (db::Dataset *d : {&qryPedidoIT, &qryPedidoVC, &qryPedidoEV, &qryPedidoCC})
        d->open();
    pgcPaginas->setCurrentIndex(0);
    Inicializar();
    edtNumped->setFocus();
    AjustarTela();
}

// Defines the SQL, the links and the extra fields of the datasets, but opens only the read-only
// reference lists. The header and its details are opened by the constructor, once the controls and
// handlers are in place.
void TEdicaoPedido::PrepararDados()
{
    // An order with a null Tipo is treated as "Estoque", so it is found by the purchase window and
    // not by the service one.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from pedido"), QStringLiteral("where numped=:CHAVE"),
                                    QStringLiteral("and coalesce(PEDIDO.Tipo,'Estoque')='%1'").arg(QString::fromLatin1(tipo_.Tipo))});
    stpBuscaNumeracao.setProcedureName(QStringLiteral("PrxNumPedido;1"));
    // A new order is open; the default alone does not make it a change.
    ValoresPadrao.emplace();
    ValoresPadrao->insert(QStringLiteral("SITPED"), QStringLiteral("A"));
    TabelaEdicao.onNewRecord.set([](db::Dataset &d) { d.fieldByName(QStringLiteral("SITPED")).setValue(QStringLiteral("A")); });
    // Stamps the window's kind just before posting and writes only when it differs, so an
    // unchanged value is not written again.
    TabelaEdicao.beforePost.chain([this](db::Dataset &d) {
        db::Field &t = d.fieldByName(QStringLiteral("Tipo"));
        if (t.asString() != QLatin1String(tipo_.Tipo))
            t.setValue(QString::fromLatin1(tipo_.Tipo));
    });
    TabelaEdicao.afterOpen.chain([this](db::Dataset &) { AoCarregar(); });
    // A new order needs the pages enabled again, because AoCarregar may have disabled them for a
    // closed or cancelled order shown before. Under customisation 17 the issue date is filled from
    // the server, and CriarControles disables its edit to match.
    TabelaEdicao.afterInsert.chain([this](db::Dataset &) {
        ligado_ = true;
        if (pgcPaginas)
            pgcPaginas->setEnabled(true);
        if (cbxBaixarPrevisoes)
            cbxBaixarPrevisoes->setChecked(false);
        if (PersonalizacaoCliente(17))
            TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(ModuloDados->ObterDataServidor());
    });

    qryRef.setConnection(&ModuloDados->Empresa);
    qryRef.setLockType(db::LockType::ReadOnly);
    qryRef.setSql(QStringLiteral("select Numref, Codref, Ident, Tipo, ipi, Inativo from REF order by Numref"));
    qryRef.open();
    qryLocalIt.setConnection(&ModuloDados->Empresa);
    qryLocalIt.setLockType(db::LockType::ReadOnly);
    qryLocalIt.setSql(QStringLiteral("select LOCAL, DESCLOC from LOCAL order by LOCAL"));
    qryLocalIt.open();
    qryBuscarInfoFornecedor.setConnection(&ModuloDados->Empresa);
    qryBuscarInfoFornecedor.setLockType(db::LockType::ReadOnly);
    qryBuscarInfoFornecedor.setSql(QStringLiteral("select Fornec.* from FORNEC where Fornec.Fornecedor=:Fornecedor"));

    // Gives the four details the same set-up. Each SQL has a :NUMPED parameter that follows the
    // header through dtsTabelaEdicao, and beforeOpen and afterOpen are set here, before further
    // handlers are chained to them.
    auto detalhe = [this](db::Dataset &d, const QString &sql) {
        d.setTag(0);
        d.setLockType(db::LockType::BatchOptimistic);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        d.afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        d.setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(d);
    };
    detalhe(qryPedidoIT, QStringLiteral("select * from PEDIDOIT where NUMPED=:NUMPED order by NUMREF"));
    detalhe(qryPedidoVC, QStringLiteral("select * from PEDIDOVC where NUMPED=:NUMPED order by DATAVENC"));
    detalhe(qryPedidoEV, QStringLiteral("select NUMPED, CONTAEV, VALOR, id from PEDIDOEV where NUMPED=:NUMPED"));
    // ClassificarPelaOrigem, the forecast column and the description lookups use CONTAEV, NUMPREV
    // and Obra by name, so they must stay in this list.
    detalhe(qryPedidoCC, QStringLiteral("select NUMPED, CONTACC, VALOR, CONTAEV, id, NUMPREV, Obra from PEDIDOCC where NUMPED=:NUMPED"));
    qryPedidoCC.afterOpen.chain([this](db::Dataset &) { DecidirLayout(); });
    // the descriptions beside the classification's codes
    const auto lista = [](db::Dataset &d, const QString &sql) {
        if (ModuloDados)
            d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
    };
    lista(qryDescricaoCategorias, QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO"));
    lista(qryDescricaoCentros, QStringLiteral("select CONTACC, A09_DESCST from LCBA9"));
    lista(qryNomeDasObras, QString::fromUtf8("select [Número], Nome from vObra"));
    for (db::Dataset *d : {&qryDescricaoCategorias, &qryDescricaoCentros, &qryNomeDasObras})
        if (d->connection())
            d->open();
    // The description fields are added before the two datasets are opened.
    DescricoesDaClassificacao(&qryPedidoEV, qryPedidoCC);

    // Adds a displayed field that finds its text in qryRef by the item's NUMREF. Being of kind
    // Lookup and not Data, it is skipped when btnIncluirClick copies the rows of an order.
    auto procura = [this](const QString &nome, const QString &resultado) {
        db::Field &f = qryPedidoIT.addField(nome, db::FieldType::String, 60);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QStringLiteral("NUMREF");
        f.lookupDataset = &qryRef;
        f.lookupKeyFields = QStringLiteral("Numref");
        f.lookupResultField = resultado;
    };
    procura(QStringLiteral("Codref"), QStringLiteral("Codref"));
    procura(QStringLiteral("IdentProd"), QStringLiteral("Ident"));
    db::Field &local = qryPedidoIT.addField(QStringLiteral("DESCLOCIT"), db::FieldType::String, 60);
    local.setKind(db::FieldKind::Lookup);
    local.keyFields = QStringLiteral("LOCALIT");
    local.lookupDataset = &qryLocalIt;
    local.lookupKeyFields = QStringLiteral("LOCAL");
    local.lookupResultField = QStringLiteral("DESCLOC");
    db::Field &total = qryPedidoIT.addField(QStringLiteral("Valor Total"), db::FieldType::Float, 0);
    total.setKind(db::FieldKind::Calculated);
    total.setDisplayFormat(QStringLiteral("#,##0.00"));
    // LinhaDoItem has to run first: it refreshes camposDoTotal_ when the fields were made again,
    // and the cached pointer to "Valor Total" is read right after. The cache spares a search by
    // name for each row calculated.
    qryPedidoIT.onCalcFields.set([this](db::Dataset &d) {
        const LinhaDoPedido l = LinhaDoItem(d);
        db::Field *total = camposDoTotal_.total;
        if (!total)
            total = &d.fieldByName(QStringLiteral("Valor Total"));
        total->setValue(tipo_.Servico ? cm::TotalDoItemDeServico(l) : cm::TotalDoItem(l));
    });
}

// Builds the tabs and binds each control to its field. With vinculado the linked order takes the
// place of the salesperson on the first tab and nothing else here changes; modo_ decides whether
// the maintenance tab is shown.
void TEdicaoPedido::CriarControles(bool vinculado)
{
    auto rotulo = [](QWidget *pai, const QString &texto) { return new QLabel(texto, pai); };
    auto edicao = [this](QWidget *pai, const char *nome, const char *campo, db::DataSource *fonte = nullptr) {
        return new TDBEdicao(pai, QString::fromLatin1(nome), fonte ? fonte : &dtsTabelaEdicao, QString::fromUtf8(campo));
    };
    pgcPaginas = new QTabWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    AreaCliente()->addWidget(pgcPaginas, 1);

    // "Principal"
    tbsPrincipal = new QWidget;
    tbsPrincipal->setObjectName(QStringLiteral("tbsPrincipal"));
    pgcPaginas->addTab(tbsPrincipal, QStringLiteral("Principal"));
    auto *g = new QGridLayout(tbsPrincipal);
    edtNumped = new TDBChave(tbsPrincipal);
    edtNumped->setObjectName(QStringLiteral("edtNumped"));
    edtNumped->DefinirDataSource(&dtsTabelaEdicao);
    edtNumped->SearchField = QStringLiteral("NUMPED");
    edtNumped->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNumped->setMaximumWidth(100);
    lblRealizar = new QLabel(QStringLiteral("<a href=\"#\">Realizar</a>"), tbsPrincipal);
    lblRealizar->setObjectName(QStringLiteral("lblRealizar"));
    lblRealizar->setToolTip(QStringLiteral("Realizar previsões <F5>"));
    lblRealizar->setVisible(UsarPrevisoes);
    connect(lblRealizar, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TEdicaoPedido::lblRealizarClick"), [this] { lblRealizarClick(); }));
    // F5 does the same as the link and works anywhere in the window, but it exists only when
    // forecasts are in use.
    if (UsarPrevisoes) {
        auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this, nullptr, nullptr, Qt::WindowShortcut);
        connect(f5, &QShortcut::activated, this,
                Protegido(this, QStringLiteral("TEdicaoPedido::lblRealizarClick"), [this] { lblRealizarClick(); }));
    }
    g->addWidget(rotulo(tbsPrincipal, UsarPrevisoes ? QStringLiteral("Nº") : QStringLiteral("Número")), 0, 0);
    auto *linha0 = new QHBoxLayout;
    linha0->addWidget(edtNumped);
    linha0->addWidget(lblRealizar);
    linha0->addStretch();
    g->addLayout(linha0, 0, 1);
    g->addWidget(rotulo(tbsPrincipal, QStringLiteral("Data de emissão")), 0, 2);
    edtDataemi = edicao(tbsPrincipal, "edtDataemi", "DATAEMI");
    g->addWidget(edtDataemi, 0, 3);
    g->addWidget(rotulo(tbsPrincipal, QStringLiteral("Local")), 1, 0);
    edtLocal = edicao(tbsPrincipal, "edtLocal", "LOCAL");
    g->addWidget(edtLocal, 1, 1);
    g->addWidget(rotulo(tbsPrincipal, QStringLiteral("Operação")), 1, 2);
    edtOperacao = edicao(tbsPrincipal, "edtOperacao", "OPERACAO");
    {
        auto *operacao = new QHBoxLayout;
        operacao->addWidget(edtOperacao);
        lblDocumentoAnexo = new QPushButton(QStringLiteral("Documento anexo"), tbsPrincipal);
        lblDocumentoAnexo->setObjectName(QStringLiteral("lblDocumentoAnexo"));
        lblDocumentoAnexo->setFlat(true);
        operacao->addWidget(lblDocumentoAnexo);
        g->addLayout(operacao, 1, 3);
        connect(lblDocumentoAnexo, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoPedido::lblDocumentoAnexoClick"), [this] { lblDocumentoAnexoClick(); }));
    }
    g->addWidget(rotulo(tbsPrincipal, QStringLiteral("Fornecedor")), 2, 0);
    edtFornecedor = edicao(tbsPrincipal, "edtFornecedor", "FORNECEDOR");
    {
        auto *fornecedor = new QHBoxLayout;
        fornecedor->addWidget(edtFornecedor);
        lblBuscarPadrao = new QPushButton(QString::fromUtf8("Buscar padrão"), tbsPrincipal);
        lblBuscarPadrao->setObjectName(QStringLiteral("lblBuscarPadrao"));
        lblBuscarPadrao->setFlat(true);
        lblBuscarPadrao->setToolTip(QStringLiteral("Buscar pedido <F3>"));
        fornecedor->addWidget(lblBuscarPadrao);
        g->addLayout(fornecedor, 2, 1);
        connect(lblBuscarPadrao, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoPedido::lblBuscarPadraoClick"), [this] { lblBuscarPadraoClick(); }));
    }
    g->addWidget(rotulo(tbsPrincipal, QString::fromUtf8(tipo_.RotuloDoPedfor)), 2, 2);
    edtPedfor = edicao(tbsPrincipal, "edtPedfor", "PEDFOR");
    g->addWidget(edtPedfor, 2, 3);
    g->addWidget(rotulo(tbsPrincipal, QStringLiteral("Base de correção")), 3, 0);
    edtIndebase = edicao(tbsPrincipal, "edtIndebase", "INDEBASE");
    g->addWidget(edtIndebase, 3, 1);
    // Both edits are created in either case, and the one not wanted is left out of the layout and
    // hidden, so both pointers remain usable.
    edtVendedor = edicao(tbsPrincipal, "edtVendedor", "VENDEDOR");
    edtPedidoVinculado = edicao(tbsPrincipal, "edtPedidoVinculado", "PedidoVinculado");
    g->addWidget(rotulo(tbsPrincipal, vinculado ? QStringLiteral("Pedido vinculado") : QStringLiteral("Vendedor")), 3, 2);
    g->addWidget(vinculado ? edtPedidoVinculado : edtVendedor, 3, 3);
    (vinculado ? edtVendedor : edtPedidoVinculado)->hide();
    g->addWidget(rotulo(tbsPrincipal, QStringLiteral("Entrega final")), 4, 0);
    edtEntrega = edicao(tbsPrincipal, "edtEntrega", "ENTREGA");
    g->addWidget(edtEntrega, 4, 1);
    chkBasevenc = new TDBCaixaMarcacao(QStringLiteral("&Base dos vencimentos"), tbsPrincipal);
    chkBasevenc->setObjectName(QStringLiteral("chkBasevenc"));
    // "2" makes the due dates count from the delivery date and "1" from the issue date.
    // CalcularParcelas and LigarVencimentos compare with these texts, so they must change
    // together.
    chkBasevenc->ValorMarcado = QStringLiteral("2");
    chkBasevenc->ValorDesmarcado = QStringLiteral("1");
    chkBasevenc->Ligar(&dtsTabelaEdicao, QStringLiteral("BASEVENC"));
    g->addWidget(chkBasevenc, 4, 3);
    g->addWidget(rotulo(tbsPrincipal, QStringLiteral("Histórico")), 5, 0);
    edtObs = edicao(tbsPrincipal, "edtObs", "OBS");
    g->addWidget(edtObs, 5, 1, 1, 3);
    g->addWidget(rotulo(tbsPrincipal, QStringLiteral("Observação")), 6, 0, Qt::AlignTop);
    memObservacao = new QPlainTextEdit(tbsPrincipal);
    memObservacao->setObjectName(QStringLiteral("memObservacao"));
    memObservacao->setMaximumHeight(48);
    auto *ligacao = new ui::FieldLink(memObservacao);
    ligacao->setAccess({[this] { return memObservacao->toPlainText(); },
                        [this](const QString &t) {
                            // Signals are blocked while the field's text is loaded. Otherwise
                            // textChanged would fire and the handler below would mark a record as
                            // modified just for being shown.
                            const QSignalBlocker b(memObservacao);
                            memObservacao->setPlainText(t);
                        }});
    ligacao->setDataSource(&dtsTabelaEdicao);
    ligacao->setFieldName(QStringLiteral("Observação"));
    // The link is marked modified only when a record is active and edit() accepts the change.
    connect(memObservacao, &QPlainTextEdit::textChanged, this, [ligacao] {
        if (ligacao->active() && ligacao->edit())
            ligacao->setModified();
    });
    g->addWidget(memObservacao, 6, 1, 1, 3);
    grdItens = new TGradeEdicao(tbsPrincipal);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setDataSource(&dtsPedidoIT);
    // the grid shows its own columns, not every field of the items
    grdItens->setUseDatasetFields(false);
    QStringList colunas = ColunasDosItens(tipo_);
    // With no colour registered the column is dropped. If the count fails, ParametroDe returns an
    // empty text instead of "0" and the column stays.
    if (ParametroDe(QStringLiteral("select count(*) from COR")) == u"0")
        colunas.removeIf([](const QString &c) { return c.startsWith(QLatin1String("COR\t")); });
    grdItens->setSelected(colunas);
    g->addWidget(grdItens, 7, 0, 1, 4);
    g->setRowStretch(7, 1);

    // "Financeiro"
    tbsFinanceiro = new QWidget;
    tbsFinanceiro->setObjectName(QStringLiteral("tbsFinanceiro"));
    pgcPaginas->addTab(tbsFinanceiro, QStringLiteral("Financeiro"));
    auto *f = new QGridLayout(tbsFinanceiro);
    f->addWidget(rotulo(tbsFinanceiro, QStringLiteral("Valor a pagar")), 0, 0);
    edtPagar = edicao(tbsFinanceiro, "edtPagar", "PAGAR");
    btnPagar = new QPushButton(QStringLiteral("..."), tbsFinanceiro);
    btnPagar->setObjectName(QStringLiteral("btnPagar"));
    btnPagar->setToolTip(QStringLiteral("Vencimentos <F2>"));
    btnPagar->setFixedWidth(28);
    connect(btnPagar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedido::btnPagarClick"), [this] { btnPagarClick(); }));
    // F2 works only while edtPagar has the focus, and clicks the button so that both ways run the
    // same handler.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), edtPagar, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, btnPagar, &QPushButton::click);
    auto *linhaPagar = new QHBoxLayout;
    linhaPagar->addWidget(edtPagar);
    linhaPagar->addWidget(btnPagar);
    f->addLayout(linhaPagar, 0, 1);
    f->addWidget(rotulo(tbsFinanceiro, QStringLiteral("Valor:")), 1, 0);
    edtValor = edicao(tbsFinanceiro, "edtValor", "VALOR");
    f->addWidget(edtValor, 1, 1);
    f->addWidget(rotulo(tbsFinanceiro, QStringLiteral("Vcto:")), 1, 2);
    edtDatavenc = edicao(tbsFinanceiro, "edtDatavenc", "DATAVENC");
    f->addWidget(edtDatavenc, 1, 3);
    chkSitpgto = new TDBCaixaMarcacao(QStringLiteral("À &vista"), tbsFinanceiro);
    chkSitpgto->setObjectName(QStringLiteral("chkSitpgto"));
    chkSitpgto->ValorMarcado = QStringLiteral("Q");
    chkSitpgto->ValorDesmarcado = QStringLiteral("P");
    chkSitpgto->Ligar(&dtsTabelaEdicao, QStringLiteral("SITPGTO"));
    f->addWidget(chkSitpgto, 1, 4);
    f->addWidget(rotulo(tbsFinanceiro, QStringLiteral("Outras parcelas")), 2, 0, 1, 2);
    grdParcelas = new TGradeEdicao(tbsFinanceiro);
    grdParcelas->setObjectName(QStringLiteral("grdParcelas"));
    grdParcelas->setDataSource(&dtsPedidoVC);
    grdParcelas->setUseDatasetFields(false);
    grdParcelas->setSelected({QStringLiteral("DATAVENC\t12\tVencimento"), QStringLiteral("VALOR\t12\tValor")});
    f->addWidget(grdParcelas, 3, 0, 4, 2);
    // Pairs each label with its field and with the member that receives the created edit, so one
    // loop builds the whole column.
    struct Linha {
        const char *rotulo, *nome, *campo;
        TDBEdicao **alvo;
    };
    const Linha linhas[] = {
        {"Outras:", "edtOutros", "OUTROS", &edtOutros},
        {"Frete:", "edtFrete", "FRETE", &edtFrete},
        {"Descontos:", "edtDesconto", "DESCONTO", &edtDesconto},
        {"Valor bruto:", "edtTotitens", "TOTITENS", &edtTotitens},
        {"Tipo do frete", "edtTipofrete", "TIPOFRETE", &edtTipofrete},
        {"Transportadora", "edtTransport", "TRANSPORT", &edtTransport},
        {"Comprador", "edtComprador", "Comprador", &edtComprador},
        {"Moeda", "edtMoeda", "Moeda", &edtMoeda},
        {"Objeto de aquisição", "edtObjetoAquisicao", "ObjetoAquisição", &edtObjetoAquisicao},
        {"Impostos", "edtImpostos", "Impostos", &edtImpostos},
    };
    // r is also the grid row and takes part in the test below. Rows 2 to 5 hold OUTROS, FRETE,
    // DESCONTO and TOTITENS; from row 6 (TIPOFRETE) on, a service order hides all but Comprador.
    // Moving an entry across that border changes what service orders show.
    int r = 2;
    for (const Linha &l : linhas) {
        auto *rot = rotulo(tbsFinanceiro, QString::fromUtf8(l.rotulo));
        *l.alvo = edicao(tbsFinanceiro, l.nome, l.campo);
        f->addWidget(rot, r, 2);
        f->addWidget(*l.alvo, r, 3, 1, 2);
        // the service orders carry no commercial freight, currency or purchase object
        if (tipo_.Servico && r >= 6 && l.alvo != &edtComprador) {
            rot->hide();
            (*l.alvo)->hide();
        }
        ++r;
    }
    // Both values are sums over the items, written by RecalcularTotais, so a typed value would be
    // overwritten.
    edtDesconto->setReadOnly(true);
    edtTotitens->setReadOnly(true);
    f->setRowStretch(r, 1);

    // "Classificação", separate layout
    tbsClassificacao = new QWidget;
    tbsClassificacao->setObjectName(QStringLiteral("tbsClassificacao"));
    pgcPaginas->addTab(tbsClassificacao, QStringLiteral("Classificação"));
    auto *c = new QVBoxLayout(tbsClassificacao);
    grdCategorias = new TGradeEdicao(tbsClassificacao);
    grdCategorias->setObjectName(QStringLiteral("grdCategorias"));
    grdCategorias->setDataSource(&dtsPedidoEV);
    grdCategorias->setUseDatasetFields(false);
    grdCategorias->setSelected({QStringLiteral("CONTAEV\t20\tCategoria"), QString::fromUtf8("DESCEV\t35\tDescrição\tT"),
                                QStringLiteral("VALOR\t12\tValor")});
    c->addWidget(rotulo(tbsClassificacao, QStringLiteral("Categorias")));
    c->addWidget(grdCategorias, 1);
    dbgCentrosDeCusto = new TGradeEdicao(tbsClassificacao);
    dbgCentrosDeCusto->setObjectName(QStringLiteral("dbgCentrosDeCusto"));
    dbgCentrosDeCusto->setDataSource(&dtsPedidoCC);
    QStringList centros{QStringLiteral("CONTACC\t20\tCentro de Custo"), QString::fromUtf8("DESCCC\t30\tDescrição\tT"),
                        QStringLiteral("Obra\t5\tObra"), QStringLiteral("NOMEOBRA\t25\tNome\tT"), QStringLiteral("VALOR\t12\tValor")};
    if (UsarPrevisoes)
        centros << QStringLiteral("NUMPREV\t8\tPrevisão");
    dbgCentrosDeCusto->setUseDatasetFields(false);
    dbgCentrosDeCusto->setSelected(centros);
    if (UsarPrevisoes) {
        // the "Previsão" column drops down the forecast picker: F4, Alt+Down or a double click
        connect(dbgCentrosDeCusto, &TGradeEdicao::duploClique, this, [this] {
            if (NaColunaDaPrevisao())
                ExecutarProtegido(this, QStringLiteral("TEdicaoPedido::NUMPREVDropDown"), [this] { SelecionarPrevisaoDoCentro(); });
        });
        // The keyboard side of the picker is handled in eventFilter, which this line lets see the
        // grid's keys first.
        dbgCentrosDeCusto->installEventFilter(this);
    }
    c->addWidget(rotulo(tbsClassificacao, QStringLiteral("Centros de custo")));
    c->addWidget(dbgCentrosDeCusto, 1);
    {
        auto *rateio = new QHBoxLayout;
        edtRateio = new QLineEdit(tbsClassificacao);
        edtRateio->setObjectName(QStringLiteral("edtRateio"));
        edtRateio->setMaxLength(3);
        edtRateio->setMaximumWidth(60);
        lblRatear = new QPushButton(QStringLiteral("Ratear"), tbsClassificacao);
        lblRatear->setObjectName(QStringLiteral("lblRatear"));
        lblRatear->setFlat(true);
        rateio->addWidget(rotulo(tbsClassificacao, QStringLiteral("Rateio")));
        rateio->addWidget(edtRateio);
        rateio->addWidget(lblRatear);
        rateio->addStretch(1);
        c->addLayout(rateio);
        connect(lblRatear, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoPedido::lblRatearClick"), [this] { btnRatearClick(); }));
    }
    // Created hidden and unchecked. AoCarregar and the afterInsert handler clear it for each
    // record, so a mark made for one order does not carry over to the next; AposGravarRegistro
    // reads it.
    cbxBaixarPrevisoes = new QCheckBox(QStringLiteral("Baixar previsões"), tbsClassificacao);
    cbxBaixarPrevisoes->setObjectName(QStringLiteral("cbxBaixarPrevisoes"));
    cbxBaixarPrevisoes->hide();
    c->addWidget(cbxBaixarPrevisoes);
    CriarLayoutVinculado();

    // "Manutenção"
    tbsManutencao = new QWidget;
    tbsManutencao->setObjectName(QStringLiteral("tbsManutencao"));
    auto *m = new QGridLayout(tbsManutencao);
    m->addWidget(rotulo(tbsManutencao, QStringLiteral("Controle de impressão:")), 0, 0);
    edtSitimp = edicao(tbsManutencao, "edtSitimp", "SITIMP");
    m->addWidget(edtSitimp, 0, 1);
    m->addWidget(rotulo(tbsManutencao, QStringLiteral("Taxa:")), 1, 0);
    edtTaxa = edicao(tbsManutencao, "edtTaxa", "TAXA");
    m->addWidget(edtTaxa, 1, 1);
    m->addWidget(rotulo(tbsManutencao, QStringLiteral("Situação:")), 2, 0);
    edtSitped = edicao(tbsManutencao, "edtSitped", "SITPED");
    m->addWidget(edtSitped, 2, 1);
    m->addWidget(rotulo(tbsManutencao, QStringLiteral("Data de baixa:")), 3, 0);
    edtDataBaixa = edicao(tbsManutencao, "edtDataBaixa", "Data baixa");
    m->addWidget(edtDataBaixa, 3, 1);
    chkNaoParcelar = new TDBCaixaMarcacao(QStringLiteral("Não parcelar entrega:"), tbsManutencao);
    chkNaoParcelar->setObjectName(QStringLiteral("chkNaoParcelar"));
    chkNaoParcelar->setToolTip(QStringLiteral("Não permite a entrega de itens separadamente, \nnem a entrega fracionada de um item."));
    chkNaoParcelar->Ligar(&dtsTabelaEdicao, QString::fromUtf8("NãoParcelar"));
    m->addWidget(chkNaoParcelar, 4, 0, 1, 2);
    chkBaixaAutomatica = new TDBCaixaMarcacao(QStringLiteral("Baixado automaticamente"), tbsManutencao);
    chkBaixaAutomatica->setObjectName(QStringLiteral("chkBaixaAutomatica"));
    chkBaixaAutomatica->setToolTip(QStringLiteral("Informa que o pedido foi baixado automaticamente."));
    chkBaixaAutomatica->Ligar(&dtsTabelaEdicao, QStringLiteral("BaixaAutomatica"));
    chkBaixaAutomatica->DefinirReadOnly(true);
    m->addWidget(chkBaixaAutomatica, 5, 0, 1, 2);
    lblAutorizador = rotulo(tbsManutencao, QStringLiteral("Autorizador:"));
    m->addWidget(lblAutorizador, 6, 0);
    edtAutorizador = edicao(tbsManutencao, "edtAutorizador", "Autorizador");
    m->addWidget(edtAutorizador, 6, 1);
    const bool autorizacao = ParametroDe(QStringLiteral("select UsarAutorizacaoPedidoDeCompra from PEMPRESA")) == u"S";
    lblAutorizador->setVisible(autorizacao);
    edtAutorizador->setVisible(autorizacao);
    m->setRowStretch(7, 1);
    // Mode 2 shows the maintenance tab. In mode 1 the page is given to this window as parent, so
    // that it is owned and destroyed with it, and its controls go on existing because other
    // methods use them. The delete button is hidden in that mode.
    if (modo_ == 2)
        pgcPaginas->addTab(tbsManutencao, QStringLiteral("Manutenção"));
    else {
        tbsManutencao->setParent(this);
        tbsManutencao->hide();
        btnExcluir->hide();
    }
    // The mark of automatic closing can be changed only after an order that carries it has been
    // set back to 'A'. AoCarregar locks it again for the next record.
    connect(edtSitped, &QLineEdit::editingFinished, this, [this] {
        const bool reaberto = TabelaEdicao.fieldByName(QStringLiteral("SITPED")).asString().trimmed() == u"A"
                              && TabelaEdicao.fieldByName(QStringLiteral("BaixaAutomatica")).asString().trimmed() == u"S";
        chkBaixaAutomatica->DefinirReadOnly(!reaberto);
    });

    chkRepetir = new QCheckBox(QStringLiteral("&Repetir no novo pedido os dados deste pedido"), pnlInferior);
    chkRepetir->setObjectName(QStringLiteral("chkRepetir"));
    if (auto *barra = qobject_cast<QBoxLayout *>(pnlInferior->layout()))
        barra->insertWidget(0, chkRepetir);
    // The base's connection is removed first; otherwise one click would run both the base's
    // insertion and this window's.
    disconnect(btnIncluir, &QPushButton::clicked, this, nullptr);
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedido::btnIncluirClick"), [this] { btnIncluirClick(); }));

    if (PersonalizacaoCliente(17))
        edtDataemi->setEnabled(false);
    // Run after all edits were created and given their source and field name.
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    edtNumped->Loaded();
    resize(720, 520);

    // The due dates move with the date they count from.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *depois) {
        auto dentro = [](QWidget *w, QWidget *alvo) { return w && alvo && (w == alvo || alvo->isAncestorOf(w)); };
        // Remembers the date when the focus enters the edit from outside it. LigarVencimentos
        // later measures how many days the new date lies from this one.
        if (dentro(depois, edtDataemi) && !dentro(antes, edtDataemi))
            dataEmiLembrada_ = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date() : QDate();
        if (dentro(depois, edtEntrega) && !dentro(antes, edtEntrega))
            entregaLembrada_ = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("ENTREGA")).asDateTime().date() : QDate();
        if (depois == edtObs && antes != edtObs)
            ExecutarProtegido(this, QStringLiteral("TEdicaoPedido::edtObsEnter"), [this] { ComporHistoricoDoFornecedor(); });
        // Recomputes only when the focus goes from the items to another control of this window.
        // Switching to another window leaves the row being typed as it is, since RecalcularTotais
        // would post it.
        if (dentro(antes, grdItens) && !dentro(depois, grdItens) && depois && isAncestorOf(depois))
            ExecutarProtegido(this, QStringLiteral("TEdicaoPedido::grdItensExit"), [this] { RecalcularTotais(); });
    });
}

// Chains the handler set-up to afterOpen, so it runs at each opening of the items and of the
// header. The events of the item dataset itself are attached once.
void TEdicaoPedido::LigarCampos()
{
    // The fields are made again on every open, and their handlers with them.
    qryPedidoIT.afterOpen.chain([this](db::Dataset &) { LigarCamposDosItens(); });
    TabelaEdicao.afterOpen.chain([this](db::Dataset &) { LigarCamposDoCabecalho(); });
    LigarEventosDosItens();
}

// Attaches the handlers to the item fields found in this opening; findField is used so that an
// absent column is passed over. They test ligado_, which keeps them quiet while records are
// cancelled.
void TEdicaoPedido::LigarCamposDosItens()
{
    for (const char *campo : {"QTDE", "Valor", "IPI"}) {
        db::Field *campoDoItem = qryPedidoIT.findField(QString::fromLatin1(campo));
        if (!campoDoItem)
            continue;
        // The field holds its new value when it is validated: the row's total from before the
        // change is the one remembered when the row was entered or last changed.
        db::Field &f = *campoDoItem;
        f.onChange.set([this](db::Field &c) {
            if (!ligado_)
                return;
            ItemAlterado(c);
        });
    }
    if (db::Field *f = qryPedidoIT.findField(QStringLiteral("NUMREF")))
        f->onChange.set([this](db::Field &) {
        if (ligado_)
            ProdutoAlterado();
    });
    // A typed deduction changes ISS and IRRF but must itself be kept, hence the true. escrevendo_
    // stops the handler from answering when CalcularImpostosDoServico writes the deduction for a
    // new value or product.
    if (db::Field *f = qryPedidoIT.findField(QString::fromUtf8("DeduçõesISS")))
        f->onChange.set([this](db::Field &) {
            if (ligado_ && tipo_.Servico && !escrevendo_) {
                EscritaConjunta e(escrevendo_);
                CalcularImpostosDoServico(true);
            }
        });
    // Typing the base recomputes the social security amount alone. When the base is written by
    // CalcularImpostosDoServico, escrevendo_ is set and this is skipped, so the amount computed
    // there stands.
    if (db::Field *f = qryPedidoIT.findField(QStringLiteral("BaseSegSocial")))
        f->onChange.set([this](db::Field &) {
            if (ligado_ && tipo_.Servico && !escrevendo_) {
                EscritaConjunta e(escrevendo_);
                BaseSegSocialDigitada();
            }
        });
    // The price table depends on the colour, so a new colour asks for a new price. While items are
    // filled from a quotation map the map's price is kept.
    if (db::Field *f = qryPedidoIT.findField(QStringLiteral("COR")))
        f->onChange.set([this](db::Field &) {
        if (ligado_ && PrecoPorTabela && !PreenchendoPeloMapa)
            PrecificarItem();
    });
}

// categorias may be null when only a cost-centre dataset needs its descriptions. The fields are
// lookups that take their text from the lists opened in PrepararDados.
void TEdicaoPedido::DescricoesDaClassificacao(db::Dataset *categorias, db::Dataset &centros)
{
    const auto procura = [](db::Dataset &d, const char *nome, const char *chave, db::Dataset &lista, const char *chaveDaLista,
                            const char *resultado) {
        db::Field &f = d.addField(QString::fromLatin1(nome), db::FieldType::String, 60);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromLatin1(chave);
        f.lookupDataset = &lista;
        f.lookupKeyFields = QString::fromUtf8(chaveDaLista);
        f.lookupResultField = QString::fromLatin1(resultado);
    };
    if (categorias)
        procura(*categorias, "DESCEV", "CONTAEV", qryDescricaoCategorias, "CONTAEV", "DESCEVENTO");
    procura(centros, "DESCCC", "CONTACC", qryDescricaoCentros, "CONTACC", "A09_DESCST");
    procura(centros, "NOMEOBRA", "Obra", qryNomeDasObras, "Número", "Nome");
}

// Adds the product characteristics registered for purchase orders as extra grid columns; service
// orders have none. It runs in the constructor before the items are opened, and returns early when
// no characteristic applies.
void TEdicaoPedido::AgregarCaracteristicasDosItens()
{
    if (!ModuloDados || tipo_.Servico)
        return;
    auto caracteristicas = std::make_shared<db::Dataset>(QStringLiteral("qryCaracteristicas"));
    caracteristicas->setConnection(&ModuloDados->Empresa);
    caracteristicas->setLockType(db::LockType::ReadOnly);
    caracteristicas->setSql(QString::fromUtf8("select * from [Características] where idTabela is null "
                                              "and [Pedido de compra] in ('Editar', 'Exibir', 'Ocultar') order by Ordem"));
    caracteristicas->open();
    if (caracteristicas->isEmpty())
        return;
    QPointer<TEdicaoPedido> eu(this);
    TAgregarCampos::TOpcoes opcoes;
    // The shared pointer captured here keeps the characteristics dataset alive after this method
    // returns. eu becomes null if the window is destroyed, so a late call does nothing instead of
    // using a dead object.
    opcoes.Validacao = [eu, caracteristicas](db::Field &campo) {
        if (!eu || !eu->qryPedidoIT.isActive())
            return;
        db::Dataset produto(QStringLiteral("qryRef"));
        produto.setConnection(&ModuloDados->Empresa);
        produto.setLockType(db::LockType::ReadOnly);
        produto.setSql(QStringLiteral("select * from REF left join REFX on REFX.NUMREFX = REF.Numref where REF.Numref = :NUMREF"));
        // The product of the current row is read again at each validation, so the rule is checked
        // against the product as it is now and not as it was when the window opened.
        produto.paramByName(QStringLiteral("NUMREF")).setValue(eu->qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).value());
        produto.open();
        TAgregarCampos::ValidarCaracteristica(campo, *caracteristicas, eu->qryPedidoIT, QStringLiteral("Item"), &produto, QStringLiteral("Produto"));
    };
    // after the product, as the grid's sixth column
    TAgregarCampos::AgregarCaracteristicasNoGrid(*caracteristicas, qryPedidoIT, *grdItens, 6, QStringLiteral("Pedido de compra"), opcoes);
    TAgregarCampos::RetirarCaracteristicasSemColuna(qryPedidoIT, *grdItens);
    TAgregarCampos::PularCaracteristicasForaDoGrupo(
        *grdItens,
        [eu]() -> int {
            // Returns 0 when there is no open item row or no product.
            const db::Field *f = eu && eu->qryPedidoIT.isActive() ? eu->qryPedidoIT.findField(QStringLiteral("NUMREF")) : nullptr;
            return f ? f->asInteger() : 0;
        },
        {QStringLiteral("Pedido de compra")});
}

// Keeps TOTITENS in step with the rows without adding them all up on each change. totalLembrado_
// is the part of TOTITENS that belongs to the current row, so it has to be renewed whenever the
// row changes.
void TEdicaoPedido::LigarEventosDosItens()
{
    qryPedidoIT.afterScroll.chain([this](db::Dataset &) { totalLembrado_ = TotalDoItemAtual(); });
    // A new row has added nothing to TOTITENS yet, so the amount remembered starts at zero.
    qryPedidoIT.afterInsert.chain([this](db::Dataset &) { totalLembrado_ = 0; });
    // The total is taken before the deletion, since afterwards another row is current. With
    // TOTITENS 150 and a deleted row of 50, afterDelete writes 100.
    qryPedidoIT.beforeDelete.chain([this](db::Dataset &) {
        if (ligado_)
            totalExcluido_ = TotalDoItemAtual();
    });
    qryPedidoIT.afterDelete.chain([this](db::Dataset &) {
        if (!ligado_)
            return;
        ColocarEmEdicao();
        TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(Arredondar(Valor("TOTITENS") - totalExcluido_));
        totalExcluido_ = 0;
    });
    qryPedidoIT.beforeCancel.chain([this](db::Dataset &d) {
        if (!ligado_)
            return;
        // The state must be read before the cancel; afterwards the dataset has left Insert and a
        // new row could not be told from an edited one.
        cancelandoNovo_ = d.state() == db::DatasetState::Insert;
        ExecutarAntesDeAlterarItem();
    });
    qryPedidoIT.afterCancel.chain([this](db::Dataset &) {
        if (!ligado_)
            return;
        // A cancelled new row disappears, so whatever it had added is taken back. A cancelled edit
        // returns to its old values: a row changed from 30 to 50 had raised the header by 20, and
        // the second call finds 30 against the remembered 50 and takes the 20 off.
        if (cancelandoNovo_) {
            ColocarEmEdicao();
            TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(Arredondar(Valor("TOTITENS") - totalLembrado_));
            totalLembrado_ = 0;
        } else {
            ExecutarDepoisDeAlterarItem();
        }
        cancelandoNovo_ = false;
    });
    LigarVencimentos();
}

// Attaches the header's handlers. They form a chain: TOTITENS, FRETE, OUTROS or DESCONTO recompute
// PAGAR, and the change of PAGAR spreads over instalments and classification. With escrevendo_
// set, both links of this chain stay still.
void TEdicaoPedido::LigarCamposDoCabecalho()
{
    for (const char *campo : {"TOTITENS", "FRETE", "OUTROS", "DESCONTO"})
        TabelaEdicao.fieldByName(QString::fromLatin1(campo)).onChange.set([this](db::Field &) {
            if (ligado_ && !escrevendo_)
                AtualizarValorAPagar();
        });
    TabelaEdicao.fieldByName(QStringLiteral("PAGAR")).onChange.set([this](db::Field &) {
        if (ligado_ && !escrevendo_)
            TabelaEdicaoPAGARChange();
    });
    // The operation takes part in the purchase price, so a new one prices the items again row by
    // row. Each row is enclosed by the two item calls to bring its difference into TOTITENS, and
    // the bookmark returns the grid to the row the user was on.
    TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).onChange.set([this](db::Field &) {
        if (!ligado_ || !PrecoPorTabela || PreenchendoPeloMapa || !qryPedidoIT.isActive())
            return;
        const db::Bookmark marca = qryPedidoIT.bookmark();
        for (qryPedidoIT.first(); !qryPedidoIT.eof(); qryPedidoIT.next()) {
            ExecutarAntesDeAlterarItem();
            PrecificarItem();
            ExecutarDepoisDeAlterarItem();
        }
        qryPedidoIT.gotoBookmark(marca);
    });
    // Applies what the supplier's record suggests. Setting its default operation fires the handler
    // above, so with table prices the items are priced again. The linked layout has its own
    // default classification and returns before the ordinary one.
    TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).onChange.set([this](db::Field &f) {
        if (!ligado_ || f.isNull())
            return;
        qryBuscarInfoFornecedor.close();
        qryBuscarInfoFornecedor.paramByName(QStringLiteral("Fornecedor")).setValue(f.value());
        qryBuscarInfoFornecedor.open();
        if (!qryBuscarInfoFornecedor.isEmpty()) {
            const QVariant operacao = qryBuscarInfoFornecedor.fieldByName(QStringLiteral("OperacaoPadrao")).value();
            if (!operacao.isNull() && !operacao.toString().trimmed().isEmpty())
                TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).setValue(operacao);
        }
        qryBuscarInfoFornecedor.close();
        if (layoutVinculado_) {
            ClassificacaoPadraoVinculada(f.value());
            return;
        }
        ClassificacaoPadrao(QStringLiteral("select CONTAEV from CADASTRO where NUMCAD = :Codigo"), f.value(), qryPedidoEV, "CONTAEV",
                            &ModuloDados->Geral);
    });
    // A chosen place suggests its cost centre, with the same rule as the supplier's category: only
    // a list that is still empty gets a line.
    TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).onChange.set([this](db::Field &f) {
        if (ligado_ && !f.isNull())
            ClassificacaoPadrao(QStringLiteral("select CONTACC from LOCAL where LOCAL = :Codigo"), f.value(), qryPedidoCC, "CONTACC",
                                &ModuloDados->Empresa);
    });
}

void TEdicaoPedido::ClassificacaoPadrao(const QString &sql, const QVariant &codigo, db::Dataset &linhas, const char *coluna,
                                        db::Connection *conexao)
{
    // the supplier's category and the place's cost centre start a classification that has none
    if (layoutVinculado_ || !linhas.isActive() || !linhas.isEmpty())
        return;
    db::Dataset q;
    q.setConnection(conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    q.paramByName(QStringLiteral("Codigo")).setValue(codigo);
    q.open();
    // A code that is not found or has a blank account leaves the classification empty.
    const QString conta = q.isEmpty() ? QString() : q.field(0).asString().trimmed();
    q.close();
    if (conta.isEmpty())
        return;
    linhas.append();
    linhas.fieldByName(QString::fromLatin1(coluna)).setValue(conta);
    // With nothing to pay yet the line is added without a value. Once PAGAR is set,
    // ReescalarClassificacao finds a sum of zero and gives the single line the whole amount.
    if (Valor("PAGAR") > Tolerancia)
        linhas.fieldByName(QStringLiteral("VALOR")).setValue(Valor("PAGAR"));
    linhas.post();
}

// Shifts the due dates of an order when its base date is edited. Moving the issue date from 10 to
// 15 March takes a due date of 9 April to 14 April, and the rows in qryPedidoVC move by the same 5
// days. It writes only when the edited date is the one BASEVENC points to; an empty BASEVENC
// counts as "1".
void TEdicaoPedido::LigarVencimentos()
{
    // The due dates move by the days the date they count from moved.
    auto moverVencimentos = [this](const QDate &lembrada, const char *campo, const QString &base) {
        if (!ligado_ || !lembrada.isValid())
            return;
        const QString b = TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString().trimmed();
        if ((b.isEmpty() ? QStringLiteral("1") : b) != base)
            return;
        const QDate nova = TabelaEdicao.fieldByName(QString::fromLatin1(campo)).asDateTime().date();
        // A cleared date counts as no movement, so the due dates stay where they are.
        const qint64 d = nova.isValid() ? lembrada.daysTo(nova) : 0;
        if (d == 0)
            return;
        EscritaConjunta e(escrevendo_);
        db::Field &venc = TabelaEdicao.fieldByName(QStringLiteral("DATAVENC"));
        if (!venc.isNull())
            venc.setValue(venc.asDateTime().addDays(d));
        for (qryPedidoVC.first(); !qryPedidoVC.eof(); qryPedidoVC.next()) {
            qryPedidoVC.edit();
            db::Field &v = qryPedidoVC.fieldByName(QStringLiteral("DATAVENC"));
            if (!v.isNull())
                v.setValue(v.asDateTime().addDays(d));
            qryPedidoVC.post();
        }
    };
    connect(edtDataemi, &QLineEdit::editingFinished, this, [this, moverVencimentos] {
        ExecutarProtegido(this, QStringLiteral("TEdicaoPedido::edtDataemiExit"), [&] {
            moverVencimentos(dataEmiLembrada_, "DATAEMI", QStringLiteral("1"));
            // The new date becomes the remembered one. Qt sends editingFinished for Enter and
            // again when the focus leaves, and without this line the second signal would shift the
            // due dates a second time.
            dataEmiLembrada_ = TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date();
        });
    });
    connect(edtEntrega, &QLineEdit::editingFinished, this, [this, moverVencimentos] {
        ExecutarProtegido(this, QStringLiteral("TEdicaoPedido::edtEntregaExit"), [&] {
            moverVencimentos(entregaLembrada_, "ENTREGA", QStringLiteral("2"));
            entregaLembrada_ = TabelaEdicao.fieldByName(QStringLiteral("ENTREGA")).asDateTime().date();
        });
    });
}

// Runs when the focus enters the history edit. It reads from the supplier which composed history
// applies and lets ComporHistorico fill in the text.
void TEdicaoPedido::ComporHistoricoDoFornecedor()
{
    const QVariant fornecedor = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).value() : QVariant();
    if (fornecedor.isNull())
        return;
    qryBuscarInfoFornecedor.close();
    qryBuscarInfoFornecedor.paramByName(QStringLiteral("Fornecedor")).setValue(fornecedor);
    qryBuscarInfoFornecedor.open();
    const int tipo = qryBuscarInfoFornecedor.isEmpty()
                         ? 0
                         : qryBuscarInfoFornecedor.fieldByName(QStringLiteral("HistoricoMontado")).asString().trimmed().toInt();
    qryBuscarInfoFornecedor.close();
    // A supplier without a record, or whose setting is blank or not a number, reads as 0 and ends
    // here, leaving the history to be typed freely.
    if (tipo < 1 || tipo > 8)
        return;
    QString historico = TabelaEdicao.fieldByName(QStringLiteral("OBS")).asString();
    // historico is passed by reference and holds the current text going in; a false result leaves
    // OBS untouched.
    if (!ComporHistorico(this, tipo, historico))
        return;
    ColocarEmEdicao();
    TabelaEdicao.fieldByName(QStringLiteral("OBS")).setValue(historico);
    // Moves the focus on, since the text has just been composed.
    focusNextChild();
}

// Without the repeat option, or with no order on screen, the base's insertion is enough. Otherwise
// the header and the rows of the four details are copied to memory first, because the insertion
// replaces the record they are read from, and are written into the new order afterwards.
void TEdicaoPedido::btnIncluirClick()
{
    if (!chkRepetir || !chkRepetir->isChecked() || !TabelaEdicao.isActive() || TabelaEdicao.isEmpty()) {
        TEdicaoBase::btnIncluirClick();
        return;
    }
    TAmpulheta ampulheta;
    // What the new order repeats of this one; its value to pay follows from the totals.
    static const char *const kCabecalho[] = {"DATAEMI", "LOCAL", "OPERACAO", "FORNECEDOR", "INDEBASE", "VENDEDOR", "ENTREGA",
                                             "BASEVENC", "OBS", "Observação"};
    // Kept apart because adding items drives the header's handlers, which recompute instalments
    // and amounts. Written after the items, these values replace what the handlers put there.
    static const char *const kDepoisDosItens[] = {"TIPOFRETE", "TRANSPORT", "FRETE", "OUTROS", "DESCONTO", "VALOR", "DATAVENC", "SITPGTO"};
    QVariantMap cabecalho;
    for (const char *c : kCabecalho)
        cabecalho.insert(QString::fromUtf8(c), TabelaEdicao.fieldByName(QString::fromUtf8(c)).value());
    for (const char *c : kDepoisDosItens)
        cabecalho.insert(QString::fromUtf8(c), TabelaEdicao.fieldByName(QString::fromUtf8(c)).value());
    auto linhas = [](db::Dataset &d, const QStringList &fora) {
        std::vector<QVariantMap> r;
        for (d.first(); !d.eof(); d.next()) {
            QVariantMap l;
            for (int i = 0; i < d.fieldCount(); ++i) {
                const db::Field &f = d.field(i);
                if (f.kind() == db::FieldKind::Data && !fora.contains(f.fieldName(), Qt::CaseInsensitive))
                    l.insert(f.fieldName(), f.value());
            }
            r.push_back(l);
        }
        return r;
    };
    // Keys that belong to the old rows are left out, so the copies are new rows that are not tied
    // to the old order or to its quotation map lines.
    const QStringList chaves{QStringLiteral("NUMPED"), QStringLiteral("ID_ITEM"), QStringLiteral("id"), QStringLiteral("NUMMAPIT")};
    const auto itens = linhas(qryPedidoIT, chaves);
    const auto parcelas = linhas(qryPedidoVC, chaves), categorias = linhas(qryPedidoEV, chaves), centros = linhas(qryPedidoCC, chaves);
    TEdicaoBase::btnIncluirClick();
    // If the base did not reach the insert state there is no new order to fill.
    if (TabelaEdicao.state() != db::DatasetState::Insert)
        return;
    for (const char *c : kCabecalho)
        TabelaEdicao.fieldByName(QString::fromUtf8(c)).setValue(cabecalho.value(QString::fromUtf8(c)));
    for (const QVariantMap &l : itens) {
        qryPedidoIT.append();
        ExecutarAntesDeAlterarItem();
        {
            // With the flag set, the copied IPI and taxes are not recomputed as Valor is written,
            // nor is each single field added to the header. The call after the block adds the
            // finished row's total once.
            EscritaConjunta e(escrevendo_);
            for (auto it = l.cbegin(); it != l.cend(); ++it)
                qryPedidoIT.fieldByName(it.key()).setValue(it.value());
        }
        ExecutarDepoisDeAlterarItem();
        qryPedidoIT.post();
    }
    {
        EscritaConjunta e(escrevendo_);
        for (const char *c : kDepoisDosItens)
            TabelaEdicao.fieldByName(QString::fromUtf8(c)).setValue(cabecalho.value(QString::fromUtf8(c)));
        for (auto [d, rows] : {std::pair{&qryPedidoVC, &parcelas}, std::pair{&qryPedidoEV, &categorias}, std::pair{&qryPedidoCC, &centros}}) {
            // The rows that the header and item handlers created meanwhile, such as a default
            // category or computed instalments, are removed before the copies go in; otherwise
            // both would remain.
            while (!d->isEmpty())
                d->remove();
            for (const QVariantMap &l : *rows) {
                d->append();
                for (auto it = l.cbegin(); it != l.cend(); ++it)
                    d->fieldByName(it.key()).setValue(it.value());
                d->post();
            }
        }
    }
    AjustarTela();
    edtDataemi->setFocus();
}

// Runs after each opening of the header. It turns the handlers on, enables the pages and resets
// what belongs to one record.
void TEdicaoPedido::AoCarregar()
{
    ligado_ = true;
    if (cbxBaixarPrevisoes)
        cbxBaixarPrevisoes->setChecked(false);
    if (!pgcPaginas)
        return;
    pgcPaginas->setEnabled(true);
    // In mode 1 a closed or cancelled order is shown with its pages disabled, after a message.
    // Mode 2 skips this test, so such orders can be changed there.
    if (modo_ == 1 && !TabelaEdicao.isEmpty() && TabelaEdicao.state() == db::DatasetState::Browse) {
        const QString situacao = TabelaEdicao.fieldByName(QStringLiteral("SITPED")).asString().trimmed().toUpper();
        if (situacao == u"B" || situacao == u"C") {
            ui::error(windowTitle(), situacao == u"B" ? QStringLiteral("Pedido já está baixado") : QStringLiteral("Pedido está cancelado"));
            pgcPaginas->setEnabled(false);
        }
    }
    if (chkBaixaAutomatica)
        chkBaixaAutomatica->DefinirReadOnly(true);
    AjustarTela();
}

// Field names are read as UTF-8, so accented ones can be passed as plain literals.
double TEdicaoPedido::Valor(const char *campo) const
{
    return NumeroDoCampo(TabelaEdicao, QString::fromUtf8(campo));
}

double TEdicaoPedido::Valor(db::Dataset &d, const char *campo) const
{
    return NumeroDoCampo(d, QString::fromUtf8(campo));
}

// Acts from Browse only: an order being inserted or already in edit state keeps its state.
void TEdicaoPedido::ColocarEmEdicao()
{
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        TabelaEdicao.edit();
}

// An empty dataset gives 0, but a first row still being inserted counts although the dataset
// reports itself empty, which is why the state is tested too.
double TEdicaoPedido::TotalDoItemAtual() const
{
    if (!qryPedidoIT.isActive() || (qryPedidoIT.isEmpty() && qryPedidoIT.state() == db::DatasetState::Browse))
        return 0;
    const LinhaDoPedido l = LinhaDoItem(qryPedidoIT);
    return tipo_.Servico ? cm::TotalDoItemDeServico(l) : cm::TotalDoItem(l);
}

// Keeps the field pointers between calls because totals are asked for often. Fields are made again
// on opening, which changes fieldsGeneration; without that comparison the pointers would refer to
// destroyed fields. The discount is returned as 0, as the item totals do not use it.
LinhaDoPedido TEdicaoPedido::LinhaDoItem(const db::Dataset &itens) const
{
    CamposDoTotal &c = camposDoTotal_;
    if (c.itens != &itens || c.geracao != itens.fieldsGeneration()) {
        c.itens = &itens;
        c.geracao = itens.fieldsGeneration();
        c.qtde = itens.findField(QStringLiteral("QTDE"));
        c.valor = itens.findField(QStringLiteral("Valor"));
        c.ipi = itens.findField(QStringLiteral("IPI"));
        c.total = itens.findField(QStringLiteral("Valor Total"));
    }
    // an empty value reads as 0: asking for it apart would read each field twice
    const auto numero = [](const db::Field *f) { return f ? f->asFloat() : 0.0; };
    return {numero(c.qtde), numero(c.valor), numero(c.ipi), 0};
}

// Records the row's total before a change, to be compared by ExecutarDepoisDeAlterarItem. Code
// that alters an item by itself calls the two as a pair.
void TEdicaoPedido::ExecutarAntesDeAlterarItem(QObject *sender)
{
    if (sender && grdItens && sender == grdItens && !tipo_.Servico) {
        // the IPI is typed only for the products that let it be
        const QVariant tipo = qryRef.lookup(QStringLiteral("Numref"), qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).value(),
                                            QStringLiteral("Tipo"));
        // Applied only when the grid itself is the sender, so code that writes IPI calls without a
        // sender and leaves the property as it is.
        qryPedidoIT.fieldByName(QStringLiteral("IPI")).setReadOnly(tipo.toString().trimmed().toUpper() != u"G");
    }
    totalLembrado_ = TotalDoItemAtual();
}

// Adds the difference to the header: with 30 remembered, 50 now and TOTITENS 100, it writes 120.
// As the new total is then remembered, a second call without a change adds nothing. Writing
// TOTITENS goes on to update PAGAR.
void TEdicaoPedido::ExecutarDepoisDeAlterarItem(QObject *)
{
    const double total = TotalDoItemAtual();
    if (std::abs(total - totalLembrado_) > Tolerancia) {
        ColocarEmEdicao();
        TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(Arredondar(Valor("TOTITENS") + total - totalLembrado_));
    }
    totalLembrado_ = total;
}

// A new unit value changes the tax before the row is counted. The tax is written with escrevendo_
// set so that the change of IPI does not come back here and count the row halfway; the flag is
// released at the end of the inner block, and the row is then counted once with value and tax.
void TEdicaoPedido::ItemAlterado(db::Field &campo)
{
    if (campo.fieldName().compare(QLatin1String("Valor"), Qt::CaseInsensitive) == 0 && !escrevendo_) {
        EscritaConjunta e(escrevendo_);
        if (tipo_.Servico) {
            CalcularImpostosDoServico(false);
        } else {
            tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
            qryPedidoIT.fieldByName(QStringLiteral("IPI"))
                .setValue(tributos::BuscarAliquotaIPI(consultas, qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).asLargeInt(),
                                                      campo.asFloat()));
        }
    }
    // When the caller set the flag, it also does the counting itself, as btnIncluirClick does for
    // the copied rows.
    if (!escrevendo_)
        ExecutarDepoisDeAlterarItem();
}

// Checks the chosen product and fills in what follows from it. A null product is accepted, since
// an item may be described by its text alone; an unknown or inactive one is refused with an
// exception.
void TEdicaoPedido::ProdutoAlterado()
{
    const QVariant numref = qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).value();
    if (numref.isNull())
        return;
    if (!qryRef.locate(QStringLiteral("Numref"), numref))
        throw EErro(QStringLiteral("Produto %1 não cadastrado").arg(numref.toString()));
    if (qryRef.fieldByName(QStringLiteral("Inativo")).asString().trimmed().toUpper() == u"S") {
        const QString codigo = qryRef.fieldByName(QStringLiteral("Codref")).asString().trimmed();
        throw EErro(QStringLiteral("O produto ") + numref.toString() + QStringLiteral(" - ") +
                    qryRef.fieldByName(QStringLiteral("Ident")).asString().trimmed() +
                    (codigo.isEmpty() ? QString() : QStringLiteral(" - Código: ") + codigo) +
                    QStringLiteral(" está inativo e não pode ser usado."));
    }
    db::Field &entrega = qryPedidoIT.fieldByName(QStringLiteral("ENTREGA"));
    const QVariant doPedido = TabelaEdicao.fieldByName(QStringLiteral("ENTREGA")).value();
    // The order's delivery date is a suggestion: an item that already has its own date keeps it.
    if (entrega.isNull() && !doPedido.isNull())
        entrega.setValue(doPedido);
    // The price comes before the service taxes because they are computed from Valor.
    if (PrecoPorTabela && !PreenchendoPeloMapa)
        PrecificarItem();
    if (tipo_.Servico) {
        EscritaConjunta e(escrevendo_);
        CalcularImpostosDoServico(false);
    }
}

// Asks for the service rates using the supplier's state and city, the product, the value and the
// deduction. Callers set escrevendo_ first, otherwise the writes to DeduçõesISS and BaseSegSocial
// would fire their own handlers. Without a product nothing is computed.
void TEdicaoPedido::CalcularImpostosDoServico(bool deducoesDigitadas)
{
    db::Dataset &itens = qryPedidoIT;
    if (itens.fieldByName(QStringLiteral("NUMREF")).isNull())
        return;
    QString estado, cidade;
    const QVariant fornecedor = TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).value();
    // With no supplier chosen yet, state and city stay empty and the lookup goes on without them.
    if (!fornecedor.isNull()) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Geral);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select estado, cidade, pais from cadastro where numcad = :Fornecedor"));
        q.paramByName(QStringLiteral("Fornecedor")).setValue(fornecedor);
        q.open();
        if (!q.isEmpty()) {
            estado = q.field(0).asString().trimmed();
            cidade = q.field(1).asString().trimmed();
        }
    }
    tributos::ParametrosSegSocial seg;
    // The company's percentages are passed on only when the parameter dataset is open; otherwise
    // seg keeps its initial values.
    if (ModuloDados->ParametrosEmpresa.isActive()) {
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("SegSocialPorcentual")))
            seg.SegSocialPorcentual = f->value();
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("SegSocialPorcBase")))
            seg.SegSocialPorcBase = f->value();
    }
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    const tributos::AliquotasServico a = tributos::BuscarAliquotasServico(
        consultas, seg, deducoesDigitadas, estado, cidade, itens.fieldByName(QStringLiteral("NUMREF")).asLargeInt(),
        Valor(itens, "Valor"), Valor(itens, "DeduçõesISS"));
    itens.fieldByName(QStringLiteral("ISS")).setValue(a.ISS);
    itens.fieldByName(QStringLiteral("IRRF")).setValue(a.IRRF);
    // When the user typed the deduction, the deduction and the social security fields are left as
    // they stand.
    if (deducoesDigitadas)
        return;
    itens.fieldByName(QString::fromUtf8("DeduçõesISS")).setValue(a.Deducoes);
    itens.fieldByName(QStringLiteral("BaseSegSocial")).setValue(a.BaseINSS);
    itens.fieldByName(QStringLiteral("ValorSegSocial")).setValue(Arredondar(a.INSS));
}

// Uses the product's own rate, then the smallest rate in PEMPRESA, then 0. A base of 1000 at a
// rate of 11 gives 110.
void TEdicaoPedido::BaseSegSocialDigitada()
{
    db::Dataset q;
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select coalesce((select AliquotaSegSocial from REF where Numref = :NUMREF),\n"
                            "  (select min(SegSocialPorcentual) from PEMPRESA), 0)"));
    q.paramByName(QStringLiteral("NUMREF")).setValue(qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).value());
    q.open();
    const double aliquota = q.isEmpty() ? 0.0 : q.field(0).asFloat();
    // unrounded, as typed bases are
    qryPedidoIT.fieldByName(QStringLiteral("ValorSegSocial")).setValue(Valor(qryPedidoIT, "BaseSegSocial") * aliquota * 0.01);
}

// Asks the database procedure for the price on the server's date, for the order's operation and
// the item's colour; a service sends an empty colour. Writing Valor then fires ItemAlterado, which
// brings the taxes up to date. A null price is written as 0.
void TEdicaoPedido::PrecificarItem()
{
    const QVariant numref = qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).value();
    if (numref.isNull())
        return;
    const QVariantMap r = ExecutarProcedimento(
        QStringLiteral("BuscarPrecoCompra"),
        {{QStringLiteral("Numref"), numref},
         {QStringLiteral("Data"), ModuloDados->ObterDataServidor()},
         {QStringLiteral("Operacao"), TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).value()},
         {QStringLiteral("Cor"), tipo_.Servico ? QVariant(QString()) : qryPedidoIT.fieldByName(QStringLiteral("COR")).value()}},
        {QStringLiteral("Preco")});
    // At rest the row is opened and posted here, as in the loop over the items when the operation
    // changes. A row the user is still typing is left open for him to finish.
    const bool emRepouso = qryPedidoIT.state() == db::DatasetState::Browse;
    if (emRepouso)
        qryPedidoIT.edit();
    qryPedidoIT.fieldByName(QStringLiteral("Valor")).setValue(r.value(QStringLiteral("Preco")).toDouble());
    if (emRepouso)
        qryPedidoIT.post();
}

// Totals 100, freight 10, discount 5 and others 2 give 107. PAGAR is written only when it differs,
// because each write rescales the instalments and the classification.
void TEdicaoPedido::AtualizarValorAPagar()
{
    const double pagar = ValorAPagar(Valor("TOTITENS"), Valor("FRETE"), Valor("DESCONTO"), Valor("OUTROS"));
    if (std::abs(pagar - Valor("PAGAR")) >= Tolerancia) {
        ColocarEmEdicao();
        TabelaEdicao.fieldByName(QStringLiteral("PAGAR")).setValue(pagar);
    }
}

// The order's document image, shown or chosen; an order not yet saved has no number to
// describe it by.
void TEdicaoPedido::lblDocumentoAnexoClick()
{
    db::Dataset &m = TabelaEdicao;
    if (!m.isActive())
        return;
    if (m.fieldByName(QStringLiteral("NUMPED")).asInteger() <= 0) {
        MensagemAdvertencia(QString::fromUtf8("É preciso gravar o pedido antes de inserir um documento anexo."));
        return;
    }
    // The description is the order number followed directly by the supplier's number: order 12 of
    // supplier 345 gives "12345".
    MostrarImagemDoCampo(m.fieldByName(QStringLiteral("ID_ImagemDoc")),
                         m.fieldByName(QStringLiteral("NUMPED")).asString() + m.fieldByName(QStringLiteral("FORNECEDOR")).asString(),
                         m.fieldByName(QStringLiteral("OBS")).asString());
}

// Offers the payment patterns registered for the supplier and fills the order from the chosen one.
// A missing supplier or an empty list is reported by exception before the window opens.
void TEdicaoPedido::lblBuscarPadraoClick()
{
    const int fornecedor = TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).asInteger();
    if (fornecedor <= 0)
        throw EErro(QString::fromUtf8("Não há fornecedor definido"));
    db::Dataset padroes(QStringLiteral("qryPadroes"));
    padroes.setConnection(&ModuloDados->Empresa);
    padroes.setLockType(db::LockType::ReadOnly);
    padroes.setSql(QString::fromUtf8("select CODDOC, OPERACAO, VALOR, HISTORICO, NUMINT, LOCAL, SERDOC, CODCONTA from DOCPAG\n"
                                     "where Tipo = 'Padrão' and FORNECEDOR = :FORNECEDOR"));
    padroes.paramByName(QStringLiteral("FORNECEDOR")).setValue(fornecedor);
    padroes.open();
    if (padroes.isEmpty())
        throw EErro(QString::fromUtf8("Não há padrão definido para este fornecedor"));
    std::unique_ptr<TConsultaTabela> janela = TConsultaTabela::LocalizaTabela(this, true, padroes, QStringLiteral("Padrao de EdicaoDocFinanceiro"));
    janela->setWindowTitle(QString::fromUtf8("Padrões para o fornecedor"));
    if (ui::runModal(janela.get()) != int(ui::ModalResult::Ok) || padroes.isEmpty())
        return;
    // The picker works on padroes itself, so its current row is the one the user chose.
    PreencherDoPadrao(padroes.fieldByName(QStringLiteral("NUMINT")).asInteger());
    if (edtDataemi && edtDataemi->isEnabled())
        edtDataemi->setFocus();
}

// Fills the order from a pattern or, with realizarEm, from the pattern's forecasts in that month.
// It adds one item worth the sum of the cost-centre lines, lets the handlers work out the value to
// pay, and only then replaces instalments and classification.
void TEdicaoPedido::PreencherDoPadrao(int padrao, const std::optional<QDate> &realizarEm)
{
    TAmpulheta ampulheta;
    db::Dataset origem;
    origem.setConnection(&ModuloDados->Empresa);
    origem.setLockType(db::LockType::ReadOnly);
    if (realizarEm) {
        origem.setSql(QString::fromUtf8("select c.*, d.DATAVENC from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC\n"
                                        "where d.Tipo = 'Previsão' and d.NUMLCT = :PADRAO and d.DATAVENC >= :INICIO and d.DATAVENC < :FIM\n"
                                        "order by c.id"));
        // The month is a half-open range, so times on its last day are included: 17 December 2024
        // gives from 1 December 2024 up to, but not including, 1 January 2025.
        const QDate inicio(realizarEm->year(), realizarEm->month(), 1);
        origem.paramByName(QStringLiteral("INICIO")).setValue(inicio.startOfDay());
        origem.paramByName(QStringLiteral("FIM")).setValue(inicio.addMonths(1).startOfDay());
    } else {
        origem.setSql(QStringLiteral("select c.*, d.DATAVENC from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC where d.NUMINT = :PADRAO\n"
                                     "order by c.id"));
    }
    origem.paramByName(QStringLiteral("PADRAO")).setValue(padrao);
    origem.open();
    double soma = 0;
    for (origem.first(); !origem.eof(); origem.next())
        soma += origem.fieldByName(QStringLiteral("VALOR")).asFloat();
    // Raised before the order is touched, so a pattern without classified values leaves it as it
    // was.
    if (std::abs(soma) <= Tolerancia)
        throw EErro(realizarEm ? QString::fromUtf8("Não previsão vinculada a este padrão no mês %1/%2").arg(realizarEm->month()).arg(realizarEm->year())
                               : QString::fromUtf8("Padrão está sem classificação por centro de custo"));
    db::Dataset p;
    p.setConnection(&ModuloDados->Empresa);
    p.setLockType(db::LockType::ReadOnly);
    p.setSql(QStringLiteral("select LOCAL, OPERACAO, HISTORICO from DOCPAG where NUMINT = :PADRAO"));
    p.paramByName(QStringLiteral("PADRAO")).setValue(padrao);
    p.open();
    ColocarEmEdicao();
    // An issue date already typed is kept; place, operation and history are replaced by the
    // pattern's.
    if (TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).isNull())
        TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(ModuloDados->ObterDataServidor().startOfDay());
    TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(p.fieldByName(QStringLiteral("LOCAL")).value());
    TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).setValue(p.fieldByName(QStringLiteral("OPERACAO")).value());
    TabelaEdicao.fieldByName(QStringLiteral("OBS")).setValue(p.fieldByName(QStringLiteral("HISTORICO")).value());
    // one line of the classified value, no product
    qryPedidoIT.append();
    // Called after the append, so the new row starts from a total of zero and its whole value is
    // added when the second call compares.
    ExecutarAntesDeAlterarItem();
    qryPedidoIT.fieldByName(QStringLiteral("QTDE")).setValue(1);
    qryPedidoIT.fieldByName(QStringLiteral("VALOR")).setValue(soma);
    // a line without product is read by its text: what it realises
    if (db::Field *texto = qryPedidoIT.findField(tipo_.Servico ? QStringLiteral("Complemento") : QStringLiteral("COMPLEMENT"));
        texto && qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).isNull() && texto->asString().trimmed().isEmpty())
        texto->setValue(QString::fromUtf8("Padrão %1").arg(padrao));
    qryPedidoIT.post();
    ExecutarDepoisDeAlterarItem();
    // Read after the item was counted, so PAGAR already holds the new item together with earlier
    // items, freight and discount.
    const double pagar = Valor("PAGAR");
    ClassificarPelaOrigem(origem, realizarEm.has_value());
    ColocarEmEdicao();
    if (realizarEm) {
        origem.first();
        TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).setValue(origem.fieldByName(QStringLiteral("DATAVENC")).value());
    }
    // ClassificarPelaOrigem removed the further instalments, so the header's own instalment has to
    // carry the whole value.
    TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(pagar);
    // The source lines add up to soma. When freight or earlier items make the order worth more or
    // less, both lists are brought to PAGAR in proportion.
    if (std::abs(soma - pagar) > Tolerancia) {
        ReescalarClassificacao(qryPedidoEV);
        ReescalarClassificacao(qryPedidoCC);
    }
    for (db::Dataset *d : {&qryPedidoIT, &qryPedidoEV, &qryPedidoCC})
        d->first();
    AjustarTela();
}

// Replaces cost centres, categories and instalments. Each source row becomes a cost-centre line,
// while neighbouring rows of one category are added up: A 10, A 20, B 5, A 7 gives the category
// lines A 30, B 5, A 7. The rows are read in the order the query gave them.
void TEdicaoPedido::ClassificarPelaOrigem(db::Dataset &origem, bool comPrevisao)
{
    for (db::Dataset *d : {&qryPedidoCC, &qryPedidoEV, &qryPedidoVC})
        for (d->first(); !d->isEmpty();)
            d->remove();
    QString categoria;
    bool primeiraCategoria = true;
    for (origem.first(); !origem.eof(); origem.next()) {
        const QString conta = origem.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed();
        const double v = origem.fieldByName(QStringLiteral("VALOR")).asFloat();
        qryPedidoCC.append();
        qryPedidoCC.fieldByName(QStringLiteral("CONTAEV")).setValue(conta);
        qryPedidoCC.fieldByName(QStringLiteral("CONTACC")).setValue(origem.fieldByName(QStringLiteral("CONTACC")).value());
        qryPedidoCC.fieldByName(QStringLiteral("VALOR")).setValue(v);
        // Ties the line to the forecast document it realises; a plain pattern has none to name.
        if (comPrevisao)
            qryPedidoCC.fieldByName(QStringLiteral("NUMPREV")).setValue(origem.fieldByName(QStringLiteral("NUMDOC")).value());
        qryPedidoCC.post();
        // a run of one category is one line
        if (primeiraCategoria || conta != categoria) {
            // primeiraCategoria is needed because a blank first account equals the empty starting
            // value of categoria and would otherwise be taken for a continuation, with no line yet
            // to add to.
            qryPedidoEV.append();
            qryPedidoEV.fieldByName(QStringLiteral("CONTAEV")).setValue(conta);
            qryPedidoEV.fieldByName(QStringLiteral("VALOR")).setValue(v);
            qryPedidoEV.post();
        } else {
            qryPedidoEV.edit();
            qryPedidoEV.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(Valor(qryPedidoEV, "VALOR") + v));
            qryPedidoEV.post();
        }
        categoria = conta;
        primeiraCategoria = false;
    }
}

// Compares the field under the grid's cursor, so it holds wherever the user has moved the column.
bool TEdicaoPedido::NaColunaDaPrevisao() const
{
    const db::Field *f = dbgCentrosDeCusto ? dbgCentrosDeCusto->selectedField() : nullptr;
    return f && f->fieldName().compare(QLatin1String("NUMPREV"), Qt::CaseInsensitive) == 0;
}

// Needs a cost-centre row to write to: an existing one, or a first one still being inserted. The
// result tells whether a forecast was chosen, and only then is the grid repainted.
bool TEdicaoPedido::SelecionarPrevisaoDoCentro()
{
    if (!Previsao || !qryPedidoCC.isActive() || (qryPedidoCC.isEmpty() && qryPedidoCC.state() != db::DatasetState::Insert))
        return false;
    const bool escolhida = Previsao->SelecionarPrevisao(this, qryPedidoCC.fieldByName(QStringLiteral("NUMPREV")));
    if (escolhida)
        dbgCentrosDeCusto->viewport()->update();
    return escolhida;
}

// Returning true consumes the key, so the grid does not also move to the next row on Alt+Down.
// Other keys and other objects go on to the base.
bool TEdicaoPedido::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dbgCentrosDeCusto && evento->type() == QEvent::KeyPress && NaColunaDaPrevisao()) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && tecla->modifiers().testFlag(Qt::AltModifier))) {
            ExecutarProtegido(this, QStringLiteral("TEdicaoPedido::NUMPREVDropDown"), [this] { SelecionarPrevisaoDoCentro(); });
            return true;
        }
    }
    return TEdicaoBase::eventFilter(objeto, evento);
}

void TEdicaoPedido::lblRealizarClick()
{
    if (Previsao)
        Previsao->RealizarNoPedido();
}

// Replaces the cost centres by the shares of the typed code. For a value of 10.00 and three shares
// of 33.33 %, each line gets 3.33 and the 0.01 left goes to the last, which becomes 3.34.
void TEdicaoPedido::btnRatearClick()
{
    const QString codigo = edtRateio->text().trimmed();
    if (codigo.isEmpty())
        throw EErro(QStringLiteral("Rateio não foi definido"));
    // the value to pay is what the rest of the page spreads
    const double valor = Valor("PAGAR");
    if (valor <= cm::Tolerancia)
        throw EErro(QStringLiteral("Valor não foi definido"));
    TAmpulheta ampulheta;
    db::Dataset tabela;
    tabela.setConnection(&ModuloDados->Empresa);
    tabela.setLockType(db::LockType::ReadOnly);
    tabela.setSql(QString::fromUtf8("select [Centro de Custos] as ContaCC, Porcentual from RatPorcentuais where [Código] = :CODIGO\n"
                                    "order by [Centro de Custos]"));
    tabela.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    tabela.open();
    db::Dataset &cc = qryPedidoCC;
    // The old lines are removed only after the code and the value were checked, so those two
    // errors leave them in place.
    for (cc.first(); !cc.isEmpty();)
        cc.remove();
    double resta = valor;
    QString ultimo;
    for (; !tabela.eof(); tabela.next()) {
        ultimo = tabela.fieldByName(QStringLiteral("ContaCC")).asString().trimmed();
        const double parte = tabela.fieldByName(QStringLiteral("Porcentual")).asFloat() * valor * 0.01;
        // A share larger than what is left is skipped, as is a blank centre, but ultimo already
        // holds the skipped centre. With 100 to split in shares of 60 and 50, the first takes 60
        // and the second does not fit in the remaining 40.
        if (parte > resta + cm::Tolerancia || ultimo.isEmpty())
            continue;
        cc.append();
        cc.fieldByName(QStringLiteral("CONTACC")).setValue(ultimo);
        cc.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(parte));
        cc.post();
        // Takes off the rounded value as stored, so that resta includes the cents lost in
        // rounding.
        resta -= cc.fieldByName(QStringLiteral("VALOR")).asFloat();
    }
    if (resta <= cm::Tolerancia || ultimo.isEmpty())
        return;
    // The rest joins the last line if that line belongs to the last centre read; otherwise the
    // centre was skipped and gets a line of its own, the 40 in the example above.
    if (!cc.isEmpty() && cc.fieldByName(QStringLiteral("CONTACC")).asString().trimmed() == ultimo) {
        cc.edit();
        cc.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(cc.fieldByName(QStringLiteral("VALOR")).asFloat() + resta));
    } else {
        cc.append();
        cc.fieldByName(QStringLiteral("CONTACC")).setValue(ultimo);
        cc.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(resta));
    }
    cc.post();
}

// Adds up the items afresh and corrects the header where it differs, which also settles the cents
// that row-by-row changes may leave. It runs on leaving the items grid, after forecasts are
// realised and before saving.
void TEdicaoPedido::RecalcularTotais()
{
    if (!qryPedidoIT.isActive())
        return;
    // A row still being typed is posted first, so that its values are in the sum.
    if (qryPedidoIT.state() != db::DatasetState::Browse)
        qryPedidoIT.post();
    std::vector<LinhaDoPedido> linhas;
    const db::Bookmark marca = qryPedidoIT.bookmark();
    // The grid is kept from following the walk through the rows; the bookmark is restored before
    // it is enabled again.
    qryPedidoIT.disableControls();
    for (qryPedidoIT.first(); !qryPedidoIT.eof(); qryPedidoIT.next())
        linhas.push_back({Valor(qryPedidoIT, "QTDE"), Valor(qryPedidoIT, "Valor"), Valor(qryPedidoIT, "IPI"),
                          Valor(qryPedidoIT, "DescontoItem")});
    if (qryPedidoIT.bookmarkValid(marca))
        qryPedidoIT.gotoBookmark(marca);
    qryPedidoIT.enableControls();
    const TotaisDoPedido t = TotaisDosItens(linhas, tipo_.Servico);
    // Nothing is written when both totals agree, so a mere visit to the grid does not mark the
    // order as changed. The writes fire the handlers that update PAGAR.
    if (std::abs(t.Desconto - Valor("DESCONTO")) > Tolerancia || std::abs(t.Totitens - Valor("TOTITENS")) > Tolerancia) {
        ColocarEmEdicao();
        TabelaEdicao.fieldByName(QStringLiteral("DESCONTO")).setValue(t.Desconto);
        TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(t.Totitens);
    }
}

// Spreads a new value to pay: first the instalments, then categories and cost centres. The flag is
// held so that the writes to the instalments and to PAGAR within this block do not start the
// method again.
void TEdicaoPedido::TabelaEdicaoPAGARChange()
{
    const double pagar = Valor("PAGAR");
    {
        EscritaConjunta e(escrevendo_);
        std::vector<double> outras;
        for (qryPedidoVC.first(); !qryPedidoVC.eof(); qryPedidoVC.next())
            outras.push_back(Valor(qryPedidoVC, "VALOR"));
        double primeira = Valor("VALOR");
        if (primeira > Tolerancia || !outras.empty()) {
            // A false result means that the existing instalments add up to nothing, as after PAGAR
            // has been 0, so there are no proportions to keep and they are computed again from the
            // operation.
            if (ReescalarParcelas(primeira, outras, pagar)) {
                ColocarEmEdicao();
                TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(primeira);
                // outras was filled in the same row order, so i matches each row with its new
                // value.
                size_t i = 0;
                for (qryPedidoVC.first(); !qryPedidoVC.eof(); qryPedidoVC.next(), ++i) {
                    qryPedidoVC.edit();
                    qryPedidoVC.fieldByName(QStringLiteral("VALOR")).setValue(outras[i]);
                    qryPedidoVC.post();
                }
            } else {
                CalcularParcelas();
            }
        } else {
            CalcularParcelas();
        }
        ReescalarClassificacao(qryPedidoEV);
        ReescalarClassificacao(qryPedidoCC);
    }
    // Done after the block, when the category lines already have their new values and the flag has
    // its former value again.
    if (layoutVinculado_)
        ReconstruirCentrosDaCategoria();
    AjustarTela();
}

// Computes the instalments from the operation, the base date and the value to pay, without asking
// the user. When the chosen base date is empty the server's date is used.
void TEdicaoPedido::CalcularParcelas()
{
    const bool daEntrega = TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString().trimmed() == u"2";
    QDate base = TabelaEdicao.fieldByName(daEntrega ? QStringLiteral("ENTREGA") : QStringLiteral("DATAEMI")).asDateTime().date();
    if (!base.isValid())
        base = ModuloDados->ObterDataServidor();
    CalculaVencimentos->DefinirDados(TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).asString().trimmed(), base, Valor("PAGAR"),
                                     false, 0);
    CalculaVencimentos->CalcularParcelas();
    EscreverParcelas();
}

// Opens the due-date dialog with the order's current data. When it is accepted, its instalments
// replace those of the order; when it is refused, they stay as they were.
void TEdicaoPedido::btnPagarClick()
{
    if (!TabelaEdicao.isActive())
        return;
    ColocarEmEdicao();
    const bool daEntrega = TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString().trimmed() == u"2";
    QDate base = TabelaEdicao.fieldByName(daEntrega ? QStringLiteral("ENTREGA") : QStringLiteral("DATAEMI")).asDateTime().date();
    if (!base.isValid())
        base = ModuloDados->ObterDataServidor();
    CalculaVencimentos->DefinirDados(TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).asString().trimmed(), base, Valor("PAGAR"),
                                     true, 0);
    if (CalculaVencimentos->Executar()) {
        CalculaVencimentos->CalcularParcelas();
        EscreverParcelas();
        double total = 0;
        for (const itmVcto &p : CalculaVencimentos->Parcelas)
            total += p.Valor;
        // The user may have accepted amounts that add up to another total, and then PAGAR follows
        // them. The flag keeps this write from rescaling the instalments just accepted. An empty
        // list needs nothing here, as EscreverParcelas has already set PAGAR to 0.
        if (!CalculaVencimentos->Parcelas.empty() && std::abs(total - Valor("PAGAR")) > Tolerancia) {
            EscritaConjunta e(escrevendo_);
            TabelaEdicao.fieldByName(QStringLiteral("PAGAR")).setValue(Arredondar(total));
        }
    }
    AjustarTela();
}

// The first instalment lives in the header and the rest in qryPedidoVC: three instalments give the
// header fields and two rows. The old rows go first, so the new list replaces them.
void TEdicaoPedido::EscreverParcelas()
{
    EscritaConjunta e(escrevendo_);
    while (!qryPedidoVC.isEmpty()) {
        qryPedidoVC.first();
        qryPedidoVC.remove();
    }
    ColocarEmEdicao();
    const std::vector<itmVcto> &parcelas = CalculaVencimentos->Parcelas;
    // No instalment means nothing to pay: the value becomes 0, the due date is cleared and the
    // payment mark goes back to "P".
    if (parcelas.empty()) {
        TabelaEdicao.fieldByName(QStringLiteral("PAGAR")).setValue(0.0);
        TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).clear();
        TabelaEdicao.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
    } else {
        TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(parcelas.front().Valor);
        TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(parcelas.front().Vencimento, QTime(0, 0)));
        TabelaEdicao.fieldByName(QStringLiteral("SITPGTO")).setValue(parcelas.front().Quitada ? QStringLiteral("Q") : QStringLiteral("P"));
        for (size_t i = 1; i < parcelas.size(); ++i) {
            qryPedidoVC.append();
            qryPedidoVC.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(parcelas[i].Vencimento, QTime(0, 0)));
            qryPedidoVC.fieldByName(QStringLiteral("VALOR")).setValue(parcelas[i].Valor);
            qryPedidoVC.post();
        }
    }
    AjustarTela();
}

// Reads the values into a list, lets Reescalar bring them to PAGAR and writes them back in the
// same row order. A line still being typed is posted first, and rows are opened for editing only
// when Reescalar reports a change.
void TEdicaoPedido::ReescalarClassificacao(db::Dataset &linhas)
{
    if (!linhas.isActive() || linhas.isEmpty())
        return;
    if (linhas.state() != db::DatasetState::Browse)
        linhas.post();
    std::vector<double> partes;
    const db::Bookmark marca = linhas.bookmark();
    for (linhas.first(); !linhas.eof(); linhas.next())
        partes.push_back(Valor(linhas, "VALOR"));
    if (Reescalar(partes, Valor("PAGAR"))) {
        size_t i = 0;
        for (linhas.first(); !linhas.eof(); linhas.next(), ++i) {
            linhas.edit();
            linhas.fieldByName(QStringLiteral("VALOR")).setValue(partes[i]);
            linhas.post();
        }
    }
    if (linhas.bookmarkValid(marca))
        linhas.gotoBookmark(marca);
}

// Without a value to pay there is nothing to split, so the instalment controls are disabled. Zero
// is judged within Tolerancia, and a negative value still enables them.
void TEdicaoPedido::AjustarTela()
{
    const bool comValor = std::abs(Valor("PAGAR")) > Tolerancia;
    for (QWidget *w : std::initializer_list<QWidget *>{edtValor, edtDatavenc, chkSitpgto, grdParcelas})
        if (w)
            w->setEnabled(comValor);
}

// The text that describes an item without a product is Complemento in a service order and
// COMPLEMENT in the others, the same choice PreencherDoPadrao makes when it writes that text.
void TEdicaoPedido::AntesDeGravarRegistro()
{
    // The totals are what the items give, before the instalments and the classification are
    // checked against them.
    if (tipo_.Servico)
        cm::RecusarItemSemProduto(qryPedidoIT, QStringLiteral("NUMREF"), QStringLiteral("Complemento"), QString::fromUtf8("Observações"));
    else
        cm::RecusarItemSemProduto(qryPedidoIT, QStringLiteral("NUMREF"), QStringLiteral("COMPLEMENT"), QStringLiteral("Complemento"));
    RecalcularTotais();
    cm::VerificarPedido(*this);
}

// An exception raised here makes the save fail after the rows were written, which is what the
// checks below rely on. The base is called last, once they have passed.
void TEdicaoPedido::AposGravarRegistro()
{
    const QVariant numped = TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).value();
    if (Previsao && lblRealizar && lblRealizar->isVisible() && cbxBaixarPrevisoes && cbxBaixarPrevisoes->isChecked()) {
        std::vector<int> previsoes;
        // Collects the forecast number of each cost-centre line; a line without one contributes 0.
        for (qryPedidoCC.first(); !qryPedidoCC.eof(); qryPedidoCC.next())
            previsoes.push_back(int(Valor(qryPedidoCC, "NUMPREV")));
        TEdicaoDocFinanceiroPrevisao::BaixarPrevisoes(false, previsoes);
    }
    if (!tipo_.Servico)
        SaldoInsumoObra->RegistrarAutorizacao(numped.toInt());
    // Lines from a quotation map never order more than its winners cover, with every order counted.
    cm::VerificarQuantidadesDoMapa(ModuloDados->Empresa, numped);
    if (PedidoDePneus)
        VincularHistoricoDosPneus(numped);
    // The header total was checked against the items before the checks; a difference now means
    // the stored items are not those the operator saw, so nothing is kept.
    const QVariantMap r = ExecutarProcedimento(QStringLiteral("VerificaTotitensPedido"),
                                               {{QStringLiteral("NUMPED"), numped}, {QStringLiteral("Arredondar"), 0}},
                                               {QStringLiteral("Totitens"), QStringLiteral("ValorItens")});
    const double total = r.value(QStringLiteral("Totitens")).toDouble(), itens = r.value(QStringLiteral("ValorItens")).toDouble();
    if (std::abs(total - itens) > Tolerancia)
        throw EErro(QStringLiteral("Valor bruto do pedido (%1) não confere com a soma dos itens (%2)")
                        .arg(QString::number(total, 'f', 2), QString::number(itens, 'f', 2)));
    TEdicaoBase::AposGravarRegistro();
    // Reached only when nothing above threw. btnOKDosPneusClick reads it to know that the save
    // went through to the end.
    gravouPneus_ = true;
}

// Fills a new order with one item per selected tyre of the given list. Failures are shown here and
// reported as false, and on either way out the list gets back its position and its controls.
bool TEdicaoPedido::PrepararPedidoDeServicoDePneus(TGradeEdicao &pneus, int tipo)
{
    db::Dataset *tabela = pneus.dataSource() ? pneus.dataSource()->dataset() : nullptr;
    if (!tabela || !tabela->isActive()) {
        MostrarExcecaoPadrao(EErro(QStringLiteral("Não há pneus selecionados")));
        return false;
    }
    const db::Bookmark posicao = tabela->bookmark();
    tabela->disableControls();
    try {
        // the service products of the tyre orders
        db::Dataset parametros(QStringLiteral("qryParDuzad"));
        parametros.setConnection(&ModuloDados->EmpresaAdm);
        parametros.setLockType(db::LockType::ReadOnly);
        parametros.setSql(QStringLiteral("select * from PARFROTA"));
        parametros.open();
        const db::Field *servico = parametros.isEmpty()
                                       ? nullptr
                                       : parametros.findField(tipo == 1 ? QStringLiteral("ServRecapagem") : QStringLiteral("ServConserto"));
        const QString produto = servico ? servico->asString().trimmed() : QString();
        // The screen is prepared before the insertion. chkRepetir is not marked in a window just
        // created, so btnIncluirClick makes an empty order.
        PrepararTelaDePneus(tipo);
        btnIncluirClick();
        const QDateTime hoje = ModuloDados->ObterDataServidor().startOfDay();
        // Selected rows count from 0 and records from 1, hence the adjustments: selected row 0 is
        // record 1. With no selection the current record is used alone.
        QList<int> linhas = pneus.selectedRows();
        if (linhas.isEmpty() && !tabela->isEmpty())
            linhas << tabela->recNo() - 1;
        if (linhas.isEmpty())
            throw EErro(QStringLiteral("Não há pneus selecionados"));
        // each tyre as it is now: its text and (the first one's) place
        QList<sf::TPneuDaLista> pneusDoPedido;
        // The list is read completely before the order is written, so that the first tyre's place
        // is known when the header is filled.
        for (const int linha : linhas) {
            tabela->setRecNo(linha + 1);
            pneusDoPedido << sf::LerPneuDaLista(*tabela);
        }
        ColocarEmEdicao();
        TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(hoje);
        TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(pneusDoPedido.first().local);
        for (const sf::TPneuDaLista &pneu : pneusDoPedido) {
            qryPedidoIT.append();
            ExecutarAntesDeAlterarItem();
            if (!produto.isEmpty())
                qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).setValue(produto.toInt());
            qryPedidoIT.fieldByName(QStringLiteral("QTDE")).setValue(1);
            qryPedidoIT.fieldByName(QStringLiteral("COMPLEMENT")).setValue(sf::MontarDescricaoPneu(pneu));
            qryPedidoIT.fieldByName(QStringLiteral("ENTREGA")).setValue(hoje);
            qryPedidoIT.post();
            ExecutarDepoisDeAlterarItem();
        }
        qryPedidoIT.first();
        // The text carries the history number that VincularHistoricoDosPneus reads back after the
        // save, so it is locked once the rows are filled.
        if (db::Field *f = qryPedidoIT.findField(QStringLiteral("COMPLEMENT")))
            f->setReadOnly(true);
        ColocarEmEdicao();
        TabelaEdicao.fieldByName(QStringLiteral("ENTREGA")).setValue(hoje);
        // Called directly because setting the dates alone does not compute instalments: this
        // brings them in line with the finished value.
        TabelaEdicaoPAGARChange();
        if (edtDataemi && edtDataemi->isEnabled())
            edtDataemi->setFocus();
        setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        // one item per tyre: the grid neither adds nor deletes rows
        const auto fixos = [this](db::Dataset &) {
            if (PedidoDePneus)
                throw EAbort();
        };
        qryPedidoIT.beforeInsert.chain(fixos);
        qryPedidoIT.beforeDelete.chain(fixos);
    } catch (const std::exception &e) {
        if (tabela->bookmarkValid(posicao))
            tabela->gotoBookmark(posicao);
        tabela->enableControls();
        MostrarExcecaoPadrao(e);
        return false;
    }
    if (tabela->bookmarkValid(posicao))
        tabela->gotoBookmark(posicao);
    tabela->enableControls();
    return true;
}

// Turns the ordinary window into the short form for tyres: no IPI column, no search, insertion or
// apply buttons, a fixed order number and a single OK that saves and closes.
void TEdicaoPedido::PrepararTelaDePneus(int tipo)
{
    QStringList colunas = grdItens->selected();
    colunas.removeIf([](const QString &c) { return c.startsWith(QLatin1String("IPI\t")); });
    grdItens->setSelected(colunas);
    setWindowTitle(tipo == 1 ? QStringLiteral("Pedido de recapagem de pneus") : QStringLiteral("Pedido de conserto de pneus"));
    for (QWidget *w : {static_cast<QWidget *>(btnLocalizar), static_cast<QWidget *>(btnIncluir), static_cast<QWidget *>(chkRepetir),
                       static_cast<QWidget *>(btnAplicar)})
        if (w)
            w->hide();
    if (edtNumped)
        edtNumped->setEnabled(false);
    btnOK->show();
    btnCancelar->setText(QStringLiteral("Cancelar"));
    // OK saves the order, which the base's OK leaves to "Aplicar"
    btnOK->disconnect();
    connect(btnOK, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedido::btnOKClick"), [this] { btnOKDosPneusClick(); }));
    PedidoDePneus = true;
    for (TDBEdicao *e : {edtComprador, edtTipofrete, edtTransport})
        if (e) {
            e->hide();
            for (QLabel *l : e->parentWidget()->findChildren<QLabel *>())
                if (l->buddy() == e)
                    l->hide();
        }
    // The labels made by CriarControles have no buddy, so they are found by their text here. These
    // texts must stay equal to the ones in its table of fields.
    for (QLabel *l : tbsFinanceiro->findChildren<QLabel *>())
        if (l->text() == u"Comprador" || l->text() == u"Tipo do frete" || l->text() == u"Transportadora")
            l->hide();
}

// Saves and closes with Ok. An order without changes is closed with Ok as well, without a save.
void TEdicaoPedido::btnOKDosPneusClick()
{
    if (!PodeGravar())
        throw EErro(QStringLiteral("Registro não pode ser gravado"));
    if (RegistroModificado()) {
        TAmpulheta ampulheta;
        QString mensagem;
        // Cleared before the save so that an earlier success cannot be mistaken for this one. A
        // save may come back without a message and yet not have reached the end of
        // AposGravarRegistro; the last test turns that into an abort and keeps the window open.
        gravouPneus_ = false;
        GravarRegistro(false, mensagem, nullptr, true);
        if (mensagem == QLatin1String("abort"))
            throw EAbort();
        if (!mensagem.isEmpty())
            throw EErro(mensagem);
        if (!gravouPneus_)
            throw EAbort();
    }
    Fechar();
    ui::setModalResult(this, int(ui::ModalResult::Ok));
}

// Writes each stored item's ID_ITEM into the tyre history row named in its text. An item whose
// text has no readable number stops the save.
void TEdicaoPedido::VincularHistoricoDosPneus(const QVariant &numped)
{
    // the stored items, with the keys the database gave them, inside the save's transaction
    db::Dataset itens;
    itens.setConnection(&ModuloDados->Empresa);
    itens.setLockType(db::LockType::ReadOnly);
    itens.setSql(QStringLiteral("select ID_ITEM, COMPLEMENT from PEDIDOIT where NUMPED = :NUMPED order by ID_ITEM"));
    itens.paramByName(QStringLiteral("NUMPED")).setValue(numped);
    itens.open();
    for (; !itens.eof(); itens.next()) {
        const QString complemento = itens.fieldByName(QStringLiteral("COMPLEMENT")).asString();
        const QString id = sf::ExtrairIdHistoricoPneu(complemento, QString::fromUtf8("Id Histórico")).trimmed();
        bool ok = false;
        const qlonglong historico = id.toLongLong(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("O item \"%1\" não indica o histórico do pneu").arg(complemento.trimmed()));
        // a history row another desk has already ordered keeps its order: this one is refused whole
        const QString vincular = QStringLiteral("update PneuHis set ID_PEDIDOIT = :ITEM where ID_PneuHis = :ID "
                                                "and (ID_PEDIDOIT is null or ID_PEDIDOIT = :ITEM)");
        db::Params p;
        p.parseFrom(vincular);
        p.byName(QStringLiteral("ITEM")).setValue(itens.fieldByName(QStringLiteral("ID_ITEM")).value());
        p.byName(QStringLiteral("ID")).setValue(historico);
        // Exactly one row must change. The condition also accepts a row that already points to
        // this same item, so saving the order again passes, while a missing row or one tied to
        // another item gives 0 and is refused.
        if (ModuloDados->Empresa.execute(vincular, p) != 1)
            throw EErro(QString::fromUtf8("O histórico de pneu do item \"%1\" não existe ou já está vinculado a outro pedido. Nada foi gravado.")
                            .arg(complemento.trimmed()));
    }
}

// A failed save must not leave the mark of success set, even if AposGravarRegistro had got as far
// as setting it.
void TEdicaoPedido::AposFalhaAoGravar()
{
    gravouPneus_ = false;
    TEdicaoBase::AposFalhaAoGravar();
}

// With the handlers off, cancelling the items does not subtract their totals from a header that is
// being discarded too. The former value is restored, also when the base throws, because leaving it
// false would silence the handlers for good.
void TEdicaoPedido::DataSetsCancel()
{
    const bool antes = ligado_;
    ligado_ = false;
    try {
        TEdicaoBase::DataSetsCancel();
    } catch (...) {
        ligado_ = antes;
        throw;
    }
    ligado_ = antes;
}

// Mirrors DesabilitarAgregados: here the handlers are on before the base runs, so they answer to
// what it triggers.
void TEdicaoPedido::ReabilitarAgregados(bool disparar)
{
    ligado_ = true;
    TEdicaoBase::ReabilitarAgregados(disparar);
}

// The base runs first and the handlers go off afterwards, the reverse of the order above.
void TEdicaoPedido::DesabilitarAgregados()
{
    TEdicaoBase::DesabilitarAgregados();
    ligado_ = false;
}

// The search dataset is created at the first search and kept open for the next ones. It is read
// again only when LocalizacaoDesatualizada says that its contents are old.
void TEdicaoPedido::LocalizarRegistro()
{
    if (!DataSetLocalizacao) {
        DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("DataSetLocalizacao"));
        DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
        DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(*DataSetLocalizacao);
        DataSetLocalizacao->setSql(
            QStringLiteral("select PEDIDO.NUMPED as Pedido,PEDIDO.TOTITENS as Valor,CADASTRO.NOMECAD as Fornecedor,Pedido.obs as Histórico,"
                           "PEDIDO.Observação from PEDIDO left outer join CADASTRO on CADASTRO.NUMCAD=PEDIDO.FORNECEDOR "
                           "where coalesce(PEDIDO.Tipo,'Estoque')='%1'")
                .arg(QString::fromLatin1(tipo_.Tipo)));
    }
    if (LocalizacaoDesatualizada) {
        DataSetLocalizacao->close();
        LocalizacaoDesatualizada = false;
    }
    if (!DataSetLocalizacao->isActive())
        DataSetLocalizacao->open();
    // The leading :: picks the free function; without it the name would mean this method itself.
    // When the user chooses nothing, the exception leaves the current order on screen untouched.
    if (!::LocalizarRegistro(this, *DataSetLocalizacao, QStringLiteral("LocalizarRegistro de PEDIDO")))
        throw EAbort();
    const QString numero = DataSetLocalizacao->fieldByName(QStringLiteral("Pedido")).asString();
    // The number was copied before this step. Pending changes are dropped, then the key is set and
    // its order loaded, and the first tab is shown.
    DataSetsCancel();
    DefinirTextoDaChave(numero);
    BuscarRegistroDaChave();
    ExecutarAoMostrarRegistro();
    if (pgcPaginas)
        pgcPaginas->setCurrentIndex(0);
}

// An item name beginning with "imc", in either case, opens maintenance mode 2 and other names mode
// 1. The linked layout depends on one exact name, also compared without regard to case.
void AbrirEdicaoPedido(std::unique_ptr<TSolicitante> solicitante, const QString &item)
{
    const int modo = item.startsWith(QLatin1String("imc"), Qt::CaseInsensitive) ? 2 : 1;
    const bool vinculado = item.compare(QLatin1String("immEdicaoPedidoVinculado"), Qt::CaseInsensitive) == 0;
    MostrarForm(new TEdicaoPedido(ui::mainWindow(), vinculado, modo, std::move(solicitante)));
}

// The same window with the service kind; the linked layout is not offered here.
void AbrirEdicaoPedidoOS(std::unique_ptr<TSolicitante> solicitante, const QString &item)
{
    const int modo = item.startsWith(QLatin1String("imc"), Qt::CaseInsensitive) ? 2 : 1;
    MostrarForm(new TEdicaoPedido(ui::mainWindow(), false, modo, std::move(solicitante), PedidoDeServico()));
}

// The window belongs to the unique_ptr and is destroyed on return, so the pneus grid must outlive
// only this call. The result is true when the order was confirmed with OK, and false when the
// preparation failed or the user gave up.
bool cm::GerarPedidoDeServicoDePneus(QWidget *quadro, TGradeEdicao &pneus, int tipo)
{
    auto janela = std::make_unique<TEdicaoPedido>(quadro, false, 1);
    if (!janela->PrepararPedidoDeServicoDePneus(pneus, tipo))
        return false;
    return ui::runModal(janela.get()) == int(ui::ModalResult::Ok);
}
