// The apuração lines and the terms' books as tables: the summaries' figures from the period's
// values, and the sheets a term counts.
#include "fiscal/livros/TabelasDosLivros.h"

#include <gtest/gtest.h>

namespace {

// Finds a line of the summary by its code and gives its sum, the first match winning. A code that
// is not there gives the text "ausente", so that a failure message can show it.
QVariant Soma(const std::vector<fiscal::TLinhaDaApuracao> &linhas, const char *codigo)
{
    for (const fiscal::TLinhaDaApuracao &l : linhas)
        if (l.Codigo == QLatin1String(codigo))
            return l.Soma;
    return QStringLiteral("ausente");
}

// Checks the table of lines, then the balances for a debit, a credit and an even period, and last
// the detail line of a transferred credit.
TEST(ApuracaoDoICMS, QuatorzeLinhasESaldos)
{
    ASSERT_EQ(fiscal::LinhasDaApuracaoDoICMS().size(), 14u);
    EXPECT_EQ(QString::fromUtf8(fiscal::LinhasDaApuracaoDoICMS()[13].Texto),
              QString::fromUtf8("014 - Saldo credor ( crédito menos débito ) - a transportar para o período seguinte"));
    struct Caso {
        double debitos, creditos, anterior, deducoes, l011, l013, l014;
    };
    for (const Caso &c : {Caso{1000, 400, 100, 50, 500, 450, 0}, Caso{300, 400, 100, 0, 0, 0, 200}, Caso{500, 500, 0, 0, 0, 0, 0}}) {
        fiscal::TDadosDaApuracaoDoICMS d;
        d.Debitos = c.debitos;
        d.Creditos = c.creditos;
        d.SaldoCredorAnterior = c.anterior;
        d.Deducoes[0].Valor = c.deducoes;
        const auto linhas = fiscal::ApurarICMS(d);
        // The debits are added to the message because they differ in each case and so tell which
        // one failed.
        EXPECT_DOUBLE_EQ(Soma(linhas, "011").toDouble(), c.l011) << c.debitos;
        EXPECT_DOUBLE_EQ(Soma(linhas, "013").toDouble(), c.l013) << c.debitos;
        EXPECT_DOUBLE_EQ(Soma(linhas, "014").toDouble(), c.l014) << c.debitos;
        EXPECT_DOUBLE_EQ(Soma(linhas, "010").toDouble(), c.creditos + c.anterior);
    }
    // the transfer of credit moves to a third detail of line 006
    fiscal::TDadosDaApuracaoDoICMS d;
    d.Creditos = 100;
    d.Transferencia = 30;
    d.DescricaoDaTransferencia = QStringLiteral("Transferência");
    const auto linhas = fiscal::ApurarICMS(d);
    EXPECT_DOUBLE_EQ(Soma(linhas, "006").toDouble(), 30);
    EXPECT_DOUBLE_EQ(Soma(linhas, "005").toDouble(), 100);
    // The detail is found by its text, as its amount stands in Auxiliar while Soma holds the
    // line's sum. The check after it must be fatal, since the iterator is dereferenced next.
    const auto detalhe = std::find_if(linhas.begin(), linhas.end(), [](const auto &l) { return l.Texto == u"Transferência"; });
    ASSERT_NE(detalhe, linhas.end());
    EXPECT_DOUBLE_EQ(detalhe->Auxiliar.toDouble(), 30);
}

// Follows one set of values through the summary: 100 + 35 + 15 = 150 of credits in 006, and 300 -
// 150 = 150 due in 016, with nothing left for 017.
TEST(ApuracaoDoIPI, DezesseteLinhasEExportacoes)
{
    ASSERT_EQ(fiscal::LinhasDaApuracaoDoIPI().size(), 17u);
    fiscal::TDadosDaApuracaoDoIPI d;
    d.Creditos = 100;
    d.CreditosExterior = 40;
    d.CreditosSaidasExterior = 10;
    d.ReducaoExterior = 5;
    d.Debitos = 300;
    const auto linhas = fiscal::ApurarIPI(d);
    // a reduction of external entries lowers 002 and raises 003; the subtotal stays
    EXPECT_DOUBLE_EQ(Soma(linhas, "002").toDouble(), 35);
    EXPECT_DOUBLE_EQ(Soma(linhas, "003").toDouble(), 15);
    EXPECT_DOUBLE_EQ(Soma(linhas, "006").toDouble(), 150);
    EXPECT_DOUBLE_EQ(Soma(linhas, "016").toDouble(), 150);
    EXPECT_DOUBLE_EQ(Soma(linhas, "017").toDouble(), 0);
}

// Checks the list of books by position and the wording of both terms, including the count of
// sheets written in figures and in words.
TEST(TermosDosLivros, OitoLivrosEAsFolhasContadas)
{
    ASSERT_EQ(fiscal::LivrosDosTermos().size(), 8u);
    EXPECT_STREQ(fiscal::LivrosDosTermos()[5].Livro, "REGISTRO DE INVENTÁRIO");
    EXPECT_STREQ(fiscal::LivrosDosTermos()[5].Modelo, "MODELO P7");
    EXPECT_STREQ(fiscal::LivrosDosTermos()[0].Modelo, "MODELO P1/A");
    // The arguments are the first and the last sheet, both counted: 101 - 2 + 1 = 100.
    const QString abertura = fiscal::TextoDoTermoDeAbertura(2, 101);
    EXPECT_TRUE(abertura.startsWith(QString::fromUtf8("Contém este livro 100 ( cem"))) << abertura.toStdString();
    EXPECT_TRUE(abertura.contains(QString::fromUtf8("do n° 2 ao n° 101"))) << abertura.toStdString();
    // The book's number comes first, then the same two sheets and the period, whose dates print as
    // day/month/year.
    const QString encerramento = fiscal::TextoDoTermoDeEncerramento(3, 2, 101, QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_TRUE(encerramento.contains(QString::fromUtf8("de número 3 , constituido por formulários, com 100 ( cem"))) << encerramento.toStdString();
    EXPECT_TRUE(encerramento.contains(QStringLiteral("01/01/2026 a 31/12/2026")));
}


// Builds a line from parallel lists: value i belongs to column i, so both must keep the same
// length and order.
fiscal::TLinhaDoLivro Linha(const QStringList &colunas, const QVariantList &valores)
{
    return {colunas, valores};
}

// Model P1: a document and CFOP with two ICMS aliquots and one IPI value prints two lines, the
// document's columns and value on the first only; the totals fall by column, kind and code.
TEST(ModeloP1, LinhasLadoALadoETotais)
{
    EXPECT_EQ(fiscal::TotaisDoModeloP1().size(), 9u);
    // The order of this list matters beyond the names: the test uses a name's position here to
    // find its sum in SomasGerais.
    EXPECT_EQ(fiscal::VariaveisDoModeloP1(),
              (QStringList{"TOTCONTABIL", "TOTBASEICM", "TOTICMS", "TOTISENTASICM", "TOTOUTRASICM", "TOTBASEST", "TOTICMST", "TOTBASEDIF", "TOTICMSDIF",
                           "TOTBASEIPI", "TOTIPI", "TOTISENTASIPI", "TOTOUTRASIPI"}));
    // One marker is enough here, where the other model's statement has eight.
    EXPECT_EQ(fiscal::ConsultaDoModeloP1().count(QStringLiteral("/*WHERE*/")), 1);
    const QStringList doc{"Tabela", "Chave", "NUMINT", "CFOP", QString::fromUtf8("Número"), QString::fromUtf8("Valor Contábil"), "Observacao"};
    const QStringList val{"Tabela", "Chave", "CFOP", "Coluna", "Tipo", "Codigo", "AliqICMS", "Base", "Imposto"};
    const std::vector<fiscal::TLinhaDoLivro> documentos{Linha(doc, {"DOCPAG", 1, 1, "1102", 10, 500.0, "7"}),
                                                        Linha(doc, {"DOCPAG", 2, 2, "2102", 11, 80.0, ""})};
    // Tabela, Chave and CFOP tie each value to its document. The last row is of kind ST but goes
    // in the ICMS column, so it shows that a value's place on the line and the total it feeds are
    // decided separately.
    const std::vector<fiscal::TLinhaDoLivro> valores{
        Linha(val, {"DOCPAG", 1, "1102", "ICMS", "ICMS", "1", 12.0, 300.0, 36.0}),
        Linha(val, {"DOCPAG", 1, "1102", "ICMS", "ICMS", "1", 18.0, 100.0, 18.0}),
        Linha(val, {"DOCPAG", 1, "1102", "IPI", "IPI", "1", 0, 400.0, 20.0}),
        Linha(val, {"DOCPAG", 2, "2102", "ICMS", "ST", "4", 18.0, 80.0, 5.0}),
    };
    const fiscal::TLivroCalculado livro = fiscal::CalcularModeloP1(documentos, valores, 30);
    // Document 1 needs two lines for its two ICMS aliquots, and its single IPI value sits beside
    // the first. Document 2 needs one.
    ASSERT_EQ(livro.Linhas.size(), 3u);
    // Collects one column over all lines as text, so a blank cell shows as an empty text.
    const auto coluna = [&](const char *c) {
        QStringList v;
        for (const fiscal::TLinhaDoLivro &l : livro.Linhas)
            v << l.Valor(QString::fromUtf8(c)).toString();
        return v;
    };
    EXPECT_EQ(coluna("Número"), (QStringList{"10", "", "11"}));
    // The second line stays blank because it repeats both the document and the CFOP of the line
    // above.
    EXPECT_EQ(coluna("CFOP"), (QStringList{"1.102", "", "2.102"}));
    EXPECT_EQ(coluna("AliqICMS"), (QStringList{"12", "18", "18"}));
    EXPECT_EQ(coluna("BaseIPI"), (QStringList{"400", "", ""}));
    const QStringList variaveis = fiscal::VariaveisDoModeloP1();
    // Finds a grand total by its variable's name. The name must be in the list, since indexOf
    // gives -1 for an unknown one.
    const auto total = [&](const char *v) { return livro.SomasGerais[size_t(variaveis.indexOf(QString::fromUtf8(v)))]; };
    // 500 + 80 = 580, each document counted once although the first takes two lines.
    EXPECT_DOUBLE_EQ(total("TOTCONTABIL"), 580);
    // 300 + 100 = 400. The base of 80 from document 2 is of kind ST and goes to TOTBASEST instead,
    // just as its 5 of tax goes to TOTICMST and not into the 36 + 18 = 54 below.
    EXPECT_DOUBLE_EQ(total("TOTBASEICM"), 400);
    EXPECT_DOUBLE_EQ(total("TOTICMS"), 54);
    EXPECT_DOUBLE_EQ(total("TOTIPI"), 20);
    EXPECT_DOUBLE_EQ(total("TOTBASEST"), 80);
    EXPECT_DOUBLE_EQ(total("TOTICMST"), 5);
    EXPECT_DOUBLE_EQ(total("TOTBASEDIF"), 0);
}

TEST(LivrosPorProduto, QuatroMembrosDasEntradasEUmDasSaidas)
{
    // The lines are joined with line breaks because the statement contains "--" comments, which
    // run to the end of their line.
    const QString entradas = fiscal::ConsultaDasEntradasPorProduto().join(u'\n');
    // The members are recognised by the comments inside the SQL, so rewording one of those
    // comments breaks this test.
    for (const char *membro : {"-- Entradas para estoque, serviços e contas a pagar", "-- Transferências e devoluções", "-- Substituição Tributária",
                               "-- Diferencial de Alíquota"})
        EXPECT_TRUE(entradas.contains(QString::fromUtf8(membro))) << membro;
    // The marker is in lower case here and the count is case-sensitive. It appears once for all
    // four members, so one filter covers them together.
    EXPECT_EQ(entradas.count(QStringLiteral("/*where*/")), 1);
    // No union means that the exits come from a single select.
    EXPECT_EQ(fiscal::ConsultaDasSaidasPorProduto().join(u'\n').count(QStringLiteral("union all")), 0);
    EXPECT_EQ(fiscal::TotaisPorProduto(), (QStringList{"Valor", "Base", "ICM", "Isentas", "Outras"}));
}

}
