/*
 * Maps the facts of a document to the recipe that posts its provision, and a recipe to its name as
 * text. EscolherReceitaDaProvisao first turns away documents whose person posts no provisions,
 * except for five kinds, then walks kTabela from the top and lets the first matching row compute
 * the result. Row order is therefore part of the rules: broad rows further down rely on narrower
 * ones above having taken their cases. Nothing here keeps state or touches a database.
 */
#include "Sf/parcelas/ReceitasDaProvisao.h"

#include <initializer_list>
#include "Sf/editor/LeituraDoDocumento_p.h"

namespace sf {

namespace {

using sf::leitura::Em;

using R = ReceitaDaProvisao;
using D = DocumentoDaProvisao;

// A row pairs a test with a function that picks the recipe, so one row can still choose between
// two results from a second fact. Both are plain function pointers, which the table's lambdas
// convert to only as long as they capture nothing.
struct Linha {
    bool (*Casa)(const D &);
    R (*Receita)(const D &);
};

// In order; the first row that matches decides.
const Linha kTabela[] = {
    {[](const D &d) { return d.Receber && Em(d.Tipo, {0, 6}) && d.TransferenciaAberta; }, [](const D &) { return R::DocumentoTransferido; }},
    {[](const D &d) { return Em(d.Tipo, {1, 2, 4}); },
     [](const D &d) { return d.Tipo == 4 && !d.CadastroContabiliza ? R::ServicoSemCadastro : R::Servico; }},
    {[](const D &d) { return d.Tipo == 5; }, [](const D &d) { return d.CadastroContabiliza ? R::RPA : R::RPASemCadastro; }},
    {[](const D &d) { return Em(d.Tipo, {38, 39}); }, [](const D &d) { return d.CadastroContabiliza ? R::Bolsa : R::BolsaSemCadastro; }},
    {[](const D &d) { return !d.Receber && Em(d.Tipo, {0, 7, 8, 30, 34}); },
     [](const D &d) { return d.AquisicaoDeTransporte ? R::FreteContratado : R::Entrada; }},
    {[](const D &d) { return d.Tipo == 47; }, [](const D &) { return R::EntradaServico; }},
    {[](const D &d) { return !d.Receber && d.Tipo == 28 && !d.LocalDeTerceiro; },
     [](const D &d) { return d.SimplesRemessaContabilizada ? R::Entrada : R::SimplesRemessaEntrada; }},
    {[](const D &d) { return !d.Receber && Em(d.Tipo, {9, 43}); }, [](const D &) { return R::Padrao; }},
    {[](const D &d) { return !d.Receber && d.Tipo == 29; },
     [](const D &d) { return d.SimplesRemessaContabilizada ? R::Padrao : R::SimplesRemessaEntrada; }},
    {[](const D &d) { return Em(d.Tipo, {10, 13, 46}); }, [](const D &) { return R::SaidaEstoque; }},
    {[](const D &d) { return d.Receber && Em(d.Tipo, {14, 30, 33, 37}); }, [](const D &) { return R::Venda; }},
    {[](const D &d) { return d.Tipo == 42; }, [](const D &) { return R::VendaServico; }},
    {[](const D &d) { return d.Receber && d.Tipo == 28 && !d.LocalDeTerceiro; },
     [](const D &d) { return d.SimplesRemessaContabilizada ? R::Venda : R::SimplesRemessaSaida; }},
    {[](const D &d) { return d.Tipo == 28; }, [](const D &d) { return d.Receber ? R::ICMSRemessa : R::Nenhuma; }},
    {[](const D &d) { return d.Receber && d.Tipo == 43; }, [](const D &) { return R::Padrao; }},
    {[](const D &d) { return d.Receber && d.Tipo == 29; },
     [](const D &d) { return d.SimplesRemessaContabilizada ? R::Padrao : R::SimplesRemessaSaida; }},
    {[](const D &d) { return Em(d.Tipo, {11, 15}); }, [](const D &) { return R::Transferencia; }},
    {[](const D &d) { return Em(d.Tipo, {12, 16, 40, 41, 31, 32}); }, [](const D &) { return R::Nenhuma; }},
    {[](const D &d) { return d.Tipo == 20; }, [](const D &) { return R::Devolucao; }},
    {[](const D &d) { return d.Tipo == 18; }, [](const D &) { return R::SaidaEstoque; }},
    {[](const D &d) { return d.Tipo == 19; }, [](const D &) { return R::RetornoVenda; }},
    {[](const D &d) { return Em(d.Tipo, {22, 23, 24, 25, 26}); }, [](const D &) { return R::Entrada; }},
    {[](const D &d) { return d.Tipo == 21 || (d.Receber && d.Tipo == 0); }, [](const D &) { return R::ComICMS; }},
};

} // namespace

ReceitaDaProvisao EscolherReceitaDaProvisao(const DocumentoDaProvisao &d)
{
    // A person that posts no provisions leaves the entry empty, but for the kinds whose recipe
    // has a form without him.
    if (!d.CadastroContabiliza && !Em(d.Tipo, {4, 47, 5, 38, 39}))
        return R::Nenhuma;
    // Kind 28 shows why the order counts: its two rows with LocalDeTerceiro false come first, so
    // the later row testing the kind alone sees just third-party places, giving ICMSRemessa when
    // Receber is set and Nenhuma otherwise. Likewise a receivable of kind 0 reaches ComICMS only
    // without an open transfer.
    for (const Linha &l : kTabela)
        if (l.Casa(d))
            return l.Receita(d);
    // Every other document posts the person against its categories.
    return R::Padrao;
}

// The text equals the enumerator's own identifier.
QString NomeDaReceita(ReceitaDaProvisao r)
{
    // Indexed by the enumerator's position, so the names must follow the order of
    // ReceitaDaProvisao exactly: Padrao is value 12 and finds the thirteenth name. A recipe
    // inserted in the enum needs its name at the same place here.
    static const char *const nomes[] = {"Nenhuma", "DocumentoTransferido", "Servico", "ServicoSemCadastro", "RPA",
                                        "RPASemCadastro", "Bolsa", "BolsaSemCadastro", "FreteContratado", "Entrada",
                                        "EntradaServico", "SimplesRemessaEntrada", "Padrao", "SaidaEstoque", "Venda",
                                        "VendaServico", "SimplesRemessaSaida", "ICMSRemessa", "Transferencia", "Devolucao",
                                        "RetornoVenda", "ComICMS"};
    // There is no range check; r must be one of the declared enumerators.
    return QString::fromLatin1(nomes[int(r)]);
}

} // namespace sf
