/*
 * Edits the opening balance A01_SDOINI of one plan's analytic accounts, and opens a second modal
 * window that breaks an account's balance down by a key. The plan and the date are fixed in the
 * main constructor, and later actions share the qryContas cursor: locating moves it, a detail
 * button reads the account under it, and fetching transfers closes and reopens it. A row still in
 * edition is posted before a detail opens or the close button ends the window, but cancelled
 * before a fetch. The detail window needs Preparar before it is shown, since its query parameters
 * and new rows take the account and plan from there.
 */
#include "Cb/plano/EdicaoPlanoSaldo.h"

#include "Cb/plano/SaldosIniciais.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Insert counts as well as Edit, so a row just added in the grid is posted or cancelled like a
// changed one. In the other states the callers skip both operations and go straight on.
bool SaldoEmEdicao(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// The modal result is set first, so a window running modally ends with Ok. A window shown without
// a modal loop has nothing waiting for that result, hence the explicit close.
void FecharModal(QWidget *janela)
{
    ui::setModalResult(janela, int(ui::ModalResult::Ok));
    if (!ui::isShownModally(janela))
        janela->close();
}

// One kind of breakdown: the balance table with its key column, then the query that names each key
// with its key and result columns. geral moves only that naming query to the Geral connection; the
// balances stay in Empresa. nome, tabela, chave and resultado are read as Latin-1 and so must hold
// plain ASCII, while the other texts are read as UTF-8 and may carry accents.
struct TTipoDeDetalhe {
    const char *nome, *titulo, *tabela, *coluna, *tituloDaColuna;
    const char *consulta, *chave, *resultado, *tituloDoResultado;
    bool geral;
};

// The position in this array is the tipo passed around: 0, 1 and 2. The button connections and the
// detail constructor also test these numbers, so reordering or inserting an entry means changing
// both places.
const TTipoDeDetalhe kTipos[] = {
    {"EdicaoSaldoContaCC", "Saldo dos Centros de Custos da conta", "SaldoContaCC", "Centro de custo", "Centro de custo",
     "select CONTACC, A09_DESCST from LCBA9 order by CONTACC", "CONTACC", "A09_DESCST", "Descrição", false},
    {"EdicaoSaldoCadastro", "Saldo dos da conta contábeis por cadastro", "SaldoCadastro", "Cadastro", "Cadastro",
     "select NUMCAD, NOMECAD from CADASTRO order by NOMECAD", "NUMCAD", "NOMECAD", "Nomecad", true},
    {"EdicaoSaldoSCP", "Saldo dos da conta contábeis por SCP", "SaldoSCP", "SCP", "SCP", "SELECT * FROM SCP", "SCP", "Nome", "Nome",
     false},
};

}

TEdicaoPlanoSaldo::TEdicaoPlanoSaldo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoPlanoSaldo"));
    setWindowTitle(QStringLiteral("Saldo do Plano de Contas: Edição"));
    // A failed check throws out of the constructor, so no window is left half built.
    // AbrirEdicaoPlanoSaldo turns the EErro into a message.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    if (!MDConsultas)
        CriarMDConsultas();
    // Plan and date are read once and kept for the life of the window. If the service could not be
    // created they stay at 0 and an invalid date, and the date check below then stops the opening.
    plano_ = MDConsultas ? MDConsultas->ObterNUMPLC() : 0;
    data_ = MDConsultas ? MDConsultas->ObterDataDoSaldoInicial() : QDate();
    if (!data_.isValid())
        throw EErro(QStringLiteral("A data de fechamento dos saldos contábeis não está definida. Ir em Banco de Dados/Opções na "
                                   "guia de contabilidade para defini-la"));

    auto *l = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    lblLocalizar = new QPushButton(QStringLiteral("Localizar esta conta:"), this);
    lblLocalizar->setObjectName(QStringLiteral("lblLocalizar"));
    lblLocalizar->setFlat(true);
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaximumWidth(160);
    lblData = new QLabel(QStringLiteral("A  data dos saldos é ") + data_.toString(QStringLiteral("dd/MM/yyyy")), this);
    lblData->setObjectName(QStringLiteral("lblData"));
    // the account also picked by its description from the working plan's accounts
    cbxConta = new TDBEdicaoPesquisa(this);
    cbxConta->setObjectName(QStringLiteral("cbxConta"));
    // The combo yields the account code although the operator searches by description. Each
    // Selected entry holds a field, a width and a title separated by tabs.
    cbxConta->LookupField = QStringLiteral("a01_codcta");
    cbxConta->Selected = {QStringLiteral("a01_descta\t40\tDescrição"), QStringLiteral("a01_codcta\t18\tConta"),
                          QStringLiteral("Natureza\t10\tNatureza")};
    cbxConta->CanBeBlank = true;
    if (MDConsultas) {
        // This account list belongs to the shared MDConsultas, so it is opened only when it is not
        // already active, and this window does not close it afterwards.
        if (!MDConsultas->qryPlanoContas.isActive())
            MDConsultas->qryPlanoContas.open();
        cbxConta->DefinirLookupTable(&MDConsultas->qryPlanoContas);
    }
    cbxConta->Loaded();
    cbxConta->setCurrentIndex(-1);
    topo->addWidget(lblLocalizar);
    topo->addWidget(edtConta);
    topo->addWidget(cbxConta, 1);
    topo->addStretch();
    topo->addWidget(lblData);
    l->addLayout(topo);
    grdContas = new TGradeEdicao(this);
    grdContas->setObjectName(QStringLiteral("grdContas"));
    grdContas->setSelected({QStringLiteral("A01_CODCTA\t14\tConta"), QStringLiteral("A01_DESCTA\t40\tDescrição"),
                            QStringLiteral("Natureza\t9\tNatureza"), QStringLiteral("A01_SDOINI\t14\tSaldo Inicial")});
    l->addWidget(grdContas, 1);
    auto *botoes = new QHBoxLayout;
    btnBuscarTransferencias = new QPushButton(QStringLiteral("Buscar transferências de ") + data_.toString(QStringLiteral("dd/MM/yyyy")), this);
    btnBuscarTransferencias->setObjectName(QStringLiteral("btnBuscarTransferencias"));
    botoes->addWidget(btnBuscarTransferencias);
    botoes->addStretch();
    btnCentrosDeCustos = new QPushButton(QStringLiteral("&Centros de Custos"), this);
    btnCentrosDeCustos->setObjectName(QStringLiteral("btnCentrosDeCustos"));
    btnCadastro = new QPushButton(QStringLiteral("Cadastro"), this);
    btnCadastro->setObjectName(QStringLiteral("btnCadastro"));
    btnSCP = new QPushButton(QStringLiteral("SCP"), this);
    btnSCP->setObjectName(QStringLiteral("btnSCP"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnCentrosDeCustos, btnCadastro, btnSCP, btnFechar})
        botoes->addWidget(b);
    l->addLayout(botoes);
    resize(720, 460);

    connect(btnFechar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoPlanoSaldo::btnFecharClick"), [this] { btnFecharClick(); }));
    connect(btnBuscarTransferencias, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPlanoSaldo::btnBuscarTransferenciasClick"), [this] { btnBuscarTransferenciasClick(); }));
    connect(lblLocalizar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoPlanoSaldo::LocalizarConta"), [this] { LocalizarConta(); }));
    connect(edtConta, &QLineEdit::returnPressed, this, Protegido(this, QStringLiteral("TEdicaoPlanoSaldo::LocalizarConta"), [this] { LocalizarConta(); }));
    // activated comes only from a choice by the user, so the index set by code during construction
    // starts no search. The chosen code is copied to edtConta so that typing and picking go
    // through the same LocalizarConta.
    connect(cbxConta, &QComboBox::activated, this, Protegido(this, QStringLiteral("TEdicaoPlanoSaldo::LocalizarConta"), [this] {
                const QVariant codigo = cbxConta->Valor();
                // A blank choice leaves both the typed code and the grid position as they are.
                if (codigo.isNull())
                    return;
                edtConta->setText(codigo.toString().trimmed());
                LocalizarConta();
            }));
    // The numbers are positions in kTipos. tipo is captured with an initializer because a
    // structured binding cannot be captured by name before C++20.
    for (auto [botao, tipo] : {std::pair{btnCentrosDeCustos, 0}, std::pair{btnCadastro, 1}, std::pair{btnSCP, 2}})
        connect(botao, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoPlanoSaldo::AbrirDetalhe"), [this, tipo = tipo] { AbrirDetalhe(tipo); }));

    // The two columns are read by position below, so their order in the select matters. With no
    // parameter row, or a value other than S, the corresponding button is hidden; btnCadastro does
    // not depend on them.
    db::Dataset p;
    p.setConnection(&ModuloDados->EmpresaAdm);
    p.setLockType(db::LockType::ReadOnly);
    p.setSql(QStringLiteral("select UsarCentroDeCustoNaCtb, UsarSCPNaCtb from PEMPRESA"));
    p.open();
    btnCentrosDeCustos->setVisible(!p.isEmpty() && p.field(0).asString().trimmed() == u"S");
    btnSCP->setVisible(!p.isEmpty() && p.field(1).asString().trimmed() == u"S");

    qryContas.setConnection(&ModuloDados->Empresa);
    qryContas.setLockType(db::LockType::Optimistic);
    // Only rows with A01_TIPCTA equal to 'A' are listed. The plan number is an int, so it can be
    // placed straight in the text; a change of plan would need a new statement, not a parameter.
    qryContas.setSql(QStringLiteral("select NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_SDOINI from LCBA1 "
                                    "where A01_TIPCTA='A' and NUMPLC=%1 order by A01_CODCTA")
                         .arg(plano_));
    ModuloDados->LigarDataSet(qryContas);
    {
        // This column does not exist in LCBA1. It is declared before the open so that the grid
        // column of the same name finds it, and its text comes from the handler below.
        db::Field &natureza = qryContas.addField(QStringLiteral("Natureza"), db::FieldType::String, 8);
        natureza.setKind(db::FieldKind::Calculated);
    }
    // A01_NATCTA is trimmed first, so "C" followed by blanks still gives Credora. Every other
    // value, empty included, gives Devedora.
    qryContas.onCalcFields.set([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Natureza"))
            .setValue(d.fieldByName(QStringLiteral("A01_NATCTA")).asString().trimmed() == u"C" ? QStringLiteral("Credora")
                                                                                                : QStringLiteral("Devedora"));
    });
    // The field settings are made after each open, so they also hold when the list is reopened
    // after a fetch. Code and description become read-only, which leaves the balance as the stored
    // column the operator can change in this grid.
    qryContas.afterOpen.chain([this](db::Dataset &d) {
        for (const char *c : {"A01_CODCTA", "A01_DESCTA"})
            if (db::Field *f = d.findField(QString::fromLatin1(c)))
                f->setReadOnly(true);
        if (db::Field *f = d.findField(QStringLiteral("A01_CODCTA")))
            f->setEditMask(QString());
        if (db::Field *f = d.findField(QStringLiteral("A01_SDOINI")))
            f->setDisplayFormat(QStringLiteral(",0.00"));
        Q_UNUSED(this);
    });
    grdContas->setDataSource(&dtsContas);
    // Opened only now, with the calculated field and both handlers in place, so the first rows
    // already show their nature and limits.
    qryContas.open();
    // Asked once, at opening: the button appears only when there are transfers to fetch for this
    // plan and date.
    btnBuscarTransferencias->setVisible(HaTransferenciasABuscar(ModuloDados->Empresa, plano_, data_));
    InicializarCustomizacao();
}

// The child widgets are deleted here, while qryContas and dtsContas still exist. Left to the
// QWidget destructor, they would go after these members, and the grid would outlive the data
// source it is attached to.
TEdicaoPlanoSaldo::~TEdicaoPlanoSaldo()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TEdicaoPlanoSaldo::btnBuscarTransferenciasClick()
{
    TAmpulheta ampulheta;
    // The pending edit is dropped, not posted, because the list is about to be read again from the
    // database.
    if (SaldoEmEdicao(qryContas))
        qryContas.cancel();
    // The error is shown here instead of leaving the method, so the reopening below runs after a
    // failure too and the grid shows what the database really holds.
    try {
        BuscarTransferencias(ModuloDados->Empresa, plano_, data_);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    qryContas.close();
    qryContas.open();
    qryContas.first();
}

void TEdicaoPlanoSaldo::LocalizarConta()
{
    const QString codigo = edtConta->text().remove(u'.').trimmed();
    if (!codigo.isEmpty() && qryContas.locate(QStringLiteral("A01_CODCTA"), codigo)) {
        grdContas->setFocus();
        return;
    }
    ui::warning(windowTitle(), QStringLiteral("Conta não encontrada"));
}

void TEdicaoPlanoSaldo::AbrirDetalhe(int tipo)
{
    if (qryContas.isEmpty())
        return;
    // The balance being typed is written before the other window opens. If the post raises, the
    // detail is not created and the row stays in edition.
    if (SaldoEmEdicao(qryContas))
        qryContas.post();
    const QString codigo = qryContas.fieldByName(QStringLiteral("A01_CODCTA")).asString().trimmed();
    // The detail is a child of this window and could be destroyed during the modal loop. The
    // QPointer then becomes null and the delete below does nothing, instead of deleting twice.
    QPointer<TEdicaoSaldoDetalhe> janela = new TEdicaoSaldoDetalhe(this, tipo);
    // The code split by the plan's mask serves only the window title; the account used in the
    // query is read from the cursor, without separators.
    janela->Preparar(qryContas, plano_,
                     DividirCodigo(ObterNiveis(MDConsultas ? MDConsultas->ObterMascaraDoPlano() : QString()), codigo));
    ui::runModal(janela);
    delete janela.data();
}

// The post comes before the close: if it raises, FecharModal is not reached and the window stays
// open with the row still there.
void TEdicaoPlanoSaldo::btnFecharClick()
{
    TAmpulheta ampulheta;
    if (SaldoEmEdicao(qryContas))
        qryContas.post();
    FecharModal(this);
}

// Builds the grid, the two queries and the key editor for one kind, but opens nothing. tipo
// indexes kTipos directly, so it must be 0, 1 or 2.
TEdicaoSaldoDetalhe::TEdicaoSaldoDetalhe(QWidget *dono, int tipo) : TJanela(dono, false), tipo_(tipo)
{
    const TTipoDeDetalhe &t = kTipos[tipo];
    setObjectName(QString::fromLatin1(t.nome));
    setWindowTitle(QString::fromUtf8(t.titulo));
    auto *l = new QVBoxLayout(this);
    grdSaldos = new TGradeEdicao(this);
    grdSaldos->setObjectName(QStringLiteral("grdSaldos"));
    grdSaldos->setSelected({QString::fromUtf8(t.coluna) + QStringLiteral("\t10\t") + QString::fromUtf8(t.tituloDaColuna),
                            QStringLiteral("Descricao\t50\t") + QString::fromUtf8(t.tituloDoResultado), QStringLiteral("Saldo\t16\tSaldo")});
    l->addWidget(grdSaldos, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);
    resize(560, 360);
    connect(btnFechar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoSaldoDetalhe::btnFecharClick"), [this] { btnFecharClick(); }));

    qryLookup.setConnection(t.geral ? &ModuloDados->Geral : &ModuloDados->Empresa);
    qryLookup.setLockType(db::LockType::ReadOnly);
    qryLookup.setSql(QString::fromUtf8(t.consulta));
    qrySaldos.setConnection(&ModuloDados->Empresa);
    qrySaldos.setLockType(db::LockType::Optimistic);
    // A table name cannot be an SQL parameter, so it is placed in the text and comes only from
    // kTipos. Account and plan are parameters filled by Preparar.
    qrySaldos.setSql(QStringList{QStringLiteral("select * from %1").arg(QString::fromLatin1(t.tabela)), QStringLiteral("where Conta=:CONTA"),
                                 QStringLiteral("and NUMPLC=:NUMPLC")});
    ModuloDados->LigarDataSet(qrySaldos);
    // The description is looked up, not stored. For kind 0 the value of "Centro de custo" is
    // searched in CONTACC of qryLookup and A09_DESCST of that row is shown.
    db::Field &descricao = qrySaldos.addField(QStringLiteral("Descricao"), db::FieldType::String, 100);
    descricao.setKind(db::FieldKind::Lookup);
    descricao.keyFields = QString::fromUtf8(t.coluna);
    descricao.lookupDataset = &qryLookup;
    descricao.lookupKeyFields = QString::fromLatin1(t.chave);
    descricao.lookupResultField = QString::fromLatin1(t.resultado);
    // the operator types only the key and the balance
    qrySaldos.afterOpen.chain([](db::Dataset &d) {
        // Neither column is in the grid, so the operator cannot fill them. They stop being
        // required, and beforePost supplies the values.
        for (const char *c : {"Conta", "NUMPLC"})
            if (db::Field *f = d.findField(QString::fromLatin1(c)))
                f->setRequired(false);
    });
    // Only blank values are filled, so existing rows keep their own. conta_ and plano_ are read at
    // the moment of the post, which is why the handler can be set before Preparar knows them.
    qrySaldos.beforePost.set([this](db::Dataset &d) {
        if (d.fieldByName(QStringLiteral("Conta")).asString().trimmed().isEmpty())
            d.fieldByName(QStringLiteral("Conta")).setValue(conta_);
        if (d.fieldByName(QStringLiteral("NUMPLC")).isNull())
            d.fieldByName(QStringLiteral("NUMPLC")).setValue(plano_);
    });
    // the key is typed, or picked by its name from the lookup, in the grid's cell
    const QString sufixo = tipo == 0 ? QStringLiteral("CONTACC") : tipo == 1 ? QStringLiteral("Cadastro") : QStringLiteral("SCP");
    cbxChave = new TDBEdicaoPesquisa(this);
    cbxChave->setObjectName(QStringLiteral("cbx") + sufixo);
    cbxChave->hide();
    // The combo and edtChave are bound to the same source and column, so a code typed in one and a
    // name picked in the other change the same value.
    cbxChave->DefinirDataSource(&dtsSaldos);
    cbxChave->DefinirDataField(QString::fromUtf8(t.coluna));
    cbxChave->LookupField = QString::fromLatin1(t.chave);
    cbxChave->Selected = {QString::fromLatin1(t.resultado) + QStringLiteral("\t40\t") + QString::fromUtf8(t.tituloDoResultado),
                          QString::fromLatin1(t.chave) + QStringLiteral("\t10\t") + QString::fromUtf8(t.tituloDaColuna)};
    cbxChave->CanBeBlank = true;
    if (tipo == 2) {
        cbxChave->MenuLookup = QStringLiteral("imcSCPConsulta");
        cbxChave->MenuInsert = QStringLiteral("imcSCPEdicao");
    }
    edtChave = new TDBEdicao(this, QStringLiteral("edt") + sufixo, &dtsSaldos, QString::fromUtf8(t.coluna));
    edtChave->hide();
    edtChave->DefinirLinkCombo(cbxChave);
    // The editor is named in this text, so it must match the object name given to edtChave. For
    // kind 0 the entry reads "Centro de custo;CustomEdit;edtCONTACC;F".
    grdSaldos->setControlType({QString::fromUtf8(t.coluna) + QStringLiteral(";CustomEdit;edt") + sufixo + QStringLiteral(";F")});
    grdSaldos->setDataSource(&dtsSaldos);
}

// Grid, edit and combo refer to dtsSaldos and qryLookup, so they must go before these members do.
TEdicaoSaldoDetalhe::~TEdicaoSaldoDetalhe()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Copies what it needs from the current row of contas and keeps no reference to it. The account is
// appended to the existing title, so the method is meant for one call per window.
void TEdicaoSaldoDetalhe::Preparar(db::Dataset &contas, int plano, const QString &codigoFormatado)
{
    conta_ = contas.fieldByName(QStringLiteral("A01_CODCTA")).asString().trimmed();
    plano_ = plano;
    setWindowTitle(windowTitle() + u' ' + codigoFormatado.trimmed() + QStringLiteral(" - ") +
                   contas.fieldByName(QStringLiteral("A01_DESCTA")).asString().trimmed());
    // The lookup is opened before the balances, so the descriptions can be resolved as soon as the
    // first rows arrive.
    qryLookup.open();
    cbxChave->DefinirLookupTable(&qryLookup);
    qrySaldos.close();
    // The type is given explicitly: an account such as "1101001" looks like a number but must be
    // compared as text.
    qrySaldos.paramByName(QStringLiteral("CONTA")).setType(db::FieldType::String);
    qrySaldos.paramByName(QStringLiteral("CONTA")).setValue(conta_);
    qrySaldos.paramByName(QStringLiteral("NUMPLC")).setType(db::FieldType::Integer);
    qrySaldos.paramByName(QStringLiteral("NUMPLC")).setValue(plano_);
    qrySaldos.open();
}

void TEdicaoSaldoDetalhe::btnFecharClick()
{
    TAmpulheta ampulheta;
    // a row still being typed is written too: closing loses nothing
    if (SaldoEmEdicao(qrySaldos))
        qrySaldos.post();
    FecharModal(this);
}

void AbrirEdicaoPlanoSaldo(std::unique_ptr<TSolicitante> solicitante)
{
    TEdicaoPlanoSaldo *janela = nullptr;
    // The connection and date errors of the constructor are shown as messages and nothing is
    // opened. Exceptions other than EErro go on to the caller.
    try {
        janela = new TEdicaoPlanoSaldo(ui::mainWindow(), std::move(solicitante));
    } catch (const EErro &e) {
        MostrarExcecaoPadrao(e);
        return;
    }
    QPointer<TEdicaoPlanoSaldo> guarda = janela;
    ui::runModal(janela);
    delete guarda.data();
}
