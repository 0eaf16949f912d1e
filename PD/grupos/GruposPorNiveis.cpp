/*
 * Edits product groups in one window: a tree built from the company's code mask on the left, and
 * the selected group's record and details on the right. Moving in the tree runs grdContasChange,
 * which offers to save pending typing and then reopens qryGrupos for the new code; the detail
 * queries follow through dtsGrupos. Saving, deleting and suggesting a new code move or reload the
 * tree themselves, so they hold mudando_ true meanwhile to keep that handler from running.
 * btnAplicarClick is the one path that posts the group, and it reports failure by throwing EAbort
 * after showing the error; the node switch and the close question both rely on that.
 */
#include "PD/grupos/GruposPorNiveis.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "masterdata/categorias/ArvoreDeNiveis.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shared by the node switch, which offers yes and no, and by the close question, which also offers
// cancel.
const QString kPerguntaGrupoAlterado = QString::fromUtf8("O Grupo em edição foi alterada.\n\n"
                                                         "Você deseja gravar as modificações antes de continuar ?");

// Wider than GrupoAlterado: an untouched new group counts here too. This test enables Apply and
// decides whether there is something to post; the other one decides whether to ask about saving.
bool GrupoEmEdicao(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// A blank new group nobody typed into (the one an empty table opens with) is no change.
bool GrupoAlterado(const db::Dataset &d)
{
    // Edit counts as a change by itself, without looking at modified(); only Insert needs the
    // extra test.
    return d.state() == db::DatasetState::Edit || (d.state() == db::DatasetState::Insert && d.modified());
}

}

// Table and column names are pasted into the SQL text by VerificarUsoDoGrupo, so they must stay
// constants. The table goes inside brackets and may hold accents; the column does not, so it must
// be a plain identifier. The third text completes the refusal message. Another table that refers
// to groups needs a row here, or its uses will not stop a deletion.
const std::vector<TEdicaoDeGruposDeProdutos::TUsoDoGrupo> &TEdicaoDeGruposDeProdutos::UsosDoGrupo()
{
    static const std::vector<TUsoDoGrupo> usos = {
        {"REF", "TIPREF", "por produtos"},
        {"CaracGrupo", "Grupo", "por características"},
        {"VARIAVEL", "TIPREF", "por variáveis"},
        {"TIPREFExceçãoICMS", "TIPREF", "por exceções do ICMS"},
        {"TIPREFExcecoesCFOP", "TIPREF", "por exceções por CFOP"},
    };
    return usos;
}

TEdicaoDeGruposDeProdutos::TEdicaoDeGruposDeProdutos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoDeGruposDeProdutos"));
    setWindowTitle(QString::fromUtf8("Grupos de produtos: Edição"));
    // Checked before anything else is built, because the queries below dereference ModuloDados.
    if (!ModuloDados)
        throw EErro(QString::fromUtf8("Não há conexão com o banco de dados"));

    // the operator's own connection reads the mask: nothing here needs the administrator's
    db::Dataset parametros;
    parametros.setConnection(&ModuloDados->Empresa);
    parametros.setLockType(db::LockType::ReadOnly);
    parametros.setSql(QStringLiteral("select MascGrupo from PEMPRESA"));
    parametros.open();
    // With no company row the mask is a null string, and it still goes through ObterNiveis and
    // ValidarMascara like any other.
    const QString mascara = parametros.isEmpty() ? QString() : parametros.fieldByName(QStringLiteral("MascGrupo")).asString();
    parametros.close();
    // Without an open parameters dataset, or without this field in it, icmsPorEstados_ stays false
    // and the ICMS tab is hidden further down.
    if (const db::Field *f = ModuloDados->ParametrosEmpresa.isActive()
                                 ? ModuloDados->ParametrosEmpresa.findField(QStringLiteral("CalcularICMSPorEstados"))
                                 : nullptr)
        icmsPorEstados_ = f->asString().trimmed() == u"S";

    niveisDaMascara_ = ObterNiveis(mascara);
    ValidarMascara(niveisDaMascara_, 3);
    mascara_ = new TMascara(this);

    // The controls must exist before the state handler is set and the query opened:
    // dtsGruposStateChange touches edtGrupo and btnAplicar without testing them.
    CriarControles();

    qryGrupos.setConnection(&ModuloDados->Empresa);
    qryGrupos.setSql(QStringList{QStringLiteral("select * from TIPREF"), QStringLiteral("where TIPREF=:TIPREF")});
    ModuloDados->LigarDataSet(qryGrupos);
    // CarregarGrupo closes and reopens this query for each group, so the validator is attached
    // after every opening rather than once. The typed code is put into the mask's format before it
    // is checked.
    qryGrupos.afterOpen.chain([this](db::Dataset &d) {
        if (db::Field *codigo = d.findField(QStringLiteral("TIPREF")))
            codigo->onValidate.set([this](db::Field &f) { mascara_->ValidarCodigo(CodigoFormatado(f.asString()), 3); });
    });
    dtsGrupos.onStateChange.set([this](db::DataSource &) { dtsGruposStateChange(); });
    // the selected group's details as stored, read only: the group editor keeps them
    const struct {
        // Each query takes its :TIPREF from the group's field of the same name through the master
        // source. The outer join keeps a characteristic in the list, with an empty name, even when
        // its definition row no longer exists.
        db::Dataset *d;
        const char *sql;
    } detalhes[] = {
        {&qryCaracGrupo, "select c.[idCaracterísticas], k.Nome from CaracGrupo c left outer join [Características] k "
                         "on k.[idCaracterísticas] = c.[idCaracterísticas] where c.Grupo = :TIPREF order by k.Nome"},
        {&qryVariavel, "select VARIAVEL, FORMCOMP from VARIAVEL where TIPREF = :TIPREF order by VARIAVEL"},
        {&qryExcecaoICMS, "select * from [TIPREFExceçãoICMS] where TIPREF = :TIPREF order by UFOrigem, UFDestino"},
    };
    for (const auto &x : detalhes) {
        x.d->setConnection(&ModuloDados->Empresa);
        x.d->setLockType(db::LockType::ReadOnly);
        x.d->setSql(QString::fromUtf8(x.sql));
        x.d->paramByName(QStringLiteral("TIPREF")).setType(db::FieldType::String);
        x.d->setMasterSource(&dtsGrupos);
    }

    CriarNiveis();
    ListarForaDaMascara();
    CarregarControlesDados(this);
    // Only widgets that exist now get the filter, so a control created after this loop would not
    // have Enter moving the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // the tabs by the system selected: production shows the days, others the sales marks
    const QString sistema = JanelaPrincipal() ? JanelaPrincipal()->ObterSistemaSelecionado() : QString();
    // Without a main window the system is an empty text, which takes the same branch as any system
    // other than PO.
    QWidget *producao = pgcGrupo->findChild<QWidget *>(QStringLiteral("tbsProducao"));
    QWidget *vendas = pgcGrupo->findChild<QWidget *>(QStringLiteral("tbsVendas"));
    if (sistema == u"PO") {
        pgcGrupo->setTabVisible(pgcGrupo->indexOf(vendas), false);
    } else {
        // elsewhere the tab holds the characteristics alone
        pgcGrupo->setTabText(pgcGrupo->indexOf(producao), QString::fromUtf8("Características"));
        // The controls are found by object name, so a name changed in CriarControles must be
        // changed here too; a name that is not found is skipped silently and its control stays
        // visible.
        for (const char *nome : {"edtDias", "lblDias", "lblCaracteristicas", "lblVariaveis", "grdVariaveis"})
            if (QWidget *w = producao->findChild<QWidget *>(QString::fromLatin1(nome)))
                w->hide();
        // Dropping the master also keeps the query closed: the loop below opens only the details
        // that still have one.
        qryVariavel.setMasterSource(nullptr);
    }
    pgcGrupo->setTabVisible(pgcGrupo->indexOf(pgcGrupo->findChild<QWidget *>(QStringLiteral("tbsICMS"))), icmsPorEstados_);
    for (db::Dataset *d : {&qryCaracGrupo, &qryVariavel, &qryExcecaoICMS})
        if (d->masterSource())
            d->open();

    // An empty first level means there is no group to show, so the window opens ready to type the
    // first one. append() needs an open dataset, hence the load without a code before it.
    if (qryNiveis.front()->isEmpty()) {
        CarregarGrupo(QString());
        qryGrupos.append();
        edtGrupo->setFocus();
    } else {
        CarregarGrupo(grdContas->CodigoAtual());
    }
    // Called directly so that the code field and Apply match the opening state whatever
    // notifications the steps above produced.
    dtsGruposStateChange();
    InicializarCustomizacao();
}

TEdicaoDeGruposDeProdutos::~TEdicaoDeGruposDeProdutos()
{
    // Both callbacks reach widgets that are deleted just below, and a state or node change during
    // the teardown would call them, so they are detached first.
    dtsGrupos.onStateChange.clear();
    grdContas->AoMudar = nullptr;
    // the controls point at the data sources and datasets that die with the members
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Builds every widget and binds the fields to dtsGrupos as it goes; no data is read here. The
// object names matter beyond appearance, since the constructor uses several of them to find tabs
// and labels.
void TEdicaoDeGruposDeProdutos::CriarControles()
{
    auto *l = new QVBoxLayout(this);
    auto *divisor = new QSplitter(Qt::Horizontal, this);
    divisor->setObjectName(QStringLiteral("splGrupos"));
    auto *esquerda = new QWidget(divisor);
    auto *le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    grdContas = new TArvoreDeNiveis(esquerda);
    grdContas->setObjectName(QStringLiteral("grdContas"));
    grdContas->setContextMenuPolicy(Qt::CustomContextMenu);
    le->addWidget(grdContas, 1);
    lblForaDaMascara = new QLabel(QString::fromUtf8("Grupos fora da máscara"), esquerda);
    lblForaDaMascara->setObjectName(QStringLiteral("lblForaDaMascara"));
    lstForaDaMascara = new QListWidget(esquerda);
    lstForaDaMascara->setObjectName(QStringLiteral("lstForaDaMascara"));
    lstForaDaMascara->setMaximumHeight(80);
    le->addWidget(lblForaDaMascara);
    le->addWidget(lstForaDaMascara);
    ppmGrupos = new QMenu(this);
    ppmGrupos->setObjectName(QStringLiteral("ppmGrupos"));
    grdGruposExcluir = ppmGrupos->addAction(QStringLiteral("Excluir"));
    grdGruposExcluir->setObjectName(QStringLiteral("grdGruposExcluir"));
    connect(grdGruposExcluir, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TEdicaoDeGruposDeProdutos::grdGruposExcluirClick"), [this] { grdGruposExcluirClick(); }));
    // A scroll area reports the menu position in the coordinates of its viewport, so the viewport,
    // not the tree, converts it to the screen.
    connect(grdContas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ppmGrupos->popup(grdContas->viewport()->mapToGlobal(p)); });
    // grdContasChange can end by rethrowing EAbort, so it runs inside the protected call, as the
    // button handlers do through Protegido.
    grdContas->AoMudar = [this] {
        ExecutarProtegido(this, QStringLiteral("TEdicaoDeGruposDeProdutos::grdContasChange"), [this] { grdContasChange(); });
    };

    auto *painel = new QWidget(divisor);
    painel->setObjectName(QStringLiteral("pnlGrupo"));
    auto *lp = new QVBoxLayout(painel);
    auto *f = new QFormLayout;
    const auto edicao = [this](QWidget *pai, const char *nome, const QString &campo) {
        return new TDBEdicao(pai, QString::fromLatin1(nome), &dtsGrupos, campo);
    };
    // With invertido the box shows the opposite of the field: a true "Crédito PIS" appears
    // unticked, and ticking the box stores false. The other boxes use the default and show the
    // field as it is.
    const auto marca = [this](QWidget *pai, const char *nome, const QString &texto, const QString &campo, bool invertido = false) {
        auto *c = new TDBCaixaMarcacao(texto, pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->Ligar(&dtsGrupos, campo, invertido);
        return c;
    };
    edtGrupo = edicao(painel, "edtGrupo", QStringLiteral("TIPREF"));
    f->addRow(QStringLiteral("Grupo"), edtGrupo);
    edtDescricao = edicao(painel, "edtDescricao", QStringLiteral("DESCTIPO"));
    f->addRow(QString::fromUtf8("Descrição"), edtDescricao);
    lp->addLayout(f);
    pgcGrupo = new QTabWidget(painel);
    pgcGrupo->setObjectName(QStringLiteral("pgcGrupo"));
    auto *principal = new QWidget(pgcGrupo);
    principal->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *fp = new QFormLayout(principal);
    edtTipo = edicao(principal, "edtTipo", QStringLiteral("Tipo"));
    fp->addRow(QStringLiteral("Tipo"), edtTipo);
    edtPercCom = edicao(principal, "edtPercCom", QStringLiteral("PERCCOM"));
    fp->addRow(QString::fromUtf8("Comissão (%)"), edtPercCom);
    edtPIS = edicao(principal, "edtPIS", QStringLiteral("PIS"));
    fp->addRow(QStringLiteral("PIS (%)"), edtPIS);
    edtCOFINS = edicao(principal, "edtCOFINS", QStringLiteral("COFINS"));
    fp->addRow(QStringLiteral("COFINS (%)"), edtCOFINS);
    // ticked means no credit
    chkSemCreditoPIS = marca(principal, "chkSemCreditoPIS", QStringLiteral("Sem crédito PIS/COFINS"), QStringLiteral("Crédito PIS"), true);
    fp->addRow(QString(), chkSemCreditoPIS);
    edtContaev = edicao(principal, "edtContaev", QStringLiteral("CONTAEV"));
    fp->addRow(QStringLiteral("Categoria de receita"), edtContaev);
    edtCategoriaDeCusto = edicao(principal, "edtCategoriaDeCusto", QStringLiteral("CategoriaDeCusto"));
    fp->addRow(QStringLiteral("Categoria de custo"), edtCategoriaDeCusto);
    pgcGrupo->addTab(principal, QStringLiteral("Principal"));
    // These grids only display. Each column text starts with the dataset field and ends with the
    // heading, separated by tabs, so the first part must match a column returned by the detail
    // query.
    const auto grade = [](QWidget *pai, const char *nome, db::DataSource *fonte, const QStringList &colunas) {
        auto *g = new TGradeEdicao(pai);
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(fonte);
        g->setSelected(colunas);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return g;
    };
    auto *producao = new QWidget(pgcGrupo);
    producao->setObjectName(QStringLiteral("tbsProducao"));
    auto *lr = new QVBoxLayout(producao);
    auto *fr = new QFormLayout;
    edtDias = edicao(producao, "edtDias", QStringLiteral("NUMDIAS"));
    auto *lblDias = new QLabel(QStringLiteral("Dias"), producao);
    lblDias->setObjectName(QStringLiteral("lblDias"));
    fr->addRow(lblDias, edtDias);
    lr->addLayout(fr);
    auto *lblCarac = new QLabel(QString::fromUtf8("Características"), producao);
    lblCarac->setObjectName(QStringLiteral("lblCaracteristicas"));
    lr->addWidget(lblCarac);
    grdCaracteristicas = grade(producao, "grdCaracteristicas", &dtsCaracGrupo,
                               {QString::fromUtf8("idCaracterísticas\t8\tCódigo"), QStringLiteral("Nome\t30\tNome")});
    lr->addWidget(grdCaracteristicas, 1);
    auto *lblVar = new QLabel(QStringLiteral("Variaveis"), producao);
    lblVar->setObjectName(QStringLiteral("lblVariaveis"));
    lr->addWidget(lblVar);
    grdVariaveis = grade(producao, "grdVariaveis", &dtsVariavel, {QStringLiteral("VARIAVEL\t10\tNome"), QString::fromUtf8("FORMCOMP\t40\tFórmula")});
    lr->addWidget(grdVariaveis, 1);
    pgcGrupo->addTab(producao, QString::fromUtf8("Produção"));
    auto *vendas = new QWidget(pgcGrupo);
    vendas->setObjectName(QStringLiteral("tbsVendas"));
    auto *fv = new QVBoxLayout(vendas);
    chkEVenda = marca(vendas, "chkEVenda", QString::fromUtf8("É grupo de produtos de venda"), QStringLiteral("eVenda"));
    chkAbateCredito = marca(vendas, "chkAbateCredito", QString::fromUtf8("Abater crédito do cliente para este grupo de produtos"),
                            QStringLiteral("AbateCredito"));
    fv->addWidget(chkEVenda);
    fv->addWidget(chkAbateCredito);
    fv->addStretch();
    pgcGrupo->addTab(vendas, QStringLiteral("Vendas"));
    auto *icms = new QWidget(pgcGrupo);
    icms->setObjectName(QStringLiteral("tbsICMS"));
    auto *li = new QVBoxLayout(icms);
    li->addWidget(new QLabel(QString::fromUtf8("Tabela de Exceções"), icms));
    grdExcecaoICMS = grade(icms, "grdExcecaoICMS", &dtsExcecaoICMS,
                           {QStringLiteral("UFOrigem\t7\tUF Origem"), QStringLiteral("UFDestino\t7\tUF Destino"),
                            QString::fromUtf8("Aplicação\t14\tAplicação"), QString::fromUtf8("CST\t18\tCódigo de tributação"),
                            QStringLiteral("AliquotaICMS\t7\tAliq. ICMS"), QString::fromUtf8("ReduçãoBase\t8\tRed. de base"),
                            QStringLiteral("MVA\t8\tMVA %")});
    li->addWidget(grdExcecaoICMS, 1);
    pgcGrupo->addTab(icms, QStringLiteral("ICMS"));
    lp->addWidget(pgcGrupo, 1);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 1);
    l->addWidget(divisor, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnNova = new QPushButton(QStringLiteral("&Nova"), this);
    btnNova->setObjectName(QStringLiteral("btnNova"));
    btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnNova);
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);
    connect(btnNova, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoDeGruposDeProdutos::btnNovaClick"), [this] { btnNovaClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoDeGruposDeProdutos::btnAplicarClick"), [this] { btnAplicarClick(true); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    resize(680, 420);
}

// Fills qryNiveis, dtsNiveis and mascarasDosNiveis_ from the mask, so niveisDaMascara_ must be
// ready. The constructor and the deletion read qryNiveis.front() without a test, so at least one
// level has to come out of this.
void TEdicaoDeGruposDeProdutos::CriarNiveis()
{
    CriarNiveisDaArvore(*grdContas, niveisDaMascara_, QStringLiteral("TIPREF"), QStringLiteral("TIPREF"), QStringLiteral("DESCTIPO"), qryNiveis, dtsNiveis,
                        mascarasDosNiveis_);
}

// Reads the whole table twice: the first pass collects the codes, the second looks up each code's
// parents among them. It is called again after a save or a deletion, since either can give a code
// its missing parent or take it away.
void TEdicaoDeGruposDeProdutos::ListarForaDaMascara()
{
    // a code of no level's width, or one whose parent is missing, has no place in the tree
    QList<int> larguras;
    // Widths add up level by level: levels of 2, 3 and 4 characters give 2, 5 and 9, the full code
    // lengths that the tree can hold.
    int soma = 0;
    for (const QString &n : niveisDaMascara_)
        larguras << (soma += int(n.size()));
    db::Dataset todos;
    todos.setConnection(&ModuloDados->Empresa);
    todos.setLockType(db::LockType::ReadOnly);
    todos.setSql(QStringLiteral("select rtrim(TIPREF) as TIPREF, DESCTIPO from TIPREF order by TIPREF"));
    todos.open();
    QSet<QString> codigos;
    // Padding is trimmed because the length of the code decides its level; trailing spaces would
    // put it at the wrong one.
    for (todos.first(); !todos.eof(); todos.next())
        codigos.insert(todos.field(0).asString().trimmed());
    lstForaDaMascara->clear();
    for (todos.first(); !todos.eof(); todos.next()) {
        const QString c = todos.field(0).asString().trimmed();
        // With widths 2, 5 and 9, "01001" has 5 characters and is at index 1, while "0100" matches
        // no width, gives -1 and goes to the list.
        const int nivel = int(larguras.indexOf(int(c.size())));
        bool naArvore = nivel >= 0;
        // All ancestors must exist, not just the nearest. For a 9-character code, its first 2 and
        // its first 5 characters are both looked up; a first-level code has none to check.
        for (int k = 0; naArvore && k < nivel; ++k)
            naArvore = codigos.contains(c.left(larguras[k]));
        if (!naArvore)
            lstForaDaMascara->addItem(c + QStringLiteral(" - ") + todos.field(1).asString().trimmed());
    }
    const bool algum = lstForaDaMascara->count() > 0;
    lblForaDaMascara->setVisible(algum);
    lstForaDaMascara->setVisible(algum);
}

QString TEdicaoDeGruposDeProdutos::CodigoFormatado(const QString &codigo) const
{
    return CodigoNaMascara(niveisDaMascara_, codigo);
}

// Cancels whatever is being typed, so a caller that wants it kept must save first. Reopening also
// runs the afterOpen step that attaches the code validation.
void TEdicaoDeGruposDeProdutos::CarregarGrupo(const QString &codigo)
{
    qryGrupos.cancel();
    qryGrupos.close();
    qryGrupos.paramByName(QStringLiteral("TIPREF")).setType(db::FieldType::String);
    qryGrupos.paramByName(QStringLiteral("TIPREF")).setValue(codigo);
    qryGrupos.open();
}

void TEdicaoDeGruposDeProdutos::dtsGruposStateChange()
{
    // The code can be typed only while the group is new; a stored group keeps the code that the
    // tables in UsosDoGrupo refer to.
    edtGrupo->DefinirSomenteLeitura(qryGrupos.state() != db::DatasetState::Insert);
    btnAplicar->setEnabled(GrupoEmEdicao(qryGrupos));
}

void TEdicaoDeGruposDeProdutos::grdContasChange()
{
    // Selecionar and Recarregar, called below and by the other handlers, move the current node;
    // without this test each move would start another load or another question.
    if (mudando_)
        return;
    TValorTemporario<bool> guarda(mudando_, true);
    // Read before saving, because btnAplicarClick reloads the tree. Going from an edited "01" to
    // "02": yes saves "01", selects "02" again and loads it; no goes straight to the load, which
    // drops the typing.
    const QString destino = grdContas->CodigoAtual();
    if (GrupoAlterado(qryGrupos) && Perguntar(kPerguntaGrupoAlterado, pbSimNao) == rpSim) {
        const QString editado = qryGrupos.fieldByName(QStringLiteral("TIPREF")).asString().trimmed();
        try {
            btnAplicarClick(false);
        } catch (const EAbort &) {
            // The save failed and the typed values are still in qryGrupos, so the tree goes back
            // to the group they belong to. Rethrowing skips CarregarGrupo, which would discard
            // them.
            grdContas->Selecionar(editado);
            throw;
        }
        grdContas->Selecionar(destino);
    }
    CarregarGrupo(destino);
}

// Posts the group in its own transaction, then rebuilds the tree. On failure the error is shown,
// the typed values are put back and EAbort is thrown, so a caller that goes on normally knows the
// group was saved.
void TEdicaoDeGruposDeProdutos::btnAplicarClick(bool peloBotao)
{
    TAmpulheta ampulheta;
    // The tree's position is taken now because Recarregar may change it, and it is needed
    // afterwards.
    const int nivelAtual = grdContas->NivelAtual();
    db::Dataset *nivel = grdContas->DataSetAtual();
    const QString selecionado = grdContas->CodigoAtual();
    if (nivel)
        nivel->disableControls();
    // Taken before post() changes the dataset; it is what the failure path restores. It is null
    // when the query is closed, and then nothing is restored.
    const auto copia = qryGrupos.isActive() ? qryGrupos.snapshot() : nullptr;
    QString codigo;
    try {
        db::TransactionGuard transacao(ModuloDados->Empresa);
        codigo = qryGrupos.fieldByName(QStringLiteral("TIPREF")).asString().trimmed();
        // With nothing in edition the transaction commits empty, and the tree is still reloaded.
        if (GrupoEmEdicao(qryGrupos))
            qryGrupos.post();
        transacao.commit();
    } catch (const std::exception &e) {
        // nothing reached the database: the group goes back to what was typed
        if (!dynamic_cast<const EAbort *>(&e))
            MostrarExcecaoPadrao(e);
        // An error while restoring is swallowed so that the one already shown to the operator
        // remains the reason for the abort.
        try {
            if (copia)
                qryGrupos.restore(*copia);
        } catch (const std::exception &) {
        }
        // Controls are disabled before the try, so both this path and the normal one must enable
        // them again.
        if (nivel)
            nivel->enableControls();
        dtsGruposStateChange();
        // The message has already been shown, so callers get the silent exception and do not
        // report it twice.
        throw EAbort();
    }
    if (nivel)
        nivel->enableControls();
    // Holds until the method returns, covering the reload and both selections.
    TValorTemporario<bool> guarda(mudando_, true);
    grdContas->Recarregar();
    ListarForaDaMascara();
    // A negative level means no node was current, as when the first group of an empty table is
    // saved, so there is no place to keep and the saved group is selected. If it has no node, the
    // earlier selection is tried.
    if (peloBotao || nivelAtual < 0) {
        if (!grdContas->Selecionar(codigo))
            grdContas->Selecionar(selecionado);
        btnNova->setFocus();
    }
    dtsGruposStateChange();
}

// Starts a new group beside the current node, suggesting the code that ProximoCodigo derives from
// the last row of that level.
void TEdicaoDeGruposDeProdutos::btnNovaClick()
{
    QString irmao;
    if (db::Dataset *nivel = grdContas->DataSetAtual(); nivel && nivel->isActive() && !nivel->isEmpty()) {
        // last() moves the level's cursor, and the tree may follow; the guard keeps that from
        // loading the sibling's record. If the level ends in "03", irmao is "03" in the mask's
        // format.
        TValorTemporario<bool> guarda(mudando_, true);
        nivel->last();
        irmao = CodigoFormatado(nivel->fieldByName(QStringLiteral("TIPREF")).asString());
    }
    qryGrupos.cancel();
    QApplication::processEvents();
    CarregarGrupo(QString());
    qryGrupos.append();
    // With an empty level, or no current node, there is nothing to continue from and the code
    // field is left for the operator to fill.
    if (!irmao.isEmpty())
        qryGrupos.fieldByName(QStringLiteral("TIPREF")).setValue(ProximoCodigo(irmao, false));
    edtGrupo->setFocus();
}

// Throws at the first table, in the order of UsosDoGrupo, that has a row with this exact code;
// returning normally means none has. Rows that use a subgroup's longer code are not counted.
void TEdicaoDeGruposDeProdutos::VerificarUsoDoGrupo(const QString &codigo)
{
    for (const TUsoDoGrupo &uso : UsosDoGrupo()) {
        db::Dataset contagem;
        contagem.setConnection(&ModuloDados->Empresa);
        contagem.setLockType(db::LockType::ReadOnly);
        // The names come from the constant table and the code goes as a parameter. rtrim lets a
        // padded column match the trimmed code.
        contagem.setSql(QStringLiteral("select count(*) as Nr from [%1] where rtrim(%2) = :TIPREF")
                            .arg(QString::fromUtf8(uso.tabela), QString::fromUtf8(uso.coluna)));
        contagem.paramByName(QStringLiteral("TIPREF")).setType(db::FieldType::String);
        contagem.paramByName(QStringLiteral("TIPREF")).setValue(codigo);
        contagem.open();
        const int n = contagem.field(0).asInteger();
        contagem.close();
        // Three products give "por produtos (3 registros)"; a single one gives "(1 registro)".
        if (n > 0)
            throw EErro(QString::fromUtf8("Grupo não pode ser excluído porque está sendo usado %1 (%2 %3)")
                            .arg(QString::fromUtf8(uso.onde))
                            .arg(n)
                            .arg(n == 1 ? QStringLiteral("registro") : QStringLiteral("registros")));
    }
}

// Checks, asks, deletes in a transaction, then rebuilds the tree and loads whatever node is
// current. A failed deletion is shown and the same rebuilding follows, so the screen matches the
// database either way.
void TEdicaoDeGruposDeProdutos::grdGruposExcluirClick()
{
    db::Dataset *nivel = grdContas->DataSetAtual();
    const QString codigo = grdContas->CodigoAtual();
    if (!nivel || codigo.isEmpty())
        return;
    // Both checks throw, and they come before the question so that the operator is not asked to
    // confirm a deletion that would be refused.
    mascara_->VerificarExclusaoCodigo(codigo, 3);
    VerificarUsoDoGrupo(codigo);
    const QString descricao = nivel->fieldByName(QStringLiteral("DESCTIPO")).asString().trimmed();
    // The second button, no, is the default, so pressing Enter by reflex does not delete.
    if (Perguntar(QString::fromUtf8("Você confirma a exclusão da conta \"") + CodigoFormatado(codigo) + QStringLiteral(" - ") +
                      descricao + QStringLiteral("\" ?"),
                  pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    nivel->disableControls();
    try {
        db::TransactionGuard transacao(ModuloDados->Empresa);
        // checked again inside the transaction: another workstation may have used it meanwhile
        VerificarUsoDoGrupo(codigo);
        db::Dataset comando;
        comando.setConnection(&ModuloDados->Empresa);
        // Only the group's own row is removed; the check above has just found no row of the listed
        // tables using it.
        comando.setSql(QStringLiteral("delete from TIPREF where rtrim(TIPREF) = :TIPREF"));
        comando.paramByName(QStringLiteral("TIPREF")).setType(db::FieldType::String);
        comando.paramByName(QStringLiteral("TIPREF")).setValue(codigo);
        comando.execSQL();
        transacao.commit();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    // Reached after success and after an error alike, since the catch above does not rethrow.
    nivel->enableControls();
    qryGrupos.cancel();
    {
        // The guard ends with this block: the reload and the selection stay silent, and the group
        // is loaded once, explicitly, below.
        TValorTemporario<bool> guarda(mudando_, true);
        grdContas->Recarregar();
        QString proximo;
        try {
            // The selection tries to land on the code that follows the deleted one. If none can be
            // derived, the exception is ignored, proximo stays empty and the tree stays where the
            // reload left it.
            proximo = ProximoCodigo(CodigoFormatado(codigo), false);
        } catch (const std::exception &) {
        }
        if (!proximo.isEmpty())
            grdContas->Selecionar(proximo);
    }
    ListarForaDaMascara();
    // Deleting the last group leaves the window as it opens on an empty table, with a blank new
    // group.
    if (qryNiveis.front()->isEmpty()) {
        CarregarGrupo(QString());
        qryGrupos.append();
    } else {
        CarregarGrupo(grdContas->CodigoAtual());
    }
}

void TEdicaoDeGruposDeProdutos::FormCloseQuery(bool &podeFechar)
{
    // The base class decides first; if it already refuses, the operator is not asked about saving.
    TJanela::FormCloseQuery(podeFechar);
    if (!podeFechar || !GrupoAlterado(qryGrupos))
        return;
    switch (Perguntar(kPerguntaGrupoAlterado, pbSimNaoCancelar)) {
    case rpSim:
        try {
            btnAplicarClick(false);
        } catch (const EAbort &) {
            // The save failed and its error was shown, so the window stays open with the typed
            // values.
            podeFechar = false;
        }
        break;
    case rpNao:
        qryGrupos.cancel();
        break;
    // Cancel, or any other answer, keeps the window open and the edition untouched.
    default:
        podeFechar = false;
        break;
    }
}

bool TEdicaoDeGruposDeProdutos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter moves on as Tab does, except in the tree
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        QWidget *alvo = qobject_cast<QWidget *>(objeto);
        QWidget *foco = QApplication::focusWidget();
        // An ignored key travels up to the parents, which carry this filter too, so only the
        // widget that has the focus may act on it; otherwise one Enter could move more than once.
        // Buttons and the tree, with its inner widgets, receive the key normally.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier && alvo &&
            (!foco || foco == alvo) && alvo != grdContas && !grdContas->isAncestorOf(alvo) && !qobject_cast<QPushButton *>(alvo)) {
            focusNextChild();
            // Consumes the key so the control does not also react to it.
            return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}

namespace pd {

void AbrirEdicaoDeGruposDeProdutos(std::unique_ptr<TSolicitante> solicitante)
{
    // The hourglass covers the constructor, which runs all the opening queries.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoDeGruposDeProdutos(ui::mainWindow(), std::move(solicitante)));
}

}
