/*
 * Reconciles an account: lists its pending entries up to a date, lets the operator tick them, and
 * confirms the ticked ones once the reconciled balance meets the typed one. A tick is stored at
 * once as 'P' and its removal as 'N'; confirming turns the ticked lines into 'S' in one
 * transaction. The search fills linhas_, and each tree item carries its index there. conciliado_
 * is the running balance, while carregando_, vazia_ and pesquisado_ tell whether item changes and
 * buttons count. Each write first checks that the mark is still the one the search read.
 */
#include "banking/movimento/ConciliarSaldo.h"
#include "banking/cheques/ConsultaAgrupamento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "banking/movimento/CalcularSaldos.h"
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
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace banking {

namespace {

db::Connection &Empresa() { return ModuloDados->Empresa; }

// The marks that keep an entry in the list; 'P' is among them, so provisional ticks reappear in a
// later search, while 'S' drops out. Null is tested apart because SQL's "in" does not match it.
const char *const kPendente = "(TICADO is null or TICADO in ('', ' ', 'F', 'N', 'P'))";

} // namespace

bool DiferencaPermiteConciliar(double aConciliar, double conciliado)
{
    // Sums of doubles are seldom exact: 0.1 + 0.2 misses 0.3 by about 5.6e-17, so a test for
    // equality could refuse balances that agree to the cent. A difference equal to the tolerance
    // is refused.
    return std::abs(aConciliar - conciliado) < ToleranciaDaConciliacao;
}

// The leading :: is required: without it the name would resolve to this member, which takes no
// arguments.
double TLinhaDeConciliacao::ValorComSinal() const { return ::ValorComSinal(DC, Valor); }

bool AlterarDataNaConciliacao()
{
    db::Dataset q;
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select ALTDATLAN from PARFN"));
    q.open();
    // An empty table or a value other than "S", spaces and case aside, means the entry date is
    // kept.
    return !q.isEmpty() && q.field(0).asString().trimmed().toUpper() == u"S";
}

// Joins two selects: entries sharing a NUMCHQ collapse into one row with their sum, and the others
// come one by one with group 0. Three entries of group 7 worth 10, 20 and 30 give one line of 60
// with Numlan 0 and Agrupamento 7. Ordering by date and number means that a cut list keeps the
// oldest entries.
std::vector<TLinhaDeConciliacao> PesquisarConciliacao(int conta, const QDate &data, bool *cortado)
{
    db::Dataset q(QStringLiteral("qryLancamentos"));
    q.setConnection(&Empresa());
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral(
        "select min(DATALAN) as DATALAN, 0 as NUMLAN, min(CODDOC) as CODDOC, min(D_C) as D_C, sum(VALOR) as VALOR,\n"
        "  min(rtrim(HISTORICO)) as HISTORICO, min(coalesce(TICADO, '')) as TICADO, min(NUMDOC) as NUMDOC, NUMCHQ\n"
        "from DIARIO where CODCONTA = :CONTA1 and datediff(day, DATALAN, :DATA1) >= 0 and coalesce(NUMCHQ, 0) <> 0 and %1\n"
        "group by NUMCHQ\n"
        "union all\n"
        "select DATALAN, NUMLAN, CODDOC, D_C, VALOR, HISTORICO, coalesce(TICADO, ''), NUMDOC, 0\n"
        "from DIARIO where CODCONTA = :CONTA2 and datediff(day, DATALAN, :DATA2) >= 0 and coalesce(NUMCHQ, 0) = 0 and %1\n"
        "order by 1, 2")
                 .arg(QLatin1String(kPendente)));
    // Each half of the union has its own parameter names, so the same account and date are set
    // twice.
    for (const char *n : {"CONTA1", "CONTA2"})
        q.paramByName(QString::fromLatin1(n)).setValue(conta);
    // datediff counts days, not hours, so midnight here still takes in entries made at any time on
    // the chosen day.
    for (const char *n : {"DATA1", "DATA2"})
        q.paramByName(QString::fromLatin1(n)).setValue(QDateTime(data, QTime(0, 0)));
    q.open();
    std::vector<TLinhaDeConciliacao> r;
    if (cortado)
        *cortado = false;
    for (; !q.eof(); q.next()) {
        // Tested before adding, so a result of exactly the limit ends by itself and is not
        // reported as cut; one row more is.
        if (int(r.size()) == LimiteDaConciliacao) {
            if (cortado)
                *cortado = true;
            break;
        }
        TLinhaDeConciliacao l;
        l.Data = q.field(0).asDateTime().date();
        l.Numlan = q.field(1).asInteger();
        // Fields are read by position, so the column order of both selects must stay in step with
        // these indexes. A nonzero group is what later makes the line stand for several entries.
        l.Agrupamento = q.field(8).asInteger();
        l.Documento = (q.field(2).asString().trimmed() + u' ' + q.field(7).asString().trimmed()).trimmed();
        l.DC = q.field(3).asString().trimmed();
        l.Valor = q.field(4).asFloat();
        l.Historico = q.field(5).asString().trimmed() + (l.Agrupamento ? QStringLiteral(" e outros...") : QString());
        // Normalised here because the ticks compare it directly with "P" and the update sends it
        // as the mark that was read.
        l.Ticado = q.field(6).asString().trimmed().toUpper();
        r.push_back(l);
    }
    return r;
}

// Changes the mark of one line, which may be a whole group: reads its entries, checks each against
// the mark the search saw, then updates them one at a time. It opens no transaction;
// ConciliarLinhas supplies one around its calls.
void AtualizarTicado(const TLinhaDeConciliacao &linha, const QString &novo, const QDate &data, bool alterarData)
{
    db::Dataset q(QStringLiteral("Diario"));
    q.setConnection(&Empresa());
    q.setSql(linha.Agrupamento ? QStringLiteral("select NUMLAN, TICADO from DIARIO where NUMCHQ = :CHAVE")
                               : QStringLiteral("select NUMLAN, TICADO from DIARIO where NUMLAN = :CHAVE"));
    q.paramByName(QStringLiteral("CHAVE")).setValue(linha.Agrupamento ? linha.Agrupamento : linha.Numlan);
    q.open();
    if (q.isEmpty())
        throw EErro(linha.Agrupamento ? QStringLiteral("Lançamento do agrupamento %1 não foi encontrado para atualização").arg(linha.Agrupamento)
                                      : QStringLiteral("Lançamento %1 não foi encontrado para atualização").arg(linha.Numlan));
    // The keys are gathered and checked in full before the first update, so an entry already
    // changed elsewhere stops the line with nothing written. The check also stops a group of mixed
    // marks: with '' and 'P' the search shows the lesser, '', and the 'P' entry then differs.
    std::vector<int> numlans;
    for (; !q.eof(); q.next()) {
        if (q.field(1).asString().trimmed().toUpper() != linha.Ticado.trimmed().toUpper())
            throw EErro(QStringLiteral("Lançamento %1 foi alterado após a última pesquisa").arg(q.field(0).asInteger()));
        numlans.push_back(q.field(0).asInteger());
    }
    db::Dataset upd(QStringLiteral("updDiario"));
    upd.setConnection(&Empresa());
    // Confirming stamps the reconciliation date; other marks clear it. SQL evaluates the
    // right-hand sides on the old row, so DATAPGTO receives the previous DATALAN even though the
    // same statement replaces DATALAN.
    if (novo == u"S")
        upd.setSql(alterarData ? QStringLiteral("update DIARIO set DATAPGTO = DATALAN, DATALAN = :DATA, DATACONC = :HOJE, TICADO = 'S' "
                                                "where NUMLAN = :NUMLAN and upper(rtrim(coalesce(TICADO, ''))) = :LIDO")
                               : QStringLiteral("update DIARIO set DATACONC = :HOJE, TICADO = 'S' where NUMLAN = :NUMLAN and upper(rtrim(coalesce(TICADO, ''))) = :LIDO"));
    else
        upd.setSql(QStringLiteral("update DIARIO set DATACONC = NULL, TICADO = :NOVO where NUMLAN = :NUMLAN and upper(rtrim(coalesce(TICADO, ''))) = :LIDO"));
    for (int numlan : numlans) {
        if (novo == u"S") {
            upd.paramByName(QStringLiteral("HOJE")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
            // This parameter exists just in the statement that moves the date, hence the same
            // condition as when the text was chosen.
            if (alterarData)
                upd.paramByName(QStringLiteral("DATA")).setValue(QDateTime(data, QTime(0, 0)));
        } else {
            upd.paramByName(QStringLiteral("NOVO")).setValue(novo);
        }
        upd.paramByName(QStringLiteral("NUMLAN")).setValue(numlan);
        // The mark read by the search goes into the where clause, closing the gap between the
        // select above and this update: if another user changes it in between, no row matches and
        // the count below is 0. Null and blanks compare as ''.
        upd.paramByName(QStringLiteral("LIDO")).setValue(linha.Ticado);
        upd.execSQL();
        // the mark read a moment ago must still be there
        if (upd.rowsAffected() != 1)
            throw EErro(QStringLiteral("Lançamento %1 foi alterado após a última pesquisa").arg(numlan));
    }
}

// Confirms the lines as a unit: an exception from a line or from the callback leaves before the
// commit, so none of them stays. Returns how many lines, not entries, were done; a group counts as
// one.
int ConciliarLinhas(const std::vector<TLinhaDeConciliacao> &linhas, const QDate &data, bool alterarData,
                    const std::function<void(int)> &antesDaLinha)
{
    db::TransactionGuard transacao(Empresa());
    int feitas = 0;
    for (const TLinhaDeConciliacao &l : linhas) {
        // The callback is optional and receives the number of lines already done, so 0 before the
        // first.
        if (antesDaLinha)
            antesDaLinha(feitas);
        AtualizarTicado(l, QStringLiteral("S"), data, alterarData);
        ++feitas;
    }
    transacao.commit();
    return feitas;
}

} // namespace banking

namespace {

// Brazilian format with two decimals: 1234.5 becomes "1.234,50".
QString Moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

class ItemDaConciliacao : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Comparing the shown text would order dates by day and put "900,00" after "1.234,50", so
    // columns with dates, amounts and numbers are compared by value.
    bool operator<(const QTreeWidgetItem &outro) const override
    {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        switch (c) {
        case 2:
            return QDate::fromString(text(2), QStringLiteral("dd/MM/yyyy")) < QDate::fromString(outro.text(2), QStringLiteral("dd/MM/yyyy"));
        case 4:
            // The amount comes from the raw number stored beside the text, since the formatted
            // text does not convert back directly.
            return data(4, Qt::UserRole).toDouble() < outro.data(4, Qt::UserRole).toDouble();
        case 5:
        case 6:
            // A blank cell converts to 0, so in the number column the grouped lines come first in
            // ascending order.
            return text(c).toLongLong() < outro.text(c).toLongLong();
        default:
            return QString::localeAwareCompare(text(c), outro.text(c)) < 0;
        }
    }
};

} // namespace

TConciliarSaldo::TConciliarSaldo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConciliarSaldo"));
    setWindowTitle(QString::fromUtf8("Conciliação "));
    setMinimumSize(548, 240);
    // Read once when the window is built; a later change of the setting takes effect in a newly
    // opened window.
    alterarData_ = banking::AlterarDataNaConciliacao();
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaxLength(5);
    edtNomebanco = new QLineEdit(this);
    edtNomebanco->setObjectName(QStringLiteral("cbxNomebanco"));
    edtNomebanco->setReadOnly(true);
    // Starts at the server's date, so a wrong clock on the workstation does not shift the search.
    edtData = new QDateEdit(ModuloDados->ObterDataServidor(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    auto *rConta = new QLabel(QStringLiteral("Conta"), this);
    rConta->setBuddy(edtConta);
    auto *rData = new QLabel(QStringLiteral("Data"), this);
    rData->setBuddy(edtData);
    topo->addWidget(rConta, 0, 0);
    topo->addWidget(edtConta, 0, 1);
    topo->addWidget(edtNomebanco, 0, 2);
    topo->addWidget(rData, 1, 0);
    topo->addWidget(edtData, 1, 1);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setDefault(true);
    btnConciliar = new QPushButton(QStringLiteral("Conciliar"), this);
    btnConciliar->setObjectName(QStringLiteral("btnConciliar"));
    topo->addWidget(btnPesquisar, 0, 3);
    topo->addWidget(btnConciliar, 1, 3);
    auto *saldos = new QGroupBox(QStringLiteral("Saldos"), this);
    auto *ls = new QGridLayout(saldos);
    edtAConciliar = new QDoubleSpinBox(saldos);
    edtAConciliar->setObjectName(QStringLiteral("edtAConciliar"));
    edtAConciliar->setRange(-1e12, 1e12);
    edtAConciliar->setDecimals(2);
    edtAConciliar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    edtConciliado = new QLineEdit(saldos);
    edtConciliado->setObjectName(QStringLiteral("edtConciliado"));
    edtConciliado->setReadOnly(true);
    edtDiferenca = new QLineEdit(saldos);
    edtDiferenca->setObjectName(QStringLiteral("edtDiferenca"));
    edtDiferenca->setReadOnly(true);
    const auto rotulo = [saldos](const QString &t, QWidget *amigo) {
        auto *l = new QLabel(t, saldos);
        l->setBuddy(amigo);
        return l;
    };
    ls->addWidget(rotulo(QStringLiteral("A conciliar:"), edtAConciliar), 0, 0);
    ls->addWidget(edtAConciliar, 0, 1);
    ls->addWidget(rotulo(QStringLiteral("Conciliado:"), edtConciliado), 1, 0);
    ls->addWidget(edtConciliado, 1, 1);
    ls->addWidget(rotulo(QString::fromUtf8("Diferença:"), edtDiferenca), 2, 0);
    ls->addWidget(edtDiferenca, 2, 1);
    topo->addWidget(saldos, 0, 4, 3, 1);
    layout->addLayout(topo);
    lstLancamentos = new QTreeWidget(this);
    lstLancamentos->setObjectName(QStringLiteral("lstLancamentos"));
    lstLancamentos->setRootIsDecorated(false);
    lstLancamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstLancamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstLancamentos->setHeaderLabels({QString::fromUtf8("Histórico"), QStringLiteral("Documento"), QStringLiteral("Data "), QStringLiteral("E/S"),
                                     QStringLiteral("Valor"), QString::fromUtf8("Número"), QStringLiteral("Agrupamento")});
    lstLancamentos->header()->setSectionsClickable(true);
    lstLancamentos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *marcar = new QAction(QStringLiteral("&Marcar Tudo"), lstLancamentos);
    // AtualizarControles finds this action and "ppmConciliar" by object name among the list's
    // children, so the names and the parent must be kept.
    marcar->setObjectName(QStringLiteral("ppmMarcarTudo"));
    auto *desmarcar = new QAction(QStringLiteral("&Desmarcar Tudo"), lstLancamentos);
    desmarcar->setObjectName(QStringLiteral("ppmDesmarcarTudo"));
    auto *separador = new QAction(lstLancamentos);
    separador->setSeparator(true);
    auto *conciliar = new QAction(QStringLiteral("&Conciliar"), lstLancamentos);
    conciliar->setObjectName(QStringLiteral("ppmConciliar"));
    lstLancamentos->addActions({marcar, desmarcar, separador, conciliar});
    layout->addWidget(lstLancamentos, 1);
    auto *status = new QHBoxLayout;
    Painel1 = new QLabel(this);
    Painel1->setObjectName(QStringLiteral("Painel1"));
    Painel2 = new QLabel(this);
    Painel2->setObjectName(QStringLiteral("Painel2"));
    status->addWidget(Painel1, 1);
    status->addWidget(Painel2, 1);
    layout->addLayout(status);
    resize(820, 480);

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TConciliarSaldo::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnConciliar, &QPushButton::clicked, this, protegido("TConciliarSaldo::btnConciliarClick", [this] { btnConciliarClick(); }));
    connect(conciliar, &QAction::triggered, this, protegido("TConciliarSaldo::ppmConciliarClick", [this] { btnConciliarClick(); }));
    connect(marcar, &QAction::triggered, this, protegido("TConciliarSaldo::ppmMarcarTudoClick", [this] { MarcarTodos(true); }));
    connect(desmarcar, &QAction::triggered, this, protegido("TConciliarSaldo::ppmDesmarcarTudoClick", [this] { MarcarTodos(false); }));
    // The order is ascending on each click; clicking the same header again does not reverse it.
    connect(lstLancamentos->header(), &QHeaderView::sectionClicked, this, [this](int c) { lstLancamentos->sortItems(c, Qt::AscendingOrder); });
    // a grouped line shows the entries it stands for
    connect(lstLancamentos, &QTreeWidget::itemDoubleClicked, this,
            Protegido(this, QStringLiteral("TConciliarSaldo::lstLancamentosDblClick"), [this](QTreeWidgetItem *item) {
                // A row without an index is the notice shown in an empty list, not an entry.
                if (!item || !item->data(0, Qt::UserRole).isValid())
                    return;
                const std::size_t i = std::size_t(item->data(0, Qt::UserRole).toInt());
                if (i < linhas_.size() && linhas_[i].Agrupamento > 0) {
                    auto *janela = new TMostrarAgrupamento(this);
                    janela->Mostrar(linhas_[i].Agrupamento);
                    MostrarForm(janela);
                }
            }));
    // The signal also comes when the code itself fills or changes rows. The flags hold those back,
    // so that loading a list does not write marks to the database.
    connect(lstLancamentos, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int coluna) {
        if (coluna == 0 && !carregando_ && !vazia_)
            LinhaMudou(item);
    });
    // Each keystroke looks up the bank's name and drops the list, which belonged to the previous
    // account. An unknown or blank code leaves the name empty.
    connect(edtConta, &QLineEdit::textEdited, this, [this] {
        const QString codigo = edtConta->text().trimmed();
        QString nome;
        if (!codigo.isEmpty()) {
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(QStringLiteral("select NOMEBANCO from CONTA where CODCONTA = :CODCONTA"));
            q.paramByName(QStringLiteral("CODCONTA")).setValue(codigo.toInt());
            q.open();
            nome = q.isEmpty() ? QString() : q.field(0).asString().trimmed();
        }
        edtNomebanco->setText(nome);
        Esvaziar();
    });
    // The lines were chosen by the old date, so another date requires a new search. A change of
    // the typed balance below just recomputes the difference and keeps the list.
    connect(edtData, &QDateEdit::dateChanged, this, [this] { Esvaziar(); });
    connect(edtAConciliar, &QDoubleSpinBox::valueChanged, this, [this] { AtualizarControles(); });
    // Gives the new window its initial state: search disabled until an account is typed, and the
    // notice in the list.
    AtualizarControles();
    edtConta->setFocus();
    InicializarCustomizacao();
}

// Returns the window to its state before a search. conciliado_ keeps its old value, which is
// neither shown nor used for the button while pesquisado_ is false.
void TConciliarSaldo::Esvaziar()
{
    carregando_ = true;
    lstLancamentos->clear();
    carregando_ = false;
    linhas_.clear();
    Painel1->clear();
    // Both flags are set before the controls are updated, because that step reads them to put the
    // notice in the list and disable it.
    vazia_ = true;
    pesquisado_ = false;
    edtConciliado->clear();
    edtDiferenca->clear();
    AtualizarControles();
}

void TConciliarSaldo::AtualizarControles()
{
    btnPesquisar->setEnabled(!edtConta->text().trimmed().isEmpty());
    bool marcada = false;
    // The loop is skipped while the list is empty, so the notice row can't count as a ticked line.
    for (int i = 0; !vazia_ && i < lstLancamentos->topLevelItemCount(); ++i)
        marcada = marcada || lstLancamentos->topLevelItem(i)->checkState(0) == Qt::Checked;
    // With 1000.00 typed and 900.00 reconciled the difference is 100.00 and confirming stays off;
    // ticking an entry with signed value +100.00 brings it to zero and turns it on.
    const double diferenca = edtAConciliar->value() - conciliado_;
    // Before a search the boxes stay blank, so a leftover balance is not taken for the account's.
    if (pesquisado_) {
        edtConciliado->setText(Moeda(conciliado_));
        edtDiferenca->setText(Moeda(diferenca));
    }
    // Confirming needs a finished search, real lines, at least one tick and matching balances; the
    // button and the menu action share the result.
    const bool pode = pesquisado_ && !vazia_ && marcada && banking::DiferencaPermiteConciliar(edtAConciliar->value(), conciliado_);
    btnConciliar->setEnabled(pode);
    if (QAction *a = lstLancamentos->findChild<QAction *>(QStringLiteral("ppmConciliar")))
        a->setEnabled(pode);
    if (QAction *a = lstLancamentos->findChild<QAction *>(QStringLiteral("ppmMarcarTudo")))
        a->setEnabled(pesquisado_ && !vazia_);
    if (vazia_ || !pesquisado_) {
        // The notice is added just when the tree has no rows, so repeated calls do not stack it;
        // carregando_ keeps its creation from being taken for a tick.
        if (lstLancamentos->topLevelItemCount() == 0) {
            carregando_ = true;
            banking::MostrarListaSemDocumentos(lstLancamentos, pesquisado_);
            carregando_ = false;
        }
        lstLancamentos->setEnabled(false);
        Painel2->clear();
    } else {
        lstLancamentos->setEnabled(true);
    }
}

// Loads lines and balance together, then rebuilds the rows. The other handlers also call it to
// recover after a failed write, when the marks in memory may no longer match the database.
void TConciliarSaldo::btnPesquisarClick()
{
    TAmpulheta ampulheta;
    const int conta = edtConta->text().trimmed().toInt();
    const QDate data = edtData->date();
    carregando_ = true;
    lstLancamentos->clear();
    carregando_ = false;
    Painel1->clear();
    Painel2->clear();
    // Stays true until the rows are complete, so the item changes made while filling are ignored
    // and a failed search leaves no line to act on.
    vazia_ = true;
    bool cortado = false;
    try {
        linhas_ = banking::PesquisarConciliacao(conta, data, &cortado);
        double saldo = 0, ticado = 0;
        CalcularSaldo(QDateTime(data, QTime(0, 0)), conta, saldo, ticado);
        // The procedure's reconciled balance is the starting point; the rows already marked 'P'
        // are added to it below, with their sign.
        conciliado_ = ticado;
    } catch (...) {
        // Leaves a notice in the status line and passes the error on to whoever called.
        Painel1->setText(QString::fromUtf8("Ocorreu erro na última pesquisa"));
        throw;
    }
    carregando_ = true;
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const banking::TLinhaDeConciliacao &l = linhas_[i];
        auto *item = new ItemDaConciliacao(lstLancamentos, QStringList{l.Historico, l.Documento, l.Data.toString(QStringLiteral("dd/MM/yyyy")), l.DC,
                                                                       Moeda(l.Valor), l.Numlan > 0 ? QString::number(l.Numlan) : QString(),
                                                                       l.Agrupamento > 0 ? QString::number(l.Agrupamento) : QString()});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setData(4, Qt::UserRole, l.Valor);
        // The index travels with the item, so sorting the tree does not break the link. linhas_
        // itself must not be reordered or shortened while rows exist.
        item->setData(0, Qt::UserRole, int(i));
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        const bool ticada = l.Ticado == u"P";
        item->setCheckState(0, ticada ? Qt::Checked : Qt::Unchecked);
        // A balance of 500 with one 'P' line of signed value -30 becomes 470, the same figure as
        // if the operator had just ticked it.
        if (ticada)
            conciliado_ += l.ValorComSinal();
    }
    carregando_ = false;
    pesquisado_ = true;
    if (!linhas_.empty()) {
        vazia_ = false;
        if (cortado) {
            MensagemAdvertencia(QString::fromUtf8("Apenas os primeiros %1 lançamentos serão listados").arg(banking::LimiteDaConciliacao));
            Painel1->setText(QString::fromUtf8("Mais de %1 lançamentos foram encontrados, apenas %1 estão listados").arg(banking::LimiteDaConciliacao));
        } else if (linhas_.size() == 1) {
            Painel1->setText(QString::fromUtf8("Apenas um lançamento foi encontrado"));
        } else {
            Painel1->setText(QString::fromUtf8("%1 lançamentos foram encontrados").arg(linhas_.size()));
        }
    } else {
        Painel1->setText(QString::fromUtf8("Nenhum lançamento foi encontrado"));
    }
    // The rows are sorted by date on screen too, since the tree may have been left on another
    // column by an earlier click.
    lstLancamentos->sortItems(2, Qt::AscendingOrder);
    AtualizarControles();
}

// Turns a change of the check box into a stored mark. It compares the box with the mark in memory,
// so a change that leaves both in agreement writes nothing and does not count the value twice.
void TConciliarSaldo::LinhaMudou(QTreeWidgetItem *item)
{
    banking::TLinhaDeConciliacao &l = linhas_.at(std::size_t(item->data(0, Qt::UserRole).toInt()));
    const bool marcada = item->checkState(0) == Qt::Checked;
    try {
        TAmpulheta ampulheta;
        if (marcada && l.Ticado != u"P") {
            // The database comes first: if it refuses, the mark and the balance in memory stay as
            // they were. The date and alterarData_ have no effect here, as they matter for the 'S'
            // mark alone.
            banking::AtualizarTicado(l, QStringLiteral("P"), edtData->date(), alterarData_);
            l.Ticado = QStringLiteral("P");
            conciliado_ += l.ValorComSinal();
        } else if (!marcada && l.Ticado == u"P") {
            // An unticked line becomes 'N' even if it had no mark before; both are pending, so it
            // stays in later searches.
            banking::AtualizarTicado(l, QStringLiteral("N"), edtData->date(), alterarData_);
            l.Ticado = QStringLiteral("N");
            conciliado_ -= l.ValorComSinal();
        }
    } catch (const std::exception &e) {
        MensagemErro(QString::fromUtf8(e.what()));
        // Answer 6 searches again and any other empties the window; either way the rows are
        // replaced.
        if (MensagemPergunta(QString::fromUtf8("É necessário fazer nova pesquisa para continuar a conciliação, pesquisar agora ?"), 4) == 6)
            btnPesquisarClick();
        else
            Esvaziar();
        // The item may be gone by now and both paths have already refreshed the controls, so
        // nothing more is done with it.
        return;
    }
    AtualizarControles();
}

// Setting each box raises the item's change signal, so LinhaMudou writes the lines one at a time,
// each on its own. A failed line may empty the list midway, which is why vazia_ is tested again on
// each turn.
void TConciliarSaldo::MarcarTodos(bool marcar)
{
    TAmpulheta ampulheta;
    for (int i = 0; !vazia_ && i < lstLancamentos->topLevelItemCount(); ++i)
        lstLancamentos->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

// Confirms the ticked lines, then removes their rows without a new search.
void TConciliarSaldo::btnConciliarClick()
{
    std::vector<banking::TLinhaDeConciliacao> marcadas;
    QList<QTreeWidgetItem *> itens;
    for (int i = 0; i < lstLancamentos->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = lstLancamentos->topLevelItem(i); item->checkState(0) == Qt::Checked) {
            // The lines are copied and their items kept alongside, so the rows can be removed once
            // the transaction has succeeded.
            marcadas.push_back(linhas_.at(std::size_t(item->data(0, Qt::UserRole).toInt())));
            itens << item;
        }
    int feitas = 0;
    try {
        TAmpulheta ampulheta;
        feitas = banking::ConciliarLinhas(marcadas, edtData->date(), alterarData_);
    } catch (const std::exception &e) {
        MensagemErro(QString::fromUtf8(e.what()));
        // Nothing was stored, but another user's change may be the cause, so the list is either
        // searched again or emptied and not left as it was.
        if (MensagemPergunta(QString::fromUtf8("A conciliação não foi realizada. É necessário fazer nova pesquisa para continuar, pesquisar agora ?"), 4) == 6)
            btnPesquisarClick();
        else
            Esvaziar();
        return;
    }
    carregando_ = true;
    // Deleting an item also takes it out of the tree. linhas_ keeps the confirmed entries so that
    // the remaining rows' indexes stay right, and conciliado_ does not change because these values
    // were added when they were ticked.
    qDeleteAll(itens);
    carregando_ = false;
    Painel1->setText(feitas == 1 ? QString::fromUtf8("1 lançamento foi conciliado") : QString::fromUtf8("%1 lançamentos foram conciliados").arg(feitas));
    // With the last row gone the list counts as empty, so the update below shows the notice and
    // disables confirming.
    if (lstLancamentos->topLevelItemCount() == 0)
        vazia_ = true;
    edtConta->setFocus();
    AtualizarControles();
}

void AbrirConciliarSaldo(std::unique_ptr<TSolicitante> solicitante)
{
    // The main window becomes the parent, and ownership of the requester passes to the new window.
    MostrarForm(new TConciliarSaldo(ui::mainWindow(), std::move(solicitante)));
}
