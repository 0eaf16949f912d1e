/*
 * Supplies the fixed lists behind the product's tabs and the lookup, plus small functions that
 * turn them into display text or answer a question from them. Each table is a static local, built
 * on its first call and handed out by constant reference, so callers share one copy that lives
 * until the program ends. The texts are kept as UTF-8 bytes and become QString through fromUtf8,
 * without which the accents could come out wrong. List order carries meaning in places, above all
 * in the input clearing table, whose last row is the fallback.
 */
#include "PD/produto/TabelasDasAbas.h"

namespace pd {

// Codes 201 to 203 repeat 101 to 103 with ICMS ST collected as well. The row order is the order in
// which ItensDoCSOSN shows them.
const std::array<TCodigoFiscal, 10> &CSOSNs()
{
    static const std::array<TCodigoFiscal, 10> c{{
        {"101", "Com permissão de crédito"},
        {"102", "Sem permissão de crédito"},
        {"103", "Isenção do ICMS para faixa de receita bruta"},
        {"201", "Com permissão de crédito e com cobrança do ICMS ST"},
        {"202", "Sem permissão de crédito e com cobrança do ICMS ST"},
        {"203", "Isenção do ICMS para faixa de receita bruta e com cobrança do ICMS ST"},
        {"300", "Imune"},
        {"400", "Não tributada"},
        {"500", "ICMS cobrado anteriormente por ST (substituído) ou por antecipação"},
        {"900", "Outros"},
    }};
    return c;
}

// Entry i of the result is row i of CSOSNs(), so a list position can be taken back to its code;
// the first three characters of an entry are the code itself.
QStringList ItensDoCSOSN()
{
    QStringList itens;
    for (const TCodigoFiscal &c : CSOSNs())
        itens << QString::fromUtf8(c.codigo) + QStringLiteral(" - ") + QString::fromUtf8(c.texto);
    return itens;
}

// Only the entry side of the CST table is here, so the numbering has gaps: 56 is followed by 60,
// 67 by 70 and 75 by 98. A position in the array therefore can't be worked out from the code.
const std::array<TCodigoFiscal, 23> &CSTsDeEntradaPISCOFINS()
{
    static const std::array<TCodigoFiscal, 23> c{{
        {"50", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
        {"51", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno"},
        {"52", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"},
        {"53", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
        {"54", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
        {"55", "Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação"},
        {"56", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação"},
        {"60", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
        {"61", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno"},
        {"62", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação"},
        {"63", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
        {"64", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
        {"65", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação"},
        {"66", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação"},
        {"67", "Crédito Presumido - Outras Operações"},
        {"70", "Operação de Aquisição sem Direito a Crédito"},
        {"71", "Operação de Aquisição com Isenção"},
        {"72", "Operação de Aquisição com Suspensão"},
        {"73", "Operação de Aquisição a Alíquota Zero"},
        {"74", "Operação de Aquisição sem Incidência da Contribuição"},
        {"75", "Operação de Aquisição por Substituição Tributária"},
        {"98", "Outras Operações de Entrada"},
        {"99", "Outras Operações"},
    }};
    return c;
}

QString DicaDosCSTsDeEntrada()
{
    QStringList linhas;
    for (const TCodigoFiscal &c : CSTsDeEntradaPISCOFINS())
        linhas << QString::fromUtf8(c.codigo) + QStringLiteral(" - ") + QString::fromUtf8(c.texto);
    // join puts the line break between entries only, so the hint has 23 lines and no blank one at
    // the end.
    return linhas.join(u'\n');
}

const std::array<const char *, 4> &CSTsComMVA()
{
    static const std::array<const char *, 4> c{"10", "30", "60", "70"};
    return c;
}

// The code is compared whole after the outer blanks are cut: " 10 " matches, while "010", "1" and
// an empty text do not.
bool CSTComMVA(const QString &cst)
{
    const QString c = cst.trimmed();
    for (const char *m : CSTsComMVA())
        if (c == QLatin1String(m))
            return true;
    return false;
}

// The columns listed are the ones to clear, not the ones to keep. 'Equipamento' thus keeps
// Produção, CustoOpImprodutivo and Depreciação, and 'Diversos' keeps only Serviço. The row with
// the empty type must stay last, because ColunasLimpasDoInsumo takes back() as its fallback. A new
// works column has to be added to each row whose type does not use it, the fallback included.
const std::array<TLimpezaDoInsumo, 4> &LimpezasDosInsumos()
{
    static const std::array<TLimpezaDoInsumo, 4> l{{
        {"Equipamento", {"EncargoSocialObra", "Serviço"}},
        {"Mão de obra", {"CustoOpImprodutivo", "Depreciação", "Serviço"}},
        {"Diversos", {"Produção", "CustoOpImprodutivo", "EncargoSocialObra", "Depreciação"}},
        {"", {"Produção", "CustoOpImprodutivo", "EncargoSocialObra", "Depreciação", "Serviço"}},
    }};
    return l;
}

QStringList ColunasLimpasDoInsumo(const QString &tipoInsumo)
{
    // Starts from the fallback, which clears all five columns, so an unknown or empty type still
    // gets an answer.
    const TLimpezaDoInsumo *escolhida = &LimpezasDosInsumos().back();
    // The test on the first character skips the row with the empty type. The match is exact, case
    // and accents included: "Mão de obra" clears three columns, but "mão de obra" falls through
    // and clears all five.
    for (const TLimpezaDoInsumo &l : LimpezasDosInsumos())
        if (*l.tipo && tipoInsumo == QString::fromUtf8(l.tipo)) {
            escolhida = &l;
            break;
        }
    QStringList colunas;
    for (const char *c : escolhida->colunas)
        colunas << QString::fromUtf8(c);
    return colunas;
}

// The first part of each column must be the dataset's field name to the letter, accents and case
// included; only the last part is free text for the user. The tabs divide the three parts, so a
// caption can't hold one.
const std::array<TGradeDoProduto, 7> &GradesDoProduto()
{
    static const std::array<TGradeDoProduto, 7> g{{
        {"qryFornecedores", "Fornecedores",
         {QString::fromUtf8("FORNECEDOR\t7\tNúmero"), QStringLiteral("descFornecedor\t40\tNome"),
          QString::fromUtf8("SITUACAO\t12\tSituação"), QStringLiteral("CODREF\t30\tCódigo do produto no fornecedor"),
          QString::fromUtf8("OBS\t200\tObservação")}},
        {"qryEstloc", "Ressuprimento por local",
         {QStringLiteral("LOCAL\t5\tLocal"), QString::fromUtf8("DESCLOC\t41\tDescrição"), QString::fromUtf8("Estmin\t10\tMínimo"),
          QStringLiteral("RESSUP\t10\tRessuprimento"), QString::fromUtf8("ESTMAX\t10\tMáximo")}},
        {"qryCorProd", "Cores disponíveis",
         {QStringLiteral("Inativo\t7\tInativa"), QStringLiteral("COR\t10\tCor"), QString::fromUtf8("CorDescricao\t28\tDescrição"),
          QString::fromUtf8("CodBarras\t120\tCódigo de barras")}},
        {"qryComposicao", "Composição",
         {QStringLiteral("PRODUTO\t10\tComponente"), QString::fromUtf8("CodrefComponente\t20\tCódigo"),
          QString::fromUtf8("IdentComponente\t40\tIdentificação"), QStringLiteral("FATOR\t10\tFator")}},
        {"qryREFESP", "Especificações",
         {QStringLiteral("CLIENTE\t10\tCliente"), QStringLiteral("NOMECAD\t45\tNome do cliente"), QString::fromUtf8("NUMESP\t10\tNúmero")}},
        {"qryProdutosAcabados", "Produtos acabados",
         {QStringLiteral("ProdutoAcabado\t10\tProduto acabado"), QString::fromUtf8("Ident\t60\tDescrição"),
          QStringLiteral("PercentualAproveitamento\t10\t% Aproveitamento")}},
        {"qryProdutosAuxiliares", "Produtos auxiliares",
         {QStringLiteral("Auxiliar\t10\tProduto"), QString::fromUtf8("Ident\t100\tDescrição")}},
    }};
    return g;
}

// Same layout as GradesDoProduto, kept as a separate table so that a caller can go through the tax
// grids alone. Some field names carry accents and others don't, as with AliquotaICMS beside
// AlíquotaICMSST, so they can't be made uniform here without changing the fields they name.
const std::array<TGradeDoProduto, 3> &GradesFiscaisDoProduto()
{
    static const std::array<TGradeDoProduto, 3> g{{
        {"qryExcecaoICMS", "Tabela de Exceções",
         {QStringLiteral("UFOrigem\t7\tUF Origem"), QStringLiteral("UFDestino\t7\tUF Destino"),
          QString::fromUtf8("Aplicação\t14\tAplicação"), QString::fromUtf8("CST\t18\tCódigo de tributação"),
          QStringLiteral("AliquotaICMS\t7\tAliq. ICMS"), QString::fromUtf8("ReduçãoBase\t8\tRed. de base"),
          QStringLiteral("MVA\t8\tMVA %"), QStringLiteral("FEM\t10\tFEM %"), QString::fromUtf8("AlíquotaICMSST\t10\tAlíq. ICMS ST"),
          QStringLiteral("CSOSN\t10\tCSOSN"), QString::fromUtf8("AliquotaCargaTributaria\t10\tCarga Tributária %"),
          QStringLiteral("PMPF\t10\tPMPF"), QString::fromUtf8("cBenef\t10\tCod. Benefício")}},
        {"qryREFExcecoesCFOP", "Exceções por CFOP de saída",
         {QStringLiteral("CFOP\t4\tCFOP"), QString::fromUtf8("DESCCOD\t60\tDescrição"), QStringLiteral("CSTIPI\t15\tCSTIPI"),
          QStringLiteral("CSTPIS\t15\tCSTPIS"), QStringLiteral("CSTCOFINS\t15\tCSTCOFINS")}},
        {"qryISSRefMunicipio", "Exceções de ISS por município",
         {QStringLiteral("UF\t10\tUF"), QStringLiteral("Cidade\t75\tCidade"), QStringLiteral("ISS\t10\tAlíquota ISS"),
          QString::fromUtf8("Redução\t10\tRedução da base")}},
    }};
    return g;
}

// An empty list means that the tab names no dataset of its own to read, as with 'Principal' and
// 'Caracteristicas'. A tab may need several: 'Estoque' has three and 'Bem' two.
const std::array<TAbaDaConsulta, 10> &AbasDaConsultaProduto()
{
    static const std::array<TAbaDaConsulta, 10> a{{
        {"Principal", {}},
        {"Histórico", {"qryHistorico"}},
        {"Estoque", {"qryEstoquePorFilial", "qrySomaEstoque", "qryEstoque"}},
        {"Fornecedores", {"qryFornecedores"}},
        {"Ressuprimento", {"qryEstloc"}},
        {"Bem", {"qryBens", "qryTxDepBem"}},
        {"Composição", {"qryComposicao"}},
        {"Pedidos", {"qryPedidos"}},
        {"Caracteristicas", {}},
        {"Cores disponíveis", {"qryCorprod"}},
    }};
    return a;
}

// Group "1203" gives "1", "12", "120" and "1203", shortest first. The cut is by character and not
// by the levels of a group mask, so some prefixes may be no real group. A blank group trims to
// nothing and the loop never runs.
QStringList PrefixosDoGrupo(const QString &grupo)
{
    const QString g = grupo.trimmed();
    QStringList prefixos;
    for (qsizetype n = 1; n <= g.size(); ++n)
        prefixos << g.left(n);
    return prefixos;
}

}
