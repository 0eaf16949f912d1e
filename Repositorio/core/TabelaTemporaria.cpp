/*
 * Swaps a dataset's statement for a read of a temporary table filled with that statement's rows,
 * and later swaps it back. The before-open routine runs the base query, creates and fills the
 * table, then writes a new statement that carries all that is needed to undo it: table name,
 * parameter signature and escaped base text. RemoverTabelaTemporaria reads those back by line
 * position, so the two routines must agree on the layout. The dataset's own handlers are set aside
 * while the base query is opened, copied and closed, and put back on success and on failure alike.
 */
#include "Repositorio/core/TabelaTemporaria.h"

#include "Repositorio/core/Colchetes_p.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace {

// The first line of a rewritten statement; RemoverTabelaTemporaria compares the whole line with it
// to know a materialised dataset.
const QString kMarcador = QStringLiteral("/*ScriptAlterado*/");
// Its length is used to cut the table name back out of the second line, so both routines must
// share this text.
const QString kSelect = QStringLiteral("SELECT * FROM ");

// A parameter whose type was never set takes it from its value, as an assignment does.
db::FieldType TipoDoParametro(const db::Param &p)
{
    // A type set explicitly wins; a null without one stays Unknown, as there is no value to judge
    // by.
    if (p.type() != db::FieldType::Unknown || p.isNull())
        return p.type();
    switch (p.value().typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return db::FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return db::FieldType::Float;
    case QMetaType::QString:
        return db::FieldType::String;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return db::FieldType::DateTime;
    default:
        // Also the result for values such as 64-bit integers or booleans; Assinatura then raises.
        return db::FieldType::Unknown;
    }
}

QString Assinatura(db::Dataset &d)
{
    QString letras;
    for (const db::Param &p : d.params()) {
        switch (TipoDoParametro(p)) {
        case db::FieldType::Integer: letras += u'I'; break;
        case db::FieldType::Float: letras += u'F'; break;
        case db::FieldType::String: letras += u'S'; break;
        case db::FieldType::DateTime: letras += u'D'; break;
        default:
            throw EErro(QStringLiteral("Parâmetro de tipo não tratado pela função 'CriarTabelaTemporariaBeforeOpen'"));
        }
    }
    return QStringLiteral("/*") + letras + QStringLiteral("*/");
}

// Keeps the base statement inside one comment, and its ":Name" markers from being taken for
// parameters of the statement that reads the table.
QString Escapar(QString s)
{
    s.replace(QStringLiteral("/*"), QStringLiteral("@#&"));
    s.replace(QStringLiteral("*/"), QStringLiteral("$*%"));
    s.replace(QStringLiteral(":"), QStringLiteral("|||"));
    return s;
}

// Turns the tokens of Escapar back; the two must be changed together.
QString Restaurar(QString s)
{
    s.replace(QStringLiteral("@#&"), QStringLiteral("/*"));
    s.replace(QStringLiteral("$*%"), QStringLiteral("*/"));
    s.replace(QStringLiteral("|||"), QStringLiteral(":"));
    return s;
}

// Only ever clears `valida`, so the caller sets it to true once and can test it after the last
// column.
QString TipoDaColuna(const db::Field &f, bool &valida)
{
    switch (f.dataType()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Word:
    case db::FieldType::Integer: return QStringLiteral("INT");
    // counts and sums of whole numbers
    case db::FieldType::LargeInt: return QStringLiteral("BIGINT");
    // Twelve digits before the point and six after it.
    case db::FieldType::Float:
    // the server's numeric columns and sums
    case db::FieldType::BCD: return QStringLiteral("DEC(18,6)");
    case db::FieldType::Currency: return QStringLiteral("MONEY");
    case db::FieldType::Date:
    case db::FieldType::TimeStamp:
    case db::FieldType::DateTime: return QStringLiteral("DATETIME");
    case db::FieldType::Memo: return QStringLiteral("TEXT");
    default:
        // The server refuses a VARCHAR of no size; SQLite would take it and store anything.
        if (f.size() <= 0)
            valida = false;
        return QStringLiteral("VARCHAR(%1)").arg(f.size());
    }
}

bool TemporariaExiste(db::Connection *conexao, const QString &nome)
{
    try {
        db::Dataset q(QStringLiteral("qryTabelaTemporaria"));
        q.setConnection(conexao);
        q.setSql(QStringLiteral("select object_id(%1)").arg(TextoParaLiteralSQL(nome)));
        q.open();
        return !q.isEmpty() && !q.field(0).isNull();
    } catch (const std::exception &) {
        // A query that fails counts as "not there", which makes the numbering loop stop instead of
        // trying on.
        return false;
    }
}

}

void CriarTabelaTemporariaBeforeOpen(db::Dataset &d)
{
    const auto antesDeAbrir = d.beforeOpen.handler();
    const auto depoisDeAbrir = d.afterOpen.handler();
    const auto depoisDeFechar = d.afterClose.handler();
    const auto depoisDeRolar = d.afterScroll.handler();

    // The signature and the name check may raise, so they come before anything in the dataset is
    // changed.
    const QString assinatura = Assinatura(d);
    QuotarIdentificador(d.name());  // the table is named after the dataset: a plain name only
    const QString baseEscapada = Escapar(d.sqlText());

    // The base query, without coming back into this handler.
    d.beforeOpen.clear();
    // The after-open handler is meant for the open of the temporary table, not for this inner one.
    d.afterOpen.clear();
    try {
        d.open();
    } catch (...) {
        // The statement is still the base one here, so giving back the two handlers is enough.
        d.beforeOpen.set(antesDeAbrir);
        d.afterOpen.set(depoisDeAbrir);
        throw;
    }
    d.beforeOpen.set(antesDeAbrir);
    d.afterOpen.set(depoisDeAbrir);

    bool controlesDesligados = false;
    try {
        db::Connection *conexao = d.connection();
        bool colunasValidas = true;
        QStringList colunas, nomes, valores;
        for (int i = 0; i < d.fieldCount(); ++i) {
            const db::Field &f = d.field(i);
            // Every column accepts nulls, because the rows copied may hold them anywhere.
            colunas << EntreColchetes(f.fieldName()) + u' ' + TipoDaColuna(f, colunasValidas) + QStringLiteral(" NULL");
            nomes << EntreColchetes(f.fieldName());
            // Parameters are named by position, C1, C2 and so on, since a field name may hold
            // blanks or signs that a parameter name cannot.
            valores << QStringLiteral(":C%1").arg(i + 1);
        }
        const QString listaDeColunas = u'(' + colunas.join(u',') + u')';

        // The close after the copy ends only the base query; the after-close handler, which undoes
        // the materialising, must not run for it.
        d.afterClose.clear();
        // Another dataset of the same name may hold a number on this connection: only a name
        // already taken moves on to the next; any other failure would fail for every number.
        QString tabela;
        for (int n = 1; colunasValidas && n <= 9999 && tabela.isEmpty(); ++n) {
            // A dataset "qryContas" tries "#qryContas0001", then "#qryContas0002", up to 9999.
            const QString nome = u'#' + d.name() + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            try {
                conexao->execute(QStringLiteral("CREATE TABLE ") + nome + listaDeColunas);
                tabela = nome;
            } catch (const std::exception &) {
                if (!TemporariaExiste(conexao, nome))
                    break;
            }
        }
        // Also reached without any attempt when a column had no usable size.
        if (tabela.isEmpty())
            throw EErro(QStringLiteral("Não foi possível criar a tabela temporária"));

        db::Dataset trabalho(QStringLiteral("qryTabelaTemporaria"));
        trabalho.setConnection(conexao);
        trabalho.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(u','), valores.join(u',')));
        // Types are set before the values, so that a null still goes in with the type of its
        // column.
        for (int i = 0; i < d.fieldCount(); ++i)
            trabalho.params()[i].setType(d.field(i).dataType());

        // The pass over the rows would otherwise fire the scroll handler and redraw bound controls
        // for each row.
        d.afterScroll.clear();
        d.disableControls();
        controlesDesligados = true;
        d.first();
        while (!d.eof()) {
            for (int i = 0; i < d.fieldCount(); ++i) {
                const db::Field &f = d.field(i);
                trabalho.params()[i].setValue(f.isNull() ? QVariant() : f.value());
            }
            trabalho.execSQL();
            d.next();
        }
        d.close();

        QStringList linhas = baseEscapada.split(u'\n');
        linhas.prepend(QStringLiteral("/*"));
        linhas.append(QStringLiteral("*/"));
        linhas.prepend(assinatura);
        linhas.prepend(kSelect + tabela);
        linhas.prepend(kMarcador);
        d.setSql(linhas);

        d.afterClose.set(depoisDeFechar);
        d.afterScroll.set(depoisDeRolar);
        d.enableControls();
    } catch (...) {
        // Does nothing unless the statement was already rewritten; in that case the base statement
        // comes back before the close.
        RemoverTabelaTemporaria(d);
        // Cleared again because the failure may have come after they were put back, and the close
        // below must not fire them.
        d.afterClose.clear();
        d.afterScroll.clear();
        try {
            d.close();
        } catch (...) {
            // the first error is the one to report
        }
        d.afterClose.set(depoisDeFechar);
        d.afterScroll.set(depoisDeRolar);
        // Keeps the enable paired with a disable that really happened.
        if (controlesDesligados)
            d.enableControls();
        throw;
    }
}

void RemoverTabelaTemporaria(db::Dataset &d)
{
    QStringList linhas = d.sql();
    // The size test also guards the fixed positions read below.
    if (linhas.size() < 5 || linhas.first() != kMarcador)
        return;
    const QString assinatura = linhas.at(2);
    const QString tabela = linhas.at(1).mid(kSelect.size());
    linhas = linhas.mid(4, linhas.size() - 5);
    d.setSql(Restaurar(linhas.join(u'\n')));

    for (int i = 0; i < d.params().count(); ++i) {
        db::Param &p = d.params()[i];
        p.setDirection(db::ParamDirection::Input);
        const int posicao = i + 2;  // after "/*"
        if (posicao >= assinatura.size() - 2)
            continue;
        switch (assinatura.at(posicao).unicode()) {
        case u'I': p.setType(db::FieldType::Integer); break;
        case u'F': p.setType(db::FieldType::Float); break;
        case u'S': p.setType(db::FieldType::String); break;
        case u'D': p.setType(db::FieldType::DateTime); break;
        default: break;
        }
    }

    // The table dies with the connection anyway; a closed connection is not reopened for it.
    db::Connection *conexao = d.connection();
    if (!conexao || !conexao->isConnected())
        return;
    try {
        if (!tabela.startsWith(u'#'))
            return;
        // The "#" is taken off first because QuotarIdentificador refuses it; a name it rejects
        // raises into the catch below, so nothing is dropped.
        QuotarIdentificador(tabela.mid(1));  // only a name this routine made is dropped
        db::Dataset trabalho(QStringLiteral("qryTabelaTemporaria"));
        trabalho.setConnection(conexao);
        trabalho.setSql(QStringLiteral("DROP TABLE ") + tabela);
        trabalho.execSQL();
    } catch (const std::exception &) {
        // the drop never raises: the table may already be gone
    }
}
