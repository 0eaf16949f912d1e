/*
 * Checks the rules that decide, from a document's kind, side and a few parameters, which header
 * fields, grid columns, expense panels and locks the editor has. The rules are called as plain
 * functions that return small structures, so no database, window or fixture is needed. Tables of
 * cases cover kinds and sides, and the single checks after them change one parameter at a time on
 * a shared structure, so their order matters: a setting stays in force for the lines below it.
 */
#include "Sf/editor/GuiasDoEditor.h"
#include "Sf/editor/RegrasDoCabecalho.h"

#include <gtest/gtest.h>

using namespace sf;

namespace regras_do_cabecalho_test {

constexpr Lado R = Lado::Receber;
constexpr Lado P = Lado::Pagar;

TEST(RegrasDoCabecalho, ContrapartePorTipoELado)
{
    // What the header shows as the other party: whether it is there, its label, the column it is
    // bound to, and whether it is searched among places instead of registered parties.
    struct Caso {
        int tipo;
        Lado lado;
        bool visivel;
        const char *rotulo, *coluna;
        bool locais;
    };
    // Kind alone does not settle it: 31 has no counterpart when receivable and has a supplier when
    // payable, and 32 is the reverse. Label and column can also disagree, as in kind 20
    // receivable, labelled "Fornecedor" but stored in CLIENTE. Kinds 11 and 27 bind a destination
    // place and so search among places.
    const Caso casos[] = {
        {0, R, true, "Cliente", "CLIENTE", false},
        {0, P, true, "Fornecedor", "FORNECEDOR", false},
        {13, R, true, "Requisitante", "CLIENTE", false},
        {13, P, true, "Fornecedor", "FORNECEDOR", false},
        {20, R, true, "Fornecedor", "CLIENTE", false},
        {21, R, true, "Destinatário", "DESTINAT", false},
        {11, R, true, "Local destino", "DESTINO", true},
        {27, P, true, "Local destino", "DESTINO", true},
        {17, R, false, "", "", false},
        {31, R, false, "", "", false},
        {31, P, true, "Fornecedor", "FORNECEDOR", false},
        {32, P, false, "", "", false},
        {32, R, true, "Cliente", "CLIENTE", false},
        {46, R, false, "", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.lado == R ? " R" : " P"));
        const Contraparte k = ContraparteDoTipo(c.tipo, c.lado);
        EXPECT_EQ(k.Visivel, c.visivel);
        EXPECT_EQ(k.Rotulo, QString::fromUtf8(c.rotulo));
        EXPECT_EQ(k.Coluna, QString::fromUtf8(c.coluna));
        EXPECT_EQ(k.BuscaEmLocais, c.locais);
        // Computed instead of listed in the table: 46 is the one kind here that hides type, number
        // and series.
        EXPECT_EQ(k.OcultaTipoNumeroSerie, c.tipo == 46);
    }
}

TEST(RegrasDoCabecalho, RotulosDaDataDeMovimento)
{
    ParametrosDasRegras semFiscal;
    ParametrosDasRegras soIcms;
    // Both parameters are set because the cases below use this structure on the receivable and on
    // the payable side.
    soIcms.DadosFiscaisEmCompraVenda = soIcms.DadosFiscaisEmCompra = QStringLiteral("Só ICMS");
    ParametrosDasRegras servicoEMercadoria;
    servicoEMercadoria.UsarServicoeMercadoria = true;
    struct Caso {
        int tipo;
        Lado lado;
        // Held by reference, so the parameter structures must be declared before the table and
        // outlive it; a temporary written in a row would not do.
        const ParametrosDasRegras &p;
        const char *coluna; // null: hidden
        const char *rotulo;
    };
    // The side picks the column, DATSAI for receivable and DATENT for payable, even where the
    // label speaks of an entry, as in kinds 18 and 19. Kind 0 shows no date by default and gains
    // one when fiscal data is on: "Só ICMS" gives DATSAI on one side and DATENT on the other. Kind
    // 1 gains it through UsarServicoeMercadoria instead.
    const Caso casos[] = {
        {19, R, semFiscal, "DATSAI", "Data e hora da entrada:"},
        {18, R, semFiscal, "DATSAI", "Data e hora da entrada:"},
        {13, R, semFiscal, "DATSAI", "Data e hora da saída:"},
        {17, R, semFiscal, "DATSAI", "Data e hora do movimento:"},
        {14, R, semFiscal, "DATSAI", "Data e hora da saída:"},
        {4, P, semFiscal, "DATENT", "Reconhecimento do crédito:"},
        {5, P, semFiscal, "DATENT", "Reconhecimento do crédito:"},
        {7, P, semFiscal, "DATENT", "Data e hora da entrada:"},
        {30, P, semFiscal, "DATENT", "Data e hora da entrada:"},
        {30, R, semFiscal, nullptr, ""},
        {0, R, semFiscal, nullptr, ""},
        {0, R, soIcms, "DATSAI", "Data e hora da saída:"},
        {0, P, soIcms, "DATENT", "Data e hora da entrada:"},
        {40, P, soIcms, nullptr, ""}, // never has the fiscal tab
        {1, R, semFiscal, nullptr, ""},
        {1, R, servicoEMercadoria, "DATSAI", "Data e hora da saída:"},
        {46, R, semFiscal, nullptr, ""},
        {35, P, semFiscal, nullptr, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.lado == R ? " R" : " P"));
        const DataDeMovimento d = DataDeMovimentoDoTipo(c.tipo, c.lado, c.p);
        EXPECT_EQ(d.Visivel, c.coluna != nullptr);
        // For a hidden date coluna is null, which fromUtf8 turns into a null string that compares
        // equal to an empty one; the row therefore also requires the column to be empty.
        EXPECT_EQ(d.Coluna, QString::fromUtf8(c.coluna));
        EXPECT_EQ(d.Rotulo, QString::fromUtf8(c.rotulo));
    }
}

TEST(RegrasDoCabecalho, DocumentoEstornadoOuVinculado)
{
    struct Caso {
        int tipo;
        Lado lado;
        const char *rotulo, *coluna, *item; // rotulo null: hidden
        bool busca;
    };
    // The link crosses sides: kind 28 receivable reverses an entry and uses DocEntradaEstornado,
    // while payable it reverses an issue and uses DocSaidaEstornado. Kind 23 links a document in
    // the header without a column for the items. Hidden links still expect the search button as
    // true, so a caller has to look at Visivel first.
    const Caso casos[] = {
        {15, R, "Transf. Devolvida", "DocSaidaEstornado", "DocSaidaEstornadoIT", true},
        {18, P, "Documento estornado", "DocSaidaEstornado", "DocSaidaEstornadoIT", true},
        {20, R, "Documento estornado", "DocEntradaEstornado", "DocEntradaEstornadoIT", true},
        {28, R, "Documento estornado", "DocEntradaEstornado", "DocEntradaEstornadoIT", true},
        {28, P, "Documento estornado", "DocSaidaEstornado", "DocSaidaEstornadoIT", true},
        {30, R, "Nº Interno NF complem.", "DocSaidaEstornado", "DocSaidaEstornadoIT", false},
        {30, P, nullptr, "", "", true},
        {23, R, "Documento vinculado", "DocSaidaEstornado", "", true},
        {24, R, nullptr, "", "", true},
        {14, R, nullptr, "", "", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.lado == R ? " R" : " P"));
        const DocumentoVinculado d = DocumentoVinculadoDoTipo(c.tipo, c.lado);
        EXPECT_EQ(d.Visivel, c.rotulo != nullptr);
        EXPECT_EQ(d.Rotulo, QString::fromUtf8(c.rotulo));
        EXPECT_EQ(d.Coluna, QString::fromUtf8(c.coluna));
        EXPECT_EQ(d.ColunaItem, QString::fromUtf8(c.item));
        // Kind 30 receivable is the exception without a search button.
        EXPECT_EQ(d.BotaoDeBusca, c.busca);
        // That same case is the one that must carry a hint; for the others in the table any hint
        // text is an error.
        EXPECT_EQ(d.Dica.isEmpty(), !(c.tipo == 30 && c.lado == R));
    }
}

TEST(RegrasDoCabecalho, CamposDoCabecalho)
{
    // Starts with all parameters at their defaults and is changed further down, so a check moved
    // to another place in this test may run under different settings.
    ParametrosDasRegras p;
    // The registration of entry is only ever bound on the receivable side.
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(1, R, p).RegistroDeEntrada);
    // These kinds are tried on the receivable side, where kind 1 has the field, so it is the kind
    // and not the side that excludes them.
    for (int tipo : {0, 4, 14, 21, 24, 35, 41})
        EXPECT_FALSE(CamposDoCabecalhoDoTipo(tipo, R, p).RegistroDeEntrada) << tipo;
    EXPECT_FALSE(CamposDoCabecalhoDoTipo(1, P, p).RegistroDeEntrada);

    const CamposDoCabecalho venda = CamposDoCabecalhoDoTipo(14, R, p);
    EXPECT_EQ(venda.CaixaConsumidor, QStringLiteral("Consumidor Final"));
    EXPECT_EQ(venda.ColunaConsumidor, QStringLiteral("indFinal"));
    EXPECT_TRUE(venda.EnderecoDeEntrega);
    // The final-consumer column of kind 14 gives way to RetemISS in kind 42, so code that saves
    // the box must take the column from this result and not assume indFinal.
    EXPECT_EQ(CamposDoCabecalhoDoTipo(42, R, p).ColunaConsumidor, QStringLiteral("RetemISS"));
    EXPECT_FALSE(CamposDoCabecalhoDoTipo(30, P, p).EnderecoDeEntrega);
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(30, P, p).ColunaConsumidor.isEmpty());

    // Kind 19 keeps the key in a column of its own when receivable and in the common one when
    // payable; mixing them up would store the key where the other side's documents keep theirs.
    EXPECT_EQ(CamposDoCabecalhoDoTipo(19, R, p).ColunaChaveNFe, QStringLiteral("ChaveNFEEntrada"));
    EXPECT_EQ(CamposDoCabecalhoDoTipo(19, P, p).ColunaChaveNFe, QStringLiteral("ChaveNFE"));
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(14, R, p).ColunaChaveNFe.isEmpty());

    EXPECT_EQ(CamposDoCabecalhoDoTipo(46, R, p).RotuloHistorico, QStringLiteral("Observação"));
    EXPECT_EQ(CamposDoCabecalhoDoTipo(35, P, p).RotuloHistorico, QStringLiteral("Histórico"));
    // An empty label means that this rule gives no history label for the kind, in contrast with
    // the two wordings above.
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(14, R, p).RotuloHistorico.isEmpty());

    // The standard link reads "Buscar padrão" unless another link stands beside it.
    p.ExistePadraoNoLado = true;
    EXPECT_EQ(CamposDoCabecalhoDoTipo(14, R, p).LegendaPadrao, QStringLiteral("Buscar padrão"));
    EXPECT_EQ(CamposDoCabecalhoDoTipo(28, R, p).LegendaPadrao, QStringLiteral("Padrão"));
    // Kind 46 has no standard link even with a standard registered on its side.
    EXPECT_FALSE(CamposDoCabecalhoDoTipo(46, R, p).Padrao);
    p.ExistePadraoNoLado = false;
    // Kind 36 is the opposite: it offers the link with none registered.
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(36, R, p).Padrao);

    // The ANP operation falls to the main tab only without the transport tab.
    p.GerarDPMP = true;
    // Two results are needed to place the field: OperacaoANP says whether the kind has it, and the
    // label is filled when it belongs on the main tab. Kind 13 has the label; kind 43 has the
    // operation with an empty label.
    EXPECT_EQ(CamposDoCabecalhoDoTipo(13, R, p).RotuloOperacaoANP, QStringLiteral("Código Operação - ANP:"));
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(43, R, p).OperacaoANP);
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(43, R, p).RotuloOperacaoANP.isEmpty());
    EXPECT_FALSE(CamposDoCabecalhoDoTipo(46, R, p).OperacaoANP);
    // Fiscal data gives kind 14 the transport tab, so its main-tab label must be empty. The
    // setting stays on for the order checks below.
    p.DadosFiscaisEmCompraVenda = QStringLiteral("Só ICMS");
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(14, R, p).RotuloOperacaoANP.isEmpty());

    // Kind 13 has items and still cannot fetch an order, so having items is needed but is not
    // enough.
    EXPECT_FALSE(CamposDoCabecalhoDoTipo(13, R, p).BuscarPedido);
    EXPECT_TRUE(CamposDoCabecalhoDoTipo(14, R, p).BuscarPedido);
    EXPECT_FALSE(CamposDoCabecalhoDoTipo(0, P, p).BuscarPedido); // no items
}

TEST(RegrasDoCabecalho, ValoresDasCaixasDeTexto)
{
    // A stored "P" ticks the own-issue box and "T" clears it; anything else is left unset
    // rather than read as one of the two.
    EXPECT_EQ(EmissaoPropriaMarcada(QStringLiteral("P")), std::optional<bool>(true));
    // Comparing with an optional holding false keeps "cleared" apart from "unset"; a plain
    // EXPECT_FALSE would accept an empty optional as well.
    EXPECT_EQ(EmissaoPropriaMarcada(QStringLiteral("T")), std::optional<bool>(false));
    EXPECT_EQ(EmissaoPropriaMarcada(QString()), std::nullopt);
    // The letter is compared exactly, so a lower-case "p" counts as unknown.
    EXPECT_EQ(EmissaoPropriaMarcada(QStringLiteral("p")), std::nullopt);
    // Writing and reading must agree: true becomes text that reads back as true, and the same for
    // false, whatever letters the two functions use.
    for (bool b : {true, false})
        EXPECT_EQ(EmissaoPropriaMarcada(ValorDeEmissaoPropria(b)), std::optional<bool>(b));
    EXPECT_EQ(ValorDeConsumidorFinal(true), QStringLiteral("1"));
    EXPECT_EQ(ValorDeConsumidorFinal(false), QStringLiteral("0"));
}

// True when the rule takes the column out of the grid. The name must be spelt exactly as in the
// rule, accents and case included: one that matches nothing comes back as false, the same answer
// as for a kept column.
bool Remove(int tipo, Lado lado, const ParametrosDasRegras &p, const char *coluna)
{
    return ColunasRemovidasDoGrid(tipo, lado, p).contains(QString::fromUtf8(coluna));
}

TEST(ColunasDoGrid, RegrasDeRemocao)
{
    // Three structures serve the table: one with places per item, one with all at default, and one
    // with fiscal data on both sides and CFOP per item. The rows refer to them, so they must come
    // first.
    ParametrosDasRegras local;
    local.UsarLocalPorItem = true;
    ParametrosDasRegras nada;
    ParametrosDasRegras fiscal;
    fiscal.DadosFiscaisEmCompra = fiscal.DadosFiscaisEmCompraVenda = QStringLiteral("ICMS e IPI");
    fiscal.CfopPorItem = true;
    struct Caso {
        int tipo;
        Lado lado;
        const ParametrosDasRegras &p;
        const char *coluna;
        bool removida;
    };
    // A column can depend on several things. IPI stays for kind 14 with fiscal data, goes without
    // it, and goes for kind 4 even with it. "Obra" goes for kind 14 receivable and stays when
    // payable. LOCALIT goes for kind 7 by default, stays once places per item are on, and goes for
    // kind 8 regardless. The two reversed-document columns for items exclude each other in kinds
    // 20 and 28, following the side's linked document.
    const Caso casos[] = {
        // Entries with automatic consumption never take a place per item.
        {8, P, local, "LOCALIT", true},
        {9, P, local, "DESCLOCIT", true},
        {7, P, local, "LOCALIT", false},
        {7, P, nada, "LOCALIT", true},
        // Without the fiscal tab the payable grid has no application column.
        {13, P, nada, "Aplicação", true},
        {7, P, nada, "Aplicação", true},
        {7, P, nada, "DiferençaAlíquotaICMS", true},
        {7, P, fiscal, "Aplicação", false},
        {7, P, fiscal, "CODFIS", false},
        {7, P, fiscal, "DiferençaAlíquotaICMS", false},
        {14, R, fiscal, "IPI", false},
        {14, R, nada, "IPI", true},
        {20, R, fiscal, "IPI", false},
        {4, P, fiscal, "IPI", true},
        {10, R, nada, "NumRequisicao", false},
        {14, R, nada, "NumRequisicao", true},
        {46, R, nada, "COMPDESC", false},
        {46, R, nada, "Valor Total", true},
        {14, R, nada, "COMPDESC", true},
        {14, R, nada, "ProdutoAuxiliar", false},
        {13, R, nada, "ProdutoAuxiliar", true},
        {13, P, nada, "ProdutoAuxiliar", false},
        {20, R, nada, "DocSaidaEstornadoIT", true},
        {20, R, nada, "DocEntradaEstornadoIT", false},
        {28, P, nada, "DocSaidaEstornadoIT", false},
        {28, P, nada, "DocEntradaEstornadoIT", true},
        {30, P, nada, "DocSaidaEstornadoIT", true},
        {30, R, nada, "DocSaidaEstornadoIT", false},
        {14, R, nada, "ISS", true},
        {4, P, nada, "ISS", true},
        {1, R, nada, "ISS", false},
        {1, R, nada, "Frete", true},
        {14, R, nada, "Frete", true},
        {13, R, nada, "Frete", false},
        {32, P, nada, "PedVenda", false},
        {31, P, nada, "PedVenda", true},
        {14, R, nada, "Obra", true},
        {14, P, nada, "Obra", false},
        {14, R, nada, "cClassTrib", false},
        {13, R, nada, "cClassTrib", true},
        {1, R, nada, "DadosTributarios", false},
        {2, R, nada, "DadosTributarios", true},
        {5, P, nada, "DadosTributarios", false},
        {0, P, nada, "DadosTributarios", false}, // no items
        {14, R, nada, "COR", true},               // no colour registered
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.lado == R ? " R " : " P ") << c.coluna);
        EXPECT_EQ(Remove(c.tipo, c.lado, c.p, c.coluna), c.removida);
    }
    ParametrosDasRegras cor;
    // Colour columns depend on whether a colour is registered, a fact the caller has to supply in
    // ExisteCor; the rule does not look it up.
    cor.ExisteCor = true;
    EXPECT_FALSE(Remove(14, R, cor, "COR"));
    EXPECT_FALSE(Remove(7, P, cor, "DESCCOR"));
    // Kind 8 is not subject to that condition and keeps the column with no colour registered.
    EXPECT_FALSE(Remove(8, P, nada, "COR"));
}

TEST(ColunasDoGrid, AjustarEntradas)
{
    // An entry holds the column name, a number and the title, separated by tabs. The name may
    // repeat, as ISS does here, so it does not identify an entry by itself.
    const QStringList grade{"NUMREF\t6\tProduto", "localit\t5\tLocal", "Valor Total\t12\tValor Total",
                            "DESCONTOITEM\t10\tDesconto incluso", "ISS\t8\tISS", "ISS\t8\tISS retido"};
    // Case is ignored, only the first match goes, and unknown names do nothing.
    const QStringList ajustada = AjustarColunasDoGrid(grade, {"LOCALIT", "ISS", "NaoExiste"},
                                                      ColunasSubstituidasDoGrid(1));
    // "LOCALIT" takes out "localit"; "ISS" takes out the first ISS and leaves "ISS retido";
    // "NaoExiste" has no effect. The replacements of kind 1 then rewrite number and title in
    // place, such as NUMREF from 6 and "Produto" to 8 and "Serviço", and the order of the entries
    // is kept.
    EXPECT_EQ(ajustada, (QStringList{"NUMREF\t8\tServiço", "Valor Total\t14\tValor base",
                                     "DESCONTOITEM\t15\tDesconto não incluso", "ISS\t8\tISS retido"}));
    // A removed column is not brought back by a replacement.
    EXPECT_EQ(AjustarColunasDoGrid({"Valor Total\t12\tX"}, {"Valor Total"}, ColunasSubstituidasDoGrid(4)),
              QStringList{});
    // A goods sale keeps the grid's own titles, so its list of replacements is empty.
    EXPECT_TRUE(ColunasSubstituidasDoGrid(14).empty());
}

TEST(RegrasDoCabecalho, SomenteLeitura)
{
    // With default parameters the unit value is locked for some kinds and sides already; the
    // checks then add one parameter at a time to the same structure.
    ParametrosDasRegras p;
    EXPECT_TRUE(SomenteLeituraDoTipo(14, R, p).ValorUnitario);
    EXPECT_FALSE(SomenteLeituraDoTipo(14, P, p).ValorUnitario);
    EXPECT_TRUE(SomenteLeituraDoTipo(4, P, p).ValorUnitario);
    EXPECT_TRUE(SomenteLeituraDoTipo(37, P, p).IPIItem);
    EXPECT_FALSE(SomenteLeituraDoTipo(0, R, p).ValorUnitario);
    // From here on "N" applies. Kind 0 had an editable unit value two lines above and now has it
    // locked, so the parameter is the cause.
    p.PrecoDeVenda = QStringLiteral("N");
    EXPECT_TRUE(SomenteLeituraDoTipo(0, R, p).ValorUnitario);
    EXPECT_FALSE(SomenteLeituraDoTipo(13, R, p).ValorUnitario); // no financial part

    // Kinds 10, 11 and 13 lock different parts: 10 the header's place, 11 the counterpart, and 13
    // the adding and removing of grid rows. The two false results for 10 make sure one lock does
    // not bring the others along.
    const SomenteLeitura dez = SomenteLeituraDoTipo(10, R, p);
    EXPECT_TRUE(dez.LocalDoCabecalho);
    EXPECT_FALSE(dez.Contraparte);
    EXPECT_FALSE(dez.GradeInsereExclui);
    EXPECT_TRUE(SomenteLeituraDoTipo(11, R, p).Contraparte);
    EXPECT_TRUE(SomenteLeituraDoTipo(13, R, p).GradeInsereExclui);

    // Taken before the parameter changes, to show that kind 8 normally lets the quantity be typed.
    EXPECT_FALSE(SomenteLeituraDoTipo(8, P, p).Quantidade);
    p.PedirBemConsumidor = true;
    // When the consuming asset is asked for, the quantity is locked and the choice of destination
    // assets opens, so the two results have to change together.
    EXPECT_TRUE(SomenteLeituraDoTipo(8, P, p).Quantidade);
    EXPECT_TRUE(SomenteLeituraDoTipo(8, P, p).EscolherBensDeDestino);
}

TEST(RegrasDoCabecalho, Despesas)
{
    ParametrosDasRegras p;
    // guia is the expenses tab and painel the panel that goes with it; the tab can exist without
    // the panel, as for kinds 1 and 4, but no row has a panel without a tab.
    struct Caso {
        int tipo;
        Lado lado;
        bool guia, painel;
    };
    // The financial part is usually required: kind 13 lacks it and has no tab. Kinds 15 and 19 are
    // exceptions and have both tab and panel. Having a financial part is not enough either, since
    // kind 0 gets neither.
    const Caso casos[] = {
        {14, R, true, true},  {7, P, true, true},   {1, R, true, false},  {4, P, true, false},
        {0, R, false, false}, {41, P, false, false}, {35, R, false, false}, {21, R, false, false},
        {39, P, false, false}, {24, R, false, false}, {23, R, false, false}, {6, P, false, false},
        {13, R, false, false}, // no financial part
        {19, R, true, true},   // returns keep it without a financial part
        {15, R, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.lado == R ? " R" : " P"));
        const Despesas d = DespesasDoTipo(c.tipo, c.lado, p);
        EXPECT_EQ(d.Guia, c.guia);
        EXPECT_EQ(d.Painel, c.painel);
    }
    // Kind 23 had no tab in the table above. With this parameter it gains one, placed before the
    // classification and with its values disabled, so the user can see the amounts there but not
    // edit them.
    p.ICMSSTTransporteAdquirido = true;
    const Despesas transporte = DespesasDoTipo(23, R, p);
    EXPECT_TRUE(transporte.Guia);
    EXPECT_TRUE(transporte.ValoresDesabilitados);
    EXPECT_TRUE(transporte.AntesDaClassificacao);

    // On the receivable side the included ICMS ST waits for the company to be a substitute
    // taxpayer; on the payable side it is there without that.
    EXPECT_FALSE(DespesasDoTipo(14, R, p).ICMSSTIncluso);
    EXPECT_TRUE(DespesasDoTipo(14, P, p).ICMSSTIncluso);
    p.EmpresaSubstitutaICMS = true;
    EXPECT_TRUE(DespesasDoTipo(14, R, p).ICMSSTIncluso);
    const Despesas d43 = DespesasDoTipo(43, R, p);
    // The substitute setting is on by now and kind 43 still has no included ICMS ST, so the kind
    // prevails over the parameter.
    EXPECT_FALSE(d43.ICMSSTIncluso);
    EXPECT_FALSE(d43.NaoInclusas);
    EXPECT_FALSE(DespesasDoTipo(42, R, p).OutrasDespesas);
    // Still under the substitute setting, which affects ICMSSTIncluso and not this one: here the
    // side alone makes the difference for kind 14.
    EXPECT_FALSE(DespesasDoTipo(14, R, p).ICMSDESPNI);
    EXPECT_TRUE(DespesasDoTipo(14, P, p).ICMSDESPNI);
    // Kind 47 mixes service and goods, so its service panel moves to the other-expenses tab; kind
    // 5 gets a different panel, the one for self-employed workers.
    EXPECT_EQ(DespesasDoTipo(47, P, p).Servico, PainelDeServico::ServicoContratado);
    EXPECT_TRUE(DespesasDoTipo(47, P, p).ServicoNaGuiaOutrasDespesas);
    EXPECT_EQ(DespesasDoTipo(5, P, p).Servico, PainelDeServico::Autonomo);
}

} // namespace
