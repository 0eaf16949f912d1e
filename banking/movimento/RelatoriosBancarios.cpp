/*
 * Calculates and prints five bank reports: statement, reconciliation, synthetic movement, analytic
 * movement and funds bulletin. The Calcular functions read DIARIO and CONTA into plain structures,
 * take the opening balance from the eve of the period and add the movement to it. Each window then
 * builds its options on a common base, creates a preview with local datasets and a default page,
 * and in AbrirDataSets copies the calculated structure into those datasets as text ready to print.
 * The debit rule and the cheque groups run through all the figures.
 */
#include "banking/movimento/RelatoriosBancarios.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "banking/movimento/CalcularSaldos.h"
#include "banking/movimento/MovimentoBancario.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The system's money tolerance.
constexpr double kTolerancia = 4e-7;

// Midnight of the day, the form in which dates go to the parameters; the period conditions compare
// whole days, so the time has no weight there.
QDateTime Dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Common preparation of the queries here: company connection, no locking. The data module is used
// without a test, so code that may run without it has to test first.
void Consulta(db::Dataset &q, const QString &sql)
{
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
}

// The six roads from an entry to the documents it settled: receivables, the receivable a
// discount stood for, receivables' instalments, payables, the receivable a reversal payable
// stood for, payables' instalments. Each condition is on the settling row's NUMLANBCO ("ALIAS"
// names its table). Every row carries that entry (`Lanc`) and, with `comCategorias`, the
// document's categories and cost centres as the database writes them (`CATCC`).
QString SqlDosTextos(const QStringList &condicoes, bool comCategorias = false, const QString &maisUmaColuna = {})
{
    // One row per road. `colunas` and `origem` are the two ends of the select, `liquidante` is the
    // alias of the row that holds NUMLANBCO, and `tabela` with `documento` tell whose categories
    // are asked for. Only the first road names its columns, since a union takes the names from its
    // first select; the others must keep the same order and number of columns.
    const struct {
        const char *colunas, *tabela, *documento, *liquidante, *origem;
    } ramos[] = {
        {"1 as Ordem, '' as Prefixo, ' de ' as Palavra, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, c.NUMCAD, c.NOMECAD, "
         "d.HISTORICO as H1, '' as H2, d.OBSERVACAO as OBS",
         "DOCREC", "d", "d", "from DOCREC d left join CADASTRO c on c.NUMCAD = d.CLIENTE where coalesce(d.Tipo, '') <> 'Desconto' and %1"},
        {"2, 'Desconto ', ' de ', r.NUMINT, r.CODDOC, r.NUMDOC, r.SERDOC, c.NUMCAD, c.NOMECAD, r.HISTORICO, '', r.OBSERVACAO", "DOCREC", "r", "d",
         "from DOCREC d join DOCREC r on r.NUMINT = d.NUMDESC left join CADASTRO c on c.NUMCAD = r.CLIENTE where d.Tipo = 'Desconto' and %1"},
        {"3, '', ' de ', d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, c.NUMCAD, c.NOMECAD, d.HISTORICO, v.Historico, d.OBSERVACAO", "DOCRECVC", "d", "v",
         "from DOCRECVC v join DOCREC d on d.NUMINT = v.NUMINT left join CADASTRO c on c.NUMCAD = d.CLIENTE where %1"},
        {"4, '', ' a ', d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, c.NUMCAD, c.NOMECAD, d.HISTORICO, '', d.OBSERVACAO", "DOCPAG", "d", "d",
         "from DOCPAG d left join CADASTRO c on c.NUMCAD = d.FORNECEDOR where coalesce(d.Tipo, '') <> 'Desconto' and %1"},
        {"5, 'Estorno ', ' a ', r.NUMINT, r.CODDOC, r.NUMDOC, r.SERDOC, c.NUMCAD, c.NOMECAD, r.HISTORICO, '', r.OBSERVACAO", "DOCREC", "r", "d",
         "from DOCPAG d join DOCREC r on r.NUMINT = d.NUMDESC left join CADASTRO c on c.NUMCAD = r.CLIENTE where d.Tipo = 'Desconto' and %1"},
        {"6, '', ' a ', d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, c.NUMCAD, c.NOMECAD, d.HISTORICO, v.Historico, d.OBSERVACAO", "DOCPAGVC", "d", "v",
         "from DOCPAGVC v join DOCPAG d on d.NUMINT = v.NUMINT left join CADASTRO c on c.NUMCAD = d.FORNECEDOR where %1"},
    };
    QStringList partes;
    // `condicoes` must have six items, one per road. For the third road "ALIAS.NUMLANBCO = :N2"
    // becomes "v.NUMLANBCO = :N2", because there the instalment settles and the document is only
    // joined to it.
    for (int i = 0; i < 6; ++i) {
        const QString liquidante = QLatin1String(ramos[i].liquidante);
        QString sql = QStringLiteral("select ") + QLatin1String(ramos[i].colunas) + QStringLiteral(", ") + liquidante + QStringLiteral(".NUMLANBCO as Lanc");
        // The categories belong to the document printed, not to the settling row: on the second
        // road the discount `d` settles, but the receivable `r` is described.
        if (comCategorias)
            sql += QStringLiteral(", dbo.MontarHistoricoCatCC('%1', %2.NUMINT) as CATCC").arg(QLatin1String(ramos[i].tabela), QLatin1String(ramos[i].documento));
        // The replacement works on a copy, as replace changes its string and the next road needs
        // "ALIAS" again.
        if (!maisUmaColuna.isEmpty())
            sql += QStringLiteral(", ") + QString(maisUmaColuna).replace(QStringLiteral("ALIAS"), liquidante);
        sql += u' ' + QString::fromLatin1(ramos[i].origem).arg(QString(condicoes[i]).replace(QStringLiteral("ALIAS"), liquidante));
        partes << sql;
    }
    // "union all" keeps repeated rows; the readers drop the texts that come out equal. The order
    // puts receivables before payables and, within a road, follows the internal number.
    return QStringLiteral("select * from (") + partes.join(QStringLiteral("\nunion all\n")) + QStringLiteral(") t order by Ordem, NUMINT");
}

// Describes one row of SqlDosTextos. CODDOC "NF", NUMDOC "123", no series, NUMINT 45 and the party
// "Loja" numbered 7 on a receivable give "NF 123 nºi 45 de Loja (7)"; a payable has " a " instead
// of " de ". With `comConta` the history goes to a second line, together with the note and the
// categories.
QString TextoDoDocumento(const db::Dataset &q, bool comConta)
{
    QString t = q.fieldByName(QStringLiteral("Prefixo")).asString();
    for (const char *c : {"CODDOC", "NUMDOC", "SERDOC"}) {
        const QString v = q.fieldByName(QString::fromLatin1(c)).asString().trimmed();
        if (!v.isEmpty())
            t += v + u' ';
    }
    t += QString::fromUtf8("nºi ") + q.fieldByName(QStringLiteral("NUMINT")).asString();
    // The party comes from a left join, so a document without one ends at its number.
    if (!q.fieldByName(QStringLiteral("NUMCAD")).isNull())
        t += q.fieldByName(QStringLiteral("Palavra")).asString() + q.fieldByName(QStringLiteral("NOMECAD")).asString().trimmed() + QStringLiteral(" (")
             + q.fieldByName(QStringLiteral("NUMCAD")).asString() + u')';
    // On the instalment roads H2 has the instalment's own history, which follows the document's,
    // or stands alone when that is empty.
    QString historico = q.fieldByName(QStringLiteral("H1")).asString().trimmed();
    const QString daParcela = q.fieldByName(QStringLiteral("H2")).asString().trimmed();
    if (!daParcela.isEmpty())
        historico = historico.isEmpty() ? daParcela : historico + u' ' + daParcela;
    if (comConta) {
        t += QStringLiteral("\r\nConta:");
        if (!historico.isEmpty())
            t += u' ' + historico;
        const QString obs = q.fieldByName(QStringLiteral("OBS")).asString().trimmed();
        if (!obs.isEmpty())
            t += QStringLiteral("; ") + obs;
        // findField, not fieldByName: the column exists only when the statement was built with
        // categories.
        if (const db::Field *cc = q.findField(QStringLiteral("CATCC")); cc && !cc->asString().trimmed().isEmpty())
            t += QStringLiteral(". ") + cc->asString().trimmed();
    } else if (!historico.isEmpty()) {
        t += u' ' + historico;
    }
    return t;
}

// One row of DIARIO as read. Numchq 0 is an entry on its own, another number ties it to a cheque
// group; Forma stays empty unless it was asked for.
struct TLancamentoLido {
    int Numlan = 0, Numchq = 0;
    QDate Data;
    QString Coddoc, Numdoc, Historico, DC, Ticado, Forma;
    double Valor = 0;
};

// The rows of DIARIO `a` of the account's period: from `de` and up to `ate`, each when valid.
QString CondicaoDoPeriodoDoDiario(const QString &a, const QDate &de, const QDate &ate, bool ateInclusive = true)
{
    // datediff counts from the entry to the limit: an entry of 12 March against :DE 10 March gives
    // -2 and stays, one of 9 March gives 1 and goes. :DE and :ATE are in the text only when their
    // dates are valid, so whoever sets the parameters must make the same tests.
    QString sql = a + QStringLiteral(".CODCONTA = :CONTA");
    if (de.isValid())
        sql += QStringLiteral(" and datediff(day, %1.DATALAN, :DE) <= 0").arg(a);
    if (ate.isValid())
        sql += QStringLiteral(" and datediff(day, %1.DATALAN, :ATE) %2 0").arg(a, ateInclusive ? QStringLiteral(">=") : QStringLiteral(">"));
    return sql;
}

// The account's entries of the period, in date and number order. `ticado` filters TICADO.
// `comForma`: each entry alone also gets the means of its settlement from the database.
std::vector<TLancamentoLido> LerLancamentos(int conta, const QDate &de, const QDate &ate, const QString &ticado, bool ateInclusive = true,
                                            bool comForma = false)
{
    // The columns are read below by position, so their order here is part of the contract. A null
    // cheque number is turned into 0, which means no group.
    QString sql = QStringLiteral("select l.NUMLAN, l.DATALAN, l.CODDOC, l.NUMDOC, l.HISTORICO, l.VALOR, l.D_C, l.TICADO, coalesce(l.NUMCHQ, 0)");
    // The database function runs only for entries outside a cheque group; for the others the case
    // gives null. As the last column it does not move the positions of the rest.
    if (comForma)
        sql += QString::fromUtf8(", case when coalesce(l.NUMCHQ, 0) = 0 then dbo.ObterFormaDeQuitação(l.NUMLAN) end");
    // `ticado` is a finished condition joined to the text, not a value; a caller that wants no
    // filter passes "1 = 1".
    sql += QStringLiteral(" from DIARIO l where ") + CondicaoDoPeriodoDoDiario(QStringLiteral("l"), de, ate, ateInclusive) + QStringLiteral(" and ") + ticado
           + QStringLiteral(" order by l.DATALAN, l.NUMLAN");
    db::Dataset q;
    Consulta(q, sql);
    q.paramByName(QStringLiteral("CONTA")).setValue(conta);
    // Set only when the condition above put the parameter in the statement.
    if (de.isValid())
        q.paramByName(QStringLiteral("DE")).setValue(Dia(de));
    if (ate.isValid())
        q.paramByName(QStringLiteral("ATE")).setValue(Dia(ate));
    q.open();
    std::vector<TLancamentoLido> r;
    for (; !q.eof(); q.next()) {
        TLancamentoLido l;
        l.Numlan = q.field(0).asInteger();
        l.Data = q.field(1).asDateTime().date();
        l.Coddoc = q.field(2).asString().trimmed();
        l.Numdoc = q.field(3).asString().trimmed();
        l.Historico = q.field(4).asString();
        // Only blanks at the end are cut; those at the start stay, and the groupings compare the
        // text as it is here.
        while (l.Historico.endsWith(u' '))
            l.Historico.chop(1);
        l.Valor = q.field(5).asFloat();
        l.DC = q.field(6).asString().trimmed();
        l.Ticado = q.field(7).asString().trimmed();
        l.Numchq = q.field(8).asInteger();
        if (comForma)
            l.Forma = q.field(9).asString().trimmed();
        r.push_back(l);
    }
    return r;
}

// Reconciled as the reconciled balance counts it, and every row with a mark for "Todos"; `a`
// names the DIARIO row when the statement reads more than one.
QString CondicaoConciliados(const QString &a = {})
{
    // Marks count in either case. A null mark fails the test, as it does in CondicaoTodos.
    return QStringLiteral("upper(%1TICADO) in ('S','T','V')").arg(a.isEmpty() ? QString() : a + u'.');
}
QString CondicaoTodos(const QString &a = {})
{
    return QStringLiteral("upper(%1TICADO) in ('N','S','P','T','V')").arg(a.isEmpty() ? QString() : a + u'.');
}

// Cheque groups become one line each, at the earliest date of the group.
std::vector<TLinhaDeExtratoBancario> Agrupar(const std::vector<TLancamentoLido> &lidos)
{
    std::vector<TLinhaDeExtratoBancario> r;
    // Cheque number to position in `r`. A position stays good when the vector grows, which a
    // pointer or a reference would not.
    std::map<int, size_t> grupos;
    for (const TLancamentoLido &l : lidos) {
        if (l.Numchq == 0) {
            TLinhaDeExtratoBancario x;
            x.Data = l.Data;
            x.Numlan = l.Numlan;
            x.Coddoc = l.Coddoc;
            x.Numdoc = l.Numdoc;
            x.Historico = l.Historico;
            x.DC = l.DC;
            x.Ticado = l.Ticado;
            x.Forma = l.Forma;
            x.Valor = l.Valor;
            r.push_back(x);
            continue;
        }
        // The first entry of a group opens its line, without an entry number because the line
        // stands for several. The later ones are merged into it.
        auto it = grupos.find(l.Numchq);
        if (it == grupos.end()) {
            TLinhaDeExtratoBancario x;
            x.Data = l.Data;
            x.Coddoc = l.Coddoc;
            x.Numdoc = l.Numdoc;
            x.Historico = l.Historico;
            x.DC = l.DC;
            x.Ticado = l.Ticado;
            x.Numchq = l.Numchq;
            x.Valor = l.Valor;
            grupos.emplace(l.Numchq, r.size());
            r.push_back(x);
            continue;
        }
        TLinhaDeExtratoBancario &x = r[it->second];
        // Each property of the group is chosen on its own, so the line may mix values of different
        // entries. For texts the smallest wins: marks "S" and "N" give "N", so one unreconciled
        // entry shows the group as such.
        x.Data = std::min(x.Data, l.Data);
        x.Coddoc = std::min(x.Coddoc, l.Coddoc);
        // Document numbers are compared as numbers, 9 before 10, where text order would put "10"
        // first. An empty number never replaces a filled one.
        if (!l.Numdoc.isEmpty() && (x.Numdoc.isEmpty() || l.Numdoc.toLongLong() < x.Numdoc.toLongLong()))
            x.Numdoc = l.Numdoc;
        x.Historico = std::min(x.Historico, l.Historico);
        x.DC = std::min(x.DC, l.DC);
        x.Ticado = std::min(x.Ticado, l.Ticado);
        // Values are added without sign; the direction of the line comes from its single DC.
        x.Valor += l.Valor;
    }
    // Added after the loop, so that the suffix takes no part in the comparison of histories. A
    // group with one entry in the period gets it too.
    for (auto &[numero, i] : grupos)
        r[i].Historico += QStringLiteral(" e outros...");
    // Needed because a group's date can move back after its line took its place, and the balance
    // and the end-of-day marks depend on date order. On the same day a group, having no entry
    // number, comes before the single entries.
    std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) {
        return a.Data != b.Data ? a.Data < b.Data : a.Numlan < b.Numlan;
    });
    return r;
}

// Running balance over the lines: inflows add, outflows take away, by the one rule.
void Acumular(TSecaoDeExtrato &s, double saldo)
{
    // The section must arrive with its totals at zero, since they are added to. From 100, an
    // inflow of 50 and an outflow of 30 give line balances 150 and 120, Entradas 50, Saidas 30 and
    // SaldoFinal 120. Without lines the final balance is the opening one.
    s.SaldoFinal = saldo;
    for (size_t i = 0; i < s.Linhas.size(); ++i) {
        TLinhaDeExtratoBancario &l = s.Linhas[i];
        if (EhLancamentoDeDebito(l.DC))
            s.Saidas += l.Valor;
        else
            s.Entradas += l.Valor;
        s.SaldoFinal += ValorComSinal(l.DC, l.Valor);
        l.Saldo = s.SaldoFinal;
        // True for the final line and for one whose successor has another date, which works only
        // with the lines in date order.
        l.UltimaDoDia = i + 1 == s.Linhas.size() || s.Linhas[i + 1].Data != l.Data;
    }
}

double SaldoNaVespera(int conta, const QDate &dia, bool conciliado)
{
    // The balance is asked for the day before, so that the movement of `dia` itself is added by
    // the caller and not counted twice. One call gives both balances and the flag picks one.
    double saldo = 0, ticado = 0;
    CalcularSaldo(Dia(dia.addDays(-1)), conta, saldo, ticado);
    return conciliado ? ticado : saldo;
}

QString Dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
// Reads what the operator typed in Brazilian form: "1.234,56" loses the point, the comma becomes a
// point, and the result is 1234.56. A point is always taken as a thousands mark, and text that is
// no number gives 0.
double LerDinheiro(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.toDouble();
}

// A line's history for the statement: its own (or "Pagamento "/"Recebimento "), then the
// documents it settled, each further one on a line of its own.
QString HistoricoDoExtrato(const TLinhaDeExtratoBancario &l, const QStringList &textos)
{
    // The history "Aluguel" with texts A and B gives "Aluguel A;" and then B on a second line. An
    // entry with no history starts with the word for its direction, so the line is not left
    // without a description.
    QString h = l.Historico.trimmed();
    if (h.isEmpty())
        h = EhLancamentoDeDebito(l.DC) ? QStringLiteral("Pagamento ") : QStringLiteral("Recebimento ");
    for (int i = 0; i < textos.size(); ++i)
        h += (i == 0 ? QStringLiteral(" ") : QStringLiteral(";\n")) + textos[i].trimmed();
    return h;
}

// The memo starts at the top of its band and is 12 high; it is returned so that the caller can
// stretch or move it.
report::Memo &Texto(report::Band &b, const QString &nome, double x, double largura, const QString &texto, bool direita = false)
{
    report::Memo &m = b.addMemo(nome, QRectF(x, 0, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

QString Moeda(const QString &expressao) { return QStringLiteral("[FormatFloat('#,##0.00', ") + expressao + QStringLiteral(")]"); }

// The statement's and reconciliation report's columns over dataset `Linhas`: a line per entry,
// the day's balance and the summaries as rows of their own (Tipo 1 and 2).
void MontarModeloDeExtrato(TVisualizacaoBancaria &v)
{
    db::Dataset &d = v.Linhas;
    // The dataset is local: it has no statement, and PreencherExtrato appends its rows. The fields
    // must be declared before it can be opened.
    d.setLocal(true);
    d.addField(QStringLiteral("Tipo"), db::FieldType::Integer);
    d.addField(QStringLiteral("Datalan"), db::FieldType::DateTime);
    d.addField(QStringLiteral("Numlan"), db::FieldType::Integer);
    d.addField(QStringLiteral("Coddoc"), db::FieldType::String, 3);
    d.addField(QStringLiteral("Numdoc"), db::FieldType::String, 15);
    d.addField(QStringLiteral("Historico"), db::FieldType::String, 4000);
    d.addField(QStringLiteral("Valor"), db::FieldType::Float);
    d.addField(QStringLiteral("D_c"), db::FieldType::String, 1);
    d.addField(QStringLiteral("Ticado"), db::FieldType::String, 1);
    d.addField(QStringLiteral("Saldo"), db::FieldType::Float);
    d.addField(QStringLiteral("Data"), db::FieldType::String, 10);
    // The text twins of date, value and balance are what the default page prints. Title, day and
    // summary rows leave some of them empty and so print a blank where a number would print
    // something.
    d.addField(QStringLiteral("ValorTexto"), db::FieldType::String, 20);
    d.addField(QStringLiteral("SaldoTexto"), db::FieldType::String, 20);
    d.addField(QStringLiteral("Forma"), db::FieldType::String, 1000);
    // The same dataset is registered under two names, so a model can refer to it by either of
    // them; the default page uses "Extrato".
    v.Relatorio.removeDataset(QStringLiteral("frpCampos"));
    v.Relatorio.addDataset(QStringLiteral("frpCampos"), d);
    v.Relatorio.addDataset(QStringLiteral("Extrato"), d);
    v.Relatorio.clearPages();
    report::Page &p = v.Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, 700, 14));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMestre"), QRectF(0, 60, 700, 13));
    det.setDataset(QStringLiteral("Extrato"));
    const struct {
        const char *nome, *titulo, *campo;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Data", "Data", "Data", 0, 55, false},           {"Lcto", "Lcto", "Numlan", 57, 40, true},
        {"Doc", "Doc.", "Coddoc", 100, 30, false},        {"Numero", "Número", "Numdoc", 132, 55, false},
        {"Historico", "Histórico", "Historico", 190, 330, false}, {"Valor", "Valor", "ValorTexto", 522, 65, true},
        {"DC", "", "D_c", 590, 10, false},                {"Ticado", "", "Ticado", 602, 10, false},
        {"Saldo", "Saldo", "SaldoTexto", 615, 85, true},
    };
    // Heading and value share position and width. Only the value stretches, because the history
    // can run over several lines.
    for (const auto &c : colunas) {
        Texto(cab, QStringLiteral("Cab") + QLatin1String(c.nome), c.x, c.largura, QString::fromUtf8(c.titulo), c.direita);
        Texto(det, QStringLiteral("det") + QLatin1String(c.nome), c.x, c.largura,
              QStringLiteral("[Extrato.\"") + QLatin1String(c.campo) + QStringLiteral("\"]"), c.direita)
            .setStretch(true);
    }
}

} // namespace

// The settlement texts of many entries through two statements prepared once: entries alone and
// cheque groups.
class TLeitorDeTextosDeQuitacao {
public:
    // Gives the texts of one entry or, with a cheque number, of that entry and the whole group.
    // The statement of each kind is built at its first use with the `comConta` of that call and
    // kept, so one reader should serve a single value of it.
    QStringList Ler(int numlan, int numchq, bool comConta)
    {
        db::Dataset &q = numchq > 0 ? grupo_ : simples_;
        if (q.sql().isEmpty()) {
            QStringList condicoes;
            // Every road gets parameters of its own, N0 to N5 and, for groups, C0 to C5. The
            // single arg(i) fills both places in the group text.
            for (int i = 0; i < 6; ++i)
                condicoes << (numchq > 0 ? QStringLiteral("(ALIAS.NUMLANBCO = :N%1 or ALIAS.NUMLANBCO in (select g.NUMLAN from DIARIO g where g.NUMCHQ = :C%1))")
                                         : QStringLiteral("ALIAS.NUMLANBCO = :N%1"))
                                    .arg(i);
            Consulta(q, SqlDosTextos(condicoes, comConta));
        }
        // Closed before the parameters change, so that the next opening reads with the new values.
        q.close();
        for (int i = 0; i < 6; ++i) {
            q.paramByName(QStringLiteral("N%1").arg(i)).setValue(numlan);
            if (numchq > 0)
                q.paramByName(QStringLiteral("C%1").arg(i)).setValue(numchq);
        }
        q.open();
        QStringList r;
        // One document can be reached more than once, through two instalments for example; an
        // equal text is kept only the first time, in the order of the statement.
        for (; !q.eof(); q.next()) {
            const QString t = TextoDoDocumento(q, comConta);
            if (!r.contains(t))
                r << t;
        }
        q.close();
        return r;
    }

private:
    db::Dataset simples_, grupo_;
};

namespace {

// The settlement texts of every line of a statement, read in one statement: the documents its
// entries alone settled and those every entry of its cheque groups settled, each with its
// categories and cost centres. Keyed by the line's entry (0 for a group) and cheque group.
std::map<std::pair<int, int>, QStringList> TextosDoExtrato(int conta, const QDate &de, const QDate &ate, bool soConciliados)
{
    // Writes the same period and mark for two aliases of DIARIO. Both use the same parameter
    // names, so each parameter is set once.
    const auto condicao = [&](const QString &a) {
        return CondicaoDoPeriodoDoDiario(a, de, ate) + QStringLiteral(" and ") + (soConciliados ? CondicaoConciliados(a) : CondicaoTodos(a));
    };
    // The first half takes the single entries of the period. The second finds the cheque groups
    // with an entry in the period and then takes all their members, even those outside it, so a
    // group shows its documents whole.
    const QString liquidantes = QStringLiteral("ALIAS.NUMLANBCO in (select s.NUMLAN from DIARIO s where %1 and coalesce(s.NUMCHQ, 0) = 0 "
                                               "union all select m.NUMLAN from DIARIO m where m.NUMCHQ in "
                                               "(select g.NUMCHQ from DIARIO g where %2 and g.NUMCHQ <> 0))")
                                    .arg(condicao(QStringLiteral("s")), condicao(QStringLiteral("g")));
    db::Dataset q;
    // The six roads share one condition, and the added column tells for each row the cheque group
    // of the entry that settled it.
    Consulta(q, SqlDosTextos(QStringList(6, liquidantes), true,
                             QStringLiteral("(select coalesce(k.NUMCHQ, 0) from DIARIO k where k.NUMLAN = ALIAS.NUMLANBCO) as Grupo")));
    q.paramByName(QStringLiteral("CONTA")).setValue(conta);
    if (de.isValid())
        q.paramByName(QStringLiteral("DE")).setValue(Dia(de));
    if (ate.isValid())
        q.paramByName(QStringLiteral("ATE")).setValue(Dia(ate));
    q.open();
    std::map<std::pair<int, int>, QStringList> r;
    // The fields are looked up once, before the loop, and read again on each row.
    const db::Field &lanc = q.fieldByName(QStringLiteral("Lanc")), &grupo = q.fieldByName(QStringLiteral("Grupo"));
    for (; !q.eof(); q.next()) {
        const int g = grupo.asInteger();
        // The key is built as the statement's lines have it. Entry 51 without a cheque goes to
        // (51, 0); entries 60 and 61 of cheque 9 both go to (0, 9) and their texts are gathered
        // there.
        QStringList &textos = r[g != 0 ? std::pair(0, g) : std::pair(lanc.asInteger(), 0)];
        const QString t = TextoDoDocumento(q, true);
        if (!textos.contains(t))
            textos << t;
    }
    return r;
}

} // namespace

QStringList TextosDeQuitacao(int numlan, int numchq, bool comConta)
{
    TLeitorDeTextosDeQuitacao leitor;
    return leitor.Ler(numlan, numchq, comConta);
}

// An empty result means that the entry settled nothing and tells the caller to keep the entry's
// own history. Otherwise a history "Pagto" with texts A and B gives "Pagto: A; B", and without a
// history just "A; B".
QString MontarHistoricoLancamento(int numlan, int numchq)
{
    const QStringList textos = TextosDeQuitacao(numlan, numchq, false);
    if (textos.isEmpty())
        return {};
    db::Dataset q;
    Consulta(q, QStringLiteral("select HISTORICO from DIARIO where NUMLAN = :NUMLAN"));
    q.paramByName(QStringLiteral("NUMLAN")).setValue(numlan);
    q.open();
    const QString proprio = q.isEmpty() ? QString() : q.field(0).asString().trimmed();
    return (proprio.isEmpty() ? QString() : proprio + QStringLiteral(": ")) + textos.join(QStringLiteral("; "));
}

// The figures of the statement without the documents' texts. The opening balance and the lines
// must use the same choice of `soConciliados`, or the running balance would mix two kinds of
// balance.
TSecaoDeExtrato CalcularExtratoBancario(int conta, const QDate &de, const QDate &ate, bool soConciliados)
{
    TSecaoDeExtrato s;
    s.SaldoInicial = SaldoNaVespera(conta, de, soConciliados);
    s.Linhas = Agrupar(LerLancamentos(conta, de, ate, soConciliados ? CondicaoConciliados() : CondicaoTodos()));
    Acumular(s, s.SaldoInicial);
    return s;
}

// The same figures, with the means of settlement and the documents' texts. The texts of the whole
// statement come from one query instead of one per line, and are joined to the lines by entry and
// cheque number.
TSecaoDeExtrato ExtratoBancarioComHistoricos(int conta, const QDate &de, const QDate &ate, bool soConciliados)
{
    TSecaoDeExtrato s;
    s.SaldoInicial = SaldoNaVespera(conta, de, soConciliados);
    s.Linhas = Agrupar(LerLancamentos(conta, de, ate, soConciliados ? CondicaoConciliados() : CondicaoTodos(), true, true));
    Acumular(s, s.SaldoInicial);
    const std::map<std::pair<int, int>, QStringList> textos = TextosDoExtrato(conta, de, ate, soConciliados);
    for (TLinhaDeExtratoBancario &l : s.Linhas) {
        // A line with no text in the map settled no document; it gets an empty list and
        // HistoricoDoExtrato gives it its own history.
        const auto it = textos.find({l.Numlan, l.Numchq});
        l.Historico = HistoricoDoExtrato(l, it == textos.end() ? QStringList() : it->second);
    }
    return s;
}

// Builds two sections that follow one another: the reconciled entries of the period, then those
// marked as not reconciled up to `ateNaoConciliados`, with no start date, so old pending ones
// still appear.
TRelatorioDeConciliacaoCalculado CalcularRelatorioConciliacao(int conta, const QDate &de, const QDate &ate, const QDate &ateNaoConciliados)
{
    TRelatorioDeConciliacaoCalculado r;
    r.Conciliados.SaldoInicial = SaldoNaVespera(conta, de, true);
    // Here entries are not grouped: each has a line with its own value, even inside a cheque
    // group. The texts are still asked for with the cheque number, so such an entry shows the
    // documents of its whole group.
    const auto linhas = [](const std::vector<TLancamentoLido> &lidos) {
        std::vector<TLinhaDeExtratoBancario> v;
        for (const TLancamentoLido &l : lidos) {
            TLinhaDeExtratoBancario x;
            x.Data = l.Data;
            x.Numlan = l.Numlan;
            x.Coddoc = l.Coddoc;
            x.Numdoc = l.Numdoc;
            const QString montado = MontarHistoricoLancamento(l.Numlan, l.Numchq);
            x.Historico = montado.isEmpty() ? l.Historico : montado;
            x.DC = l.DC;
            x.Ticado = l.Ticado;
            x.Numchq = l.Numchq;
            x.Valor = l.Valor;
            v.push_back(x);
        }
        return v;
    };
    r.Conciliados.Linhas = linhas(LerLancamentos(conta, de, ate, CondicaoConciliados()));
    Acumular(r.Conciliados, r.Conciliados.SaldoInicial);
    // a null mark is no mark at all: left out of both sections
    r.NaoConciliados.Linhas = linhas(LerLancamentos(conta, QDate(), ateNaoConciliados,
                                                    QStringLiteral("TICADO is not null and upper(TICADO) not in ('S','T','V')")));
    // The second section goes on from where the first ended, so its final balance is the
    // reconciled one plus the pending entries. This needs the first Acumular to have run already.
    r.NaoConciliados.SaldoInicial = r.Conciliados.SaldoFinal;
    Acumular(r.NaoConciliados, r.NaoConciliados.SaldoInicial);
    return r;
}

// One line per account plus the totals. `filtro` without a value means no filter; an empty list is
// a filter that leaves out every account.
TMovimentoSintetico CalcularMovimentoSintetico(const QDate &de, const QDate &ate, bool soConciliados, const std::optional<QList<int>> &filtro)
{
    TMovimentoSintetico m;
    db::Dataset contas;
    Consulta(contas, QStringLiteral("select CODCONTA, NOMEBANCO, LIMCHQESP, LIMCNTGRT from CONTA order by NOMEBANCO, CODCONTA"));
    contas.open();
    // One statement serves all accounts, with only its parameters changing. It brings a sum for
    // each D_C, not for each direction, so several rows may fall on the same side below.
    QString sql = QStringLiteral("select D_C, sum(VALOR) from DIARIO where CODCONTA = :CONTA and datediff(day, DATALAN, :DE) <= 0 "
                                 "and datediff(day, DATALAN, :ATE) >= 0");
    if (soConciliados)
        sql += QStringLiteral(" and ") + CondicaoConciliados();
    sql += QStringLiteral(" group by D_C");
    for (; !contas.eof(); contas.next()) {
        TLinhaDoMovimentoSintetico l;
        l.Conta = contas.field(0).asInteger();
        if (filtro && !filtro->contains(l.Conta))
            continue;
        l.Instituicao = contas.field(1).asString().trimmed();
        l.LimiteChequeEspecial = contas.field(2).asFloat();
        l.LimiteContaGarantida = contas.field(3).asFloat();
        // Without a start date the balance is that of 1 January 1900, the eve of the date put in
        // its place.
        l.SaldoInicial = SaldoNaVespera(l.Conta, de.isValid() ? de : QDate(1900, 1, 2), soConciliados);
        db::Dataset q;
    Consulta(q, sql);
        q.paramByName(QStringLiteral("CONTA")).setValue(l.Conta);
        q.paramByName(QStringLiteral("DE")).setValue(Dia(de.isValid() ? de : QDate(1899, 12, 30)));
        // An empty end date is not an open end: it becomes 30 December 1899, and the query finds
        // nothing after that day.
        q.paramByName(QStringLiteral("ATE")).setValue(Dia(ate.isValid() ? ate : QDate(1899, 12, 30)));
        q.open();
        // The conditional picks the total to add to. Rows "S", "D" and null all go to the
        // outflows, by the shared rule.
        for (; !q.eof(); q.next())
            (EhLancamentoDeDebito(q.field(0).asString()) ? l.Saidas : l.Entradas) += q.field(1).asFloat();
        l.SaldoFinal = l.SaldoInicial + l.Entradas - l.Saidas;
        // An account with no balance and no movement is left out. Inflows and outflows are tested
        // apart, so an account that received 100 and paid 100 still appears.
        if (std::fabs(l.SaldoInicial) < kTolerancia && std::fabs(l.Entradas) < kTolerancia && std::fabs(l.Saidas) < kTolerancia)
            continue;
        // Totals are added only after that test and so match the lines shown, limits included.
        m.LimiteChequeEspecial += l.LimiteChequeEspecial;
        m.LimiteContaGarantida += l.LimiteContaGarantida;
        m.SaldoInicial += l.SaldoInicial;
        m.Entradas += l.Entradas;
        m.Saidas += l.Saidas;
        m.Contas.push_back(l);
    }
    m.SaldoFinal = m.SaldoInicial + m.Entradas - m.Saidas;
    return m;
}

namespace {

// The day's lines of an account: cheque groups summed per history, document and direction;
// exits before entries.
std::vector<TLinhaDeMovimentoDoDia> MovimentoDoDia(int conta, const QDate &dia, bool historicoDoBoletim)
{
    // An invalid day gives no lines, where LerLancamentos would read the account without any limit
    // of date.
    std::vector<TLinhaDeMovimentoDoDia> r;
    if (!dia.isValid())
        return r;
    // The cheque number alone does not join entries here: history, document and direction must be
    // equal too, so one cheque can give several lines.
    struct TChave {
        QString h, c, n, dc;
        int chq;
        bool operator<(const TChave &o) const { return std::tie(h, c, n, dc, chq) < std::tie(o.h, o.c, o.n, o.dc, o.chq); }
    };
    std::map<TChave, size_t> grupos;
    // "1 = 1" lets in entries of any mark, null included, unlike the statement.
    for (const TLancamentoLido &l : LerLancamentos(conta, dia, dia, QStringLiteral("1 = 1"))) {
        const bool saida = EhLancamentoDeDebito(l.DC);
        // `i` starts at the place a new line would take. An entry of a known group gets that
        // group's position instead, and the test below tells the two cases apart; a new group is
        // recorded before its line is appended.
        size_t i = r.size();
        if (l.Numchq > 0) {
            const TChave k{l.Historico, l.Coddoc, l.Numdoc, l.DC, l.Numchq};
            if (auto it = grupos.find(k); it != grupos.end())
                i = it->second;
            else
                grupos.emplace(k, i);
        }
        if (i == r.size()) {
            TLinhaDeMovimentoDoDia x;
            x.Numlan = l.Numchq > 0 ? 0 : l.Numlan;
            x.Documento = l.Numdoc;
            x.DC = l.DC;
            QString h = l.Historico.trimmed();
            // The texts are read only when a line is opened; with a cheque number they already
            // cover the whole group, and later entries of the line add only their value.
            const QStringList textos = TextosDeQuitacao(l.Numlan, l.Numchq, false);
            for (int t = 0; t < textos.size(); ++t) {
                if (historicoDoBoletim)
                    h += (t == 0 ? QString() : QStringLiteral("\n")) + textos[t].trimmed();
                else
                    h += (t == 0 ? QStringLiteral(": ") : QStringLiteral("; ")) + textos[t].trimmed();
            }
            x.Historico = h;
            r.push_back(x);
        }
        (saida ? r[i].Saida : r[i].Entrada) += l.Valor;
    }
    // The stable sort moves the outflows ahead and keeps the order of reading within each side.
    // The other report keeps its lines as read.
    if (historicoDoBoletim)
        std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) {
            return EhLancamentoDeDebito(a.DC) && !EhLancamentoDeDebito(b.DC);
        });
    return r;
}

} // namespace

// The day of one account with its opening and closing balance, beside the four amounts the
// operator typed. An unknown account leaves the heading empty and stops nothing.
TMovimentoAnalitico CalcularMovimentoAnalitico(int conta, const QDate &dia, double vales, double dinheiro, double cheques, double outros)
{
    TMovimentoAnalitico m;
    db::Dataset c;
    Consulta(c, QStringLiteral("select CODCONTA, NOMEBANCO, CONTA from CONTA where CODCONTA = :CONTA"));
    c.paramByName(QStringLiteral("CONTA")).setValue(conta);
    c.open();
    if (!c.isEmpty()) {
        m.Banco = c.field(0).asString();
        m.Nome = c.field(1).asString().trimmed();
        m.Conta = c.field(2).asString().trimmed();
    }
    // An invalid day has no eve to take a balance from, so the opening balance is 0 and there are
    // no lines either.
    m.SaldoAnterior = dia.isValid() ? SaldoNaVespera(conta, dia, false) : 0;
    // the sheet lists its lines in date and number order
    m.Linhas = MovimentoDoDia(conta, dia, false);
    for (const auto &l : m.Linhas) {
        m.Entradas += l.Entrada;
        m.Saidas += l.Saida;
    }
    // The two totals are built to be equal. With 100 before, 50 in and 30 out the balance is 120;
    // 50 + 100 and 30 + 120 both give 150.
    m.SaldoAtual = m.SaldoAnterior + m.Entradas - m.Saidas;
    m.TotalEntradas = m.Entradas + m.SaldoAnterior;
    m.TotalSaidas = m.Saidas + m.SaldoAtual;
    m.Vales = vales;
    m.Dinheiro = dinheiro;
    m.Cheques = cheques;
    m.Outros = outros;
    // The sum of the typed amounts is shown beside the balance; nothing here compares the two.
    m.TotalContado = vales + dinheiro + cheques + outros;
    return m;
}

// Gives two lists that may differ: `Contas` has every account the filter lets through, with or
// without lines, while `Resumo` has only those that pass the test below.
TBoletimCalculado CalcularBoletimFundosBancarios(const QDate &dia, bool resumoSoComMovimento, const std::optional<QList<int>> &filtro)
{
    TBoletimCalculado b;
    db::Dataset c;
    Consulta(c, QStringLiteral("select CODCONTA, NOMEBANCO, CONTA, coalesce(Inativa, 'N'), TIPOCONTA from CONTA order by CODCONTA"));
    c.open();
    for (; !c.eof(); c.next()) {
        TContaDoBoletim conta;
        conta.Banco = c.field(0).asInteger();
        if (filtro && !filtro->contains(conta.Banco))
            continue;
        conta.Nome = c.field(1).asString().trimmed();
        conta.Conta = c.field(2).asString().trimmed();
        // A null Inativa counts as "N", so an account is active unless it says otherwise.
        const bool ativaDoTipo1 = c.field(3).asString().trimmed().toUpper() == u"N" && c.field(4).asString().trimmed() == u"1";
        conta.Linhas = MovimentoDoDia(conta.Banco, dia, true);
        for (const auto &l : conta.Linhas) {
            conta.Entradas += l.Entrada;
            conta.Saidas += l.Saida;
        }
        // An account with lines is in the summary even when inactive or of another type. One
        // without lines enters only when the option is off and it is active with TIPOCONTA "1".
        if (!conta.Linhas.empty() || (!resumoSoComMovimento && ativaDoTipo1)) {
            TResumoDoBoletim r;
            r.Banco = conta.Banco;
            r.Nome = conta.Nome;
            r.Conta = conta.Conta;
            r.SaldoAnterior = dia.isValid() ? SaldoNaVespera(conta.Banco, dia, false) : 0;
            r.Entradas = conta.Entradas;
            r.Saidas = conta.Saidas;
            r.SaldoAtual = r.SaldoAnterior + r.Entradas - r.Saidas;
            b.Resumo.push_back(r);
        }
        // Moved, not copied, because nothing reads `conta` after this; the summary line was filled
        // before.
        b.Contas.push_back(std::move(conta));
    }
    return b;
}

// The windows.

TVisualizacaoBancaria::TVisualizacaoBancaria(QWidget *dono, const QString &nome) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(nome);
}

TRelatorioBancario::TRelatorioBancario(QWidget *dono, const QString &nome, const QString &titulo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    grade_ = new QGridLayout;
    // The derived windows place their fields in this grid by row number. Once it is the panel's
    // layout, the panel owns it.
    painel_ = new QWidget(pgnOpcoes);
    painel_->setObjectName(QStringLiteral("pnlOpcoes"));
    painel_->setLayout(grade_);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel_);
    // The framework's order, field and filter controls have no use in a report calculated here;
    // FiltroDeContas shows the filter ones again for the reports that accept a filter of accounts.
    for (QWidget *w : QList<QWidget *>{lblOrdem, clbCampos, memFiltro, btnFiltro, cbxIgnorarFiltro})
        if (w)
            w->hide();
}

// Creates the account number and, beside it, its name for reading only. ContaEscolhida and
// NomeDaConta work on these members.
QLineEdit *TRelatorioBancario::CampoDeConta(int linha, const QString &rotulo)
{
    edtConta_ = new QLineEdit(painel_);
    edtConta_->setObjectName(QStringLiteral("edtConta"));
    edtNomeConta_ = new QLineEdit(painel_);
    edtNomeConta_->setObjectName(QStringLiteral("cmbConta"));
    edtNomeConta_->setReadOnly(true);
    auto *l = new QLabel(rotulo, painel_);
    l->setBuddy(edtConta_);
    grade_->addWidget(l, linha, 0);
    grade_->addWidget(edtConta_, linha, 1);
    grade_->addWidget(edtNomeConta_, linha, 2);
    // Runs on every change of the text, also when the remembered value is restored, so the name
    // needs no memory of its own. Text that is not a positive number, or an unknown account,
    // clears the name.
    connect(edtConta_, &QLineEdit::textChanged, this, [this] {
        QString nome;
        const int conta = edtConta_->text().trimmed().toInt();
        if (conta > 0 && ModuloDados) {
            db::Dataset q;
    Consulta(q, QStringLiteral("select NOMEBANCO from CONTA where CODCONTA = :CONTA"));
            q.paramByName(QStringLiteral("CONTA")).setValue(conta);
            q.open();
            nome = q.isEmpty() ? QString() : q.field(0).asString().trimmed();
        }
        edtNomeConta_->setText(nome);
    });
    Memoria.addText(QStringLiteral("edtConta.Text"), [this] { return edtConta_->text(); }, [this](const QString &v) { edtConta_->setText(v); });
    return edtConta_;
}

// Starts on the server's date, or the machine's without the data module. The date is remembered in
// ISO form, independent of the display format; a stored text that is not a date is ignored and the
// initial date stays.
QDateEdit *TRelatorioBancario::CampoDeData(int linha, const QString &rotulo, const QString &nome)
{
    auto *d = new TCampoDeData(painel_);
    d->setObjectName(nome);
    d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *l = new QLabel(rotulo, painel_);
    l->setBuddy(d);
    grade_->addWidget(l, linha, 0);
    grade_->addWidget(d, linha, 1);
    Memoria.addText(nome + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
        const QDate data = QDate::fromString(v, Qt::ISODate);
        if (data.isValid())
            d->setDate(data);
    });
    return d;
}

// The text uses the decimal comma that LerDinheiro expects, and is remembered as typed.
QLineEdit *TRelatorioBancario::CampoDeValor(int linha, const QString &rotulo, const QString &nome)
{
    auto *e = new QLineEdit(painel_);
    e->setObjectName(nome);
    e->setText(QStringLiteral("0,00"));
    auto *l = new QLabel(rotulo, painel_);
    l->setBuddy(e);
    grade_->addWidget(l, linha, 0);
    grade_->addWidget(e, linha, 1);
    Memoria.addText(nome + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    return e;
}

// Checks the typed account and returns its number. An empty field returns 0 before the check of
// rights; text that is not an integer and an account the operator may not use raise an error.
int TRelatorioBancario::ContaEscolhida() const
{
    // no account typed: a report of no account, its heads and opening figures alone
    if (edtConta_->text().trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int conta = edtConta_->text().trimmed().toInt(&ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um valor inteiro válido").arg(edtConta_->text().trimmed()));
    TListaRestricao restricao;
    ObterRestricoesDoOperador(restricao, troConta);
    // The comparison is made with the number written again, so "007" is looked up as "7".
    if (restricao.Restrita && !restricao.Codigos.contains(QString::number(conta)))
        throw EErro(QString::fromUtf8("O operador não tem acesso à conta %1").arg(conta));
    return conta;
}

void TRelatorioBancario::ConfirmarSemRegistros(bool vazio)
{
    // Answering no raises EAbort, which ends the opening of the report before its datasets are
    // touched. The second button is the default, so continuing takes a deliberate choice.
    if (vazio && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
}

// `sql` is a select without rows: its columns are the ones the filter offers. The constructors
// that use it call it before Inicializar.
void TRelatorioBancario::FiltroDeContas(const QString &sql)
{
    if (!ModuloDados)
        return;
    Campos.close();
    Consulta(Campos, sql);
    Campos.open();
    for (QWidget *w : QList<QWidget *>{memFiltro, btnFiltro, cbxIgnorarFiltro})
        if (w)
            w->show();
}

// Turns the typed filter into account codes. No value means that there is no filter to apply:
// ignored, empty, the standard text or no condition. An empty list means that the filter matched
// no account, and callers must keep the two apart.
std::optional<QList<int>> TRelatorioBancario::ContasDoFiltro()
{
    const QString texto = memFiltro->toPlainText().trimmed();
    if (cbxIgnorarFiltro->isChecked() || texto.isEmpty() || texto == TextoSemFiltro)
        return std::nullopt;
    // the condition holds the typed values only as quoted literals or checked numbers
    const QString condicao = MontarFiltroSQL(memFiltro->toPlainText(), CamposDoFiltroComExtras());
    if (condicao.isEmpty())
        return std::nullopt;
    db::Dataset q;
    // The condition is applied to CONTA alone and only the codes come back; the calculations then
    // compare them in memory.
    Consulta(q, QStringLiteral("select CODCONTA from CONTA where ") + condicao);
    q.open();
    QList<int> contas;
    for (; !q.eof(); q.next())
        contas << q.field(0).asInteger();
    return contas;
}

// A report that did not call CampoDeConta has no name field, hence the test.
QString TRelatorioBancario::NomeDaConta() const { return edtNomeConta_ ? edtNomeConta_->text() : QString(); }

void TRelatorioBancario::FecharDataSets()
{
    // With no preview window, or one of another class, the cast gives null and there is nothing to
    // close.
    if (auto *tela = qobject_cast<TVisualizacaoBancaria *>(TelaDeVisualizacao)) {
        tela->Linhas.close();
        tela->Resumo.close();
    }
}

namespace {

// With both dates invalid the text is empty, which callers use to leave the line out.
QString Periodo(const QDate &de, const QDate &ate)
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    if (de.isValid() && ate.isValid())
        return QStringLiteral("Período: De ") + de.toString(f) + QStringLiteral(" a ") + ate.toString(f);
    if (de.isValid())
        return QStringLiteral("Período: A partir de ") + de.toString(f);
    if (ate.isValid())
        return QString::fromUtf8("Período: Até ") + ate.toString(f);
    return {};
}

// Appends a section to a dataset that is already open and does not clear it, so two sections can
// follow one another. Tipo 0 is an entry, 1 the balance of a day, 2 a title or summary row.
void PreencherExtrato(db::Dataset &d, const TSecaoDeExtrato &s, const QString &titulo)
{
    const auto linha = [&d](int tipo, const QString &historico, const QString &valor, const QString &saldo) {
        d.append();
        d.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
        d.fieldByName(QStringLiteral("Historico")).setValue(historico);
        d.fieldByName(QStringLiteral("ValorTexto")).setValue(valor);
        d.fieldByName(QStringLiteral("SaldoTexto")).setValue(saldo);
        d.post();
    };
    if (!titulo.isEmpty())
        linha(2, titulo, {}, {});
    for (const TLinhaDeExtratoBancario &l : s.Linhas) {
        d.append();
        d.fieldByName(QStringLiteral("Tipo")).setValue(0);
        d.fieldByName(QStringLiteral("Datalan")).setValue(Dia(l.Data));
        d.fieldByName(QStringLiteral("Data")).setValue(l.Data.toString(QStringLiteral("dd/MM/yyyy")));
        d.fieldByName(QStringLiteral("Numlan")).setValue(l.Numlan);
        d.fieldByName(QStringLiteral("Coddoc")).setValue(l.Coddoc);
        d.fieldByName(QStringLiteral("Numdoc")).setValue(l.Numdoc);
        d.fieldByName(QStringLiteral("Historico")).setValue(l.Historico);
        d.fieldByName(QStringLiteral("Valor")).setValue(l.Valor);
        d.fieldByName(QStringLiteral("ValorTexto")).setValue(Dinheiro(l.Valor));
        d.fieldByName(QStringLiteral("D_c")).setValue(l.DC);
        d.fieldByName(QStringLiteral("Ticado")).setValue(l.Ticado);
        // Without a means of settlement the field is not set at all.
        if (!l.Forma.isEmpty())
            d.fieldByName(QStringLiteral("Forma")).setValue(l.Forma);
        d.fieldByName(QStringLiteral("Saldo")).setValue(l.Saldo);
        d.fieldByName(QStringLiteral("SaldoTexto")).setValue(Dinheiro(l.Saldo));
        d.post();
        // The balance of the day goes right after its last entry, taken from that line's running
        // balance.
        if (l.UltimaDoDia)
            linha(1, QStringLiteral("Saldo do dia ") + l.Data.toString(QStringLiteral("dd/MM/yyyy")), {}, Dinheiro(l.Saldo));
    }
    // The summary closes each section, so a report with two sections has two summaries.
    linha(2, QStringLiteral("RESUMO"), {}, {});
    linha(2, QStringLiteral("Saldo inicial:"), {}, Dinheiro(s.SaldoInicial));
    linha(2, QStringLiteral("Entradas:"), {}, Dinheiro(s.Entradas));
    linha(2, QString::fromUtf8("Saídas:"), {}, Dinheiro(s.Saidas));
    linha(2, QStringLiteral("Saldo final:"), {}, Dinheiro(s.SaldoFinal));
}

} // namespace

// The statement.

TExtratoBancario::TExtratoBancario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBancario(dono, QStringLiteral("ExtratoBancario"), QString::fromUtf8("Extrato Bancário"), std::move(solicitante))
{
    edtConta = CampoDeConta(0, QStringLiteral("Conta "));
    edtDataInicial = CampoDeData(1, QString::fromUtf8("Início"), QStringLiteral("edtDataInicial"));
    edtDataFinal = CampoDeData(2, QStringLiteral("Fim"), QStringLiteral("edtDataFinal"));
    auto *grupo = new QGroupBox(QString::fromUtf8("Lançamentos"), painel_);
    grupo->setObjectName(QStringLiteral("rgbLancamentos"));
    auto *lg = new QHBoxLayout(grupo);
    rbConciliados = new QRadioButton(QStringLiteral("Conciliados"), grupo);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), grupo);
    lg->addWidget(rbConciliados);
    lg->addWidget(rbTodos);
    rbConciliados->setChecked(true);
    grade_->addWidget(grupo, 3, 0, 1, 3);
    Memoria.addInteger(QStringLiteral("rgbLancamentos.ItemIndex"), [this] { return rbTodos->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 1 ? rbTodos : rbConciliados)->setChecked(true); });
    // Last in the constructor: the fields and their memory entries must exist before the stored
    // values are put back.
    Inicializar();
    RestaurarMemorias();
}

QString TExtratoBancario::DescricaoDasOpcoes()
{
    QString t = QStringLiteral("Conta: ") + edtConta->text().trimmed() + u' ' + NomeDaConta();
    const QString p = Periodo(edtDataInicial->date(), edtDataFinal->date());
    // The period is described only with a valid start date, although Periodo could also write one
    // with an end alone.
    if (!p.isEmpty() && edtDataInicial->date().isValid())
        t += u'\n' + p;
    t += rbConciliados->isChecked() ? QString::fromUtf8("\nSó lançamentos conciliados") : QString::fromUtf8("\nMovimentação completa");
    return t;
}

TVisualizacaoDeRelatorio *TExtratoBancario::CriarTelaDeVisualizacao()
{
    auto *v = new TVisualizacaoBancaria(ui::mainWindow(), QStringLiteral("ExtratoBancarioVisualizacao"));
    v->setWindowTitle(QString::fromUtf8("Extrato bancário - Visualização"));
    MontarModeloDeExtrato(*v);
    return v;
}

void TExtratoBancario::PrepararTelaDeVisualizacao()
{
    // The opening balance is that of the eve of this date, so the statement cannot do without it.
    if (!edtDataInicial->date().isValid())
        throw EErro(QStringLiteral("É preciso definir a data inicial"));
    // Called only for the errors it raises; the number is asked for again when the data is read.
    ContaEscolhida();
}

void TExtratoBancario::AbrirDataSets()
{
    auto *tela = qobject_cast<TVisualizacaoBancaria *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Calculated and confirmed before the dataset is closed, so an error or a refusal leaves the
    // preview's rows as they were.
    const TSecaoDeExtrato s = ExtratoBancarioComHistoricos(ContaEscolhida(), edtDataInicial->date(), edtDataFinal->date(), rbConciliados->isChecked());
    ConfirmarSemRegistros(s.Linhas.empty());
    tela->Relatorio.variables().setValue(QStringLiteral("SaldoIni"), s.SaldoInicial);
    tela->Relatorio.variables().setValue(QStringLiteral("Saldo"), s.SaldoFinal);
    db::Dataset &d = tela->Linhas;
    d.close();
    d.open();
    PreencherExtrato(d, s, {});
    // Back to the first row, since appending left the dataset on the last.
    d.first();
}

// The reconciliation report.

TRelatorioConciliacao::TRelatorioConciliacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBancario(dono, QStringLiteral("RelatorioConciliacao"), QString::fromUtf8("Relatório de conciliação"), std::move(solicitante))
{
    edtConta = CampoDeConta(0, QStringLiteral("Conta "));
    edtDataInicial = CampoDeData(1, QStringLiteral("de:"), QStringLiteral("edtDataInicial"));
    edtDataFinal = CampoDeData(2, QString::fromUtf8("até"), QStringLiteral("edtDataFinal"));
    cbxNaoConciliadosAteDataFinal = new QCheckBox(QString::fromUtf8("Apresentar documentos não conciliados até a data final"), painel_);
    cbxNaoConciliadosAteDataFinal->setObjectName(QStringLiteral("cbxNaoConciliados"));
    grade_->addWidget(cbxNaoConciliadosAteDataFinal, 3, 0, 1, 3);
    Inicializar();
    RestaurarMemorias();
}

QString TRelatorioConciliacao::DescricaoDasOpcoes()
{
    QString t = QStringLiteral("Conta: ") + edtConta->text().trimmed() + u' ' + NomeDaConta();
    const QString p = Periodo(edtDataInicial->date(), edtDataFinal->date());
    if (!p.isEmpty())
        t += u'\n' + p;
    return t;
}

TVisualizacaoDeRelatorio *TRelatorioConciliacao::CriarTelaDeVisualizacao()
{
    auto *v = new TVisualizacaoBancaria(ui::mainWindow(), QStringLiteral("RelatorioConciliacaoVisualizacao"));
    v->setWindowTitle(QString::fromUtf8("Relatroio de Concilicação - Visualização"));
    MontarModeloDeExtrato(*v);
    return v;
}

// Makes the same two checks as the statement: a start date for the opening balance, and an account
// the operator may use.
void TRelatorioConciliacao::PrepararTelaDeVisualizacao()
{
    if (!edtDataInicial->date().isValid())
        throw EErro(QStringLiteral("É preciso definir a data inicial"));
    ContaEscolhida();
}

void TRelatorioConciliacao::AbrirDataSets()
{
    auto *tela = qobject_cast<TVisualizacaoBancaria *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    const QDate de = edtDataInicial->date(), ate = edtDataFinal->date();
    // The unreconciled entries go up to the final date only with the box checked and that date
    // valid; otherwise they stop at the initial date. For 1 to 31 March an unchecked box still
    // brings those of 1 March, as the limit is inclusive.
    const TRelatorioDeConciliacaoCalculado r =
        CalcularRelatorioConciliacao(ContaEscolhida(), de, ate, cbxNaoConciliadosAteDataFinal->isChecked() && ate.isValid() ? ate : de);
    ConfirmarSemRegistros(r.Conciliados.Linhas.empty() && r.NaoConciliados.Linhas.empty());
    tela->Relatorio.variables().setValue(QStringLiteral("SaldoIni"), r.Conciliados.SaldoInicial);
    // "Saldo" is the balance after the pending entries, not the reconciled one; without pending
    // entries the two are equal.
    tela->Relatorio.variables().setValue(QStringLiteral("Saldo"), r.NaoConciliados.SaldoFinal);
    db::Dataset &d = tela->Linhas;
    d.close();
    d.open();
    // A section without lines is left out whole, summary included. Only the second has a title, to
    // set it apart from the first.
    if (!r.Conciliados.Linhas.empty())
        PreencherExtrato(d, r.Conciliados, {});
    if (!r.NaoConciliados.Linhas.empty())
        PreencherExtrato(d, r.NaoConciliados, QString::fromUtf8("Documentos não conciliados"));
    d.first();
}

// The synthetic movement.

TMovimentoBancoPeriodo::TMovimentoBancoPeriodo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBancario(dono, QStringLiteral("MovimentoBancoPeriodo"), QString::fromUtf8("Movimentação bancária sintética"), std::move(solicitante))
{
    edtDataDe = CampoDeData(0, QStringLiteral("De"), QStringLiteral("edtDataDe"));
    edtDataAte = CampoDeData(1, QString::fromUtf8("Até"), QStringLiteral("edtDataAte"));
    auto *grupo = new QGroupBox(QString::fromUtf8("Lançamentos"), painel_);
    grupo->setObjectName(QStringLiteral("rgbLancamentos"));
    auto *lg = new QHBoxLayout(grupo);
    rbConciliados = new QRadioButton(QStringLiteral("Conciliados"), grupo);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), grupo);
    lg->addWidget(rbConciliados);
    lg->addWidget(rbTodos);
    // Here the initial choice is the whole movement, where the statement starts on the reconciled
    // entries.
    rbTodos->setChecked(true);
    grade_->addWidget(grupo, 2, 0, 1, 3);
    Memoria.addInteger(QStringLiteral("rgbLancamentos.ItemIndex"), [this] { return rbTodos->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 1 ? rbTodos : rbConciliados)->setChecked(true); });
    // The false condition gives the filter these columns of CONTA without reading an account.
    FiltroDeContas(QStringLiteral("select codconta, Filial, TIPOCONTA, NUMBANCO, Inativa from CONTA where 1 = 0"));
    Inicializar();
    RestaurarMemorias();
}

QString TMovimentoBancoPeriodo::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período: De ") + edtDataDe->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
           + edtDataAte->date().toString(QStringLiteral("dd/MM/yyyy"))
           + (rbTodos->isChecked() ? QString::fromUtf8(", movimentação completa") : QString::fromUtf8(", só lançamentos conciliados"));
}

TVisualizacaoDeRelatorio *TMovimentoBancoPeriodo::CriarTelaDeVisualizacao()
{
    auto *v = new TVisualizacaoBancaria(ui::mainWindow(), QStringLiteral("MovimentoBancoPeriodoVisualizacao"));
    db::Dataset &d = v->Linhas;
    d.setLocal(true);
    // The order of these fields matters: AbrirDataSets fills them by position, the two texts first
    // and then the six amounts. The amounts are text because they arrive already formatted.
    d.addField(QStringLiteral("Conta"), db::FieldType::String, 12);
    d.addField(QString::fromUtf8("Instituição bancária"), db::FieldType::String, 35);
    for (const char *c : {"Limite conta garantida", "Limite do cheque especial", "Saldo inicial", "Entradas", "Saídas", "Saldo"})
        d.addField(QString::fromUtf8(c), db::FieldType::String, 20);
    v->Relatorio.removeDataset(QStringLiteral("frpCampos"));
    v->Relatorio.addDataset(QStringLiteral("frpCampos"), d);
    v->Relatorio.addDataset(QStringLiteral("Movimento"), d);
    v->Relatorio.clearPages();
    report::Page &p = v->Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, 700, 14));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMestre"), QRectF(0, 60, 700, 13));
    det.setDataset(QStringLiteral("Movimento"));
    const struct {
        const char *nome, *titulo, *campo;
        double x, largura;
    } colunas[] = {
        {"Conta", "Conta", "Conta", 0, 50},
        {"Instituicao", "Instituição bancária", "Instituição bancária", 52, 150},
        {"LimGarantida", "Limite conta garantida", "Limite conta garantida", 204, 80},
        {"LimEspecial", "Limite cheque especial", "Limite do cheque especial", 286, 80},
        {"Saldo", "Saldo inicial", "Saldo inicial", 368, 80},
        {"Entradas", "Entradas", "Entradas", 450, 80},
        {"Saidas", "Saídas", "Saídas", 532, 80},
        {"SaldoFinal", "Saldo", "Saldo", 614, 86},
    };
    // The position stands in for an alignment flag: the amounts start at 204, so whatever lies
    // beyond 200 is aligned to the right.
    for (const auto &c : colunas) {
        Texto(cab, QStringLiteral("cab") + QLatin1String(c.nome), c.x, c.largura, QString::fromUtf8(c.titulo), c.x > 200);
        Texto(det, QStringLiteral("det") + QLatin1String(c.nome), c.x, c.largura,
              QStringLiteral("[Movimento.\"") + QString::fromUtf8(c.campo) + QStringLiteral("\"]"), c.x > 200);
    }
    return v;
}

void TMovimentoBancoPeriodo::AbrirDataSets()
{
    auto *tela = qobject_cast<TVisualizacaoBancaria *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Unlike the statement, no account is chosen here; the filter says which ones enter, or none
    // is applied.
    const TMovimentoSintetico m = CalcularMovimentoSintetico(edtDataDe->date(), edtDataAte->date(), rbConciliados->isChecked(), ContasDoFiltro());
    ConfirmarSemRegistros(m.Contas.empty());
    db::Dataset &d = tela->Linhas;
    d.close();
    d.open();
    const auto linha = [&d](const QString &conta, const QString &nome, double garantida, double especial, double saldo, double e, double s,
                            double f) {
        d.append();
        d.field(0).setValue(conta);
        d.field(1).setValue(nome);
        int i = 2;
        // The same order as the fields declared in CriarTelaDeVisualizacao; a change in one needs
        // the same change in the other.
        for (double v : {garantida, especial, saldo, e, s, f})
            d.field(i++).setValue(Dinheiro(v));
        d.post();
    };
    for (const auto &l : m.Contas)
        linha(QString::number(l.Conta), l.Instituicao, l.LimiteContaGarantida, l.LimiteChequeEspecial, l.SaldoInicial, l.Entradas, l.Saidas,
              l.SaldoFinal);
    // The total is one more row of the dataset, with the account empty. It is written even when
    // there are no accounts and the operator chose to go on.
    linha(QString(), QStringLiteral("Total"), m.LimiteContaGarantida, m.LimiteChequeEspecial, m.SaldoInicial, m.Entradas, m.Saidas, m.SaldoFinal);
    d.first();
}

// The analytic movement.

TRelatorioMovimentoDeCaixa::TRelatorioMovimentoDeCaixa(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBancario(dono, QStringLiteral("RelatorioMovimentoDeCaixa"), QString::fromUtf8("Movimentação bancária analítica"),
                         std::move(solicitante))
{
    edtData = CampoDeData(0, QStringLiteral("Data"), QStringLiteral("edtData"));
    edtConta = CampoDeConta(1, QStringLiteral("Conta"));
    // These four amounts are typed by the operator and do not come from the database; they are
    // only added up and printed.
    edtVales = CampoDeValor(2, QStringLiteral("Vales:"), QStringLiteral("edtVales"));
    edtDinheiro = CampoDeValor(3, QStringLiteral("Dinheiro:"), QStringLiteral("edtDinheiro"));
    edtCheques = CampoDeValor(4, QStringLiteral("Cheques:"), QStringLiteral("edtCheques"));
    edtOutros = CampoDeValor(5, QStringLiteral("Outros:"), QStringLiteral("edtOutros"));
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioMovimentoDeCaixa::CriarTelaDeVisualizacao()
{
    auto *v = new TVisualizacaoBancaria(ui::mainWindow(), QStringLiteral("RelatorioMovimentoDeCaixaVisualizacao"));
    db::Dataset &d = v->Linhas;
    d.setLocal(true);
    // Filled by position in AbrirDataSets, in this order.
    d.addField(QStringLiteral("Historico"), db::FieldType::String, 4000);
    d.addField(QStringLiteral("Documento"), db::FieldType::String, 15);
    d.addField(QStringLiteral("Entrada"), db::FieldType::String, 20);
    d.addField(QStringLiteral("Saida"), db::FieldType::String, 20);
    v->Relatorio.removeDataset(QStringLiteral("frpCampos"));
    v->Relatorio.addDataset(QStringLiteral("frpCampos"), d);
    v->Relatorio.addDataset(QStringLiteral("Movimento"), d);
    v->Relatorio.clearPages();
    report::Page &p = v->Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, 700, 40));
    cab.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, 700, 12), QStringLiteral("Movimento do Caixa"));
    // The names in brackets are report variables that AbrirDataSets sets, so both places must use
    // the same spelling.
    cab.addMemo(QStringLiteral("memConta"), QRectF(0, 13, 700, 12), QStringLiteral("Conta bancária ...........: [ContaBancaria]"));
    cab.addMemo(QStringLiteral("memData"), QRectF(0, 26, 700, 12), QStringLiteral("Data do Movimento......: [Datamov]"));
    report::Band &cabDet = p.addBand(report::BandType::ColumnHeader, QStringLiteral("cabDetalhe"), QRectF(0, 85, 700, 14));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(0, 100, 700, 13));
    det.setDataset(QStringLiteral("Movimento"));
    const struct {
        const char *nome, *titulo, *campo;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Historico", "Histórico", "Historico", 0, 420, false}, {"Documento", "Doc.", "Documento", 425, 85, false},
        {"Entrada", "Entradas", "Entrada", 512, 90, true},      {"Saida", "Saídas", "Saida", 605, 95, true},
    };
    for (const auto &c : colunas) {
        Texto(cabDet, QStringLiteral("cab") + QLatin1String(c.nome), c.x, c.largura, QString::fromUtf8(c.titulo), c.direita);
        Texto(det, QStringLiteral("det") + QLatin1String(c.nome), c.x, c.largura,
              QStringLiteral("[Movimento.\"") + QLatin1String(c.campo) + QStringLiteral("\"]"), c.direita)
            .setStretch(true);
    }
    report::Band &resumo = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 130, 700, 140));
    // The closing box: two columns that end in equal totals. The previous balance is on the
    // entries' side and the current one on the exits' side; an empty text leaves the other side
    // blank.
    const struct {
        const char *rotulo, *entradas, *saidas;
    } caixa[] = {
        {"Somas", "[Entradas]", "[Saidas]"},
        {"Saldo anterior", "[SaldoAnterior]", ""},
        {"Saldo atual", "", "[SaldoAtual]"},
        {"Totais", "[TotalEntradas]", "[TotalSaidas]"},
    };
    double y = 0;
    for (const auto &c : caixa) {
        // The object names come from the label without its blanks: "Saldo anterior" gives
        // "memSaldoanterior", "entSaldoanterior" and "saiSaldoanterior". Changing a label
        // therefore renames its objects.
        resumo.addMemo(QStringLiteral("mem") + QString::fromUtf8(c.rotulo).remove(u' '), QRectF(330, y, 180, 12), QString::fromUtf8(c.rotulo));
        resumo.addMemo(QStringLiteral("ent") + QString::fromUtf8(c.rotulo).remove(u' '), QRectF(512, y, 90, 12), QString::fromUtf8(c.entradas))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        resumo.addMemo(QStringLiteral("sai") + QString::fromUtf8(c.rotulo).remove(u' '), QRectF(605, y, 95, 12), QString::fromUtf8(c.saidas))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        y += 13;
    }
    resumo.addMemo(QStringLiteral("memCaixa"), QRectF(0, 0, 150, 12), QStringLiteral("Caixa"));
    resumo.addMemo(QStringLiteral("memGerente"), QRectF(0, 26, 150, 12), QStringLiteral("Gerente"));
    resumo.addMemo(QStringLiteral("memConciliacao"), QRectF(0, 60, 300, 12), QString::fromUtf8("Conciliação do Saldo"));
    // Starts again below the heading at 60. Five rows of 13 begin at 73 and the last ends at 137,
    // inside the band's height of 140; another row would need a taller band.
    y = 73;
    // The second name of each pair is the variable printed and also the ending of the object
    // names.
    for (const auto &[rotulo, variavel] : {std::pair{"Em vales", "Vales"}, std::pair{"Em dinheiro", "Dinheiro"}, std::pair{"Em cheques", "Cheques"},
                                           std::pair{"Outros", "Outros"}, std::pair{"Total", "TotalContado"}}) {
        resumo.addMemo(QStringLiteral("rot") + QLatin1String(variavel), QRectF(0, y, 120, 12), QString::fromUtf8(rotulo));
        resumo.addMemo(QStringLiteral("val") + QLatin1String(variavel), QRectF(125, y, 120, 12),
                       QStringLiteral("R$ [") + QLatin1String(variavel) + u']');
        y += 13;
    }
    return v;
}

void TRelatorioMovimentoDeCaixa::AbrirDataSets()
{
    auto *tela = qobject_cast<TVisualizacaoBancaria *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // With no account typed the number is 0, and the report goes on with what that gives.
    const TMovimentoAnalitico m = CalcularMovimentoAnalitico(ContaEscolhida(), edtData->date(), LerDinheiro(edtVales), LerDinheiro(edtDinheiro),
                                                             LerDinheiro(edtCheques), LerDinheiro(edtOutros));
    ConfirmarSemRegistros(m.Linhas.empty());
    report::Variables &v = tela->Relatorio.variables();
    v.setValue(QStringLiteral("ContaBancaria"), m.Banco + u' ' + m.Nome + u' ' + m.Conta);
    v.setValue(QStringLiteral("Datamov"), edtData->date().toString(QStringLiteral("dd/MM/yyyy")));
    // The variables are set as formatted text, so the page prints them as they are. Their names
    // are the ones the memos of CriarTelaDeVisualizacao have in brackets.
    for (const auto &[nome, valor] : {std::pair{"Entradas", m.Entradas}, std::pair{"Saidas", m.Saidas}, std::pair{"SaldoAnterior", m.SaldoAnterior},
                                      std::pair{"SaldoAtual", m.SaldoAtual}, std::pair{"TotalEntradas", m.TotalEntradas},
                                      std::pair{"TotalSaidas", m.TotalSaidas}, std::pair{"Vales", m.Vales}, std::pair{"Dinheiro", m.Dinheiro},
                                      std::pair{"Cheques", m.Cheques}, std::pair{"Outros", m.Outros}, std::pair{"TotalContado", m.TotalContado}})
        v.setValue(QLatin1String(nome), Dinheiro(valor));
    db::Dataset &d = tela->Linhas;
    d.close();
    d.open();
    for (const auto &l : m.Linhas) {
        d.append();
        d.field(0).setValue(l.Historico);
        d.field(1).setValue(l.Documento);
        d.field(2).setValue(Dinheiro(l.Entrada));
        d.field(3).setValue(Dinheiro(l.Saida));
        d.post();
    }
    d.first();
}

// The funds bulletin.

TRelatorioBoletimFundosBancarios::TRelatorioBoletimFundosBancarios(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBancario(dono, QStringLiteral("RelatorioBoletimFundosBancarios"), QString::fromUtf8("Boletim de fundos bancários"),
                         std::move(solicitante))
{
    edtData = CampoDeData(0, QStringLiteral("Data do movimento"), QStringLiteral("edtData"));
    cbxSoComMovimento = new QCheckBox(QString::fromUtf8("Resumo só com contas com movimentação"), painel_);
    cbxSoComMovimento->setObjectName(QStringLiteral("cbxSoComMovimento"));
    grade_->addWidget(cbxSoComMovimento, 1, 0, 1, 3);
    Memoria.addBoolean(QStringLiteral("cbxSoComMovimento.Checked"), [this] { return cbxSoComMovimento->isChecked(); },
                       [this](bool v) { cbxSoComMovimento->setChecked(v); });
    // The filter offers one column, the account code under the name "Banco"; no row is read.
    FiltroDeContas(QStringLiteral("select CODCONTA as Banco from CONTA where 1 = 0"));
    Inicializar();
    RestaurarMemorias();
}

QString TRelatorioBoletimFundosBancarios::DescricaoDasOpcoes()
{
    // AbrirDataSets cuts the opening words off this text to get the date alone, so they must be
    // the same in both places.
    return QStringLiteral("Movimento de: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(edtData->date(), QStringLiteral("dddd', 'dd' de 'MMMM' de 'yyyy"));
}

TVisualizacaoDeRelatorio *TRelatorioBoletimFundosBancarios::CriarTelaDeVisualizacao()
{
    auto *v = new TVisualizacaoBancaria(ui::mainWindow(), QStringLiteral("RelatorioBoletimFundosBancariosVisualizacao"));
    v->setWindowTitle(QString::fromUtf8("Boletim de fundos bancários - Visualização"));
    db::Dataset &d = v->Linhas;
    d.setLocal(true);
    // Only the history needs the long size; the other columns hold a document number or a
    // formatted amount.
    for (const char *c : {"Historico", "Documento", "Entrada", "Saida"})
        d.addField(QLatin1String(c), db::FieldType::String, QLatin1String(c) == u"Historico" ? 4000 : 20);
    db::Dataset &r = v->Resumo;
    r.setLocal(true);
    // The summary is filled by position, in this order, and its amounts are text too.
    for (const char *c : {"Banco", "Nome", "Conta", "Saldo", "Entradas", "Saidas", "SaldoAtual"})
        r.addField(QLatin1String(c), db::FieldType::String, 40);
    v->Relatorio.removeDataset(QStringLiteral("frpCampos"));
    v->Relatorio.addDataset(QStringLiteral("frpCampos"), d);
    v->Relatorio.addDataset(QStringLiteral("Movimento"), d);
    v->Relatorio.addDataset(QStringLiteral("frpResumo"), r);
    v->Relatorio.clearPages();
    // Each page reads a dataset of its own: the first the lines of all the accounts in sequence,
    // the second the summary.
    report::Page &p1 = v->Relatorio.addPage();
    report::Band &cab = p1.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, 700, 28));
    cab.addMemo(QStringLiteral("memData"), QRectF(0, 0, 700, 12), QStringLiteral("Movimento de: [Datamov]"));
    report::Band &det = p1.addBand(report::BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(0, 75, 700, 13));
    det.setDataset(QStringLiteral("Movimento"));
    const struct {
        const char *nome, *titulo;
        double x, largura;
        bool direita;
    } colunas[] = {{"Historico", "Histórico", 0, 420, false}, {"Documento", "Doc.", 425, 85, false},
                   {"Entrada", "Entradas", 512, 90, true},    {"Saida", "Saídas", 605, 95, true}};
    for (const auto &c : colunas) {
        // Texto places the memo at the top of the band, where the date already is, so the heading
        // is moved down to 14.
        Texto(cab, QStringLiteral("cab") + QLatin1String(c.nome), c.x, c.largura, QString::fromUtf8(c.titulo), c.direita).setBounds(QRectF(c.x, 14, c.largura, 12));
        Texto(det, QStringLiteral("det") + QLatin1String(c.nome), c.x, c.largura,
              QStringLiteral("[Movimento.\"") + QLatin1String(c.nome) + QStringLiteral("\"]"), c.direita)
            .setStretch(true);
    }
    report::Page &p2 = v->Relatorio.addPage();
    report::Band &cab2 = p2.addBand(report::BandType::PageHeader, QStringLiteral("bndCabResumo"), QRectF(0, 40, 700, 14));
    report::Band &res = p2.addBand(report::BandType::MasterData, QStringLiteral("bndResumo"), QRectF(0, 60, 700, 13));
    res.setDataset(QStringLiteral("frpResumo"));
    const struct {
        const char *nome, *titulo;
        double x, largura;
    } resumo[] = {{"Nome", "Banco", 0, 250},           {"Saldo", "Saldos Anteriores", 255, 110}, {"Entradas", "Entradas", 370, 105},
                  {"Saidas", "Saídas", 480, 105}, {"SaldoAtual", "Saldos Atuais", 590, 110}};
    // Everything but the first column is an amount, hence the alignment by x > 0.
    for (const auto &c : resumo) {
        Texto(cab2, QStringLiteral("cabRes") + QLatin1String(c.nome), c.x, c.largura, QString::fromUtf8(c.titulo), c.x > 0);
        Texto(res, QStringLiteral("res") + QLatin1String(c.nome), c.x, c.largura,
              QStringLiteral("[frpResumo.\"") + QLatin1String(c.nome) + QStringLiteral("\"]"), c.x > 0);
    }
    return v;
}

void TRelatorioBoletimFundosBancarios::AbrirDataSets()
{
    auto *tela = qobject_cast<TVisualizacaoBancaria *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    const TBoletimCalculado b = CalcularBoletimFundosBancarios(edtData->date(), cbxSoComMovimento->isChecked(), ContasDoFiltro());
    // The list has accounts without lines too, so its size says nothing; the question is asked
    // when none of them has a line. An empty list passes the test as well.
    ConfirmarSemRegistros(std::all_of(b.Contas.begin(), b.Contas.end(), [](const TContaDoBoletim &c) { return c.Linhas.empty(); }));
    // The same description the options show, without its opening words, which the page prints
    // itself.
    tela->Relatorio.variables().setValue(QStringLiteral("Datamov"), DescricaoDasOpcoes().mid(QStringLiteral("Movimento de: ").size()));
    db::Dataset &d = tela->Linhas;
    d.close();
    d.open();
    const auto linha = [&d](const QString &h, const QString &doc, const QString &e, const QString &s) {
        d.append();
        d.field(0).setValue(h);
        d.field(1).setValue(doc);
        d.field(2).setValue(e);
        d.field(3).setValue(s);
        d.post();
    };
    // The accounts share one dataset, so heading and subtotal are ordinary rows round the lines.
    // An account without lines still gets both, with a subtotal of zero.
    for (const TContaDoBoletim &c : b.Contas) {
        // The two texts go in a single arg call, so a "%3" inside an account's name would not be
        // taken for a place to fill.
        linha(QString::fromUtf8("Conta bancária ...........: %1 %2 %3").arg(c.Banco).arg(c.Nome, c.Conta), {}, {}, {});
        for (const auto &l : c.Linhas)
            linha(l.Historico, l.Documento, Dinheiro(l.Entrada), Dinheiro(l.Saida));
        linha(QStringLiteral("Subtotal :"), {}, Dinheiro(c.Entradas), Dinheiro(c.Saidas));
    }
    d.first();
    db::Dataset &r = tela->Resumo;
    r.close();
    r.open();
    for (const TResumoDoBoletim &l : b.Resumo) {
        r.append();
        r.field(0).setValue(QString::number(l.Banco));
        // The account 5 named "Banco" with number 123 prints as "5 -> Banco 123", which is why the
        // page shows only this column as identification.
        r.field(1).setValue(QStringLiteral("%1 -> %2 %3").arg(l.Banco).arg(l.Nome, l.Conta));
        r.field(2).setValue(l.Conta);
        r.field(3).setValue(Dinheiro(l.SaldoAnterior));
        r.field(4).setValue(Dinheiro(l.Entradas));
        r.field(5).setValue(Dinheiro(l.Saidas));
        r.field(6).setValue(Dinheiro(l.SaldoAtual));
        r.post();
    }
    r.first();
}

// The openers work alike: they hand the requester over to a new window, whose owner is the main
// window, and pass it to MostrarForm.
void AbrirExtratoBancario(std::unique_ptr<TSolicitante> solicitante) { MostrarForm(new TExtratoBancario(ui::mainWindow(), std::move(solicitante))); }
void AbrirRelatorioConciliacao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioConciliacao(ui::mainWindow(), std::move(solicitante)));
}
void AbrirMovimentoBancoPeriodo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMovimentoBancoPeriodo(ui::mainWindow(), std::move(solicitante)));
}
void AbrirRelatorioMovimentoDeCaixa(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioMovimentoDeCaixa(ui::mainWindow(), std::move(solicitante)));
}
void AbrirRelatorioBoletimFundosBancarios(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioBoletimFundosBancarios(ui::mainWindow(), std::move(solicitante)));
}
