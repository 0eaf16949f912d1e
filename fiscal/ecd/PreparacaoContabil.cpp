/*
 * Reads one period's accounting data from the database: months, balances, monthly movement, ledger
 * lines, header, chart of accounts and signatories. A run goes in order: Preparar fixes the
 * months, the plan and the cost centres, LerLancamentos copies the period's lines into a temporary
 * table, and Acumular and LerRazao then read that table. Balances come from TFuncoesContabeis,
 * which adds later lines to the opening balances under a cut by partnership and cost centres.
 * Balances are integer cents, debit positive and credit negative, so sums are exact and a balanced
 * book adds up to zero. The object owns the temporary table and its destructor tries to drop it.
 */
#include "fiscal/ecd/PreparacaoContabil.h"

#include "fiscal/Sped.h"
#include "fiscal/ecd/TabelasECD.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>

#include <atomic>
#include <set>
#include <memory>

namespace fiscal::ecd {

namespace {

// Midnight at the start of the day. The statements pair it with a limit at the next day's
// midnight, compared with "<", so that entries carrying a time of day on the last date still
// count.
QVariant Instante(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Takes a date, a date with time or text, since a column or function result may arrive as any of
// them. Null or unreadable text gives an invalid QDate, which callers test with isValid().
QDate DiaDoValor(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    // Text that is not ISO as a whole is tried again on its first ten characters: "2014-01-31 xyz"
    // still gives 31/01/2014.
    if (!d.isValid())
        d = QDateTime::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.date();
}

// Turns the name and value map into the list that execute() takes; here each value becomes a
// parameter, without the check of names that Consulta makes.
db::Params Parametros(const QVariantMap &valores)
{
    db::Params p;
    for (auto it = valores.begin(); it != valores.end(); ++it)
        p.add(db::Param(it.key())).setValue(it.value());
    return p;
}

// Opens a read-only query and hands its ownership to the caller. The dataset keeps a pointer to
// the connection, so it must not outlive it.
std::unique_ptr<db::Dataset> Consulta(db::Connection &c, const QString &sql, const QVariantMap &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&c);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(sql);
    // A value whose name the statement doesn't use is skipped, which lets one map serve several
    // statements, as SaldosComRecorte does with its opening and movement reads.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (db::Param *q = d->findParam(it.key()))
            q->setValue(it.value());
    d->open();
    return d;
}

// First column of the first row. No row gives a null QVariant, which toInt() then reads as 0 and
// toString() as an empty text.
QVariant Valor(db::Connection &c, const QString &sql, const QVariantMap &valores = {})
{
    auto d = Consulta(c, sql, valores);
    return d->eof() ? QVariant() : d->field(0).value();
}

// A column that the query lacks and a null one both read as an empty text, so a misspelt name
// raises no error here.
QString Coluna(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

// Converts to integer cents at once, so that later sums and comparisons are exact; absent or null
// counts as 0.
qint64 CentavosDe(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? sped::EmCentavos(f->asFloat()) : 0;
}

// "in (:CC0, :CC1, ...)" over a list, each code a parameter; an empty list selects nothing.
QString NaLista(const QString &coluna, const QStringList &lista, QVariantMap &valores)
{
    // "in ()" is not valid SQL, so an empty list needs a condition of its own that is false for
    // every row.
    if (lista.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList nomes;
    for (int i = 0; i < lista.size(); ++i) {
        // The names depend on the position alone: the same list gives :CC0, :CC1 at each call.
        // Condition and values can therefore be built by separate calls and still fit together.
        nomes << QStringLiteral(":CC%1").arg(i);
        valores.insert(QStringLiteral("CC%1").arg(i), lista.at(i));
    }
    return coluna + QStringLiteral(" in (") + nomes.join(QStringLiteral(", ")) + u')';
}

// Balance of an account with those below it: the map is sorted, so codes sharing a prefix are
// neighbours. For "1.1" the walk starts at the first key not below it, adds "1.1.01" and "1.1.02"
// and stops at "1.2".
qint64 SomaDaConta(const std::map<QString, qint64> &saldos, const QString &conta)
{
    const QString codigo = conta.trimmed();
    qint64 total = 0;
    for (auto it = saldos.lower_bound(codigo); it != saldos.end() && it->first.startsWith(codigo); ++it)
        total += it->second;
    return total;
}

}

// Splits the period at the month ends, keeping the partial first and last months. The plan number
// of each stays 0 until Preparar fills it in.
std::vector<TMesECD> MesesDoPeriodo(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        throw EErro(QString::fromUtf8("A data final não pode ser anterior à data inicial."));
    std::vector<TMesECD> meses;
    // The step goes to the first day of the next month, whatever day the month began on: 15/01 to
    // 10/03 gives 15/01-31/01, 01/02 to the end of February, and 01/03-10/03.
    for (QDate m = inicio; m <= fim; m = QDate(m.year(), m.month(), 1).addMonths(1)) {
        const QDate ultimo(m.year(), m.month(), m.daysInMonth());
        meses.push_back({m, ultimo > fim ? fim : ultimo, 0});
    }
    return meses;
}

// Builds the text of one line's history. With type "Pagamento", document history "Aluguel", no
// line history, document 123 and name "Silva" it gives "Pagamento ref a Aluguel 123 de Silva".
QString HistoricoDaLinha(const TPartesDoHistorico &p)
{
    const QString t = p.Tipo.trimmed(), h = p.Historico.trimmed(), n = p.Nome.trimmed();
    const bool comum = t.isEmpty() || t.compare(QStringLiteral("Comum"), Qt::CaseInsensitive) == 0;
    // A common entry is judged by the line's own history alone: when that is blank the fixed text
    // is returned, even if the document's history, the name or a bank document is filled in.
    if (comum && h.isEmpty())
        return QString::fromUtf8("Histórico não informado");
    // the document's history, the line's and the document's number, a blank between them so
    // that the words stay apart
    QStringList referencia;
    for (const QString &parte : {p.HistoricoDoDocumento.trimmed(), h, p.Documento.trimmed()})
        if (!parte.isEmpty())
            referencia << parte;
    const QString r = referencia.join(u' ');
    // The type's name goes into the text only when it isn't the common one, and " ref a " only
    // when something follows it.
    QString historico = comum ? r : r.isEmpty() ? t : t + QStringLiteral(" ref a ") + r;
    if (!n.isEmpty())
        historico += QStringLiteral(" de ") + n;
    // The bank document's number decides whether this part appears, but the text comes from the
    // long form; a bank code without a number adds nothing.
    if (!p.DocumentoBancario.trimmed().isEmpty())
        historico += QString::fromUtf8(" ATRÁVES DE ") + p.DocumentoBancarioPorExtenso.trimmed();
    return historico.trimmed();
}

// Gathers the parts from the current row, under the column names that LctoContabilComCentroDeCusto
// gives its table. A missing or null column leaves its part empty, and the overload above drops
// it.
QString HistoricoDaLinha(const db::Dataset &linha)
{
    const auto texto = [&linha](const char *campo) {
        const db::Field *f = linha.findField(QString::fromUtf8(campo));
        return f && !f->isNull() ? f->asString() : QString();
    };
    // Read as an integer, so that the document's number is written as plain digits; null stays
    // empty instead of becoming "0".
    const auto numero = [&linha](const char *campo) {
        const db::Field *f = linha.findField(QString::fromUtf8(campo));
        return f && !f->isNull() ? QString::number(f->asLargeInt()) : QString();
    };
    TPartesDoHistorico p;
    p.Tipo = texto("Tipo");
    p.Historico = texto("A02_HISTOR");
    p.Nome = texto("NOMECAD");
    p.HistoricoDoDocumento = texto("HistoricoDoc");
    p.Documento = numero("NumeroDoc");
    p.DocumentoBancario = texto("NumeroBancario").trimmed();  // a cheque's number may carry letters
    // Bank code and number with a blank between them; the outer trim removes the blank left when
    // one of them is missing.
    p.DocumentoBancarioPorExtenso = (texto("CodigoBancario").trimmed() + u' ' + p.DocumentoBancario).trimmed();
    return HistoricoDaLinha(p);
}

// Words the warning and changes no text itself. Both values go into one arg() call, so a "%2"
// typed inside the text is not taken for a placeholder.
QString BarraTrocada(const QString &registro, const QString &campo)
{
    return QString::fromUtf8("O texto \"%1\" do registro %2 tem \"|\": foi gravado com \"/\"").arg(campo.trimmed(), registro);
}

// "D" for a positive balance and "C" for a negative one. Zero has no side of its own and takes the
// account's nature, so the caller must pass it.
QString LadoDoSaldo(qint64 centavos, const QString &natureza)
{
    return centavos > 0 ? QStringLiteral("D") : centavos < 0 ? QStringLiteral("C") : natureza;
}

// Keeps a reference to the connection, which must outlive this object, and its own copy of the
// cut.
TFuncoesContabeis::TFuncoesContabeis(db::Connection &conexao, TRecorteContabil recorte) : conexao_(conexao), recorte_(std::move(recorte)) {}

// The number of the plan for the day, as the database function tells it; a null result becomes 0.
int TFuncoesContabeis::ObterNumeroPlano(const QDate &data) const
{
    return Valor(conexao_, QStringLiteral("select dbo.ObterNUMPLC(:Dia)"), {{QStringLiteral("Dia"), Instante(data)}}).toInt();
}

// Level and parent code of the account in the given plan. An account the function returns no row
// for gives a default TNivelDaConta, not an exception.
TNivelDaConta TFuncoesContabeis::ObterNivelContaContabil(const QString &conta, int plano) const
{
    auto d = Consulta(conexao_, QStringLiteral("select Nivel, Pai from dbo.ObterNivelContaContabil(:Conta, :Plano)"),
                      {{QStringLiteral("Conta"), conta.trimmed()}, {QStringLiteral("Plano"), plano}});
    if (d->eof())
        return {};
    return {d->field(0).asInteger(), d->field(1).isNull() ? QString() : d->field(1).asString().trimmed()};
}

// Plan 0 means "find it". The day after is asked for, so a balance at 31/12 is read in the plan
// obtained for 01/01; a caller that wants another plan must name it.
int TFuncoesContabeis::PlanoDoSaldo(const QDate &data, int plano) const
{
    return plano != 0 ? plano : ObterNumeroPlano(data.addDays(1));
}

// Conditions for statements that call the entry's header h and its line l; other aliases would
// break them. An unset list of cost centres adds no condition, while a set but empty one selects
// no line. A header without partnership counts as partnership 0.
QString TFuncoesContabeis::CondicaoDasLinhas() const
{
    QVariantMap v;
    QString c = QStringLiteral(" and coalesce(h.SCP, 0) = :SCP");
    if (recorte_.CentrosDeCusto)
        c += QStringLiteral(" and ") + NaLista(QStringLiteral("l.CONTACC"), *recorte_.CentrosDeCusto, v);
    return c;
}

// The values for CondicaoDasLinhas. Both must go through NaLista with the same list, or the
// statement would name parameters that have no value; the text returned here is dropped on
// purpose.
QVariantMap TFuncoesContabeis::ValoresDasLinhas() const
{
    QVariantMap v{{QStringLiteral("SCP"), recorte_.SCP}};
    if (recorte_.CentrosDeCusto)
        NaLista(QStringLiteral("l.CONTACC"), *recorte_.CentrosDeCusto, v);
    return v;
}

// Balance per account at the end of the day: the plan's opening balances plus the lines dated
// after them. An opening of 100.00 with later debits of 50.00 and credits of 20.00 gives 13000
// cents. Accounts with neither an opening row nor lines are absent from the map, so callers must
// read a missing one as 0.
std::map<QString, qint64> TFuncoesContabeis::SaldosComRecorte(const QDate &data, int plano, const TRecorteContabil &recorte,
                                                               bool antesDoEncerramento) const
{
    std::map<QString, qint64> saldos;
    // A second object over the same connection, so that the condition and its values follow the
    // cut passed in and not the one of this object.
    const TFuncoesContabeis comRecorte(conexao_, recorte);
    QVariantMap v = comRecorte.ValoresDasLinhas();
    v.insert(QStringLiteral("Plano"), plano);
    // The opening source follows the cut: by cost centre when a list is set, else by partnership
    // when it isn't 0, else the plan's accounts, without those of type 'S'.
    QString abertura;
    if (recorte.CentrosDeCusto) {
        // These values are dropped because v already holds the same :CC names and codes from
        // ValoresDasLinhas.
        QVariantMap semUso;
        abertura = QStringLiteral("select Conta, sum(Saldo) as Saldo from SaldoContaCC where NUMPLC = :Plano and ") +
                   NaLista(QStringLiteral("[Centro de custo]"), *recorte.CentrosDeCusto, semUso) + QStringLiteral(" group by Conta");
    } else if (recorte.SCP != 0) {
        abertura = QStringLiteral("select Conta, Saldo from SaldoSCP where NUMPLC = :Plano and SCP = :SCP");
    } else {
        abertura = QStringLiteral("select A01_CODCTA as Conta, A01_SDOINI as Saldo from LCBA1 where NUMPLC = :Plano "
                                  "and coalesce(A01_TIPCTA, 'A') <> 'S'");
    }
    // Added rather than assigned, since codes that differ only in outer blanks meet in one key
    // after the trim.
    for (auto a = Consulta(conexao_, abertura, v); !a->eof(); a->next())
        saldos[Coluna(*a, "Conta").trimmed()] += CentavosDe(*a, "Saldo");
    // the plan's lines from the day after its opening balances through the day
    const QDate desde = DiaDoValor(Valor(conexao_, QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)"), {{QStringLiteral("Plano"), plano}}));
    // Starting the day after the opening date keeps lines already contained in the opening from
    // counting twice. With no such date, the read starts in 1900.
    v.insert(QStringLiteral("Desde"), Instante(desde.isValid() ? desde.addDays(1) : QDate(1900, 1, 1)));
    v.insert(QStringLiteral("Dia"), Instante(data));
    v.insert(QStringLiteral("Limite"), Instante(data.addDays(1)));
    // bounds, not a function of every line's date: the statement reads the days it names
    const QString encerramento =
        antesDoEncerramento ? QStringLiteral(" and not (coalesce(h.Fechamento, 'N') = 'S' and h.Data >= :Dia)") : QString();
    for (auto m = Consulta(conexao_,
                           QStringLiteral("select l.A02_CODCTA as Conta, sum(case upper(l.A02_D_C) when 'D' then l.A02_VALOR when 'C' then "
                                          "-l.A02_VALOR else 0 end) as Saldo from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                          "where l.NUMPLC = :Plano and h.Data >= :Desde and h.Data < :Limite") +
                               comRecorte.CondicaoDasLinhas() + encerramento + QStringLiteral(" group by l.A02_CODCTA"),
                           v);
         !m->eof(); m->next())
        saldos[Coluna(*m, "Conta").trimmed()] += CentavosDe(*m, "Saldo");
    return saldos;
}

// Balances under this object's whole cut, cost centres included, unlike SaldosContaContabil below.
std::map<QString, qint64> TFuncoesContabeis::Saldos(const QDate &data, int plano, bool antesDoEncerramento) const
{
    return SaldosComRecorte(data, PlanoDoSaldo(data, plano), recorte_, antesDoEncerramento);
}

// Keeps the partnership but drops the cost centres, so the result is the account's full balance
// even when the run has a filter.
std::map<QString, qint64> TFuncoesContabeis::SaldosContaContabil(const QDate &data, int plano) const
{
    return SaldosComRecorte(data, PlanoDoSaldo(data, plano), {recorte_.SCP, std::nullopt}, false);
}

qint64 TFuncoesContabeis::SaldoContaContabil(const QString &conta, const QDate &data) const
{
    // Each call reads the whole set of balances again; for many accounts on one day, take the map
    // from SaldosContaContabil once.
    return SomaDaConta(SaldosContaContabil(data), conta);
}

qint64 TFuncoesContabeis::SaldoContaContabilParaContaDeResultado(const QString &conta, const QDate &data) const
{
    return SaldoContaContabilParaContaDeResultado(conta, data, 0);
}

// Balance before the day's closing entries. These zero the result accounts, so with them an income
// account of 500.00 closed that day would show 0.
qint64 TFuncoesContabeis::SaldoContaContabilParaContaDeResultado(const QString &conta, const QDate &data, int plano) const
{
    return SomaDaConta(SaldosComRecorte(data, PlanoDoSaldo(data, plano), {recorte_.SCP, std::nullopt}, true), conta);
}

std::map<QString, qint64> TFuncoesContabeis::ListaSaldoContabilPorListaDeCC(const QDate &data, const QStringList &centros, QChar tipo) const
{
    return ListaSaldoContabilPorListaDeCC(data, 0, centros, tipo);
}

// Balances for a given list of centres in place of this object's own. Of the four accepted types,
// in either case, 'R' leaves out the day's closing entries; 'T', 'F' and 'B' give the same result
// as each other. An empty list still selects nothing.
std::map<QString, qint64> TFuncoesContabeis::ListaSaldoContabilPorListaDeCC(const QDate &data, int plano, const QStringList &centros,
                                                                             QChar tipo) const
{
    const QChar t = tipo.toUpper();
    if (t != u'T' && t != u'F' && t != u'B' && t != u'R')
        throw EErro(QString::fromUtf8("Tipo de saldo desconhecido: %1").arg(tipo));
    QStringList lista;
    for (const QString &c : centros)
        lista << c.trimmed();
    return SaldosComRecorte(data, PlanoDoSaldo(data, plano), {recorte_.SCP, lista}, t == u'R');
}

std::map<QString, qint64> TFuncoesContabeis::ListaSaldoContabilPorListaDeCC(const QDate &data, int plano, const QStringList &centros) const
{
    return ListaSaldoContabilPorListaDeCC(data, plano, centros, u'F');
}

// Creates the table and fills it with the period's lines under the cut. It must not exist yet on
// this connection. Its name is written into the SQL as it stands, so it has to come from the
// program and not from typed text.
void TFuncoesContabeis::LctoContabilComCentroDeCusto(const QString &tabela, const QDate &inicio, const QDate &fim, int plano) const
{
    conexao_.execute(QStringLiteral("create table %1 (Data datetime, NUMLCT int, ID int, A02_CODCTA varchar(30), A02_VALOR numeric(15,2), "
                                    "A02_D_C varchar(1), A02_HISTOR varchar(2000), CONTACC varchar(20), SCP int, Fechamento varchar(1), "
                                    "Tipo varchar(40), NUMCAD int, NOMECAD varchar(60), HistoricoDoc varchar(100), NumeroDoc int, "
                                    "CodigoBancario varchar(3), NumeroBancario varchar(20))")
                         .arg(tabela));
    QVariantMap v = ValoresDasLinhas();
    v.insert(QStringLiteral("Plano"), plano);
    v.insert(QStringLiteral("Inicio"), Instante(inicio));
    v.insert(QStringLiteral("Limite"), Instante(fim.addDays(1)));
    // Side and closing flag are stored in upper case, with a null flag as 'N', because later reads
    // compare them with 'D', 'C' and 'S'. The left joins keep lines that have no party, payable,
    // receivable or bank document; a payable's history and number come before a receivable's.
    conexao_.execute(QStringLiteral("insert into %1 (Data, NUMLCT, ID, A02_CODCTA, A02_VALOR, A02_D_C, A02_HISTOR, CONTACC, SCP, Fechamento, Tipo, "
                                    "NUMCAD, NOMECAD, HistoricoDoc, NumeroDoc, CodigoBancario, NumeroBancario) "
                                    "select h.Data, h.NUMLCT, l.ID, l.A02_CODCTA, l.A02_VALOR, upper(l.A02_D_C), l.A02_HISTOR, "
                                    "l.CONTACC, coalesce(h.SCP, 0), upper(coalesce(h.Fechamento, 'N')), h.Tipo, l.NUMCAD, c.NOMECAD, "
                                    "coalesce(p.HISTORICO, r.HISTORICO), coalesce(p.NUMDOC, r.NUMDOC), b.CODDOC, b.NUMDOC "
                                    "from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT left join CADASTRO c on c.NUMCAD = l.NUMCAD "
                                    "left join DOCPAG p on p.NUMINT = h.ChaveDocpag left join DOCREC r on r.NUMINT = h.ChaveDocrec "
                                    "left join DIARIO b on b.NUMLAN = h.ChaveDiario "
                                    "where l.NUMPLC = :Plano and h.Data >= :Inicio and h.Data < :Limite")
                             .arg(tabela) +
                         CondicaoDasLinhas(),
                     Parametros(v));
}

TPreparacaoContabil::TPreparacaoContabil(db::Connection &conexao, const QDate &inicio, const QDate &fim, const QString &filtroCC, int scp,
                                         TAcompanhamentoECD *acompanhamento)
    : conexao_(conexao), inicio_(inicio), fim_(fim), filtro_(filtroCC), scp_(scp),
      acompanhamento_(acompanhamento ? acompanhamento : &semAcompanhamento_)
{
    static std::atomic<int> geracoes{0};
    // temporary tables belong to the connection; the number keeps two runs of one program apart
    lancamentos_ = QStringLiteral("#LctoECD%1").arg(++geracoes);
    // Until Preparar runs, the functions work with the partnership alone and know no cost centres.
    funcoes_.emplace(conexao_, TRecorteContabil{scp_, std::nullopt});
}

TPreparacaoContabil::~TPreparacaoContabil()
{
    // An exception leaving a destructor would end the program, so a failed drop is swallowed here;
    // call ApagarTabelasDeTrabalho directly to learn of it.
    try {
        ApagarTabelasDeTrabalho();
    } catch (...) {
    }
}

void TPreparacaoContabil::ApagarTabelasDeTrabalho()
{
    // The name leaves the list before its drop runs, so a failing drop is not repeated by a later
    // call; names still listed are kept for that call.
    while (!tabelasCriadas_.isEmpty())
        conexao_.execute(QStringLiteral("drop table ") + tabelasCriadas_.takeLast());
}

// Name of the cost centre group for the warnings; a blank filter reads "Vazio" instead of leaving
// a gap in the message.
QString TPreparacaoContabil::GrupoCC() const
{
    return filtro_.trimmed().isEmpty() ? QStringLiteral("Vazio") : filtro_;
}

// Must run before the reads that use the months, the plan or the cost centres. It throws when the
// dates are out of order or the plan changes within the period.
void TPreparacaoContabil::Preparar()
{
    meses_ = MesesDoPeriodo(inicio_, fim_);
    plano_ = funcoes_->ObterNumeroPlano(inicio_);
    for (TMesECD &m : meses_) {
        // Compared at each month's end with the plan of the first day, since balances carried from
        // month to month need the same account codes throughout.
        m.Plano = funcoes_->ObterNumeroPlano(m.Fim);
        if (m.Plano != plano_)
            throw EErro(QString::fromUtf8("Plano de contas de todo o período deve ser o mesmo"));
    }
    // the cost centres' condition: typed values reach the statement as parameters only
    const QString filtro = filtro_.trimmed();
    if (!filtro.isEmpty()) {
        TInfoCampoFiltro campo;
        campo.Nome = QStringLiteral("Centro de custo");
        campo.NomeCompleto = QStringLiteral("LCBA9.CONTACC");
        campo.TipoDado = db::FieldType::String;
        campo.Tamanho = 21;
        // The typed text is first parsed against the single allowed field and then split into a
        // condition and its values, whose names start with FiltroCC.
        const TCondicaoParametrizada c =
            ParametrizarCondicao(MontarFiltroSQL(QStringLiteral("Centro de custo: ") + filtro, std::vector<TInfoCampoFiltro>{campo}),
                                 QStringLiteral("FiltroCC"));
        // From here on the list is set, even if it stays empty: a filter that yields no condition
        // or matches no centre selects no lines, rather than those of all centres.
        QStringList centros;
        if (!c.texto.trimmed().isEmpty()) {
            QVariantMap v;
            for (const auto &par : c.valores)
                v.insert(par.first, par.second);
            for (auto d = Consulta(conexao_, QStringLiteral("select LCBA9.CONTACC from LCBA9 where ") + c.texto + QStringLiteral(" order by LCBA9.CONTACC"), v);
                 !d->eof(); d->next())
                centros << Coluna(*d, "CONTACC").trimmed();
        }
        centros_ = centros;
    }
    // Replaces the functions built in the constructor; a reference taken to the earlier ones is no
    // longer valid after this line.
    funcoes_.emplace(conexao_, TRecorteContabil{scp_, centros_});
}

// Needs the plan and the cut from Preparar, and must come before Acumular and LerRazao, which read
// this table.
void TPreparacaoContabil::LerLancamentos()
{
    funcoes_->LctoContabilComCentroDeCusto(lancamentos_, inicio_, fim_, plano_);
    // Being on this list is what makes ApagarTabelasDeTrabalho drop the table.
    tabelasCriadas_ << lancamentos_;
}

// The run's own months, without the check of debits against credits and without a callback.
std::vector<TSaldoDoMes> TPreparacaoContabil::Acumular(const std::vector<TContaECD> &contas, const std::map<QString, qint64> &abertura,
                                                      QStringList &ocorrencias) const
{
    return Acumular(meses_, contas, abertura, ocorrencias, false);
}

// Carries each analytic account's balance through the periods and returns one row per account and
// period that has a balance or movement. The opening must hold the balances just before the first
// period. Imbalances go to ocorrencias as warnings and don't stop the run.
std::vector<TSaldoDoMes> TPreparacaoContabil::Acumular(const std::vector<TMesECD> &periodos, const std::vector<TContaECD> &contas,
                                                      const std::map<QString, qint64> &abertura, QStringList &ocorrencias, bool conferirMovimento,
                                                      const std::function<void(const TSaldoDoMes &)> &aCadaLinha) const
{
    // one grouped read of the run's table, each line's month told by the months' bounds
    QString mesDaLinha = QStringLiteral("case");
    QVariantMap limites;
    for (int i = 0; i < int(periodos.size()); ++i) {
        // Only the end of a period is tested and the first match wins, so the periods must be in
        // ascending order and the first must begin with the table's first day. For January and
        // February, a line of 31/01 at 14:00 gets 0, one of 10/02 gets 1 and one of 05/03 gets -1.
        mesDaLinha += QStringLiteral(" when Data < :Limite%1 then %1").arg(i);
        limites.insert(QStringLiteral("Limite%1").arg(i), Instante(periodos[size_t(i)].Fim.addDays(1)));
    }
    // a line outside every period counts in none
    mesDaLinha += QStringLiteral(" else -1 end");
    std::map<std::pair<QString, int>, std::pair<qint64, qint64>> movimento;
    for (auto m = Consulta(conexao_,
                           QStringLiteral("select A02_CODCTA as Conta, %2 as Mes, sum(case when A02_D_C = 'D' then A02_VALOR else 0 end) as Debitos, "
                                          "sum(case when A02_D_C = 'C' then A02_VALOR else 0 end) as Creditos from %1 group by A02_CODCTA, %2")
                               .arg(lancamentos_, mesDaLinha),
                           limites);
         !m->eof(); m->next()) {
        auto &dc = movimento[{Coluna(*m, "Conta").trimmed(), m->fieldByName(QStringLiteral("Mes")).asInteger()}];
        dc.first += CentavosDe(*m, "Debitos");
        dc.second += CentavosDe(*m, "Creditos");
    }
    int analiticas = 0;
    for (const TContaECD &c : contas)
        analiticas += c.Analitica() ? 1 : 0;
    // The total counts analytic accounts in each period, and Item() below is called before empty
    // accounts are skipped, so the steps add up to this total.
    acompanhamento_->Preparar(25, int(periodos.size()) * analiticas);
    std::vector<TSaldoDoMes> saldos;
    // Closing balance of each account in the latest period that had a row for it; it opens the
    // next one.
    std::map<QString, qint64> corrente;
    for (int i = 0; i < int(periodos.size()); ++i) {
        qint64 soma = 0, movimentoDoPeriodo = 0;
        for (const TContaECD &c : contas) {
            if (!c.Analitica())
                continue;
            acompanhamento_->Item();
            const auto dc = movimento.find({c.Codigo, i});
            const qint64 debitos = dc == movimento.end() ? 0 : dc->second.first;
            const qint64 creditos = dc == movimento.end() ? 0 : dc->second.second;
            // An account missing from corrente after the first period had neither an opening
            // balance nor movement so far, so 0 is right for it.
            const std::map<QString, qint64> &origem = i == 0 ? abertura : corrente;
            const auto b = origem.find(c.Codigo);
            const qint64 saldo = b == origem.end() ? 0 : b->second;
            // Nothing to report and nothing to carry. An account whose movement brings it to zero
            // has debits or credits, so it passes this test and keeps its row.
            if (saldo == 0 && debitos == 0 && creditos == 0)
                continue;
            // Opening 10000, debits 5000 and credits 2000 end at 13000 cents, which is the opening
            // of the next period.
            const qint64 final = saldo + debitos - creditos;
            soma += final;
            movimentoDoPeriodo += debitos - creditos;
            corrente[c.Codigo] = final;
            saldos.push_back({i, c.Codigo, saldo, debitos, creditos, final, LadoDoSaldo(saldo, c.Natureza), LadoDoSaldo(final, c.Natureza)});
            // The reference is good during the call only: the next push_back may move the rows.
            if (aCadaLinha)
                aCadaLinha(saldos.back());
        }
        // With debit positive and credit negative, balances of 13000 and -13000 cancel out; what
        // is left over is the difference reported. The check takes the amount in units, hence the
        // division by 100.
        if (SomaDoMesDesbalanceada(double(soma) / 100.0))
            ocorrencias << QString::fromUtf8("Soma dos saldos contábeis credores difere da soma dos saldos contábeis devedores. Diferença: %1 "
                                             "Data: %2 Filtro de Centros de Custos: %3")
                               .arg(sped::Centavos(soma), inicio_.toString(QStringLiteral("dd/MM/yyyy")), GrupoCC());
        // Tests the period's movement by itself, in exact cents, so an imbalance brought in by the
        // opening balances is not reported here.
        if (conferirMovimento && movimentoDoPeriodo != 0)
            ocorrencias << QString::fromUtf8("Débitos não batem com créditos. Diferença: %1 Data: %2 Filtro de Centros de Custos: %3")
                               .arg(sped::Centavos(movimentoDoPeriodo), inicio_.toString(QStringLiteral("dd/MM/yyyy")), GrupoCC());
    }
    return saldos;
}

namespace {

// A read of the run's connection for the ledger.
class TLeituraDoRazao {
public:
    // The query is open once the object exists and stands on the first row, so loops test Fim()
    // before reading and call Proxima() after each row. The statement takes no parameters.
    TLeituraDoRazao(db::Connection &c, const QString &sql)
    {
        d_.setConnection(&c);
        d_.setLockType(db::LockType::ReadOnly);
        d_.setCommandTimeout(0);
        d_.setSql(sql);
        d_.open();
    }
    bool Fim() const { return d_.eof(); }
    void Proxima() { d_.next(); }
    QString Texto(const char *campo) const
    {
        const db::Field &f = d_.fieldByName(QString::fromUtf8(campo));
        return f.isNull() ? QString() : f.asString();
    }
    qint64 Centavos(const char *campo) const
    {
        const db::Field &f = d_.fieldByName(QString::fromUtf8(campo));
        return f.isNull() ? 0 : sped::EmCentavos(f.asFloat());
    }
    qint64 Inteiro(const char *campo) const { return d_.fieldByName(QString::fromUtf8(campo)).asLargeInt(); }
    QDate Dia(const char *campo) const { return DiaDoValor(d_.fieldByName(QString::fromUtf8(campo)).value()); }
    // Gives the dataset itself, for HistoricoDaLinha; its contents change with Proxima().
    const db::Dataset &Linha() const { return d_; }

private:
    db::Dataset d_;
};

}

// Returns the ledger in order of date, entry and line. Two reads of the permanent tables come
// first, for counterparts and closing entries, and then the run's table is walked once.
// LerLancamentos must have run.
std::vector<TLinhaDoRazaoContabil> TPreparacaoContabil::LerRazao() const
{
    std::vector<TLinhaDoRazaoContabil> razao;
    const QString &tabela = lancamentos_;
    // each entry's lines whole, also those a filter leaves out, for the counterparts
    std::map<qint64, std::vector<std::tuple<QString, qint64, QString>>> partidas;
    for (TLeituraDoRazao l(conexao_, QStringLiteral("select A02_NUMLCT, A02_CODCTA, A02_VALOR, upper(A02_D_C) as DC from LCBA2 "
                                                  "where A02_NUMLCT in (select NUMLCT from %1) order by A02_NUMLCT, ID")
                                       .arg(tabela));
         !l.Fim(); l.Proxima())
        partidas[l.Inteiro("A02_NUMLCT")].emplace_back(l.Texto("A02_CODCTA").trimmed(), l.Centavos("A02_VALOR"), l.Texto("DC").trimmed());
    // an entry is a closing one by its flag, or when it moves an account that closes the result
    std::set<qint64> encerramentos;
    // Looks at the entry's lines in the permanent table, so an entry counts as closing even when
    // the line on the result account was filtered out of the run.
    for (TLeituraDoRazao l(conexao_, QStringLiteral("select distinct l.A02_NUMLCT from LCBA2 l join LCBA1 a on a.NUMPLC = l.NUMPLC "
                                                  "and a.A01_CODCTA = l.A02_CODCTA where a.Resultado = 'S' and l.A02_NUMLCT in (select NUMLCT from %1)")
                                       .arg(tabela));
         !l.Fim(); l.Proxima())
        encerramentos.insert(l.Inteiro("A02_NUMLCT"));
    // the counterpart: the entry's one line on the other side; with several, the one of equal value
    const auto contraPartida = [&partidas](qint64 numero, qint64 valor, const QString &lado) {
        const QString oposto = lado == u"D" ? QStringLiteral("C") : lado == u"C" ? QStringLiteral("D") : QString();
        QStringList todas, iguais;
        for (const auto &[conta, v, l] : partidas[numero])
            if (l == oposto) {
                todas << conta;
                if (v == valor)
                    iguais << conta;
            }
        return todas.size() == 1 ? todas.first() : iguais.size() == 1 ? iguais.first() : QString();
    };
    for (TLeituraDoRazao l(conexao_, QStringLiteral("select Data, NUMLCT, A02_CODCTA, CONTACC, A02_VALOR, A02_D_C, A02_HISTOR, Fechamento, Tipo, "
                                                  "NOMECAD, HistoricoDoc, NumeroDoc, CodigoBancario, NumeroBancario from %1 "
                                                  "order by Data, NUMLCT, ID")
                                       .arg(tabela));
         !l.Fim(); l.Proxima()) {
        TLinhaDoRazaoContabil r;
        r.Data = l.Dia("Data");
        r.Numero = l.Inteiro("NUMLCT");
        r.Conta = l.Texto("A02_CODCTA").trimmed();
        r.Centro = l.Texto("CONTACC");
        // Removes blanks at the end only; a leading blank stays part of the centre's code, unlike
        // the account code above, which is trimmed on both sides.
        while (r.Centro.endsWith(u' '))
            r.Centro.chop(1);
        r.Valor = l.Centavos("A02_VALOR");
        r.Lado = l.Texto("A02_D_C").trimmed().toUpper();
        r.ContraPartida = contraPartida(r.Numero, r.Valor, r.Lado);
        // "E" for a closing entry, by its own flag or by the accounts it moves, and "N" for the
        // others.
        r.Indicador = l.Texto("Fechamento").trimmed() == u"S" || encerramentos.count(r.Numero) ? QStringLiteral("E") : QStringLiteral("N");
        r.Historico = HistoricoDaLinha(l.Linha());
        razao.push_back(std::move(r));
    }

    return razao;
}

// Company, municipal registration, plan date and code mask. It uses plano_, so Preparar must come
// first. Without a company row the map holds little more than the registration.
TCabecalhoContabil TPreparacaoContabil::LerCabecalho() const
{
    TCabecalhoContabil c;
    auto p = Consulta(conexao_, QString::fromUtf8("select p.RAZAO_SOC, p.CGC, p.INSCRICAO, p.ENDERECO, p.CIDADE, p.ESTADO, p.CEP, p.DataSaldoContabil, "
                                                  "m.[CódigoIBGE] as IBGE from PEMPRESA p left join [Municípios] m on m.Cidade = p.CIDADE "
                                                  "and m.UF = p.ESTADO"));
    if (!p->eof())
        for (int i = 0; i < p->fieldCount(); ++i)
            c.Empresa.insert(p->field(i).fieldName().toUpper(), p->field(i).value());
    // The first branch, by its code, that has a registration filled in; the key IM is set even
    // when there is none, with an empty text.
    auto f = Consulta(conexao_, QString::fromUtf8("select [InscriçãoMunicipal] as IM from FILIAL where coalesce([InscriçãoMunicipal], '') <> '' "
                                                  "order by FILIAL"));
    c.Empresa.insert(QStringLiteral("IM"), f->eof() ? QString() : Coluna(*f, "IM"));
    const QVariantMap plano{{QStringLiteral("Plano"), plano_}};
    c.DataDoPlano = DiaDoValor(Valor(conexao_, QStringLiteral("select Data from LCBA1Hdr where NUMPLC = :Plano"), plano));
    // A plan without a date of its own falls back to the company's date of opening balances.
    if (!c.DataDoPlano.isValid())
        c.DataDoPlano = DiaDoValor(c.Empresa.value(QStringLiteral("DATASALDOCONTABIL")));
    c.Mascara = MascaraDoPlano(plano_);
    return c;
}

// The plan's own mask wins; a missing or blank one falls back to the company's.
QString TPreparacaoContabil::MascaraDoPlano(int plano) const
{
    const QString mascara =
        Valor(conexao_, QStringLiteral("select MASCPCONTA from LCBA1Hdr where NUMPLC = :Plano"), {{QStringLiteral("Plano"), plano}}).toString().trimmed();
    return mascara.isEmpty() ? Valor(conexao_, QStringLiteral("select MASCPCONTA from PEMPRESA")).toString().trimmed() : mascara;
}

std::vector<TContaECD> TPreparacaoContabil::LerPlanoDeContas() const
{
    return LerPlanoDeContas(plano_);
}

// The accounts of a plan in code order, with level and parent worked out by database functions for
// each row.
std::vector<TContaECD> TPreparacaoContabil::LerPlanoDeContas(int plano) const
{
    std::vector<TContaECD> contas;
    auto c = Consulta(conexao_,
                      QStringLiteral("select A01_CODCTA, A01_DESCTA, upper(A01_NATCTA) as NATCTA, upper(A01_TIPCTA) as TIPCTA, NaturezaSPED, "
                                     "NaturezaMANAD, ContaReferencial, ContaReferencialFCONT, ContaCorrelata, GrupoSubConta, "
                                     "dbo.NivelContaContabil(A01_CODCTA, NUMPLC) as Nivel, dbo.ObterContaSuperior(NUMPLC, A01_CODCTA) as Superior "
                                     "from LCBA1 where NUMPLC = :Plano order by A01_CODCTA"),
                      {{QStringLiteral("Plano"), plano}});
    for (; !c->eof(); c->next()) {
        TContaECD a;
        // Trimmed because Acumular looks accounts up by this code in maps whose keys are trimmed;
        // a trailing blank would make the balance appear as 0.
        a.Codigo = Coluna(*c, "A01_CODCTA").trimmed();
        a.Descricao = Coluna(*c, "A01_DESCTA");
        a.Natureza = Coluna(*c, "NATCTA").trimmed();
        a.Tipo = Coluna(*c, "TIPCTA").trimmed();
        a.NaturezaSped = Coluna(*c, "NaturezaSPED").trimmed();
        a.NaturezaManad = Coluna(*c, "NaturezaMANAD").trimmed();
        a.Referencial = Coluna(*c, "ContaReferencial").trimmed();
        a.ReferencialFCONT = Coluna(*c, "ContaReferencialFCONT").trimmed();
        a.Correlata = Coluna(*c, "ContaCorrelata").trimmed();
        a.GrupoSubConta = Coluna(*c, "GrupoSubConta").trimmed();
        a.Nivel = c->fieldByName(QStringLiteral("Nivel")).asInteger();
        a.Superior = Coluna(*c, "Superior").trimmed();
        contas.push_back(std::move(a));
    }
    return contas;
}

// Keeps the ASCII digits 0 to 9 and drops everything else, letters included: "12.345/0001-9"
// becomes "1234500019". The length is not checked.
QString DigitosDoDocumento(const QString &cpfCnpj)
{
    QString digitos;
    for (const QChar ch : cpfCnpj)
        if (ch >= u'0' && ch <= u'9')
            digitos += ch;
    return digitos;
}

// Finds a person by the number typed. Text that isn't a number, blank included, throws with quem
// telling which field it was; a valid number without a record gives nullopt, which the caller must
// handle.
std::optional<TSignatarioContabil> TPreparacaoContabil::Signatario(const QString &numero, const char *quem) const
{
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um número válido (%2)").arg(numero.trimmed(), QString::fromUtf8(quem)));
    auto c = Consulta(conexao_,
                      QStringLiteral("select NOMECAD, CGCCPF, EMAIL, TELEFONE, FAX, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP, ESTADO from CADASTRO "
                                     "where NUMCAD = :Numcad"),
                      {{QStringLiteral("Numcad"), n}});
    if (c->eof())
        return std::nullopt;
    // The values are matched to the fields by position, so this order must follow the declaration
    // of TSignatarioContabil; a swap between texts would compile unnoticed.
    return TSignatarioContabil{Coluna(*c, "NOMECAD"), Coluna(*c, "CGCCPF"),   Coluna(*c, "EMAIL"),       Coluna(*c, "TELEFONE"),
                               Coluna(*c, "FAX"),     Coluna(*c, "ENDERECO"), Coluna(*c, "NUMERO"),      Coluna(*c, "COMPLEMENTO"),
                               Coluna(*c, "BAIRRO"),  Coluna(*c, "CEP"),      Coluna(*c, "ESTADO")};
}

}
