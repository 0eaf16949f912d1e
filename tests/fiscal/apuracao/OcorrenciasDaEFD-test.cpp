// The occurrences the tax file's run lists: each kind's heading once, before its first line,
// in the order the run meets them.
#include "fiscal/ocorrencias/OcorrenciasDaEFD.h"

#include "Repositorio/forms/evolucao/EvolucaoComLista.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The closing line of both headings, 125 characters long; the lists are compared whole, so its
// length counts.
const QString kSeparador = QString(125, u'=');

// Five lines, the first of three spaces and not empty. The accents and the wording must match the
// run's output exactly.
QStringList CabecalhoNCM()
{
    return {QStringLiteral("   "), QStringLiteral("Erros de NCM:"), QStringLiteral("Empresas Industriais são obrigadas a preencher o NCM."),
            QStringLiteral("Para corrigir estes erros Preencha o NCM para cada produto listado em Tabela / Produto / Edição na guia Tributos."),
            kSeparador};
}

// Also five lines: the neighbouring literals without a comma between them join into one string.
QStringList CabecalhoCST()
{
    return {QStringLiteral("   "), QStringLiteral("Erros de CST de PIS e COFINS:"),
            QStringLiteral("Para corrigir estes erros Preencha o CST do PIS e da COFINS para cada produto listado em Tabela / Produto / "
                           "Edição na guia PIS/COFINS."),
            QStringLiteral("Preencha também o CST do PIS para os produtos na edição de cada nota fiscal, no gride de produtos no campo "
                           "Dados Tributários."),
            kSeparador};
}

}

TEST(OcorrenciasDaEFD, CabecalhosUmaVezNaOrdemDaGeracao)
{
    QStringList linhas;
    // The callback writes into linhas by reference, so the list is declared first and outlives the
    // object.
    fiscal::TOcorrenciasDaEFD o([&linhas](const QString &l) { linhas << l; });
    EXPECT_FALSE(o.HaOcorrencias());
    // The arguments are the company's activity, the NCM and the product. An NCM of spaces counts
    // as missing, just like the empty one of product 12; product 11 has its code and adds nothing.
    o.VerificarNCM(QStringLiteral("0"), QStringLiteral("   "), QStringLiteral("10"));
    o.VerificarNCM(QStringLiteral("0"), QStringLiteral("84713012"), QStringLiteral("11"));
    o.VerificarNCM(QStringLiteral("0"), QString(), QStringLiteral("12"));
    // PIS comes before COFINS, then product and note. Both are missing here, so this one call
    // gives two lines; the next gives one for COFINS and the last none.
    o.VerificarCSTPISCOFINS(QString(), QStringLiteral(" "), QStringLiteral("10"), QStringLiteral("501"));
    o.VerificarCSTPISCOFINS(QStringLiteral("01"), QString(), QStringLiteral("12"), QStringLiteral("502"));
    o.VerificarCSTPISCOFINS(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("13"), QStringLiteral("503"));
    QStringList esperado = CabecalhoNCM();
    esperado << QStringLiteral("NCM do produto 10 não está preenchido.") << QStringLiteral("NCM do produto 12 não está preenchido.");
    esperado << CabecalhoCST();
    esperado << QStringLiteral("CST do PIS do produto 10 da nota 501 não está preenchido.")
             << QStringLiteral("CST da COFINS do produto 10 da nota 501 não está preenchido.")
             << QStringLiteral("CST da COFINS do produto 12 da nota 502 não está preenchido.");
    // 15 lines in all: 5 of heading and 2 of NCM, then 5 of heading and 3 of CST. A heading
    // repeated for the second product would break the equality.
    EXPECT_EQ(linhas, esperado);
    EXPECT_TRUE(o.ErrosNCMListados());
    EXPECT_TRUE(o.ErrosCSTListados());
    EXPECT_TRUE(o.HaOcorrencias());
}

TEST(OcorrenciasDaEFD, SoAEmpresaIndustrialDeveONCM)
{
    QStringList linhas;
    fiscal::TOcorrenciasDaEFD o([&linhas](const QString &l) { linhas << l; });
    // Activity "0" is the one that made a missing NCM an occurrence in the test above. A blank
    // activity is not taken for it, so none of these three calls lists anything.
    for (const char *atividade : {"1", "", " "})
        o.VerificarNCM(QString::fromLatin1(atividade), QString(), QStringLiteral("10"));
    // Both codes are filled in, so the CST check stays silent as well.
    o.VerificarCSTPISCOFINS(QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(o.HaOcorrencias()) << "the run then writes without asking";
    EXPECT_FALSE(o.ErrosNCMListados());
}

// In the run's progress window the first line takes the place of "Nenhuma ocorrência encontrada".
TEST(OcorrenciasDaEFD, NaListaDaEvolucao)
{
    TEvolucaoComLista evolucao;
    // The window opens with one item already in its list, the placeholder that must be gone at the
    // end.
    ASSERT_EQ(evolucao.lstOcorrencias->topLevelItemCount(), 1);
    // Built on the window instead of a callback; the lines go to its list.
    fiscal::TOcorrenciasDaEFD o(evolucao);
    o.VerificarCSTPISCOFINS(QString(), QStringLiteral("01"), QStringLiteral("7"), QStringLiteral("88"));
    QStringList linhas;
    for (int i = 0; i < evolucao.lstOcorrencias->topLevelItemCount(); ++i)
        linhas << evolucao.lstOcorrencias->topLevelItem(i)->text(0);
    QStringList esperado = CabecalhoCST();
    esperado << QStringLiteral("CST do PIS do produto 7 da nota 88 não está preenchido.");
    // Six items, 5 of heading and 1 of PIS; a placeholder left in place would make a seventh.
    EXPECT_EQ(linhas, esperado);
}
