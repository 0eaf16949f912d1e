/*
 * Shows the ledger of one account over a period in a grid, with the opening balance in a sentence
 * below it. Montar builds the filter panel, declares the stored procedure's parameters and defines
 * the local dataset behind the grid, and both constructors go through it. ExecutarConsulta settles
 * the dates and optional filters, then Executar runs the procedure and copies its rows into that
 * dataset as formatted text. The running balances come from the procedure; here they are only
 * given their side and checked against the account's nature. The variant by bank entry changes the
 * window's name, its title and the procedure, and reuses the rest.
 */
#include "Cb/relatorios/Razonete.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Cb/relatorios/RelatorioContabil.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/PeriodoContabil.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace razonete {

// A balance this close to zero has no side: 0.0000001 left over from floating-point sums prints as
// "0,00" with neither DB nor CR.
constexpr double kTolerancia = 0.0000004;

// Gives an invalid date when the field sits at its minimum, so callers test for an empty field
// with isValid() and never take 30/12/1899 for a real date.
QDate DataDoCampo(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

// Decides whether the branch and person filters are shown. Without a data module the answer is
// yes; with one, only "S" in either case counts, and a parameter that does not exist means no.
bool UsaNaContabilidade(const char *parametro)
{
    if (!ModuloDados)
        return true;
    db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    // The dataset is shared through ModuloDados, so it is opened only if needed and left open.
    if (!parametros.isActive())
        parametros.open();
    const db::Field *f = parametros.findField(QLatin1String(parametro));
    return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

// The code as typed, with or without the mask's separators.
QString CodigoDigitado(const QString &texto)
{
    // "1.01.02-3" becomes "101023". Text made only of separators becomes empty, which Executar
    // takes as no account at all.
    QString c;
    for (const QChar ch : texto)
        if (ch.isLetterOrNumber())
            c += ch;
    return c;
}

// The dataset field's name, its heading in UTF-8 and its display width.
struct TColuna {
    const char *campo, *titulo;
    int largura;
};
// Montar adds the fields in this order, and Executar fills each one by name, so a renamed or
// removed entry must change there as well.
const TColuna kColunas[] = {
    {"Data", "Data", 10},          {"NUMLCT", "Lançamento", 8}, {"A02_HISTOR", "Histórico", 50},       {"A02_VALOR", "Valor", 12},
    {"A02_D_C", "D/C", 3},         {"Saldo", "Saldo", 16},      {"A02_CODDOC", "Documento", 10},       {"ContraPartida", "Contra Partida", 14},
    {"a01_descta", "Descrição", 30},
};

} // namespace razonete


// Positive is debit and negative is credit; the amount itself prints without a sign. The asterisk
// marks a balance on the side opposite to the account's nature: -1234.5 gives "1.234,50 CR*" for
// "Devedora" and "1.234,50 CR " for "Credora". Blanks stand in for a missing side or asterisk, so
// the suffix keeps its length.
QString TRazoneteConsulta::FormatarSaldo(double valor, const QString &natureza)
{
    const QString texto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(valor), 'f', 2);
    const QString lado = valor > razonete::kTolerancia ? QStringLiteral("DB") : valor < -razonete::kTolerancia ? QStringLiteral("CR") : QStringLiteral("  ");
    // The words must match exactly what Natureza() returns, capitals included. With an empty
    // nature there is no asterisk.
    const bool contra = (lado == u"DB" && natureza == u"Credora") || (lado == u"CR" && natureza == u"Devedora");
    return texto + u' ' + lado + (contra ? QStringLiteral("*") : QStringLiteral(" "));
}

TRazoneteConsulta::TRazoneteConsulta(QWidget *dono) : TConsulta(dono)
{
    Montar(QStringLiteral("RazoneteConsulta"), QStringLiteral("Razonete: Consulta"), QStringLiteral("Razonete;1"));
}

TRazoneteConsulta::~TRazoneteConsulta()
{
    // The layout is saved in the destructor's body, before the base class is destroyed.
    settings::RegistryStorage registro;
    ui::saveGridLayout(*grdBase, registro, ChaveDaGrade());
}

QString TRazoneteConsulta::ChaveDaGrade() const
{
    // Built from the object name, so each of the two windows keeps a layout of its own. Changing
    // the name passed to Montar loses the layout users have saved.
    return objectName() + QStringLiteral("\\grdBase");
}

// For derived windows, which differ in name, title and procedure. It calls Montar itself, so the
// derived constructor must not call it again.
TRazoneteConsulta::TRazoneteConsulta(QWidget *dono, const QString &nome, const QString &titulo, const QString &procedimento) : TConsulta(dono)
{
    Montar(nome, titulo, procedimento);
}

void TRazoneteConsulta::Montar(const QString &nome, const QString &titulo, const QString &procedimento)
{
    // The name comes first because ChaveDaGrade() depends on it when the layout is restored
    // further down.
    setObjectName(nome);
    setWindowTitle(titulo);
    resize(820, 480);
    // Executar takes the working plan and its mask from MDConsultas, so it has to exist before the
    // first query.
    if (ModuloDados && !MDConsultas)
        CriarMDConsultas();
    // the filter of this window is its own panel: account, period, branch and person
    lblFiltro->hide();
    edtFiltro->hide();
    auto *painel = new QWidget(pnlSuperior);
    painel->setObjectName(QStringLiteral("pnlFiltros"));
    auto *grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    const auto rotulo = [&](const QString &texto, QWidget *campo, int linha, int coluna) {
        auto *l = new QLabel(texto, painel);
        l->setBuddy(campo);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(campo, linha, coluna + 1);
        return l;
    };
    // a code in a box of its own with its lookup by name beside it
    const auto campo = [&](const char *nomeDoCampo) {
        auto *caixa = new QWidget(painel);
        auto *h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        auto *e = new TEdicao(caixa);
        e->setObjectName(QLatin1String(nomeDoCampo));
        h->addWidget(e);
        return e;
    };
    // Puts the whole box in the grid, not just the edit: adding the edit itself would take it out
    // of the box it shares with its lookup.
    const auto rotuloDaCaixa = [&](const QString &texto, QLineEdit *campo, int linha, int coluna) {
        auto *l = new QLabel(texto, painel);
        l->setBuddy(campo);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(campo->parentWidget(), linha, coluna + 1);
        return l;
    };
    const auto data = [&](const char *nomeDoCampo) {
        auto *d = new TCampoDeData(painel);
        d->setObjectName(QLatin1String(nomeDoCampo));
        // the earliest date stands for an empty one
        d->setMinimumDate(QDate(1899, 12, 30));
        // Qt shows this text while the date is at its minimum. It is one space because an empty
        // string would turn the feature off and show the 1899 date.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDate(d->minimumDate());
        return d;
    };
    edtConta = campo("edtConta");
    edtDataini = data("edtDataini");
    edtDatafin = data("edtDatafin");
    edtFilial = campo("edtFilial");
    edtNumcad = campo("edtNumcad");
    // The casts hold because campo() created these three edits as TEdicao.
    cbxConta = PesquisaDoCodigo(static_cast<TEdicao *>(edtConta), QStringLiteral("cbxConta"), TListaDaPesquisa::ContaDoPlano);
    cbxFilial = PesquisaDoCodigo(static_cast<TEdicao *>(edtFilial), QStringLiteral("cbxFilial"), TListaDaPesquisa::Filial);
    cbxNumcad = PesquisaDoCodigo(static_cast<TEdicao *>(edtNumcad), QStringLiteral("cbxNumcad"), TListaDaPesquisa::Cadastro);
    rotuloDaCaixa(QStringLiteral("Conta:"), edtConta, 0, 0);
    rotulo(QString::fromUtf8("Período:"), edtDataini, 1, 0);
    rotulo(QStringLiteral("a"), edtDatafin, 1, 2);
    lblFilial = rotuloDaCaixa(QStringLiteral("Filial:"), edtFilial, 2, 0);
    lblNumcad = rotuloDaCaixa(QStringLiteral("Cadastro:"), edtNumcad, 2, 2);
    if (auto *l = qobject_cast<QVBoxLayout *>(pnlSuperior->layout()))
        l->addWidget(painel);
    lblRelatorio = new QLabel(pnlInferior);
    lblRelatorio->setObjectName(QStringLiteral("lblRelatorio"));
    if (auto *l = qobject_cast<QHBoxLayout *>(pnlInferior->layout()))
        l->insertWidget(0, lblRelatorio, 1);

    stpRazonete.setProcedureName(procedimento);
    stpRazonete.setCommandTimeout(0);
    if (ModuloDados)
        stpRazonete.setConnection(&ModuloDados->Empresa);
    for (const char *p : {"Conta", "NUMPLC", "Dataini", "Datafin", "Numcad", "Filial"})
        stpRazonete.params().add(db::Param(QLatin1String(p), db::FieldType::Unknown));
    // The opening balance comes back here, not in the rows; Executar reads it at the end.
    stpRazonete.params().add(db::Param(QStringLiteral("SaldoInicial"), db::FieldType::Float, db::ParamDirection::Output));

    // The grid reads this local dataset, not the procedure's own result, so the values can be
    // formatted before they are shown.
    qryBase.setLocal(true);
    for (const razonete::TColuna &c : razonete::kColunas) {
        const QString n = QLatin1String(c.campo);
        // Only the date and the entry number keep a native type. Amounts and balances are stored
        // as finished text, such as "1.234,50 DB ", so they cannot be summed from here.
        db::Field &f = qryBase.addField(n, n == u"Data" ? db::FieldType::DateTime : n == u"NUMLCT" ? db::FieldType::Integer : db::FieldType::String,
                                        n == u"Data" || n == u"NUMLCT" ? 0 : 120);
        f.setDisplayLabel(QString::fromUtf8(c.titulo));
        f.setDisplayWidth(c.largura);
    }
    qryBase.fieldByName(QStringLiteral("Data")).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));

    for (QLineEdit *e : {edtConta, edtFilial, edtNumcad})
        connect(e, &QLineEdit::textChanged, this, [this] { HabilitarConsulta(); });
    connect(edtConta, &QLineEdit::returnPressed, this, [this] { edtConta->setText(edtConta->text().trimmed()); });
    // Keeps the period in order by moving the other end: a start of 10/05 with an end of 30/04
    // moves the end to 10/05. Nothing moves while either date is empty. The inner setDate fires
    // the other handler, which finds the dates equal and stops, so the two do not loop.
    connect(edtDataini, &QDateEdit::dateChanged, this, [this] {
        if (razonete::DataDoCampo(edtDataini).isValid() && razonete::DataDoCampo(edtDatafin).isValid() && edtDataini->date() > edtDatafin->date())
            edtDatafin->setDate(edtDataini->date());
        HabilitarConsulta();
    });
    connect(edtDatafin, &QDateEdit::dateChanged, this, [this] {
        if (razonete::DataDoCampo(edtDataini).isValid() && razonete::DataDoCampo(edtDatafin).isValid() && edtDatafin->date() < edtDataini->date())
            edtDataini->setDate(edtDatafin->date());
        HabilitarConsulta();
    });

    TConsulta::Iniciar();
    // Restored only now, with the columns defined, and under the same key the destructor saves to.
    ui::restoreGridLayout(*grdBase, settings::RegistryStorage(), ChaveDaGrade());
    HabilitarConsulta();
    // Hiding a field also takes it out of the query, since ExecutarConsulta sends null for a
    // hidden one.
    if (!razonete::UsaNaContabilidade("UsarFilialNaCtb")) {
        lblFilial->hide();
        edtFilial->hide();
    }
    if (!razonete::UsaNaContabilidade("UsarCadastroNaCtb")) {
        lblNumcad->hide();
        edtNumcad->hide();
        pnlSuperior->setMaximumHeight(59);
    }
}

// A query needs an account and both dates; branch and person are optional.
void TRazoneteConsulta::HabilitarConsulta()
{
    btnConsultar->setEnabled(!edtConta->text().trimmed().isEmpty() && razonete::DataDoCampo(edtDataini).isValid() && razonete::DataDoCampo(edtDatafin).isValid());
}

// An account not found in the plan gives an empty nature. For one that is found, "C" is "Credora"
// and any other value counts as "Devedora".
QString TRazoneteConsulta::Natureza(const QString &conta, int plano) const
{
    db::Dataset q;
    q.setConnection(stpRazonete.connection());
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select A01_NATCTA from LCBA1 where NUMPLC = :Plano and A01_CODCTA = :Conta"));
    q.paramByName(QStringLiteral("Plano")).setValue(plano);
    q.paramByName(QStringLiteral("Conta")).setValue(conta);
    q.open();
    if (q.isEmpty())
        return {};
    return q.field(0).asString().trimmed().toUpper() == u"C" ? QStringLiteral("Credora") : QStringLiteral("Devedora");
}

void TRazoneteConsulta::ExecutarConsulta(bool inicial)
{
    TAmpulheta ampulheta;
    // An empty start selects the whole current month, replacing any end date already typed. On
    // 17/02/2024 the period becomes 01/02/2024 to 29/02/2024: first of the month, plus a month,
    // less a day.
    if (!razonete::DataDoCampo(edtDataini).isValid()) {
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
        edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
        edtDatafin->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    }
    if (inicial && MDConsultas) {
        // only when the window opens; "Consultar" keeps the dates as typed
        const QDate primeiro = MDConsultas->ObterDataInicialDoPlano();
        if (primeiro.isValid()) {
            // Neither end may fall before the plan's first date. With a plan starting on
            // 01/06/2024, a period in May becomes the single day 01/06/2024.
            if (edtDataini->date() <= primeiro)
                edtDataini->setDate(primeiro);
            if (edtDatafin->date() <= primeiro)
                edtDatafin->setDate(primeiro);
        }
    }
    // isHidden() is true only for a field hidden on purpose. isVisible() would also be false for a
    // field in a window not shown yet, and would drop its value.
    const QVariant numcad = edtNumcad->isHidden() || edtNumcad->text().trimmed().isEmpty()
                                ? QVariant()
                                : QVariant(edtNumcad->text().trimmed().toInt());
    const QVariant filial = edtFilial->isHidden() || edtFilial->text().trimmed().isEmpty() ? QVariant() : QVariant(edtFilial->text().trimmed());
    try {
        Executar(razonete::CodigoDigitado(edtConta->text()), numcad, filial);
    } catch (const std::exception &e) {
        MostrarException(this, e, QStringLiteral("TRazoneteConsulta::ExecutarConsulta"));
        lblRelatorio->clear();
        try {
            // The empty account makes Executar send null for every input, so the failed account's
            // rows are not left on screen. A second error is not shown, as the first already was.
            Executar({}, {}, {});
        } catch (...) {
        }
    }
}

void TRazoneteConsulta::Executar(const QString &conta, const QVariant &numcad, const QVariant &filial)
{
    // the working plan; without one (none was in force when the lookups opened) the plan of the end
    int plano = MDConsultas ? MDConsultas->ObterNUMPLC() : 0;
    QString mascara = MDConsultas ? MDConsultas->ObterMascaraDoPlano() : QString();
    // Plan 0 means none. Number and mask are replaced together, so codes are printed with the mask
    // of the plan being queried.
    if (plano == 0 && ModuloDados) {
        plano = ObterNumeroPlano(edtDatafin->date());
        mascara = ObterMascaraPlano(edtDatafin->date());
    }
    qryBase.disableControls();
    // the rows are written here and only read on screen
    const struct Reativar {
        // The destructor runs on every way out, including the early returns and an exception from
        // the procedure, so the grid never stays disabled. It pairs with the one disableControls()
        // above.
        db::Dataset &d;
        ~Reativar()
        {
            d.setLockType(db::LockType::ReadOnly);
            d.enableControls();
        }
    } reativar{qryBase};
    stpRazonete.close();
    qryBase.close();
    // The lock type is changed while the dataset is closed, then it is opened for writing the
    // rows.
    qryBase.setLockType(db::LockType::Optimistic);
    qryBase.open();
    const bool vazio = conta.isEmpty();
    stpRazonete.paramByName(QStringLiteral("Conta")).setValue(vazio ? QVariant() : QVariant(conta));
    stpRazonete.paramByName(QStringLiteral("NUMPLC")).setValue(vazio ? QVariant() : QVariant(plano));
    stpRazonete.paramByName(QStringLiteral("Dataini")).setValue(vazio ? QVariant() : QVariant(QDateTime(edtDataini->date(), QTime(0, 0))));
    stpRazonete.paramByName(QStringLiteral("Datafin")).setValue(vazio ? QVariant() : QVariant(QDateTime(edtDatafin->date(), QTime(0, 0))));
    stpRazonete.paramByName(QStringLiteral("Numcad")).setValue(numcad);
    stpRazonete.paramByName(QStringLiteral("Filial")).setValue(filial);
    // Without a connection the method stops before the procedure is opened, and the guard still
    // enables the grid again.
    if (!stpRazonete.connection()) {
        lblRelatorio->clear();
        return;
    }
    stpRazonete.open();
    const QString natureza = vazio ? QString() : Natureza(conta, plano);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (stpRazonete.first(); !stpRazonete.eof(); stpRazonete.next()) {
        const auto valor = [this](const char *campo) { return stpRazonete.fieldByName(QLatin1String(campo)).value(); };
        qryBase.append();
        qryBase.fieldByName(QStringLiteral("Data")).setValue(valor("Data"));
        qryBase.fieldByName(QStringLiteral("NUMLCT")).setValue(valor("NUMLCT"));
        // The history is cut to the 50 characters its column displays.
        qryBase.fieldByName(QStringLiteral("A02_HISTOR")).setValue(valor("A02_HISTOR").toString().left(50));
        qryBase.fieldByName(QStringLiteral("A02_VALOR")).setValue(br.toString(valor("A02_VALOR").toDouble(), 'f', 2));
        qryBase.fieldByName(QStringLiteral("A02_D_C")).setValue(valor("A02_D_C"));
        qryBase.fieldByName(QStringLiteral("Saldo")).setValue(FormatarSaldo(valor("Saldo").toDouble(), natureza));
        qryBase.fieldByName(QStringLiteral("A02_CODDOC")).setValue(valor("A02_CODDOC"));
        // A line without a counterpart stays blank and does not go through the mask.
        const QString contra = valor("ContraPartida").toString().trimmed();
        qryBase.fieldByName(QStringLiteral("ContraPartida")).setValue(contra.isEmpty() ? QString() : CodigoImpresso(mascara, contra));
        qryBase.fieldByName(QStringLiteral("a01_descta")).setValue(valor("a01_descta"));
        qryBase.post();
    }
    qryBase.first();
    if (vazio) {
        lblRelatorio->clear();
        return;
    }
    // SQL Server returns output parameters after the procedure's rows, so this must stay below the
    // loop that reads them all.
    const double saldoInicial = stpRazonete.paramByName(QStringLiteral("SaldoInicial")).value().toDouble();
    lblRelatorio->setText(QStringLiteral("Conta ") + CodigoImpresso(mascara, conta).trimmed() + QString::fromUtf8(" é ") + natureza.toLower()
                          + QStringLiteral(" e o saldo inicial em ") + edtDataini->date().toString(QStringLiteral("dd/MM/yyyy"))
                          + QString::fromUtf8(" é de ") + FormatarSaldo(saldoInicial, natureza));
}

// The procedure named here is called with the same parameters as "Razonete;1" and must return the
// same columns, because Executar reads them by name for both windows.
TRazoneteConsultaPorLancamentoBancario::TRazoneteConsultaPorLancamentoBancario(QWidget *dono)
    : TRazoneteConsulta(dono, QStringLiteral("RazoneteConsultaPorLancamentoBancario"), QString::fromUtf8("Razonete: Consulta por lançamento bancário"),
                        QStringLiteral("RazonetePorLancamentoBancario;1"))
{
}

void AbrirRazoneteConsulta()
{
    MostrarForm(new TRazoneteConsulta(ui::mainWindow()));
}

void AbrirRazoneteConsultaPorLancamentoBancario()
{
    MostrarForm(new TRazoneteConsultaPorLancamentoBancario(ui::mainWindow()));
}
