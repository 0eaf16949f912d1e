/*
 * Enters one two-sided accounting entry: a debit account, a credit account, one value and the data
 * the company chooses to use. Applying gathers the boxes into a ctb::TPartidaDobrada, hands it to
 * ctb::GravarPartidaDobrada and shows the number it returns; the window then locks until a new
 * entry is asked for. Cost centres and the SCP are typed in two dialogs that live as long as the
 * window and are read only when applying. The lookup lists are shared with other windows or owned
 * by members, so the destructors detach the combos before anything goes away.
 */
#include "Cb/plano/EdicaoPartidaDobrada.h"

#include "Cb/plano/PartidaDobrada.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A missing column counts as "no", as does any value other than S once trimmed and compared
// without case: " s " turns the option on.
bool Parametro(const char *coluna)
{
    db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromLatin1(coluna));
    return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

QLineEdit *Edicao(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

TEdicao *Codigo(QWidget *dono, const char *nome, int largura)
{
    auto *e = new TEdicao(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

// The lookup by name beside a code box, over `lista` (none without a connection): a code typed
// shows its name, a name picked writes its code.
TDBEdicaoPesquisa *Pesquisa(QWidget *dono, TEdicao *edt, const char *nome, db::Dataset *lista, const QString &chave,
                            const QStringList &colunas)
{
    // `edt` may be null, as for the standard history, which writes no code; `lista` may be null
    // too, and the combo is then left without a list.
    auto *cbx = new TDBEdicaoPesquisa(dono);
    cbx->setObjectName(QString::fromLatin1(nome));
    cbx->LookupField = chave;
    cbx->Selected = colunas;
    cbx->CanBeBlank = true;
    cbx->DefinirLinkEdit(edt);
    // A box keeps a single linked combo, so the first one created for it wins. A second combo over
    // the same box can write the code but is not told when it changes.
    if (edt && !edt->LinkCombo())
        edt->DefinirLinkCombo(cbx);
    if (lista && ModuloDados && ModuloDados->Empresa.isConnected()) {
        // A shared list that is already open is used as it stands; refreshing it is up to
        // AtualizarListasDoPlanoDeTrabalho.
        if (!lista->isActive())
            lista->open();
        cbx->DefinirLookupTable(lista);
    }
    if (edt)
        edt->Loaded();
    cbx->Loaded();
    // Comes after the loading because a QComboBox selects its first item when filled, and a new
    // entry must start with nothing picked.
    cbx->setCurrentIndex(-1);
    return cbx;
}

// The lists of the window's lookups are shared: they are let go before the combos.
void SoltarListas(QWidget *janela)
{
    // Reaches only the combos below `janela`. The two dialogs have no parent, so each one calls
    // this in its own destructor.
    for (TDBEdicaoPesquisa *c : janela->findChildren<TDBEdicaoPesquisa *>())
        c->DefinirLookupTable(nullptr);
}

QPushButton *Fechar(QDialog *dialogo)
{
    auto *b = new QPushButton(QStringLiteral("Fechar"), dialogo);
    b->setObjectName(QStringLiteral("Button1"));
    b->setDefault(true);
    // Closing only ends the modal run. The dialog and its boxes stay alive, and what was typed is
    // read when the entry is applied.
    QObject::connect(b, &QPushButton::clicked, dialogo, [dialogo] { ui::setModalResult(dialogo, int(ui::ModalResult::Ok)); });
    return b;
}

// A panel of one labelled row, hidden with its label when the company does not use it.
QWidget *Painel(QWidget *dono, const char *nome, const QString &rotulo, std::initializer_list<QWidget *> controles)
{
    auto *p = new QWidget(dono);
    p->setObjectName(QString::fromLatin1(nome));
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto *r = new QLabel(rotulo, p);
    r->setMinimumWidth(80);
    l->addWidget(r);
    for (QWidget *c : controles) {
        // The controls were created on the window, or with no parent as the "Rateio:" labels, and
        // move to the panel so that hiding it hides them all.
        c->setParent(p);
        l->addWidget(c);
    }
    if (controles.size())
        r->setBuddy(*controles.begin());
    return p;
}

}

TEdicaoPartidaDobradaCC::TEdicaoPartidaDobradaCC(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoPartidaDobradaCC"));
    setWindowTitle(QStringLiteral("Centros de Custo do lançamento"));
    auto *layout = new QVBoxLayout(this);
    // The same dataset feeds the debit and the credit combo. Without MDConsultas both are left
    // with no list and codes can still be typed.
    db::Dataset *centros = MDConsultas ? &MDConsultas->qryCentroCusto : nullptr;
    const QStringList colunas{QStringLiteral("A09_DESCST\t40\tDescrição"), QStringLiteral("CONTACC\t10\tCentro de custo")};
    edtContaccD = Codigo(this, "edtContaccD", 90);
    cbxContaccD = Pesquisa(this, edtContaccD, "cbxContaccD", centros, QStringLiteral("CONTACC"), colunas);
    edtRateioD = Edicao(this, "edtRateioD");
    edtContaccC = Codigo(this, "edtContaccC", 90);
    cbxContaccC = Pesquisa(this, edtContaccC, "cbxContaccC", centros, QStringLiteral("CONTACC"), colunas);
    edtRateioC = Edicao(this, "edtRateioC");
    layout->addWidget(Painel(this, "pnlContaccD", QStringLiteral("Débito:"), {edtContaccD, cbxContaccD, new QLabel(QStringLiteral("Rateio:")), edtRateioD}));
    layout->addWidget(Painel(this, "pnlContaccC", QStringLiteral("Crédito:"), {edtContaccC, cbxContaccC, new QLabel(QStringLiteral("Rateio:")), edtRateioC}));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    Button1 = Fechar(this);
    botoes->addWidget(Button1);
    layout->addLayout(botoes);
    resize(520, 120);
}

TEdicaoPartidaDobradaCC::~TEdicaoPartidaDobradaCC()
{
    SoltarListas(this);
}

TEdicaoPartidaDobradaSCP::TEdicaoPartidaDobradaSCP(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoPartidaDobradaSCP"));
    setWindowTitle(QStringLiteral("SCP do Lançamento"));
    auto *layout = new QVBoxLayout(this);
    // Without a connection the query stays unconfigured, and its null connection() is the mark
    // tested below and in lblSCPClick to do without the list.
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        qrySCP.setConnection(&ModuloDados->Empresa);
        qrySCP.setLockType(db::LockType::ReadOnly);
        qrySCP.setSql(QStringLiteral("SELECT * FROM SCP"));
    }
    edtSCP = Codigo(this, "edtSCP", 70);
    cbxSCP = Pesquisa(this, edtSCP, "cbxSCP", qrySCP.connection() ? &qrySCP : nullptr, QStringLiteral("SCP"),
                      {QStringLiteral("Nome\t40\tNome"), QStringLiteral("SCP\t6\tSCP")});
    cbxSCP->MenuLookup = QStringLiteral("imcSCPConsulta");
    cbxSCP->MenuInsert = QStringLiteral("imcSCPEdicao");
    layout->addWidget(Painel(this, "pnlSCP", QStringLiteral("SCP:"), {edtSCP, cbxSCP}));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    Button1 = Fechar(this);
    botoes->addWidget(Button1);
    layout->addLayout(botoes);
    resize(420, 90);
}

// qrySCP is a member, destroyed after this body but before QDialog deletes the child widgets.
// Without the detachment the combo would outlive its list.
TEdicaoPartidaDobradaSCP::~TEdicaoPartidaDobradaSCP()
{
    SoltarListas(this);
}

TEdicaoPartidaDobrada::TEdicaoPartidaDobrada(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoPartidaDobrada"));
    setWindowTitle(QStringLiteral("Partida dobrada: Inclusão"));
    auto *layout = new QVBoxLayout(this);

    edtNumlct = Edicao(this, "edtNumlct");
    // The number is never typed: it comes from the save and is cleared for a new entry.
    edtNumlct->setEnabled(false);
    edtNumlct->setStyleSheet(QStringLiteral("color: red"));
    edtData = new QDateEdit(QDate::currentDate(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    layout->addWidget(Painel(this, "pnlNumlct", QStringLiteral("Lcto nº:"), {edtNumlct}));
    layout->addWidget(Painel(this, "pnlData", QStringLiteral("Data:"), {edtData}));

    db::Dataset *contas = MDConsultas ? &MDConsultas->qryPlanoContas : nullptr;
    edtNumcad = Codigo(this, "edtNumcad", 70);
    cbxNumcad = Pesquisa(this, edtNumcad, "cbxNumcad", MDConsultas ? &MDConsultas->qryCadastro : nullptr, QStringLiteral("Numcad"),
                         {QStringLiteral("Nomecad\t40\tNome"), QStringLiteral("Numcad\t7\tCadastro")});
    pnlCadastro = Painel(this, "pnlCadastro", QStringLiteral("Cadastro:"), {edtNumcad, cbxNumcad});
    edtFilial = Codigo(this, "edtFilial", 50);
    cbxFilial = Pesquisa(this, edtFilial, "cbxFilial", MDConsultas ? &MDConsultas->qryFilial : nullptr, QStringLiteral("filial"),
                         {QStringLiteral("descfil\t40\tDescrição"), QStringLiteral("filial\t5\tFilial")});
    pnlFilial = Painel(this, "pnlFilial", QStringLiteral("Filial:"), {edtFilial, cbxFilial});
    // Without the person the branch takes its place.
    layout->addWidget(pnlCadastro);
    layout->addWidget(pnlFilial);

    const QStringList porNome{QStringLiteral("a01_descta\t40\tDescrição"), QStringLiteral("a01_codcta\t18\tConta"),
                              QStringLiteral("Natureza\t10\tNatureza")};
    const QStringList porReduzido{QStringLiteral("a01_codred\t10\tReduzido"), QStringLiteral("a01_descta\t40\tDescrição")};
    // Creates the code box of one side and its two combos, storing them in the members passed by
    // reference. The combo by name must be created first, since it then becomes the one linked to
    // the box; the reduced-code combo follows the box through the connection below.
    const auto conta = [&](TEdicao *&edt, TDBEdicaoPesquisa *&reduzido, TDBEdicaoPesquisa *&nome, const char *e, const char *r, const char *n) {
        edt = Codigo(this, e, 110);
        nome = Pesquisa(this, edt, n, contas, QStringLiteral("a01_codcta"), porNome);
        reduzido = Pesquisa(this, edt, r, contas, QStringLiteral("a01_codcta"), porReduzido);
        reduzido->setMaximumWidth(90);
        // the reduced code follows the account however it was given
        connect(edt, &QLineEdit::textChanged, reduzido, [reduzido](const QString &codigo) {
            // An empty box and a code missing from the list both give -1, which leaves the combo
            // blank instead of showing the previous account's reduced code.
            const int i = codigo.trimmed().isEmpty() ? -1 : reduzido->findData(codigo.trimmed());
            if (reduzido->currentIndex() != i)
                reduzido->setCurrentIndex(i);
        });
    };
    conta(edtCodctaD, cbxCodRedD, cbxCodctaD, "edtCodctaD", "cbxCodRedD", "cbxCodctaD");
    conta(edtCodctaC, cbxCodRedC, cbxCodctaC, "edtCodctaC", "cbxCodRedC", "cbxCodctaC");
    layout->addWidget(Painel(this, "pnlDebito", QStringLiteral("Débito:"), {edtCodctaD, cbxCodRedD, cbxCodctaD}));
    layout->addWidget(Painel(this, "pnlCredito", QStringLiteral("Crédito:"), {edtCodctaC, cbxCodRedC, cbxCodctaC}));
    edtHistorico = new QPlainTextEdit(this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    // Tab leaves the history for the next field instead of being typed into the text.
    edtHistorico->setTabChangesFocus(true);
    edtHistorico->setMaximumHeight(48);
    // a standard history picked puts its text in the history, to be completed by hand
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        qryHistorico.setConnection(&ModuloDados->Empresa);
        qryHistorico.setLockType(db::LockType::ReadOnly);
        qryHistorico.setSql(QStringLiteral("select A03_DESHST, NUMHIS from LCBA3 order by A03_DESHST"));
    }
    // No code box is linked: the pick only supplies text, and its number is not part of what is
    // saved.
    cbxHistorico = Pesquisa(this, nullptr, "cbxHistorico", qryHistorico.connection() ? &qryHistorico : nullptr, QStringLiteral("NUMHIS"),
                            {QStringLiteral("A03_DESHST\t60\tHistórico padrão")});
    // Text that matches no standard history is accepted, so the combo does not hold the user back.
    cbxHistorico->OnNotInList.set([](QObject *, const QString &, bool &aceitar) { aceitar = true; });
    // `activated` fires for a choice made by the user, not for index changes made by code, so
    // loading the list cannot overwrite the history. A saved entry, whose history is read-only, is
    // left alone.
    connect(cbxHistorico, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        if (i >= 0 && !edtHistorico->isReadOnly())
            edtHistorico->setPlainText(cbxHistorico->itemText(i).trimmed());
    });
    cbxHistorico->setMaximumWidth(200);
    layout->addWidget(Painel(this, "pnlHistorico", QStringLiteral("Histórico:"), {edtHistorico, cbxHistorico}));
    edtValor = Edicao(this, "edtValor");
    layout->addWidget(Painel(this, "pnlValor", QStringLiteral("Valor:"), {edtValor}));
    edtCoddoc = Edicao(this, "edtCoddoc");
    // The widths of the columns they fill.
    edtCoddoc->setMaxLength(20);
    edtFilial->setMaxLength(3);
    layout->addWidget(Painel(this, "pnlCoddoc", QStringLiteral("Observação:"), {edtCoddoc}));

    // The cost centre of each line (or a template splitting it) and the entry's partnership, in
    // their dialogs.
    // Windows of their own, not children: their "Débito:" and "Crédito:" are not the entry's.
    CentrosDeCusto = new TEdicaoPartidaDobradaCC(nullptr);
    SCP = new TEdicaoPartidaDobradaSCP(nullptr);
    lblCentroDeCusto = new QLabel(QStringLiteral("<a href=\"#\">Informar Centros de Custo</a>"), this);
    lblCentroDeCusto->setObjectName(QStringLiteral("lblCentroDeCusto"));
    pnlCentroDeCusto = Painel(this, "pnlCentroDeCusto", QString(), {lblCentroDeCusto});
    layout->addWidget(pnlCentroDeCusto);
    lblSCP = new QLabel(QStringLiteral("<a href=\"#\">Informar SCP</a>"), this);
    lblSCP->setObjectName(QStringLiteral("lblSCP"));
    pnlSCP = Painel(this, "pnlSCP", QString(), {lblSCP});
    layout->addWidget(pnlSCP);
    connect(lblCentroDeCusto, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TEdicaoPartidaDobrada::lblCentroDeCustoClick"), [this] { lblCentroDeCustoClick(); }));
    connect(lblSCP, &QLabel::linkActivated, this, Protegido(this, QStringLiteral("TEdicaoPartidaDobrada::lblSCPClick"), [this] { lblSCPClick(); }));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnIncluir = new QPushButton(QStringLiteral("&Novo"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnAplicar, btnIncluir, btnFechar})
        botoes->addWidget(b);
    layout->addStretch();
    layout->addLayout(botoes);

    // The company's parameters decide which panels appear. btnAplicarClick later tests the same
    // panels, so the data of a hidden one, apart from the person's box, is sent blank whatever it
    // holds.
    pnlCentroDeCusto->setVisible(Parametro("UsarCentroDeCustoNaCtb"));
    pnlFilial->setVisible(Parametro("UsarFilialNaCtb"));
    pnlCadastro->setVisible(Parametro("UsarCadastroNaCtb"));
    pnlSCP->setVisible(Parametro("UsarSCPNaCtb"));

    // Connected without Protegido because btnAplicarClick protects itself, which lets it also
    // return whether the entry was saved.
    connect(btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPartidaDobrada::btnIncluirClick"), [this] { btnIncluirClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 420);
    InicializarCustomizacao();
}

// Returns true only when the entry was saved. The flag is set as the last step of the protected
// block, so an exception at any earlier step leaves it false.
bool TEdicaoPartidaDobrada::btnAplicarClick()
{
    bool gravou = false;
    ExecutarProtegido(this, QStringLiteral("TEdicaoPartidaDobrada::btnAplicarClick"), [this, &gravou] {
        ctb::TPartidaDobrada p;
        p.Data = edtData->date();
        // isHidden tells whether the panel itself was hidden; isVisible would also be false while
        // the whole window is not on screen, and the data would be lost.
        p.Filial = pnlFilial->isHidden() ? QString() : edtFilial->text();
        // toInt gives 0 for an empty box and also for text that is not a whole number.
        p.Cadastro = edtNumcad->text().trimmed().toInt();
        p.ContaDebito = edtCodctaD->text();
        p.ContaCredito = edtCodctaC->text();
        p.Historico = edtHistorico->toPlainText();
        p.Observacao = edtCoddoc->text();
        const QString valor = edtValor->text().trimmed();
        // An empty box is taken as 0 without going through the conversion. Whether a zero value is
        // acceptable is left to the save.
        p.Valor = valor.isEmpty() ? 0 : TextoParaNumero(valor);
        p.CentroDeCustoDebito = pnlCentroDeCusto->isHidden() ? QString() : CentrosDeCusto->edtContaccD->text();
        p.CentroDeCustoCredito = pnlCentroDeCusto->isHidden() ? QString() : CentrosDeCusto->edtContaccC->text();
        p.RateioDebito = pnlCentroDeCusto->isHidden() ? QString() : CentrosDeCusto->edtRateioD->text();
        p.RateioCredito = pnlCentroDeCusto->isHidden() ? QString() : CentrosDeCusto->edtRateioC->text();
        p.SCP = pnlSCP->isHidden() ? 0 : SCP->edtSCP->text().trimmed().toInt();
        TAmpulheta ampulheta;
        // The save runs before the text is set, so a number on screen belongs to an entry already
        // recorded.
        edtNumlct->setText(QString::number(ctb::GravarPartidaDobrada(p)));
        gravou = true;
    });
    // A failed save leaves the entry editable, to be corrected and applied again.
    if (gravou)
        DefinirSomenteLeitura(true);
    return gravou;
}

// The window's own combos let go of their lists first, qryHistorico among them, which dies with
// the members. The dialogs have no parent to delete them, so they are deleted here, and their
// destructors detach their own combos.
TEdicaoPartidaDobrada::~TEdicaoPartidaDobrada()
{
    SoltarListas(this);
    delete CentrosDeCusto;
    delete SCP;
}

// The single list of boxes that are cleared for a new entry and locked after a save, those of the
// dialogs included. A new QLineEdit field must be added here or it would carry its value into the
// next entry. The entry number is left out because it is never editable.
QList<QLineEdit *> TEdicaoPartidaDobrada::Edicoes() const
{
    return {edtFilial, edtNumcad, edtCodctaD, edtCodctaC, edtValor, edtCoddoc, CentrosDeCusto->edtContaccD, CentrosDeCusto->edtContaccC,
            CentrosDeCusto->edtRateioD, CentrosDeCusto->edtRateioC, SCP->edtSCP};
}

void TEdicaoPartidaDobrada::btnIncluirClick()
{
    edtNumlct->clear();
    for (QLineEdit *e : Edicoes())
        e->clear();
    edtHistorico->clear();
    // Lifts the lock set by the previous save. The date is not cleared, so a series of entries for
    // one day needs it only once.
    DefinirSomenteLeitura(false);
    edtData->setFocus();
}

void TEdicaoPartidaDobrada::lblCentroDeCustoClick()
{
    // Nothing is read back when the dialog closes, since applying takes the values straight from
    // its boxes.
    ui::runModal(CentrosDeCusto);
}

void TEdicaoPartidaDobrada::lblSCPClick()
{
    if (SCP->qrySCP.connection()) {
        // the partnerships as they are now: one may have been inserted from the lookup's menu
        SCP->qrySCP.close();
        SCP->qrySCP.open();
        // Reopening the query does not refill the combo by itself here, so its items are loaded
        // again once the rows are current.
        SCP->cbxSCP->CarregarLista();
    }
    ui::runModal(SCP);
}

// Locks the window after a save and unlocks it for a new entry. The boxes become read-only, so
// their text can still be selected and copied; a QComboBox has no read-only mode and is disabled
// instead.
void TEdicaoPartidaDobrada::DefinirSomenteLeitura(bool somenteLeitura)
{
    for (QLineEdit *e : Edicoes())
        e->setReadOnly(somenteLeitura);
    // The dialogs are not children of the window, so a search from it alone would miss their
    // combos.
    for (QWidget *janela : {static_cast<QWidget *>(this), static_cast<QWidget *>(CentrosDeCusto), static_cast<QWidget *>(SCP)})
        for (TDBEdicaoPesquisa *c : janela->findChildren<TDBEdicaoPesquisa *>())
            c->setEnabled(!somenteLeitura);
    edtHistorico->setReadOnly(somenteLeitura);
    edtData->setReadOnly(somenteLeitura);
    btnAplicar->setEnabled(!somenteLeitura);
}

// Brings the shared lists of accounts and cost centres up to date. Without the module or the
// connection it leaves quietly, and the window then opens with its lookups unlisted.
void AtualizarListasDoPlanoDeTrabalho()
{
    CriarMDConsultas();
    if (!MDConsultas || !ModuloDados || !ModuloDados->Empresa.isConnected())
        return;
    // A plan already chosen is kept; only when there is none, a number of 0 or less, is the one
    // for the server's date selected.
    if (MDConsultas->ObterNUMPLC() <= 0)
        MDConsultas->SelecionarPlanoDaData(ModuloDados->ObterDataServidor());
    // Reopened after the plan is settled, so that the queries run again with it. Opening alone
    // would not do for a list that is already active.
    for (db::Dataset *lista : {&MDConsultas->qryPlanoContas, &MDConsultas->qryCentroCusto}) {
        lista->close();
        lista->open();
    }
}

void AbrirEdicaoPartidaDobrada(std::unique_ptr<TSolicitante> solicitante)
{
    // Comes before the window is built, because its combos take the lists as they are during
    // construction and reopen none that is active.
    AtualizarListasDoPlanoDeTrabalho();
    MostrarForm(new TEdicaoPartidaDobrada(ui::mainWindow(), std::move(solicitante)));
}
