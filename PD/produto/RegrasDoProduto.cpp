/*
 * Decides the product register's rules from fixed tables and from functions that depend only on
 * their arguments. PrimeiraVerificacao yields an index and VerificacoesDoProduto holds the text
 * for it, so the two are tied by position alone. The works code functions read numbers out of
 * existing codes and turn a number back into a code.
 */
#include "PD/produto/RegrasDoProduto.h"

namespace pd {

// The array size must change together with the rows: with fewer rows than 14 the rest would
// silently hold null pointers. The link is not NUMREF everywhere, as in TXDEPBEM, Refx and the two
// finished and auxiliary product tables.
const std::array<TDetalheDoProduto, 14> &DetalhesDoProduto()
{
    // CORPROD keeps the NUMREF the sale items already read it by.
    static const std::array<TDetalheDoProduto, 14> detalhes{{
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
    }};
    return detalhes;
}

// Four of the fourteen details are absent: BENS, TXDEPBEM, REFExceçãoICMS and RefExcecoesCFOP. The
// ISS rows by city are copied.
const std::array<TCopiaDoDetalhe, 10> &DetalhesCopiados()
{
    // The asset and the tax exceptions stay with the source.
    static const std::array<TCopiaDoDetalhe, 10> copias{{
        {"REFFOR", "NUMREF", "qryFornecedores"},
        {"CORPROD", "NUMREF", "qryCorProd"},
        {"ISSRefMunicipio", "NUMREF", "qryISSRefMunicipio"},
        {"Refx", "NUMREFX", "qryRefx"},
        {"REFDECOR", "NUMREF", "qryRefDecor"},
        {"Composto", "NUMREF", "qryComposicao"},
        {"REFESP", "NUMREF", "qryREFESP"},
        {"ProdutosAcabados", "MateriaPrima", "qryProdutosAcabados"},
        {"ProdutosAuxiliares", "Produto", "qryProdutosAuxiliares"},
        {"ESTLOC", "NUMREF", "qryEstloc"},
    }};
    return copias;
}

bool SistemaDeObras(const QString &sistema)
{
    return sistema == u"OB" || sistema == u"AO";
}

// Every flag starts false and a branch only turns some on. The last branch takes any type but 'A'
// and 'S', the empty one included. Type 'C' in a works system loses complemento and tributos but
// keeps composicao.
TAbasDoTipo AbasDoTipo(const QString &tipo, bool sistemaDeObras, bool entradaComoServico, bool especificacoes)
{
    TAbasDoTipo a;
    if (tipo == u"A") {
        a.bem = true;
        a.tributos = !sistemaDeObras;
        a.fabricante = true;
        a.mvaDesabilitado = true;
    } else if (tipo == u"S") {
        a.tributosServicos = true;
        a.precoECusto = true;
        a.mvaDesabilitado = true;
        a.usoEmOS = true;
    } else {
        a.complemento = !sistemaDeObras;
        a.tributos = !sistemaDeObras;
        a.tributosServicos = entradaComoServico;
        a.composicao = tipo == u"C";
        a.especificacoes = especificacoes;
        a.fabricante = true;
        a.precoECusto = true;
    }
    return a;
}

const std::array<TVerificacaoDoProduto, 7> &VerificacoesDoProduto()
{
    using T = TTipoDeVerificacao;
    static const std::array<TVerificacaoDoProduto, 7> v{{
        {T::Pergunta, "",
         QString::fromUtf8("Você confirma a exclusão do bem vinculado a este produto ?\n\n"
                           "Alterando o tipo do produto para um valor diferente de 'Ativo' o bem vinculado a este produto não é mais válido")},
        {T::Recusa, "IDENT", QString::fromUtf8("Identificação do produto deve ser informada.")},
        {T::Recusa, "Tipo", QString::fromUtf8("Tipo do produto deve ser informado.")},
        {T::Recusa, "UNIDADE", QString::fromUtf8("Unidade do produto deve ser informada.")},
        {T::Recusa, "TIPREF", QString::fromUtf8("Grupo do produto deve ser informado.")},
        {T::Recusa, "cTribMun",
         QString::fromUtf8("Ao informar o código de tributação nacional é preciso informar também o código complementar do município.")},
        {T::Aviso, "IDENT",
         QString::fromUtf8("Identificação do produto está com mais de 120 caracteres. Na emissão de NFe as informações serão truncadas.\n"
                           "Caso queira evitar perda de informações na geração da NFe, favor tentar abreviar a identificação.")},
    }};
    return v;
}

// aplica must follow the order of VerificacoesDoProduto, as the index found here picks the message
// there. With an asset on a type other than 'A' and no identification, the first call gives 0;
// going on with aPartirDe 1 gives 1. An identification of 120 characters passes, 121 warns.
std::optional<size_t> PrimeiraVerificacao(const TDadosDoProduto &p, size_t aPartirDe)
{
    const bool aplica[7] = {
        p.tipo != u"A" && p.temBem,
        p.identificacao.isEmpty(),
        p.tipo.isEmpty(),
        p.unidade.isEmpty(),
        p.grupo.isEmpty(),
        !p.cTribNac.isEmpty() && p.cTribMun.isEmpty(),
        p.avisarIdentificacaoLonga && p.identificacao.size() > 120,
    };
    for (size_t i = aPartirDe; i < 7; ++i)
        if (aplica[i])
            return i;
    return std::nullopt;
}

// Assumes a class of two characters: "MO0012" gives 12, while "MO", "MO-5" and a number too large
// for an int give 0.
int NumeroDoCodigoDeInsumo(const QString &codigo)
{
    bool ok = false;
    const int n = codigo.mid(2).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString CodigoDeInsumo(const QString &classe, int numero)
{
    // Above 9999 the number would take a fifth digit and break the fixed width; 12 becomes "0012".
    if (numero < 1 || numero > 9999)
        return {};
    return classe + QString::number(numero).rightJustified(4, u'0');
}

// Gaps are not looked for: numbers 1, 2 and 7 give 7. Codes without a valid number count as 0 and
// never raise the result.
int MaiorNumeroDeInsumo(const QStringList &codigosDaClasse)
{
    int maior = 0;
    for (const QString &c : codigosDaClasse)
        maior = std::max(maior, NumeroDoCodigoDeInsumo(c));
    return maior;
}

}
