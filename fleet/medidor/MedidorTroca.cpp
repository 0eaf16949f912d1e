/*
 * Records the exchange of a vehicle's meter in a modal dialog. The grid's current row, reached by
 * scrolling or by typing in edtVeiculo, selects the vehicle in the shared Veiculo service, and
 * that service supplies the unit, the old meter's reading and its accumulated value. A change of
 * date fetches the reading again, and a change of reading recalculates the accumulated value. OK
 * checks the vehicle and the date, asks for confirmation and writes the exchange, the new meter's
 * first reading and a log entry in one transaction.
 */
#include "fleet/medidor/MedidorTroca.h"
#include "Repositorio/forms/controles/CampoDeData.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "fleet/UnidadesDoMedidor.h"
#include "fleet/Veiculo.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Before any real date: "Colocado em:" left empty.
const QDate kSemDataDaTroca(1899, 12, 30);

// Values are held to two decimals between 0 and 999999999.99, and setValue clamps what falls
// outside. The Brazilian locale shows 1234.5 as 1.234,50.
QDoubleSpinBox *numeroDaTroca(QWidget *pai, const char *nome)
{
    auto *n = new QDoubleSpinBox(pai);
    n->setObjectName(QString::fromLatin1(nome));
    n->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    n->setGroupSeparatorShown(true);
    n->setDecimals(2);
    n->setRange(0, 999999999.99);
    n->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return n;
}

// The service module is asked for before each use, because Veiculo is dereferenced at once. It
// remembers the selected vehicle between calls, so the reading and accumulated queries below name
// no vehicle and depend on SelecionarVeiculo having run.
TVeiculo &servicoDaTroca()
{
    CriarModuloVeiculo();
    return *Veiculo;
}

}

TMedidorTroca::TMedidorTroca(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("MedidorTroca"));
    setWindowTitle(QStringLiteral("Troca de medidor"));
    for (db::Dataset *d : {&qryVeiculo, &qryTrocaMarcador, &qryRegMarcV})
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    qryVeiculo.setLockType(db::LockType::ReadOnly);
    // The left join keeps vehicles that have no EQUIPSM row, with a null prefix. The order by
    // prefix also decides which row a partly typed prefix finds first.
    qryVeiculo.setSql(QStringLiteral("select Veículo.*,EQUIPSM.PREFIXO from Veículo left outer join EQUIPSM on Veículo.Veículo=EQUIPSM.Veículo "
                                     "order by EQUIPSM.PREFIXO,Veículo.Veículo"));
    // Asking for a null key brings the columns without the stored exchanges, which is all
    // GravarTroca needs to append a row. The RegMarcV query below works the same way.
    qryTrocaMarcador.setSql(QStringLiteral("select * from TROCAMARCADOR where Id_TrocaMarcador is null"));
    qryRegMarcV.setSql(QStringLiteral("select * from RegMarcV where Id_RegMarcV is null"));

    grdVeiculo = new ui::DatasetGrid(this);
    grdVeiculo->setObjectName(QStringLiteral("grdVeiculo"));
    grdVeiculo->setSelected({QStringLiteral("PREFIXO\t10\tPrefixo"), QString::fromUtf8("Veículo\t8\tVeículo"),
                             QString::fromUtf8("Descrição\t30\tDescrição"), QStringLiteral("Modelo\t10\tModelo"),
                             QStringLiteral("Marca\t15\tMarca"), QStringLiteral("Tipo\t10\tTipo"), QStringLiteral("Cor\t10\tCor"),
                             QString::fromUtf8("AnoFabricação\t6\tFabricação"), QStringLiteral("AnoModelo\t6\tModelo")});
    grdVeiculo->setDataSource(&dtsVeiculo);

    lblVeiculo = new QLabel(JanelaPrincipal() && JanelaPrincipal()->ObterSistemaSelecionado() == u"MT" ? QStringLiteral("Equipamento:") : QString::fromUtf8("Veículo:"), this);
    edtVeiculo = new QLineEdit(this);
    edtVeiculo->setObjectName(QStringLiteral("edtVeiculo"));
    lblVeiculo->setBuddy(edtVeiculo);
    auto *lblUnidade = new QLabel(QString::fromUtf8("Unidade de medição:"), this);
    edtUnidadedomedidor = new QLineEdit(this);
    edtUnidadedomedidor->setObjectName(QStringLiteral("edtUnidadedomedidor"));
    edtUnidadedomedidor->setReadOnly(true);
    lblUnidade->setBuddy(edtUnidadedomedidor);
    auto *busca = new QHBoxLayout;
    busca->addWidget(lblVeiculo);
    busca->addWidget(edtVeiculo, 1);
    busca->addWidget(lblUnidade);
    busca->addWidget(edtUnidadedomedidor);

    // Each row built here leaves its unit label in unidades_, so SelecionarVeiculo can change the
    // text of all of them together when the vehicle changes.
    const auto comUnidade = [this](QFormLayout *f, const QString &rotulo, QWidget *campo) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(campo, 1);
        auto *unidade = new QLabel(QStringLiteral("<km ou h>"), this);
        unidades_ << unidade;
        linha->addWidget(unidade);
        auto *r = new QLabel(rotulo, this);
        r->setBuddy(campo);
        f->addRow(r, linha);
    };
    auto *retirado = new QGroupBox(QStringLiteral("Medidor retirado"), this);
    auto *fr = new QFormLayout(retirado);
    edtMarcAnt = numeroDaTroca(retirado, "edtMarcAnt");
    edtAcumulado = numeroDaTroca(retirado, "edtAcumulado");
    // The accumulated value is calculated, never typed; GravarTroca stores what this field shows.
    edtAcumulado->setEnabled(false);
    comUnidade(fr, QString::fromUtf8("Marcação:"), edtMarcAnt);
    comUnidade(fr, QStringLiteral("Acumulado:"), edtAcumulado);
    auto *novo = new QGroupBox(QStringLiteral("Novo medidor"), this);
    auto *fn = new QFormLayout(novo);
    edtCapacidadeMedidor = numeroDaTroca(novo, "edtCapacidadeMedidor");
    edtMarcNovo = numeroDaTroca(novo, "edtMarcNovo");
    comUnidade(fn, QStringLiteral("Capacidade:"), edtCapacidadeMedidor);
    comUnidade(fn, QString::fromUtf8("Marcação:"), edtMarcNovo);
    // blank until a date is typed; the first digit typed into the blank starts the day
    edtData = new TCampoDeDataOpcional(novo);
    edtData->setObjectName(QStringLiteral("edtData"));
    auto *lblData = new QLabel(QStringLiteral("Colocado em:"), novo);
    lblData->setBuddy(edtData);
    fn->addRow(lblData, edtData);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(retirado);
    grupos->addWidget(novo);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(grdVeiculo, 1);
    raiz->addLayout(busca);
    raiz->addLayout(grupos);
    raiz->addLayout(botoes);
    resize(720, 460);

    connect(btnOk, &QPushButton::clicked, this, &TMedidorTroca::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires for the operator's typing and not for setText, so filling the box from code
    // would not move the grid.
    connect(edtVeiculo, &QLineEdit::textEdited, this, &TMedidorTroca::edtVeiculoChange);
    connect(edtMarcAnt, &QDoubleSpinBox::valueChanged, this, &TMedidorTroca::edtMarcAntChange);
    connect(edtData, &QDateEdit::dateChanged, this, &TMedidorTroca::edtDataChange);
    // Chained before the dataset is opened, so a scroll caused by the opening is handled too. The
    // direct call after open() fills the fields even when the list is empty, with vehicle 0.
    qryVeiculo.afterScroll.chain([this](db::Dataset &) { qryVeiculoAfterScroll(); });
    if (ModuloDados) {
        qryVeiculo.open();
        qryVeiculoAfterScroll();
    }
    edtVeiculo->setFocus();
}

// Turns the date editor's empty mark into a null QDate: 30/12/1899 or earlier gives no date,
// 31/12/1899 is already a date. Callers test isValid() and do not compare with the mark
// themselves.
QDate TMedidorTroca::DataColocado() const
{
    return edtData->date() > kSemDataDaTroca ? edtData->date() : QDate();
}

// The inverse of DataColocado: an invalid date is stored as the empty mark, so reading it back
// gives a null date again.
void TMedidorTroca::DefinirDataColocado(const QDate &data)
{
    edtData->setDate(data.isValid() ? data : kSemDataDaTroca);
}

// Moves the grid to the first match and returns there, leaving the rest to the scroll handler.
// Typing "12" stops at the first prefix beginning with 12, such as 120, and looks for vehicle
// number 12 only if no prefix fits. Empty text leaves the current row alone.
void TMedidorTroca::edtVeiculoChange()
{
    const QString texto = edtVeiculo->text().trimmed();
    if (texto.isEmpty() || !qryVeiculo.isActive())
        return;
    // a prefix of the equipment code, else the vehicle's number
    for (qryVeiculo.first(); !qryVeiculo.eof(); qryVeiculo.next())
        if (qryVeiculo.fieldByName(QStringLiteral("PREFIXO")).asString().startsWith(texto, Qt::CaseInsensitive))
            return;
    // Text that is not a number, such as "abc", is searched as vehicle 0; when nothing matches,
    // the grid goes to its first row.
    bool numero = false;
    const int veiculo = texto.toInt(&numero);
    for (qryVeiculo.first(); !qryVeiculo.eof(); qryVeiculo.next())
        if (qryVeiculo.fieldByName(QString::fromUtf8("Veículo")).value().toInt() == (numero ? veiculo : 0))
            return;
    qryVeiculo.first();
}

// Brings the dialog in line with the current row. The vehicle must be selected first, because the
// unit asked of the service at the end belongs to the selected vehicle and because
// SelecionarVeiculo resets the capacity to 0.
void TMedidorTroca::qryVeiculoAfterScroll()
{
    const int veiculo = qryVeiculo.isActive() && !qryVeiculo.isEmpty() ? qryVeiculo.fieldByName(QString::fromUtf8("Veículo")).value().toInt() : 0;
    SelecionarVeiculo(veiculo);
    const QString texto = edtVeiculo->text().trimmed();
    // True when the typed text is exactly this row's number or prefix. Typing "12" that landed on
    // prefix 120 of vehicle 45 gives false, and the placeholder colour role marks the text as not
    // yet being the vehicle shown.
    const bool mesmo = texto == QString::number(veiculo)
                       || (qryVeiculo.isActive() && !qryVeiculo.isEmpty() && texto == qryVeiculo.fieldByName(QStringLiteral("PREFIXO")).asString());
    for (QLineEdit *e : {edtVeiculo, edtUnidadedomedidor})
        e->setForegroundRole(mesmo ? QPalette::Text : QPalette::PlaceholderText);
    edtCapacidadeMedidor->setValue(CapacidadeDaTroca(servicoDaTroca().ObterUnidadeMedidor()));
}

// Makes the vehicle current in the service and refills both groups; a number below 1 empties the
// fields and the unit labels. The date is kept and used for the new vehicle's reading.
void TMedidorTroca::SelecionarVeiculo(int veiculo)
{
    TVeiculo &v = servicoDaTroca();
    v.SelecionarVeiculo(veiculo);
    // While preenchendo_ is set, filling edtMarcAnt does not start a calculation through its
    // signal. The earlier value is put back instead of false, so a call made during another
    // filling does not lift the guard too soon.
    const bool antes = preenchendo_;
    preenchendo_ = true;
    edtCapacidadeMedidor->setValue(0);
    edtMarcNovo->setValue(0);
    const QString unidade = veiculo > 0 && v.qryInfoVeiculo.isActive() && !v.qryInfoVeiculo.isEmpty()
                                ? v.qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString()
                                : QString();
    edtUnidadedomedidor->setText(veiculo > 0 ? QString::fromLatin1(UnidadeDoMedidor(unidade).unidadeDaTroca) : QString());
    if (veiculo < 1) {
        edtMarcAnt->setValue(0);
        edtAcumulado->setValue(0);
        for (QLabel *l : unidades_)
            l->clear();
    } else {
        // With no date typed the service receives a null QDateTime, otherwise midnight of the
        // chosen day. A negative answer is shown as 0.
        edtMarcAnt->setValue(std::max(0.0, v.ObterMedidorNaData(DataColocado().isValid() ? QDateTime(DataColocado(), QTime(0, 0)) : QDateTime())));
        for (QLabel *l : unidades_)
            l->setText(v.ObterUnidadeMedidor());
    }
    preenchendo_ = antes;
    // Calculated once, after the reading is in place, as the signal was held back above. Without a
    // vehicle the value stays at the 0 set before.
    if (veiculo >= 1)
        CalcularAcumulado();
}

// Works from the reading shown on screen, typed or fetched, and from the same date rule as
// SelecionarVeiculo, so both must be up to date before the call.
void TMedidorTroca::CalcularAcumulado()
{
    const QDate dia = DataColocado();
    edtAcumulado->setValue(std::max(0.0, servicoDaTroca().ObterAcumulado(edtMarcAnt->value(), dia.isValid() ? QDateTime(dia, QTime(0, 0)) : QDateTime())));
}

void TMedidorTroca::edtMarcAntChange()
{
    if (!preenchendo_)
        CalcularAcumulado();
}

// The reading known for the new date replaces whatever was in edtMarcAnt, including a typed value.
void TMedidorTroca::edtDataChange()
{
    const QDate dia = DataColocado();
    edtMarcAnt->setValue(std::max(0.0, servicoDaTroca().ObterMedidorNaData(dia.isValid() ? QDateTime(dia, QTime(0, 0)) : QDateTime())));
    // setValue emits valueChanged only when the number differs. If the reading is 500 on both
    // dates no signal comes, and without this call the accumulated value would still be the one
    // for the old date.
    CalcularAcumulado();
}

// Expects a valid date, a selected vehicle and an open transaction, all arranged by btnOkClick. It
// does not catch errors: an exception from any step leaves before the commit, so the three writes
// stand or fall together.
void TMedidorTroca::GravarTroca()
{
    TVeiculo &v = servicoDaTroca();
    qryTrocaMarcador.close();
    qryTrocaMarcador.open();
    qryTrocaMarcador.append();
    qryTrocaMarcador.fieldByName(QStringLiteral("CapacidadeMedidor")).setValue(edtCapacidadeMedidor->value());
    qryTrocaMarcador.fieldByName(QStringLiteral("MARCANT")).setValue(edtMarcAnt->value());
    qryTrocaMarcador.post();
    // The key is read back after the post because the reading below refers to it. A null here
    // would leave that reading tied to no exchange, so the method throws.
    const QVariant medidor = qryTrocaMarcador.fieldByName(QStringLiteral("Id_TrocaMarcador")).value();
    if (medidor.isNull())
        throw EErro(QStringLiteral("O novo medidor não recebeu o seu número"));
    qryRegMarcV.close();
    qryRegMarcV.open();
    qryRegMarcV.append();
    qryRegMarcV.fieldByName(QStringLiteral("Acumulado")).setValue(edtAcumulado->value());
    // The new meter's reading is stored beside the accumulated value of the old one, so the
    // vehicle's total carries on: an old meter at 98000 replaced by one at 0 gives Medidor 0 with
    // the accumulated value unchanged.
    qryRegMarcV.fieldByName(QStringLiteral("Medidor")).setValue(edtMarcNovo->value());
    qryRegMarcV.fieldByName(QStringLiteral("Data")).setValue(QDateTime(DataColocado(), QTime(0, 0)));
    qryRegMarcV.fieldByName(QString::fromUtf8("Operação")).setValue(QStringLiteral("Troca de medidor"));
    // Tabela and Id_Tabela together point from the reading to the exchange row just posted.
    qryRegMarcV.fieldByName(QStringLiteral("Tabela")).setValue(QStringLiteral("TROCAMARCADOR"));
    qryRegMarcV.fieldByName(QStringLiteral("Id_Tabela")).setValue(medidor);
    qryRegMarcV.fieldByName(QString::fromUtf8("Veículo")).setValue(v.ObterVeiculo());
    qryRegMarcV.post();
    // the operations log keeps every exchange
    db::Dataset log(QStringLiteral("qryRegistroDaTroca"));
    // The same connection as the reading puts the log inside btnOkClick's transaction, so an
    // exchange that fails leaves no log entry.
    log.setConnection(qryRegMarcV.connection());
    log.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
    log.paramByName(QStringLiteral("Operador")).setValue(qryRegMarcV.connection()->login());
    log.paramByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Troca de medidor"));
    log.paramByName(QStringLiteral("Tabela")).setValue(QStringLiteral("TROCAMARCADOR"));
    // One name=value pair per line. Numbers formatted through %1 style places use a point and no
    // thousands separator, so 1234.5 is logged as 1234.50 whatever locale the fields show.
    log.paramByName(QStringLiteral("Complemento"))
        .setValue(QStringLiteral("Veículo=%1\nId_TrocaMarcador=%2\nMARCANT=%3\nAcumulado=%4\nCapacidadeMedidor=%5")
                      .arg(v.ObterVeiculo())
                      .arg(medidor.toLongLong())
                      .arg(edtMarcAnt->value(), 0, 'f', 2)
                      .arg(edtAcumulado->value(), 0, 'f', 2)
                      .arg(edtCapacidadeMedidor->value(), 0, 'f', 2));
    log.execSQL();
}

// The checks and the question come before the transaction, so none is held open while the operator
// decides. The vehicle is the one selected in the service, the same that GravarTroca writes.
void TMedidorTroca::btnOkClick()
{
    const int veiculo = servicoDaTroca().ObterVeiculo();
    if (veiculo < 1) {
        MensagemErro(QString::fromUtf8("Escolha o veículo cujo medidor foi trocado"));
        return;
    }
    // the exchange's date orders every later reading: it is never left out
    if (!DataColocado().isValid()) {
        MensagemErro(QStringLiteral("Informe a data em que o novo medidor foi colocado"));
        edtData->setFocus();
        return;
    }
    // a typed prefix may have positioned on another machine: always asked
    if (Perguntar(QString::fromUtf8("Você confirma a troca do medidor do veículo %1?").arg(veiculo), 260) != 6)
        return;
    db::Connection &c = *qryRegMarcV.connection();
    try {
        TAmpulheta ampulheta;
        // Declared inside the try, so on an exception the guard and the hourglass are both
        // destroyed before the handler shows the error.
        db::TransactionGuard t(c);
        GravarTroca();
        t.commit();
    } catch (const std::exception &e) {
        // The dialog stays open with its values, so the operator can correct them and press OK
        // again.
        MostrarException(this, this, e, QStringLiteral("TMedidorTroca::btnOkClick"), 109);
        return;
    }
    // Comes after the commit, so the service reopens the vehicle with the exchange already stored.
    servicoDaTroca().ReabrirVeiculo();
    done(int(ui::ModalResult::Ok));
}

void AbrirMedidorTroca()
{
    // The dialog lives on the stack: runModal must return before it goes out of scope, and its
    // datasets end with it.
    TMedidorTroca dialogo(ui::mainWindow());
    ui::runModal(&dialogo);
}
