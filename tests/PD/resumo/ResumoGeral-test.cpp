// The general movement summary: the kinds' and tax bases' condition, one line per product in its
// own or auxiliary unit with the opening stock asked of the database, the period whole to its last
// day, a branch's own places only; and the window's checks, run and text export.
#include "PD/resumo/RelResumoMovGeral.h"
#include "PD/resumo/ResumoGeral.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>

namespace {

using pd::TVarianteDoResumo;

// Tests the text of the SQL condition alone, with no database. The letters come out in a fixed
// order whatever the order given: "RDTASE" becomes S, E, A, T, D, R.
TEST(ResumoGeral, CondicaoDosTiposEDasBases)
{
    // The first three fields are the ticked kinds, the ticked tax bases and the company's own
    // base; the last is the condition they must give.
    struct Caso {
        const char *tipos, *bases, *empresa, *esperado;
    };
    // 'U' joins the list when the company's base is among those ticked. With "C" ticked it appears
    // for a company of base C and not for one of base R; with "IRC" and base R it follows the 'R'.
    // With no base ticked, the condition on the base is left out.
    const Caso casos[] = {
        {"ES", "", "C", "m.tipmov in ('S','E')"},
        {"RDTASE", "", "C", "m.tipmov in ('S','E','A','T','D','R')"},
        // the company's base brings the products that take it
        {"E", "C", "C", "m.tipmov in ('E') and m.[Base Fiscal] in ('C','U')"},
        {"E", "C", "R", "m.tipmov in ('E') and m.[Base Fiscal] in ('C')"},
        {"E", "IRC", "R", "m.tipmov in ('E') and m.[Base Fiscal] in ('C','R','U','I')"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(pd::CondicaoDoResumo(QString::fromLatin1(c.tipos), QString::fromLatin1(c.bases), QString::fromLatin1(c.empresa)).toStdString(),
                  c.esperado);
    // Fixes the sizes of the lists, so a kind, base or order added later fails here until these
    // tests are looked at again.
    ASSERT_EQ(pd::TiposDeMovimento().size(), 6u);
    ASSERT_EQ(pd::BasesFiscais().size(), 3u);
    EXPECT_EQ(pd::OrdensDoResumo().size(), 5u);
}

// Place 2 lies in branch 01 but belongs to a third party, and place 3 is the only one of branch
// 02. Product 3 has a stock row and no movement, so it must not show up in any result.
class ResumoGeralNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Stops here when the base fixture skipped or failed, since the inserts need its
        // connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dates sit on the edges of January: entry 100 falls before it and makes the opening
        // stock, sale 201 is in the last minute of the 31st and sale 202 at the very start of
        // February. The third party's entry 102 is 100 units, so its presence shows at once in a
        // sum.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('2', 'Terceiro', '01', 'S'), ('3', 'Loja', '02', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef, UNIAUX, FATUNIAUX) values (1, 'A1', 'Parafuso', 'UN', 'G', '01', NULL, 0), "
                 "(2, 'B2', 'Tinta', 'LT', 'G', '02', 'CX', 12), (3, 'C3', 'Arruela', 'UN', 'G', '01', NULL, 0)",
                 "insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('1', 3, '', 9)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                 "(100, 'Entrada', 'E', '1', '2025-12-20', '2025-12-20 10:00:00.000', 'P'), "
                 "(101, 'Entrada', 'E', '1', '2026-01-10', '2026-01-10 10:00:00.000', 'P'), "
                 "(102, 'Entrada', 'E', '2', '2026-01-05', '2026-01-05 10:00:00.000', 'P'), "
                 "(103, 'Entrada', 'E', '3', '2026-01-20', '2026-01-20 10:00:00.000', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (100, 1, 5, 5, 0), (100, 2, 2, 5, 0), (101, 1, 10, 5, 0), "
                 "(101, 2, 3, 5, 0), (102, 1, 100, 1, 0), (103, 1, 4, 6, 0)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
                 "(201, 'Venda', 'S', '1', '2026-01-31', '2026-01-31 23:59:00.000', 'P'), (202, 'Venda', 'S', '1', '2026-02-01', '2026-02-01 00:00:00.000', 'P')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 3, 20), (201, 2, 1, 20), (202, 1, 2, 20)",
                 "update PEMPRESA set BaseFiscal = 'C'",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Closes the previews a test left open before the base fixture takes its own things down.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // Summarises January's entries and sales and returns the lines without the heading, the totals
    // last. The variant decides how lugar is read: as a branch, as a place, or left empty for the
    // general summary.
    QString resumo(TVarianteDoResumo v, const char *lugar, bool aux, const char *bases = "")
    {
        pd::TOpcoesDoResumo o;
        o.Inicio = QDate(2026, 1, 1);
        o.Fim = QDate(2026, 1, 31);
        o.Tipos = QStringLiteral("ES");
        o.Bases = QString::fromLatin1(bases);
        o.UnidadeAuxiliar = aux;
        o.Lugar = QString::fromLatin1(lugar);
        QStringList linhas = pd::TextoDoResumo(pd::LerResumo(ModuloDados->Empresa, v, o, {}, 0));
        linhas.removeFirst();
        return linhas.join(u'\n');
    }
};

// Product 1 opens with 5, receives 10 + 100 + 4 = 114 and loses 3, which leaves 116. In the
// auxiliary unit product 2 goes from 2, 3, 1, 4 to 24, 36, 12, 48 with its factor of 12, while
// product 1, with no auxiliary unit and a factor of 0, keeps its own figures.
TEST_F(ResumoGeralNoBanco, UmaLinhaPorProdutoComOInicialDoBanco)
{
    // the exit of the 31st at 23:59 counts, the one of the 1st does not; a product with stock and
    // no movement in the period does not appear
    EXPECT_EQ(resumo(TVarianteDoResumo::Geral, "", false).toStdString(),
              "1 | A1 | Parafuso |  | 01 | UN | 5 | 114 | 3 | 116\n"
              "2 | B2 | Tinta |  | 02 | LT | 2 | 3 | 1 | 4\n"
              "Totais: | 7 | 117 | 4 | 120");
    // the auxiliary unit multiplies every quantity, the opening one too
    EXPECT_EQ(resumo(TVarianteDoResumo::Geral, "", true).toStdString(),
              "1 | A1 | Parafuso |  | 01 | UN | 5 | 114 | 3 | 116\n"
              "2 | B2 | Tinta |  | 02 | CX | 24 | 36 | 12 | 48\n"
              "Totais: | 29 | 150 | 15 | 164");
    // a branch counts its own places: the third party's entry stays out
    EXPECT_EQ(resumo(TVarianteDoResumo::PorFilial, "01", false).toStdString(),
              "1 | A1 | Parafuso |  | 01 | UN | 5 | 10 | 3 | 12\n"
              "2 | B2 | Tinta |  | 02 | LT | 2 | 3 | 1 | 4\n"
              "Totais: | 7 | 13 | 4 | 16");
    // Only entry 103 touches place 3, with 4 units of product 1. Product 2 has no movement there
    // and gets no line, not even one of zeros.
    EXPECT_EQ(resumo(TVarianteDoResumo::PorLocal, "3", false).toStdString(),
              "1 | A1 | Parafuso |  | 01 | UN | 0 | 4 | 0 | 4\nTotais: | 0 | 4 | 0 | 4");
}

TEST_F(ResumoGeralNoBanco, BaseFiscalDaEmpresa)
{
    // "Consumo" with the company's base 'C' takes the products that take the company's base
    EXPECT_EQ(resumo(TVarianteDoResumo::Geral, "", false, "C").count(u'\n'), 2);
    // The base is read again at the next run. The condition goes from 'C','U' to 'C' alone, which
    // matches neither product, and the totals line still comes out, with zeros.
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set BaseFiscal = 'R'"));
    EXPECT_EQ(resumo(TVarianteDoResumo::Geral, "", false, "C").toStdString(), "Totais: | 0 | 0 | 0 | 0");
}

// Follows the window from its refusals to a printed report: no kind ticked, no base ticked, a
// valid run, a second preparation, the text export and at last a run by place without a place.
TEST_F(ResumoGeralNoBanco, AJanelaConfereEImprime)
{
    RegistrarRelatorios();
    pd::TResumoMovGeral janela(nullptr, TVarianteDoResumo::Geral);
    janela.edtDataini->setDate(QDate(2026, 1, 1));
    janela.edtDatafin->setDate(QDate(2026, 1, 31));
    // Set here so that the exported text does not depend on how the window opens.
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
        c->setChecked(true);
    // Clearing these two is enough to leave no kind ticked, as the first message below confirms.
    for (const char *nome : {"chbEntradas", "chbSaidas"})
        janela.Marcas.at(QString::fromLatin1(nome))->setChecked(false);
    // Tries a run and returns the text of its refusal. A run that goes through gives "(sem
    // mensagem)" and its preview is deleted at once; exceptions of other types are left to fail
    // the test.
    const auto mensagem = [&]() -> std::string {
        try {
            std::unique_ptr<TVisualizacaoDeRelatorio> t(janela.Visualizar());
            return "(sem mensagem)";
        } catch (const EErro &e) {
            return e.what();
        }
    };
    EXPECT_EQ(mensagem(), "Você deve definir pelo menos um tipo de movimento a mostrar");
    janela.Marcas.at(QStringLiteral("chbEntradas"))->setChecked(true);
    janela.Marcas.at(QStringLiteral("chbSaidas"))->setChecked(true);
    EXPECT_FALSE(janela.gbxBaseFiscal->isEnabled());
    janela.chbBaseFiscal->setChecked(true);
    EXPECT_TRUE(janela.gbxBaseFiscal->isEnabled());
    EXPECT_EQ(mensagem(), "Você deve definir pelo menos um tipo de base fiscal a filtrar");
    // With the filter off, the empty choice of bases no longer stops the run.
    janela.chbBaseFiscal->setChecked(false);
    janela.ckbUnidadeauxiliar->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
    // Heading, two products and totals; index 2 is therefore product 2, in boxes.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(2).toStdString(), "2 | B2 | Tinta |  | 02 | CX | 24 | 36 | 12 | 48");
    // Preparing the same preview again must give the same lines, with nothing added twice to the
    // lines or the totals.
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
    // Encoding and line ends are fixed and page breaks left out, because the export is compared
    // byte by byte with a stored file.
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    const QByteArray bytes = report::TextExporter(opcoes).toBytes(tela->Preparado());
    // The path starts at the source directory given by the environment. If the variable is not
    // set, the open fails and the assertion prints the path tried.
    QFile golden(QStringLiteral("%1/tests/PD/golden/ResumoGeral.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());

    // by place without a place
    pd::TResumoMovGeral porLocal(nullptr, TVarianteDoResumo::PorLocal);
    // Cleared explicitly, so that a place filled in when the window opens cannot satisfy the
    // check.
    porLocal.edtLugar->clear();
    try {
        std::unique_ptr<TVisualizacaoDeRelatorio> t(porLocal.Visualizar());
        ADD_FAILURE() << "a run without place";
    } catch (const EErro &e) {
        EXPECT_STREQ(e.what(), "Você deve definir a Local.");
    }
}

}
