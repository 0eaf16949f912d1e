/*
 * Runs the editing window of the hierarchical categories in EVENTO and, where the company uses it,
 * their split over cost centres, either an own list of percentages or a shared table shown for
 * reading. Choosing a node goes through grdContasChange to CarregarCategoria, which loads the row
 * and then its list; btnAplicarClick writes both in one transaction and rereads the tree. mudando_
 * keeps tree changes made meanwhile from loading a category, and aplicando_ keeps the save's own
 * list edits from reopening the category. soma_ follows the list's percentages through the dataset
 * events and tells the Enter key when the split is complete.
 */
#include "masterdata/categorias/EdicaoCategoria.h"

#include "Cb/Contabilizacao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "masterdata/categorias/ArvoreDeNiveis.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Percentages are added as binary doubles, so parts such as 33.33, 33.33 and 33.34 may miss 100 by
// a tiny fraction; a sum this close counts as 100.
constexpr double kToleranciaDoRateio = 0.0000004;

const QString kPerguntaAlterada = QStringLiteral("A categoria em edição foi alterada.\n\n"
                                                 "Você deseja gravar as modificações antes de continuar ?");

bool EmEdicao(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// A new category nobody typed into (the blank one an empty table opens with) is no change to
// ask about.
bool CategoriaAlterada(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || (d.state() == db::DatasetState::Insert && d.modified());
}

// What leaving the category would lose: the category itself, or its cost-centre split.
bool AlteracoesPendentes(const db::Dataset &categoria, bool rateio, const db::Dataset &rateios)
{
    // Looks just at a list row being typed. List rows already posted show through the category
    // instead, since changing the list puts a stored category in edit.
    return CategoriaAlterada(categoria) || (rateio && rateios.isActive() && EmEdicao(rateios));
}

// The sum as the operator reads it: its shortest decimal form, with the decimal comma.
QString TextoDaSoma(double soma)
{
    // Fifteen significant digits drop the noise of binary addition: 99.30000000000001 reads
    // "99,3".
    return QString::number(soma, 'g', 15).replace(u'.', u',');
}

}

// Each entry gives a table, its column holding the category code, the words for the refusal
// message and whether the table is in the Geral database. VerificarUsoDaCategoria puts the two
// names straight into its SQL, so they must be fixed identifiers and never typed text.
const std::vector<TEdicaoCategoria::TUsoDaCategoria> &TEdicaoCategoria::UsosDaCategoria()
{
    // Documents and entries join this list as their tables arrive.
    static const std::vector<TUsoDaCategoria> usos = {
        {"CADASTRO", "CONTAEV", "no cadastro geral", true},
    };
    return usos;
}

// The order matters: the mask and the split switch come first because the controls and levels
// depend on them, then the controls because the dataset handlers touch them, and last the tree and
// the first category. A failure leaves by exception, so no half-built window is shown.
TEdicaoCategoria::TEdicaoCategoria(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCategoria"));
    setWindowTitle(QStringLiteral("Categoria: Edição"));
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));

    db::Dataset parametros;
    parametros.setConnection(&ModuloDados->EmpresaAdm);
    parametros.setLockType(db::LockType::ReadOnly);
    // The two parameter tables are joined without a condition, so one query brings both settings.
    // If either has no row the result is empty: the mask is then blank and the split is off.
    parametros.setSql(QStringLiteral("select P.MASCEVENTO, F.UsarCCVincCat from PEMPRESA P, PARFN F"));
    parametros.open();
    const QString mascara = parametros.isEmpty() ? QString() : parametros.fieldByName(QStringLiteral("MASCEVENTO")).asString();
    rateio_ = !parametros.isEmpty() && parametros.fieldByName(QStringLiteral("UsarCCVincCat")).asString().trimmed() == u"S";
    parametros.close();

    mascara_ = new TMascara(this);
    niveisDaMascara_ = ObterNiveis(mascara);
    try {
        ValidarMascara(niveisDaMascara_, 1);
    } catch (const std::exception &e) {
        // The reason is shown here and the exception turned into EAbort, which
        // AbrirEdicaoCategoria takes as a silent end.
        MostrarExcecaoPadrao(e);
        throw EAbort();
    }

    CriarControles();

    qryCategoria.setConnection(&ModuloDados->Empresa);
    qryCategoria.setSql(QStringList{QStringLiteral("select * from EVENTO"), QStringLiteral("where CONTAEV=:CONTAEV")});
    ModuloDados->LigarDataSet(qryCategoria);
    qryCategoria.afterOpen.chain([this](db::Dataset &d) { qryCategoriaAfterOpen(d); });
    qryCategoria.afterInsert.set([this](db::Dataset &) { AtualizarControles(); });
    dtsCategoria.onStateChange.set([this](db::DataSource &) { dtsCategoriaStateChange(); });

    qryCCusto.setConnection(&ModuloDados->Empresa);
    qryCCusto.setLockType(db::LockType::ReadOnly);
    qryCCusto.setSql(QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by A09_DESCST"));

    qryCCPorCategoria.setConnection(&ModuloDados->Empresa);
    // Posted rows stay in memory until applyUpdates, which lets btnAplicarClick check the sum of
    // the whole list before any row is written.
    qryCCPorCategoria.setLockType(db::LockType::BatchOptimistic);
    qryCCPorCategoria.setSql(QStringList{QStringLiteral("select * from RatCCCat"), QStringLiteral("where CONTAEV=:CONTAEV"),
                                         QStringLiteral("order by CONTACC")});
    ModuloDados->LigarDataSet(qryCCPorCategoria);
    {
        // the cost centre's description, also picked from the lookup of cost centres
        db::Field &descricao = qryCCPorCategoria.addField(QStringLiteral("A09_DESCST"), db::FieldType::String, 60);
        descricao.setKind(db::FieldKind::Lookup);
        descricao.keyFields = QStringLiteral("CONTACC");
        descricao.lookupDataset = &qryCCusto;
        descricao.lookupKeyFields = QStringLiteral("CONTACC");
        descricao.lookupResultField = QStringLiteral("A09_DESCST");
        descricao.setDisplayLabel(QStringLiteral("Descrição"));
    }
    qryCCPorCategoria.afterOpen.chain([this](db::Dataset &d) { qryCCPorCategoriaAfterOpen(d); });
    // valorDaLinha_ is the part of soma_ that the current row accounts for. It has to be taken
    // again whenever the row changes, or the next change of a percentage would be measured against
    // another row's value.
    auto lembrarLinha = [this](db::Dataset &d) {
        const db::Field *p = d.findField(QStringLiteral("PERCENTUAL"));
        valorDaLinha_ = p && !d.isEmpty() ? p->asFloat() : 0;
    };
    qryCCPorCategoria.afterScroll.set(lembrarLinha);
    qryCCPorCategoria.afterPost.set(lembrarLinha);
    qryCCPorCategoria.afterEdit.set([this](db::Dataset &d) {
        // Kept apart from valorDaLinha_, which follows each change, so that a cancel can still
        // tell what the row was worth before the edit.
        valorAoEditar_ = d.fieldByName(QStringLiteral("PERCENTUAL")).asFloat();
        valorDaLinha_ = valorAoEditar_;
        ColocarCategoriaEmEdicao();
    });
    qryCCPorCategoria.afterInsert.set([this](db::Dataset &) {
        // A new row has added nothing to soma_ yet, so both values start at zero and cancelling it
        // takes away all that was typed.
        valorAoEditar_ = valorDaLinha_ = 0;
        ColocarCategoriaEmEdicao();
    });
    // Must run before the cancel, while the typed percentage can still be read. A row changed from
    // 30 to 45 had raised soma_ by 15, and those 15 are taken off again.
    qryCCPorCategoria.beforeCancel.set([this](db::Dataset &d) {
        if (EmEdicao(d))
            soma_ -= d.fieldByName(QStringLiteral("PERCENTUAL")).asFloat() - valorAoEditar_;
    });
    qryCCPorCategoria.afterCancel.set(lembrarLinha);
    // The percentage is read before the row goes, as afterwards the current row is another one.
    qryCCPorCategoria.beforeDelete.set([this](db::Dataset &d) {
        if (!EmEdicao(d))
            soma_ -= d.fieldByName(QStringLiteral("PERCENTUAL")).asFloat();
        else
            soma_ -= valorAoEditar_;
        ColocarCategoriaEmEdicao();
    });

    qryRatPorcentuais.setConnection(&ModuloDados->Empresa);
    qryRatPorcentuais.setLockType(db::LockType::ReadOnly);
    qryRatPorcentuais.setSql(QStringList{
        QStringLiteral("select R.[Centro de Custos], C.A09_DESCST, R.Porcentual"),
        QStringLiteral("from RatPorcentuais R left join LCBA9 C on C.CONTACC = R.[Centro de Custos]"),
        QStringLiteral("where R.Código=:RATEIO"), QStringLiteral("order by R.[Centro de Custos]")});
    qryRatPorcentuais.afterOpen.set([](db::Dataset &d) {
        const char *titulos[][2] = {{"Centro de Custos", "Centro de Custos"}, {"A09_DESCST", "Descrição"}, {"Porcentual", "Porcentual"}};
        for (const auto &t : titulos)
            if (db::Field *f = d.findField(QString::fromUtf8(t[0])))
                f->setDisplayLabel(QString::fromUtf8(t[1]));
    });

    if (rateio_) {
        // The cost centres serve three users: the description lookup field, the combo in the grid
        // and the check of a typed centre. They are opened before any list is loaded and stay open
        // while the window lives.
        qryCCusto.open();
        cbxCCusto->DefinirLookupTable(&qryCCusto);
        if (!MDConsultas)
            CriarMDConsultas();
        // Tested again after the attempt to create it; without the module the combo simply gets no
        // lookup table.
        if (MDConsultas) {
            if (!MDConsultas->qryRateio.isActive())
                MDConsultas->qryRateio.open();
            cbxRateio->DefinirLookupTable(&MDConsultas->qryRateio);
        }
    } else {
        // Without apportionment only the buttons stay in the bottom panel.
        for (QWidget *w : std::initializer_list<QWidget *>{grdCCPorCategoria, grdRatPorcentuais, pnlRateio})
            w->hide();
        pnlInferior->setMinimumHeight(39);
        pnlInferior->setMaximumHeight(39);
    }
    chkDoCaixa->setVisible(PersonalizacaoCliente(21) || PersonalizacaoCliente(23));

    CriarNiveis();
    CarregarControlesDados(this);
    // The filter reaches just the widgets that exist at this point, so this comes after the
    // controls are built. A widget added later would need its own installation for the Enter key
    // to work in it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    if (qryNiveis.front()->isEmpty()) {
        // An empty code opens the query without a category, and the blank new row is then appended
        // to it.
        CarregarCategoria(QString());
        qryCategoria.append();
        edtCodigo->setFocus();
    } else {
        // Loading the tree selected its first node without raising AoMudar, so the category has to
        // be loaded explicitly here.
        CarregarCategoria(grdContas->CodigoAtual());
    }
    dtsCategoriaStateChange();
    InicializarCustomizacao();
}

// QObject deletes child widgets in its own destructor, after the members of this class are gone,
// so they are deleted here while their data sources still exist. The two callbacks are detached
// before that because they reach into these widgets, and a state change during the teardown would
// find them deleted.
TEdicaoCategoria::~TEdicaoCategoria()
{
    dtsCategoria.onStateChange.clear();
    grdContas->AoMudar = nullptr;
    // The controls point at the data sources and datasets that die with the members.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Builds the widgets and binds them to the data sources by field name before any of the bound
// datasets is open. rateio_ must already be known, as the stretch of the bottom panel and the
// window height depend on it.
void TEdicaoCategoria::CriarControles()
{
    auto *l = new QVBoxLayout(this);
    auto *divisor = new QSplitter(Qt::Horizontal, this);
    divisor->setObjectName(QStringLiteral("splCategoria"));
    grdContas = new TArvoreDeNiveis(divisor);
    grdContas->setObjectName(QStringLiteral("grdContas"));
    grdContas->setContextMenuPolicy(Qt::CustomContextMenu);
    ppmContas = new QMenu(this);
    ppmContas->setObjectName(QStringLiteral("ppmContas"));
    grdCategoriaExcluir = ppmContas->addAction(QStringLiteral("Excluir"));
    grdCategoriaExcluir->setObjectName(QStringLiteral("grdCategoriaExcluir"));
    connect(grdCategoriaExcluir, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TEdicaoCategoria::grdCategoriaExcluirClick"), [this] { grdCategoriaExcluirClick(); }));
    connect(grdContas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ppmContas->popup(grdContas->viewport()->mapToGlobal(p)); });
    grdContas->AoMudar = [this] {
        ExecutarProtegido(this, QStringLiteral("TEdicaoCategoria::grdContasChange"), [this] { grdContasChange(); });
    };

    pnlCategoria = new QWidget(divisor);
    pnlCategoria->setObjectName(QStringLiteral("pnlCategoria"));
    auto *f = new QFormLayout(pnlCategoria);
    auto edicao = [this](const QString &nome, const QString &campo) {        return new TDBEdicao(pnlCategoria, nome, &dtsCategoria, campo);
    };
    edtCodigo = edicao(QStringLiteral("edtCodigo"), QStringLiteral("CONTAEV"));
    f->addRow(QStringLiteral("Código"), edtCodigo);
    edtDescricao = edicao(QStringLiteral("edtDescricao"), QStringLiteral("DESCEVENTO"));
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    edtContabilizacao = edicao(QStringLiteral("edtContabilizacao"), QStringLiteral("CODCTA"));
    // The rule changes only through its dialog, which checks it.
    edtContabilizacao->DefinirSomenteLeitura(true);
    btnContabilizacao = new QToolButton(pnlCategoria);
    btnContabilizacao->setObjectName(QStringLiteral("btnContabilizacao"));
    btnContabilizacao->setText(QStringLiteral("..."));
    connect(btnContabilizacao, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoCategoria::edtContabilizacaoButtonClick"), [this] { edtContabilizacaoButtonClick(); }));
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), edtContabilizacao);
    // F2 answers just while the rule box itself has the focus, leaving the key free in the other
    // controls.
    f2->setContext(Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, this,
            Protegido(this, QStringLiteral("TEdicaoCategoria::edtContabilizacaoButtonClick"), [this] { edtContabilizacaoButtonClick(); }));
    auto *linhaRegra = new QHBoxLayout;
    linhaRegra->addWidget(edtContabilizacao, 1);
    linhaRegra->addWidget(btnContabilizacao);
    f->addRow(QStringLiteral("Contabilização"), linhaRegra);
    edtCodigoContabil = edicao(QStringLiteral("edtCodigoContabil"), QStringLiteral("CODCONT"));
    f->addRow(QStringLiteral("Código Contábil"), edtCodigoContabil);
    chkInativo = new TDBCaixaMarcacao(QStringLiteral("Inativo"), pnlCategoria);
    chkInativo->setObjectName(QStringLiteral("chkInativo"));
    chkInativo->Ligar(&dtsCategoria, QStringLiteral("Inativo"));
    f->addRow(QString(), chkInativo);
    chkDoCaixa = new TDBCaixaMarcacao(QStringLiteral("Listar no caixa remoto"), pnlCategoria);
    chkDoCaixa->setObjectName(QStringLiteral("chkDoCaixa"));
    chkDoCaixa->Ligar(&dtsCategoria, QStringLiteral("doCaixa"));
    f->addRow(QString(), chkDoCaixa);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 1);
    l->addWidget(divisor, 1);

    pnlInferior = new QWidget(this);
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    auto *inferior = new QVBoxLayout(pnlInferior);
    inferior->setContentsMargins(0, 0, 0, 0);
    pnlRateio = new QWidget(pnlInferior);
    pnlRateio->setObjectName(QStringLiteral("pnlRateio"));
    auto *linhaRateio = new QHBoxLayout(pnlRateio);
    linhaRateio->setContentsMargins(0, 0, 0, 0);
    linhaRateio->addWidget(new QLabel(QStringLiteral("Tabela de rateio"), pnlRateio));
    // This box and the combo beside it edit the same Rateio field, one by code and the other by
    // description; DefinirLinkCombo ties them together.
    edtRateio = new TDBEdicao(pnlRateio);
    edtRateio->setObjectName(QStringLiteral("edtRateio"));
    edtRateio->DefinirDataSource(&dtsCategoria);
    edtRateio->DefinirDataField(QStringLiteral("Rateio"));
    edtRateio->setMaximumWidth(60);
    edtRateio->MenuLookup = QStringLiteral("imtRateioCCConsulta");
    edtRateio->MenuInsert = QStringLiteral("imtRateioCCEdicao");
    cbxRateio = new TDBEdicaoPesquisa(pnlRateio);
    cbxRateio->setObjectName(QStringLiteral("cbxRateio"));
    cbxRateio->DefinirDataSource(&dtsCategoria);
    cbxRateio->DefinirDataField(QStringLiteral("Rateio"));
    cbxRateio->LookupField = QStringLiteral("Código");
    // Each entry holds the field, its width and its title, separated by tabs; the grid's columns
    // below use the same form.
    cbxRateio->Selected = {QStringLiteral("Descrição\t40\tDescrição"), QStringLiteral("Código\t3\tCódigo")};
    cbxRateio->CanBeBlank = true;
    cbxRateio->MenuLookup = QStringLiteral("imtRateioCCConsulta");
    cbxRateio->MenuInsert = QStringLiteral("imtRateioCCEdicao");
    edtRateio->DefinirLinkCombo(cbxRateio);
    linhaRateio->addWidget(edtRateio);
    linhaRateio->addWidget(cbxRateio, 1);
    inferior->addWidget(pnlRateio);
    grdCCPorCategoria = new TGradeEdicao(pnlInferior);
    grdCCPorCategoria->setObjectName(QStringLiteral("grdCCPorCategoria"));
    grdCCPorCategoria->setDataSource(&dtsCCPorCategoria);
    grdCCPorCategoria->setSelected({QStringLiteral("CONTACC\t10\tCentro de Custo"), QStringLiteral("A09_DESCST\t30\tDescrição"),
                                    QStringLiteral("PERCENTUAL\t8\tPorcentual")});
    // the description cell picks the cost centre by its name
    cbxCCusto = new TDBEdicaoPesquisa(pnlInferior);
    cbxCCusto->setObjectName(QStringLiteral("cbxCCusto"));
    cbxCCusto->hide();
    cbxCCusto->DefinirDataSource(&dtsCCPorCategoria);
    // The combo appears in the description column but writes CONTACC; the lookup field then finds
    // the description of the stored code.
    cbxCCusto->DefinirDataField(QStringLiteral("CONTACC"));
    cbxCCusto->LookupField = QStringLiteral("CONTACC");
    cbxCCusto->Selected = {QStringLiteral("A09_DESCST\t30\tDescrição"), QStringLiteral("CONTACC\t10\tCentro de Custo")};
    cbxCCusto->CanBeBlank = true;
    cbxCCusto->MenuLookup = QStringLiteral("TabelaCentroDeCustoConsulta");
    cbxCCusto->MenuInsert = QStringLiteral("TabelaCentroDeCustoEdicao");
    grdCCPorCategoria->setControlType({QStringLiteral("A09_DESCST;CustomEdit;cbxCCusto;F")});
    inferior->addWidget(grdCCPorCategoria, 1);
    grdRatPorcentuais = new ui::DatasetGrid(pnlInferior);
    grdRatPorcentuais->setObjectName(QStringLiteral("grdRatPorcentuais"));
    grdRatPorcentuais->setDataSource(&dtsRatPorcentuais);
    // The two grids share one place and AtualizarControles shows one at a time; a category starts
    // with its own list until a shared table is found in Rateio.
    grdRatPorcentuais->hide();
    inferior->addWidget(grdRatPorcentuais, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnNova = new QPushButton(QStringLiteral("&Nova"), pnlInferior);
    btnNova->setObjectName(QStringLiteral("btnNova"));
    btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), pnlInferior);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), pnlInferior);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnNova);
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnFechar);
    inferior->addLayout(botoes);
    l->addWidget(pnlInferior, rateio_ ? 1 : 0);
    connect(btnNova, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoCategoria::btnNovaClick"), [this] { btnNovaClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoCategoria::btnAplicarClick"), [this] { btnAplicarClick(true); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    resize(640, rateio_ ? 520 : 360);
}

void TEdicaoCategoria::CriarNiveis()
{
    // The datasets, sources and masks all go into members because the tree holds pointers to the
    // datasets and their afterOpen handlers hold a reference to the masks.
    CriarNiveisDaArvore(*grdContas, niveisDaMascara_, QStringLiteral("EVENTO"), QStringLiteral("CONTAEV"), QStringLiteral("DESCEVENTO"), qryNiveis, dtsNiveis,
                        mascarasDosNiveis_);
}

QString TEdicaoCategoria::CodigoFormatado(const QString &codigo) const
{
    return CodigoNaMascara(niveisDaMascara_, codigo);
}

// Drops any pending edit without asking, so what should be kept must be saved before the call, as
// grdContasChange does. The parameter takes the code as stored, without separators.
void TEdicaoCategoria::CarregarCategoria(const QString &codigo)
{
    qryCategoria.cancel();
    qryCCPorCategoria.close();
    qryRatPorcentuais.close();
    qryCategoria.close();
    qryCategoria.paramByName(QStringLiteral("CONTAEV")).setType(db::FieldType::String);
    qryCategoria.paramByName(QStringLiteral("CONTAEV")).setValue(codigo);
    qryCategoria.open();
    AbrirRateio();
}

// The own list and the shared table of the category on screen.
void TEdicaoCategoria::AbrirRateio()
{
    if (!rateio_)
        return;
    qryCCPorCategoria.close();
    qryRatPorcentuais.close();
    const db::Field *codigo = qryCategoria.findField(QStringLiteral("CONTAEV"));
    qryCCPorCategoria.paramByName(QStringLiteral("CONTAEV")).setType(db::FieldType::String);
    // A category not yet stored has no row here, so the list is opened with an empty code; the
    // rows typed into it get their code when the category is saved.
    qryCCPorCategoria.paramByName(QStringLiteral("CONTAEV"))
        .setValue(codigo && !qryCategoria.isEmpty() ? codigo->asString().trimmed() : QString());
    qryCCPorCategoria.open();
    // Comes after the list is open because, when the category uses a shared table, the own rows
    // have to be there to be removed.
    AtualizarControles();
}

void TEdicaoCategoria::qryCategoriaAfterOpen(db::Dataset &d)
{
    // The handlers belong to the field objects, so they are attached on each opening of the query;
    // findField lets a missing column pass without an error.
    if (db::Field *codigo = d.findField(QStringLiteral("CONTAEV")))
        codigo->onValidate.set([this](db::Field &f) { qryCategoriaCONTAEVValidate(f); });
    // qryCategoriaRateioChange
    if (db::Field *rateio = d.findField(QStringLiteral("Rateio")))
        rateio->onChange.set([this](db::Field &) { AtualizarControles(); });
}

void TEdicaoCategoria::qryCategoriaCONTAEVValidate(db::Field &campo)
{
    // The separators are put in before the check: with the levels "9" and "99", a typed 101 is
    // checked as "1.01".
    mascara_->ValidarCodigo(CodigoFormatado(campo.asString()), 1);
}

void TEdicaoCategoria::qryCCPorCategoriaAfterOpen(db::Dataset &d)
{
    // A row added in the grid has no category code until btnAplicarClick fills it in, so posting
    // it must not demand one.
    if (db::Field *categoria = d.findField(QStringLiteral("CONTAEV")))
        categoria->setRequired(false);
    // Only cost centres that exist, as the cost-centre lookup offers them.
    if (db::Field *centro = d.findField(QStringLiteral("CONTACC")))
        centro->onValidate.set([this](db::Field &f) {
            // A blank centre passes, since the combo allows it; any other must be found in
            // qryCCusto, where a null result means there is no such centre.
            const QString cc = f.asString().trimmed();
            if (!cc.isEmpty() && qryCCusto.isActive() &&
                qryCCusto.lookup(QStringLiteral("CONTACC"), cc, QStringLiteral("CONTACC")).isNull())
                throw EErro(QStringLiteral("Valor informado no campo %1 não é permitido").arg(f.displayLabel()));
        });
    // The total is rebuilt from zero at each opening. The controls are off during the walk so that
    // the grid does not follow it, and the list ends on its first row, whose percentage becomes
    // the starting value of valorDaLinha_.
    soma_ = 0;
    db::Field &percentual = d.fieldByName(QStringLiteral("PERCENTUAL"));
    d.disableControls();
    for (d.first(); !d.eof(); d.next())
        soma_ += percentual.asFloat();
    d.first();
    d.enableControls();
    valorDaLinha_ = d.isEmpty() ? 0 : percentual.asFloat();
    // Just the difference is added. With soma_ at 80 and this row at 30, typing 45 gives 95;
    // changing it again to 50 adds 5, because 45 has become the value to compare with.
    percentual.onChange.set([this](db::Field &f) {
        const double novo = f.asFloat();
        soma_ += novo - valorDaLinha_;
        valorDaLinha_ = novo;
    });
}

// The list's events and the focus entering its grid both come here. An inactive or empty category
// has nothing to edit, and one in edit or insert needs no second call. During a save aplicando_
// must stop it: the save edits list rows after posting the category, and their afterEdit would
// otherwise put it back in edit.
void TEdicaoCategoria::ColocarCategoriaEmEdicao()
{
    // grdCCPorCategoriaEnter: a change of the list is a change of the category.
    if (aplicando_ || !qryCategoria.isActive() || qryCategoria.isEmpty() || EmEdicao(qryCategoria))
        return;
    qryCategoria.edit();
}

void TEdicaoCategoria::dtsCategoriaStateChange()
{
    // The code can be typed just for a new category: the codes of the levels below begin with it
    // and the list rows carry it, so a stored one stays as it is.
    edtCodigo->DefinirSomenteLeitura(qryCategoria.state() != db::DatasetState::Insert);
    btnAplicar->setEnabled(EmEdicao(qryCategoria));
}

// Decides which grid shows the split, by the Rateio field: blank means the own list, a value means
// the shared table with that code. It runs when a category is loaded, when one is inserted and
// when Rateio changes, so it must cope with the list being closed.
void TEdicaoCategoria::AtualizarControles()
{
    if (!rateio_ || !qryCategoria.isActive())
        return;
    const db::Field *rateio = qryCategoria.findField(QStringLiteral("Rateio"));
    const QString tabela = rateio ? rateio->asString().trimmed() : QString();
    if (tabela.isEmpty()) {
        qryRatPorcentuais.close();
        grdRatPorcentuais->hide();
        grdCCPorCategoria->show();
        return;
    }
    qryRatPorcentuais.close();
    qryRatPorcentuais.paramByName(QStringLiteral("RATEIO")).setType(db::FieldType::String);
    qryRatPorcentuais.paramByName(QStringLiteral("RATEIO")).setValue(tabela);
    qryRatPorcentuais.open();
    grdCCPorCategoria->hide();
    grdRatPorcentuais->show();
    // A shared table and own percentages never go together: the own rows go at the next save.
    if (qryCCPorCategoria.isActive()) {
        // A row still being typed is cancelled first, so that the loop meets rows at rest.
        if (EmEdicao(qryCCPorCategoria))
            qryCCPorCategoria.cancel();
        // Each removal shortens the list, so the loop goes back to the first row until none is
        // left. The deletions wait in memory for applyUpdates, and beforeDelete puts the category
        // in edit, which enables the button that saves them.
        while (!qryCCPorCategoria.isEmpty()) {
            qryCCPorCategoria.first();
            qryCCPorCategoria.remove();
        }
        // Removes what rounding may have left over after the subtractions.
        soma_ = 0;
    }
}

void TEdicaoCategoria::grdContasChange()
{
    if (mudando_)
        return;
    // The question and the save can take a while; a node change arriving meanwhile must not start
    // a second switch.
    TValorTemporario<bool> guarda(mudando_, true);
    // Read before the save, which rebuilds the tree and its selection.
    const QString destino = grdContas->CodigoAtual();
    if (AlteracoesPendentes(qryCategoria, rateio_, qryCCPorCategoria)) {
        if (Perguntar(kPerguntaAlterada, pbSimNao) == rpSim) {
            const QString editada = qryCategoria.findField(QStringLiteral("CONTAEV"))
                                        ? qryCategoria.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed()
                                        : QString();
            try {
                // With false the save leaves the selection and the focus to this method, except
                // when the tree had no node. A failure arrives as EAbort with its message already
                // shown.
                btnAplicarClick(false);
            } catch (const EAbort &) {
                // The switch stops: the tree goes back to the category still being edited.
                grdContas->Selecionar(editada);
                throw;
            }
            grdContas->Selecionar(destino);
        }
    }
    // Reached with nothing pending, after a successful save and after the answer no, in which case
    // the load throws the edit away.
    CarregarCategoria(destino);
}

// Saves the category and its list together or not at all. A failure ends in EAbort after the
// message, with the typed data put back, and the callers rely on that to stop a switch of node or
// a close. peloBotao tells whether the save should also select the saved category and move the
// focus to the button for a new one.
void TEdicaoCategoria::btnAplicarClick(bool peloBotao)
{
    TAmpulheta ampulheta;
    // Level, dataset and code are taken now because Recarregar replaces the nodes they come from;
    // the dataset itself stays the same object.
    const int nivelAtual = grdContas->NivelAtual();
    db::Dataset *nivel = grdContas->DataSetAtual();
    const QString selecionada = grdContas->CodigoAtual();
    if (nivel)
        nivel->disableControls();
    qryCCPorCategoria.disableControls();
    const bool listaAberta = rateio_ && qryCCPorCategoria.isActive();
    // The copies are made before the first post, so they still hold the edit as it was typed,
    // including a row not yet posted.
    const auto copiaDaCategoria = qryCategoria.isActive() ? qryCategoria.snapshot() : nullptr;
    const auto copiaDaLista = listaAberta ? qryCCPorCategoria.snapshot() : nullptr;
    // Called on both the failing and the successful path, as each disableControls needs its
    // enableControls; nivel is null when the tree has no node.
    auto reabilitar = [&] {
        qryCCPorCategoria.enableControls();
        if (nivel)
            nivel->enableControls();
    };
    QString codigo;
    try {
        TValorTemporario<bool> guarda(aplicando_, true);
        // Everything up to commit() belongs to one transaction; an exception from a post or from
        // the sum check leaves the block without reaching it.
        db::TransactionGuard transacao(ModuloDados->Empresa);
        codigo = qryCategoria.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed();
        // The category goes first, so that its row is there when the list rows carrying its code
        // are sent.
        if (EmEdicao(qryCategoria))
            qryCategoria.post();
        if (listaAberta) {
            if (EmEdicao(qryCCPorCategoria))
                qryCCPorCategoria.post();
            // The sum is taken afresh from the rows instead of from soma_, so the check does not
            // depend on the running total kept by the events.
            double soma = 0;
            int linhas = 0;
            db::Field &categoria = qryCCPorCategoria.fieldByName(QStringLiteral("CONTAEV"));
            db::Field &percentual = qryCCPorCategoria.fieldByName(QStringLiteral("PERCENTUAL"));
            for (qryCCPorCategoria.first(); !qryCCPorCategoria.eof(); qryCCPorCategoria.next()) {
                // Rows added in the grid have no code yet. Those that came from the database have
                // one and are left alone, so they are not sent as changed.
                if (categoria.asString().trimmed().isEmpty()) {
                    qryCCPorCategoria.edit();
                    categoria.setValue(codigo);
                    qryCCPorCategoria.post();
                }
                soma += percentual.asFloat();
                ++linhas;
            }
            // A list of its own spreads the whole value: exactly 100, or no list at all.
            if (soma - 100 > kToleranciaDoRateio)
                throw EErro(QStringLiteral("Soma dos porcentuais está dando ") + TextoDaSoma(soma) +
                            QStringLiteral(", deve ser no máximo 100"));
            // Rows of 60 and 39.9 give 99.9 and are refused with "99,9"; an empty list also sums
            // below 100 but passes because linhas is 0.
            if (linhas > 0 && 100 - soma > kToleranciaDoRateio)
                throw EErro(QStringLiteral("Soma dos porcentuais está dando ") + TextoDaSoma(soma) +
                            QStringLiteral(", deve ser 100"));
            // Sends the rows held in memory, after the sum has passed and still inside the
            // transaction.
            qryCCPorCategoria.applyUpdates();
        }
        transacao.commit();
    } catch (const std::exception &e) {
        // Nothing reached the database: the category and its list go back to what was typed.
        if (!dynamic_cast<const EAbort *>(&e))
            MostrarExcecaoPadrao(e);
        // An error while putting the copies back is swallowed, because the controls must still be
        // enabled and the caller must still get EAbort.
        try {
            if (copiaDaCategoria)
                qryCategoria.restore(*copiaDaCategoria);
            if (copiaDaLista)
                qryCCPorCategoria.restore(*copiaDaLista);
        } catch (const std::exception &) {
        }
        reabilitar();
        dtsCategoriaStateChange();
        throw EAbort();
    }
    reabilitar();
    if (listaAberta) {
        // The list as stored, with the ids the database gave.
        qryCCPorCategoria.close();
        // A new category had its list opened with an empty code, so the parameter has to take the
        // code just saved. The reopening also rebuilds soma_.
        qryCCPorCategoria.paramByName(QStringLiteral("CONTAEV")).setValue(codigo);
        qryCCPorCategoria.open();
    }
    TValorTemporario<bool> guarda(mudando_, true);
    grdContas->Recarregar();
    // After the button the saved category is selected, or the earlier node if its code is not in
    // the tree. The same goes for a tree that had no node, as with the first category of all. When
    // a switch of node asked for the save, grdContasChange selects the destination itself.
    if (peloBotao || nivelAtual < 0) {
        if (!grdContas->Selecionar(codigo))
            grdContas->Selecionar(selecionada);
        btnNova->setFocus();
    }
    dtsCategoriaStateChange();
}

void TEdicaoCategoria::btnNovaClick()
{
    QString irmao;
    if (db::Dataset *nivel = grdContas->DataSetAtual(); nivel && nivel->isActive() && !nivel->isEmpty()) {
        TValorTemporario<bool> guarda(mudando_, true);
        // The level lists the children of one parent in code order, so its last row is the highest
        // sibling: with 1.01 to 1.07 under 1, irmao becomes "1.07". The tree selection follows
        // this scroll, and mudando_ keeps that from loading a category.
        nivel->last();
        irmao = CodigoFormatado(nivel->fieldByName(QStringLiteral("CONTAEV")).asString());
    }
    qryCategoria.cancel();
    QApplication::processEvents();
    CarregarCategoria(QString());
    qryCategoria.append();
    // Without a selected node there is no sibling to continue from, and the code box stays blank
    // for typing.
    if (!irmao.isEmpty())
        qryCategoria.fieldByName(QStringLiteral("CONTAEV")).setValue(ProximoCodigo(irmao, false));
    edtCodigo->setFocus();
}

// Counts the rows using the code in each listed table and throws at the first table that has some,
// so the message names a single place; returning normally means none was found.
void TEdicaoCategoria::VerificarUsoDaCategoria(const QString &codigo)
{
    for (const TUsoDaCategoria &uso : UsosDaCategoria()) {
        db::Dataset contagem;
        contagem.setConnection(uso.geral ? &ModuloDados->Geral : &ModuloDados->Empresa);
        contagem.setLockType(db::LockType::ReadOnly);
        contagem.setSql(QStringLiteral("select count(*) as Nr from %1 where %2 = :CONTAEV")
                            .arg(QString::fromLatin1(uso.tabela), QString::fromLatin1(uso.coluna)));
        contagem.paramByName(QStringLiteral("CONTAEV")).setType(db::FieldType::String);
        contagem.paramByName(QStringLiteral("CONTAEV")).setValue(codigo);
        contagem.open();
        // count(*) gives one row even when nothing matches, so the field can be read without
        // testing for an empty result.
        const int n = contagem.field(0).asInteger();
        contagem.close();
        if (n > 0)
            throw EErro(QStringLiteral("Categoria não pode ser excluída porque está sendo usada %1 (%2 %3)")
                            .arg(QString::fromLatin1(uso.onde))
                            .arg(n)
                            .arg(n == 1 ? QStringLiteral("registro") : QStringLiteral("registros")));
    }
}

void TEdicaoCategoria::grdCategoriaExcluirClick()
{
    db::Dataset *nivel = grdContas->DataSetAtual();
    const QString codigo = grdContas->CodigoAtual();
    if (!nivel || codigo.isEmpty())
        return;
    // Neither check hands back a result; a refusal leaves by exception, so the operator is asked
    // to confirm just when both have passed.
    mascara_->VerificarExclusaoCodigo(codigo, 1);
    VerificarUsoDaCategoria(codigo);
    // The dataset of the node's level stands on the selected row, so the description belongs to
    // the code being deleted.
    const QString descricao = nivel->fieldByName(QStringLiteral("DESCEVENTO")).asString().trimmed();
    if (Perguntar(QStringLiteral("Você confirma a exclusão da conta \"") + CodigoFormatado(codigo) + QStringLiteral(" - ") +
                      descricao + QStringLiteral("\" ?"),
                  pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    nivel->disableControls();
    qryCCPorCategoria.disableControls();
    try {
        db::TransactionGuard transacao(ModuloDados->Empresa);
        auto executar = [&](const QString &sql) {
            db::Dataset comando;
            comando.setConnection(&ModuloDados->Empresa);
            comando.setSql(sql);
            comando.paramByName(QStringLiteral("CONTAEV")).setType(db::FieldType::String);
            comando.paramByName(QStringLiteral("CONTAEV")).setValue(codigo);
            comando.execSQL();
        };
        // The list rows go before the category they refer to, in the same transaction, so a
        // failure of the second command does not leave a category without its list.
        if (rateio_)
            executar(QStringLiteral("delete from RatCCCat where CONTAEV = :CONTAEV"));
        executar(QStringLiteral("delete from EVENTO where CONTAEV = :CONTAEV"));
        transacao.commit();
    } catch (const std::exception &e) {
        // The error is shown but the method goes on: the controls have to be enabled again, and
        // the reread tree shows what the database really holds.
        MostrarExcecaoPadrao(e);
    }
    qryCCPorCategoria.enableControls();
    nivel->enableControls();
    qryCategoria.cancel();
    {
        TValorTemporario<bool> guarda(mudando_, true);
        grdContas->Recarregar();
        QString proximo;
        try {
            // Aims at the code that follows the deleted one. If it cannot be worked out, proximo
            // stays empty; if it is not in the tree, Selecionar changes nothing. Either way the
            // node chosen by Recarregar remains.
            proximo = ProximoCodigo(CodigoFormatado(codigo), false);
        } catch (const std::exception &) {
        }
        if (!proximo.isEmpty())
            grdContas->Selecionar(proximo);
    }
    // Deleting the last category leaves the window as it opens over an empty table, with a blank
    // new one.
    if (qryNiveis.front()->isEmpty()) {
        CarregarCategoria(QString());
        qryCategoria.append();
    } else {
        CarregarCategoria(grdContas->CodigoAtual());
    }
}

void TEdicaoCategoria::edtContabilizacaoButtonClick()
{
    // A category being inserted passes even if the dataset counts as empty; without a row or an
    // insertion there is no field to give the dialog.
    if (!qryCategoria.isActive() || (qryCategoria.isEmpty() && !EmEdicao(qryCategoria)))
        return;
    EditarRegraDeContabilizacao(qryCategoria.fieldByName(QStringLiteral("CODCTA")), RegraDoHost("TEdicaoCategoria"), this);
}

void TEdicaoCategoria::FormCloseQuery(bool &podeFechar)
{
    // The base class decides first; if it already refuses, no question is asked.
    TJanela::FormCloseQuery(podeFechar);
    if (!podeFechar || !AlteracoesPendentes(qryCategoria, rateio_, qryCCPorCategoria))
        return;
    switch (Perguntar(kPerguntaAlterada, pbSimNaoCancelar)) {
    case rpSim:
        try {
            btnAplicarClick(false);
        } catch (const EAbort &) {
            // A save that failed has shown its message and put the typed data back, so the window
            // stays open for correction.
            podeFechar = false;
        }
        break;
    case rpNao:
        // Closing the list drops its posted rows that were not yet sent, and the cancel drops the
        // category's own changes, so nothing is left pending.
        qryCCPorCategoria.close();
        qryCategoria.cancel();
        break;
    default:
        podeFechar = false;
        break;
    }
}

// Makes Enter work like Tab. True means the key was used to move the focus; false leaves it to the
// control, as for the tree and for a grid that still has cells to fill.
bool TEdicaoCategoria::TeclaEnter(QWidget *foco)
{
    if (!foco || foco == grdContas || grdContas->isAncestorOf(foco))
        return false;
    for (ui::DatasetGrid *grade : {static_cast<ui::DatasetGrid *>(grdCCPorCategoria), grdRatPorcentuais}) {
        if (foco != grade && !grade->isAncestorOf(foco))
            continue;
        db::Dataset *d = grade->dataset();
        const int coluna = grade->currentIndex().column();
        db::Field *primeiro = grade->fieldAtColumn(0);
        const bool vazio = !d || !d->isActive() || !primeiro || primeiro->asString().trimmed().isEmpty();
        // Enter leaves the own list when its percentages have reached 100, or when the cursor is
        // in the second column of a row whose first column is blank, that is, a row with nothing
        // chosen. The shared table takes no typing, so it is left at once.
        if (soma_ >= 100 - kToleranciaDoRateio || (coluna == 1 && vazio) || grade == grdRatPorcentuais) {
            // The cursor goes back to the first column, ready for the next visit. With no current
            // cell the row is -1, which max turns into 0.
            grade->setCurrentIndex(grade->model()->index(std::max(grade->currentIndex().row(), 0), 0));
            focusNextChild();
            return true;
        }
        return false;
    }
    focusNextChild();
    return true;
}

bool TEdicaoCategoria::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        QWidget *alvo = qobject_cast<QWidget *>(objeto);
        // Qt hands a key the control did not accept on to its parent, which carries this filter
        // too. Comparing the target with the focused widget keeps one press from moving the focus
        // twice.
        QWidget *foco = QApplication::focusWidget();
        // The key preview: decided once, for the control that has the focus.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier &&
            alvo && (!foco || foco == alvo)) {
            bool tratada = false;
            ExecutarProtegido(this, QStringLiteral("TEdicaoCategoria::FormKeyPress"), [&] { tratada = TeclaEnter(alvo); });
            if (tratada)
                return true;
        }
    } else if (evento->type() == QEvent::FocusIn && objeto == grdCCPorCategoria) {
        // Entering the grid is enough to put the category in edit, before a percentage is typed;
        // this also enables the button that saves.
        ExecutarProtegido(this, QStringLiteral("TEdicaoCategoria::grdCCPorCategoriaEnter"), [this] { ColocarCategoriaEmEdicao(); });
    }
    return TJanela::eventFilter(objeto, evento);
}

// The constructor reports an unusable mask itself and throws EAbort, so there is no window to show
// and nothing more to say. Other exceptions, such as the missing connection, go on to the caller.
void AbrirEdicaoCategoria(std::unique_ptr<TSolicitante> solicitante)
{
    TEdicaoCategoria *janela = nullptr;
    try {
        janela = new TEdicaoCategoria(ui::mainWindow(), std::move(solicitante));
    } catch (const EAbort &) {
        return;
    }
    MostrarForm(janela);
}
