/*
 * Searches DIARIO for outgoing entries without a cheque, lets the user select two or more, and
 * stamps them with one shared NUMCHQ. TAgrupamento fills its list from PesquisarAgrupaveis and
 * passes the selected entry numbers, as text, to TGerarAgrupamento, which takes its starting
 * values from ProporAgrupamento and writes through GerarAgrupamento. The rows on screen may be
 * stale by then, so the writing step checks each entry again inside its transaction. The flags
 * pesquisado_ and invalida_ say whether the list holds usable results, and AtualizarControles
 * derives the state of the buttons from them.
 */
#include "banking/cheques/Agrupamento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "banking/cheques/ContaEDocumentoDoCheque.h"
#include "banking/movimento/MovimentoBancario.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace banking {

namespace {

// Goes through the global ModuloDados without testing it, so it must exist before a search, a
// proposal or a grouping starts.
db::Connection &Empresa() { return ModuloDados->Empresa; }

QString Numero(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// NUMDOC counts as empty when null, zero-length or only spaces, in line with the forms the
// search's SQL accepts; without the trim a space-padded column would look like a cheque already
// issued.
bool SemCheque(const QVariant &numdoc) { return numdoc.isNull() || numdoc.toString().trimmed().isEmpty(); }

// A missing D_C counts as outgoing, as the search's coalesce does. Trimming and upper-casing let '
// d ' pass as 'D', while 'C' gives false and makes GerarAgrupamento refuse the entry.
bool Saida(const QVariant &dc)
{
    const QString d = dc.toString().trimmed().toUpper();
    return d.isEmpty() || d == u"D" || d == u"S";
}

} // namespace

// Builds the SQL text and then sets its parameters under the same conditions, so a date clause and
// its parameter must be changed together. A valid `dia` wins and both range ends are ignored; with
// no valid date at all, the account and document are searched over all days.
std::vector<TLancamentoAgrupavel> PesquisarAgrupaveis(int conta, const QString &documento, const QDate &dia, const QDate &de,
                                                      const QDate &ate, bool *cortado)
{
    // The coalesce on NUMCHQ makes null equal to 0, both meaning not grouped yet; a bare NUMCHQ =
    // 0 would drop the null ones.
    QString sql = QStringLiteral(
        "select NUMLAN, DATALAN, VALOR, FAVORECIDO, HISTORICO from DIARIO\n"
        "where (NUMDOC is null or NUMDOC = '       ' or NUMDOC = '') and coalesce(NUMCHQ, 0) = 0\n"
        "  and coalesce(D_C, '') in ('', 'D', 'S') and TICADO in ('N', 'P')\n"
        "  and CODCONTA = :CODCONTA and CODDOC = :CODDOC\n");
    // Counts whole days, so the time in DATALAN does not matter: 12/03 at 15:30 against 12/03 at
    // 00:00 gives 0 and the entry is kept.
    if (dia.isValid())
        sql += QStringLiteral("  and datediff(day, DATALAN, :DATADIA) = 0\n");
    // The difference runs from DATALAN to the limit, so the start asks for zero or less: with
    // DATAINI 10/03, an entry of 12/03 gives -2 and stays, one of 09/03 gives 1 and is left out.
    if (!dia.isValid() && de.isValid())
        sql += QStringLiteral("  and datediff(day, DATALAN, :DATAINI) <= 0\n");
    // The last day is included: with DATAFIN 15/03, an entry of 15/03 at any hour gives 0 and
    // stays, one of 16/03 gives -1 and is left out.
    if (!dia.isValid() && ate.isValid())
        sql += QStringLiteral("  and datediff(day, DATALAN, :DATAFIN) >= 0\n");
    // The order also decides what survives the limit: the rows kept are those with the lowest
    // entry numbers.
    sql += QStringLiteral("order by NUMLAN");
    db::Dataset q(QStringLiteral("qryAgrupaveis"));
    q.setConnection(&Empresa());
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    q.paramByName(QStringLiteral("CODCONTA")).setValue(conta);
    q.paramByName(QStringLiteral("CODDOC")).setValue(documento);
    if (dia.isValid())
        q.paramByName(QStringLiteral("DATADIA")).setValue(QDateTime(dia, QTime(0, 0)));
    if (!dia.isValid() && de.isValid())
        q.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(de, QTime(0, 0)));
    if (!dia.isValid() && ate.isValid())
        q.paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(ate, QTime(0, 0)));
    q.open();
    std::vector<TLancamentoAgrupavel> r;
    if (cortado)
        *cortado = false;
    for (; !q.eof(); q.next()) {
        // Tested before the row is added, so only a further row can trigger it: with exactly 1000
        // rows the loop ends at eof and `cortado` stays false, while row 1001 sets it and is not
        // added.
        if (int(r.size()) == LimiteDoAgrupamento) {
            if (cortado)
                *cortado = true;
            break;
        }
        // Read by position: the columns of the select and the members of TLancamentoAgrupavel must
        // keep the same order.
        r.push_back({q.field(0).asInteger(), q.field(1).asDateTime(), q.field(2).asFloat(), q.field(3).asString().trimmed(),
                     q.field(4).asString().trimmed()});
    }
    return r;
}

// Reads each entry again by its number instead of taking the amounts from the list, so changes
// made since the search show in the proposal. With nothing found the total stays 0, the date
// invalid and the payee empty.
TPropostaDeAgrupamento ProporAgrupamento(const QStringList &numlans)
{
    TPropostaDeAgrupamento p;
    db::Dataset q(QStringLiteral("Diario"));
    q.setConnection(&Empresa());
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select d.VALOR, d.DATALAN, c.NOMEBANCO from DIARIO d left join CONTA c on c.CODCONTA = d.CODCONTA where d.NUMLAN = :NUMLAN"));
    for (const QString &n : numlans) {
        q.close();
        q.paramByName(QStringLiteral("NUMLAN")).setValue(n.toInt());
        q.open();
        // An entry gone since the search adds nothing to the total and does not count as the first
        // one.
        if (q.isEmpty())
            continue;
        p.Valor += q.field(0).asFloat();
        const QDate data = q.field(1).asDateTime().date();
        // An invalid p.Data means no date was taken yet, so the first row's is accepted; entries
        // of 05/03, 12/03 and 08/03 propose 12/03.
        if (!p.Data.isValid() || data > p.Data)
            p.Data = data;
        // The comparison uses the count before the increment, so the first row found alone sets
        // the payee. The left join keeps an entry whose account has no CONTA row, and the payee is
        // then empty.
        if (p.Encontrados++ == 0)
            p.Favorecido = q.field(2).asString().trimmed();
    }
    return p;
}

TResultadoDoAgrupamento GerarAgrupamento(const QStringList &numlans, const QDate &data, const QString &favorecido,
                                         const std::function<bool()> &cancelado)
{
    return GerarAgrupamento(Empresa(), numlans, data, favorecido, cancelado);
}

// Reserves the number, then checks and updates entry by entry; nothing lasts until the commit
// after the loop. A throw or an early return leaves the transaction uncommitted, which drops the
// entries updated so far. The numbers should not repeat: a second occurrence reads the NUMCHQ just
// written and is refused as already grouped.
TResultadoDoAgrupamento GerarAgrupamento(db::Connection &conexao, const QStringList &numlans, const QDate &data, const QString &favorecido,
                                         const std::function<bool()> &cancelado)
{
    db::TransactionGuard transacao(conexao);
    // the number is taken from a counter moved inside this transaction: two desks grouping at
    // once wait for each other and never share one
    db::Dataset numero(QStringLiteral("qryMaxNumchq"));
    numero.setConnection(&conexao);
    numero.setProcedureName(QStringLiteral("PrxNumAgrupamentoCheque"));
    numero.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
    numero.execProc();
    TResultadoDoAgrupamento r;
    // Must not be 0: Gerar takes 0 for a run that wrote nothing, and the search treats NUMCHQ 0 as
    // not grouped.
    r.Numero = numero.paramByName(QStringLiteral("NUMERO")).value().toInt();
    db::Dataset membro(QStringLiteral("Diario"));
    membro.setConnection(&conexao);
    membro.setSql(QStringLiteral("select NUMLAN, NUMCHQ, TICADO, NUMDOC, D_C, CODCONTA, CODDOC from DIARIO where NUMLAN = :NUMLAN"));
    db::Dataset grava(QStringLiteral("updDiario"));
    grava.setConnection(&conexao);
    // The where clause repeats the grouped and reconciled checks, so an entry changed between its
    // select and this update matches no row instead of being overwritten. Setting TICADO also
    // turns a 'P' entry back to 'N'.
    grava.setSql(QStringLiteral("update DIARIO set NUMCHQ = :NUMCHQ, FAVORECIDO = :FAVORECIDO, DATALAN = :DATALAN, TICADO = 'N'\n"
                                "where NUMLAN = :NUMLAN and coalesce(NUMCHQ, 0) = 0 and coalesce(TICADO, 'N') <> 'S'"));
    QString conta, documento;
    bool primeiro = true;
    for (const QString &n : numlans) {
        // Asked before each entry, so a long list can be stopped midway; the empty result carries
        // Numero 0.
        if (cancelado && cancelado())
            return {};
        membro.close();
        membro.paramByName(QStringLiteral("NUMLAN")).setValue(n.toInt());
        membro.open();
        if (membro.isEmpty())
            continue;
        if (membro.field(1).asInteger() != 0)
            throw EErro(QStringLiteral("Pelo menos um dos lançamentos selecionados já está agrupado"));
        if (EhLancamentoTicado(membro.field(2).asString()))
            throw EErro(QStringLiteral("Lançamento número %1 já está conciliado").arg(n));
        // Separate from the NUMCHQ check above: that column holds the grouping number and NUMDOC
        // the cheque's, so an entry that was never grouped can still be refused here.
        if (!SemCheque(membro.field(3).value()))
            throw EErro(QStringLiteral("Lançamento número %1 já tem o cheque %2 emitido").arg(n, membro.field(3).asString().trimmed()));
        if (!Saida(membro.field(4).value()))
            throw EErro(QStringLiteral("Lançamento número %1 não é uma saída e não pode ser agrupado").arg(n));
        // The first entry found, not necessarily the first in the list, sets the account and
        // document the others must share, since a skipped one leaves `primeiro` true. Both sides
        // are normalised, so 'ch ' and 'CH' are the same document.
        if (primeiro) {
            conta = membro.field(5).asString().trimmed();
            documento = membro.field(6).asString().trimmed().toUpper();
            primeiro = false;
        } else if (membro.field(5).asString().trimmed() != conta || membro.field(6).asString().trimmed().toUpper() != documento) {
            throw EErro(QStringLiteral("Lançamento número %1 é de outra conta ou documento e não pode ser agrupado").arg(n));
        }
        grava.paramByName(QStringLiteral("NUMCHQ")).setValue(r.Numero);
        grava.paramByName(QStringLiteral("FAVORECIDO")).setValue(favorecido);
        grava.paramByName(QStringLiteral("DATALAN")).setValue(QDateTime(data, QTime(0, 0)));
        grava.paramByName(QStringLiteral("NUMLAN")).setValue(n.toInt());
        grava.execSQL();
        // Zero rows means the entry was grouped or reconciled after the select above; throwing
        // gives up the whole group rather than leaving it partial.
        if (grava.rowsAffected() != 1)
            throw EErro(QStringLiteral("Pelo menos um dos lançamentos selecionados já está agrupado"));
        ++r.Agrupados;
    }
    transacao.commit();
    return r;
}

} // namespace banking

namespace {

// Sorted by the column's value: the dates and amounts as such, the entry number as a number.
class ItemDoLancamento : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The shown text would sort wrongly: as text, 02/03/2024 comes before 15/01/2024 and 1.000,00
    // before 200,00. An item outside a tree has no sort column and compares by column 0.
    bool operator<(const QTreeWidgetItem &outro) const override
    {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        switch (c) {
        case 1:
            return QDate::fromString(text(1), QStringLiteral("dd/MM/yyyy")) < QDate::fromString(outro.text(1), QStringLiteral("dd/MM/yyyy"));
        case 2:
            return data(2, Qt::UserRole).toDouble() < outro.data(2, Qt::UserRole).toDouble();
        case 4:
            return text(4).toLongLong() < outro.text(4).toLongLong();
        default:
            return QString::localeAwareCompare(text(c).toLower(), outro.text(c).toLower()) < 0;
        }
    }
};

// Gives QDateEdit an empty state it lacks: the minimum date, 01/01/1900, stands for no date and is
// displayed as the special value text. That text is a space because an empty string would turn the
// feature off. An invalid `data` starts the box blank.
QDateEdit *Data(QWidget *dono, const char *nome, const QDate &data)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(data.isValid() ? data : d->minimumDate());
    return d;
}

// Turns the blank state of Data back into an invalid QDate, so callers need only isValid(). A
// typed 01/01/1900 cannot be told from blank and also counts as no date.
QDate DataDe(const QDateEdit *d) { return d->date() == d->minimumDate() ? QDate() : d->date(); }

} // namespace

// Asks for the proposal before building the boxes, so constructing the dialog already queries the
// database and can throw. Nothing is written here: OK only closes the dialog, and the caller then
// calls Gerar.
TGerarAgrupamento::TGerarAgrupamento(QWidget *dono, const QStringList &numlans) : QDialog(dono), numlans_(numlans)
{
    setObjectName(QStringLiteral("GerarAgrupamento"));
    setWindowTitle(QStringLiteral("Gerar agrupamento"));
    setModal(true);
    const banking::TPropostaDeAgrupamento p = banking::ProporAgrupamento(numlans);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtValor = new QLineEdit(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(p.Valor, 'f', 2), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setReadOnly(true);
    edtDatalan = Data(this, "edtDatalan", p.Data);
    edtFavorecido = new QLineEdit(p.Favorecido, this);
    edtFavorecido->setObjectName(QStringLiteral("edtFavorecido"));
    edtFavorecido->setMaxLength(60);
    form->addRow(QStringLiteral("Valor Total"), edtValor);
    form->addRow(QStringLiteral("Data:"), edtDatalan);
    form->addRow(QStringLiteral("Favorecido"), edtFavorecido);
    layout->addLayout(form);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps OK disabled while the date is blank; GerarAgrupamento relies on this, since it writes
    // the date into the entries as given.
    connect(edtDatalan, &QDateEdit::dateChanged, this, [this] { btnOK->setEnabled(DataDe(edtDatalan).isValid()); });
    // dateChanged reports later changes only, so the starting state is set by hand; a proposal
    // without a date starts with OK disabled.
    btnOK->setEnabled(DataDe(edtDatalan).isValid());
    edtDatalan->setFocus();
}

// Meant to run after the dialog was accepted. Standard exceptions from the grouping are caught and
// shown here, so the caller sees just false and can keep its list as it was.
bool TGerarAgrupamento::Gerar()
{
    try {
        // Declared inside the try block so that it is destroyed before either message box opens.
        TAmpulheta ampulheta;
        resultado_ = banking::GerarAgrupamento(numlans_, DataDe(edtDatalan), edtFavorecido->text().trimmed());
    } catch (const std::exception &e) {
        MensagemErro(QString::fromUtf8(e.what()));
        return false;
    }
    if (resultado_.Numero == 0)
        return false;
    MensagemInformacao(QStringLiteral("Agrupamento concluído\n%1 lctos agrupados como nº %2").arg(resultado_.Agrupados).arg(resultado_.Numero));
    return true;
}

// Starts with no search done, and invalida_ being true keeps the list disabled. The slots are
// connected after the controls exist, because AtualizarControles touches nearly all of them; it
// then runs once to set the first state.
TAgrupamento::TAgrupamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("Agrupamento"));
    setWindowTitle(QString::fromUtf8("Agrupamento de contas: Seleção"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    const banking::TCamposContaEDocumento campos = banking::MontarContaEDocumento(this, grade);
    EdtCodConta = campos.CodConta;
    EdtNomebanco = campos.Nomebanco;
    EdtCodDoc = campos.CodDoc;
    EdtDescDoc = campos.DescDoc;
    layout->addLayout(grade);
    auto *lancamentos = new QGroupBox(QString::fromUtf8("Lançamentos"), this);
    auto *ll = new QHBoxLayout(lancamentos);
    rdbHoje = new QRadioButton(QStringLiteral("De hoje"), lancamentos);
    rdbDia = new QRadioButton(QStringLiteral("Do dia:"), lancamentos);
    rdbPeriodo = new QRadioButton(QStringLiteral("Entre:"), lancamentos);
    EdtDataDia = Data(lancamentos, "EdtDataDia", {});
    EdtDataIni = Data(lancamentos, "EdtDataIni", {});
    EdtDataFin = Data(lancamentos, "EdtDataFin", {});
    rdbHoje->setChecked(true);
    ll->addWidget(rdbHoje);
    ll->addWidget(rdbDia);
    ll->addWidget(EdtDataDia);
    ll->addWidget(rdbPeriodo);
    ll->addWidget(EdtDataIni);
    ll->addWidget(new QLabel(QStringLiteral("e"), lancamentos));
    ll->addWidget(EdtDataFin);
    layout->addWidget(lancamentos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    BtnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    BtnPesquisar->setDefault(true);
    BtnAgrupar = new QPushButton(QStringLiteral("Agrupar..."), this);
    BtnAgrupar->setObjectName(QStringLiteral("BtnAgrupar"));
    botoes->addWidget(BtnPesquisar);
    botoes->addWidget(BtnAgrupar);
    layout->addLayout(botoes);
    LstDocs = new QTreeWidget(this);
    LstDocs->setObjectName(QStringLiteral("LstDocs"));
    LstDocs->setRootIsDecorated(false);
    LstDocs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LstDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstDocs->setHeaderLabels({QString::fromUtf8("Histórico"), QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Favorecido"),
                              QString::fromUtf8("Número")});
    LstDocs->header()->setSectionsClickable(true);
    LstDocs->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *tudo = new QAction(QStringLiteral("&Selecionar Tudo"), LstDocs);
    tudo->setObjectName(QStringLiteral("ppmSelecionarTudo"));
    auto *separador = new QAction(LstDocs);
    separador->setSeparator(true);
    auto *agrupar = new QAction(QStringLiteral("&Agrupar..."), LstDocs);
    // AtualizarControles finds the action by this name among the children of LstDocs, so changing
    // the name or the parent would leave the menu item out of step with the button.
    agrupar->setObjectName(QStringLiteral("ppmAgrupar"));
    LstDocs->addActions({tudo, separador, agrupar});
    layout->addWidget(LstDocs, 1);
    auto *status = new QHBoxLayout;
    Painel0 = new QLabel(this);
    Painel0->setObjectName(QStringLiteral("Painel0"));
    Painel1 = new QLabel(this);
    Painel1->setObjectName(QStringLiteral("Painel1"));
    status->addWidget(Painel0, 1);
    status->addWidget(Painel1, 1);
    layout->addLayout(status);
    resize(760, 460);

    // Wraps the handlers that reach the database, so that an exception is handed to Protegido with
    // the handler's name instead of escaping from a Qt slot.
    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(BtnPesquisar, &QPushButton::clicked, this, protegido("TAgrupamento::BtnPesquisarClick", [this] { BtnPesquisarClick(); }));
    connect(BtnAgrupar, &QPushButton::clicked, this, protegido("TAgrupamento::BtnAgruparClick", [this] { BtnAgruparClick(); }));
    connect(agrupar, &QAction::triggered, this, protegido("TAgrupamento::ppmAgruparClick", [this] { BtnAgruparClick(); }));
    connect(tudo, &QAction::triggered, this, [this] {
        LstDocs->selectAll();
        AtualizarControles();
    });
    // Sorting happens on a header click alone, always ascending. Automatic sorting stays off, so
    // the rows of a new search keep the order of the query.
    connect(LstDocs->header(), &QHeaderView::sectionClicked, this, [this](int coluna) { LstDocs->sortItems(coluna, Qt::AscendingOrder); });
    connect(LstDocs, &QTreeWidget::itemSelectionChanged, this, [this] { AtualizarControles(); });
    // textEdited reports typing but not setText, so the upper-casing in DocumentoMudou does not
    // trigger itself again.
    connect(EdtCodConta, &QLineEdit::textEdited, this, protegido("TAgrupamento::EdtCodContaChange", [this] { ContaMudou(); }));
    connect(EdtCodDoc, &QLineEdit::textEdited, this, protegido("TAgrupamento::EdtCodDocChange", [this] { DocumentoMudou(); }));
    for (QRadioButton *r : {rdbHoje, rdbDia, rdbPeriodo})
        connect(r, &QRadioButton::toggled, this, [this] { AtualizarControles(); });
    for (QDateEdit *d : {EdtDataDia, EdtDataIni, EdtDataFin})
        connect(d, &QDateEdit::dateChanged, this, [this] { AtualizarControles(); });
    Q_UNUSED(hoje);
    AtualizarControles();
    EdtCodConta->setFocus();
    InicializarCustomizacao();
}

// Drops the results once the account or document is edited, so that entries found for the old
// values cannot be grouped while the boxes show new ones. Further keystrokes find invalida_
// already true and leave the list alone.
void TAgrupamento::Invalidar()
{
    if (!invalida_) {
        LstDocs->clear();
        Painel0->clear();
    }
    invalida_ = true;
}

void TAgrupamento::ContaMudou()
{
    // The name found doubles as the validity test: AtualizarControles allows a search only while
    // it is not empty, so it must be set before that call.
    EdtNomebanco->setText(banking::NomeDoBancoDaConta(EdtCodConta->text()));
    Invalidar();
    AtualizarControles();
}

void TAgrupamento::DocumentoMudou()
{
    // Replaced only when it differs, because setText moves the cursor to the end even if the text
    // stays the same.
    if (EdtCodDoc->text() != EdtCodDoc->text().toUpper())
        EdtCodDoc->setText(EdtCodDoc->text().toUpper());
    EdtDescDoc->setText(banking::DescricaoDoDocumentoDeCheque(EdtCodDoc->text()));
    Invalidar();
    AtualizarControles();
}

// Works everything out from the current boxes, selection and flags, so handlers call it last,
// after changing what it reads.
void TAgrupamento::AtualizarControles()
{
    bool pesquisar = !EdtNomebanco->text().isEmpty() && !EdtDescDoc->text().isEmpty();
    if (pesquisar && rdbDia->isChecked())
        pesquisar = DataDe(EdtDataDia).isValid();
    // Either end of the period may stay blank and is then unlimited. The order is checked when
    // both are given, and equal dates pass: 10/03 to 10/03 searches one day.
    if (pesquisar && rdbPeriodo->isChecked() && DataDe(EdtDataIni).isValid() && DataDe(EdtDataFin).isValid())
        pesquisar = DataDe(EdtDataIni) <= DataDe(EdtDataFin);
    BtnPesquisar->setEnabled(pesquisar);
    EdtDataDia->setEnabled(rdbDia->isChecked());
    EdtDataIni->setEnabled(rdbPeriodo->isChecked());
    EdtDataFin->setEnabled(rdbPeriodo->isChecked());
    bool agrupar = false;
    // Covers a window not searched yet, a search that failed or found nothing, results dropped by
    // an edit, and a list emptied by grouping. pesquisado_ stays true from the first completed
    // search on, which tells the first case from the later ones.
    if (invalida_ || !pesquisado_) {
        banking::MostrarListaSemDocumentos(LstDocs, pesquisado_);
        LstDocs->setEnabled(false);
        Painel1->clear();
    } else {
        LstDocs->setEnabled(true);
        double total = 0;
        const QList<QTreeWidgetItem *> selecionados = LstDocs->selectedItems();
        for (QTreeWidgetItem *i : selecionados)
            total += i->data(2, Qt::UserRole).toDouble();
        if (selecionados.isEmpty())
            Painel1->clear();
        else
            Painel1->setText(QStringLiteral("O Valor selecionado é  ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2));
        // A group needs at least two entries; BtnAgruparClick repeats the test for itself.
        agrupar = selecionados.size() >= 2;
    }
    BtnAgrupar->setEnabled(agrupar);
    if (QAction *a = LstDocs->findChild<QAction *>(QStringLiteral("ppmAgrupar")))
        a->setEnabled(agrupar);
}

// Turns the radio choice into the three dates PesquisarAgrupaveis expects. The options not chosen
// pass invalid dates, so what is still typed in their disabled boxes has no effect. "De hoje"
// takes the server's date, not the workstation's.
void TAgrupamento::BtnPesquisarClick()
{
    TAmpulheta ampulheta;
    const QDate dia = rdbHoje->isChecked() ? ModuloDados->ObterDataServidor() : rdbDia->isChecked() ? DataDe(EdtDataDia) : QDate();
    const QDate de = rdbPeriodo->isChecked() ? DataDe(EdtDataIni) : QDate();
    const QDate ate = rdbPeriodo->isChecked() ? DataDe(EdtDataFin) : QDate();
    LstDocs->clear();
    // Set before the query so that a failure leaves the list marked unusable; it becomes false
    // again only when rows were found.
    invalida_ = true;
    bool cortado = false;
    std::vector<banking::TLancamentoAgrupavel> linhas;
    try {
        linhas = banking::PesquisarAgrupaveis(EdtCodConta->text().trimmed().toInt(), EdtCodDoc->text().trimmed().toUpper(), dia, de, ate, &cortado);
    } catch (...) {
        // The window is brought up to date before the rethrow, since the rest of the method is
        // skipped and the error goes on to the wrapper set in the constructor.
        Painel0->setText(QString::fromUtf8("Ocorreu erro na última pesquisa"));
        AtualizarControles();
        throw;
    }
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const banking::TLancamentoAgrupavel &l : linhas) {
        // Giving LstDocs as the parent adds the item to the list, which then owns it. Column 4
        // holds the plain digits of Numlan, without separators, because BtnAgruparClick sends that
        // text on to be read with toInt().
        auto *i = new ItemDoLancamento(LstDocs, QStringList{l.Historico, l.Data.date().toString(QStringLiteral("dd/MM/yyyy")), br.toString(l.Valor, 'f', 2),
                                                l.Favorecido, QString::number(l.Numlan)});
        i->setData(2, Qt::UserRole, l.Valor);
        i->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        i->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    pesquisado_ = true;
    if (linhas.empty()) {
        // invalida_ stays true here, so a search without results shows the disabled list although
        // pesquisado_ is now true.
        Painel0->setText(QStringLiteral("Nenhum documento foi encontrado"));
    } else {
        invalida_ = false;
        if (cortado) {
            MensagemAdvertencia(QStringLiteral("Apenas os primeiros %1 documentos serão listados").arg(banking::LimiteDoAgrupamento));
            Painel0->setText(QStringLiteral("Mais de %1 documentos foram encontrados, apenas %1 estão listados").arg(banking::LimiteDoAgrupamento));
        } else if (linhas.size() == 1) {
            Painel0->setText(QStringLiteral("Apenas um documento foi encontrado"));
        } else {
            Painel0->setText(QStringLiteral("%1 documentos foram encontrados").arg(linhas.size()));
        }
    }
    Painel1->clear();
    AtualizarControles();
}

// Walks the rows from top to bottom, so the numbers go out in display order, and after a sort the
// topmost selected entry still found supplies the proposed payee. The items are kept alongside to
// be removed if the grouping succeeds.
void TAgrupamento::BtnAgruparClick()
{
    QStringList numlans;
    QList<QTreeWidgetItem *> selecionados;
    for (int i = 0; i < LstDocs->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = LstDocs->topLevelItem(i); item->isSelected()) {
            numlans << item->text(4);
            selecionados << item;
        }
    if (numlans.size() < 2)
        return;
    TGerarAgrupamento dialogo(this, numlans);
    const bool ok = Dialogo ? Dialogo(dialogo) : dialogo.exec() == QDialog::Accepted;
    if (ok && dialogo.Gerar()) {
        // Deleting a QTreeWidgetItem takes it out of its tree, so the grouped rows go without a
        // new search and the count below covers just what is left. After a cancel or a failure the
        // rows and the selection stay.
        qDeleteAll(selecionados);
        const int restantes = LstDocs->topLevelItemCount();
        if (restantes > 0) {
            Painel0->setText(QStringLiteral("Restaram %1 documentos ").arg(restantes));
        } else {
            // An emptied list is treated like one without results, so AtualizarControles disables
            // it.
            invalida_ = true;
            Painel0->clear();
        }
    }
    AtualizarControles();
}

void AbrirAgrupamento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TAgrupamento(ui::mainWindow(), std::move(solicitante)));
}
