/*
 * Shows one works in read-only fields and records the date and percentage of its last
 * readjustment. InformarReajusteDaObra creates the window, has Abrir load the works and runs it
 * modally if the row was found. The OK handler parses the percentage, writes through
 * GravarReajusteObra and closes. Abrir must succeed first, because it stores the number that the
 * write uses as its key. Date and percentage can be left empty independently, and an empty one is
 * stored as null.
 */
#include "works/reajuste/ReajusteObra.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void GravarReajusteObra(db::Connection &conexao, int obra, const QDate &data, const QVariant &porcentual)
{
    db::Dataset d(QStringLiteral("qryReajusteObra"));
    d.setConnection(&conexao);
    d.setSql(QString::fromUtf8("update Obra set DataUltimoReajuste = :P0, UltimoReajuste = :P1 where [Número] = :P2"));
    // An invalid date is stored as null. The null variant still carries the QDateTime type, as the
    // one below carries Double, so the parameter has a type even without a value.
    d.paramByName(QStringLiteral("P0")).setValue(data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime)));
    d.paramByName(QStringLiteral("P1")).setValue(porcentual.isNull() ? QVariant(QMetaType(QMetaType::Double)) : porcentual);
    d.paramByName(QStringLiteral("P2")).setValue(obra);
    d.execSQL();
}

TReajusteObra::TReajusteObra(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ReajusteObra"));
    setWindowTitle(QString::fromUtf8("Informar último reajuste"));
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto fixo = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        e->setReadOnly(true);
        return e;
    };
    edtNumero = fixo("edtNumero");
    edtNome = fixo("edtNome");
    edtDataBase = fixo("edtDataBase");
    edtCliente = fixo("edtCliente");
    edtNomeCliente = fixo("edtNomeCliente");
    edtPeriodicidade = fixo("edtPeriodicidade");
    form->addRow(QString::fromUtf8("Número:"), edtNumero);
    form->addRow(QStringLiteral("Nome:"), edtNome);
    form->addRow(QStringLiteral("Data base:"), edtDataBase);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(edtCliente);
    cliente->addWidget(edtNomeCliente, 1);
    form->addRow(QStringLiteral("Cliente:"), cliente);
    form->addRow(QStringLiteral("Periodicidade:"), edtPeriodicidade);
    raiz->addLayout(form);
    auto *grupo = new QGroupBox(QString::fromUtf8("Último reajuste"), this);
    auto *formReajuste = new QFormLayout(grupo);
    auto *linhaData = new QHBoxLayout;
    chkData = new QCheckBox(grupo);
    chkData->setObjectName(QStringLiteral("chkData"));
    edtData = new QDateEdit(grupo);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    linhaData->addWidget(chkData);
    linhaData->addWidget(edtData, 1);
    formReajuste->addRow(QStringLiteral("Data:"), linhaData);
    edtPorcentual = new QLineEdit(grupo);
    edtPorcentual->setObjectName(QStringLiteral("edtPorcentual"));
    formReajuste->addRow(QStringLiteral("Porcentual:"), edtPorcentual);
    raiz->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // In a QDialog push buttons are auto-default, and Enter in a field would press one of them.
    // Turning that off keeps Enter in the percentage field from writing and closing.
    for (QPushButton *b : {ok, cancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    // Changing the date counts as giving one, so the box ticks itself. Code that sets the date
    // must set the box afterwards if it wants it unticked.
    connect(edtData, &QDateEdit::dateChanged, this, [this] { chkData->setChecked(true); });
    // btnOkClick raises EErro for a bad percentage, and Qt does not support exceptions leaving a
    // slot, hence the wrapper.
    connect(ok, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TReajusteObra::btnOkClick"), [this] { btnOkClick(); }));
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

bool TReajusteObra::Abrir(int obra)
{
    db::Dataset q(QStringLiteral("qryReajusteObra"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QString::fromUtf8("select [Número], Nome, Data, Cliente, Periodicidade, DataUltimoReajuste, UltimoReajuste from Obra where [Número] = :P0"));
    q.paramByName(QStringLiteral("P0")).setValue(obra);
    q.open();
    if (q.eof())
        return false;
    // Set once the row is known to exist; after a failed Abrir it keeps its earlier value.
    Obra = obra;
    const auto valor = [&](const char *c) { return q.fieldByName(QString::fromUtf8(c)).value(); };
    edtNumero->setText(valor("Número").toString());
    edtNome->setText(valor("Nome").toString());
    edtDataBase->setText(valor("Data").isNull() ? QString() : valor("Data").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    edtCliente->setText(valor("Cliente").toString());
    edtPeriodicidade->setText(valor("Periodicidade").toString());
    const QVariant data = valor("DataUltimoReajuste");
    // With no stored date the field proposes the server's date. setDate can emit dateChanged,
    // which ticks chkData, so the next line must come after it to restore the real state. An
    // untouched proposal thus stays unticked and is saved as null.
    edtData->setDate(data.isNull() ? ModuloDados->ObterDataServidor() : data.toDateTime().date());
    chkData->setChecked(!data.isNull());
    const QVariant p = valor("UltimoReajuste");
    // Formatted in the same locale that btnOkClick parses: 3.5 appears as 3,5000 and is read back
    // as 3.5.
    edtPorcentual->setText(p.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(p.toDouble(), 'f', 4));
    if (!valor("Cliente").isNull()) {
        // the person's name, when the company keeps the register
        try {
            // The name is for display alone, so a failure of this query is swallowed and the
            // window opens with the name blank.
            db::Dataset n(QStringLiteral("qryClienteDaObra"));
            n.setLockType(db::LockType::ReadOnly);
            n.setConnection(&ModuloDados->Empresa);
            n.setSql(QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :P0"));
            n.paramByName(QStringLiteral("P0")).setValue(valor("Cliente"));
            n.open();
            if (!n.eof())
                edtNomeCliente->setText(n.field(0).asString());
        } catch (const std::exception &) {
        }
    }
    return true;
}

void TReajusteObra::btnOkClick()
{
    const QString texto = edtPorcentual->text().trimmed();
    bool ok = texto.isEmpty();
    const double p = texto.isEmpty() ? 0 : QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um porcentual válido").arg(texto));
    TAmpulheta ampulheta;
    // An unticked box sends an invalid date whatever the date field shows. If the write raises,
    // the line that closes with OK is not reached.
    GravarReajusteObra(ModuloDados->Empresa, Obra, chkData->isChecked() ? edtData->date() : QDate(), texto.isEmpty() ? QVariant() : QVariant(p));
    done(int(ui::ModalResult::Ok));
}

bool InformarReajusteDaObra(int obra)
{
    TReajusteObra janela(ui::mainWindow());
    if (!janela.Abrir(obra)) {
        MensagemErro(QString::fromUtf8("Obra não encontrada"));
        return false;
    }
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
