/*
 * Builds report layouts on blank pages and looks the resulting bands and objects up by name to
 * check their text, position and size. One group of tests covers the column listing (headings,
 * detail row, totals and record counter), the other the title block with its date line and page
 * number. Both drive a TMontadorDeLayout made from a page, a font and four measures, then call
 * GerarLayout or MontarTitulo on the same page. Expected text widths are measured with the same
 * font instead of being written as constants, so they follow whatever metrics the machine gives.
 */
#include "Repositorio/reports/LayoutGerado.h"

#include "platform/report/Band.h"
#include "platform/report/MeasuringCanvas.h"
#include "platform/report/Page.h"

#include <gtest/gtest.h>

namespace {

using Tipo = TColunaDoLayout::Tipo;

// The heading is set to the field name, so a column "Nome" yields a heading object cabNome whose
// text is also "Nome". A column takes part in the totals only if somar is passed as true.
TColunaDoLayout coluna(const char *campo, Tipo tipo, int tamanho = 0, const char *mascara = "", bool somar = false)
{
    TColunaDoLayout c;
    c.Campo = QString::fromLatin1(campo);
    c.Rotulo = c.Campo;
    c.TipoDoCampo = tipo;
    c.Tamanho = tamanho;
    c.Mascara = QString::fromLatin1(mascara);
    c.Somar = somar;
    return c;
}

QFont fonte()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8);
    return f;
}

// Finds a generated object by name. The cast is unchecked, so the name must belong to a Memo, not
// to a line shape. The reference points into the page and must not outlive it.
const report::Memo &memo(const report::Page &p, const QString &nome)
{
    auto *o = p.findObject(nome);
    EXPECT_TRUE(o) << nome.toStdString();
    // A missing name records a failure and yields this blank memo, so the remaining checks still
    // run instead of dereferencing null. It is static because a reference to it leaves the
    // function.
    static report::Memo vazio;
    return o ? static_cast<const report::Memo &>(*o) : vazio;
}

TEST(LayoutGerado, ColunasComLargurasMedidasTotaisEContador)
{
    report::Page pagina;
    // Zero for the third and fourth arguments, character width and line height, means both are
    // measured from an "X" in the given font. The useful width is the page less 36 on each side,
    // hence the 72 below.
    TMontadorDeLayout m(pagina, fonte(), 0, 0, 3, 5);
    const report::MeasuringCanvas canvas(fonte());
    EXPECT_EQ(m.LarguraUtil, int(pagina.size().width() - 72));
    EXPECT_EQ(m.AlturaDaLinha, int(canvas.textHeight(QStringLiteral("X"))));
    EXPECT_EQ(m.LarguraDoCaractere, int(canvas.textWidth(QStringLiteral("X"))));
    EXPECT_EQ(m.MargemEsquerda, 36);
    EXPECT_EQ(m.TopoDaBanda, 36);

    const QList<TColunaDoLayout> colunas{coluna("Nome", Tipo::Texto, 10),
                                         coluna("Valor", Tipo::Numero, 0, "#,##0.00", true),
                                         coluna("Qtd", Tipo::Inteiro)};
    m.GerarLayout(pagina, colunas, colunas);

    const int h = m.AlturaDaLinha;
    // Each type is measured by a sample: ten letters for a text of size 10, a number with
    // thousands and decimals for the masked column, six digits for the integer. The 5 matches the
    // last constructor argument, and int() cuts the fraction after it is added.
    const int wNome = int(canvas.textWidth(QStringLiteral("AAAAAAAAAA")) + 5);
    const int wValor = int(canvas.textWidth(QStringLiteral("999.999.999,00")) + 5);
    const int wQtd = int(canvas.textWidth(QStringLiteral("999999")) + 5);
    EXPECT_EQ(memo(pagina, QStringLiteral("cabNome")).bounds(), QRectF(36, 36, wNome, h));
    EXPECT_EQ(memo(pagina, QStringLiteral("cabValor")).bounds(), QRectF(36 + wNome + 4, 36, wValor, h));
    // Columns follow one another with a gap of 4, so the third starts after two widths and two
    // gaps.
    EXPECT_EQ(memo(pagina, QStringLiteral("cabQtd")).bounds(), QRectF(36 + wNome + 4 + wValor + 4, 36, wQtd, h));
    EXPECT_EQ(memo(pagina, QStringLiteral("cabNome")).text(), QStringLiteral("Nome"));
    EXPECT_EQ(memo(pagina, QStringLiteral("cabNome")).font(), fonte());

    const report::Band *cab = pagina.findBand(QStringLiteral("bndCabecalho"));
    ASSERT_TRUE(cab);
    EXPECT_EQ(cab->type(), report::BandType::MasterHeader);
    EXPECT_TRUE(cab->repeatOnEveryPage());
    // The band covers the heading row and the 2-high line under it. With h = 12 it runs from 36 to
    // 50, and the detail band starts 4 lower, at 54.
    EXPECT_EQ(cab->bounds(), QRectF(36, 36, m.LarguraUtil, h + 2));
    EXPECT_EQ(pagina.findObject(QStringLiteral("shpLinha1"))->bounds(), QRectF(36, 36 + h, m.LarguraUtil, 2));

    const int topoDet = 36 + h + 4 + 2;
    const report::Band *det = pagina.findBand(QStringLiteral("bndDetalhe"));
    ASSERT_TRUE(det);
    EXPECT_EQ(det->dataset(), QStringLiteral("frpCampos"));
    EXPECT_EQ(det->bounds(), QRectF(36, topoDet, m.LarguraUtil, h));
    EXPECT_EQ(memo(pagina, QStringLiteral("detNome")).text(), QStringLiteral("[Campos.\"Nome\"]"));
    // The mask's decimal point becomes a comma while its thousands comma stays: "#,##0.00" turns
    // into "#,##0,00" behind the #N prefix.
    EXPECT_EQ(memo(pagina, QStringLiteral("detValor")).text(), QStringLiteral("[Campos.\"Valor\" #N#,##0,00]"));
    // Numbers and their headings stand to the right, texts to the left.
    for (const char *nome : {"cabValor", "detValor"}) {
        // Masking keeps only the horizontal bits, so a vertical alignment flag cannot upset the
        // comparison.
        EXPECT_EQ(memo(pagina, QString::fromLatin1(nome)).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << nome;
    }
    for (const char *nome : {"cabNome", "detNome"}) {
        EXPECT_EQ(memo(pagina, QString::fromLatin1(nome)).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << nome;
    }
    EXPECT_EQ(memo(pagina, QStringLiteral("detValor")).left(), 36 + wNome + 4);
    EXPECT_EQ(memo(pagina, QStringLiteral("detNome")).top(), topoDet);

    const int topoSoma = topoDet + h + 4;
    EXPECT_EQ(pagina.findObject(QStringLiteral("shpLinha2"))->top(), topoSoma);
    EXPECT_EQ(memo(pagina, QStringLiteral("sumValor")).text(), QStringLiteral("[SUM([Campos.\"Valor\"]) #N#,##0,00]"));
    EXPECT_EQ(memo(pagina, QStringLiteral("sumValor")).bounds(), QRectF(36 + wNome + 4, topoSoma + 2, wValor, h));
    // Only the column marked for summing gets a total, and that total stays under its own column
    // rather than moving to the left margin.
    EXPECT_FALSE(pagina.findObject(QStringLiteral("sumNome")));
    EXPECT_FALSE(pagina.findObject(QStringLiteral("sumQtd")));
    const int topoContador = topoSoma + 2 + h;
    EXPECT_EQ(pagina.findObject(QStringLiteral("shpLinha3"))->top(), topoContador);
    const report::Memo &rotulo = memo(pagina, QStringLiteral("lblContador"));
    EXPECT_EQ(rotulo.text(), QStringLiteral("Total de registros = "));
    const int wRotulo = int(canvas.textWidth(rotulo.text()));
    EXPECT_EQ(rotulo.bounds(), QRectF(36, topoContador + 2, wRotulo, h));
    EXPECT_EQ(memo(pagina, QStringLiteral("Contador")).text(), QStringLiteral("[Count(bndDetalhe)]"));
    EXPECT_EQ(memo(pagina, QStringLiteral("Contador")).bounds(),
              QRectF(36 + wRotulo, topoContador + 2, m.LarguraDoCaractere * 10 + 12, h));
    const report::Band *soma = pagina.findBand(QStringLiteral("bndSomatorio"));
    ASSERT_TRUE(soma);
    EXPECT_EQ(soma->type(), report::BandType::MasterFooter);
    // Two line-and-row pairs, the totals and the counter. With h = 12 the band starts at 70, the
    // sums at 72, the second line at 84 and the counter at 86, for a height of 28.
    EXPECT_EQ(soma->bounds(), QRectF(36, topoSoma, m.LarguraUtil, 2 + h + 2 + h));
}

TEST(LayoutGerado, ColunaQueNaoCabeQuebraALinhaDaBandaEOsTotaisAcompanham)
{
    report::Page pagina;
    TMontadorDeLayout m(pagina, fonte(), 6, 12, 0, 0);
    // Two text columns that fill the row: the third no longer fits on it.
    QList<TColunaDoLayout> colunas;
    for (const char *c : {"A", "B", "C"})
        colunas << coluna(c, Tipo::Numero, 0, "", true);
    colunas[0].TipoDoCampo = colunas[1].TipoDoCampo = Tipo::Texto;
    colunas[0].Somar = colunas[1].Somar = false;
    colunas[0].Tamanho = colunas[1].Tamanho = 42;
    m.GerarLayout(pagina, colunas, colunas);
    const report::Memo &a = memo(pagina, QStringLiteral("detA"));
    const report::Memo &b = memo(pagina, QStringLiteral("detB"));
    const report::Memo &c = memo(pagina, QStringLiteral("detC"));
    // These two check the premise first: A and B fit on the row with one gap, and C with a second
    // gap does not. They are fatal because the positions below mean nothing if the font's metrics
    // break that premise.
    ASSERT_LE(36 + 2 * a.width() + 4, m.LarguraUtil);
    ASSERT_GT(36 + 2 * a.width() + 8 + c.width(), m.LarguraUtil);
    EXPECT_EQ(a.top(), b.top());
    EXPECT_EQ(c.top(), a.top() + 12);
    EXPECT_EQ(c.left(), 36);
    // Two rows of 12.
    EXPECT_EQ(pagina.findBand(QStringLiteral("bndDetalhe"))->height(), 24);
    EXPECT_EQ(memo(pagina, QStringLiteral("sumC")).left(), 36);
    // The total keeps the row its column has in the detail band. C is on the second row, so its
    // sum sits 12 below the first totals row, even though A and B have no sums there.
    EXPECT_EQ(memo(pagina, QStringLiteral("sumC")).top(), pagina.findObject(QStringLiteral("shpLinha2"))->top() + 2 + 12);

    // A memo column is a hundred characters wide.
    EXPECT_EQ(m.CalcularLarguraDaColuna(coluna("M", Tipo::Memo)), 600);
}

TEST(LayoutGerado, SemColunasSoLinhasEContador)
{
    report::Page pagina;
    TMontadorDeLayout m(pagina, fonte(), 0, 0, 0, 0);
    m.GerarLayout(pagina, {}, {});
    QStringList nomes;
    for (const auto &o : pagina.objects())
        nomes << o->name();
    // With nothing to sum, shpLinha2 is left out along with the totals row. The three bands are
    // still made, and the counter depends on the detail band, whose rows it counts.
    EXPECT_EQ(nomes, (QStringList{"shpLinha1", "shpLinha3", "lblContador", "Contador"}));
    EXPECT_EQ(pagina.bandCount(), 3);
}

TEST(TituloDoRelatorio, LinhasConformeOsElementos)
{
    // A null data skips the check of the date line; banda tells whether a title band is expected.
    struct Caso {
        const char *nome;
        TElementosDoTitulo e;
        QStringList objetos;
        const char *data;
        bool banda;
    };
    TElementosDoTitulo todos;
    todos.Empresa = QStringLiteral("Empresa Exemplo");
    todos.Identificacao = QStringLiteral("QVR-x");
    todos.Titulo = QStringLiteral("Vendas\nPor mês");
    todos.Data = QStringLiteral("01/02/2026");
    todos.Hora = QStringLiteral("10:20:30");
    // Options are split at line breaks: two entries, the second with two lines, give titOpcao1 to
    // titOpcao3. The title's own break does not split it; it stays one object.
    todos.Opcoes = {QStringLiteral("Ordem natural"), QStringLiteral("Nome: A\nCidade: B")};
    TElementosDoTitulo nada = todos;
    nada.SemEmpresa = nada.SemIdentificacao = nada.SemData = nada.SemHora = nada.SemOpcoes = true;
    nada.Titulo.clear();
    TElementosDoTitulo noCabecalho = nada;
    noCabecalho.PaginaNoCabecalho = true;
    TElementosDoTitulo soData = nada;
    soData.SemData = false;
    soData.SemPagina = true;
    TElementosDoTitulo soHora = nada;
    soHora.SemHora = false;
    soHora.SemPagina = true;
    const Caso casos[] = {
        {"todos", todos,
         {"titEmpresa", "titIdentificacao", "titTitulo", "titDataDeEmissao", "titOpcao1", "titOpcao2", "titOpcao3",
          "ctdPagina"},
         "Emitido em: 01/02/2026 10:20:30", true},
        {"nada, página no rodapé", nada, {}, nullptr, false},
        {"nada, página no cabeçalho", noCabecalho, {"ctdPagina"}, nullptr, true},
        {"só a data", soData, {"titDataDeEmissao"}, "Emitido em: 01/02/2026 ", true},
        {"só a hora", soHora, {"titDataDeEmissao"}, "Emitido às: 10:20:30", true},
    };
    for (const Caso &c : casos) {
        // A new page for each case, because a page that already has a title refuses another.
        report::Page pagina;
        TMontadorDeLayout m(pagina, fonte(), 0, 10, 3, 0);
        EXPECT_TRUE(m.MontarTitulo(pagina, c.e));
        QStringList nomes;
        for (const auto &o : pagina.objects())
            nomes << o->name();
        EXPECT_EQ(nomes, c.objetos) << c.nome;
        if (c.data) {
            // The date brings its own trailing space, so the hour can follow directly; with the
            // hour alone the wording changes to "Emitido às: ". That accent is why the text is
            // read as UTF-8.
            EXPECT_EQ(memo(pagina, QStringLiteral("titDataDeEmissao")).text(), QString::fromUtf8(c.data)) << c.nome;
        }
        const report::Band *b = pagina.findBand(QStringLiteral("bndTitulo"));
        EXPECT_EQ(bool(b), c.banda) << c.nome;
        // The footer band is expected only when the page number is wanted, is not placed in the
        // heading, and a title band exists. With nothing to show, neither band is made, yet
        // MontarTitulo still returns true.
        EXPECT_EQ(bool(pagina.findBand(QStringLiteral("bndPeDePagina"))), !c.e.SemPagina && !c.e.PaginaNoCabecalho && c.banda)
            << c.nome;
    }
}

TEST(TituloDoRelatorio, GeometriaDasLinhasEDaBanda)
{
    report::Page pagina;
    TMontadorDeLayout m(pagina, fonte(), 0, 10, 3, 0);
    TElementosDoTitulo e;
    e.Empresa = QStringLiteral("Empresa");
    e.Identificacao = QStringLiteral("QVR");
    e.Titulo = QStringLiteral("Linha 1\nLinha 2");
    e.SemData = e.SemHora = e.SemOpcoes = true;
    ASSERT_TRUE(m.MontarTitulo(pagina, e));
    // Each line was inserted at the cursor and pushed down by the next ones as they came.
    const double empresa = pagina.findObject(QStringLiteral("titEmpresa"))->top();
    const double identificacao = pagina.findObject(QStringLiteral("titIdentificacao"))->top();
    const report::ReportObject *titulo = pagina.findObject(QStringLiteral("titTitulo"));
    EXPECT_EQ(identificacao - empresa, 10);
    EXPECT_EQ(titulo->top() - identificacao, 13);
    // Two title lines of 10 each in a single object.
    EXPECT_EQ(titulo->height(), 20);
    EXPECT_EQ(pagina.findObject(QStringLiteral("titEmpresa"))->width(), m.LarguraUtil);
    const report::ReportObject *pg = pagina.findObject(QStringLiteral("ctdPagina"));
    EXPECT_EQ(pg->left() + pg->width(), 36 + m.LarguraDaBanda);
    const report::Band *b = pagina.findBand(QStringLiteral("bndTitulo"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->type(), report::BandType::ReportTitle);
    // The height adds 10 for the company, 13 for the identification with its gap of 3, 23 for the
    // two-line title with its gap, and a closing 3: 49 in all. The page number adds nothing, being
    // in the footer.
    EXPECT_EQ(b->bounds(), QRectF(36, 36, m.LarguraDaBanda, 10 + 13 + 23 + 3));
    const report::Band *rodape = pagina.findBand(QStringLiteral("bndPeDePagina"));
    ASSERT_TRUE(rodape);
    EXPECT_EQ(rodape->type(), report::BandType::PageFooter);
    // A second title on a page that has one is not built.
    EXPECT_FALSE(m.MontarTitulo(pagina, e));
}

}
