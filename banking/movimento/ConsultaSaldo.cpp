/*
 * Lists bank accounts with their balance and reconciled balance at a date, totals them and prints
 * them. Preparar turns the controls and the operator's restrictions into one bound statement,
 * which btnCalcularClick reads into the list and btnImprimirClick passes to the report. The flags
 * calculado_ and vazia_ tell AtualizarControles whether to show totals or a placeholder line, so
 * they must be set before it is called. Editing the date discards the listed balances, since they
 * hold for the old date. The search words come from a registered filter dialog and are turned into
 * SQL against an empty result that has the list's columns.
 */
#include "banking/movimento/ConsultaSaldo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The server function computes both balances per account, told apart by its last argument. :Data
// occurs twice but is bound once, by name. The text ends in a line break so that a where or order
// by clause can be appended directly.
const QString kColunasDoSaldo = QStringLiteral(
    "select nomebanco, numagencia, conta, codconta, dbo.ObterSaldoConta(:Data, Codconta, 'N') as Saldo,\n"
    "  dbo.ObterSaldoConta(:Data, Codconta, 'S') as SaldoTicado\n"
    "from CONTA\n");

// Brazilian format with two decimals: 1234.5 becomes "1.234,50".
QString MoedaDoSaldo(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Amounts sort by their value; the rest as text, so "10" comes before "9".
class ItemDoSaldo : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &outro) const override
    {
        // The column comes from the tree because the comparison receives no column; an item
        // outside a tree compares by the first one.
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        // Columns 4 and 5 keep the raw number under Qt::UserRole. Compared as text, "1.000,00"
        // would come before "9,00".
        if (c == 4 || c == 5)
            return data(c, Qt::UserRole).toDouble() < outro.data(c, Qt::UserRole).toDouble();
        return QString::localeAwareCompare(text(c), outro.text(c)) < 0;
    }
};

} // namespace

TConsultaSaldo::TConsultaSaldo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaSaldo"));
    setWindowTitle(QString::fromUtf8("Saldo Bancário: Consulta"));
    setMinimumSize(440, 180);
    // Both queries only read, and they are separate so that qryBase can supply column definitions
    // while qryPesquisa is being prepared.
    for (db::Dataset *q : {&qryBase, &qryPesquisa}) {
        q->setConnection(&ModuloDados->Empresa);
        q->setLockType(db::LockType::ReadOnly);
    }
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    edtData = new QLineEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    // text() leaves out the mask's blanks but keeps the slashes, so an unfilled field reads "//",
    // which Data() turns into an invalid date.
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtData->setMaximumWidth(110);
    // The starting date is the server's, so a wrong workstation clock does not change it.
    edtData->setText(ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")));
    edtCodConta = new QLineEdit(this);
    edtCodConta->setObjectName(QStringLiteral("edtCodConta"));
    edtCodConta->setMaxLength(3);
    edtCodConta->setMaximumWidth(60);
    edtNomeConta = new QLineEdit(this);
    edtNomeConta->setObjectName(QStringLiteral("edtNomeConta"));
    edtNomeConta->setReadOnly(true);
    const auto rotulo = [this](const QString &texto, QWidget *amigo) {
        auto *r = new QLabel(texto, this);
        r->setBuddy(amigo);
        return r;
    };
    grade->addWidget(rotulo(QStringLiteral("Data "), edtData), 0, 0);
    grade->addWidget(edtData, 0, 1);
    grade->addWidget(rotulo(QStringLiteral("Conta"), edtCodConta), 1, 0);
    grade->addWidget(edtCodConta, 1, 1);
    grade->addWidget(edtNomeConta, 1, 2);
    chkInativas = new QCheckBox(QStringLiteral("Considerar contas inativas"), this);
    chkInativas->setObjectName(QStringLiteral("chkInativas"));
    grade->addWidget(chkInativas, 2, 1, 1, 2);
    layout->addLayout(grade);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnCalcular = new QPushButton(QStringLiteral("Calcular Saldos"), this);
    btnCalcular->setObjectName(QStringLiteral("btnCalcular"));
    btnCalcular->setDefault(true);
    btnImprimir = new QPushButton(QStringLiteral("Imprimir..."), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFiltros = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltros->setObjectName(QStringLiteral("btnFiltros"));
    botoes->addWidget(btnCalcular);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFiltros);
    layout->addLayout(botoes);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(60);
    layout->addWidget(memFiltro);
    lstSaldos = new QTreeWidget(this);
    lstSaldos->setObjectName(QStringLiteral("lstSaldos"));
    lstSaldos->setRootIsDecorated(false);
    lstSaldos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstSaldos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstSaldos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstSaldos->setHeaderLabels({QStringLiteral("Banco"), QString::fromUtf8("Agência"), QStringLiteral("Conta"), QString::fromUtf8("Número"),
                                QStringLiteral("Saldo"), QStringLiteral("Saldo Ticado")});
    lstSaldos->header()->setSectionsClickable(true);
    layout->addWidget(lstSaldos, 1);
    auto *status = new QHBoxLayout;
    Painel1 = new QLabel(this);
    Painel1->setObjectName(QStringLiteral("Painel1"));
    Painel2 = new QLabel(this);
    Painel2->setObjectName(QStringLiteral("Painel2"));
    Painel3 = new QLabel(this);
    Painel3->setObjectName(QStringLiteral("Painel3"));
    status->addWidget(Painel1, 2);
    status->addWidget(Painel2, 1);
    status->addWidget(Painel3, 1);
    status->addStretch(1);
    layout->addLayout(status);
    resize(640, 420);

    // The slots that run SQL or throw go through Protegido with a method name; the date and
    // selection slots do neither and are connected directly.
    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(btnCalcular, &QPushButton::clicked, this, protegido("TConsultaSaldo::btnCalcularClick", [this] { btnCalcularClick(); }));
    connect(btnImprimir, &QPushButton::clicked, this, protegido("TConsultaSaldo::btnImprimirClick", [this] { btnImprimirClick(); }));
    connect(btnFiltros, &QPushButton::clicked, this, protegido("TConsultaSaldo::btnFiltrosClick", [this] { btnFiltrosClick(); }));
    connect(edtData, &QLineEdit::textEdited, this, [this] { DataMudou(); });
    connect(edtCodConta, &QLineEdit::textEdited, this, protegido("TConsultaSaldo::edtCodContaChange", [this] { ContaMudou(); }));
    connect(lstSaldos, &QTreeWidget::itemSelectionChanged, this, [this] { AtualizarControles(); });
    // Sorting is ascending at every click, so a second click does not reverse it. A new
    // calculation fills the list in the query's order again.
    connect(lstSaldos->header(), &QHeaderView::sectionClicked, this, [this](int c) { lstSaldos->sortItems(c, Qt::AscendingOrder); });
    // Has to follow the creation of the list, the buttons and the panels, because it uses them. As
    // calculado_ is still false, it adds the placeholder line and disables printing.
    AtualizarControles();
    edtCodConta->setFocus();
    InicializarCustomizacao();
}

QDate TConsultaSaldo::Data() const { return QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy")); }

// Runs at each edit by the user. Blank, non-numeric or unknown codes leave nome empty, which
// clears the name shown for the previous code.
void TConsultaSaldo::ContaMudou()
{
    const int codigo = edtCodConta->text().trimmed().toInt();
    QString nome;
    if (codigo > 0) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select NOMEBANCO from CONTA where CODCONTA = :CODCONTA"));
        q.paramByName(QStringLiteral("CODCONTA")).setValue(codigo);
        q.open();
        if (!q.isEmpty())
            nome = q.field(0).asString().trimmed();
    }
    edtNomeConta->setText(nome);
}

void TConsultaSaldo::DataMudou()
{
    // A list that holds just the placeholder is left alone. calculado_ stays true after the
    // clearing, so the new placeholder says there are no balances to show instead of that nothing
    // was calculated.
    if (calculado_ && !vazia_) {
        lstSaldos->clear();
        Painel1->clear();
    }
    vazia_ = true;
    AtualizarControles();
}

// Leaves q closed with its statement set and its parameters bound; the caller opens it.
// Calculating and printing share it, so both follow the same rules for accounts and filters.
void TConsultaSaldo::Preparar(db::Dataset &q)
{
    const int codigo = edtCodConta->text().trimmed().toInt();
    ObterRestricoesDoOperador(restricao_, troConta);
    // An account the operator may not see is refused with a message instead of giving an empty
    // list. The code is compared as normalized text: "007" is read as 7 and looked up as "7".
    if (codigo > 0 && restricao_.Restrita && !restricao_.Codigos.contains(QString::number(codigo)))
        throw EErro(QString::fromUtf8("O operador não tem acesso à conta %1").arg(codigo));
    QStringList condicoes;
    // A null Inativa counts as active.
    if (!chkInativas->isChecked())
        condicoes << QStringLiteral("(Inativa is null or Inativa = 'N')");
    if (codigo > 0)
        condicoes << QStringLiteral("codconta = :CODCONTA");
    if (!memFiltro->toPlainText().trimmed().isEmpty()) {
        // the search words over the columns the list shows
        qryBase.close();
        // The condition is never true, so no row comes back, but the open query still has the
        // columns MontarFiltroSQL needs. The date is a mere filler to satisfy the parameter.
        qryBase.setSql(kColunasDoSaldo + QStringLiteral("where 1 = 0"));
        qryBase.paramByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        qryBase.open();
        const QString filtro = MontarFiltroSQL(memFiltro->toPlainText(), qryBase);
        qryBase.close();
        // The parentheses keep an "or" inside the filter from loosening the conditions joined to
        // it with "and".
        if (!filtro.isEmpty())
            condicoes << QStringLiteral("(%1)").arg(filtro);
    }
    // For account 7 with inactive accounts left out, the text passed in is "(Inativa is null or
    // Inativa = 'N') and codconta = :CODCONTA". The condition returned replaces it as the whole
    // where clause.
    const TRestricaoSQL restricao = MontarRestricaoOperador(restricao_, condicoes.join(QStringLiteral(" and ")), QStringLiteral("codconta"), troConta);
    q.close();
    q.setSql(kColunasDoSaldo + (restricao.Condicao.trimmed().isEmpty() ? QString() : QStringLiteral("where ") + restricao.Condicao + u'\n')
             + QStringLiteral("order by Nomebanco"));
    // Bound under the same test that added the condition above; the two must stay in step, or the
    // parameter would be missing or left without a value.
    if (codigo > 0)
        q.paramByName(QStringLiteral("CODCONTA")).setValue(codigo);
    q.paramByName(QStringLiteral("Data")).setValue(QDateTime(Data(), QTime(0, 0)));
    PassarParametrosDaRestricao(q, restricao);
}

void TConsultaSaldo::btnCalcularClick()
{
    TAmpulheta ampulheta;
    // Checked before the list is touched, so an invalid date leaves the previous result in place.
    if (!Data().isValid())
        throw EErro(QString::fromUtf8("Data inválida"));
    lstSaldos->setUpdatesEnabled(false);
    lstSaldos->clear();
    int contagem = 0;
    bool cortado = false;
    try {
        Preparar(qryPesquisa);
        qryPesquisa.open();
        for (; !qryPesquisa.eof(); qryPesquisa.next()) {
            // Reaching this test with 1000 lines listed means a further row exists, so the list is
            // cut. With exactly 1000 rows the loop ends at eof and no warning appears.
            if (contagem == LimiteDaConsultaSaldo) {
                cortado = true;
                break;
            }
            const double saldo = qryPesquisa.fieldByName(QStringLiteral("Saldo")).asFloat();
            const double ticado = qryPesquisa.fieldByName(QStringLiteral("SaldoTicado")).asFloat();
            auto *i = new ItemDoSaldo(lstSaldos, QStringList{qryPesquisa.fieldByName(QStringLiteral("nomebanco")).asString().trimmed(),
                                                            qryPesquisa.fieldByName(QStringLiteral("numagencia")).asString().trimmed(),
                                                            qryPesquisa.fieldByName(QStringLiteral("conta")).asString().trimmed(),
                                                            QString::number(qryPesquisa.fieldByName(QStringLiteral("codconta")).asInteger()),
                                                            MoedaDoSaldo(saldo), MoedaDoSaldo(ticado)});
            // The unformatted amounts serve both the sorting in ItemDoSaldo and the totals in
            // AtualizarControles.
            i->setData(4, Qt::UserRole, saldo);
            i->setData(5, Qt::UserRole, ticado);
            i->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            i->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
            ++contagem;
        }
        qryPesquisa.close();
    } catch (...) {
        // Closes the query and turns painting back on before rethrowing; without the latter the
        // list would stay frozen after an error.
        qryPesquisa.close();
        lstSaldos->setUpdatesEnabled(true);
        Painel1->setText(QString::fromUtf8("Ocorreu erro na última pesquisa"));
        AtualizarControles();
        throw;
    }
    // Set once all rows have been read, so a first calculation that fails still counts as not
    // made.
    calculado_ = true;
    vazia_ = contagem == 0;
    if (contagem == 0) {
        Painel1->setText(QStringLiteral("Nenhuma conta foi encontrada"));
    } else if (cortado) {
        MensagemAdvertencia(QStringLiteral("Apenas as primeiros %1 contas serão listadas").arg(LimiteDaConsultaSaldo));
        // arg() replaces both occurrences of %1 with the one value.
        Painel1->setText(QString::fromUtf8("Mais de %1 contas foram encontradas, apenas %1 estão listadas").arg(LimiteDaConsultaSaldo));
    } else if (contagem == 1) {
        Painel1->setText(QStringLiteral("Apenas uma conta foi encontrada"));
    } else {
        Painel1->setText(QStringLiteral("%1 contas foram encontradas").arg(contagem));
    }
    lstSaldos->setUpdatesEnabled(true);
    AtualizarControles();
}

void TConsultaSaldo::AtualizarControles()
{
    if (vazia_ || !calculado_) {
        // Added just when the list is empty, so repeated calls do not pile up placeholder lines.
        // The next calculation clears it with the rest.
        if (lstSaldos->topLevelItemCount() == 0) {
            auto *linha = new QTreeWidgetItem(lstSaldos, {calculado_ ? QString::fromUtf8("Não há saldos a exibir")
                                                                     : QString::fromUtf8("Não foi realizado nenhuma cálculo")});
            linha->setFlags(Qt::NoItemFlags);
        }
        lstSaldos->setEnabled(false);
        btnImprimir->setEnabled(false);
        Painel2->clear();
        Painel3->clear();
        return;
    }
    lstSaldos->setEnabled(true);
    btnImprimir->setEnabled(true);
    // With nothing selected the totals cover all lines: balances of 100,00 and 250,50 show 350,50,
    // and selecting the second shows 250,50.
    QList<QTreeWidgetItem *> linhas = lstSaldos->selectedItems();
    if (linhas.isEmpty())
        for (int i = 0; i < lstSaldos->topLevelItemCount(); ++i)
            linhas << lstSaldos->topLevelItem(i);
    double saldo = 0, ticado = 0;
    for (QTreeWidgetItem *l : linhas) {
        saldo += l->data(4, Qt::UserRole).toDouble();
        ticado += l->data(5, Qt::UserRole).toDouble();
    }
    Painel2->setText(MoedaDoSaldo(saldo));
    Painel3->setText(MoedaDoSaldo(ticado));
}

// Runs the query again instead of printing the list, so it follows the account and filters as they
// stand at the click, and neither the selection nor the limit of 1000 lines applies.
void TConsultaSaldo::btnImprimirClick()
{
    TAmpulheta ampulheta;
    Preparar(qryPesquisa);
    qryPesquisa.open();
    try {
        ImprimirLista(QString::fromUtf8("Consulta de saldos bancários"), qryPesquisa);
    } catch (...) {
        qryPesquisa.close();
        throw;
    }
    qryPesquisa.close();
}

void TConsultaSaldo::btnFiltrosClick()
{
    TAmpulheta ampulheta;
    // the filter dialog the forms registered, over the columns of the list
    const TDialogoDeFiltro dialogo = DefinirDialogoDeFiltro({});
    DefinirDialogoDeFiltro(dialogo);
    if (!dialogo)
        return;
    qryBase.close();
    qryBase.setSql(kColunasDoSaldo + QStringLiteral("where 1 = 0"));
    qryBase.paramByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    qryBase.open();
    QString texto = memFiltro->toPlainText();
    // The dialog edits a copy of the words, and memFiltro changes only if it answers true. qryBase
    // is open during the call to offer the list's columns.
    const bool ok = dialogo(this, texto, qryBase);
    qryBase.close();
    if (ok)
        memFiltro->setPlainText(texto);
}

void AbrirConsultaSaldo(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TConsultaSaldo(ui::mainWindow(), std::move(solicitante)));
}
