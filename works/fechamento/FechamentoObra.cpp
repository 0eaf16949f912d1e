/*
 * Closes and reopens the months of a works, one at a time and in order. Obra.Fechamento holds the
 * last closed month, and the month to close is derived from it or from the start date. The dialog
 * serves both directions: AplicarObra() looks up the typed works and sets the month, and for a
 * closing also lists the month's equipment so that its days can be entered. OK hands these to
 * FecharMesDaObra() or calls ReabrirMesDaObra(); each works in one transaction and checks the
 * works' state again, since the screen may be out of date.
 */
#include "works/fechamento/FechamentoObra.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

// Called, when set, with the input's number after the days of each equipment are written and
// before the closing commits. An exception from it ends the closing before Fechamento is updated.
std::function<void(int insumo)> GanchoDoFechamento;

namespace obras_fechamento {

// A query opened as it is built and read by column name at the current row; the caller moves d and
// tests eof before reading.
struct ConsultaDoFechamento {
    ConsultaDoFechamento(db::Connection &c, const QString &sql, const QVariantList &valores = {}) : d(QStringLiteral("qryFechamentoObra"))
    {
        d.setConnection(&c);
        d.setSql(sql);
        // Values are bound by position: the first goes to :P0, the second to :P1, so the SQL must
        // number its parameters from 0 without gaps.
        for (int i = 0; i < valores.size(); ++i)
            d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
        d.open();
    }
    QVariant operator[](const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).value(); }
    db::Dataset d;
};

// The counterpart for statements that return no rows, with the same :P0, :P1 numbering.
void executarNoFechamento(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d(QStringLiteral("qryFechamentoObra"));
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
    d.execSQL();
}

// A null becomes an invalid QDate, which the code below takes as "no date"; the time of day is
// dropped.
QDate dataDoFechamento(const QVariant &v) { return v.isNull() ? QDate() : v.toDateTime().date(); }

// The day is ignored: 05/03/2024 and 20/03/2024 match, 05/03/2023 does not. An invalid date has
// year and month 0, so it matches no valid month.
bool mesmoMesDoFechamento(const QDate &a, const QDate &b) { return a.year() == b.year() && a.month() == b.month(); }

struct ObraDoFechamento {
    bool achada = false;
    QDate inicio, fechamento;
};

ObraDoFechamento lerObraDoFechamento(db::Connection &c, int obra)
{
    ConsultaDoFechamento o(c, QString::fromUtf8("select DataInicio, Fechamento from Obra where [Número] = :P0"), {obra});
    // No row gives achada false with both dates invalid, which differs from a works found whose
    // dates are null.
    if (o.d.eof())
        return {};
    return {true, dataDoFechamento(o["DataInicio"]), dataDoFechamento(o["Fechamento"])};
}

// The consumption rows of an equipment in the works' bulletins of the month.
std::vector<std::pair<int, double>> consumosDoMesDoFechamento(db::Connection &c, int obra, const QDate &mes, int insumo)
{
    ConsultaDoFechamento q(c, QStringLiteral("select c.Id_Consumo, c.Qtde, b.Inicio from Consumo c join Boletim b on b.[Número] = c.Boletim "
                                 "where b.Obra = :P0 and c.Insumo = :P1 order by c.Id_Consumo"),
               {obra, insumo});
    std::vector<std::pair<int, double>> linhas;
    // The month is tested on the rows read, not in the SQL; a bulletin without a start date
    // belongs to no month and is passed over.
    for (; !q.d.eof(); q.d.next())
        if (mesmoMesDoFechamento(dataDoFechamento(q["Inicio"]), mes))
            linhas.emplace_back(q["Id_Consumo"].toInt(), q["Qtde"].toDouble());
    return linhas;
}

}

using namespace obras_fechamento;

QDate MesAFecharDaObra(const QDate &inicio, const QDate &fechamento)
{
    // With March closed the answer is April; with nothing closed it is the month of the start
    // date, and with neither date the result is invalid and the caller has to choose. addMonths
    // shortens the day where needed, 31/01/2023 giving 28/02/2023, so no month is skipped.
    if (fechamento.isValid())
        return fechamento.addMonths(1);
    return inicio;
}

std::vector<TDisponibilidadeDoEquipamento> EquipamentosDoMes(db::Connection &conexao, int obra, const QDate &mes)
{
    // The start date is part of the distinct, so an equipment comes once for each different date:
    // bulletins of 05/03 and 20/03 give two rows here.
    ConsultaDoFechamento q(conexao, QStringLiteral("select distinct r.NUMREF, r.CODREF, r.IDENT, b.Inicio from Consumo c join Boletim b on b.[Número] = c.Boletim "
                                       "join REF r on r.NUMREF = c.Insumo where b.Obra = :P0 and r.TipoInsumo = 'Equipamento' order by r.CODREF, r.NUMREF"),
               {obra});
    std::vector<TDisponibilidadeDoEquipamento> linhas;
    for (; !q.d.eof(); q.d.next()) {
        if (!mesmoMesDoFechamento(dataDoFechamento(q["Inicio"]), mes))
            continue;
        const int insumo = q["NUMREF"].toInt();
        // Keeps the first row of each equipment, which leaves the list in code order with one line
        // per input. The days start at 0 for the operator to fill.
        if (std::none_of(linhas.begin(), linhas.end(), [&](const auto &l) { return l.insumo == insumo; }))
            linhas.push_back({insumo, q["CODREF"].toString(), q["IDENT"].toString(), 0});
    }
    return linhas;
}

void FecharMesDaObra(db::Connection &conexao, int obra, const QDate &mes, const std::vector<TDisponibilidadeDoEquipamento> &dias)
{
    db::TransactionGuard t(conexao);
    // Changes nothing, but takes the write lock on the works' row before it is read. A second
    // closing or reopening of the same works waits here, so both cannot act on the same
    // Fechamento.
    executarNoFechamento(conexao, QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :P0"), {obra});
    const ObraDoFechamento o = lerObraDoFechamento(conexao, obra);
    if (!o.achada)
        throw EErro(QString::fromUtf8("Obra não encontrada"));
    if (!mes.isValid())
        throw EErro(QString::fromUtf8("Mês a fechar deve ser informado"));
    // the month is the next one; another workstation may have closed it meanwhile
    const QDate esperado = MesAFecharDaObra(o.inicio, o.fechamento);
    // Without a start date or a closed month there is nothing to compare with, and the month asked
    // for is accepted as it is.
    if (esperado.isValid() && !mesmoMesDoFechamento(esperado, mes))
        throw EErro(QString::fromUtf8("O mês a fechar da obra %1 é %2").arg(obra).arg(esperado.toString(QStringLiteral("MM/yyyy"))));
    for (const TDisponibilidadeDoEquipamento &e : dias) {
        const auto linhas = consumosDoMesDoFechamento(conexao, obra, mes, e.insumo);
        double total = 0;
        for (const auto &l : linhas)
            total += l.second;
        for (const auto &[id, qtde] : linhas) {
            // The days are shared among the rows in proportion to quantity: 20 days over
            // quantities 30 and 10 give 15 and 5. When the quantities add up to about zero the
            // shares are equal, 20 days over 4 rows giving 5 each, which avoids dividing by zero.
            // An equipment without rows never reaches this line.
            const double d = std::fabs(total) < 0.0000004 ? e.dias / double(linhas.size()) : qtde / total * e.dias;
            executarNoFechamento(conexao, QStringLiteral("update Consumo set Dias = :P0 where Id_Consumo = :P1"), {d, id});
        }
        if (GanchoDoFechamento)
            GanchoDoFechamento(e.insumo);
    }
    // Written last, after the days of every equipment in the list; this date is what moves the
    // works on to its next month.
    executarNoFechamento(conexao, QString::fromUtf8("update Obra set Fechamento = :P0 where [Número] = :P1"), {QDateTime(mes, QTime(0, 0)), obra});
    t.commit();
}

QDate ReabrirMesDaObra(db::Connection &conexao, int obra)
{
    db::TransactionGuard t(conexao);
    // The same lock as in the closing, taken before Fechamento is read.
    executarNoFechamento(conexao, QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :P0"), {obra});
    const ObraDoFechamento o = lerObraDoFechamento(conexao, obra);
    if (!o.achada)
        throw EErro(QString::fromUtf8("Obra não encontrada"));
    if (!o.fechamento.isValid())
        throw EErro(QString::fromUtf8("Não há mês a reabrir"));
    // Steps back one month. With a start of 15/03, a closing of 15/04 goes back to 15/03, and one
    // of 15/03 would go to 15/02, before the start, so it becomes no closed month at all. The days
    // already written on the consumption rows are not touched.
    QDate p = o.fechamento.addMonths(-1);
    if (o.inicio.isValid() && p < o.inicio)
        p = QDate();
    // The null carries the date-time type, so the parameter keeps the column's type when the
    // closing is cleared.
    executarNoFechamento(conexao, QString::fromUtf8("update Obra set Fechamento = :P0 where [Número] = :P1"),
             {p.isValid() ? QVariant(QDateTime(p, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime)), obra});
    t.commit();
    return p;
}

TFechamentoObra::TFechamentoObra(QWidget *dono, bool reabrir) : QDialog(dono), reabrir_(reabrir)
{
    setObjectName(reabrir ? QStringLiteral("FechamentoObraReabrir") : QStringLiteral("FechamentoObra"));
    setWindowTitle(reabrir ? QString::fromUtf8("Reabertura mensal de obra") : QString::fromUtf8("Fechamento mensal de obra"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto *linhaObra = new QHBoxLayout;
    edtObra = new QLineEdit(this);
    edtObra->setObjectName(QStringLiteral("edtObra"));
    edtObra->setMaximumWidth(80);
    cbxObra = new QComboBox(this);
    cbxObra->setObjectName(QStringLiteral("cbxObra"));
    linhaObra->addWidget(edtObra);
    linhaObra->addWidget(cbxObra, 1);
    auto *rotulo = new QLabel(QStringLiteral("Obra:"), this);
    rotulo->setBuddy(edtObra);
    form->addRow(rotulo, linhaObra);
    edtMes = new QDateEdit(this);
    edtMes->setObjectName(QStringLiteral("edtMes"));
    edtMes->setDisplayFormat(QStringLiteral("MMMM/yyyy"));
    edtMes->setCalendarPopup(true);
    // the month is the works' to say: it waits for one found without a start or closed month
    edtMes->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    edtMes->setEnabled(false);
    form->addRow(QString::fromUtf8("Mês:"), edtMes);
    layout->addLayout(form);
    // The equipment grid exists only for a closing, so code that uses it must not run while
    // reopening.
    if (!reabrir) {
        layout->addWidget(new QLabel(QString::fromUtf8("Disponibilidade dos equipamentos no mês"), this));
        grdEquipamentos = new QTableWidget(0, 4, this);
        grdEquipamentos->setObjectName(QStringLiteral("grdEquipamentos"));
        grdEquipamentos->setHorizontalHeaderLabels({QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Dias")});
        grdEquipamentos->horizontalHeader()->setStretchLastSection(true);
        layout->addWidget(grdEquipamentos);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Enter applies the typed number, never the dialog's OK
    for (QPushButton *b : {btnOk, cancelar})
        b->setAutoDefault(false);
    botoes->addWidget(btnOk);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TFechamentoObra::btnOkClick"), [this] { btnOkClick(); }));
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    connect(edtObra, &QLineEdit::returnPressed, this, Protegido(this, QStringLiteral("TFechamentoObra::AplicarObra"), [this] { AplicarObra(); }));
    connect(cbxObra, &QComboBox::activated, this, Protegido(this, QStringLiteral("TFechamentoObra::cbxObraChange"), [this] {
                edtObra->setText(cbxObra->currentData().toString());
                AplicarObra();
            }));
    connect(edtMes, &QDateEdit::dateChanged, this, [this] {
        // Setting the date from code fires this too, hence the tests: a works must have been
        // found, and a reopening has no grid to fill.
        if (achada_ && !reabrir_)
            ExecutarProtegido(this, QStringLiteral("TFechamentoObra::edtMesChange"), [this] { carregarEquipamentos(); });
    });
    if (ModuloDados) {
        ConsultaDoFechamento obras(ModuloDados->Empresa, QString::fromUtf8("select Nome, [Número] from Obra order by Nome"));
        for (; !obras.d.eof(); obras.d.next())
            cbxObra->addItem(obras["Nome"].toString(), obras["Número"]);
    }
    // Undoes the selection the combo makes on its first entry, so no works seems chosen before one
    // is applied.
    cbxObra->setCurrentIndex(-1);
    // A reopening starts with OK off; AplicarObra() turns it on once a works with a closed month
    // is found.
    btnOk->setEnabled(!reabrir);
}

void TFechamentoObra::AplicarObra()
{
    bool ok = false;
    const int obra = edtObra->text().trimmed().toInt(&ok);
    // Text that is not a number is handled like a works that does not exist.
    const ObraDoFechamento o = ok && ModuloDados ? lerObraDoFechamento(ModuloDados->Empresa, obra) : ObraDoFechamento{};
    // Set before the date changes below, because the date's handler and carregarEquipamentos()
    // both read it.
    achada_ = o.achada;
    // The combo reacts to activated, which only the operator raises, so following the typed number
    // here does not call this method again.
    cbxObra->setCurrentIndex(o.achada ? cbxObra->findData(obra) : -1);
    if (reabrir_) {
        // The controls are brought up to date before the errors below are thrown, so after a
        // refusal OK is already off.
        btnOk->setEnabled(o.achada && o.fechamento.isValid());
        edtMes->setEnabled(false);
        if (o.fechamento.isValid())
            edtMes->setDate(o.fechamento);
        if (!o.achada)
            throw EErro(QString::fromUtf8("Obra não encontrada"));
        if (!o.fechamento.isValid())
            throw EErro(QString::fromUtf8("Não há mês a reabrir"));
        return;
    }
    const QDate mes = o.achada ? MesAFecharDaObra(o.inicio, o.fechamento) : QDate();
    // The operator picks the month only when the works has neither a start date nor a closed
    // month; otherwise it is fixed by the works.
    edtMes->setEnabled(o.achada && !mes.isValid());
    edtMes->setDate(mes.isValid() ? mes : (ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate()));
    // Called directly because setDate is silent when the date does not change, and because a works
    // not found has to empty the grid.
    carregarEquipamentos();
}

void TFechamentoObra::carregarEquipamentos()
{
    // Emptied first, so the early return below leaves no equipment of the previous works on
    // screen.
    grdEquipamentos->setRowCount(0);
    if (!achada_ || !ModuloDados)
        return;
    const auto linhas = EquipamentosDoMes(ModuloDados->Empresa, edtObra->text().trimmed().toInt(), edtMes->date());
    grdEquipamentos->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const auto fixo = [](const QString &texto) {
            auto *c = new QTableWidgetItem(texto);
            c->setFlags(c->flags() & ~Qt::ItemIsEditable);
            return c;
        };
        grdEquipamentos->setItem(i, 0, fixo(QString::number(linhas[size_t(i)].insumo)));
        grdEquipamentos->setItem(i, 1, fixo(linhas[size_t(i)].codigo));
        grdEquipamentos->setItem(i, 2, fixo(linhas[size_t(i)].descricao));
        // The days are the one column that can be typed in; the others drop the editable flag. The
        // cell starts blank, which counts as 0 on OK.
        grdEquipamentos->setItem(i, 3, new QTableWidgetItem(QString()));
    }
}

void TFechamentoObra::btnOkClick()
{
    bool ok = false;
    const int obra = edtObra->text().trimmed().toInt(&ok);
    // The works is read from the field and looked up again at this point, whatever was found when
    // it was applied.
    if (!ok || !ModuloDados || !lerObraDoFechamento(ModuloDados->Empresa, obra).achada)
        throw EErro(QString::fromUtf8("Obra não encontrada"));
    TAmpulheta ampulheta;
    if (reabrir_) {
        ReabrirMesDaObra(ModuloDados->Empresa, obra);
    } else {
        std::vector<TDisponibilidadeDoEquipamento> dias;
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (int i = 0; i < grdEquipamentos->rowCount(); ++i) {
            const QString texto = grdEquipamentos->item(i, 3) ? grdEquipamentos->item(i, 3)->text().trimmed() : QString();
            // A blank cell counts as read and gives 0 days, which the closing then writes on the
            // rows; other text must be a Brazilian number, so "12,5" gives 12.5 and "abc" stops
            // before anything is written.
            bool lido = texto.isEmpty();
            const double d = texto.isEmpty() ? 0 : br.toDouble(texto, &lido);
            if (!lido)
                throw EErro(QString::fromUtf8("'%1' não é um número de dias válido").arg(texto));
            // Only the input's number and the days are passed on, as the closing uses neither the
            // code nor the description.
            dias.push_back({grdEquipamentos->item(i, 0)->text().toInt(), {}, {}, d});
        }
        FecharMesDaObra(ModuloDados->Empresa, obra, edtMes->date(), dias);
    }
    // An error in the work above leaves the window open with what was typed.
    done(int(ui::ModalResult::Ok));
}

void AbrirFechamentoObra()
{
    TFechamentoObra janela(ui::mainWindow(), false);
    ui::runModal(&janela);
}

void AbrirFechamentoObraReabrir()
{
    TFechamentoObra janela(ui::mainWindow(), true);
    ui::runModal(&janela);
}
