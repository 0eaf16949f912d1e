// The product register's tables and rules without a window: its details and their links, what a
// copy takes, the tabs of each type, the checks before a save and the works codes.
#include "PD/produto/RegrasDoProduto.h"

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, which names such as REFExceçãoICMS need: read as Latin-1, each
// accented letter would become two characters and the comparison would fail.
QString Texto(const char *c)
{
    return QString::fromUtf8(c);
}

// Compares the details by position, so moving a row in the table fails here even when its contents
// stay the same. The order matters because it is the order of the save.
TEST(RegrasDoProduto, DetalhesNaOrdemDaGravacaoComSuasLigacoes)
{
    // Each row holds the dataset, its table, the field that links it to the product and the tab it
    // is shown on. The link is not uniform: most rows use NUMREF, but TXDEPBEM hangs on NUMBEM,
    // REFX on NUMREFX, and the finished and auxiliary products on MateriaPrima and Produto.
    const char *esperados[14][4] = {
        {"qryBens", "BENS", "NUMREF", "Bem"},
        {"qryFornecedores", "REFFOR", "NUMREF", "Principal"},
        {"qryEstloc", "ESTLOC", "NUMREF", "Complemento"},
        {"qryTxDepBem", "TXDEPBEM", "NUMBEM", "Bem"},
        {"qryRefx", "Refx", "NUMREFX", "Complemento"},
        {"qryREFESP", "REFESP", "NUMREF", "Especificações"},
        {"qryComposicao", "Composto", "NUMREF", "Composição"},
        {"qryCorProd", "CORPROD", "NUMREF", "Complemento"},
        {"qryExcecaoICMS", "REFExceçãoICMS", "NUMREF", "Tributos"},
        {"qryRefDecor", "REFDECOR", "NUMREF", "Decoração"},
        {"qryISSRefMunicipio", "ISSRefMunicipio", "NUMREF", "Tributos (Serviços)"},
        {"qryProdutosAcabados", "ProdutosAcabados", "MateriaPrima", "Produtos acabados"},
        {"qryProdutosAuxiliares", "ProdutosAuxiliares", "Produto", "Produtos auxiliares"},
        {"qryREFExcecoesCFOP", "RefExcecoesCFOP", "NUMREF", "Tributos"},
    };
    const auto &detalhes = pd::DetalhesDoProduto();
    for (size_t i = 0; i < detalhes.size(); ++i) {
        SCOPED_TRACE(esperados[i][0]);
        EXPECT_EQ(Texto(detalhes[i].dataset), Texto(esperados[i][0]));
        EXPECT_EQ(Texto(detalhes[i].tabela), Texto(esperados[i][1]));
        EXPECT_EQ(Texto(detalhes[i].ligacao), Texto(esperados[i][2]));
        EXPECT_EQ(Texto(detalhes[i].aba), Texto(esperados[i][3]));
    }
}

// The copy takes ten details, each by the link its detail of the editor has; the asset, its rates
// and the tax exceptions stay with the source.
TEST(RegrasDoProduto, CopiaLevaDezDetalhesSemOBemNemAsExcecoes)
{
    // The copy has an order of its own: ESTLOC is third among the editor's details but last here,
    // so the two tables cannot be compared index by index.
    const char *ordem[] = {"REFFOR", "CORPROD", "ISSRefMunicipio", "Refx", "REFDECOR", "Composto", "REFESP",
                           "ProdutosAcabados", "ProdutosAuxiliares", "ESTLOC"};
    const auto &copias = pd::DetalhesCopiados();
    // Stops the test on a different size, since the loop below reads both lists with the same
    // index.
    ASSERT_EQ(copias.size(), std::size(ordem));
    for (size_t i = 0; i < copias.size(); ++i) {
        SCOPED_TRACE(ordem[i]);
        EXPECT_EQ(Texto(copias[i].tabela), Texto(ordem[i]));
        // Finds the editor's detail by dataset name, the one key both tables share, and then
        // requires the same table and link. A link changed in one table but not in the other fails
        // here.
        const auto detalhe = std::find_if(pd::DetalhesDoProduto().begin(), pd::DetalhesDoProduto().end(),
                                          [&](const pd::TDetalheDoProduto &d) { return Texto(d.dataset) == Texto(copias[i].dataset); });
        // Must stop the test rather than only record a failure, because the next lines dereference
        // the iterator.
        ASSERT_NE(detalhe, pd::DetalhesDoProduto().end());
        EXPECT_EQ(Texto(detalhe->tabela), Texto(copias[i].tabela));
        EXPECT_EQ(Texto(detalhe->ligacao), Texto(copias[i].ligacao));
    }
    // The four tables left out are what remains of the fourteen details once the ten copied ones
    // are taken away. A table added to the copy from among them is reported by name.
    for (const auto &c : copias)
        for (const char *fica : {"BENS", "TXDEPBEM", "REFExceçãoICMS", "RefExcecoesCFOP"})
            EXPECT_NE(Texto(c.tabela), Texto(fica));
}

TEST(RegrasDoProduto, AbasDeCadaTipo)
{
    // One input combination and the ten flags it should give, written as a string of 1s and 0s so
    // that a failure shows the whole set of tabs at once.
    struct Caso {
        const char *tipo;
        bool obras, entradaComoServico, especificacoes;
        // bem, complemento, tributos, tributosServicos, composicao, especificacoes, fabricante, precoECusto, mva off, uso em OS
        const char *esperado;
    };
    // Reading one row: 'G' with service entry and specifications gives 0111011100, which turns on
    // complement, both tax tabs, specifications, manufacturer and price. With works also on and
    // specifications off it drops to 0001001100, losing the complement and the goods tax tab. An
    // 'A' keeps specifications off even when the option is on, and an 'S' has the service tax tab
    // whether or not service entry is set.
    const Caso casos[] = {
        {"A", false, false, true, "1010001010"},
        {"A", true, false, true, "1000001010"},
        {"S", false, true, true, "0001000111"},
        {"S", true, false, false, "0001000111"},
        {"G", false, false, false, "0110001100"},
        {"G", false, true, true, "0111011100"},
        {"G", true, true, false, "0001001100"},
        {"C", false, false, false, "0110101100"},
        // any other type is a 'G', composition aside
        {"X", false, false, true, "0110011100"},
        {"", false, false, false, "0110001100"},
    };
    for (const Caso &c : casos) {
        const pd::TAbasDoTipo a = pd::AbasDoTipo(Texto(c.tipo), c.obras, c.entradaComoServico, c.especificacoes);
        QString obtido;
        // The order of this list has to match the order of the digits in the expected strings;
        // swapping two flags would move the digits without any compile error.
        for (bool b : {a.bem, a.complemento, a.tributos, a.tributosServicos, a.composicao, a.especificacoes, a.fabricante,
                       a.precoECusto, a.mvaDesabilitado, a.usoEmOS})
            obtido += b ? u'1' : u'0';
        EXPECT_EQ(obtido, Texto(c.esperado)) << c.tipo << " obras " << c.obras << " entrada " << c.entradaComoServico;
    }
    // Two system codes count as works, OB and AO. PO holds one of the same letters and still does
    // not, so the code is matched as a whole.
    EXPECT_TRUE(pd::SistemaDeObras(QStringLiteral("OB")));
    EXPECT_TRUE(pd::SistemaDeObras(QStringLiteral("AO")));
    EXPECT_FALSE(pd::SistemaDeObras(QStringLiteral("PO")));
}

// The checks run in their order and the first that applies wins; blanks are content, and the
// warning over 120 characters comes only with its installation option.
TEST(RegrasDoProduto, VerificacoesNaOrdem)
{
    // A product that passes every check. Each case changes a copy of it, so the result can be put
    // down to that change alone.
    pd::TDadosDoProduto completo;
    completo.tipo = QStringLiteral("G");
    completo.identificacao = QStringLiteral("Mesa");
    completo.unidade = QStringLiteral("UN");
    completo.grupo = QStringLiteral("01");
    struct Caso {
        const char *nome;
        std::function<void(pd::TDadosDoProduto &)> mudar;
        // The index of the check in VerificacoesDoProduto, counted from 0.
        int esperado;   // -1: none
    };
    // The order shows in the case with nothing filled in: identification, type, unit and group are
    // all missing, yet the result is 1, the first of them. The length limit is strict: with the
    // option on, 121 characters give 6 and 120 give none.
    const Caso casos[] = {
        {"completo", [](pd::TDadosDoProduto &) {}, -1},
        {"bem de um produto que não é ativo", [](pd::TDadosDoProduto &p) { p.temBem = true; }, 0},
        {"bem de um ativo", [](pd::TDadosDoProduto &p) { p.temBem = true; p.tipo = QStringLiteral("A"); }, -1},
        {"sem identificação", [](pd::TDadosDoProduto &p) { p.identificacao.clear(); }, 1},
        {"identificação em branco", [](pd::TDadosDoProduto &p) { p.identificacao = QStringLiteral(" "); }, -1},
        {"sem tipo", [](pd::TDadosDoProduto &p) { p.tipo.clear(); }, 2},
        {"sem unidade", [](pd::TDadosDoProduto &p) { p.unidade.clear(); }, 3},
        {"sem grupo", [](pd::TDadosDoProduto &p) { p.grupo.clear(); }, 4},
        {"sem nada: a identificação primeiro", [](pd::TDadosDoProduto &p) { p = {}; }, 1},
        {"tributação nacional sem a do município", [](pd::TDadosDoProduto &p) { p.cTribNac = QStringLiteral("010101"); }, 5},
        {"as duas tributações", [](pd::TDadosDoProduto &p) { p.cTribNac = QStringLiteral("010101"); p.cTribMun = QStringLiteral("001"); }, -1},
        {"121 caracteres sem a opção", [](pd::TDadosDoProduto &p) { p.identificacao = QString(121, u'x'); }, -1},
        {"121 caracteres com a opção", [](pd::TDadosDoProduto &p) { p.identificacao = QString(121, u'x'); p.avisarIdentificacaoLonga = true; }, 6},
        {"120 caracteres com a opção", [](pd::TDadosDoProduto &p) { p.identificacao = QString(120, u'x'); p.avisarIdentificacaoLonga = true; }, -1},
    };
    for (const Caso &c : casos) {
        pd::TDadosDoProduto p = completo;
        c.mudar(p);
        const auto v = pd::PrimeiraVerificacao(p);
        // An empty optional becomes -1, a value no index can take, so "no check applies" and
        // "check 0 applies" stay distinct.
        EXPECT_EQ(v ? int(*v) : -1, c.esperado) << c.nome;
    }
    // the warning does not stop the checks after it
    pd::TDadosDoProduto longo = completo;
    longo.identificacao = QString(130, u'x');
    longo.avisarIdentificacaoLonga = true;
    // The second argument is the index to start from. The product would stop at the length
    // warning, index 6; resuming at 7 leaves nothing to report, which is how a save goes on once
    // the warning has been shown.
    EXPECT_EQ(pd::PrimeiraVerificacao(longo, 7), std::nullopt);
    // Ties the indexes used in the cases to their messages. Inserting a check in the middle shifts
    // them, and both this part and the cases must follow.
    const auto &v = pd::VerificacoesDoProduto();
    EXPECT_EQ(v[1].mensagem, QString::fromUtf8("Identificação do produto deve ser informada."));
    EXPECT_EQ(v[2].mensagem, QString::fromUtf8("Tipo do produto deve ser informado."));
    EXPECT_EQ(v[3].mensagem, QString::fromUtf8("Unidade do produto deve ser informada."));
    EXPECT_EQ(v[4].mensagem, QString::fromUtf8("Grupo do produto deve ser informado."));
    EXPECT_EQ(v[0].tipo, pd::TTipoDeVerificacao::Pergunta);
    EXPECT_EQ(v[6].tipo, pd::TTipoDeVerificacao::Aviso);
}

TEST(RegrasDoProduto, CodigosDeInsumo)
{
    // The codes already in use and the next code expected; an empty string means no code can be
    // given.
    struct Caso {
        QStringList codigos;
        const char *esperado;
    };
    // AB0041 gives 41, plus 1 is 42, padded to four digits as AB0042. The highest number counts,
    // not the last in the list. After AB9999 the next would be 10000, which does not fit four
    // digits, so the result is empty. ABXYZ and AB-3 carry no valid number and leave the highest
    // at 0, so numbering starts at AB0001.
    const Caso casos[] = {
        {{}, "AB0001"},
        {{QStringLiteral("AB0041")}, "AB0042"},
        {{QStringLiteral("AB0041"), QStringLiteral("AB0007")}, "AB0042"},
        {{QStringLiteral("AB9999")}, ""},
        {{QStringLiteral("ABXYZ")}, "AB0001"},
        // a code that is no number does not stop the class's numbering
        {{QStringLiteral("AB0041"), QStringLiteral("ABXYZ")}, "AB0042"},
        {{QStringLiteral("AB-3")}, "AB0001"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(pd::CodigoDeInsumo(QStringLiteral("AB"), pd::MaiorNumeroDeInsumo(c.codigos) + 1), Texto(c.esperado))
            << c.codigos.join(u',').toStdString();
    // Zero is outside the numbering, which begins at 1, and gives an empty code just as a number
    // that is too large does.
    EXPECT_EQ(pd::CodigoDeInsumo(QStringLiteral("AB"), 0), QString());
    EXPECT_EQ(pd::NumeroDoCodigoDeInsumo(QStringLiteral("AB0041")), 41);
}

}
