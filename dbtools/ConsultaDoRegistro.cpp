/*
 * Reads the change log table RegTab and shows it in two windows: a searchable list of events and
 * the history of one record set against its current values. The list window turns its filters into
 * a query, gets log rows grouped into events and keeps those events in step with the grid rows, so
 * that the selected row can open the history of its record. The history is laid out as a matrix,
 * fields down and events across, computed apart from the window that displays it. The code also
 * remakes the logging triggers on request, reporting the tables that refused them, and registers
 * these actions with the menu.
 */
#include "dbtools/ConsultaDoRegistro.h"

#include "Repositorio/forms/grade/RotinasGrade.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "database/RegistroDeAlteracoes.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace dbtools {

namespace {

// A letter outside I, U and D comes back unchanged, so an unexpected operation still shows in the
// list instead of vanishing.
QString palavraDaOperacao(const QString &letra)
{
    if (letra == u"I")
        return QString::fromUtf8("Inclusão");
    if (letra == u"U")
        return QString::fromUtf8("Alteração");
    if (letra == u"D")
        return QString::fromUtf8("Exclusão");
    return letra;
}

// The inverse of palavraDaOperacao. Text that is none of the three words passes through, so a
// filter may carry "U" as well as "Alteração".
QString letraDaOperacao(const QString &palavra)
{
    if (palavra == QString::fromUtf8("Inclusão"))
        return QStringLiteral("I");
    if (palavra == QString::fromUtf8("Alteração"))
        return QStringLiteral("U");
    if (palavra == QString::fromUtf8("Exclusão"))
        return QStringLiteral("D");
    return palavra;
}

// Drops the milliseconds so that moments in the same second compare equal: 10:15:30.870 becomes
// 10:15:30. The grouping of log rows depends on this equality. An invalid date is returned as it
// came.
QDateTime aoSegundo(const QDateTime &d)
{
    return d.isValid() ? QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second())) : d;
}

// One row of RegTab as the history needs it. The logged value sits in one of three columns, and
// valorDoLog picks the one to show.
struct TLinhaDoLog {
    qint64 Id = 0;
    QString Operacao, Operador, Campo;
    QDateTime Data;
    QVariant String, Texto, Binario;
};

// Takes the first value that is not null, in the order string, text, binary. Binary content is
// never printed, only marked. The markers for null and for blank text keep both apart from an
// empty cell, which means that the event logged nothing for the field.
QString valorDoLog(const TLinhaDoLog &l)
{
    QString v;
    if (!l.String.isNull())
        v = l.String.toString();
    else if (!l.Texto.isNull())
        v = l.Texto.toString();
    else if (!l.Binario.isNull())
        return QString::fromUtf8("<binário>");
    else
        return QStringLiteral("<nulo>");
    return v.trimmed().isEmpty() ? QStringLiteral("<em branco>") : v;
}

}

// Table, id, operation and period are filtered by the database; operator and fields are filtered
// afterwards on the finished events. The field filter has to wait, because it searches the joined
// list of an event's fields, which exists only after the grouping.
std::vector<TEventoDoRegTab> ListaRegTab(db::Connection &conexao, const TFiltroDoRegTab &filtro)
{
    QStringList condicoes;
    if (!filtro.Tabela.isEmpty())
        condicoes << QStringLiteral("Tabela = :Tabela");
    // Tests whether an id was given, not its value, so an id of 0 still filters.
    if (filtro.Id)
        condicoes << QStringLiteral("idTabela = :Id");
    if (!filtro.Operacao.isEmpty())
        condicoes << QStringLiteral("Operacao = :Operacao");
    if (filtro.De.isValid())
        condicoes << QStringLiteral("Data >= :De");
    if (filtro.Ate.isValid())
        condicoes << QStringLiteral("Data <= :Ate");
    db::Dataset q(QStringLiteral("qryRegTab"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    // The order by ID matters to the grouping below: the first row met opens the event and each
    // later one can simply overwrite its last ID.
    q.setSql(QStringLiteral("select ID, Tabela, idTabela, Data, Operacao, Operador, Campo from RegTab%1 order by ID")
                 .arg(condicoes.isEmpty() ? QString() : QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "))));
    // These tests repeat the ones that built the conditions. The two sets must stay alike, since a
    // parameter may be set only when its clause is in the statement.
    if (!filtro.Tabela.isEmpty())
        q.paramByName(QStringLiteral("Tabela")).setValue(filtro.Tabela);
    if (filtro.Id)
        q.paramByName(QStringLiteral("Id")).setValue(*filtro.Id);
    if (!filtro.Operacao.isEmpty())
        q.paramByName(QStringLiteral("Operacao")).setValue(letraDaOperacao(filtro.Operacao));
    if (filtro.De.isValid())
        q.paramByName(QStringLiteral("De")).setValue(aoSegundo(filtro.De));
    if (filtro.Ate.isValid())
        q.paramByName(QStringLiteral("Ate")).setValue(aoSegundo(filtro.Ate));
    q.open();
    // an event: one login's rows on one record of one table in one second
    std::vector<TEventoDoRegTab> eventos;
    // Maps an event's key to its position in the vector. A position stays good when push_back
    // moves the elements to new memory, where a pointer or reference would not.
    std::map<std::tuple<QString, qint64, QString, QString, QDateTime>, size_t> indice;
    for (; !q.eof(); q.next()) {
        const QString tabela = q.fieldByName(QStringLiteral("Tabela")).asString();
        const qint64 id = q.fieldByName(QStringLiteral("idTabela")).value().toLongLong();
        const QDateTime data = aoSegundo(q.fieldByName(QStringLiteral("Data")).value().toDateTime());
        const QString operacao = q.fieldByName(QStringLiteral("Operacao")).asString();
        const QString operador = q.fieldByName(QStringLiteral("Operador")).asString();
        const qint64 linha = q.fieldByName(QStringLiteral("ID")).value().toLongLong();
        const QString campo = q.fieldByName(QStringLiteral("Campo")).asString();
        // The table name is upper-cased only in the key, so rows logged as "Docpag" and "DOCPAG"
        // join one event, which keeps the spelling of its first row.
        const auto chave = std::make_tuple(tabela.toUpper(), id, operacao, operador, data);
        auto achado = indice.find(chave);
        if (achado == indice.end()) {
            achado = indice.emplace(chave, eventos.size()).first;
            // The row's ID goes in twice, as the first and the last of the event. Rows 41, 42 and
            // 43 on fields A, B and C in one second end as one event spanning 41 to 43 with the
            // fields "A, B, C".
            eventos.push_back({tabela, id, data, palavraDaOperacao(operacao), operador, linha, linha, campo});
            continue;
        }
        TEventoDoRegTab &e = eventos[achado->second];
        e.IdMax = linha;
        e.Campos += QStringLiteral(", ") + campo;
    }
    std::vector<TEventoDoRegTab> r;
    for (TEventoDoRegTab &e : eventos) {
        // Both filters match any part of the text, ignoring case and outer spaces; a blank filter
        // lets everything through. A match on one field keeps the whole event, with its other
        // fields too.
        if (!filtro.Operador.trimmed().isEmpty() && !e.Operador.contains(filtro.Operador.trimmed(), Qt::CaseInsensitive))
            continue;
        if (!filtro.Campos.trimmed().isEmpty() && !e.Campos.contains(filtro.Campos.trimmed(), Qt::CaseInsensitive))
            continue;
        // The event is moved out, so eventos must not be read after this loop.
        r.push_back(std::move(e));
    }
    // Oldest first, then by table and record. Being stable, the sort leaves events equal on all
    // three in the order in which they were logged.
    std::stable_sort(r.begin(), r.end(), [](const TEventoDoRegTab &a, const TEventoDoRegTab &b) {
        if (a.Data != b.Data)
            return a.Data < b.Data;
        const int t = a.Tabela.compare(b.Tabela, Qt::CaseInsensitive);
        if (t != 0)
            return t < 0;
        return a.IdTabela < b.IdTabela;
    });
    return r;
}

// Joins a fixed list of tables with those named in TabelasRegistro, then keeps the ones that pass
// TabelaDoRegTab and whose key ChaveDoRegistro can find. A db::Error on one table drops only that
// table; other exceptions reach the caller.
QStringList TabelasDaConsulta(db::Connection &conexao)
{
    QStringList candidatas;
    for (const char *t : {"Características", "DOCPAG", "DOCPAGVC", "DOCPAGCC", "DOCPAGIT", "DOCREC", "DOCRECVC", "DOCRECCC", "DOCRECIT",
                          "DIARIO", "LCBA2Hdr", "LCBA2", "Pedido", "PedidoIt", "PedidoVC", "PedidoCC", "PedVenda", "PedVendaIt",
                          "PedVendaVC", "PedVendaCC", "Mapcot", "MapcotIt", "MapcotSI", "MapcotSIVC", "Orçamento", "OrçamentoIt",
                          "OrçamentoVC", "Filial", "REF", "BENS", "OCORBEM", "BSEBEM"})
        candidatas << QString::fromUtf8(t);
    db::Dataset q(QStringLiteral("qryTabelasRegistro"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select Tabela from TabelasRegistro order by Tabela"));
    q.open();
    // The comparison ignores case, so a table already in the fixed list is not offered twice when
    // TabelasRegistro spells it differently.
    for (; !q.eof(); q.next())
        if (!candidatas.contains(q.field(0).asString().trimmed(), Qt::CaseInsensitive))
            candidatas << q.field(0).asString().trimmed();
    QStringList tabelas;
    for (const QString &t : candidatas) {
        if (!database::TabelaDoRegTab(t, conexao))
            continue;
        try {
            // Keeps the name that ChaveDoRegistro returns, not the candidate's spelling.
            tabelas << database::ChaveDoRegistro(conexao, t).Tabela;
        } catch (const db::Error &) {
            // not in this database, or not one the log can follow
        }
    }
    return tabelas;
}

// Reads the current record and all its log rows, gathers the rows into events and builds a matrix:
// a row for each field, with the current value first and then a cell for each event. Columns and
// cells follow the order of the same sorted events, which keeps headings and values aligned.
THistoricoDoRegistro HistoricoDoRegistro(db::Connection &conexao, const QString &tabela, qint64 id)
{
    // the name and the key come from the catalogue: neither the caller's text nor the log's
    // Campo ever reaches a statement
    const database::TChaveDoRegistro t = database::ChaveDoRegistro(conexao, tabela);
    THistoricoDoRegistro h;
    h.Titulo = QString::fromUtf8("Histórico do registro %1 da tabela '%2'").arg(id).arg(t.Tabela);

    db::Dataset atual(QStringLiteral("qryTabela"));
    atual.setConnection(&conexao);
    atual.setLockType(db::LockType::ReadOnly);
    // Selecting every column serves two ends: the current values, and the list of fields, which is
    // there even when the record has been deleted and no row comes back.
    atual.setSql(QStringLiteral("select * from %1 where %2 = :N").arg(QuotarIdentificador(t.Tabela), QuotarIdentificador(t.Chave)));
    atual.paramByName(QStringLiteral("N")).setValue(id);
    atual.open();
    const bool existe = !atual.eof();

    db::Dataset q(QStringLiteral("qryRegTab"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select ID, Operacao, Operador, Data, Campo, ValorEmString, ValorEmTexto, ValorEmBinario from RegTab "
                            "where Tabela = :T and idTabela = :N order by ID"));
    q.paramByName(QStringLiteral("T")).setValue(t.Tabela);
    q.paramByName(QStringLiteral("N")).setValue(id);
    q.open();
    std::vector<TLinhaDoLog> linhas;
    // The select has Data before Campo while TLinhaDoLog holds them the other way round, hence
    // field 4 ahead of field 3. A change to the select or to the struct must keep this mapping.
    for (; !q.eof(); q.next())
        linhas.push_back({q.field(0).value().toLongLong(), q.field(1).asString(), q.field(2).asString(), q.field(4).asString(),
                          aoSegundo(q.field(3).value().toDateTime()), q.field(5).value(), q.field(6).value(), q.field(7).value()});

    // the events: one login's changes within one minute, or all of one other operation of a
    // login at its earliest time; newest first
    struct TEvento {
        QString Operacao, Operador;
        QDateTime Data, Minuto; // Minuto: the changes' minute
        // The span of log IDs covered by the event; it narrows the search when the cells are
        // filled.
        qint64 IdMin = 0, IdMax = 0;
    };
    std::vector<TEvento> eventos;
    for (const TLinhaDoLog &l : linhas) {
        const bool alteracao = l.Operacao == u"U";
        // Cuts the time to the minute. Changes by one login at 10:15:02 and 10:15:48 share a
        // column headed 10:15:02, while one at 10:16:01 opens another, although only 13 seconds
        // passed.
        const QDateTime minuto(l.Data.date(), QTime(l.Data.time().hour(), l.Data.time().minute()));
        auto e = std::find_if(eventos.begin(), eventos.end(), [&](const TEvento &e) {
            return e.Operacao == l.Operacao && e.Operador == l.Operador && (!alteracao || e.Minuto == minuto);
        });
        if (e == eventos.end()) {
            // Operations other than a change get an empty minute; the search above never compares
            // it for them.
            eventos.push_back({l.Operacao, l.Operador, l.Data, alteracao ? minuto : QDateTime(), l.Id, l.Id});
            continue;
        }
        e->IdMax = std::max(e->IdMax, l.Id);
        // Rows come by ID, which need not be the order of their dates, so the earliest date is
        // looked for explicitly.
        if (l.Data < e->Data)
            e->Data = l.Data;
    }
    // an event at its earliest moment, to the second; within one second the later writing first
    std::stable_sort(eventos.begin(), eventos.end(), [](const TEvento &a, const TEvento &b) {
        if (a.Data != b.Data)
            return a.Data > b.Data;
        return a.IdMax > b.IdMax;
    });

    // A field is listed when it holds a value now or appears in the log, so one that is null and
    // was never logged takes no row. The walk is over the table's present columns: a logged name
    // that is not among them is not shown.
    for (int i = 0; i < atual.fieldCount(); ++i) {
        const QString nome = atual.field(i).fieldName();
        const bool comValor = existe && !atual.field(i).isNull();
        const bool noLog = std::any_of(linhas.begin(), linhas.end(), [&](const TLinhaDoLog &l) { return l.Campo.compare(nome, Qt::CaseInsensitive) == 0; });
        if (comValor || noLog)
            h.Campos << nome;
    }
    std::sort(h.Campos.begin(), h.Campos.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    // This first column matches the value put first in each row below, so event number i is in
    // column i + 1.
    h.Colunas << QStringLiteral("Valor atual");
    for (const TEvento &e : eventos) {
        QString palavra = e.Operacao;
        if (e.Operacao == u"I")
            palavra = QString::fromUtf8("Incluído");
        else if (e.Operacao == u"U")
            palavra = QStringLiteral("Alterado");
        else if (e.Operacao == u"D")
            palavra = QString::fromUtf8("Excluído");
        h.Colunas << QStringLiteral("%1 em %2 por %3").arg(palavra, e.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), e.Operador);
    }
    for (const QString &campo : h.Campos) {
        QStringList linha;
        linha << (existe ? atual.fieldByName(campo).asString() : QString());
        for (const TEvento &e : eventos) {
            QString celula;
            // Only changes and deletions look for a logged value; the cells of an inclusion stay
            // empty, and its column tells just when and by whom.
            if (e.Operacao == u"U" || e.Operacao == u"D") {
                // The ID span may also hold rows of other logins or operations, so both are
                // checked again. The rows are in ID order, so when a field was logged several
                // times within the event, the one with the lowest ID is shown.
                const auto l = std::find_if(linhas.begin(), linhas.end(), [&](const TLinhaDoLog &l) {
                    return l.Id >= e.IdMin && l.Id <= e.IdMax && l.Operacao == e.Operacao && l.Operador == e.Operador &&
                           l.Campo.compare(campo, Qt::CaseInsensitive) == 0;
                });
                if (l != linhas.end())
                    celula = valorDoLog(*l);
            }
            linha << celula;
        }
        h.Celulas.push_back(linha);
    }
    return h;
}

void AbrirManutencaoRegTab()
{
    TAmpulheta ampulheta;
    MostrarForm(new TManutencaoRegTab(ui::mainWindow()));
}

void AbrirHistoricoRegTab(const QString &tabela, qint64 id)
{
    auto *janela = new THistoricoRegTab(ui::mainWindow());
    // Iniciar queries the database and may raise. The window has not been shown at that point, so
    // it is deleted here and the error goes on to the caller; only a filled window reaches
    // MostrarForm.
    try {
        janela->Iniciar(tabela, id);
    } catch (...) {
        delete janela;
        throw;
    }
    MostrarForm(janela);
}

// Takes the list of refusals: an empty one means that every table was updated, otherwise each
// refusal gets its own line in the message.
void AvisarTriggers(const QStringList &recusadas)
{
    if (recusadas.isEmpty())
        MensagemAdvertencia(QStringLiteral("Triggers atualizadas"));
    else
        MensagemAdvertencia(QString::fromUtf8("As triggers destas tabelas não foram atualizadas (ficaram as anteriores):\n") +
                            recusadas.join(u'\n'));
}

// A result with an empty Erro counts as success and is left out; the others become "table: error".
QStringList TabelasRecusadasDoRegistro(const std::vector<database::TResultadoDoRegistro> &resultados)
{
    QStringList recusadas;
    for (const database::TResultadoDoRegistro &r : resultados)
        if (!r.Erro.isEmpty())
            recusadas << QStringLiteral("%1: %2").arg(r.Tabela, r.Erro);
    return recusadas;
}

// Both logs' triggers made again; "Triggers atualizadas" only when every table took them.
void AtualizarTriggers()
{
    TAmpulheta ampulheta;
    QStringList recusadas;
    // The refusals of both modes go into one list, so a single message covers the two runs, and a
    // table refused in both appears twice.
    for (const QChar modo : {u'F', u'P'})
        recusadas << TabelasRecusadasDoRegistro(database::AtualizarTriggersRegistro(ModuloDados->EmpresaAdm, modo));
    AvisarTriggers(recusadas);
}

// Only passes on the connected user; the administrator check is in
// AtualizarTriggersDasCustomizacoes, where every caller meets it.
void AtualizarTriggersDasCustomizacoesPeloMenu()
{
    TAmpulheta ampulheta;
    AvisarTriggers(AtualizarTriggersDasCustomizacoes(ModuloDados->EmpresaAdm, UsuarioConexao));
}

// Raises before any trigger is touched when the user is not an administrator. Otherwise returns
// the refused tables, leaving the message to the caller.
QStringList AtualizarTriggersDasCustomizacoes(db::Connection &adm, const QString &quem)
{
    // the customisation changes every operator's program: its log is an administrator's to start
    if (!LoginAdministrador(quem))
        throw db::Error(QString::fromUtf8("Somente um administrador pode atualizar as triggers das customizações"));
    return TabelasRecusadasDoRegistro(database::AtualizarTriggersRegistro(adm, u'C'));
}

void RegistrarConsultaDoRegistro()
{
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::imbRegistroDeMovimentacoesTabelaConsulta, [](const TPedidoDoMenu &) { AbrirManutencaoRegTab(); }},
                                                       {itm::imbAtualizaTriggersRegistro, [](const TPedidoDoMenu &) { AtualizarTriggers(); }},
                                                       {itm::imbAtualizaTriggersCustomizacao,
                                                        [](const TPedidoDoMenu &) { AtualizarTriggersDasCustomizacoesPeloMenu(); }}});
}

}

// Builds the filters and the grid, sets the starting period, remembers that filter and only then
// connects the signals. Filling the combo boxes earlier therefore triggers no search, and the
// constructor itself runs none.
TManutencaoRegTab::TManutencaoRegTab(QWidget *dono)
    : TJanela(dono, false)
{
    setObjectName(QStringLiteral("ManutencaoRegTab"));
    setWindowTitle(QString::fromUtf8("Registro de modificações em tabelas"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    const auto rotulo = [&](const QString &texto, QWidget *w) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(w);
        topo->addWidget(l);
        topo->addWidget(w);
    };
    edtTabela = new QComboBox(this);
    edtTabela->setObjectName(QStringLiteral("edtTabela"));
    // Must stay the first item: Pesquisar reads index 0 as no filter, here and in the operation
    // box.
    edtTabela->addItem(QStringLiteral("Todas"));
    edtTabela->addItems(dbtools::TabelasDaConsulta(ModuloDados->EmpresaAdm));
    rotulo(QStringLiteral("Tabela:"), edtTabela);
    edtId = new QLineEdit(this);
    edtId->setObjectName(QStringLiteral("edtId"));
    // Eighteen digits always fit in a qint64, whose largest value has nineteen, so the conversion
    // in Pesquisar cannot overflow.
    edtId->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), edtId));
    rotulo(QStringLiteral("id:"), edtId);
    edtIdTabela = new QToolButton(this);
    edtIdTabela->setObjectName(QStringLiteral("edtIdTabela"));
    edtIdTabela->setText(QStringLiteral("..."));
    edtIdTabela->setToolTip(QString::fromUtf8("Histórico do registro"));
    topo->addWidget(edtIdTabela);
    edtOperacao = new QComboBox(this);
    edtOperacao->setObjectName(QStringLiteral("edtOperacao"));
    // These words must be the ones letraDaOperacao knows, since the chosen text itself is sent as
    // the filter.
    edtOperacao->addItems({QStringLiteral("Todas"), QString::fromUtf8("Inclusão"), QString::fromUtf8("Alteração"), QString::fromUtf8("Exclusão")});
    rotulo(QString::fromUtf8("Operação:"), edtOperacao);
    spbImprimir = new QToolButton(this);
    spbImprimir->setObjectName(QStringLiteral("spbImprimir"));
    spbImprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    spbImprimir->setToolTip(QStringLiteral("Imprimir lote"));
    topo->addWidget(spbImprimir);
    layout->addLayout(topo);

    auto *segunda = new QHBoxLayout;
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), this);
    auto *lp = new QHBoxLayout(periodo);
    edtDe = new QDateTimeEdit(periodo);
    edtDe->setObjectName(QStringLiteral("edtDe"));
    edtAte = new QDateTimeEdit(periodo);
    edtAte->setObjectName(QStringLiteral("edtAte"));
    for (QDateTimeEdit *d : {edtDe, edtAte}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        // the lowest moment stands for an empty date
        d->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        // Qt shows this text in place of the minimum. It is a space because an empty string would
        // switch the feature off and 01/01/1900 would appear.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDateTime(d->minimumDateTime());
    }
    auto *lde = new QLabel(QStringLiteral("De:"), periodo);
    lde->setBuddy(edtDe);
    auto *late = new QLabel(QString::fromUtf8("Até:"), periodo);
    late->setBuddy(edtAte);
    lp->addWidget(lde);
    lp->addWidget(edtDe);
    lp->addWidget(late);
    lp->addWidget(edtAte);
    segunda->addWidget(periodo);
    edtOperador = new QLineEdit(this);
    edtOperador->setObjectName(QStringLiteral("edtOperador"));
    edtCampos = new QLineEdit(this);
    edtCampos->setObjectName(QStringLiteral("edtCampos"));
    auto *lo = new QLabel(QStringLiteral("Operador:"), this);
    lo->setBuddy(edtOperador);
    auto *lc = new QLabel(QStringLiteral("Campos:"), this);
    lc->setBuddy(edtCampos);
    segunda->addWidget(lo);
    segunda->addWidget(edtOperador);
    segunda->addWidget(lc);
    segunda->addWidget(edtCampos);
    layout->addLayout(segunda);

    // The six columns follow the order of the texts that Pesquisar writes; the two must change
    // together.
    grdEdicao = new QTableWidget(0, 6, this);
    grdEdicao->setObjectName(QStringLiteral("grdEdicao"));
    grdEdicao->setHorizontalHeaderLabels({QStringLiteral("Tabela"), QStringLiteral("id"), QStringLiteral("Data"), QString::fromUtf8("Operação"),
                                          QStringLiteral("Operador"), QStringLiteral("Campos")});
    grdEdicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEdicao->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEdicao->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEdicao->setAlternatingRowColors(true);
    grdEdicao->setWordWrap(true);
    grdEdicao->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdEdicao);

    // the server's day, from its start; no upper bound
    edtDe->setDateTime(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    // Taken after the starting date is set, so leaving a field without editing it does not count
    // as a change.
    lembrado_ = Filtro();

    const auto pesquisar = Protegido(this, QStringLiteral("TManutencaoRegTab::Pesquisar"), [this] { Pesquisar(); });
    const auto seMudou = Protegido(this, QStringLiteral("TManutencaoRegTab::Pesquisar"), [this] { PesquisarSeMudou(); });
    const auto historico = Protegido(this, QStringLiteral("TManutencaoRegTab::edtIdTabelaButtonClick"), [this] { AbrirHistoricoDaLinha(); });
    for (QLineEdit *e : {edtId, edtOperador, edtCampos}) {
        // Enter searches even when nothing changed, which serves as a refresh. The line edit then
        // also emits editingFinished, but by that time the filter is the remembered one, so there
        // is no second search.
        connect(e, &QLineEdit::returnPressed, this, pesquisar);
        connect(e, &QLineEdit::editingFinished, this, seMudou);
    }
    for (QComboBox *c : {edtTabela, edtOperacao})
        connect(c, &QComboBox::currentIndexChanged, this, seMudou);
    for (QDateTimeEdit *d : {edtDe, edtAte}) {
        connect(d, &QDateTimeEdit::editingFinished, this, seMudou);
        // A date edit has no returnPressed signal; the event filter catches Enter for it, besides
        // the arrows.
        d->installEventFilter(this);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{edtTabela, edtId, edtOperacao, edtOperador, edtCampos})
        w->installEventFilter(this);
    connect(edtIdTabela, &QToolButton::clicked, this, historico);
    connect(spbImprimir, &QToolButton::clicked, this, Protegido(this, QStringLiteral("TManutencaoRegTab::spbImprimirClick"), [this] { spbImprimirClick(); }));
    connect(grdEdicao, &QTableWidget::cellDoubleClicked, this, historico);
    resize(820, 460);
    InicializarCustomizacao();
}

// Copies the grid's texts into a local dataset and prints that, so the listing shows what is on
// screen, without a new query and under the window's title.
void TManutencaoRegTab::spbImprimirClick()
{
    TAmpulheta ampulheta;
    db::Dataset lista(QStringLiteral("qryLote"));
    lista.setLocal(true);
    // The fields are added in column order, which lets the loop below use one index for both. The
    // last column, the joined field names, gets 2000 characters against 120 for the others.
    for (int c = 0; c < grdEdicao->columnCount(); ++c)
        lista.addField(grdEdicao->horizontalHeaderItem(c)->text(), db::FieldType::String, c == grdEdicao->columnCount() - 1 ? 2000 : 120);
    lista.open();
    for (int l = 0; l < grdEdicao->rowCount(); ++l) {
        lista.append();
        for (int c = 0; c < grdEdicao->columnCount(); ++c)
            if (const QTableWidgetItem *i = grdEdicao->item(l, c))
                lista.field(c).setValue(i->text());
        lista.post();
    }
    lista.first();
    ImprimirListagem(lista, windowTitle());
}

// The filters as plain texts, compared as a whole to tell whether anything changed. A date at its
// minimum becomes empty text, the same reading that Pesquisar gives it.
QStringList TManutencaoRegTab::Filtro() const
{
    const auto data = [](const QDateTimeEdit *d) {
        return d->dateTime() == d->minimumDateTime() ? QString() : d->dateTime().toString(QStringLiteral("yyyyMMdd hh:mm:ss"));
    };
    return {edtTabela->currentText(), edtId->text(), edtOperacao->currentText(), data(edtDe), data(edtAte), edtOperador->text(), edtCampos->text()};
}

// Members of the filter that are not set here mean no restriction. Operator and fields go as
// typed, since ListaRegTab trims them.
void TManutencaoRegTab::Pesquisar()
{
    TAmpulheta ampulheta;
    dbtools::TFiltroDoRegTab f;
    if (edtTabela->currentIndex() > 0)
        f.Tabela = edtTabela->currentText();
    if (!edtId->text().trimmed().isEmpty())
        f.Id = edtId->text().trimmed().toLongLong();
    if (edtOperacao->currentIndex() > 0)
        f.Operacao = edtOperacao->currentText();
    if (edtDe->dateTime() != edtDe->minimumDateTime())
        f.De = edtDe->dateTime();
    if (edtAte->dateTime() != edtAte->minimumDateTime())
        f.Ate = edtAte->dateTime();
    f.Operador = edtOperador->text();
    f.Campos = edtCampos->text();
    grdEdicao->setUpdatesEnabled(false);
    // Event i is grid row i, and AbrirHistoricoDaLinha relies on that. Reordering the rows of the
    // grid alone, for example by letting it sort, would open the history of the wrong record.
    eventos_ = dbtools::ListaRegTab(ModuloDados->EmpresaAdm, f);
    grdEdicao->setRowCount(int(eventos_.size()));
    for (int i = 0; i < int(eventos_.size()); ++i) {
        const dbtools::TEventoDoRegTab &e = eventos_[size_t(i)];
        const QStringList textos{e.Tabela, QString::number(e.IdTabela), e.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), e.Operacao, e.Operador,
                                 e.Campos};
        for (int c = 0; c < textos.size(); ++c)
            grdEdicao->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    if (!eventos_.empty())
        grdEdicao->setCurrentCell(0, 0);
    grdEdicao->setUpdatesEnabled(true);
    // Remembered only once the search has gone through; if it raised, the filter still counts as
    // changed and leaving a field tries again.
    lembrado_ = Filtro();
}

void TManutencaoRegTab::PesquisarSeMudou()
{
    if (Filtro() != lembrado_)
        Pesquisar();
}

void TManutencaoRegTab::AbrirHistoricoDaLinha()
{
    const int linha = grdEdicao->currentRow();
    // Without a current row the grid gives -1, and a double click or the button then does nothing.
    if (linha < 0 || linha >= int(eventos_.size()))
        return;
    dbtools::AbrirHistoricoRegTab(eventos_[size_t(linha)].Tabela, eventos_[size_t(linha)].IdTabela);
}

// Returning true stops the key from reaching the filter. Otherwise the arrows would also change
// the value of a combo box or a date while moving through the grid.
bool TManutencaoRegTab::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // the arrows walk the grid from any filter
        if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) {
            // With no current row the index is -1: Down gives 0 and selects the first row, Up
            // gives -2 and is ignored. At either end of the grid the selection stays where it is.
            const int destino = grdEdicao->currentRow() + (tecla->key() == Qt::Key_Up ? -1 : 1);
            // The current column is also -1 when no cell is current, so it is raised to 0 to give
            // a real cell.
            if (destino >= 0 && destino < grdEdicao->rowCount())
                grdEdicao->setCurrentCell(destino, std::max(0, grdEdicao->currentColumn()));
            return true;
        }
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && (objeto == edtDe || objeto == edtAte)) {
            // Protegido returns a callable, run at once by the final parentheses. Like Enter in
            // the text filters, this searches even when nothing changed.
            Protegido(this, QStringLiteral("TManutencaoRegTab::Pesquisar"), [this] { Pesquisar(); })();
            return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}

THistoricoRegTab::THistoricoRegTab(QWidget *dono)
    : TJanela(dono, false)
{
    setObjectName(QStringLiteral("HistoricoRegTab"));
    auto *layout = new QVBoxLayout(this);
    strGrid = new QTableWidget(this);
    strGrid->setObjectName(QStringLiteral("strGrid"));
    strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strGrid->horizontalHeader()->setDefaultSectionSize(200);
    strGrid->verticalHeader()->setDefaultSectionSize(21);
    layout->addWidget(strGrid);
    resize(760, 420);
    InicializarCustomizacao();
}

// Loads the whole history before touching the window, so an error leaves nothing half filled. The
// row and column counts come before the labels and the cells, because the table accepts items only
// inside its current size.
void THistoricoRegTab::Iniciar(const QString &tabela, qint64 id)
{
    const dbtools::THistoricoDoRegistro h = dbtools::HistoricoDoRegistro(ModuloDados->EmpresaAdm, tabela, id);
    setWindowTitle(h.Titulo);
    strGrid->setColumnCount(int(h.Colunas.size()));
    strGrid->setRowCount(int(h.Campos.size()));
    strGrid->setHorizontalHeaderLabels(h.Colunas);
    strGrid->setVerticalHeaderLabels(h.Campos);
    for (int r = 0; r < int(h.Celulas.size()); ++r)
        for (int c = 0; c < h.Celulas[size_t(r)].size(); ++c)
            strGrid->setItem(r, c, new QTableWidgetItem(h.Celulas[size_t(r)][c]));
}
