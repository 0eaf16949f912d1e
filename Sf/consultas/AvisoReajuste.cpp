/*
 * Finds the works whose readjustment is due and shows one small notice window for each.
 * VerificarReajusteDeObras takes the list from ObrasParaAvisar and opens a TAvisoReajuste, or
 * brings forward the one already visible for that work. The operator answers by putting the notice
 * off or by recording the readjustment, and both answers are written to the row in Obra that the
 * next check reads. The state therefore lives in the database, and closing a window without
 * answering lets the notice return at the next check.
 */
#include "Sf/consultas/AvisoReajuste.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sf {

// The values are minutes: "1 dia" is 24 x 60 = 1440 and "1 mês" is 30 days, 43200. Zero is no
// interval: btnAdiamentoClick takes it as the order to stop warning. The first entry is the one
// preselected in the window.
const std::vector<Adiamento> &Adiamentos()
{
    // "8 horas" is eight hours.
    static const std::vector<Adiamento> adiamentos{
        {"1 hora", 60},    {"2 horas", 120}, {"4 horas", 240}, {"6 horas", 360},   {"8 horas", 480},  {"1 dia", 1440},
        {"2 dias", 2880},  {"3 dias", 4320}, {"4 dias", 5760}, {"1 semana", 10080}, {"1 mês", 43200}, {"Não avisar mais", 0},
    };
    return adiamentos;
}

// Returns the numbers of the works to warn about at the given time, in ascending order, and an
// empty list without a data module. A null Avisar counts as wanting notices; only works marked
// otherwise are left out by the statement.
std::vector<int> ObrasParaAvisar(const QDateTime &agora)
{
    std::vector<int> obras;
    if (!ModuloDados)
        return obras;
    db::Dataset q(QStringLiteral("qryAvisoReajusteObra"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8("select \"Número\", Data, DataUltimoReajuste, Periodicidade, \"Hora do próximo aviso\" from Obra"
                               " where (Avisar = 'S' or Avisar is null) order by \"Número\""));
    q.open();
    for (; !q.eof(); q.next()) {
        const db::Field &proximo = q.fieldByName(QString::fromUtf8("Hora do próximo aviso"));
        // Put off until later. A null time means the notice was never put off, or that a recorded
        // readjustment cleared it.
        if (!proximo.isNull() && proximo.asDateTime() > agora)
            continue;
        const db::Field &ultimo = q.fieldByName(QStringLiteral("DataUltimoReajuste"));
        // The period counts from the last readjustment, or from the work's own date when there has
        // been none. A work without either date is passed over.
        const QDateTime base = (ultimo.isNull() ? q.fieldByName(QStringLiteral("Data")) : ultimo).asDateTime();
        if (!base.isValid())
            continue;
        const db::Field &periodo = q.fieldByName(QStringLiteral("Periodicidade"));
        // The notice comes one month ahead of the full period. With a base of 10/01/2024 and a
        // periodicity of 12, 11 months are added and the work is listed once 10/12/2024 at
        // midnight has passed. A null periodicity adds nothing, so the work is listed as soon as
        // its base date is past.
        const int meses = periodo.isNull() ? 0 : periodo.asInteger() - 1;
        if (base.addMonths(meses) < agora)
            obras.push_back(q.fieldByName(QString::fromUtf8("Número")).asInteger());
    }
    return obras;
}

namespace {

// Holds the replaceable handler in a static created on first use. It is returned by reference so
// that DefinirInformarReajusteObra can assign to it; while empty, the built-in dialog is used.
std::function<bool(int)> &Informar()
{
    static std::function<bool(int)> informar;
    return informar;
}

// The works' readjustment dialog: the date the readjustment took effect.
bool DialogoDeReajuste(int obra)
{
    db::Dataset existe(QStringLiteral("qryObra"));
    existe.setConnection(&ModuloDados->Empresa);
    existe.setLockType(db::LockType::ReadOnly);
    existe.setSql(QString::fromUtf8("select \"Número\" from Obra where \"Número\" = :Obra"));
    existe.paramByName(QStringLiteral("Obra")).setValue(obra);
    existe.open();
    if (existe.eof()) {
        MensagemErro(QStringLiteral("Obra não encontrada"));
        return false;
    }
    QDialog dialogo(QApplication::activeWindow());
    dialogo.setWindowTitle(QStringLiteral("Reajuste da obra"));
    auto *layout = new QVBoxLayout(&dialogo);
    layout->addWidget(new QLabel(QStringLiteral("Data do reajuste:"), &dialogo));
    auto *edtData = new QDateEdit(ModuloDados->ObterDataHoraServidor().date(), &dialogo);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    layout->addWidget(edtData);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    layout->addWidget(botoes);
    // Either sign of acceptance is enough, the modal result or the dialog's own result. Anything
    // else returns false before the update, so cancelling changes nothing.
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok) && dialogo.result() != QDialog::Accepted)
        return false;
    db::Params p;
    p.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(edtData->date(), QTime(0, 0)));
    p.add(db::Param(QStringLiteral("OBRA"))).setValue(obra);
    // The new date becomes the base of the next period. The put-off time is cleared along with it,
    // so that an old postponement does not hold back the next notice.
    ModuloDados->Empresa.execute(
        QString::fromUtf8("update Obra set DataUltimoReajuste = :DATA, \"Hora do próximo aviso\" = null where \"Número\" = :OBRA"), p);
    return true;
}

} // namespace

// True means the readjustment was recorded; the notice window closes only on that answer.
bool InformarReajusteObra(int obra)
{
    return Informar() ? Informar()(obra) : DialogoDeReajuste(obra);
}

void DefinirInformarReajusteObra(std::function<bool(int)> informar)
{
    Informar() = std::move(informar);
}

// Does nothing without a parent window or a connected company database. An exception is shown
// instead of passed on, and it ends the round, leaving the remaining works for the next call.
void VerificarReajusteDeObras(QWidget *janela)
{
    if (!janela || !ModuloDados || !ModuloDados->Empresa.isConnected())
        return;
    try {
        for (int obra : ObrasParaAvisar(ModuloDados->ObterDataHoraServidor())) {
            TAvisoReajuste *aviso = nullptr;
            // A repeated check must not stack windows for the same work. Hidden ones are ignored,
            // since a closed notice may still be a child of the window until Qt deletes it.
            for (TAvisoReajuste *a : janela->findChildren<TAvisoReajuste *>())
                if (a->Obra == obra && a->isVisible())
                    aviso = a;
            if (!aviso) {
                aviso = new TAvisoReajuste(janela);
                // Called once for each new window, because MostrarAviso appends its text; a second
                // call would repeat the lines.
                aviso->MostrarAviso(obra);
            }
            aviso->ExibirAviso();
        }
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

} // namespace sf

TAvisoReajuste::TAvisoReajuste(QWidget *dono) : QWidget(dono, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AvisoReajuste"));
    setWindowTitle(QString::fromUtf8("Atenção"));
    // Closing destroys the window, so it must be created with new and not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    edtAviso = new QPlainTextEdit(this);
    edtAviso->setObjectName(QStringLiteral("edtAviso"));
    edtAviso->setReadOnly(true);
    edtAviso->setFrameShape(QFrame::NoFrame);
    edtAviso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(edtAviso);
    auto *linha = new QHBoxLayout;
    btnReajustado = new QPushButton(QString::fromUtf8("Já reajustado..."), this);
    btnReajustado->setObjectName(QStringLiteral("btnReajustado"));
    btnAdiamento = new QPushButton(QStringLiteral("Adiar"), this);
    btnAdiamento->setObjectName(QStringLiteral("btnAdiamento"));
    edtAdiamento = new QComboBox(this);
    edtAdiamento->setObjectName(QStringLiteral("edtAdiamento"));
    for (const sf::Adiamento &a : sf::Adiamentos())
        edtAdiamento->addItem(QString::fromUtf8(a.Texto), a.Minutos);
    edtAdiamento->setCurrentIndex(0);
    linha->addWidget(btnReajustado);
    linha->addStretch();
    linha->addWidget(btnAdiamento);
    linha->addWidget(new QLabel(QStringLiteral("em"), this));
    linha->addWidget(edtAdiamento);
    layout->addLayout(linha);
    connect(btnAdiamento, &QPushButton::clicked, this, &TAvisoReajuste::btnAdiamentoClick);
    connect(btnReajustado, &QPushButton::clicked, this, &TAvisoReajuste::btnReajustadoClick);
}

// Keeps the work's number for the two buttons and fills in the text. The outer join still brings a
// work whose client is not registered, with the client's name left empty, and a null date is shown
// as an empty text.
void TAvisoReajuste::MostrarAviso(int obra)
{
    Obra = obra;
    db::Dataset qryObra(QStringLiteral("qryObra"));
    qryObra.setConnection(&ModuloDados->Empresa);
    qryObra.setLockType(db::LockType::ReadOnly);
    qryObra.setSql(QString::fromUtf8("select Obra.\"Número\", Obra.Nome, Obra.Data, Obra.Cliente, CADASTRO.NOMECAD, Obra.DataUltimoReajuste,"
                                     " Obra.Periodicidade from Obra left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = Obra.Cliente"
                                     " where Obra.\"Número\" = :Obra"));
    qryObra.paramByName(QStringLiteral("Obra")).setValue(obra);
    qryObra.open();
    const auto data = [&qryObra](const char *coluna) {
        const db::Field &f = qryObra.fieldByName(QString::fromLatin1(coluna));
        return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    edtAviso->appendPlainText(QString::fromUtf8("Obra número %1 com data base %2 deve ser reajustada").arg(obra).arg(data("Data")));
    edtAviso->appendPlainText(QStringLiteral("Nome: ") + qryObra.fieldByName(QStringLiteral("Nome")).asString());
    edtAviso->appendPlainText(QStringLiteral("Cliente: ") + qryObra.fieldByName(QStringLiteral("NOMECAD")).asString());
    edtAviso->appendPlainText(QString::fromUtf8("Último reajuste: ") + data("DataUltimoReajuste"));
    edtAviso->appendPlainText(QStringLiteral("Periodicidade: ") + qryObra.fieldByName(QStringLiteral("Periodicidade")).asString() +
                              QStringLiteral(" meses"));
}

void TAvisoReajuste::ExibirAviso()
{
    QApplication::beep();
    show();
    raise();
    // Lets the window paint before the caller goes on to the next work.
    QApplication::processEvents();
}

void TAvisoReajuste::btnAdiamentoClick()
{
    TAmpulheta ampulheta;
    // -1 stands for no choice, because 0 is already taken by the entry that ends the notices.
    const int minutos = edtAdiamento->currentIndex() < 0 ? -1 : edtAdiamento->currentData().toInt();
    if (minutos < 0) {
        MensagemErro(QStringLiteral("Intervalo para adiamento não foi definido"));
        return;
    }
    try {
        db::Params p;
        p.add(db::Param(QStringLiteral("OBRA"))).setValue(Obra);
        QString set;
        if (minutos == 0) {
            // ObrasParaAvisar then leaves this work out, whatever its dates are.
            set = QStringLiteral("AVISAR = 'N'");
        } else {
            // The server's clock, as the selection reads it.
            p.add(db::Param(QStringLiteral("PROXIMO"))).setValue(ModuloDados->ObterDataHoraServidor().addSecs(qint64(minutos) * 60));
            set = QString::fromUtf8("\"Hora do próximo aviso\" = :PROXIMO");
        }
        ModuloDados->Empresa.execute(QString::fromUtf8("update Obra set %1 where \"Número\" = :OBRA").arg(set), p);
    } catch (const std::exception &e) {
        // The window stays open after a failure, so the operator can try again.
        MostrarExcecaoPadrao(e);
        return;
    }
    close();
}

void TAvisoReajuste::btnReajustadoClick()
{
    // Cancelling the readjustment leaves the notice on screen, still waiting for an answer.
    if (sf::InformarReajusteObra(Obra))
        close();
}
