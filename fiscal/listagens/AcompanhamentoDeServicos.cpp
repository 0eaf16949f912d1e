/*
 * Lists service notes, taken (entries) or rendered (exits), with one line per kind of tax, totals
 * per party and a grand total. ConsultaDoAcompanhamento joins one select per kind into a union,
 * CalcularAcompanhamento adds the party, rate and total columns to its rows, and MontarLayout
 * draws bands that refer to those columns by name. The saidas flag picks the side throughout and
 * must agree between query, calculation and layout. TiposDoAcompanhamento and kValores together
 * form the names of the totals, so calculation and layout both follow a change to either list.
 */
#include "fiscal/listagens/AcompanhamentoDeServicos.h"

#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QSpinBox>

#include <cmath>

namespace fiscal {

namespace {

// One kind of the entries: the service notes taken, each with the sum of its items (all, and
// those with ISS) and the payables that withheld its taxes.
const char *const kEntrada =
    "select d.NUMINT as Numint, d.DATAEMI as Dataemi, d.DATENT as Datent, d.NUMDOC as Numdoc, d.SERDOC as Serdoc,\n"
    "  d.FORNECEDOR as Fornecedor, c.NUMCAD as numcad, c.NOMECAD as Nomecad, c.CGCCPF as CGCCPF, d.CODFIS as CODFIS, c.ESTADO as Estado,\n"
    "  d.TOTITENS as TOTITENS, '%TIPO%' as Tipo, %BASE% as Base, %VALOR% as VALOR, 0 as Isentas, %OUTRAS% as Outras\n"
    "from DOCPAG d\n"
    "join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
    "join LOCAL l on l.LOCAL = d.LOCAL\n"
    "join (select e.NUMINT as NUMINT, sum(coalesce(e.VALOR, 0) * coalesce(e.QTDE, 0)) as Total,\n"
    "        sum(case when coalesce(e.ISS, 0) > 0 then coalesce(e.VALOR, 0) * coalesce(e.QTDE, 0) else 0 end) as ComISS\n"
    "      from DOCPAGIT e group by e.NUMINT) it on it.NUMINT = d.NUMINT\n"
    "%JUNCAO%\n"
    "where d.Tipo = 'Nota de Serviço' and l.FILIAL = :FILIAL\n"
    "  and coalesce(d.DATENT, d.DATAEMI) >= :DATAINI and coalesce(d.DATENT, d.DATAEMI) < dateadd(day, 1, :DATAFIM)%CONDICAO%";

// One kind of the exits: the service notes rendered, per document and service.
const char *const kSaida =
    "select d.NUMINT as Numint, d.DATSAI as DatSai, d.DATAEMI as Dataemi, d.NUMDOC as Numdoc, d.SERDOC as Serdoc, d.CLIENTE as numcad,\n"
    "  c.NOMECAD as Nomecad, d.CODFIS as CODFIS, c.ESTADO as Estado, d.TOTITENS as TOTITENS, ct.Contratante as Contratante,\n"
    "  ct.Contrato as Contrato, it.Servico as [Serviço], it.Unitario as [Unitário], it.Qtde as Qtde,\n"
    "  '%TIPO%' as Tipo, %BASE% as Base, %VALOR% as VALOR, 0 as Isentas, %OUTRAS% as Outras\n"
    "from DOCREC d\n"
    "join CADASTRO c on c.NUMCAD = d.CLIENTE\n"
    "join LOCAL l on l.LOCAL = d.LOCAL\n"
    "join (select e.NUMINT as NUMINT, r.IDENT as Servico, sum(coalesce(e.VALOR, 0)) as Unitario, sum(coalesce(e.QTDE, 0)) as Qtde,\n"
    "        sum(coalesce(e.VALOR, 0) * coalesce(e.QTDE, 0)) as Total,\n"
    "        sum(case when coalesce(e.ISS, 0) > 0 then coalesce(e.VALOR, 0) * coalesce(e.QTDE, 0) else 0 end) as ComISS\n"
    "      from DOCRECIT e left join REF r on r.NUMREF = e.NUMREF group by e.NUMINT, r.IDENT) it on it.NUMINT = d.NUMINT\n"
    "left join (select x.VendaDeServico as Documento, max(x.Contratante) as Contratante, max(x.Contrato) as Contrato\n"
    "      from DOCREC x where x.VendaDeServico is not null group by x.VendaDeServico) ct on ct.Documento = d.NUMINT\n"
    "%JUNCAO%\n"
    "where d.Tipo = 'Nota de Serviço' and l.FILIAL = :FILIAL\n"
    "  and d.DATAEMI >= :DATAINI and d.DATAEMI < dateadd(day, 1, :DATAFIM)%CONDICAO%";

// The payables of a kind that withheld a document's tax, by the document they name.
QString Retencao(const char *tipo, const char *coluna, const char *alias, bool obrigatoria)
{
    // Grouping by the document column gives at most one row per document, so the join cannot
    // multiply the note's lines. With obrigatoria it is an inner join and keeps only notes that
    // have such a payable; otherwise it is a left join, and a null alias.Documento tells that
    // there is none. trimmed drops the space left in front when the word left is absent.
    return QStringLiteral("%1 join (select p.%2 as Documento, sum(coalesce(p.VALOR, 0)) as VALOR from DOCPAG p where p.Tipo = '%3'"
                          " group by p.%2) %4 on %4.Documento = d.NUMINT")
        .arg(obrigatoria ? QStringLiteral("") : QStringLiteral("left"), QString::fromUtf8(coluna), QString::fromUtf8(tipo),
             QString::fromUtf8(alias))
        .trimmed();
}

// What differs between the selects of the union. The char pointers are not owned, so the text
// behind them must live until Membro has run; Juncao holds its own copy.
struct TMembro {
    const char *Tipo, *Base, *Valor, *Outras;
    QString Juncao;
    const char *Condicao;
};

// The markers are replaced one after another, so a text put in early is scanned again by the later
// steps. A Base containing %VALOR%, for example, would have it replaced too.
QString Membro(const char *modelo, const TMembro &m)
{
    QString s = QString::fromUtf8(modelo);
    s.replace(QStringLiteral("%TIPO%"), QString::fromUtf8(m.Tipo));
    s.replace(QStringLiteral("%BASE%"), QString::fromUtf8(m.Base));
    s.replace(QStringLiteral("%VALOR%"), QString::fromUtf8(m.Valor));
    s.replace(QStringLiteral("%OUTRAS%"), QString::fromUtf8(m.Outras));
    s.replace(QStringLiteral("%JUNCAO%"), m.Juncao);
    s.replace(QStringLiteral("%CONDICAO%"), QString::fromUtf8(m.Condicao));
    return s;
}

// Each part needs its coalesce: in SQL one null would make the whole sum null, and both the value
// and the test for > 0 would be lost.
const char *const kCRFEntradas = "(coalesce(d.PISRetido, 0) + coalesce(d.COFINSRetida, 0) + coalesce(d.CSLLRetida, 0))";
const char *const kCRFSaidas = "(coalesce(d.PISRetido, 0) + coalesce(d.CSLLRetida, 0) + coalesce(d.COFINSRetida, 0))";

// The condition 1 = 0 returns columns without rows. Each name must also be an output column of
// kEntrada, because the window's constructor turns it into a condition on the derived table s.
const char *const kCamposDasEntradas =
    "select d.NUMINT as Numint, d.DATAEMI as Dataemi, d.DATENT as Datent, d.NUMDOC as Numdoc, d.SERDOC as Serdoc, d.FORNECEDOR as Fornecedor,\n"
    "  c.NUMCAD as numcad, c.NOMECAD as Nomecad, d.CODFIS as CODFIS, c.ESTADO as Estado\n"
    "from DOCPAG d join CADASTRO c on c.NUMCAD = d.FORNECEDOR where 1 = 0";
// The same rule binds these names to kSaida. A filter on Contratante or Contrato tests the values
// kSaida takes from ct, not the columns of d read here.
const char *const kCamposDasSaidas =
    "select d.NUMINT as Numint, d.DATSAI as DatSai, d.DATAEMI as Dataemi, d.NUMDOC as Numdoc, d.SERDOC as Serdoc, d.CLIENTE as numcad,\n"
    "  c.NOMECAD as Nomecad, d.CODFIS as CODFIS, c.ESTADO as Estado, d.Contratante as Contratante, d.Contrato as Contrato\n"
    "from DOCREC d join CADASTRO c on c.NUMCAD = d.CLIENTE where 1 = 0";

constexpr double kLargura = 990;

struct TColuna {
    const char *nome, *cabecalho;
    double x, largura;
    int formato;  // 0 text, 1 money, 2 rate, 3 date
};
// nome is the column read from the Livro lines and also the ending of the object names. Parte and
// Aliq do not come from the query; CalcularAcompanhamento adds them. Each column starts 2 units
// after the previous one ends, so widening one means shifting all those to its right.
const TColuna kColunas[] = {
    {"Numint", "Interno", 0, 40, 0},     {"Dataemi", "Emissão", 42, 46, 3},   {"Numdoc", "Número", 90, 46, 0},
    {"Serdoc", "Série", 138, 24, 0},     {"Parte", "Fornecedor", 164, 232, 0}, {"CODFIS", "CFOP", 398, 28, 0},
    {"Estado", "UF", 428, 16, 0},        {"TOTITENS", "Valor Bruto", 446, 62, 1}, {"Tipo", "Tipo", 510, 40, 0},
    {"Base", "Base", 552, 62, 1},        {"Aliq", "Alíq", 616, 30, 2},        {"VALOR", "Imposto", 648, 62, 1},
    {"Isentas", "Isentas", 712, 58, 1},  {"Outras", "Outros", 772, 62, 1},    {"Datent", "Entrada", 836, 46, 3},
};

const char *const kValores[] = {"Base", "VALOR", "Isentas", "Outras"};

report::Memo &Coluna(report::Band &b, const QString &nome, const TColuna &c, double y, const QString &texto, bool negrito = false)
{
    report::Memo &m = c.formato == 1 ? Valor(b, nome, QRectF(c.x, y, c.largura, 11), texto, 7, negrito)
                                     : Texto(b, nome, QRectF(c.x, y, c.largura, 11), texto, 7, negrito);
    if (c.formato == 2) {
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        m.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("0.00")));
    } else if (c.formato == 3) {
        m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
    }
    return m;
}

// An unknown name does not fail: it yields the first column, so a misspelling shows up as a figure
// printed at the left edge.
const TColuna &ColunaDe(const char *nome)
{
    for (const TColuna &c : kColunas)
        if (qstrcmp(c.nome, nome) == 0)
            return c;
    return kColunas[0];
}

// The totals of a party or of the report: the gross value on the caption's line, then a line a
// kind with its base, tax, exempt and other sums.
void TotaisDoAcompanhamento(report::Band &b, const QString &prefixo, const QString &rotulo, const QString &fonte)
{
    // Without a fonte the figure comes from a report variable, such as [G_CRF_Base]; with one it
    // comes from a dataset column, such as [Livro."P_CRF_Base"].
    auto valor = [&](const QString &campo) {
        return fonte.isEmpty() ? QStringLiteral("[G_%1]").arg(campo) : QStringLiteral("[%1.\"P_%2\"]").arg(fonte, campo);
    };
    Texto(b, prefixo + QStringLiteral("Rotulo"), QRectF(0, 0, 444, 11), rotulo, 7, true);
    Coluna(b, prefixo + QStringLiteral("TOTITENS"), ColunaDe("TOTITENS"), 0, valor(QStringLiteral("TOTITENS")), true);
    double y = 11;
    for (const TTipoDoAcompanhamento &t : TiposDoAcompanhamento()) {
        const QString total = QString::fromUtf8(t.Total);
        Texto(b, prefixo + QStringLiteral("Tipo") + total, QRectF(ColunaDe("Tipo").x, y, 40, 11), total);
        for (const char *v : kValores)
            Coluna(b, prefixo + total + QString::fromUtf8(v), ColunaDe(v), y, valor(total + u'_' + QString::fromUtf8(v)));
        y += 11;
    }
    // The height follows the number of kinds: five lines of 11 below the caption end at 66, and 4
    // more make 70.
    b.setBounds(QRectF(b.bounds().x(), b.bounds().y(), kLargura, y + 4));
}

void MontarLayout(report::Report &r, bool saidas, const QString &titulo)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLargura, 40));
    Texto(cab, QStringLiteral("memTitulo"), QRectF(0, 0, kLargura, 16), titulo, 11, true, Qt::AlignHCenter | Qt::AlignTop);
    Texto(cab, QStringLiteral("memFilial"), QRectF(0, 20, 600, 11), QStringLiteral("Filial : [Empresa.\"Firma\"]"), 8);
    Texto(cab, QStringLiteral("memPeriodo"), QRectF(600, 20, kLargura - 600, 11), QString::fromUtf8("Período : [DATAINI] a [DATAFIM]"), 8, false,
          Qt::AlignRight | Qt::AlignTop);

    report::Band &parte = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndParte"), QRectF(0, 50, kLargura, 16));
    // A group lasts while Parte stays the same on consecutive lines, so it depends on the query
    // sorting by party first.
    parte.setCondition(QStringLiteral("[Livro.\"Parte\"]"));
    for (const TColuna &c : kColunas) {
        // kSaida does not select Datent, so exits leave the column out here and again in the
        // detail loop below.
        if (saidas && qstrcmp(c.nome, "Datent") == 0)
            continue;
        QString cabecalho = QString::fromUtf8(c.cabecalho);
        if (saidas && qstrcmp(c.nome, "Parte") == 0)
            cabecalho = QStringLiteral("Cliente");
        Texto(parte, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, 2, c.largura, 11), cabecalho, 6.5, true,
              (c.formato == 1 || c.formato == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    }
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 70, kLargura, 11));
    linhas.setDataset(QStringLiteral("Livro"));
    for (const TColuna &c : kColunas) {
        if (saidas && qstrcmp(c.nome, "Datent") == 0)
            continue;
        const QString nome = QString::fromUtf8(c.nome);
        Coluna(linhas, QStringLiteral("Det") + nome, c, 0, QStringLiteral("[Livro.\"%1\"]").arg(nome));
    }
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDaParte"), QRectF(0, 90, kLargura, 70));
    // Each line of a party carries the same P_ totals and TotalDaParte, so the footer gets the
    // right figures from whichever of its lines is current.
    TotaisDoAcompanhamento(rodape, QStringLiteral("Par"), QStringLiteral("[Livro.\"TotalDaParte\"]"), QStringLiteral("Livro"));
    report::Band &geral = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 170, kLargura, 70));
    TotaisDoAcompanhamento(geral, QStringLiteral("Ger"), QStringLiteral("Total Geral"), QString());
}

// Null counts as zero, as for the VALOR of ISS entries, which the query leaves null.
double Numero(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

QString TituloDe(bool saidas)
{
    return QString::fromUtf8(saidas ? "Relatório acompanhamento de Saidas" : "Relatório acompanhamento de entradas");
}

}

// The first text must equal the Tipo written by the query, and the second, without a space, goes
// into names such as P_ISSRET_Base. A row whose Tipo is not listed here still prints, but its
// base, tax and other sums enter no total.
const std::vector<TTipoDoAcompanhamento> &TiposDoAcompanhamento()
{
    static const std::vector<TTipoDoAcompanhamento> tipos = {
        {"ISS", "ISS"}, {"ISS Ret", "ISSRET"}, {"CRF", "CRF"}, {"IRRF", "IRRF"}, {"INSS", "INSS"}};
    return tipos;
}

// Both templates end the period with < dateadd(day, 1, :DATAFIM), so notes timed during the last
// day are included. Entries are dated by DATENT, or by DATAEMI where DATENT is null; exits by
// DATAEMI alone. The inner join on the items leaves out notes that have none.
QStringList ConsultaDoAcompanhamento(bool saidas)
{
    std::vector<TMembro> membros;
    if (!saidas) {
        // The two ISS members exclude each other: a note with an ISS payable goes to ISS Ret with
        // its full total, any other to ISS. There, items of 100 with ISS and 40 without give Base
        // 100 and Outras 40. IRRF and INSS lines exist only where a payable does, while CRF has no
        // such join and gives every note a line, with zeros if nothing was withheld.
        membros = {
            {"ISS Ret", "it.Total", "iss.VALOR", "0", Retencao("ISS", "DespesaPag", "iss", true), ""},
            {"ISS", "it.ComISS", "null", "it.Total - it.ComISS", Retencao("ISS", "DespesaPag", "iss", false), " and iss.Documento is null"},
            {"IRRF", "it.Total", "irrf.VALOR", "0", Retencao("IRRF", "DespesaPag", "irrf", true), ""},
            {"INSS", "it.Total", "inss.VALOR", "0", Retencao("INSS", "DespesaPag", "inss", true), ""},
        };
        const QString crf = QString::fromUtf8(kCRFEntradas);
        // Static because TMembro keeps only the pointer, and the loop that reads it runs after
        // this block has ended.
        static const QByteArray base = QStringLiteral("case when %1 > 0 then it.Total else 0 end").arg(crf).toUtf8();
        membros.push_back({"CRF", base.constData(), kCRFEntradas, "0", QString(), ""});
    } else {
        // Each base and outras pair puts the whole total on one side. A total of 500 with an IRRF
        // of 7.50 gives Base 500 and Outras 0; without IRRF it gives 0 and 500.
        static const QByteArray baseIR = QByteArray("case when coalesce(d.IRRF, 0) > 0 then it.Total else 0 end");
        static const QByteArray outrasIR = QByteArray("case when coalesce(d.IRRF, 0) > 0 then 0 else it.Total end");
        static const QByteArray baseINSS = QByteArray("case when coalesce(d.ValorSegSocial, 0) > 0 then it.Total else 0 end");
        static const QByteArray outrasINSS = QByteArray("case when coalesce(d.ValorSegSocial, 0) > 0 then 0 else it.Total end");
        static const QByteArray baseCRF = QStringLiteral("case when %1 > 0 then it.Total else 0 end").arg(QString::fromUtf8(kCRFSaidas)).toUtf8();
        static const QByteArray outrasCRF = QStringLiteral("case when %1 > 0 then 0 else it.Total end").arg(QString::fromUtf8(kCRFSaidas)).toUtf8();
        // Here the ISS roles are the reverse of the entries: a note with an ISS payable is ISS,
        // one without is ISS Ret.
        membros = {
            {"ISS Ret", "it.ComISS", "null", "it.Total - it.ComISS", Retencao("ISS", "DespesaRec", "iss", false), " and iss.Documento is null"},
            {"ISS", "it.Total", "iss.VALOR", "0", Retencao("ISS", "DespesaRec", "iss", true), ""},
            {"IRRF", baseIR.constData(), "coalesce(d.IRRF, 0)", outrasIR.constData(), QString(), ""},
            {"INSS", baseINSS.constData(), "coalesce(d.ValorSegSocial, 0)", outrasINSS.constData(), QString(), ""},
            {"CRF", baseCRF.constData(), kCRFSaidas, outrasCRF.constData(), QString(), ""},
        };
    }
    QStringList partes;
    for (const TMembro &m : membros)
        partes << Membro(saidas ? kSaida : kEntrada, m);
    // Wrapping the union in s gives the operator's filter a single place that applies to every
    // member; inside, it would have to be repeated in each.
    QString sql = QStringLiteral("select * from (\n") + partes.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\n) s /*WHERE*/\n");
    // CalcularAcompanhamento detects a new party or document by comparing neighbouring rows, so
    // the party column and then Numint must lead the sort.
    sql += saidas ? QStringLiteral("order by numcad, Numint, Tipo, [Serviço]") : QStringLiteral("order by Fornecedor, Numint, Tipo");
    return sql.split(u'\n');
}

// Returns one line per input row, in the same order, with the computed columns appended. gerais is
// cleared and refilled; for no rows the result is empty and each grand total is 0.
std::vector<TLinhaDoLivro> CalcularAcompanhamento(const std::vector<TLinhaDoLivro> &linhas, bool saidas, QVariantMap &gerais)
{
    const QString colunaDaParte = saidas ? QStringLiteral("numcad") : QStringLiteral("Fornecedor");
    // TOTITENS must stay first, since the loop adds the gross value to daParte[0].
    QStringList totais{QStringLiteral("TOTITENS")};
    for (const TTipoDoAcompanhamento &t : TiposDoAcompanhamento())
        for (const char *v : kValores)
            totais << QString::fromUtf8(t.Total) + u'_' + QString::fromUtf8(v);
    std::vector<double> geral(size_t(totais.size()), 0.0);
    std::vector<TLinhaDoLivro> saida;
    size_t inicio = 0;
    std::vector<double> daParte(size_t(totais.size()), 0.0);
    // A party's totals are known only after its last line, so this goes back to inicio and appends
    // them to each of its lines. Colunas and Valores are parallel lists and must grow together.
    // The totals then join the grand total and are zeroed for the next party.
    auto fecharParte = [&] {
        for (size_t i = inicio; i < saida.size(); ++i)
            for (qsizetype k = 0; k < totais.size(); ++k) {
                saida[i].Colunas << QStringLiteral("P_") + totais[k];
                saida[i].Valores << daParte[size_t(k)];
            }
        for (size_t k = 0; k < geral.size(); ++k)
            geral[k] += daParte[k];
        daParte.assign(daParte.size(), 0.0);
        inicio = saida.size();
    };
    QVariant parteAnterior, documentoAnterior;
    for (const TLinhaDoLivro &origem : linhas) {
        const QVariant parte = origem.Valor(colunaDaParte);
        if (!saida.empty() && parte != parteAnterior)
            fecharParte();
        // Forgetting the last document makes a new party's first one count, even under the same
        // Numint.
        if (saida.empty() || parte != parteAnterior)
            documentoAnterior = QVariant();
        TLinhaDoLivro l = origem;
        QString nome = origem.Valor(colunaDaParte).toString() + QStringLiteral(" - ") + origem.Valor(QStringLiteral("Nomecad")).toString();
        if (!saidas)
            nome += QStringLiteral(" - ") + origem.Valor(QStringLiteral("CGCCPF")).toString();
        const double base = Numero(origem.Valor(QStringLiteral("Base")));
        // A tax of 7.50 over 500 gives 0.015 * 10000 = 150, then a rate of 1.50.
        const double imposto = Numero(origem.Valor(QStringLiteral("VALOR")));
        // a rate only where there is a tax over a base: a tax without base rates 0, never a division by zero
        const double aliquota = imposto > 0 && base > 0 ? std::round(imposto / base * 10000.0) / 100.0 : 0.0;
        l.Colunas << QStringLiteral("Parte") << QStringLiteral("Aliq") << QStringLiteral("TotalDaParte");
        l.Valores << nome << aliquota << QString::fromUtf8(saidas ? "Total do cliente " : "Total do fornecedor ") + nome;
        // the document's gross value once, however many lines it prints
        const QVariant documento = origem.Valor(QStringLiteral("Numint"));
        // A note of 1000 printed on four lines adds 1000 once.
        if (documento != documentoAnterior)
            daParte[0] += Numero(origem.Valor(QStringLiteral("TOTITENS")));
        documentoAnterior = documento;
        const QString tipo = origem.Valor(QStringLiteral("Tipo")).toString();
        for (const TTipoDoAcompanhamento &t : TiposDoAcompanhamento())
            if (tipo == QString::fromUtf8(t.Tipo))
                for (const char *v : kValores) {
                    // The name is always found, because totais was built from these same two
                    // lists; a -1 here would index outside daParte.
                    const qsizetype k = totais.indexOf(QString::fromUtf8(t.Total) + u'_' + QString::fromUtf8(v));
                    daParte[size_t(k)] += Numero(origem.Valor(QString::fromUtf8(v)));
                }
        parteAnterior = parte;
        saida.push_back(std::move(l));
    }
    // No change of party follows the last one, so it is closed here.
    if (!saida.empty())
        fecharParte();
    gerais.clear();
    for (qsizetype k = 0; k < totais.size(); ++k)
        gerais.insert(QStringLiteral("G_") + totais[k], geral[size_t(k)]);
    return saida;
}

TRelatorioAcompanhamentoVisualizacao::TRelatorioAcompanhamentoVisualizacao(QWidget *dono, bool saidas)
    : TLivroFiscalVisualizacao(dono,
                               saidas ? QStringLiteral("RelatorioAcompanhamentoSaidasVisualizacao")
                                      : QStringLiteral("RelatorioAcompanhamentoEntradasVisualizacao"),
                               TituloDe(saidas), ConsultaDoAcompanhamento(saidas)),
      saidas_(saidas)
{
    MontarLayout(Relatorio, saidas, TituloDe(saidas));
}

void TRelatorioAcompanhamentoVisualizacao::Calcular()
{
    // The page header prints [Empresa."Firma"], so this dataset has to be open as well.
    if (!Empresa.isActive())
        Empresa.open();
    QVariantMap gerais;
    Linhas = CalcularAcompanhamento(LinhasDaConsulta(), saidas_, gerais);
    // The grand totals go in as variables because the summary band reads them as [G_...], outside
    // any dataset.
    for (auto i = gerais.cbegin(); i != gerais.cend(); ++i)
        Relatorio.variables().setValue(i.key(), i.value());
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), Linhas));
}

TRelatorioAcompanhamento::TRelatorioAcompanhamento(QWidget *dono, bool saidas, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, saidas ? QStringLiteral("RelatorioAcompanhamentoSaidas") : QStringLiteral("RelatorioAcompanhamentoEntradas"),
                   TituloDe(saidas), QString::fromUtf8(saidas ? kCamposDasSaidas : kCamposDasEntradas), std::move(solicitante)),
      saidas_(saidas)
{
    EsconderPaginaInicial(*this);
    // the filter lands at the derived table's marker, on its columns
    LigacaoDoFiltro = QStringLiteral("WHERE");
    Inicializar();
    // Outside the derived table the aliases d and c are not visible, so each condition must name a
    // column of s. The loop stops at the shorter of the two lists.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioAcompanhamento::CriarTelaDeVisualizacao()
{
    return new TRelatorioAcompanhamentoVisualizacao(ui::mainWindow(), saidas_);
}

// The labels are found through their buddy, so the caption goes with its field. The field is only
// hidden, and the inherited pointer stays valid.
void EsconderPaginaInicial(TLivroFiscal &janela)
{
    janela.edtPagIni->hide();
    for (QLabel *l : janela.pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == janela.edtPagIni)
            l->hide();
}

void AbrirRelatorioAcompanhamentoEntradas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioAcompanhamentoEntradas(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioAcompanhamentoSaidas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioAcompanhamentoSaidas(ui::mainWindow(), std::move(solicitante)));
}

}
