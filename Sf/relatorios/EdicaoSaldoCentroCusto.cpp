/*
 * Lets the user correct the stored balance of an existing cost centre, either directly or by
 * stating what the balance should be on a given date. Carregar brings the row into TabelaEdicao;
 * leaving a valid date replaces SALDO on screen with the balance at that date, so from then on the
 * field holds a dated figure. On save, AoGravarRegistro turns that figure back into the SALDO to
 * store and remembers the last audit ID in Anotacao. Once the row is posted, AposGravarRegistro
 * uses Anotacao to mark the new audit rows with the date. Without a date the typed SALDO goes
 * through as it is.
 */
#include "Sf/relatorios/EdicaoSaldoCentroCusto.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/relatorios/CentrosDeCusto.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace sf {

namespace {

// The balance at the close of a day, from the balance the database holds now.
double SaldoNaData(db::Connection &conexao, const QString &centro, const QDate &data)
{
    db::Dataset p;
    p.setConnection(&conexao);
    p.setCommandTimeout(0);
    // The arithmetic is left to the stored procedure: date and cost centre go in, and the balance
    // comes back in the output parameter Saldo, so there is no result set to open or read.
    p.setProcedureName(QStringLiteral("CalcularSaldoCentroCusto;1"));
    p.params().add(db::Param(QStringLiteral("Data"), db::FieldType::DateTime, db::ParamDirection::Input));
    p.params().add(db::Param(QStringLiteral("Conta"), db::FieldType::String, db::ParamDirection::Input));
    p.params().add(db::Param(QStringLiteral("Saldo"), db::FieldType::Float, db::ParamDirection::Output));
    p.paramByName(QStringLiteral("Data")).setValue(QDateTime(data, QTime(0, 0)));
    p.paramByName(QStringLiteral("Conta")).setValue(centro);
    p.execProc();
    return p.paramByName(QStringLiteral("Saldo")).value().toDouble();
}

} // namespace

// Works by difference: the gap between the balance found at the date and the one wanted is applied
// to the SALDO held now, so later movements keep their effect. It writes nothing; AoGravarRegistro
// puts Novo in the record.
TSaldoParaAData SaldoParaADataDoCentro(db::Connection &conexao, const QString &centro, const QDate &data, double desejado)
{
    db::Dataset atual;
    atual.setConnection(&conexao);
    atual.setSql(QStringLiteral("select SALDO from LCBA9 where CONTACC = :C"));
    atual.paramByName(QStringLiteral("C")).setValue(centro);
    atual.open();
    // A missing row stops here, before the procedure is asked for the balance of a centre that
    // does not exist.
    if (atual.eof())
        throw EErro(QString::fromUtf8("Este centro de custo não está cadastrado e você não pode incluir um novo nesta edição"));
    TSaldoParaAData r;
    r.Guardado = atual.field(0).asFloat();
    r.NaData = SaldoNaData(conexao, centro, data);
    // With 1000.00 stored, 800.00 at the date and 850.00 wanted, this gives 1000 - (800 - 850) =
    // 1050.00. Rounding to cents keeps binary fractions from the subtraction out of the stored
    // value.
    r.Novo = std::round((r.Guardado - (r.NaData - desejado)) * 100.0) / 100.0;
    return r;
}

qint64 UltimaAlteracaoDoSaldo(db::Connection &conexao, const QString &centro)
{
    db::Dataset q;
    q.setConnection(&conexao);
    // An aggregate without grouping returns one row even for a centre with no audit rows, and
    // coalesce turns its null into 0, so the field is read without an end-of-data test.
    q.setSql(QStringLiteral("select coalesce(max(ID), 0) from SaldoCentroCustoAlteracao where CONTACC = :C"));
    q.paramByName(QStringLiteral("C")).setValue(centro);
    q.open();
    return q.field(0).asLargeInt();
}

void AnotarDataNaAlteracao(db::Connection &conexao, const QString &centro, qint64 depoisDe, const QDate &data, double saldoNaData)
{
    db::Dataset upd;
    upd.setConnection(&conexao);
    // Two conditions limit the rows touched: an ID above the mark taken before the save, and a
    // date not yet noted. Rows that already carry a date keep it.
    upd.setSql(QStringLiteral("update SaldoCentroCustoAlteracao set DataDoSaldo = :D, SaldoNaData = :S "
                              "where CONTACC = :C and ID > :I and DataDoSaldo is null"));
    upd.paramByName(QStringLiteral("D")).setValue(QDateTime(data, QTime(0, 0)));
    upd.paramByName(QStringLiteral("S")).setValue(saldoNaData);
    upd.paramByName(QStringLiteral("C")).setValue(centro);
    upd.paramByName(QStringLiteral("I")).setValue(depoisDe);
    upd.execSQL();
}

TEdicaoSaldoCentroCusto::TEdicaoSaldoCentroCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoSaldoCentroCusto"));
    setWindowTitle(QString::fromUtf8("Saldo de centro de custo: Edição"));
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint);
    auto *campos = new QFormLayout;
    // cost-centre codes are text: the window loads its record by the code itself
    edtContacc = new QLineEdit(this);
    edtContacc->setObjectName(QStringLiteral("edtContacc"));
    edtContacc->setMaxLength(20);
    // editingFinished comes on Enter and again when the focus leaves, so Carregar may be called
    // twice for one code; its early return absorbs the repeat.
    connect(edtContacc, &QLineEdit::editingFinished, this, [this] { Carregar(edtContacc->text()); });
    campos->addRow(QString::fromUtf8("Código"), edtContacc);
    edtDescst = new TDBEdicao(this);
    edtDescst->setObjectName(QStringLiteral("edtDescst"));
    edtDescst->DefinirDataSource(&dtsTabelaEdicao);
    edtDescst->DefinirDataField(QStringLiteral("A09_DESCST"));
    edtDescst->setEnabled(false);
    campos->addRow(QString::fromUtf8("Descrição"), edtDescst);
    edtSaldo = new TDBEdicao(this);
    edtSaldo->setObjectName(QStringLiteral("edtSaldo"));
    edtSaldo->DefinirDataSource(&dtsTabelaEdicao);
    edtSaldo->DefinirDataField(QStringLiteral("SALDO"));
    campos->addRow(QStringLiteral("Saldo"), edtSaldo);
    edtData = new QLineEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    campos->addRow(QStringLiteral("Data"), edtData);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(380, 170);
    // Watching the focus on these two fields lets eventFilter send the user back to the code when
    // none was typed.
    edtSaldo->installEventFilter(this);
    edtData->installEventFilter(this);
    connect(edtData, &QLineEdit::editingFinished, this, &TEdicaoSaldoCentroCusto::edtDataExit);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from LCBA9"), QStringLiteral("where contacc=:CHAVE")});
    // A date belongs to the record it was typed for, so moving to another row clears it.
    // SaldoArmazenado follows the row just reached, and the field is looked up softly because the
    // dataset may be inactive at that moment.
    TabelaEdicao.afterScroll.chain([this](db::Dataset &d) {
        edtData->clear();
        if (const db::Field *f = d.isActive() ? d.findField(QStringLiteral("SALDO")) : nullptr)
            SaldoArmazenado = f->asFloat();
    });
    edtDescst->Loaded();
    edtSaldo->Loaded();
    TabelaEdicao.open();
    Inicializar();
}

void TEdicaoSaldoCentroCusto::Carregar(const QString &codigo)
{
    const QString chave = codigo.trimmed();
    // A code already loaded and not being edited is left alone; reading it again would clear the
    // date typed for it.
    if (TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() && TabelaEdicao.state() == db::DatasetState::Browse
        && TabelaEdicao.fieldByName(QStringLiteral("CONTACC")).asString().trimmed() == chave)
        return;
    TabelaEdicao.close();
    TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    TabelaEdicao.open();
    // a code not yet in the table starts a record the save refuses
    if (TabelaEdicao.isEmpty() && !chave.isEmpty()) {
        // Appending puts the dataset in the Insert state, which is what AntesDeGravarRegistro
        // tests to refuse the save.
        TabelaEdicao.append();
        TabelaEdicao.fieldByName(QStringLiteral("CONTACC")).setValue(chave);
    }
    edtData->clear();
    SaldoArmazenado = TabelaEdicao.isEmpty() ? 0.0 : TabelaEdicao.fieldByName(QStringLiteral("SALDO")).asFloat();
}

std::optional<QDate> TEdicaoSaldoCentroCusto::DataDigitada() const
{
    const QString texto = edtData->text().trimmed();
    // The four-digit formats come before the two-digit one. Qt reads a two-digit year as 19xx, so
    // 05/03/25 is first 1925 and becomes 2025 below, while 05/03/99 stays 1999.
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy"})
        if (QDate d = QDate::fromString(texto, QLatin1String(formato)); d.isValid()) {
            if (d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    return std::nullopt;
}

bool TEdicaoSaldoCentroCusto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && (objeto == edtSaldo || objeto == edtData))
        VerificarContaEmEdicao();
    // The event goes on to the base class whatever the check found, so normal focus handling still
    // takes place.
    return TEdicaoBase::eventFilter(objeto, evento);
}

void TEdicaoSaldoCentroCusto::VerificarContaEmEdicao()
{
    if (edtContacc->text().trimmed().isEmpty()) {
        MensagemErro(QStringLiteral("Você deve informar o centro de custo"));
        edtContacc->setFocus();
    }
}

void TEdicaoSaldoCentroCusto::edtDataExit()
{
    const std::optional<QDate> data = DataDigitada();
    if (!data || !TabelaEdicao.isActive() || TabelaEdicao.eof())
        return;
    const QString centro = TabelaEdicao.fieldByName(QStringLiteral("CONTACC")).asString().trimmed();
    if (centro.isEmpty() || !ModuloDados)
        return;
    // From here SALDO shows the balance at the date, not the stored one, and the user may type the
    // wanted value over it. The date left in edtData is what tells AoGravarRegistro to convert it
    // back.
    TabelaEdicao.edit();
    TabelaEdicao.fieldByName(QStringLiteral("SALDO")).setValue(SaldoNaData(ModuloDados->Empresa, centro, *data));
}

void TEdicaoSaldoCentroCusto::AntesDeGravarRegistro()
{
    if (TabelaEdicao.state() == db::DatasetState::Insert)
        throw EErro(QString::fromUtf8("Este centro de custo não está cadastrado e você não pode incluir um novo nesta edição"));
}

void TEdicaoSaldoCentroCusto::AoGravarRegistro()
{
    // Drops a note left by a save that failed, so it cannot be written against this one.
    Anotacao.reset();
    const std::optional<QDate> data = DataDigitada();
    if (!ModuloDados || !data)
        return; // typed as it is: the save's own check refuses it when the row changed since it was read
    db::Field &saldo = TabelaEdicao.fieldByName(QStringLiteral("SALDO"));
    const QString centro = TabelaEdicao.fieldByName(QStringLiteral("CONTACC")).asString().trimmed();
    // what another station moved meanwhile stays: the new SALDO comes from the one held now,
    // the save's own value rather than a typed change checked against what was read
    const TSaldoParaAData r = SaldoParaADataDoCentro(ModuloDados->Empresa, centro, *data, saldo.asFloat());
    // The last audit ID has to be read before the record is posted: the row the database adds for
    // this change then has a higher ID and is found by the update. The balance noted is the one
    // found at the date, not the one wanted.
    Anotacao = TAnotacao{centro, UltimaAlteracaoDoSaldo(ModuloDados->Empresa, centro), *data, r.NaData};
    TabelaEdicao.leaveOut(saldo);
    saldo.setValue(r.Novo);
    // SALDO now holds the value to store. A date left behind would make the next save take it for
    // a balance at that date and convert it again.
    edtData->clear();
}

void TEdicaoSaldoCentroCusto::AposGravarRegistro()
{
    SaldoArmazenado = TabelaEdicao.fieldByName(QStringLiteral("SALDO")).asFloat();
    // the database wrote the change's row as the record was posted
    if (Anotacao && ModuloDados)
        AnotarDataNaAlteracao(ModuloDados->Empresa, Anotacao->Centro, Anotacao->DepoisDe, Anotacao->Data, Anotacao->SaldoNaData);
    Anotacao.reset();
}

void TEdicaoSaldoCentroCusto::AposFalhaAoGravar()
{
    // AoGravarRegistro may already have replaced the typed figure with the converted one.
    // Reopening under the same key shows what the database holds.
    TabelaEdicao.close();
    TabelaEdicao.open();
}

void AbrirEdicaoSaldoCentroCusto(std::unique_ptr<TSolicitante> solicitante)
{
    // This check runs before the window is built, so an exception from it leaves no form open.
    VerificarSaldoPorCentroCusto();
    MostrarForm(new TEdicaoSaldoCentroCusto(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
