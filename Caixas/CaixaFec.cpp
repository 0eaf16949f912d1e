/*
 * Lists the cash desks, shows the chosen desk's open entries with a running balance, and leads to
 * a billing dialog that closes the desk up to a date or reverses its last closing. Choosing a desk
 * or typing a date ends in ListarLancamentos, which rebuilds the entry grid and sets
 * DataUltimoLancamento and the enabled actions that the closing and the reversal rely on. The
 * grids double as state: ids and payable numbers are read back from cell text by fixed column
 * index. The billing dialog has to be prepared for a closing or a reversal before it runs, because
 * NumintEstorno decides what its button does.
 */
#include "Caixas/CaixaFec.h"

#include "Caixas/FechamentoCaixa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Dereferences ModuloDados, so that module must exist before either dialog here is built.
db::Connection &Empresa() { return ModuloDados->Empresa; }

// Runs a select and hands the open dataset to the caller, who owns it. Values are bound by
// position, not by name, so their order must follow the order of the parameters in the SQL and
// there may not be more of them than parameters.
std::unique_ptr<db::Dataset> Ler(const QString &sql, const QVariantList &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&Empresa());
    d->setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

// Brazilian format with two decimals: 1234.5 becomes "1.234,50". The result is for display; no
// amount is parsed back from it.
QString Dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Builds an empty read-only grid that selects one whole row at a time. The order of the column
// names matters, since the rest of the code addresses cells by index: in the desks 3 is the
// payable and 4 the id, in the entries 0 is "Cf" and 8 the id.
QTableWidget *Grade(const QStringList &colunas, QWidget *dono)
{
    auto *g = new QTableWidget(0, int(colunas.size()), dono);
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// The row must exist already, so callers insert it first. The grid takes ownership of the item and
// deletes it when the rows are cleared.
void Celula(QTableWidget *g, int linha, int coluna, const QString &texto)
{
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

// Joins a code to what it names: code 12 with description "Frete" gives "12-Frete". When the outer
// join found no description the code stands alone, without a trailing dash.
QString ComDescricao(const QVariant &codigo, const QVariant &descricao)
{
    const QString c = codigo.toString().trimmed();
    const QString d = descricao.toString().trimmed();
    return d.isEmpty() ? c : c + u'-' + d;
}

QLineEdit *Linha(QFormLayout *f, const QString &rotulo, QWidget *dono, bool somenteLeitura = false)
{
    auto *e = new QLineEdit(dono);
    e->setReadOnly(somenteLeitura);
    auto *l = new QLabel(rotulo, dono);
    l->setBuddy(e);
    f->addRow(l, e);
    return e;
}

}

TCaixaFec::TCaixaFec(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("CaixaFec"));
    setWindowTitle(QStringLiteral("Caixa: Fechamento"));
    setMinimumSize(240, 336);
    auto *v = new QVBoxLayout(this);
    chkAbertos = new QCheckBox(QStringLiteral("Mostrar apenas os caixas com lançamentos em aberto"), this);
    v->addWidget(chkAbertos);
    grdCaixas = Grade({QStringLiteral("Caixa"), QStringLiteral("Fechamento"), QStringLiteral("Saldo"), QStringLiteral("Fatura"),
                       QStringLiteral("id")},
                      this);
    // With this policy the grid's own actions form its context menu, so adding the action below is
    // enough to show it.
    grdCaixas->setContextMenuPolicy(Qt::ActionsContextMenu);
    ppiEstornarFechamento = new QAction(QStringLiteral("Estornar fechamento..."), grdCaixas);
    grdCaixas->addAction(ppiEstornarFechamento);
    v->addWidget(grdCaixas);
    grdLancamentos = Grade({QStringLiteral("Cf"), QStringLiteral("Data"), QStringLiteral("Histórico"), QStringLiteral("Centro de custo"),
                            QStringLiteral("Categoria"), QStringLiteral("Valor"), QStringLiteral("Saldo"), QStringLiteral("Obra"),
                            QStringLiteral("id")},
                           this);
    v->addWidget(grdLancamentos, 1);
    auto *f = new QFormLayout;
    edtDataLote = Linha(f, QStringLiteral("Informar data do lote"), this);
    edtDataLote->setInputMask(QStringLiteral("00/00/0000;_"));
    edtSaldo = Linha(f, QStringLiteral("com o saldo de"), this, true);
    v->addLayout(f);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("Fechar e faturar"), this);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(btnOk);
    botoes->addWidget(cancelar);
    botoes->addStretch();
    v->addLayout(botoes);

    connect(chkAbertos, &QCheckBox::clicked, this, [this] { ListarCaixas(); });
    connect(grdCaixas, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!listando_)
            ListarLancamentos(CaixaAtual(), {});
    });
    // textEdited answers to the operator's typing and not to setText. While the date is incomplete
    // DataLote() is invalid, so the entries are listed without a date limit until the last digit
    // is in.
    connect(edtDataLote, &QLineEdit::textEdited, this, [this] { ListarLancamentos(CaixaAtual(), DataLote()); });
    // one click on "Cf" confers or unconfers the entry at once, on its own
    connect(grdLancamentos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        // Column 0 is "Cf"; clicks elsewhere do nothing. The id needed for the update comes from
        // column 8 of the same row.
        if (coluna != 0 || !grdLancamentos->item(linha, 8))
            return;
        const QString novo = grdLancamentos->item(linha, 0)->text() == u"S" ? QStringLiteral("N") : QStringLiteral("S");
        try {
            db::Dataset d;
            d.setConnection(&Empresa());
            d.setSql(QStringLiteral("update CaixaDocs set Conferido=:Conferido where idCaixaDocs=:idCaixaDocs"));
            d.params()[0].setValue(novo);
            d.params()[1].setValue(grdLancamentos->item(linha, 8)->text().toInt());
            d.execSQL();
            // The cell changes only after the update went through. If execSQL throws, the grid
            // still shows the stored value.
            grdLancamentos->item(linha, 0)->setText(novo);
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    // Exceptions are caught inside the slot because Qt does not support letting them pass through
    // its event loop. The check messages thrown by btnOkClick reach the operator this way.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            btnOkClick();
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    connect(ppiEstornarFechamento, &QAction::triggered, this, [this] {
        try {
            ppiEstornarFechamentoClick();
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    DataUltimoLancamento = {};
    ListarCaixas();
}

// Gives 0 when no row is current or its id cell is not filled yet; ListarLancamentos takes 0 as
// "no desk" and shows an empty list.
int TCaixaFec::CaixaAtual() const
{
    const int l = grdCaixas->currentRow();
    return l < 0 || !grdCaixas->item(l, 4) ? 0 : grdCaixas->item(l, 4)->text().toInt();
}

// A blank or half-typed mask does not match the format and gives an invalid date, which the
// callers test with isValid().
QDate TCaixaFec::DataLote() const { return QDate::fromString(edtDataLote->text(), QStringLiteral("dd/MM/yyyy")); }

// Rebuilds the desk grid and tries to keep the operator on the same desk. The current id is taken
// before the rows are cleared, since it is read from the grid itself.
void TCaixaFec::ListarCaixas()
{
    const int lembrado = CaixaAtual();
    // Clearing and filling the grid can move the current cell. The flag keeps that signal from
    // listing entries for a half-built row.
    listando_ = true;
    QString sql = QStringLiteral("select coalesce(CADASTRO.NOMECAD, '') + ' (' + coalesce(Caixa.Nome, '') + ')' as Nome, Caixa.idCaixa, "
                                 "Caixa.Data, Caixa.Saldo from Caixa left outer join CADASTRO on Caixa.\"Responsável\" = CADASTRO.NUMCAD ");
    // open means not yet closed by a closing: an entry left out on a closing day stays open
    if (chkAbertos->isChecked())
        sql += QStringLiteral("where Caixa.idCaixa in (select distinct idCaixa from CaixaDocs where Pgto is null) ");
    sql += QStringLiteral("order by Caixa.Nome");
    auto d = Ler(sql);
    grdCaixas->setRowCount(0);
    // Falls back to the first row when the remembered desk is no longer listed, for instance after
    // the filter for open entries hides it.
    int alvo = 0;
    for (d->first(); !d->eof(); d->next()) {
        const int l = grdCaixas->rowCount();
        grdCaixas->insertRow(l);
        const int id = d->fieldByName(QStringLiteral("idCaixa")).value().toInt();
        const QVariant data = d->fieldByName(QStringLiteral("Data")).value();
        // A desk without a payable to show gets a blank cell here, and that blank is what later
        // disables the reversal.
        const int fatura = caixas::FaturaDoUltimoFechamento(Empresa(), id);
        Celula(grdCaixas, l, 0, d->fieldByName(QStringLiteral("Nome")).asString());
        Celula(grdCaixas, l, 1, data.isNull() ? QString() : data.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        Celula(grdCaixas, l, 2, Dinheiro(d->fieldByName(QStringLiteral("Saldo")).asFloat()));
        Celula(grdCaixas, l, 3, fatura > 0 ? QString::number(fatura) : QString());
        Celula(grdCaixas, l, 4, QString::number(id));
        if (id == lembrado)
            alvo = l;
    }
    // Lowered before the current cell is set, so that the selection reacts normally again.
    listando_ = false;
    if (grdCaixas->rowCount() > 0)
        grdCaixas->setCurrentCell(alvo, 0);
    // Called directly because an empty grid fires no cell change; id 0 then clears the entries and
    // disables the closing button.
    ListarLancamentos(CaixaAtual(), {});
}

// Lists the desk's entries not yet closed, starting from the stored balance and adding each one in
// date order. An invalid dataLote means no upper limit. It also decides whether closing and
// reversal are enabled, so it must run after any change to the desk grid.
void TCaixaFec::ListarLancamentos(int idCaixa, const QDate &dataLote)
{
    // Reset first, so that a desk without entries does not keep the last date of the one shown
    // before.
    DataUltimoLancamento = {};
    grdLancamentos->setRowCount(0);
    double saldo = 0;
    if (idCaixa > 0) {
        auto k = Ler(QStringLiteral("select coalesce(Saldo, 0) from Caixa where idCaixa=:idCaixa"), {idCaixa});
        saldo = k->isEmpty() ? 0 : k->field(0).asFloat();
        // Outer joins keep an entry in the list, and in the balance, even when its category, cost
        // centre or site is blank or unknown. Ordering by id after the date gives entries with the
        // same date a fixed sequence.
        QString sql = QStringLiteral("select d.idCaixaDocs, d.Data, d.\"Histórico\", d.\"Centro de custo\", cc.A09_DESCST, d.Categoria, "
                                     "e.DESCEVENTO, d.Tipo, coalesce(d.Valor, 0) as Valor, d.Obra, o.Nome as NomeObra, d.Conferido "
                                     "from CaixaDocs d left outer join EVENTO e on d.Categoria = e.CONTAEV "
                                     "left outer join LCBA9 cc on d.\"Centro de custo\" = cc.CONTACC "
                                     "left outer join Obra o on d.Obra = o.\"Número\" where d.idCaixa = :idCaixa and d.Pgto is null ");
        QVariantList valores{idCaixa};
        if (dataLote.isValid()) {
            // The limit is the start of the following day, exclusive, so entries with a time of
            // day are included. For a batch date of 10/03/2024 the test is Data < 11/03/2024
            // 00:00, which takes in an entry made on 10/03 at 17:45.
            sql += QStringLiteral("and d.Data < :DataLote ");
            valores << dataLote.addDays(1).startOfDay();
        }
        sql += QStringLiteral("order by d.Data, d.idCaixaDocs");
        auto d = Ler(sql, valores);
        for (d->first(); !d->eof(); d->next()) {
            const int l = grdLancamentos->rowCount();
            grdLancamentos->insertRow(l);
            const bool credito = d->fieldByName(QStringLiteral("Tipo")).asString().trimmed().toUpper() == u"C";
            // Type C adds and anything else subtracts. From a stored balance of 100.00, a debit of
            // 30.00 shows -30,00 and leaves 70,00; a credit of 50.00 then leaves 120,00.
            const double valor = d->fieldByName(QStringLiteral("Valor")).asFloat() * (credito ? 1 : -1);
            saldo += valor;
            const QDate data = d->fieldByName(QStringLiteral("Data")).value().toDateTime().date();
            // Overwritten on each row; as the rows come sorted by date, it ends as the latest date
            // listed, which btnOkClick compares with the batch date.
            DataUltimoLancamento = data;
            Celula(grdLancamentos, l, 0, d->fieldByName(QStringLiteral("Conferido")).asString().trimmed().toUpper() == u"S" ? QStringLiteral("S")
                                                                                                                          : QStringLiteral("N"));
            Celula(grdLancamentos, l, 1, data.toString(QStringLiteral("dd/MM/yyyy")));
            Celula(grdLancamentos, l, 2, d->fieldByName(QStringLiteral("Histórico")).asString().trimmed());
            Celula(grdLancamentos, l, 3,
                   ComDescricao(d->fieldByName(QStringLiteral("Centro de custo")).value(), d->fieldByName(QStringLiteral("A09_DESCST")).value()));
            Celula(grdLancamentos, l, 4,
                   ComDescricao(d->fieldByName(QStringLiteral("Categoria")).value(), d->fieldByName(QStringLiteral("DESCEVENTO")).value()));
            Celula(grdLancamentos, l, 5, Dinheiro(valor));
            Celula(grdLancamentos, l, 6, Dinheiro(saldo));
            Celula(grdLancamentos, l, 7,
                   d->fieldByName(QStringLiteral("Obra")).value().isNull()
                       ? QString()
                       : ComDescricao(d->fieldByName(QStringLiteral("Obra")).value(), d->fieldByName(QStringLiteral("NomeObra")).value()));
            Celula(grdLancamentos, l, 8, QString::number(d->fieldByName(QStringLiteral("idCaixaDocs")).value().toInt()));
        }
    }
    const bool linhas = grdLancamentos->rowCount() > 0;
    edtSaldo->setText(linhas && DataLote().isValid() ? Dinheiro(saldo) : QString());
    btnOk->setEnabled(linhas);
    grdLancamentos->setEnabled(linhas);
    if (linhas)
        grdLancamentos->setCurrentCell(0, 0);
    const int l = grdCaixas->currentRow();
    // The reversal needs a payable number in the current desk's row; the same cell is read again
    // when the action is triggered.
    ppiEstornarFechamento->setEnabled(l >= 0 && grdCaixas->item(l, 3) && !grdCaixas->item(l, 3)->text().isEmpty());
}

// Checks the list and the date, then hands desk and date to the billing dialog. The entries to
// close are not passed on: the dialog reads them again from the database, so what it proposes does
// not depend on the grid.
void TCaixaFec::btnOkClick()
{
    if (grdLancamentos->rowCount() == 0)
        throw EErro(QStringLiteral("Nenhum lançamento foi listado para fechamento"));
    if (!DataLote().isValid())
        throw EErro(QStringLiteral("Data de fechamento deve ser definida"));
    // If the last listed entry is of 08/03, typing 10/03 is refused and 08/03 is accepted. Dates
    // are compared without time of day.
    if (DataLote() > DataUltimoLancamento)
        throw EErro(QStringLiteral("Data de fechamento não pode ser maior que a data do último lançamento listado"));
    // Reloads only after a completed closing; a cancelled dialog leaves the lists as they were.
    if (FaturarCaixa(this, CaixaAtual(), DataLote()) == int(ui::ModalResult::Ok)) {
        ListarCaixas();
        ListarLancamentos(CaixaAtual(), {});
    }
}

void TCaixaFec::ppiEstornarFechamentoClick()
{
    const int l = grdCaixas->currentRow();
    if (l < 0 || !grdCaixas->item(l, 3) || grdCaixas->item(l, 3)->text().isEmpty())
        return;
    if (EstornarFechamentoCaixa(this, grdCaixas->item(l, 3)->text().toInt()) == int(ui::ModalResult::Ok)) {
        ListarCaixas();
        ListarLancamentos(CaixaAtual(), {});
    }
}

// Builds the form with no data in it. Valor and Transferências are read-only because they are
// computed from the entries or read from the payable, never typed.
TCaixaFatura::TCaixaFatura(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("CaixaFatura"));
    setFixedWidth(458);
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edtLocal = Linha(f, QStringLiteral("Local"), this);
    edtDocumento = Linha(f, QStringLiteral("Documento"), this);
    edtNumero = Linha(f, QStringLiteral("Número"), this);
    edtValor = Linha(f, QStringLiteral("Valor"), this, true);
    edtTransferencias = Linha(f, QStringLiteral("Transferências"), this, true);
    edtTransferencias->setAlignment(Qt::AlignRight);
    edtHistorico = Linha(f, QStringLiteral("Histórico"), this);
    v->addLayout(f);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnFaturar = new QPushButton(QStringLiteral("Faturar"), this);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(btnFaturar);
    botoes->addWidget(cancelar);
    v->addLayout(botoes);
    connect(btnFaturar, &QPushButton::clicked, this, [this] {
        try {
            btnFaturarClick();
        } catch (const std::exception &e) {
            // the proposal stays for the operator to correct or cancel
            MostrarExcecaoPadrao(e);
        }
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the form for a closing and remembers what the desk looked like. It throws when an entry is
// not conferred, and since it runs before the dialog is shown, the operator sees just the message.
void TCaixaFatura::PrepararFaturamento(int idCaixa, const QDate &dataLote)
{
    idCaixa_ = idCaixa;
    dataLote_ = dataLote;
    // the desk as proposed: the closing is refused when another user moved it meanwhile
    auto k = Ler(QStringLiteral("select Data, coalesce(Saldo, 0) from Caixa where idCaixa=:C"), {idCaixa});
    if (!k->isEmpty()) {
        dataLida_ = k->field(0).value();
        saldoLido_ = k->field(1).asFloat();
    }
    // Uses the same exclusive next-day limit as the entry list, so both cover the same days.
    auto d = Ler(QStringLiteral("select idCaixaDocs, Conferido, Tipo, \"Situação\", coalesce(Valor, 0) from CaixaDocs "
                                "where idCaixa=:C and Pgto is null and Data < :Ate order by Data, idCaixaDocs"),
                 {idCaixa, dataLote.addDays(1).startOfDay()});
    double total = 0, transferencias = 0;
    for (d->first(); !d->eof(); d->next()) {
        // Tested ahead of the type filter below, so an unconferred credit blocks the closing just
        // as a debit does. The first one found is named in the message.
        if (d->field(1).asString().trimmed().toUpper() != u"S")
            throw EErro(QStringLiteral("O lançamento nº %1 não está conferido, caixa não pode ser fechado").arg(d->field(0).value().toInt()));
        // Credits enter neither total. With debits of 100.00 in situation Q and 40.00 in T plus a
        // credit of 500.00, Valor shows 100,00 and Transferências 40,00; a debit in another
        // situation counts in neither.
        if (d->field(2).asString().trimmed().toUpper() != u"D")
            continue;
        const QString s = d->field(3).asString().trimmed().toUpper();
        if (s == u"T")
            transferencias += d->field(4).asFloat();
        else if (s == u"Q")
            total += d->field(4).asFloat();
    }
    QStringList padroes;
    ModuloDados->LerOpcoes(QStringLiteral("CaixaFatura"), padroes);
    // Each saved line is a key and a value; the 6 and 10 below are the lengths of "LOCAL=" and
    // "Documento=", so "LOCAL=CX1" fills in "CX1". Lines with another key are ignored.
    for (const QString &p : padroes) {
        if (p.startsWith(QStringLiteral("LOCAL=")))
            edtLocal->setText(p.mid(6));
        else if (p.startsWith(QStringLiteral("Documento=")))
            edtDocumento->setText(p.mid(10));
    }
    edtValor->setText(Dinheiro(total));
    edtTransferencias->setText(Dinheiro(transferencias));
    edtHistorico->setText(caixas::HistoricoDoFechamento(Empresa(), idCaixa, total, 0));
    setWindowTitle(edtHistorico->text());
    edtLocal->setFocus();
}

// Turns the same form into a reversal of payable numint, showing what was billed. It throws before
// the dialog appears when the payable does not exist.
void TCaixaFatura::PrepararEstorno(int numint)
{
    // A positive number here is what makes btnFaturarClick reverse instead of close.
    NumintEstorno = numint;
    auto d = Ler(QStringLiteral("select LOCAL, CODDOC, coalesce(VALOR, 0), HISTORICO, NUMDOC from DOCPAG where NUMINT=:N"), {numint});
    if (d->isEmpty())
        throw EErro(QStringLiteral("Documento %1 não encontrado").arg(numint));
    edtLocal->setText(d->field(0).asString().trimmed());
    edtDocumento->setText(d->field(1).asString().trimmed());
    edtValor->setText(Dinheiro(d->field(2).asFloat()));
    edtHistorico->setText(d->field(3).asString().trimmed());
    edtNumero->setText(d->field(4).value().isNull() ? QString() : d->field(4).asString().trimmed());
    // Transfers are summed from the entries this payable closed, not read from the payable. The
    // aggregate returns one row even with no match, so the field can be read without an empty
    // test.
    auto t = Ler(QStringLiteral("select coalesce(sum(Valor), 0) from CaixaDocs where Pgto=:P and \"Situação\"='T'"), {numint});
    edtTransferencias->setText(Dinheiro(t->field(0).asFloat()));
    auto k = Ler(QStringLiteral("select c.idCaixa, c.Nome, c.Data from CaixaFechamento f join Caixa c on c.idCaixa = f.idCaixa where f.Pgto=:P"),
                 {numint});
    // The name and the date go in through one arg call, which replaces both at once; a percent
    // sign inside the name is therefore not taken for a placeholder.
    if (!k->isEmpty())
        setWindowTitle(QStringLiteral("Estorno do caixa %1 (%2) de %3")
                           .arg(k->field(0).value().toInt())
                           .arg(k->field(1).asString().trimmed(), k->field(2).value().toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))));
    btnFaturar->setText(QStringLiteral("Estornar"));
    for (QLineEdit *e : {edtLocal, edtDocumento, edtNumero, edtHistorico})
        e->setEnabled(false);
    btnFaturar->setFocus();
}

// Carries out what was prepared, a closing or a reversal. A throw from either skips the saving of
// defaults and accept(), which keeps the dialog open.
void TCaixaFatura::btnFaturarClick()
{
    if (NumintEstorno <= 0) {
        caixas::TPropostaFatura p;
        p.Local = edtLocal->text().trimmed().toUpper();
        p.Documento = edtDocumento->text().trimmed().toUpper();
        // A blank or non-numeric number becomes 0.
        p.NumeroDocumento = edtNumero->text().trimmed().toInt();
        p.Historico = edtHistorico->text();
        // Tests whether a balance was read, not whether it is other than zero: a desk read at 0.00
        // still sends its date and balance along for comparison. They are left unset when the desk
        // row was not found.
        if (saldoLido_) {
            p.DataLida = dataLida_;
            p.SaldoLido = saldoLido_;
        }
        caixas::FecharCaixa(Empresa(), idCaixa_, dataLote_, p);
    } else {
        caixas::EstornarFechamentoCaixa(Empresa(), NumintEstorno);
    }
    ModuloDados->GravarOpcoes(QStringLiteral("CaixaFatura"),
                              {QStringLiteral("LOCAL=") + edtLocal->text().trimmed().toUpper(),
                               QStringLiteral("Documento=") + edtDocumento->text().trimmed().toUpper()});
    accept();
}

// Preparation comes before the modal loop; if it throws, the dialog is destroyed unseen and the
// exception goes to the caller.
int FaturarCaixa(QWidget *dono, int idCaixa, const QDate &dataLote)
{
    TCaixaFatura f(dono);
    f.PrepararFaturamento(idCaixa, dataLote);
    return ui::runModal(&f);
}

int EstornarFechamentoCaixa(QWidget *dono, int numint)
{
    TCaixaFatura f(dono);
    f.PrepararEstorno(numint);
    return ui::runModal(&f);
}

// The dialog lives on the stack, so this returns only after it is closed.
void AbrirCaixaFec()
{
    TCaixaFec f(QApplication::activeWindow());
    ui::runModal(&f);
}
