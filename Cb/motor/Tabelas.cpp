/*
 * Holds the constant tables that describe the postings (line kinds, rule forms and columns,
 * history texts, the lines of each fixed posting and the callers of the closing check) with three
 * small lookups over them. The tables refer to one another by exact text: a kind or history column
 * named in a posting row is the same string as in the lists of kinds and histories, so a rename
 * has to be made everywhere it is repeated. One lookup takes the first row that fits, one matches
 * table and column, and one indexes by enumerator, so row order matters.
 */
#include "Cb/motor/Tabelas.h"
#include "Repositorio/core/Excecoes.h"

#include <QStringList>

namespace ctb {

// The kinds a line can carry; the posting tables below repeat these strings letter for letter,
// accents included. The size is written out, so a new kind must also raise 73: a larger size
// without its text would leave a null pointer at the end.
const std::array<const char *, 73> kTiposDeLinha = {
    "Cadastro", "Categoria", "Banco na quitação", "Cadastro na quitação", "Acréscimo na quitação", "Desconto na quitação",
    "Outros na quitação", "Adiantamento", "Adiantamento: Banco", "Baixa adiantamento", "Baixa adiantamento: Cadastro", "CSLL",
    "COFINS", "PIS", "TF", "INSS", "INSS do Autônomo", "SEST/SENAT", "IRRF", "ISS", "ISS a recolher", "Dup: Banco no recebimento",
    "Dup: Custo no recebimento", "Dup: Tarifa bancária no recebimento", "Dup: Taxa financeira no recebimento", "Dup: Recebimento",
    "Dup: Baixa", "Dup: Cliente na baixa", "Dup: Estorno", "Dup: Banco no estorno", "Dup: Custo no estorno", "Dup: Outros no estorno",
    "MB: Banco", "MB: Banco destino", "MB: Banco categoria", "MB: Aporte", "ICMS na venda", "ICMS a recolher na venda",
    "ICMS ST na venda", "ICMS ST a recolher na venda", "ICMS no retorno", "ICMS a recolher no retorno", "ICMS ST no retorno",
    "ICMS ST a recolher no retorno", "ICMS a recuperar na entrada", "ICMS a recolher na devolução", "IPI na venda",
    "IPI a recolher na venda", "IPI no retorno", "IPI a recolher no retorno", "IPI a recuperar na entrada",
    "IPI a recolher na devolução", "PIS na venda", "PIS a recolher na venda", "PIS a recuperar na entrada", "COFINS na venda",
    "COFINS a recolher na venda", "COFINS a recuperar na entrada", "CMV na saída", "CMV no retorno", "Estoque", "Consumo: Bem",
    "Consumo: Filial", "Devolução: Estoque", "Retorno: Filial", "Simples Remessa Ativo", "Simples Remessa Passivo",
    "Transferência: Origem", "Transferência: Destino", "Transferência: ICMS origem", "Transferência: ICMS destino",
    "Transferência: IPI origem", "Transferência: IPI destino",
};

// Read from top to bottom by DicaDoTipo, where the first fit wins. The first list holds prefixes
// and the second whole names. The last row has both lists empty, which fits everything, so a row
// placed after it would never be reached.
const std::array<TDicaDoTipo, 10> kDicasPorTipo = {{
    {{"Cadastro"}, {}, " do fornecedor/cliente em cadastro/pessoa/edição."},
    {{}, {"Categoria"}, " para a categoria em Tabela/Categoria/Edição."},
    {{"Banco"}, {}, " para a conta corrente selecionada, em Tabela/Conta/Edição."},
    {{"ICMS", "IPI"}, {"PIS", "COFINS"}, " dos impostos nos parâmetros contábeis da filial."},
    {{"Acréscimo", "Desconto", "Outros"},
     {},
     " das categorias informadas nos parâmetros do sistema para Acréscimos/Descontos/Outras. Verificar conta contábil em "
     "Tabela/Categoria/Edição."},
    {{}, {"INSS"}, " da categoria do INSS retido em Tabela/Categoria/Edição."},
    {{}, {"IRRF"}, " da categoria do IRRF retido em Tabela/Categoria/Edição."},
    {{}, {"ISS"}, " da categoria do ISS retido em Tabela/Categoria/Edição."},
    {{}, {"TF"}, " da categoria dos tributos federais retidos em Tabela/Categoria/Edição."},
    {{}, {}, " para %1."},
}};

// Builds the advice for a line kind in two parts: where to correct the account, from the table
// above, and what to redo afterwards. The result starts with a blank, so it is meant to follow
// other text.
QString DicaDoTipo(const QString &tipo)
{
    QString dica;
    for (const TDicaDoTipo &d : kDicasPorTipo) {
        // Starts out true only for a row without conditions, which is how the catch-all row fits;
        // otherwise one prefix or one equal name is enough.
        bool casa = d.comeca.empty() && d.igual.empty();
        // "ICMS na venda" fits the tax row by its prefix. "PIS na venda" does not, since PIS is
        // listed there as a whole name, and it ends at the catch-all. The same goes for "ISS a
        // recolher" against "ISS".
        for (const char *c : d.comeca)
            casa = casa || tipo.startsWith(QString::fromUtf8(c));
        for (const char *c : d.igual)
            casa = casa || tipo == QString::fromUtf8(c);
        if (casa) {
            dica = QString::fromUtf8(d.texto);
            // Only the catch-all text has the placeholder, so "Estoque" becomes " para Estoque.";
            // the check keeps arg away from texts with nothing to replace.
            if (dica.contains(QLatin1String("%1")))
                dica = dica.arg(tipo);
            // Stopping here is what gives the earlier rows priority; without it the catch-all
            // would overwrite each specific hint.
            break;
        }
    }
    // Tested on the kind and not on the row found: "Cadastro na quitação" shares its first hint
    // with "Cadastro" but gets the settlement ending. "MB: Banco" does not start with "Banco", so
    // it takes the other ending.
    if (tipo.startsWith(QLatin1String("Banco")) || tipo == QString::fromUtf8("Cadastro na quitação"))
        return dica + QStringLiteral(" Após a correção refaça a quitação.");
    return dica + QStringLiteral(" Após a correção volte a esse lançamento na guia contabilização e clique em recalcular lançamentos.");
}

// The order follows the results 0, 1 and 2 of ClassificarRegra. The conditions are worded for its
// order of tests, brackets before "?", so "[a?b]" belongs to the expression row although it
// contains a question mark.
const std::array<TDescricaoDaForma, 3> kFormasDeRegra = {{
    {TFormaDeRegra::Fixa, "Conta fixa", "vazia, ou nenhuma das outras duas", "Usar a conta abaixo"},
    {TFormaDeRegra::Mascara, "Máscara", "contém \"?\" (depois da expressão)", "Substituir as interrogações"},
    {TFormaDeRegra::Expressao, "Expressão", "começa com \"[\" e o último caractere antes dos brancos finais é \"]\"", "Usar a expressão"},
}};

// The table text is one key even when it names two tables: "REF,BENS" and "BENS" are separate
// rows. The column text is a list split at commas, so a blank after a comma would become part of
// the name and stop it from matching.
const std::array<TColunaDeRegra, 9> kColunasDeRegra = {{
    {"CLIENTE", "CODCTA", "conta do cliente", true, true, false},
    {"FORNEC", "CODCTA", "conta do fornecedor", true, true, false},
    {"CLIENTE", "CODCTAAdiantamento", "adiantamento do cliente", true, true, false},
    {"FORNEC", "CODCTAAdiantamento", "adiantamento do fornecedor", true, true, false},
    {"EVENTO", "CODCTA", "categoria", true, true, true},
    {"CONTA", "CODCTA,CtbDescDup,ContaAporte", "conta corrente", true, false, false},
    // a product's rule is kept on its asset row
    {"REF,BENS", "Contabilização", "produto", true, true, true},
    {"BENS", "Contabilização", "bem do ativo", true, true, true},
    {"PEMPRESA,PARFN",
     "CtbDescDup,CtbDescontosRC,CtbDescontosPG,CtbAcrescimosRC,CtbAcrescimosPG,CtbOutrosRC,CtbOutrosPG,CodctaPadraoCliente,"
     "CodctaPadraoFornecedor,CodctaPadraoClienteAdiantamento,CodctaPadraoFornecedoresAdiantamento",
     "contas padrão da empresa", true, false, false},
}};

// Returns a reference into the constant table, so it stays valid for the whole run. An unknown
// pair throws, as there is no neutral row to return.
const TColunaDeRegra &ColunaDeRegra(const char *tabela, const char *coluna)
{
    // The table must be equal as a whole and the column must be one of the listed names, both
    // case-sensitive. For FORNEC and CODCTAAdiantamento the first FORNEC row is passed over, since
    // it lists only CODCTA, and the later one is returned.
    for (const TColunaDeRegra &c : kColunasDeRegra)
        if (qstrcmp(c.tabela, tabela) == 0 && QString::fromUtf8(c.colunas).split(u',').contains(QString::fromUtf8(coluna)))
            return c;
    throw EErro(QStringLiteral("Coluna sem regra de contabilização: %1.%2").arg(QString::fromUtf8(tabela), QString::fromUtf8(coluna)));
}

// The "$" belongs to the name and appears on just the two entries of type Macro. The accents are
// part of the names as well, so "Número" and "Numero" are different.
const std::array<TVariavelDoHistorico, 10> kVariaveisDoHistorico = {{
    {"Documento", "Caracter", "Código do documento"},
    {"Número", "Numérica", "Número do documento"},
    {"Série", "Caracter", "Série do documento"},
    {"Histórico", "Caracter", "Histórico do documento"},
    {"NúmeroCadastro", "Numérica", "Número do cadastro"},
    {"NomeCadastro", "Caracter", "Nome do cadastro"},
    {"ValorPago", "Numérica", "Valor pago"},
    {"$Cheque", "Macro", "Número do cheque"},
    {"$Favorecido", "Macro", "Favorecido"},
    {"NomeBanco", "Caracter", "Nome do banco"},
}};

// The history columns are spread over PEMPRESA, PARHIS and PARFN, so the table has to be read
// along with the column. Names ending in RC and PG come in pairs for receipts and payments; the
// fixed lines below name such a pair by its common stem, such as CtbHistoricoQui.
const std::array<TModeloDeHistorico, 23> kHistoricosDaEmpresa = {{
    {"PEMPRESA", "CtbHistoricoProRC", "Receitas / Provisão do valor principal:"},
    {"PEMPRESA", "CtbHistoricoQuiRC", "Receitas / Quitação do valor principal:"},
    {"PEMPRESA", "CtbHistoricoAcrRC", "Receitas / Acréscimos na quitação:"},
    {"PEMPRESA", "CtbHistoricoDesRC", "Receitas / Descontos na quitação:"},
    {"PEMPRESA", "CtbHistoricoOutRC", "Receitas / Outros na quitação:"},
    {"PEMPRESA", "CtbHistoricoProPG", "Despesas / Provisão do valor principal:"},
    {"PEMPRESA", "CtbHistoricoQuiPG", "Despesas / Quitação do valor principal:"},
    {"PEMPRESA", "CtbHistoricoAcrPG", "Despesas / Acréscimos na quitação:"},
    {"PEMPRESA", "CtbHistoricoDesPG", "Despesas / Descontos na quitação:"},
    {"PEMPRESA", "CtbHistoricoOutPG", "Despesas / Outros na quitação:"},
    {"PARHIS", "CtbHistoricoEntMB", "Movimento bancário / Entradas:"},
    {"PARHIS", "CtbHistoricoSaiMB", "Movimento bancário / Saídas:"},
    {"PEMPRESA", "CtbHistoricoSaiEA", "Saída para consumo"},
    {"PEMPRESA", "CtbHistoricoDescDB", "Desconto de duplicata / Débito de banco:"},
    {"PARFN", "CtbHistoricoDescTaxaDB", "Desconto de duplicata / Débito de taxa financeira:"},
    {"PEMPRESA", "CtbHistoricoDescCustoDB", "Desconto de duplicata / Débito de custo:"},
    {"PARFN", "CtbHistoricoDescOutrosDB", "Desconto de duplicata / Débito de tarifa bancária:"},
    {"PEMPRESA", "CtbHistoricoDescCR", "Desconto de duplicata / Duplicatas descontadas:"},
    {"PEMPRESA", "CtbHistoricoDescBaixa", "Desconto de duplicata / Baixa:"},
    {"PEMPRESA", "CtbHistoricoDescEstorno", "Desconto de duplicata / Estorno:"},
    {"PARHIS", "RetencaoCSLLVenda", "Retenção CSLL na venda de serviço"},
    {"PARHIS", "COFINSVenda", "COFINS na venda de serviço"},
    {"PARHIS", "PISVenda", "PIS na venda de serviço"},
}};

// The history columns of a branch, all in FILIAL. The rows of kMembrosDaFilial name their texts by
// these columns, so a column renamed here must be renamed there too.
const std::array<TModeloDeHistorico, 19> kHistoricosDaFilial = {{
    {"FILIAL", "HistoricoEstoque", "Movimentação de estoque"},
    {"FILIAL", "HistoricoCMV", "Custo de mercadoria vendida"},
    {"FILIAL", "HistoricoICMSNaVenda", "ICMS na venda"},
    {"FILIAL", "HistoricoICMSARecolher", "ICMS a recolher"},
    {"FILIAL", "HistoricoICMSARecuperar", "ICMS a Recuperar"},
    {"FILIAL", "HistoricoICMSSubtTribVenda", "ICMS ST na venda"},
    {"FILIAL", "HistoricoICMSSubtTribRecolher", "ICMS ST a recolher"},
    {"FILIAL", "HistoricoICMSSTARecuperar", "ICMS ST a recuperar"},
    {"FILIAL", "HistoricoIPINaVenda", "IPI na venda"},
    {"FILIAL", "HistoricoIPIARecolher", "IPI a Recolher"},
    {"FILIAL", "HistoricoIPIARecuperar", "IPI a Recuperar"},
    {"FILIAL", "HistoricoPISNaVenda", "PIS na venda"},
    {"FILIAL", "HistoricoPISARecolher", "PIS a Recolher"},
    {"FILIAL", "HistoricoPISARecuperar", "PIS a Recuperar"},
    {"FILIAL", "HistoricoCOFINSNaVenda", "COFINS na venda"},
    {"FILIAL", "HistoricoCOFINSARecolher", "COFINS a Recolher"},
    {"FILIAL", "HistoricoCOFINSARecuperar", "COFINS a Recuperar"},
    {"FILIAL", "HistoricoSimplesRemessaAtivo", "Simples Remessa - Ativo"},
    {"FILIAL", "HistoricoSimplesRemessaPassivo", "Simples Remessa - Passivo"},
}};

// Each row ties a posting member to one or two lines, each with its account column, side, history
// column and kind. Where there are two, their side flags are opposite, so the same value goes to
// both sides. An empty second entry means the row describes a single line. For a return the flags
// swap: CODCTAdoICMS is true in LancarICMSNaVenda and false in LancarICMSNoRetorno, with the same
// accounts and history columns.
const std::array<TMembroDaFilial, 18> kMembrosDaFilial = {{
    {"LancarICMSNaVenda", {"CODCTAdoICMS", true, "HistoricoICMSNaVenda", "ICMS na venda"},
     {"CODCTAdoICMSaRECOLHER", false, "HistoricoICMSARecolher", "ICMS a recolher na venda"}, false},
    {"LancarICMSSTNaVenda", {"CODCTAdoICMSST", true, "HistoricoICMSSubtTribVenda", "ICMS ST na venda"},
     {"CODCTAdoICMSSTaRECOLHER", false, "HistoricoICMSSubtTribRecolher", "ICMS ST a recolher na venda"}, false},
    {"LancarICMSNoRetorno", {"CODCTAdoICMS", false, "HistoricoICMSNaVenda", "ICMS no retorno"},
     {"CODCTAdoICMSaRECOLHER", true, "HistoricoICMSARecolher", "ICMS a recolher no retorno"}, false},
    {"LancarICMSSTNoRetorno", {"CODCTAdoICMSST", false, "HistoricoICMSSubtTribVenda", "ICMS ST no retorno"},
     {"CODCTAdoICMSSTaRECOLHER", true, "HistoricoICMSSubtTribRecolher", "ICMS ST a recolher no retorno"}, false},
    {"LancarICMSARecuperarNaEntrada", {"CODCTAdoICMSaRECUPERAR", true, "HistoricoICMSARecuperar", "ICMS a recuperar na entrada"}, {}, true},
    {"LancarICMSARecolherNaDevolucao", {"CODCTAdoICMSaRECOLHER", false, "HistoricoICMSARecolher", "ICMS a recolher na devolução"}, {}, false},
    {"LancarIPINaVenda", {"CODCTAdoIPI", true, "HistoricoIPINaVenda", "IPI na venda"},
     {"CODCTAdoIPIaRECOLHER", false, "HistoricoIPIARecolher", "IPI a recolher na venda"}, false},
    {"LancarIPINoRetorno", {"CODCTAdoIPI", false, "HistoricoIPINaVenda", "IPI no retorno"},
     {"CODCTAdoIPIaRECOLHER", true, "HistoricoIPIARecolher", "IPI a recolher no retorno"}, false},
    {"LancarIPIARecuperarNaEntrada", {"CODCTAdoIPIaRECUPERAR", true, "HistoricoIPIARecuperar", "IPI a recuperar na entrada"}, {}, false},
    {"LancarIPIARecolherNaDevolucao", {"CODCTAdoIPIaRECOLHER", false, "HistoricoIPIARecolher", "IPI a recolher na devolução"}, {}, false},
    {"LancarCMVNaSaida", {"CODCTAdoCMV", true, "HistoricoCMV", "CMV na saída"}, {"CODCTA", false, "HistoricoEstoque", "Estoque"}, false},
    {"LancarCMVNoRetorno", {"CODCTAdoCMV", false, "HistoricoCMV", "CMV no retorno"}, {"CODCTA", true, "HistoricoEstoque", "Estoque"}, false},
    {"LancarPISNaVenda", {"CODCTAdoPISnaVENDA", true, "HistoricoPISNaVenda", "PIS na venda"},
     {"CODCTAdoPISaRECOLHER", false, "HistoricoPISARecolher", "PIS a recolher na venda"}, false},
    {"LancarCOFINSNaVenda", {"CODCTAdoCOFINSnaVENDA", true, "HistoricoCOFINSNaVenda", "COFINS na venda"},
     {"CODCTAdoCOFINSaRECOLHER", false, "HistoricoCOFINSARecolher", "COFINS a recolher na venda"}, false},
    // a sale's return keeps the sale's kinds and swaps the sides
    {"LancarPISNoRetorno", {"CODCTAdoPISnaVENDA", false, "HistoricoPISNaVenda", "PIS na venda"},
     {"CODCTAdoPISaRECOLHER", true, "HistoricoPISARecolher", "PIS a recolher na venda"}, false},
    {"LancarCOFINSNoRetorno", {"CODCTAdoCOFINSnaVENDA", false, "HistoricoCOFINSNaVenda", "COFINS na venda"},
     {"CODCTAdoCOFINSaRECOLHER", true, "HistoricoCOFINSARecolher", "COFINS a recolher na venda"}, false},
    {"LancarPISARecuperarNaEntrada", {"CODCTAdoPISaRECUPERAR", true, "HistoricoPISARecuperar", "PIS a recuperar na entrada"}, {}, false},
    {"LancarCOFINSARecuperarNaEntrada", {"CODCTAdoCOFINSaRECUPERAR", true, "HistoricoCOFINSARecuperar", "COFINS a recuperar na entrada"}, {}, false},
}};

using C = TContaDaLinha;

// Both lines take VALORPAGO and have opposite side flags, so they cancel out. CtbHistoricoQui is
// only a stem: the history list has it with RC and PG, and the final true marks the rows whose
// history name is such a stem.
const std::array<TLinhaFixa, 2> kLinhasDoAdiantamento = {{
    {"Adiantamento: Banco", nullptr, false, C::Banco, nullptr, true, "VALORPAGO", false, "CtbHistoricoQui", true},
    {"Adiantamento", nullptr, false, C::Adiantamento, nullptr, false, "VALORPAGO", false, "CtbHistoricoQui", true},
}};

// One line for each difference found in a settlement, with its value and its category column side
// by side. The discount has the opposite side flag to the addition and the others. All three
// history names are stems that exist with RC and PG.
const std::array<TLinhaFixa, 3> kLinhasDeDiferenca = {{
    {"Acréscimo na quitação", "ACRESCIMO", false, C::Diferenca, "CONTAEVACR", false, "ACRESCIMO", false, "CtbHistoricoAcr", true},
    {"Desconto na quitação", "DESCONTO", false, C::Diferenca, "CONTAEVDES", true, "DESCONTO", false, "CtbHistoricoDes", true},
    {"Outros na quitação", "OUTROS", true, C::Diferenca, "CONTAEVOUT", false, "OUTROS", false, "CtbHistoricoOut", true},
}};

// The sixth value is true for the debit lines, as the matching "Débito de" titles in
// kHistoricosDaEmpresa show. Bank, cost, tariff and financial fee are thus debited against a
// single credit to the discounted duplicates. The history names here are complete, so the last
// value is false.
const std::array<TLinhaFixa, 5> kLinhasDoRecebimentoDup = {{
    {"Dup: Banco no recebimento", nullptr, false, C::Banco, nullptr, true, "VALORPAGO", false, "CtbHistoricoDescDB", false},
    {"Dup: Custo no recebimento", "DESCONTO", true, C::Categoria, "CONTAEVDES", true, "DESCONTO", false, "CtbHistoricoDescCustoDB", false},
    {"Dup: Tarifa bancária no recebimento", "OUTROS", true, C::Categoria, "CONTAEVOUT", true, "|OUTROS", false, "CtbHistoricoDescOutrosDB",
     false},
    {"Dup: Taxa financeira no recebimento", "Taxa Financeira", true, C::Categoria, "CatTaxaFinanceiraDescDup", true, "|Taxa Financeira",
     false, "CtbHistoricoDescTaxaDB", false},
    {"Dup: Recebimento", nullptr, false, C::DuplicatasDescontadas, nullptr, false, "VALOR", true, "CtbHistoricoDescCR", false},
}};

// The discounted-duplicates account, credited by the receipt lines above, is debited here against
// the customer. Changing the side in one table without the other would stop that account from
// clearing.
const std::array<TLinhaFixa, 2> kLinhasDaBaixaDup = {{
    {"Dup: Baixa", nullptr, false, C::DuplicatasDescontadas, nullptr, true, "VALOR", true, "CtbHistoricoDescBaixa", false},
    {"Dup: Cliente na baixa", nullptr, false, C::Cliente, nullptr, false, "VALOR", false, "CtbHistoricoDescBaixa", false},
}};

// The first text is a line kind from kTiposDeLinha and the second a history column, listed under
// PARHIS in kHistoricosDaEmpresa. These columns do not share the CtbHistorico prefix, so they
// cannot be built from the name of the tax.
const std::array<TRetencaoDaBaixa, 3> kRetencoesDaBaixaDup = {{
    {"CSLL", "RetencaoCSLLVenda"},
    {"COFINS", "COFINSVenda"},
    {"PIS", "PISVenda"},
}};

// Reverses the receipt: the discounted duplicates move to the debit side and the bank to the
// credit side. The cost and the others stay on the debit side and reuse the history columns of the
// receipt, while the two main lines share CtbHistoricoDescEstorno.
const std::array<TLinhaFixa, 4> kLinhasDoEstornoDup = {{
    {"Dup: Estorno", nullptr, false, C::DuplicatasDescontadas, nullptr, true, "VALOR", false, "CtbHistoricoDescEstorno", false},
    {"Dup: Custo no estorno", "ACRESCIMO", true, C::Categoria, "CONTAEVACR", true, "ACRESCIMO", false, "CtbHistoricoDescCustoDB", false},
    {"Dup: Outros no estorno", "OUTROS", true, C::Categoria, "CONTAEVOUT", true, "OUTROS", false, "CtbHistoricoDescOutrosDB", false},
    {"Dup: Banco no estorno", nullptr, false, C::Banco, nullptr, false, "VALORPAGO", false, "CtbHistoricoDescEstorno", false},
}};

// The codes equal the row positions, so a new type belongs at the end. Codes 3 and 4 name the same
// generator; 4 is the variant run on the receivable, with the history of the duplicate.
const std::array<TTipoDaRevisao, 5> kTiposDaRevisao = {{
    {0, "Quitação", "GerarLancamentosQuitacao"},
    {1, "Recebimento de duplicata descontada", "GerarLancamentosRecebimentoDup"},
    {2, "Baixa de duplicata descontada", "GerarLancamentosBaixaDup"},
    {3, "Estorno de duplicata descontada", "GerarLancamentosEstornoDup"},
    {4, "Estorno com o histórico da duplicata", "GerarLancamentosEstornoDup do recebível"},
}};

// TabelaDoFechamento indexes this by the value of TChamador, so the rows must stay in the order of
// its enumerators. The " ou " in the table text is also parsed there, with the receivable table
// first and the payable one second.
const std::array<TChamadorDoFechamento, 4> kChamadoresDoFechamento = {{
    {"Documento financeiro", "data do lançamento do documento", "DOCREC ou DOCPAG", "NUMINT"},
    {"Quitação individual e estorno", "DATAPGTO da parcela, ou DATASIT da baixa", "DOCREC ou DOCPAG", "NUMINT"},
    {"Lançamento bancário", "DATALAN", "DIARIO", "NUMLAN"},
    {"Lançamento manual", "Data do cabeçalho", "LCBA2HDR", "NUMLCT"},
}};

QString TabelaDoFechamento(TChamador chamador, bool pagar)
{
    // "DOCREC ou DOCPAG" splits into two names and "DIARIO" into one. The separator includes its
    // blanks, so the names come out without any around them.
    const QStringList tabelas = QString::fromUtf8(kChamadoresDoFechamento[size_t(chamador)].tabela).split(QStringLiteral(" ou "));
    // `pagar` matters only where there are two names: a document to pay gives DOCPAG, while a bank
    // entry gives DIARIO whatever the flag. The size check keeps index 1 from being read in a list
    // of one.
    return pagar && tabelas.size() > 1 ? tabelas[1] : tabelas[0];
}

}
