/*
 * Rebuilds what happened to one record from the log table RegTab and shows it in a window with two
 * grids. A search collects the log rows of the record's main tables by its number and those of its
 * detail tables through their link column, then sorts them and folds them into one line per row,
 * second, operator and operation. Opening a line queries the log again with the values kept in
 * that line, so they must lead back to the same log rows. The window keeps the changes in a vector
 * whose index equals the grid row.
 */
#include "dbtools/HistoricoPorTabela.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "database/RegistroDeAlteracoes.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace dbtools {

// named, for the unity build shares one unit with the module's other files
namespace historico {

// Drops the milliseconds, so log rows written at 10:15:30.120 and 10:15:30.870 both count as
// 10:15:30 and can fold into one change. CamposDaMudanca builds its one-second range on this cut
// value. An invalid date comes back as it was.
QDateTime aoSegundo(const QDateTime &d)
{
    return d.isValid() ? QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second())) : d;
}

// Turns the log's operation letter into the word shown in the grid. A letter outside the three
// passes through unchanged, and so does its way back in letra().
QString palavra(const QString &letra)
{
    if (letra == u"I")
        return QString::fromUtf8("Inclusão");
    if (letra == u"U")
        return QString::fromUtf8("Alteração");
    if (letra == u"D")
        return QString::fromUtf8("Exclusão");
    return letra;
}

// Inverse of palavra(): CamposDaMudanca needs the letter again to filter Operacao. The words must
// be spelled the same in both functions, or the details of a line come up empty.
QString letra(const QString &palavra)
{
    if (palavra == QString::fromUtf8("Inclusão"))
        return QStringLiteral("I");
    if (palavra == QString::fromUtf8("Alteração"))
        return QStringLiteral("U");
    if (palavra == QString::fromUtf8("Exclusão"))
        return QStringLiteral("D");
    return palavra;
}

// The table as the catalogue spells it, or nothing when this database has no such table.
std::optional<database::TChaveDoRegistro> tabela(db::Connection &c, const QString &nome)
{
    try {
        return database::ChaveDoRegistro(c, nome);
    } catch (const std::exception &) {
        // Any standard exception from the lookup counts as an absent table; the callers then leave
        // that table out and go on with the others.
        return std::nullopt;
    }
}

// The condition 1 = 0 brings no rows, yet the opened query still knows its field names, which is
// all that is wanted here.
QStringList colunas(db::Connection &c, const QString &tabela)
{
    db::Dataset q;
    q.setConnection(&c);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select * from %1 where 1 = 0").arg(QuotarIdentificador(tabela)));
    q.open();
    return q.fieldNames();
}

// The column as the table spells it, or empty.
QString coluna(const QStringList &colunas, const QString &nome)
{
    // Case is ignored in the comparison but the table's own spelling is returned, so NUMPED asked
    // for in a table that has NumPed gives NumPed.
    for (const QString &c : colunas)
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

// One row of RegTab. linhas() fills it by position, so the order of these members must follow the
// order of the columns it reads.
struct TLinha {
    qint64 Id = 0;
    QDateTime Data;
    QString Operador, Letra, Tabela, Campo;
    qint64 IdTabela = 0;
    QVariant Valor;
};

// Reads the log rows that match a condition, in the order of their ID. The condition goes into the
// SQL as it is, so it must be fixed text with named parameters; the values travel in p.
std::vector<TLinha> linhas(db::Connection &c, const QString &onde, db::Params p)
{
    db::Dataset q(QStringLiteral("qryRegistros"));
    q.setConnection(&c);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    // A logged value sits in one of two columns: ValorEmTexto is used only where ValorEmString is
    // null.
    q.setSql(QStringLiteral("select ID, Data, Operador, Operacao, Tabela, Campo, idTabela, "
                            "coalesce(ValorEmString, ValorEmTexto) as Valor from RegTab ") + onde + QStringLiteral(" order by ID"));
    // Each name in p must occur as a parameter in the condition, since the values are matched by
    // name and not by position.
    for (db::Param &x : p)
        q.paramByName(x.name()).setValue(x.value());
    q.open();
    std::vector<TLinha> r;
    // The field numbers 0 to 7 follow the select list above; a column added in the middle shifts
    // all those after it.
    for (; !q.eof(); q.next())
        r.push_back({q.field(0).value().toLongLong(), aoSegundo(q.field(1).value().toDateTime()), q.field(2).asString(), q.field(3).asString(),
                     q.field(4).asString(), q.field(5).asString(), q.field(6).value().toLongLong(), q.field(7).value()});
    return r;
}

// Builds the named parameter list from name and value pairs, so that a query's condition and its
// values can stand side by side in the call.
db::Params parametros(std::initializer_list<std::pair<QString, QVariant>> valores)
{
    db::Params p;
    for (const auto &[n, v] : valores)
        p.add(db::Param(n)).setValue(v);
    return p;
}

// Compares a link logged as text with a record number. A decimal comma is accepted, so "123,0"
// matches 123, while "123,5" does not because its whole part differs from the value. Empty or
// non-numeric text never matches, not even the number 0.
bool mesmoNumero(const QVariant &logado, qint64 chave)
{
    bool ok = false;
    const double v = logado.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && qint64(v) == chave && double(qint64(v)) == v;
}

}

// Gives the fixed description of one kind of record. The map is built on the first call and lives
// as long as the program, so callers may keep the reference. A kind without an entry makes at()
// throw std::out_of_range, so a new value of EHistoricoDe needs its entry here.
const TMembroDoHistorico &MembroDoHistorico(EHistoricoDe membro)
{
    // Each entry holds the window's texts, then the main tables, whose log rows carry the record's
    // own number as idTabela, and then the detail tables, whose rows have ids of their own and
    // reach the record through the link column.
    static const std::map<EHistoricoDe, TMembroDoHistorico> membros{
        {EHistoricoDe::Cadastro,
         {QStringLiteral("TConsultaRegTabCadastro"), QStringLiteral("Histórico de um registro de Cadastro de Pessoas"), QStringLiteral("Número Interno:"),
          QStringLiteral("Interno"),
          {QStringLiteral("Cadastro"), QStringLiteral("FORNEC"), QStringLiteral("CLIENTE"), QStringLiteral("Autônomo"), QStringLiteral("CLASSCAD"),
           QStringLiteral("Transportadora"), QStringLiteral("Motorista")},
          // the contacts have an id of their own: a person's are found by their link
          {{QStringLiteral("Contatos"), QStringLiteral("IdContato"), QStringLiteral("Numcad")}}}},
        {EHistoricoDe::Lcba2,
         {QStringLiteral("TConsultaRegTabLcba2"), QStringLiteral("Histórico de um registro de lançamentos contábeis"), QStringLiteral("Lançamento:"),
          QStringLiteral("Lançamento"), {QStringLiteral("LCBA2HDR")}, {{QStringLiteral("LCBA2"), QStringLiteral("ID"), QStringLiteral("A02_NUMLCT")}}}},
        {EHistoricoDe::Pedido,
         {QStringLiteral("TConsultaRegTabPedido"), QStringLiteral("Histórico de um registro de pedido de compra"), QStringLiteral("Número Interno:"),
          QStringLiteral("Interno"), {QStringLiteral("Pedido")},
          {{QStringLiteral("PedidoIT"), QStringLiteral("ID_ITEM"), QStringLiteral("NUMPED")},
           {QStringLiteral("PedidoCC"), QStringLiteral("ID"), QStringLiteral("NUMPED")},
           {QStringLiteral("PedidoVC"), QStringLiteral("ID"), QStringLiteral("NUMPED")}}}},
        {EHistoricoDe::Docpag,
         {QStringLiteral("TConsultaRegTabDocpag"), QStringLiteral("Histórico de um registro do contas a pagar"), QStringLiteral("Número Interno:"),
          QStringLiteral("Interno"), {QStringLiteral("DOCPAG")},
          {{QStringLiteral("DOCPAGIT"), QStringLiteral("ID_ITEM"), QStringLiteral("NUMINT")},
           {QStringLiteral("DOCPAGCC"), QStringLiteral("ID"), QStringLiteral("NUMDOC")},
           {QStringLiteral("DOCPAGVC"), QStringLiteral("ID"), QStringLiteral("NUMINT")}}}},
        {EHistoricoDe::Docrec,
         {QStringLiteral("TConsultaRegTabDocrec"), QStringLiteral("Histórico de um registro do contas a receber"), QStringLiteral("Número Interno:"),
          QStringLiteral("Interno"), {QStringLiteral("DOCREC")},
          {{QStringLiteral("DOCRECIT"), QStringLiteral("ID_ITEM"), QStringLiteral("NUMINT")},
           {QStringLiteral("DOCRECCC"), QStringLiteral("ID"), QStringLiteral("NUMDOC")},
           {QStringLiteral("DOCRECVC"), QStringLiteral("ID"), QStringLiteral("NUMINT")},
           {QStringLiteral("DOCRECVnd"), QStringLiteral("ID_ITEM"), QStringLiteral("NUMINT")}}}},
    };
    return membros.at(membro);
}

// Collects the log in two ways. Main tables are asked directly for the record's number; for detail
// tables the ids of the rows that belong or belonged to the record are found first, and then the
// log of each id. The result is sorted and stripped of repeats at the end.
std::vector<TMudancaDoRegistro> MudancasDoRegistro(db::Connection &c, EHistoricoDe membro, qint64 chave)
{
    using namespace historico;
    const TMembroDoHistorico &m = MembroDoHistorico(membro);
    std::vector<std::pair<qint64, TMudancaDoRegistro>> achadas; // by the log's order within a second
    // Keeps two numbers apart: the record searched for and the id of the logged row. They are
    // equal for a main table; for item 7 of order 50 they are 50 and 7.
    const auto anotar = [&](const TLinha &l, qint64 chaveDaLinha) {
        achadas.push_back({l.Id, {l.Data, l.Operador, palavra(l.Letra), l.Tabela, chaveDaLinha, l.IdTabela}});
    };
    // A main table this database does not have is skipped, so one list of names serves databases
    // with different tables.
    for (const QString &nome : m.Principais) {
        const auto t = tabela(c, nome);
        if (!t)
            continue;
        for (const TLinha &l : linhas(c, QStringLiteral("where Tabela = :T and idTabela = :K"),
                                      parametros({{QStringLiteral("T"), t->Tabela}, {QStringLiteral("K"), chave}})))
            anotar(l, l.IdTabela);
    }
    for (const TDetalheDoHistorico &d : m.Detalhes) {
        const auto t = tabela(c, d.Tabela);
        if (!t)
            continue;
        const QStringList cols = colunas(c, t->Tabela);
        const QString id = coluna(cols, d.Id), ligacao = coluna(cols, d.Ligacao);
        // Without both columns the detail's rows cannot be tied to the record, and the query below
        // would name a column that does not exist, so the table is left out.
        if (id.isEmpty() || ligacao.isEmpty())
            continue;
        // the rows that still point to the record
        std::set<qint64> ids;
        {
            // The inner block destroys this dataset before the log queries start; only the ids
            // outlive it.
            db::Dataset q;
            q.setConnection(&c);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(QStringLiteral("select %1 from %2 where %3 = :K").arg(QuotarIdentificador(id), QuotarIdentificador(t->Tabela), QuotarIdentificador(ligacao)));
            q.paramByName(QStringLiteral("K")).setValue(chave);
            q.open();
            for (; !q.eof(); q.next())
                ids.insert(q.field(0).value().toLongLong());
        }
        // and those removed since: their deletion logged the link
        const std::vector<TLinha> exclusoes = linhas(c, QStringLiteral("where Tabela = :T and Operacao = 'D' and Campo = :L"),
                                                     parametros({{QStringLiteral("T"), t->Tabela}, {QStringLiteral("L"), ligacao}}));
        // The query brings the logged link of every deleted row of this table, whichever record it
        // belonged to; the comparison with the number is made here because the log keeps the value
        // as text.
        for (const TLinha &l : exclusoes)
            if (mesmoNumero(l.Valor, chave)) {
                // The id of the deleted row joins the set so that the loop below also finds its
                // insertion and its alterations, made while it still existed.
                ids.insert(l.IdTabela);
                // One log row, that of the link column, stands for the whole deletion. The loop
                // below reads only 'I' and 'U', so the deletion is not added again there.
                anotar(l, chave);
            }
        // As a set, ids holds each row once even when it was found both in the table and among the
        // deletions, so its log is read a single time.
        for (const qint64 linha : ids)
            for (const TLinha &l : linhas(c, QStringLiteral("where Tabela = :T and idTabela = :Id and Operacao in ('I', 'U')"),
                                          parametros({{QStringLiteral("T"), t->Tabela}, {QStringLiteral("Id"), linha}})))
                anotar(l, chave);
    }
    // one line per row changed in one second by one login
    std::sort(achadas.begin(), achadas.end(), [](const auto &a, const auto &b) {
        // Data is already cut to the second, so ties are common; the log's ID then settles which
        // change came first.
        if (a.second.Data != b.second.Data)
            return a.second.Data < b.second.Data;
        return a.first < b.first;
    });
    // The log has a row per field: an update of three fields in one second gives three rows with
    // equal keys here, and only the first becomes a line. The table name is put in upper case so
    // that Pedido and PEDIDO count as one. Walking the sorted list keeps the order by time.
    std::set<std::tuple<QDateTime, QString, QString, QString, qint64, qint64>> vistas;
    std::vector<TMudancaDoRegistro> r;
    for (const auto &[id, mu] : achadas)
        if (vistas.insert({mu.Data, mu.Operador, mu.Operacao, mu.Tabela.toUpper(), mu.Chave, mu.IdTabela}).second)
            r.push_back(mu);
    return r;
}

// Finds the log rows behind one line of MudancasDoRegistro and works out the new value of each
// field. The log stores only the value before a change, so the value after it has to be looked up
// elsewhere. A table that cannot be found gives an empty list.
std::vector<TCampoDaMudanca> CamposDaMudanca(db::Connection &c, const TMudancaDoRegistro &mu)
{
    using namespace historico;
    const auto t = tabela(c, mu.Tabela);
    if (!t)
        return {};
    const QStringList cols = colunas(c, t->Tabela);
    // The range takes in the first second and leaves out the next: a line of 10:15:30 matches
    // 10:15:30.000 up to just before 10:15:31, which restores the fraction aoSegundo() dropped.
    const std::vector<TLinha> ls =
        linhas(c, QStringLiteral("where Tabela = :T and idTabela = :Id and Operador = :O and Operacao = :Op and Data >= :De and Data < :Ate"),
               parametros({{QStringLiteral("T"), t->Tabela},
                           {QStringLiteral("Id"), mu.IdTabela},
                           {QStringLiteral("O"), mu.Operador},
                           {QStringLiteral("Op"), letra(mu.Operacao)},
                           {QStringLiteral("De"), mu.Data},
                           {QStringLiteral("Ate"), mu.Data.addSecs(1)}}));
    std::vector<TCampoDaMudanca> r;
    for (const TLinha &l : ls) {
        // The text of the former value is cut to 2000 characters for the grid.
        TCampoDaMudanca campo{l.Campo, l.IdTabela, l.Letra == u"I" ? QString() : l.Valor.toString().left(2000), {}};
        // the field as the table spells it: a Campo the table does not have is shown, never read
        const QString nome = coluna(cols, l.Campo);
        // The current value is taken first as a fallback and is replaced below when a later change
        // exists. A row deleted since then has no current value, so the field stays empty.
        if (!nome.isEmpty()) {
            db::Dataset atual(QStringLiteral("BuscaValor"));
            atual.setConnection(&c);
            atual.setLockType(db::LockType::ReadOnly);
            atual.setSql(QStringLiteral("select %1 from %2 where %3 = :N").arg(QuotarIdentificador(nome), QuotarIdentificador(t->Tabela), QuotarIdentificador(t->Chave)));
            atual.paramByName(QStringLiteral("N")).setValue(l.IdTabela);
            atual.open();
            if (!atual.eof())
                campo.ValorNovo = atual.field(0).asString();
        }
        // the field's next change logged what this one wrote
        db::Dataset proxima(QStringLiteral("BuscarNovoValor"));
        proxima.setConnection(&c);
        proxima.setLockType(db::LockType::ReadOnly);
        proxima.setSql(QStringLiteral("select top 1 coalesce(ValorEmString, ValorEmTexto) from RegTab where Data >= :Depois and Tabela = :T "
                                      "and upper(Campo) = upper(:C) and idTabela = :Id order by Data, ID"));
        // The search begins one second after the change, the same limit where the range above
        // ends, so the change's own log rows cannot be taken for the next one.
        proxima.paramByName(QStringLiteral("Depois")).setValue(mu.Data.addSecs(1));
        proxima.paramByName(QStringLiteral("T")).setValue(t->Tabela);
        proxima.paramByName(QStringLiteral("C")).setValue(l.Campo);
        proxima.paramByName(QStringLiteral("Id")).setValue(l.IdTabela);
        proxima.open();
        // A later row wins even when its logged value is null; the new value is then empty and not
        // the current one.
        if (!proxima.eof())
            campo.ValorNovo = proxima.field(0).value().toString().left(2000);
        r.push_back(campo);
    }
    return r;
}

void AbrirHistoricoPorTabela(EHistoricoDe membro)
{
    TAmpulheta ampulheta;
    MostrarForm(new TConsultaRegTab(membro, ui::mainWindow()));
}

// Ties each menu item to its kind of record. The actions ignore the request they receive, since
// the kind alone decides what the window shows.
void RegistrarHistoricosPorTabela()
{
    RegistrarAcoesDoModulo(
        QStringLiteral("dbtools"),
        {{itm::imbConsultaRegTabCadastro, [](const TPedidoDoMenu &) { AbrirHistoricoPorTabela(EHistoricoDe::Cadastro); }},
         {itm::imbConsultaRegTabLcba2, [](const TPedidoDoMenu &) { AbrirHistoricoPorTabela(EHistoricoDe::Lcba2); }},
         {itm::imbConsultaRegTabPedido, [](const TPedidoDoMenu &) { AbrirHistoricoPorTabela(EHistoricoDe::Pedido); }},
         {itm::imbConsultaRegTabDocpag, [](const TPedidoDoMenu &) { AbrirHistoricoPorTabela(EHistoricoDe::Docpag); }},
         {itm::imbConsultaRegTabDocrec, [](const TPedidoDoMenu &) { AbrirHistoricoPorTabela(EHistoricoDe::Docrec); }}});
}

}

// Builds one window for all kinds of record; only the texts taken from the description differ.
// Nothing is searched until the operator presses the button or Return.
TConsultaRegTab::TConsultaRegTab(dbtools::EHistoricoDe membro, QWidget *dono)
    : TJanela(dono, false), membro_(membro)
{
    const dbtools::TMembroDoHistorico &m = dbtools::MembroDoHistorico(membro);
    // Drops the leading T of the class name: TConsultaRegTabPedido gives ConsultaRegTabPedido, so
    // each kind has an object name of its own although the class is the same.
    setObjectName(m.Classe.mid(1));
    setWindowTitle(m.Titulo);
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtChave = new QLineEdit(this);
    edtChave->setObjectName(QStringLiteral("edtChave"));
    auto *rotulo = new QLabel(m.Rotulo, this);
    rotulo->setBuddy(edtChave);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(rotulo);
    topo->addWidget(edtChave);
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    layout->addLayout(topo);
    // These seven columns must stay in step with the texts Pesquisar() writes; the first one holds
    // the button that opens the details.
    grdConsulta = new QTableWidget(0, 7, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->setHorizontalHeaderLabels({QStringLiteral("Detalhe"), QStringLiteral("Data"), QStringLiteral("Operador"), QString::fromUtf8("Operação"),
                                            QStringLiteral("Tabela"), m.TituloDaChave, QStringLiteral("ID")});
    grdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    grdConsulta->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdConsulta, 3);
    grdDetalhe = new QTableWidget(0, 4, this);
    grdDetalhe->setObjectName(QStringLiteral("grdDetalhe"));
    grdDetalhe->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Chave"), QStringLiteral("Valor anterior"), QStringLiteral("Valor novo")});
    grdDetalhe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetalhe->horizontalHeader()->setStretchLastSection(true);
    // Stays hidden until MostrarDetalhe() has fields to put in it.
    grdDetalhe->setVisible(false);
    layout->addWidget(grdDetalhe, 2);
    // the number typed last time comes back with the window
    Memoria.addText(QStringLiteral("edtChave.Text"), [this] { return edtChave->text(); }, [this](const QString &v) { edtChave->setText(v); });
    // The button and the Return key share this one handler, so both run the search in the same
    // way.
    const auto pesquisar = Protegido(this, QStringLiteral("TConsultaRegTab::btnPesquisarClick"), [this] { Pesquisar(); });
    connect(btnPesquisar, &QPushButton::clicked, this, pesquisar);
    connect(edtChave, &QLineEdit::returnPressed, this, pesquisar);
    resize(760, 460);
    InicializarCustomizacao();
}

void TConsultaRegTab::Pesquisar()
{
    TAmpulheta ampulheta;
    bool ok = false;
    // Text that is not a whole number, an empty box included, leads to a search for number 0.
    const qint64 chave = edtChave->text().trimmed().toLongLong(&ok);
    mudancas_ = dbtools::MudancasDoRegistro(ModuloDados->EmpresaAdm, membro_, ok ? chave : 0);
    // The open details belong to a line of the former search, so they are emptied and hidden
    // before the new lines appear.
    grdDetalhe->setVisible(false);
    grdDetalhe->setRowCount(0);
    grdConsulta->setRowCount(int(mudancas_.size()));
    for (int i = 0; i < int(mudancas_.size()); ++i) {
        const dbtools::TMudancaDoRegistro &mu = mudancas_[size_t(i)];
        auto *detalhe = new QToolButton(grdConsulta);
        detalhe->setText(QStringLiteral("+"));
        detalhe->setObjectName(QStringLiteral("wwExpandButton1"));
        // The button remembers the row's index and not a reference to the change, because the next
        // search replaces the whole vector. This works while grid row and vector index agree, so
        // the grid must not be sorted on its own.
        connect(detalhe, &QToolButton::clicked, this,
                Protegido(this, QStringLiteral("TConsultaRegTab::wwExpandButton1Click"), [this, i] { MostrarDetalhe(i); }));
        // The grid takes ownership of the button and deletes the one a former search left in this
        // cell.
        grdConsulta->setCellWidget(i, 0, detalhe);
        // The empty first text keeps list positions equal to column numbers; the loop starts at 1
        // and leaves the button's cell alone.
        const QStringList textos{QString(), mu.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), mu.Operador, mu.Operacao, mu.Tabela,
                                 QString::number(mu.Chave), QString::number(mu.IdTabela)};
        for (int c = 1; c < textos.size(); ++c)
            grdConsulta->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}

void TConsultaRegTab::MostrarDetalhe(int linha)
{
    // The method is public and takes a bare index, so one outside the current search is ignored.
    if (linha < 0 || linha >= int(mudancas_.size()))
        return;
    TAmpulheta ampulheta;
    // Marks the line whose fields are shown, as the lower grid does not say which change it
    // belongs to.
    grdConsulta->selectRow(linha);
    const std::vector<dbtools::TCampoDaMudanca> campos = dbtools::CamposDaMudanca(ModuloDados->EmpresaAdm, mudancas_[size_t(linha)]);
    grdDetalhe->setRowCount(int(campos.size()));
    for (int i = 0; i < int(campos.size()); ++i) {
        const dbtools::TCampoDaMudanca &c = campos[size_t(i)];
        // The second column is the id of the logged row, which for a detail table is not the
        // number typed in the search.
        const QStringList textos{c.Campo, QString::number(c.IdTabela), c.ValorAnterior, c.ValorNovo};
        for (int k = 0; k < textos.size(); ++k)
            grdDetalhe->setItem(i, k, new QTableWidgetItem(textos[k]));
    }
    grdDetalhe->setVisible(true);
}
