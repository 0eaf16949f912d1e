#pragma once
// The editor's data sets: one set designed for the receivable side, pointed at the payable tables
// when the side is DOCPAG, each with the mark that tells the editing base's save what to do with
// it: 0 a detail saved after the master with its key, 1 saved before the master (the master takes
// its key), -1 not part of the save. The plan is data; ConjuntosDoEditor gives the final list.
#include "Sf/editor/TiposDeDocumento.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace sf {

// What a data set is to the document.
enum class Papel : std::uint8_t {
    Mestre,   // the document itself, opened without a key (no row)
    Detalhe,  // linked to the master or to another detail by its key
    Consulta, // linked to nothing: a list the editor offers
};

// On which side a data set belongs. Ambos: the receivable design, pointed at the payable twin.
enum class LadoDoConjunto : std::uint8_t { Ambos, SoReceber, SoPagar };

// How the mark of a data set is decided.
enum class RegraDaMarca : std::uint8_t {
    Sempre0,
    Sempre1,
    Itens,           // 0 for kinds with items
    Componentes,     // 0 when composite products are in use
    Adiantamento,    // 0 for advances (40)
    Contabil,        // 0 with accounting integration
    Transferencia,   // 0 for 0, 6, 34, 40, 41 with a financial part under `UsarTransfEntreCentroCusto`
    Abastecimento,   // 0 for works (0) and external fuelling (44)
    Origem,          // 0 for 2 and 21
    Vendedores,      // 0 for 1, 2, 14, 21, 30, 33, 42, 43
    Empenho,         // 0 for 37
    Deducoes,        // 0 with the municipal service-tax data
    OrdensDeServico, // 0 for 1 when any service order exists
    ExtrasConTrp,    // 0 for 21 with the transport extra fields in use
    ExtrasVenda,     // 0 for 14, 28, 29, 30, 33, 37, 43 with the sale extra fields in use
    Nunca,           // lists: never saved
};

// When the data set is opened at construction.
enum class QuandoAbrir : std::uint8_t {
    Sempre,
    Nunca,
    ComMarca0,       // opened when it is saved
    ComFinanceiro,   // documents with a financial part
    AbaFiscal,       // the fiscal tab or the service fiscal data is shown
    AbaPisCofins,    // the PIS/COFINS tab is shown
    Comissoes,       // kind 4 with outsourced billing
    LancamentoBancario, // the settlement makes bank entries (`LANCARBCO` "S" or "O")
};

// Data sets whose payable SQL depends on the company's settings.
enum class Variante : std::uint8_t { Nenhuma, CentrosDeCustoPagar };

// One data set of the form. Sql holds its lines separated by '\n', on the receivable side (or on
// its only side); SqlPagar, when given, replaces it on the payable side, else the side's table
// names are substituted (SqlDoLado).
struct ConjuntoDoEditor {
    const char *Componente;
    Papel PapelDoConjunto;
    LadoDoConjunto Lados;
    const char *Tabela; // as the receivable design names it
    const char *Sql;
    const char *SqlPagar;
    const char *Mestre; // the component it is linked to; null for the master of the side
    RegraDaMarca Marca;
    QuandoAbrir Abrir;
    Variante VarianteDoSql;
    const char *Atualizacao; // the statement it runs after the master is posted, or null
};

// The linked payables of a document: rows of DOCPAG of one `Tipo`, found by a back-link column,
// each with its own category and cost-centre lines.
enum class RegraDoGrupo : std::uint8_t {
    Irrf,       // 4, 5, 38, 47
    Inss,       // 4, 5, 47
    Iss,        // 5; 4 and 47 retaining ISS; 1, 2, 42 (by DespesaRec)
    InssRpa,    // 5
    SestSenat,  // 5 under `RetemSestSenatRPA`
    Reembolso,  // 19
    IcmsStCt,   // 23 and 30 on the payable side
    Difal,      // 14; 28 and 30 on the receivable side
    Retencao,   // marked and opened later by the federal-retention routine, once a document is loaded
};

struct GrupoDePagar {
    const char *Tipo;       // `DOCPAG.Tipo`
    const char *Componente; // the group's data set; its lines add "ev" and "cc"
    const char *Vinculo;    // the back-link column
    RegraDoGrupo Regra;
};

// The company's settings and the editor's facts the marks and SQL depend on.
struct CondicoesDosConjuntos {
    bool UsarComposicaoProduto = false;
    bool IntegracaoContabil = false;   // `CtbIntegradaFin`, off for some kinds
    bool PersonalizacaoCliente28 = false;
    bool ParteFinanceira = true;       // the document has a financial part
    bool UsarTransfEntreCentroCusto = false;
    bool ExisteOrdemDeServico = false;
    bool CamposExtrasConTrp = false;   // `UsarCamposExtrasConTrp` "S" and the table has two columns or more
    bool CamposExtrasVenda = false;    // `UsarCamposExtrasVenda` "S" and the same
    bool DadosIssMunicipal = false;    // the municipal service-tax data is shown
    bool FaturamentoTerceirizado = false;
    bool RetemISS = false;
    bool RetemSestSenatRPA = false;    // `RetemSestSenatRPA` is "S"
    bool AbaFiscal = false;            // the fiscal tab or the service fiscal data is shown
    bool AbaPisCofins = false;
    bool LancamentoBancario = false;   // a financial part and `LANCARBCO` "S" or "O"
};

// Kinds without items.
inline constexpr ConjuntoDeTipos TiposSemItens{0, 21, 22, 23, 24, 25, 26, 27, 34, 35, 36, 40, 41, 44};
// Kinds that may carry a cost-centre transfer.
inline constexpr ConjuntoDeTipos TiposComTransferenciaDeCentroDeCusto{0, 6, 34, 40, 41};
// Kinds whose ISS payable links back to a receivable.
inline constexpr ConjuntoDeTipos TiposComIssDaReceita{1, 2, 42};

std::span<const ConjuntoDoEditor> PlanoDosConjuntos();
std::span<const GrupoDePagar> GruposDePagar();

// The SQL on a side: on the payable side every receivable table name (DOCREC and its twins, the
// fiscal references and free fields) becomes the payable one, ignoring case.
QString SqlDoLado(const QString &sql, Lado lado);

// One data set as the editor creates it.
struct ConjuntoCriado {
    QString Componente;
    Papel PapelDoConjunto;
    QString Tabela;
    QString Sql;      // final text, lines separated by '\n'
    QString Mestre;   // the component it is linked to; empty for the master
    int Marca;        // 0, 1 or -1
    bool Aberto;      // opened at construction
    QString Atualizacao;
    const char *Tipo = nullptr; // of a linked payable group and its lines
};

// Every data set of the form for a kind on a side, the plan's first, then the linked payables
// with their category and cost-centre lines.
std::vector<ConjuntoCriado> ConjuntosDoEditor(int tipo, Lado lado, const CondicoesDosConjuntos &condicoes);

} // namespace sf
