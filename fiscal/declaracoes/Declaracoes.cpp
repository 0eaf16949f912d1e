/*
 * Shared support for the declaration reports: an options form that can add controls or hide page
 * numbering, helpers that turn a dataset into rows in memory and total them, text formatting, and
 * a generic section printer. MontarSecao draws a section's page and PublicarSecao supplies its
 * rows, both from the same TSecao. They are tied by names: the bands read the section's dataset,
 * with G_ columns for group totals and T_ columns for the grand total. Totals are worked out
 * before printing and stored in the rows, so the bands merely display them.
 */
#include "fiscal/declaracoes/Declaracoes.h"

#include "platform/db/Field.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>

namespace fiscal {

TRelatorioDeDeclaracao::TRelatorioDeDeclaracao(QWidget *dono, const QString &nome, const QString &titulo, const QString &campos,
                                               std::unique_ptr<TSolicitante> solicitante, bool comPeriodo, bool comFolhas)
    : TLivroFiscal(dono, nome, titulo, campos, std::move(solicitante), comPeriodo)
{
    if (comFolhas)
        return;
    // no sheets to number: the frame's box and its caption stay out of sight
    edtPagIni->hide();
    // The caption is found through its buddy link to the page box; without that link it would stay
    // visible alone.
    for (QLabel *l : pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == edtPagIni)
            l->hide();
}

// Places the caption and the control on consecutive rows of the first column, moving the row
// counter once for each. An empty caption uses no row. If the page's layout is not a grid, the
// counter still moves but nothing is placed.
void TRelatorioDeDeclaracao::AdicionarNaPagina(const QString &rotulo, QWidget *controle)
{
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    if (!rotulo.isEmpty()) {
        auto *r = new QLabel(rotulo, pgnOpcoes);
        r->setBuddy(controle);
        if (grade)
            grade->addWidget(r, ProximaLinha(), 0);
        AvancarLinha(1);
    }
    if (grade)
        grade->addWidget(controle, ProximaLinha(), 0);
    AvancarLinha(1);
}

// Reads the whole dataset into memory, opening it if needed, and leaves it open and past its last
// record.
std::vector<TLinhaDoLivro> LinhasDoConjunto(db::Dataset &q)
{
    std::vector<TLinhaDoLivro> linhas;
    if (!q.isActive())
        q.open();
    QStringList colunas;
    for (int i = 0; i < q.fieldCount(); ++i)
        colunas << q.field(i).fieldName();
    // Rewinding first makes the result complete even when the dataset was already partly read.
    for (q.first(); !q.eof(); q.next()) {
        TLinhaDoLivro l;
        l.Colunas = colunas;
        for (int i = 0; i < q.fieldCount(); ++i)
            l.Valores << q.field(i).value();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Sets one column in all rows, overwriting it where it exists and appending it elsewhere. The
// position is looked up per row because rows need not share the same columns. Names and values
// grow together, which keeps their positions aligned.
void AcrescentarColuna(std::vector<TLinhaDoLivro> &linhas, const QString &coluna, const std::function<QVariant(size_t)> &valor)
{
    for (size_t i = 0; i < linhas.size(); ++i) {
        // Computed before the row changes, so the function may still read the old value of the
        // same column.
        const QVariant v = valor(i);
        const qsizetype k = linhas[i].Colunas.indexOf(coluna);
        if (k >= 0) {
            linhas[i].Valores[k] = v;
        } else {
            linhas[i].Colunas << coluna;
            linhas[i].Valores << v;
        }
    }
}

// Null counts as zero, and so does text that is not a number, so a sum never stops on a missing
// value.
double Numero(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// Totals each run of adjacent rows with equal keys and writes the total into every row of the run.
// Amounts 10.10 and 5.25 under A, then 3 under B, give 15.35, 15.35 and 3. Rows must already be
// ordered by the key: A, B, A would produce three separate totals.
void SomarPorGrupo(std::vector<TLinhaDoLivro> &linhas, const std::function<QString(const TLinhaDoLivro &)> &chave, const QString &coluna,
                   const QString &soma)
{
    std::vector<double> somas(linhas.size());
    size_t inicio = 0;
    while (inicio < linhas.size()) {
        // The key comes from the first row of the run, so the inner loop takes at least that row
        // and the outer loop always advances.
        const QString k = chave(linhas[inicio]);
        size_t fim = inicio;
        double total = 0;
        while (fim < linhas.size() && chave(linhas[fim]) == k)
            total += Numero(linhas[fim++].Valor(coluna));
        // cents, so a footer's sum is the sum of what its lines print
        total = std::round(total * 100) / 100;
        for (size_t i = inicio; i < fim; ++i)
            somas[i] = total;
        inicio = fim;
    }
    AcrescentarColuna(linhas, soma, [&somas](size_t i) { return somas[i]; });
}

// Cuts by position and expects 14 characters without punctuation: 12345678000195 becomes
// 12.345.678/0001-95. Blank input returns empty instead of bare separators.
QString MascaraDeCNPJ(const QString &t)
{
    if (t.trimmed().isEmpty())
        return {};
    return t.mid(0, 2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-' + t.mid(12, 2);
}

// Joins the first eight digits of cgc, whatever its punctuation, with a six-character
// establishment part: 12.345.678/0001-95 and 000276 give 12.345.678/0002-76. The establishment
// part is not stripped, so it must arrive unpunctuated.
QString CNPJPontuadoDaFilial(const QString &cgc, const QString &estab)
{
    QString digitos;
    for (QChar c : cgc)
        if (c.isDigit())
            digitos += c;
    digitos = digitos.left(8);
    return digitos.mid(0, 2) + u'.' + digitos.mid(2, 3) + u'.' + digitos.mid(5, 3) + u'/' + estab.mid(0, 4) + u'-' + estab.mid(4, 2);
}

// Uses its own month names, so the text does not depend on the system language; a date in March
// 2024 gives "Março de 2024". The validity test also protects the array index.
QString MesPorExtenso(const QDate &data)
{
    static const char *const meses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (!data.isValid())
        return {};
    return QString::fromUtf8(meses[data.month() - 1]) + QStringLiteral(" de ") + QString::number(data.year());
}

}

#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"

namespace fiscal {

// Names and values are matched by position, so both lists need the same length and order.
TLinhaDoLivro Linha(const QStringList &colunas, const QVariantList &valores)
{
    TLinhaDoLivro l;
    l.Colunas = colunas;
    l.Valores = valores;
    return l;
}

void MontarSecao(report::Report &r, const TSecao &s, bool paisagem, const QString &cabecalho)
{
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, paisagem ? report::Orientation::Landscape : report::Orientation::Portrait);
    const double largura = paisagem ? 1040 : 718;
    // Allows 11 units per heading line plus 2: a heading with five line breaks has six lines and
    // takes 68, which pushes the title and captions down by that much.
    const double topo = cabecalho.isEmpty() ? 0 : 11.0 * (cabecalho.count(u'\n') + 1) + 2;
    report::Band &cab = p.addBand(report::BandType::PageHeader, s.Nome + QStringLiteral("_Cabecalho"), QRectF(0, 0, largura, topo + 50));
    if (!cabecalho.isEmpty())
        Texto(cab, s.Nome + QStringLiteral("_Firma"), QRectF(0, 0, largura, topo - 2), cabecalho, 8);
    Texto(cab, s.Nome + QStringLiteral("_Titulo"), QRectF(0, topo, largura, 16), s.Titulo, 11, true, Qt::AlignHCenter | Qt::AlignTop);
    double x = 0;
    for (const TColunaDaSecao &c : s.Colunas) {
        // a caption's "[1]" is printed, not evaluated
        QString rotulo = QString::fromUtf8(c.Cabecalho);
        if (rotulo.contains(u'['))
            rotulo = QStringLiteral("['%1']").arg(rotulo);
        Texto(cab, s.Nome + QStringLiteral("_Cab_") + QString::fromUtf8(c.Campo), QRectF(x, topo + 20, c.Largura - 2, 28), rotulo, 6, true,
              (c.Valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        x += c.Largura;
    }
    double y = topo + 60;
    if (!s.Grupo.isEmpty()) {
        report::Band &g = p.addBand(report::BandType::GroupHeader, s.Nome + QStringLiteral("_CabGrupo"), QRectF(0, y, largura, 13));
        // A new group starts whenever this value changes from one row to the next, matching the
        // adjacent runs that SomarPorGrupo totals.
        g.setCondition(QStringLiteral("[%1.\"%2\"]").arg(s.Nome, s.Grupo));
        Texto(g, s.Nome + QStringLiteral("_Grupo"), QRectF(0, 1, largura, 11), QStringLiteral("[%1.\"%2\"]").arg(s.Nome, s.Grupo), 8, true);
        y += 16;
    }
    report::Band &linhas = p.addBand(report::BandType::MasterData, s.Nome + QStringLiteral("_Linhas"), QRectF(0, y, largura, 11));
    linhas.setDataset(s.Nome);
    y += 14;
    // Draws one cell per column, with the prefix choosing the field: none for the row's own value,
    // G_ or T_ for a total. Text columns are left out of the footers, but their width still
    // counts, so totals line up under their figures.
    const auto valores = [&](report::Band &b, const QString &prefixo, double alto, bool negrito) {
        double xv = 0;
        for (const TColunaDaSecao &c : s.Colunas) {
            const QString campo = QString::fromUtf8(c.Campo);
            const QString nome = s.Nome + u'_' + prefixo + campo;
            const QRectF caixa(xv, alto, c.Largura - 2, 11);
            if (c.Valor)
                Valor(b, nome, caixa, QStringLiteral("[%1.\"%2%3\"]").arg(s.Nome, prefixo, campo), 7, negrito);
            else if (prefixo.isEmpty())
                Texto(b, nome, caixa, QStringLiteral("[%1.\"%2\"]").arg(s.Nome, campo), 7);
            xv += c.Largura;
        }
    };
    valores(linhas, QString(), 0, false);
    if (!s.Grupo.isEmpty()) {
        report::Band &rg = p.addBand(report::BandType::GroupFooter, s.Nome + QStringLiteral("_RodGrupo"), QRectF(0, y, largura, 14));
        Texto(rg, s.Nome + QStringLiteral("_RotuloGrupo"), QRectF(0, 1, 100, 11), s.RotuloDoGrupo, 7, true);
        valores(rg, QStringLiteral("G_"), 1, true);
        y += 16;
    }
    report::Band &total = p.addBand(report::BandType::MasterFooter, s.Nome + QStringLiteral("_Total"), QRectF(0, y, largura, 14));
    // The label occupies the first 100 units, so a section should begin with a text column at
    // least that wide to keep the label clear of the totals.
    Texto(total, s.Nome + QStringLiteral("_RotuloTotal"), QRectF(0, 1, 100, 11), s.RotuloDoTotal, 7, true);
    valores(total, QStringLiteral("T_"), 1, true);
}

// Adds the total columns that MontarSecao's footers refer to, then hands the rows to the report.
// For a grouped section the caller must deliver the rows ordered by group.
void PublicarSecao(report::Report &r, const TSecao &s, std::vector<TLinhaDoLivro> linhas)
{
    for (const TColunaDaSecao &c : s.Colunas) {
        if (!c.Valor)
            continue;
        const QString campo = QString::fromUtf8(c.Campo);
        if (!s.Grupo.isEmpty())
            SomarPorGrupo(linhas, [&s](const TLinhaDoLivro &l) { return l.Valor(s.Grupo).toString(); }, campo, QStringLiteral("G_") + campo);
        // A constant key makes all rows one run, which turns the group sum into the grand total.
        SomarPorGrupo(linhas, [](const TLinhaDoLivro &) { return QString(); }, campo, QStringLiteral("T_") + campo);
    }
    // The previous run's dataset has the same name and must go first, so that the bands find the
    // new rows.
    r.removeDataset(s.Nome);
    r.addDataset(std::make_unique<TLinhasDoLivro>(s.Nome, std::move(linhas)));
}

}
