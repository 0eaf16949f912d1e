/*
 * Builds and runs the product editor: one REF record with its detail tables, spread over tabs that
 * come and go with the product's type and flags. The constructor reads the company parameters,
 * prepares the detail datasets, creates the controls and then opens the data, and each step leans
 * on the one before. From then on scrolls and field changes lead to AtualizarControles, which
 * works out tabs and panels again from the current record. Saving is split over three methods, for
 * the checks, the derived values and the prices. The functions at the end open the window from the
 * menu or by form name.
 */
#include "PD/produto/EdicaoProduto.h"

#include "PD/produto/AbasDoProduto.h"
#include "PD/produto/NumeracaoDeInsumos.h"
#include "PD/produto/PrecosDoProduto.h"
#include "PD/produto/RegrasDoProduto.h"
#include "PD/produto/TabelasDasAbas.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Catalog.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A company parameter compared with "S"; a column the database lacks is off.
bool ParametroDoProdutoLigado(const char *coluna, bool maiusculas = false)
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return false;
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    if (!f)
        return false;
    const QString v = f->asString().trimmed();
    // The callers here leave `maiusculas` off, so a stored "s" counts as off; surrounding spaces
    // are forgiven.
    return (maiusculas ? v.toUpper() : v) == u"S";
}

// The dictionary's value list of a column of REF, as the value-list combo takes it.
QStringList ValoresDoProduto(const char *coluna)
{
    const TInfoCampoDicionario *info = ObterInfoCampo(QString::fromUtf8(coluna), QStringLiteral("REF"));
    if (!info)
        return {};
    QStringList limpos;
    // Quotes and outer spaces are dropped from each item, so ` "A" ` becomes `A`. A column whose
    // value list can't be obtained gives an empty list, as an unknown column does.
    for (QString item : ListaDeValoresDoCampo(info->ValoresAssumidos).value_or(QStringList()))
        limpos << item.remove(u'"').trimmed();
    return limpos;
}

// A column the table lacks reads as an empty string, so comparisons such as `== u"S"` come out
// false on an older database instead of failing.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->asString() : QString();
}

// AtualizarControles asks this before it writes a field, because it also runs on a mere scroll,
// when no row is being edited.
bool Editando(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// The columns of a table as the operator's own company connection lists them.
std::vector<db::ColumnInfo> ColunasDaTabela(const QString &tabela)
{
    // Counts on ModuloDados being there; the constructor refuses to go on without it, so code
    // running inside the window may rely on that.
    return db::Catalog(ModuloDados->Empresa).columns(tabela);
}

}

// `embutido` is the number of the product to open on when the editor serves another window, or 0
// for the standalone editor. The two modes share all the building and part at the end, over
// buttons, focus and the locked number.
TEdicaoProduto::TEdicaoProduto(QWidget *dono, int embutido, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), embutido_(embutido)
{
    setObjectName(QStringLiteral("EdicaoProduto"));
    setWindowTitle(QString::fromUtf8("Produto: Edição"));
    if (!ModuloDados)
        throw EErro(QString::fromUtf8("Não há conexão com o banco de dados"));
    // Read before the details and the screen are made, since these values decide the list of
    // types, which details are opened and which tabs can show.
    SistemaSelecionado = JanelaPrincipal() ? JanelaPrincipal()->ObterSistemaSelecionado() : QString();
    UsarCamposExtras = ParametroDoProdutoLigado("UsarCamposExtrasProduto");
    ICMSPorEstados = ParametroDoProdutoLigado("CalcularICMSPorEstados");
    UsarComposicao = ParametroDoProdutoLigado("UsarComposiçãoProduto");
    UsarEspecificacao = ParametroDoProdutoLigado("UsarEspecificacaoProduto");

    TabelaEdicao.setConnection(&ModuloDados->Empresa);
    stpBuscaNumeracao.setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from ref"), QStringLiteral("where numref=:CHAVE")});
    stpBuscaNumeracao.setProcedureName(QStringLiteral("PrxNumREF;1"));
    // The handlers are in place before the first open, so that opening already links the field
    // events through LigarCampos.
    TabelaEdicao.afterOpen.chain([this](db::Dataset &d) { LigarCampos(d); });
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { AtualizarControles(); });
    TabelaEdicao.beforePost.chain([this](db::Dataset &d) {
        // a works input keeps only the columns of its kind
        if (!pd::SistemaDeObras(SistemaSelecionado))
            return;
        // The list follows the TipoInsumo being saved, so values left from an earlier kind go when
        // the kind is changed. Columns already null, or absent from REF, are passed over.
        const QStringList limpar = pd::ColunasLimpasDoInsumo(Texto(d, "TipoInsumo"));
        for (const QString &c : limpar)
            if (db::Field *f = d.findField(c); f && !f->isNull())
                f->clear();
    });

    // The order of these calls matters. CriarDetalhes fills the map of data sources that the grids
    // look up by name in CriarTela, and AbrirDetalhes hides grids, labels and tabs that CriarTela
    // must have created by then.
    CriarDetalhes();
    CriarTela();
    CarregarControlesDados(this);
    AbrirDetalhes();
    TabelaEdicao.open();
    Inicializar();

    // "&Novo" and "&Localizar" are the register's own
    disconnect(btnIncluir, &QPushButton::clicked, this, nullptr);
    // The disconnect just before cuts what was already tied from this button to the window; with
    // both handlers connected, one click would run both actions.
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoProduto::btnIncluirClick"), [this] { btnIncluirProdutoClick(); }));
    disconnect(btnLocalizar, &QPushButton::clicked, this, nullptr);
    connect(btnLocalizar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoProduto::btnLocalizarClick"), [this] { btnLocalizarProdutoClick(); }));

    pgcProduto->setCurrentIndex(0);
    // The given number goes through the key control's own search, as if it had been typed: 120
    // puts "120" in the box and looks it up. After that the number is locked and the buttons that
    // would leave this product are hidden, so the caller keeps the product it asked for.
    if (Embutido()) {
        edtNumref->setText(QString::number(embutido_));
        edtNumref->BuscarRegistro();
        edtNumref->setEnabled(false);
        for (QPushButton *b : {btnLocalizar, btnIncluir, btnExcluir, btnOK})
            b->hide();
        btnCancelar->setText(QStringLiteral("Cancelar"));
        btnAplicar->setText(QStringLiteral("OK"));
        // btnOK is hidden in this mode and btnAplicar takes over its caption and its action. The
        // old handler has to be cut first, or the click would apply and then also run btnOKClick.
        disconnect(btnAplicar, &QPushButton::clicked, this, nullptr);
        connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBase::btnOKClick"), [this] { btnOKClick(); }));
        edtCodref->setFocus();
    } else {
        // The standalone window saves through "Aplicar" and starts on the number, where a product
        // is typed or searched.
        btnOK->hide();
        edtNumref->setFocus();
    }
    // Settles the tabs and panels for the record now on screen, whichever of the two branches ran.
    AtualizarControles();
}

// C++ destroys the members before the QObject base deletes its child widgets. Left to that order,
// the controls would outlive their datasets and data sources for a moment; deleting the direct
// children here takes the whole tree of controls away while the datasets still exist.
TEdicaoProduto::~TEdicaoProduto()
{
    // the controls point at the datasets that die with the members
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Prepares each dataset listed in DetalhesDoProduto: its statement, batch locking, open events,
// data source and master. The entries name their dataset by text, and the result of Detalhe is
// used without a null test, so a new entry there needs its member added to the list in Detalhe
// too.
void TEdicaoProduto::CriarDetalhes()
{
    for (const pd::TDetalheDoProduto &d : pd::DetalhesDoProduto()) {
        db::Dataset *q = Detalhe(QString::fromUtf8(d.dataset));
        // Depreciation hangs on the asset and not on the product. Its parameter is NUMBEM and its
        // master is dtsBens, so its rows follow the asset selected in qryBens; the other details
        // take NUMREF from the product's source.
        const bool doBem = q == &qryTxDepBem;
        q->setTag(0);
        q->setConnection(&ModuloDados->Empresa);
        q->setLockType(db::LockType::BatchOptimistic);
        // The parameter bears the name of the master's column, which need not be the detail's own:
        // a table T linked by a column X gives `select * from [T] where X=:NUMREF`.
        q->setSql(QStringLiteral("select * from [%1] where %2=:%3")
                      .arg(QString::fromUtf8(d.tabela), QString::fromUtf8(d.ligacao), doBem ? QStringLiteral("NUMBEM") : QStringLiteral("NUMREF")));
        q->beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        q->afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        // dtsBens is a member because another detail uses it as master; the remaining sources
        // belong to fontesProprias_. They are held by unique_ptr, so the raw pointers kept in
        // fontes_ stay valid while the vector grows.
        db::DataSource *fonte = q == &qryBens ? &dtsBens : fontesProprias_.emplace_back(std::make_unique<db::DataSource>(q)).get();
        fontes_.insert(q->name(), fonte);
        q->setMasterSource(doBem ? &dtsBens : &dtsTabelaEdicao);
        AdicionarComponente(*fonte);
        AdicionarComponente(*q);
    }
    // an asset typed without its number takes the next one
    qryBens.beforePost.chain([](db::Dataset &d) {
        // A number typed by hand is kept, and a table without the column is left alone. Otherwise
        // the procedure runs and its NUMERO parameter, read after the call, becomes the asset's
        // number.
        db::Field *n = d.findField(QStringLiteral("NUMBEM"));
        if (!n || !n->isNull())
            return;
        db::Dataset numero(QStringLiteral("stpPrxNumBEM"));
        numero.setConnection(&ModuloDados->Empresa);
        numero.setProcedureName(QStringLiteral("PrxNumBEM;1"));
        numero.execProc();
        n->setValue(numero.paramByName(QStringLiteral("NUMERO")).value());
    });
}

// Finds a detail by its dataset's name, in any case, and returns null for an unknown one. The
// register's tables and CriarTela refer to details by these names, so renaming a dataset breaks
// those links without a compile error.
db::Dataset *TEdicaoProduto::Detalhe(const QString &nome)
{
    for (db::Dataset *d : {&qryBens, &qryFornecedores, &qryEstloc, &qryTxDepBem, &qryRefx, &qryREFESP, &qryComposicao, &qryCorProd,
                           &qryExcecaoICMS, &qryRefDecor, &qryISSRefMunicipio, &qryProdutosAcabados, &qryProdutosAuxiliares,
                           &qryREFExcecoesCFOP})
        if (d->name().compare(nome, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

// Passing through Detalhe lets a name in another case find its source, as fontes_ is keyed by the
// dataset's own spelling. The result is null until CriarDetalhes has filled the map.
db::DataSource *TEdicaoProduto::FonteDoDetalhe(const QString &nome)
{
    db::Dataset *d = Detalhe(nome);
    return d ? fontes_.value(d->name()) : nullptr;
}

// The caption serves as the key of the page: MostrarAba, AbaVisivel and the registered fillers
// find it by this text. Changing a caption means changing it in all of those places, and a second
// tab with the same caption would take over the first one's entry.
QWidget *TEdicaoProduto::NovaAba(const QString &legenda, const char *nome)
{
    auto *p = new QWidget(pgcProduto);
    p->setObjectName(QString::fromLatin1(nome));
    pgcProduto->addTab(p, legenda);
    abas_.insert(legenda, p);
    return p;
}

TGradeEdicao *TEdicaoProduto::GradeDoDetalhe(QWidget *pai, const QString &nome, const QStringList &colunas)
{
    auto *g = new TGradeEdicao(pai);
    // The dataset's three-letter prefix gives way to the grid's: qryEstloc becomes grdEstloc.
    g->setObjectName(QStringLiteral("grd") + nome.mid(3));
    g->setDataSource(FonteDoDetalhe(nome));
    // An empty list leaves the grid's own choice of columns untouched, so that a filler can still
    // set it.
    if (!colunas.isEmpty())
        g->setSelected(colunas);
    // Kept under the name exactly as passed. AbrirDetalhes looks its grids up by the same
    // spelling, case included, and uses the result without a null test.
    Grades.insert(nome, g);
    return g;
}

// Creates the tabs in the order they stand on screen, since NovaAba appends each one. The controls
// are bound to dtsTabelaEdicao while the product table is still closed and get their values when
// it opens. The registered fillers run last, once all the pages exist, and receive this window and
// their page; a caption without a page gets no filler.
void TEdicaoProduto::CriarTela()
{
    pgcProduto = new QTabWidget(this);
    pgcProduto->setObjectName(QStringLiteral("pgcProduto"));
    AreaCliente()->addWidget(pgcProduto, 1);
    chkRepetir = new QCheckBox(QStringLiteral("&Repetir no novo produto os dados deste produto"), this);
    chkRepetir->setObjectName(QStringLiteral("chkRepetir"));
    AreaCliente()->addWidget(chkRepetir);
    const auto edicao = [this](QWidget *pai, const char *nome, const QString &campo) {
        return new TDBEdicao(pai, QString::fromLatin1(nome), &dtsTabelaEdicao, campo);
    };
    const auto lista = [this](QWidget *pai, const char *nome, const char *campo, QStringList valores = {}) {
        auto *c = new TDBListaDeValores(pai);
        c->setObjectName(QString::fromLatin1(nome));
        // An empty list means "take the dictionary's", so a caller can't ask for a combo without
        // values by passing one.
        if (valores.isEmpty())
            valores = ValoresDoProduto(campo);
        c->Ligar(&dtsTabelaEdicao, QString::fromUtf8(campo), valores.join(u';'));
        return c;
    };
    const auto marca = [this](QWidget *pai, const char *nome, const QString &texto, const char *campo) {
        auto *c = new TDBCaixaMarcacao(texto, pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->Ligar(&dtsTabelaEdicao, QString::fromUtf8(campo));
        return c;
    };
    const auto rotulo = [](QWidget *pai, const QString &texto, const char *nome = nullptr) {
        auto *l = new QLabel(texto, pai);
        if (nome)
            l->setObjectName(QString::fromLatin1(nome));
        return l;
    };

    // Principal
    QWidget *principal = NovaAba(QStringLiteral("Principal"), "tbsPrincipal");
    auto *lp = new QVBoxLayout(principal);
    auto *f = new QFormLayout;
    edtNumref = new TDBChave(principal);
    edtNumref->setObjectName(QStringLiteral("edtNumref"));
    edtNumref->DefinirDataSource(&dtsTabelaEdicao);
    edtNumref->SearchField = QStringLiteral("NUMREF");
    // a number typed stays; an empty one is numbered at the save
    edtNumref->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNumref->setMaximumWidth(100);
    f->addRow(QString::fromUtf8("Número"), edtNumref);
    edtCodref = edicao(principal, "edtCodref", QStringLiteral("CODREF"));
    f->addRow(QString::fromUtf8("Código"), edtCodref);
    edtIdent = edicao(principal, "edtIdent", QStringLiteral("IDENT"));
    f->addRow(QString::fromUtf8("Identificação"), edtIdent);
    memDescricao = new TDBMemo(principal);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    memDescricao->DefinirDataSource(&dtsTabelaEdicao);
    memDescricao->DefinirDataField(QStringLiteral("DESCRICAO"));
    memDescricao->setMaximumHeight(60);
    f->addRow(QString::fromUtf8("Descrição"), memDescricao);
    edtTipref = edicao(principal, "edtTipref", QStringLiteral("TIPREF"));
    f->addRow(QStringLiteral("Grupo"), edtTipref);
    edtUnidade = edicao(principal, "edtUnidade", QStringLiteral("UNIDADE"));
    edtUnidade->setMaximumWidth(80);
    f->addRow(QStringLiteral("Unidade"), edtUnidade);
    // The type is removed by its position and not by its letter. With five values in the
    // dictionary the one at index 3 goes and the fifth moves up; with three or fewer nothing is
    // removed. Reordering the dictionary's list therefore changes which type disappears.
    QStringList tipos = ValoresDoProduto("Tipo");
    // the composite type stands fourth: without composition it goes
    if (!UsarComposicao && tipos.size() > 3)
        tipos.removeAt(3);
    cbxTipo = lista(principal, "cbxTipo", "Tipo", tipos);
    f->addRow(QStringLiteral("Tipo"), cbxTipo);
    edtContaev = edicao(principal, "edtContaev", QStringLiteral("CONTAEV"));
    f->addRow(QStringLiteral("Categoria de receita"), edtContaev);
    edtCategoriaDeCusto = edicao(principal, "edtCategoriaDeCusto", QStringLiteral("CategoriaDeCusto"));
    f->addRow(QStringLiteral("Categoria de custo"), edtCategoriaDeCusto);
    lp->addLayout(f);
    pnlFabricante = new QWidget(principal);
    pnlFabricante->setObjectName(QStringLiteral("pnlFabricante"));
    auto *ff = new QFormLayout(pnlFabricante);
    ff->setContentsMargins(0, 0, 0, 0);
    edtFornecedor = edicao(pnlFabricante, "edtFornecedor", QStringLiteral("FORNECEDOR"));
    ff->addRow(QStringLiteral("Fabricante"), edtFornecedor);
    edtReffor = edicao(pnlFabricante, "edtReffor", QStringLiteral("REFFOR"));
    ff->addRow(QStringLiteral("Referência no fabricante"), edtReffor);
    lblAplicacao = rotulo(pnlFabricante, QString::fromUtf8("Aplicação"), "lblAplicacao");
    cbxAplicacao = lista(pnlFabricante, "cbxAplicacao", "Aplicação");
    ff->addRow(lblAplicacao, cbxAplicacao);
    lp->addWidget(pnlFabricante);
    pnlPrecoCusto = new QWidget(principal);
    pnlPrecoCusto->setObjectName(QStringLiteral("pnlPrecoCusto"));
    auto *fp = new QHBoxLayout(pnlPrecoCusto);
    fp->setContentsMargins(0, 0, 0, 0);
    edtValorserv = edicao(pnlPrecoCusto, "edtValorserv", QStringLiteral("VALORSERV"));
    edtValtabext = edicao(pnlPrecoCusto, "edtValtabext", QStringLiteral("VALTABEXT"));
    fp->addWidget(rotulo(pnlPrecoCusto, QString::fromUtf8("Preço")));
    fp->addWidget(edtValorserv);
    lblCusto = rotulo(pnlPrecoCusto, QStringLiteral("Custo"), "lblCusto");
    fp->addWidget(lblCusto);
    fp->addWidget(edtValtabext);
    lp->addWidget(pnlPrecoCusto);
    auto *marcas = new QHBoxLayout;
    chkInativo = marca(principal, "chkInativo", QStringLiteral("Inativo"), "Inativo");
    chkPneu = marca(principal, "chkPneu", QStringLiteral("&Pneu"), "e_Pneu");
    chkCombustivel = marca(principal, "chkCombustivel", QString::fromUtf8("&Combustível"), "e_Combustivel");
    chkEquipamento = marca(principal, "chkEquipamento", QStringLiteral("&Equipamento"), "eEquipamento");
    chkUsoEmOS = marca(principal, "chkUsoEmOS", QStringLiteral("&Uso em OS"), "TipoPedido");
    // This box doesn't have a flag column of its own: it writes "O" or "E" to TipoPedido.
    // AtualizarControles relies on the same two letters when it takes the mark back.
    chkUsoEmOS->ValorMarcado = QStringLiteral("O");
    chkUsoEmOS->ValorDesmarcado = QStringLiteral("E");
    for (QWidget *w : {static_cast<QWidget *>(chkInativo), static_cast<QWidget *>(chkPneu), static_cast<QWidget *>(chkCombustivel),
                       static_cast<QWidget *>(chkEquipamento), static_cast<QWidget *>(chkUsoEmOS)})
        marcas->addWidget(w);
    marcas->addStretch();
    lp->addLayout(marcas);
    lp->addWidget(rotulo(principal, QStringLiteral("Fornecedores"), "lblFornecedores"));
    lp->addWidget(GradeDoDetalhe(principal, QStringLiteral("qryFornecedores"),
                                 {QStringLiteral("FORNECEDOR\t7\tNúmero"), QString::fromUtf8("SITUACAO\t12\tSituação"),
                                  QStringLiteral("CODREF\t30\tCódigo do produto no fornecedor"),
                                  QString::fromUtf8("OBS\t40\tObservação")}),
                  1);

    // Complemento
    QWidget *complemento = NovaAba(QStringLiteral("Complemento"), "tbsComplemento");
    auto *lc = new QVBoxLayout(complemento);
    auto *fc = new QFormLayout;
    cbxTipoItemEFD = lista(complemento, "cbxTipoItemEFD", "TipoItemEFD");
    fc->addRow(QStringLiteral("Tipo do item - EFD"), cbxTipoItemEFD);
    // The object name differs from the member's, so a lookup by name must ask for
    // edtGeneroItemEFD.
    edtTipoItemEFDGenero = edicao(complemento, "edtGeneroItemEFD", QString::fromUtf8("GêneroItemEFD"));
    fc->addRow(QString::fromUtf8("Gênero - EFD"), edtTipoItemEFDGenero);
    edtUniaux = edicao(complemento, "edtUniaux", QStringLiteral("UNIAUX"));
    fc->addRow(QStringLiteral("Unidade auxiliar"), edtUniaux);
    edtFatuniaux = edicao(complemento, "edtFatuniaux", QStringLiteral("FATUNIAUX"));
    fc->addRow(QString::fromUtf8("Fator de conversão"), edtFatuniaux);
    lc->addLayout(fc);
    lc->addWidget(rotulo(complemento, QStringLiteral("Ressuprimento por local"), "lblEstloc"));
    lc->addWidget(GradeDoDetalhe(complemento, QStringLiteral("qryEstloc"),
                                 {QStringLiteral("LOCAL\t5\tLocal"), QString::fromUtf8("Estmin\t10\tMínimo"),
                                  QStringLiteral("RESSUP\t10\tRessuprimento"), QString::fromUtf8("ESTMAX\t10\tMáximo")}),
                  1);
    lc->addWidget(rotulo(complemento, QString::fromUtf8("Cores disponíveis"), "lblCorProd"));
    lc->addWidget(GradeDoDetalhe(complemento, QStringLiteral("qryCorProd"),
                                 {QStringLiteral("Inativo\t7\tInativa"), QStringLiteral("COR\t10\tCor")}),
                  1);

    // Bem
    QWidget *bem = NovaAba(QStringLiteral("Bem"), "tbsBem");
    auto *lb = new QVBoxLayout(bem);
    lb->addWidget(GradeDoDetalhe(bem, QStringLiteral("qryBens")), 1);
    lb->addWidget(rotulo(bem, QString::fromUtf8("Taxa de depreciação")));
    lb->addWidget(GradeDoDetalhe(bem, QStringLiteral("qryTxDepBem")), 1);

    // Tributos
    QWidget *tributos = NovaAba(QStringLiteral("Tributos"), "tbsTributos");
    auto *lt = new QVBoxLayout(tributos);
    auto *ft = new QFormLayout;
    edtCodipi = edicao(tributos, "edtCodipi", QStringLiteral("CODIPI"));
    ft->addRow(QStringLiteral("Classificação fiscal (NCM)"), edtCodipi);
    chkEntradaComoServico = marca(tributos, "chkEntradaComoServico", QString::fromUtf8("Entrada como serviço"), "EntradaComoServico");
    ft->addRow(QString(), chkEntradaComoServico);
    lt->addLayout(ft);
    lt->addWidget(rotulo(tributos, QString::fromUtf8("Tabela de Exceções"), "lblExcecaoICMS"));
    lt->addWidget(GradeDoDetalhe(tributos, QStringLiteral("qryExcecaoICMS")), 1);
    lt->addWidget(rotulo(tributos, QString::fromUtf8("Exceções por CFOP de saída")));
    lt->addWidget(GradeDoDetalhe(tributos, QStringLiteral("qryREFExcecoesCFOP")), 1);

    // Tributos (Serviços)
    QWidget *servicos = NovaAba(QString::fromUtf8("Tributos (Serviços)"), "tbsTributosServicos");
    auto *ls = new QVBoxLayout(servicos);
    auto *fs = new QFormLayout;
    edtCTribNac = edicao(servicos, "edtCTribNac", QStringLiteral("cTribNac"));
    fs->addRow(QString::fromUtf8("Código de tributação nacional"), edtCTribNac);
    edtCTribMun = edicao(servicos, "edtCTribMun", QStringLiteral("cTribMun"));
    edtCTribMun->setMaximumWidth(60);
    fs->addRow(QString::fromUtf8("Código complementar do município"), edtCTribMun);
    ls->addLayout(fs);
    ls->addWidget(rotulo(servicos, QString::fromUtf8("Exceções de ISS por município")));
    ls->addWidget(GradeDoDetalhe(servicos, QStringLiteral("qryISSRefMunicipio")), 1);

    // the details that fill a tab of their own
    const std::pair<const char *, const char *> sozinhos[] = {
        {"qryComposicao", "tbsComposicao"}, {"qryREFESP", "tbsEspecificacoes"}, {"qryRefDecor", "tbsDecoracao"},
        {"qryProdutosAcabados", "tbsProdutosAcabados"}, {"qryProdutosAuxiliares", "tbsProdutosAuxiliares"}};
    for (const auto &[dataset, nome] : sozinhos) {
        // The caption comes from the detail's entry in DetalhesDoProduto, the first with that
        // dataset. AtualizarControles shows and hides these pages by literal captions, so the two
        // texts must stay equal, accents included.
        const QString legenda = QString::fromUtf8([&] {
            for (const pd::TDetalheDoProduto &d : pd::DetalhesDoProduto())
                if (qstrcmp(d.dataset, dataset) == 0)
                    return d.aba;
            return "";
        }());
        QWidget *aba = NovaAba(legenda, nome);
        auto *l = new QVBoxLayout(aba);
        l->addWidget(GradeDoDetalhe(aba, QString::fromLatin1(dataset)), 1);
    }

    // Obras
    QWidget *obras = NovaAba(QStringLiteral("Obras"), "tbsObras");
    auto *fo = new QFormLayout(obras);
    cbxTipoInsumo = lista(obras, "cbxTipoInsumo", "TipoInsumo");
    fo->addRow(QStringLiteral("Tipo do insumo:"), cbxTipoInsumo);
    cbxClassInsumo = lista(obras, "cbxClassInsumo", "ClassInsumo");
    fo->addRow(QString::fromUtf8("Classificação:"), cbxClassInsumo);

    // These two pages are created bare: what they hold is added by fillers registered under their
    // captions, and AtualizarControles decides whether they show.
    NovaAba(QStringLiteral("Pneu"), "tbsPneu");
    NovaAba(QString::fromUtf8("Preços"), "tbsPrecos");

    // what the later parts of the register add to the tabs
    for (const QString &legenda : pd::AbasDoProduto())
        if (QWidget *pagina = abas_.value(legenda))
            for (const pd::TPreencherAba &preencher : pd::PreenchimentosDaAba(legenda))
                preencher(*this, *pagina);

    resize(780, 600);
}

// Three details go through `tentar` and may fail: assets, suppliers and restocking per location.
// The others are opened directly, and an exception from one of them leaves the constructor.
// Details tied to a company parameter are opened when it is on, and the code further on reads a
// closed dataset as a feature that is switched off.
void TEdicaoProduto::AbrirDetalhes()
{
    // A table the database cannot open hides its grid or tab; the window opens all the same.
    const auto tentar = [](db::Dataset &d) {
        // The failure ends here as a false, which the caller turns into a hidden grid, label or
        // tab.
        try {
            d.open();
            return true;
        } catch (const std::exception &) {
            return false;
        }
    };
    // Hiding the tab here would not last by itself, since AtualizarControles sets it again at each
    // refresh; that is why it also tests whether qryBens is active.
    if (!tentar(qryBens))
        MostrarAba(QStringLiteral("Bem"), false);
    if (!tentar(qryFornecedores)) {
        Grades.value(QStringLiteral("qryFornecedores"))->hide();
        if (auto *l = findChild<QLabel *>(QStringLiteral("lblFornecedores")))
            l->hide();
    }
    if (!tentar(qryEstloc)) {
        Grades.value(QStringLiteral("qryEstloc"))->hide();
        if (auto *l = findChild<QLabel *>(QStringLiteral("lblEstloc")))
            l->hide();
    }
    qryRefDecor.open();
    // Details that stay closed are also skipped by CopiarProduto, so a product is copied without
    // its extra fields when the parameter is off.
    if (UsarCamposExtras)
        qryRefx.open();
    // the old per-region ICMS or the exceptions grid
    Grades.value(QStringLiteral("qryExcecaoICMS"))->setVisible(ICMSPorEstados);
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblExcecaoICMS")))
        l->setVisible(ICMSPorEstados);
    // Opened whatever the parameter says; ICMSPorEstados governs just the grid and its label.
    qryExcecaoICMS.open();
    qryREFExcecoesCFOP.open();
    if (UsarEspecificacao)
        qryREFESP.open();
    qryProdutosAcabados.open();
    qryProdutosAuxiliares.open();
    qryCorProd.open();
    // The depreciation rows are selected by the current asset's NUMBEM, so without an open asset
    // table there is no master to follow.
    if (qryBens.isActive())
        qryTxDepBem.open();
    if (UsarComposicao)
        qryComposicao.open();
    qryISSRefMunicipio.open();
    // Under the works system the cost stays on screen but can't be typed. The system is read once,
    // at construction, so this is set here and not at each refresh.
    if (pd::SistemaDeObras(SistemaSelecionado)) {
        edtValtabext->setEnabled(false);
        lblCusto->setEnabled(false);
    }
}

// Runs from afterOpen because the fields to hook are there once the table is open. A column
// missing from REF simply gets no handler.
void TEdicaoProduto::LigarCampos(db::Dataset &d)
{
    const auto aoMudar = [this, &d](const char *campo, std::function<void()> f) {
        if (db::Field *c = d.findField(QString::fromUtf8(campo)))
            c->onChange.chain([f](db::Field &) { f(); });
    };
    // A field changed while a refresh is running must not start another refresh inside it.
    const auto atualizar = [this] {
        if (!atualizando_)
            AtualizarControles();
    };
    for (const char *c : {"Tipo", "EntradaComoServico", "TipoInsumo", "Aplicação"})
        aoMudar(c, atualizar);
    // a tyre is no fuel, and a fuel no tyre
    aoMudar("e_Pneu", [this, atualizar] {
        // With fuel at "S", ticking the tyre sets e_Combustivel to "N". That change fires the
        // other handler, which finds its own field no longer "S" and writes nothing back, so the
        // two can't chase each other. While Interativo is off, the pair stays as it was given.
        if (Interativo && Texto(TabelaEdicao, "e_Pneu") == u"S" && Texto(TabelaEdicao, "e_Combustivel") == u"S")
            TabelaEdicao.fieldByName(QStringLiteral("e_Combustivel")).setValue(QStringLiteral("N"));
        atualizar();
    });
    // Mirrors the tyre's handler, so whichever of the two was ticked last wins.
    aoMudar("e_Combustivel", [this, atualizar] {
        if (Interativo && Texto(TabelaEdicao, "e_Combustivel") == u"S" && Texto(TabelaEdicao, "e_Pneu") == u"S")
            TabelaEdicao.fieldByName(QStringLiteral("e_Pneu")).setValue(QStringLiteral("N"));
        atualizar();
    });
}

// Gives an empty type while the product table is closed, which lets the refresh run before there
// is a record.
QString TEdicaoProduto::TipoAtual() const
{
    return TabelaEdicao.isActive() ? Texto(TabelaEdicao, "Tipo").trimmed() : QString();
}

QWidget *TEdicaoProduto::Aba(const QString &legenda) const
{
    return abas_.value(legenda);
}

// Tells whether the tab is offered to the operator, not whether it is the one in front. A caption
// without a page counts as not visible.
bool TEdicaoProduto::AbaVisivel(const QString &legenda) const
{
    QWidget *p = Aba(legenda);
    return p && pgcProduto->isTabVisible(pgcProduto->indexOf(p));
}

// A hidden tab keeps its page and its controls, still bound to their data; just the way to reach
// it goes. An unknown caption is ignored.
void TEdicaoProduto::MostrarAba(const QString &legenda, bool visivel)
{
    if (QWidget *p = Aba(legenda))
        pgcProduto->setTabVisible(pgcProduto->indexOf(p), visivel);
}

// Works out the whole display from the current record, the selected system and which details are
// open, without relying on what was shown before. It can therefore be called after any change, as
// often as needed. AbasDoTipo decides what the type allows; the conditions added here narrow that
// down or cover tabs that don't depend on the type.
void TEdicaoProduto::AtualizarControles()
{
    // Before CriarTela there are no tabs to set, and during a refresh the outer call is already
    // setting them. In both cases the base class's part still runs.
    if (!pgcProduto || atualizando_) {
        TEdicaoBase::AtualizarControles();
        return;
    }
    // Stays raised until the method ends, the base's refresh included, so field changes made on
    // the way don't lead back here through LigarCampos.
    TValorTemporario atualizando(atualizando_, true);
    const bool obras = pd::SistemaDeObras(SistemaSelecionado);
    const QString tipo = TipoAtual();
    const pd::TAbasDoTipo a = pd::AbasDoTipo(tipo, obras, Texto(TabelaEdicao, "EntradaComoServico") == u"S", qryREFESP.isActive());
    // Two conditions meet here: the type has to call for the tab, and its table has to have
    // opened.
    MostrarAba(QStringLiteral("Bem"), a.bem && qryBens.isActive());
    MostrarAba(QStringLiteral("Complemento"), a.complemento);
    MostrarAba(QStringLiteral("Tributos"), a.tributos);
    MostrarAba(QString::fromUtf8("Tributos (Serviços)"), a.tributosServicos);
    MostrarAba(QString::fromUtf8("Composição"), a.composicao && qryComposicao.isActive());
    MostrarAba(QString::fromUtf8("Especificações"), a.especificacoes);
    pnlFabricante->setVisible(a.fabricante);
    pnlPrecoCusto->setVisible(a.precoECusto);
    chkUsoEmOS->setVisible(a.usoEmOS);
    // The box is hidden for this type, so an "O" left from an earlier type would remain without
    // the operator seeing it. It goes back to "E", but just while the row is being edited:
    // scrolling past a stored product must not change it.
    if (!a.usoEmOS && Editando(TabelaEdicao) && Texto(TabelaEdicao, "TipoPedido") == u"O")
        TabelaEdicao.fieldByName(QStringLiteral("TipoPedido")).setValue(QStringLiteral("E"));
    MostrarAba(QStringLiteral("Pneu"), Texto(TabelaEdicao, "e_Pneu") == u"S");
    // Values "3" and "5" show both product tabs, "1" and "4" show the auxiliary products alone,
    // and any other value, a blank one included, shows neither.
    const QString aplicacao = Texto(TabelaEdicao, "Aplicação").trimmed();
    MostrarAba(QStringLiteral("Produtos acabados"), aplicacao == u"3" || aplicacao == u"5");
    MostrarAba(QStringLiteral("Produtos auxiliares"),
               aplicacao == u"1" || aplicacao == u"3" || aplicacao == u"4" || aplicacao == u"5");
    MostrarAba(QStringLiteral("Obras"), obras);
    MostrarAba(QString::fromUtf8("Preços"), PersonalizacaoCliente31());
    MostrarAba(QString::fromUtf8("Decoração"), qryRefDecor.isActive());
    TEdicaoBase::AtualizarControles();
}

// Collects what the checks need into a plain structure, so that the rules themselves know nothing
// of the window, and then acts on each check that applies. A refusal, or a question not answered
// with yes, leaves by an exception; warnings let the work go on.
void TEdicaoProduto::AntesDeGravarRegistro()
{
    // "OK" saves as "Aplicar" does: the sister database's refusal stands before either
    pd::RecusarProdutoNaBaseIrma(*this);
    const auto &verificacoes = pd::VerificacoesDoProduto();
    pd::TDadosDoProduto dados;
    dados.tipo = Texto(TabelaEdicao, "Tipo");
    // a row still being typed is not an asset yet: it goes without a question
    if (dados.tipo != u"A" && qryBens.isActive() && qryBens.state() == db::DatasetState::Insert)
        qryBens.cancel();
    // Taken after the cancel above, so that a row still being inserted doesn't count as an asset
    // when the type is no longer "A".
    dados.temBem = qryBens.isActive() && !qryBens.isEmpty();
    dados.identificacao = Texto(TabelaEdicao, "IDENT");
    dados.unidade = Texto(TabelaEdicao, "UNIDADE");
    dados.grupo = Texto(TabelaEdicao, "TIPREF");
    dados.cTribNac = Texto(TabelaEdicao, "cTribNac");
    dados.cTribMun = Texto(TabelaEdicao, "cTribMun");
    dados.avisarIdentificacaoLonga = PersonalizacaoCliente31();
    // Each round asks for the next check that applies, starting after the last one. If checks 1
    // and 4 apply, `i` is 1, then 4, then empty, and the loop ends. The data is gathered once, so
    // later checks see the values as they were before any answer.
    for (auto i = pd::PrimeiraVerificacao(dados); i; i = pd::PrimeiraVerificacao(dados, *i + 1)) {
        const pd::TVerificacaoDoProduto &v = verificacoes[*i];
        switch (v.tipo) {
        case pd::TTipoDeVerificacao::Pergunta:
            // This branch takes the question to be about the assets: yes removes them all, one
            // current row at a time until none is left, and any other answer aborts with the rows
            // intact. A new check of the question kind would go through the same removal, so it
            // would need a branch of its own.
            if (Perguntar(v.mensagem, pbSimNao | pbSegundoBotaoPadrao) != rpSim)
                throw EAbort();
            while (!qryBens.isEmpty())
                qryBens.remove();
            break;
        case pd::TTipoDeVerificacao::Recusa: {
            // A column not named in this chain puts the focus on the municipal code, so a refusal
            // about another column needs its own case here.
            const QString campo = QString::fromUtf8(v.campo);
            QWidget *foco = campo == u"IDENT"      ? static_cast<QWidget *>(edtIdent)
                            : campo == u"Tipo"     ? static_cast<QWidget *>(cbxTipo)
                            : campo == u"UNIDADE"  ? static_cast<QWidget *>(edtUnidade)
                            : campo == u"TIPREF"   ? static_cast<QWidget *>(edtTipref)
                                                   : static_cast<QWidget *>(edtCTribMun);
            // The control may sit inside a panel, as those on the first tab can, so the search
            // climbs its parents until one is a page of the tab widget. Bringing that page forward
            // lets the operator see the field the message speaks of.
            for (QWidget *p = foco->parentWidget(); p; p = p->parentWidget())
                if (pgcProduto->indexOf(p) >= 0) {
                    pgcProduto->setCurrentWidget(p);
                    break;
                }
            foco->setFocus();
            throw EErro(v.mensagem);
        }
        // The operator is told and the loop moves on to the next check.
        case pd::TTipoDeVerificacao::Aviso:
            MensagemAdvertencia(v.mensagem);
            break;
        }
    }
}

void TEdicaoProduto::AposGravarRegistro()
{
    pd::AposGravarPrecos(*this);
}

// Fills in values that the operator doesn't have to type. They are set at the save and not on
// screen, so they follow the type and the class as finally chosen.
void TEdicaoProduto::AoGravarRegistro()
{
    // works inputs take their code from the class's counter, inside this transaction
    if (pd::SistemaDeObras(SistemaSelecionado) && Texto(TabelaEdicao, "CODREF").isEmpty()
        && !Texto(TabelaEdicao, "ClassInsumo").isEmpty()) {
        // Drawn when the code is empty and a class is given. A code typed by hand is kept, and
        // saving a coded product again uses up no number. An empty answer leaves CODREF as it is.
        const QString codigo = pd::SortearCodigoDeInsumo(ModuloDados->Empresa, Texto(TabelaEdicao, "ClassInsumo"));
        if (!codigo.isEmpty())
            TabelaEdicao.fieldByName(QStringLiteral("CODREF")).setValue(codigo);
    }
    // For type "S" both EFD columns are overwritten at each save, whatever was chosen in the
    // "Complemento" tab.
    if (Texto(TabelaEdicao, "Tipo").trimmed() == u"S") {
        TabelaEdicao.fieldByName(QStringLiteral("TipoItemEFD")).setValue(QStringLiteral("09"));
        TabelaEdicao.fieldByName(QString::fromUtf8("GêneroItemEFD")).setValue(QStringLiteral("00"));
    }
}

// Copying needs a stored product on screen. With the table closed, or with a new product not yet
// saved, `atual` is 0 and a blank record is opened even if the repeat box is ticked.
void TEdicaoProduto::btnIncluirProdutoClick()
{
    const int atual = TabelaEdicao.isActive() && TabelaEdicao.state() != db::DatasetState::Insert
                          ? TabelaEdicao.fieldByName(QStringLiteral("NUMREF")).asInteger()
                          : 0;
    if (!chkRepetir->isChecked() || atual <= 0) {
        btnIncluirClick();
        return;
    }
    CopiarProduto(atual);
}

// Reads the stored product and its details into separate datasets, opens a new record and then
// writes the copies into the window's own datasets. The result is an unsaved product that the
// operator can still change or give up.
void TEdicaoProduto::CopiarProduto(int numref)
{
    TAmpulheta ampulheta;
    // what is stored of the product, not what the screen may hold unsaved
    const auto ler = [](const QString &tabela, const QString &ligacao, int numero) {
        // The table and link names come from this method and from DetalhesCopiados and are placed
        // in the text; the product's number goes as a parameter. For the product itself that gives
        // `select * from [REF] where NUMREF = :NUMERO`.
        auto d = std::make_unique<db::Dataset>(QStringLiteral("qryCopia"));
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setSql(QStringLiteral("select * from [%1] where %2 = :NUMERO").arg(tabela, ligacao));
        d->paramByName(QStringLiteral("NUMERO")).setValue(numero);
        d->open();
        return d;
    };
    const auto copiaveis = [](const QString &tabela, const QString &ligacao) {
        QStringList c;
        // The columns are asked of the database and not listed in the code, so a column added to a
        // table is copied without a change here.
        for (const db::ColumnInfo &col : ColunasDaTabela(tabela))
            // the link comes from the new product, and an identity is the database's
            if (col.name.compare(ligacao, Qt::CaseInsensitive) != 0 && !col.identity)
                c << col.name;
        return c;
    };
    const auto copiar = [](const db::Dataset &de, db::Dataset &para, const QStringList &colunas) {
        for (const QString &c : colunas) {
            // A column is copied when both sides have it and the target can be written. A null is
            // assigned like any other value, replacing whatever the new record started with.
            const db::Field *origem = de.findField(c);
            db::Field *destino = para.findField(c);
            if (origem && destino && !destino->readOnly())
                destino->setValue(origem->value());
        }
    };
    // Checked before the new record is opened, so a product deleted in the meantime raises the
    // error while the screen still shows the old one.
    auto produto = ler(QStringLiteral("REF"), QStringLiteral("NUMREF"), numref);
    if (produto->isEmpty())
        throw EErro(QString::fromUtf8("Produto %1 não foi encontrado").arg(numref));
    // Pairs each open detail with the rows stored for the old product. A closed detail gets no
    // pair, and the writing loop below skips it for that reason.
    std::vector<std::pair<db::Dataset *, std::unique_ptr<db::Dataset>>> detalhes;
    for (const pd::TCopiaDoDetalhe &c : pd::DetalhesCopiados())
        if (db::Dataset *d = Detalhe(QString::fromUtf8(c.dataset)); d && d->isActive())
            detalhes.emplace_back(d, ler(QString::fromUtf8(c.tabela), QString::fromUtf8(c.ligacao), numref));

    TValorTemporario ignorando(IgnorarAlteracoes, true);
    AbrirNovoregistro();
    // The bound controls are held still while the columns go in, so the screen follows the
    // finished record and not each single value.
    TabelaEdicao.disableControls();
    copiar(*produto, TabelaEdicao, copiaveis(QStringLiteral("REF"), QStringLiteral("NUMREF")));
    TabelaEdicao.enableControls();
    for (const pd::TCopiaDoDetalhe &c : pd::DetalhesCopiados()) {
        db::Dataset *d = Detalhe(QString::fromUtf8(c.dataset));
        // Matches by the dataset's address, as the pairs were built from the same Detalhe lookup.
        const auto achado = std::find_if(detalhes.begin(), detalhes.end(), [d](const auto &p) { return p.first == d; });
        if (achado == detalhes.end())
            continue;
        const QStringList colunas = copiaveis(QString::fromUtf8(c.tabela), QString::fromUtf8(c.ligacao));
        db::Dataset &origem = *achado->second;
        d->disableControls();
        // Each stored row becomes a new row, posted before the next is appended. The link column
        // is missing from `colunas`, so the old product's number isn't carried over.
        for (origem.first(); !origem.eof(); origem.next()) {
            d->append();
            copiar(origem, *d, colunas);
            d->post();
        }
        // Without this the grid would be left on the last row appended.
        d->first();
        d->enableControls();
    }
    // The values arrived after the blank record was opened, so the display steps have to run on
    // the filled one: a copied type may call for other tabs than an empty type does.
    ExecutarAoMostrarRegistro();
    AtualizarControles();
    // The control counts as visible when its tab is in front; with another tab showing, the focus
    // is left where it is.
    if (edtIdent->isVisible())
        edtIdent->setFocus();
}

// The search grid is created at the first click, belongs to this window and is used again
// afterwards. Encerrar comes before the new query is set, so a search still open from an earlier
// click is ended first.
void TEdicaoProduto::btnLocalizarProdutoClick()
{
    if (!localizacao_)
        localizacao_ = new TEdicaoTabelaEmGrid(this);
    localizacao_->Encerrar();
    localizacao_->Consulta = QString::fromUtf8(
        "select numref as [Número do produto], CODREF as [Código], ident as [Identificação], descricao as [Descrição], "
        "tipref as Grupo, Tipo, Unidade, CategoriaDeCusto as [Categoria de custo], Contaev as [Categoria de receita], "
        "CODIPI as NCM from REF");
    // The last argument repeats an alias of the query, so a change to `[Número do produto]` there
    // must be made here as well.
    localizacao_->Editar(QStringLiteral("REF"), edtNumref, windowTitle() + QStringLiteral(": Localizar"),
                         QString::fromUtf8("Número do produto"));
}

namespace pd {

// Opens the standalone editor, as 0 stands for no product given, and hands the requester over to
// the window.
void AbrirEdicaoProduto(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoProduto(ui::mainWindow(), 0, std::move(solicitante)));
}

void RegistrarEdicaoProduto()
{
    // both items give the same window
    const auto abrir = [](const TPedidoDoMenu &p) { AbrirEdicaoProduto(p.Solicitante()); };
    RegistrarAcoesDoModulo(QStringLiteral("PD"), {{itm::imcProdutoEdicao, abrir}, {itm::imcProdutoManutencao, abrir}});
    RegistrarCriadorDeForm(QStringLiteral("EdicaoProduto"),
                           [](QObject *dono, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               TAmpulheta ampulheta;
                               auto *pai = qobject_cast<QWidget *>(dono);
                               // The first parameter is the product to open on: 120 gives the
                               // embedded editor at product 120. With no parameter, or one that is
                               // zero, negative or not a number, the standalone editor is made. An
                               // owner that isn't a widget is replaced by the main window.
                               const int numero = quantidade >= 1 ? parametros.value(0).toInt() : 0;
                               return new TEdicaoProduto(pai ? pai : ui::mainWindow(), numero > 0 ? numero : 0);
                           });
}

}
