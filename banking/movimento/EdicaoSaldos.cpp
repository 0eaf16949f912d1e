/*
 * Edits the two balances of one CONTA row, either as plain values or as the balances wanted at a
 * given date. A complete date in edtData makes DataMudou fill both balance fields from
 * CalcularSaldo. At the save, AoGravarRegistro turns the operator's correction into a difference,
 * applies it with its own update and cancels the row edit; without a date it leaves the row as
 * edited. saldo_ and saldoTicado_ keep the base as read and feed that difference, so they must be
 * refreshed when the table opens. ajustou_ tells the later hooks which of the two ways the save
 * went.
 */
#include "banking/movimento/EdicaoSaldos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "banking/movimento/CalcularSaldos.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QLineEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoSaldos::TEdicaoSaldos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoSaldos"));
    setWindowTitle(QString::fromUtf8("Saldos: Edição"));
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from CONTA"), QStringLiteral("where Codconta=:CHAVE")});

    auto *painel = new QWidget(this);
    auto *form = new QFormLayout(painel);
    edtCodconta = new TDBChave(painel);
    edtCodconta->setObjectName(QStringLiteral("edtCodconta"));
    edtCodconta->DefinirDataSource(&dtsTabelaEdicao);
    edtCodconta->SearchField = QStringLiteral("CODCONTA");
    edtCodconta->setMaximumWidth(90);
    form->addRow(QString::fromUtf8("Código"), edtCodconta);
    edtNomebanco = new TDBEdicao(painel, QStringLiteral("edtNomebanco"), &dtsTabelaEdicao, QStringLiteral("NOMEBANCO"));
    edtNomebanco->setEnabled(false);
    form->addRow(QStringLiteral("Nome do Banco"), edtNomebanco);
    edtSaldo = new TDBEdicao(painel, QStringLiteral("edtSaldo"), &dtsTabelaEdicao, QStringLiteral("SALDO_N"));
    form->addRow(QStringLiteral("Saldo"), edtSaldo);
    edtSaldoTicado = new TDBEdicao(painel, QStringLiteral("edtSaldoTicado"), &dtsTabelaEdicao, QStringLiteral("SALDO_T"));
    form->addRow(QStringLiteral("Saldo conciliado"), edtSaldoTicado);
    edtData = new QLineEdit(painel);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtData->setMaximumWidth(110);
    form->addRow(QStringLiteral("Data"), edtData);
    AreaCliente()->addWidget(painel, 1);
    btnIncluir->hide();
    btnExcluir->hide();
    resize(420, 240);
    // The code box is left out, since eventFilter sends the focus there while no account is given.
    for (QWidget *w : {static_cast<QWidget *>(edtSaldo), static_cast<QWidget *>(edtSaldoTicado), static_cast<QWidget *>(edtData)})
        w->installEventFilter(this);

    TabelaEdicao.afterOpen.set([this](db::Dataset &d) {
        for (const char *coluna : {"SALDO_N", "SALDO_T"})
            if (db::Field *f = d.findField(QString::fromLatin1(coluna))) {
                f->setDisplayFormat(QStringLiteral("#,##0.00"));
                f->setEditFormat(QStringLiteral("0.00"));
            }
        DoAfterOpen(d);
        // A date typed for the previous row must not carry over, and the balances just read become
        // the reference for the next adjustment. The reopenings in AposAlterar and
        // AposFalhaAoGravar rely on this.
        LimparData();
        Lembrar();
    });
    // LimparData changes the text too; limpando_ keeps that change from being taken as a typed
    // date.
    connect(edtData, &QLineEdit::textChanged, this, Protegido(this, QStringLiteral("TEdicaoSaldos::edtDataChange"), [this] {
                if (!limpando_)
                    DataMudou();
            }));
    Inicializar();
    edtCodconta->setFocus();
}

// A half-typed date such as 31/12/20 does not fit the four-digit year and gives an invalid date,
// as does 31/02/2024, so callers act on a complete, real day.
QDate TEdicaoSaldos::Data() const { return QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy")); }

void TEdicaoSaldos::LimparData()
{
    limpando_ = true;
    edtData->clear();
    limpando_ = false;
}

void TEdicaoSaldos::Lembrar()
{
    // A closed or empty table, or a row being inserted, has no stored base to compare with, so
    // both references fall to 0.
    const bool aberta = TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() && TabelaEdicao.state() != db::DatasetState::Insert;
    saldo_ = aberta ? TabelaEdicao.fieldByName(QStringLiteral("SALDO_N")).asFloat() : 0;
    saldoTicado_ = aberta ? TabelaEdicao.fieldByName(QStringLiteral("SALDO_T")).asFloat() : 0;
}

bool TEdicaoSaldos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The cast is valid for a FocusIn event alone; other events get a reason that is not in the
    // list below. A plain setFocus() also carries OtherFocusReason, so focus moved by code is not
    // counted as entering.
    const auto razao = evento->type() == QEvent::FocusIn ? static_cast<QFocusEvent *>(evento)->reason() : Qt::OtherFocusReason;
    const bool entrou = razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason
                        || razao == Qt::ShortcutFocusReason;
    // Blank or non-numeric text converts to 0 and so counts as no account.
    if (entrou && TextoDaChave().trimmed().toInt() <= 0) {
        // the balances belong to an account: its code first, said once, not at every field
        QMetaObject::invokeMethod(this, [this] {
            // Queued, so that the message and the focus move wait until the current focus event is
            // done. Later entries without a code just send the focus back; entering a box with a
            // valid code arms the message again.
            if (!avisado_)
                MensagemErro(QStringLiteral("Você deve informar o número da conta"));
            avisado_ = true;
            edtCodconta->setFocus();
        }, Qt::QueuedConnection);
    } else if (entrou)
        avisado_ = false;
    return TEdicaoBase::eventFilter(objeto, evento);
}

void TEdicaoSaldos::DataMudou()
{
    const QDate data = Data();
    if (!data.isValid() || !TabelaEdicao.isActive())
        return;
    double saldo = 0, ticado = 0;
    CalcularSaldo(QDateTime(data, QTime(0, 0)), TextoDaChave().trimmed().toInt(), saldo, ticado);
    if (TabelaEdicao.state() != db::DatasetState::Edit && TabelaEdicao.state() != db::DatasetState::Insert)
        TabelaEdicao.edit();
    // saldo_ and saldoTicado_ stay at the base as read: AoGravarRegistro adds the movement to them
    // itself, and changing them here would count it twice.
    TabelaEdicao.fieldByName(QStringLiteral("SALDO_N")).setValue(saldo);
    TabelaEdicao.fieldByName(QStringLiteral("SALDO_T")).setValue(ticado);
}

void TEdicaoSaldos::AntesDeGravarRegistro()
{
    if (TabelaEdicao.state() == db::DatasetState::Insert)
        throw EErro(QString::fromUtf8("Esta conta não está cadastrada e você não pode incluir uma nova conta nesta edição"));
}

void TEdicaoSaldos::AoGravarRegistro()
{
    // Cleared first, so that a save without a date, or one that fails below, does not pass for an
    // adjustment.
    ajustou_ = false;
    const QDate data = Data();
    if (!data.isValid())
        return;
    // the movement up to the date, from the base stored now: the base balances move by
    // what the operator corrected against what he was shown, whatever another desk stored
    const int conta = TabelaEdicao.fieldByName(QStringLiteral("CODCONTA")).asInteger();
    db::Dataset base(QStringLiteral("qrySaldoBase"));
    base.setConnection(&ModuloDados->Empresa);
    base.setSql(QStringLiteral("select coalesce(SALDO_N, 0) as SALDO, coalesce(SALDO_T, 0) as TICADO from CONTA where CODCONTA = :CODCONTA"));
    base.paramByName(QStringLiteral("CODCONTA")).setValue(conta);
    base.open();
    if (base.isEmpty())
        throw EErro(QString::fromUtf8("Esta conta não está cadastrada e você não pode incluir uma nova conta nesta edição"));
    const double guardado = base.field(0).asFloat(), guardadoTicado = base.field(1).asFloat();
    base.close();
    double saldo = 0, ticado = 0;
    CalcularSaldo(QDateTime(data, QTime(0, 0)), conta, saldo, ticado);
    const double digitado = TabelaEdicao.fieldByName(QStringLiteral("SALDO_N")).asFloat();
    const double digitadoTicado = TabelaEdicao.fieldByName(QStringLiteral("SALDO_T")).asFloat();
    // Example: 1000 was read, another desk has since stored 1200, and CalcularSaldo gives 1500, a
    // movement of 300. The operator typed 1350 where 1300 was due, so the difference is 1000 + 300
    // - 1350 = -50, and subtracting it takes the base from 1200 to 1250.
    const double diferenca = saldo_ + (saldo - guardado) - digitado;
    const double diferencaTicado = saldoTicado_ + (ticado - guardadoTicado) - digitadoTicado;
    db::Dataset ajuste(QStringLiteral("updSaldos"));
    ajuste.setConnection(&ModuloDados->Empresa);
    // The subtraction is done on the value the row holds at that moment, so a change stored after
    // the read above is not overwritten.
    ajuste.setSql(QStringLiteral("update CONTA set SALDO_N = coalesce(SALDO_N, 0) - :DIFERENCA, SALDO_T = coalesce(SALDO_T, 0) - :DIFERENCATICADO "
                                 "where CODCONTA = :CODCONTA"));
    ajuste.paramByName(QStringLiteral("DIFERENCA")).setValue(diferenca);
    ajuste.paramByName(QStringLiteral("DIFERENCATICADO")).setValue(diferencaTicado);
    ajuste.paramByName(QStringLiteral("CODCONTA")).setValue(conta);
    ajuste.execSQL();
    // the row itself is not written: the statement above did it
    TabelaEdicao.cancel();
    ajustou_ = true;
    // Without this the next save would find the old date and be handled as another adjustment.
    LimparData();
}

void TEdicaoSaldos::AposGravarRegistro()
{
    // After an adjustment the cancelled row still holds the old base; the reopening in AposAlterar
    // remembers the new one.
    if (!ajustou_)
        Lembrar();
}

void TEdicaoSaldos::AposAlterar()
{
    // the base moved by a statement of its own: the row is read again to show it
    if (!ajustou_)
        return;
    ajustou_ = false;
    TabelaEdicao.close();
    TabelaEdicao.open();
}

void TEdicaoSaldos::AposFalhaAoGravar()
{
    ajustou_ = false;
    // Reading the row again replaces the refused values and, through afterOpen, renews the
    // remembered balances.
    if (TabelaEdicao.isActive()) {
        TabelaEdicao.close();
        TabelaEdicao.open();
    }
}

void AbrirEdicaoSaldos(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoSaldos(ui::mainWindow(), std::move(solicitante)));
}
