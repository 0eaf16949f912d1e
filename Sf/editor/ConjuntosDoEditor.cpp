/*
 * Decides which data sets the editor has for a document type and side, with which SQL, under which
 * master, whether each is saved and whether it opens at once. A constant plan describes the
 * document's own sets and a second table the groups of generated payables. ConjuntosDoEditor walks
 * both, rewrites receivable SQL for the payable side, and asks the rule functions for the save
 * mark and the opening. Sets that do not apply stay in the result with mark -1, so the list of
 * components is the same for each type and side.
 */
#include "Sf/editor/ConjuntosDoEditor.h"

#include <utility>

namespace sf {

// Named, not anonymous: the library is built in unity batches with the other files of sf.
namespace conjuntosdoeditor {

using P = Papel;
using L = LadoDoConjunto;
using RM = RegraDaMarca;
using A = QuandoAbrir;

// Used in two places: by the document's own categories on the payable side, and by the category
// set of each payable group, which reads DOCPAGEV whatever the side of the document.
const char *const SqlCategoriasPagar = "SELECT NUMDOC, CONTAEV, VALOR,id, VALPREV FROM DOCPAGEV WHERE DOCPAGEV.NUMDOC=:NUMINT";
// The receivable lines have no works number and are never reimbursable.
const char *const SqlCentrosDeCustoReceber = "select NUMDOC, CONTACC, VALOR, CONTAEV, id, VALPREV, NUMPREV, NULL AS Obra, 'N' AS Reembolsavel\n"
                                             "FROM DOCRECCC WHERE DOCRECCC.NUMDOC=:NUMINT";

// The category and cost-centre data sets carry the payable names: the editor's field handlers
// (such as the place check of the cost-centre code) are named after them.
constexpr ConjuntoDoEditor Plano[] = {
    {"qryDocrec", P::Mestre, L::SoReceber, "DOCREC", "select * from docrec where numint=:CHAVE", nullptr, nullptr, RM::Nunca, A::Sempre, Variante::Nenhuma, nullptr},
    {"qryDocpag", P::Mestre, L::SoPagar, "DOCPAG", "select * from docpag where numint=:CHAVE", nullptr, nullptr, RM::Nunca, A::Sempre, Variante::Nenhuma, nullptr},
    {"qryDocrecit", P::Detalhe, L::SoReceber, "DOCRECIT", "select * from DOCRECIT\nwhere numint=:NUMINT and coalesce(componente,'N')<>'S'", nullptr, "qryDocrec", RM::Itens, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryDocpagit", P::Detalhe, L::SoPagar, "DOCPAGIT", "select * from DOCPAGIT\nwhere numint=:NUMINT and coalesce(componente,'N')<>'S'", nullptr, "qryDocpag", RM::Itens, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryComponentes", P::Detalhe, L::Ambos, "DOCRECIT", "select * from DOCRECIT\nwhere numint=:NUMINT and componente='S'", nullptr, "qryDocrec", RM::Componentes, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryDocrecvc", P::Detalhe, L::SoReceber, "DOCRECVC", "select * from DOCRECVC where NUMINT=:NUMINT\norder by Id", nullptr, "qryDocrec", RM::Sempre0, A::ComFinanceiro, Variante::Nenhuma, nullptr},
    {"qryDocpagvc", P::Detalhe, L::SoPagar, "DOCPAGVC", "select * from DOCPAGVC where NUMINT=:NUMINT\norder by Id", nullptr, "qryDocpag", RM::Sempre0, A::ComFinanceiro, Variante::Nenhuma, nullptr},
    {"qryDocpagev", P::Detalhe, L::Ambos, "DOCRECEV", "SELECT NUMDOC, CONTAEV, VALOR,id, VALPREV FROM DOCRECEV WHERE DOCRECEV.NUMDOC=:NUMINT", SqlCategoriasPagar, "qryDocrec", RM::Sempre0, A::Sempre, Variante::Nenhuma, nullptr},
    {"qryDocpagcc", P::Detalhe, L::Ambos, "DOCRECCC", SqlCentrosDeCustoReceber, nullptr, "qryDocrec", RM::Sempre0, A::Sempre, Variante::CentrosDeCustoPagar, nullptr},
    {"qryDocrecba", P::Detalhe, L::Ambos, "docrecba", "select * from docrecba where numint=:NUMINT", "select * from docpagba where numint=:NUMINT", "qryDocrec", RM::Adiantamento, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryLcba2hdr", P::Detalhe, L::Ambos, "LCBA2Hdr", "select * from lcba2hdr\nwhere ChaveDocrec=:NUMINT", nullptr, "qryDocrec", RM::Contabil, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryLcba2", P::Detalhe, L::Ambos, "LCBA2", "select * from LCBA2 where A02_NUMLCT=:NUMLCT", nullptr, "qryLcba2hdr", RM::Contabil, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryProcessoRef", P::Detalhe, L::Ambos, "ProcessoRefREC", "select * from ProcessoRefREC where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Sempre0, A::AbaFiscal, Variante::Nenhuma, nullptr},
    {"qryDocArrecadRef", P::Detalhe, L::Ambos, "DocArrecadRefREC", "select * from DocArrecadRefREC where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Sempre0, A::AbaFiscal, Variante::Nenhuma, nullptr},
    {"qryDocFiscalRef", P::Detalhe, L::Ambos, "DocFiscalRefREC", "select * from DocFiscalRefREC where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Sempre0, A::AbaFiscal, Variante::Nenhuma, nullptr},
    {"qryCupomFiscalRef", P::Detalhe, L::Ambos, "CupomFiscalRefREC", "select * from CupomFiscalRefREC where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Sempre0, A::AbaFiscal, Variante::Nenhuma, nullptr},
    {"qryObservacaoFiscal", P::Detalhe, L::Ambos, "ObservaçãoFiscalREC", "select * from ObservaçãoFiscalREC where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Sempre0, A::AbaFiscal, Variante::Nenhuma, nullptr},
    {"qryProcessoRefPISCOFINS", P::Detalhe, L::Ambos, "ProcessoRefPISCOFINSREC", "select * from ProcessoRefPISCOFINSREC where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Sempre0, A::AbaPisCofins, Variante::Nenhuma, nullptr},
    {"qryCamposLivres", P::Detalhe, L::Ambos, "CamposLivresRec", "select * from CamposLivresRec where Numint=:NUMINT", nullptr, "qryDocrec", RM::Sempre0, A::AbaFiscal, Variante::Nenhuma, nullptr},
    {"qryNomesCamposLivres", P::Consulta, L::Ambos, "CamposLivresRec", "select distinct xCampo from CamposLivresRec\nwhere xCampo is not null order by xCampo", nullptr, nullptr, RM::Nunca, A::AbaFiscal, Variante::Nenhuma, nullptr},
    {"qryDoctrf", P::Detalhe, L::Ambos, "DOCTRF", "select * from doctrf\nwhere ChaveDocrec=:NUMINT", nullptr, "qryDocrec", RM::Transferencia, A::Nunca, Variante::Nenhuma,
     "update doctrf set datapgto=:DATAPGTO, sitpgto=:SITPGTO\nwhere ChaveDocrec=:NUMINT"},
    {"qryDoctrfds", P::Detalhe, L::Ambos, "doctrfds", "select * from doctrfds where NUMINT=:numint", nullptr, "qryDoctrf", RM::Transferencia, A::Nunca, Variante::Nenhuma, nullptr},
    {"qryDocpagcp", P::Detalhe, L::SoPagar, "DOCPAGCP", "select * from Docpagcp where NUMINT=:NUMINT", nullptr, "qryDocpag", RM::Abastecimento, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryDocori", P::Detalhe, L::SoReceber, "docori", "select * from docori where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Origem, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryDocrecvnd", P::Detalhe, L::SoReceber, "DOCRECVND", "select * from docrecvnd where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Vendedores, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryNotasdeEmpenho", P::Detalhe, L::SoReceber, "NotasdeEmpenho", "select * from NotasdeEmpenho where NUMINT=:NUMINT", nullptr, "qryDocrec", RM::Empenho, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryEntradaMaterialAplicado", P::Detalhe, L::SoReceber, "EntradaMaterialAplicado", "select * from EntradaMaterialAplicado where NumintDocrec=:NUMINT", nullptr, "qryDocrec", RM::Deducoes, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryDocrecos", P::Detalhe, L::SoReceber, "DOCRECos", "select * from DOCRECos where idDOCREC=:NUMINT", nullptr, "qryDocrec", RM::OrdensDeServico, A::ComMarca0, Variante::Nenhuma, nullptr},
    {"qryDocrecContrpX", P::Detalhe, L::SoReceber, "DOCRECConTrpX", "select * from DOCRECConTrpX where NUMINTX=:NUMINT", nullptr, "qryDocrec", RM::ExtrasConTrp, A::Nunca, Variante::Nenhuma, nullptr},
    {"qryDocrecVendaX", P::Detalhe, L::SoReceber, "DOCRECVendaX", "select * from DOCRECVendaX where NUMINTX=:NUMINT", nullptr, "qryDocrec", RM::ExtrasVenda, A::Nunca, Variante::Nenhuma, nullptr},
    {"qryDocrecvndpag", P::Detalhe, L::SoPagar, "DOCRECVNDPAG", "select * from Docrecvndpag where Pagamento=:NUMINT", nullptr, "qryDocpag", RM::Sempre0, A::Comissoes, Variante::Nenhuma, nullptr},
    // The bank entry of the settlement is saved first: the master takes its number.
    {"qryDiario", P::Detalhe, L::Ambos, "DIARIO", "select * from DIARIO where NUMLAN=:NUMLANBCO", nullptr, "qryDocrec", RM::Sempre1, A::LancamentoBancario, Variante::Nenhuma, nullptr},
    {"qryDiaevent", P::Detalhe, L::Ambos, "diaevent", "select * from diaevent where NUMLAN=:NUMLAN", nullptr, "qryDiario", RM::Sempre0, A::LancamentoBancario, Variante::Nenhuma, nullptr},
    // The lists of the items' colour, characteristics, product specification and end product,
    // opened by the item extras (Sf/ExtrasDosItens.cpp).
    {"qryCor", P::Consulta, L::Ambos, "COR", "select [Descrição], [Código] from COR order by [Descrição]", nullptr, nullptr, RM::Nunca, A::Nunca, Variante::Nenhuma, nullptr},
    {"qryCaracteristicas", P::Consulta, L::Ambos, "Características",
     "select * from [Características] where idTabela is null\nand (Compra in ('Editar', 'Exibir', 'Ocultar') or Venda in ('Editar', 'Exibir', 'Ocultar'))\norder by Ordem",
     nullptr, nullptr, RM::Nunca, A::Nunca, Variante::Nenhuma, nullptr},
    {"qryREFESP", P::Consulta, L::Ambos, "REFESP", "select * from REFESP\nwhere (CLIENTE = :CLIENTE\n  or CLIENTE is null)\n  and NUMESP is not null\n\norder by NUMESP", nullptr, nullptr, RM::Nunca, A::Nunca, Variante::Nenhuma, nullptr},
    {"qryProdutoFinal", P::Consulta, L::Ambos, "PedVendaIt",
     "select Ref.Ident + coalesce(' Cor: ' + c.[Descrição], '') as [Descrição], Ref.Codref, Ref.Numref, Ref.Unidade, PedVendaIt.Id_Item\n"
     "from PedVendaIt inner join Ref on Ref.NUMREF = PedVendaIt.NUMREF\nleft join COR c on c.[Código] = PedVendaIt.COR\n"
     "where PedVendaIt.ComponenteDe is null\n\norder by 1", nullptr, nullptr, RM::Nunca, A::Nunca, Variante::Nenhuma, nullptr},
};

// Each row yields three data sets: the payable itself, its categories and its cost centres. The
// first text is the value matched in DOCPAG.Tipo, accents included, so changing it would leave the
// stored rows unfound. The third is the DOCPAG column that points back to the document.
constexpr GrupoDePagar Grupos[] = {
    {"IRRF", "qryIRRF", "DespesaPag", RegraDoGrupo::Irrf},
    {"INSS", "qryINSS", "DespesaPag", RegraDoGrupo::Inss},
    {"ISS", "qryISS", "DespesaPag", RegraDoGrupo::Iss},
    {"INSSRPA", "qryINSSRPA", "DespesaPag", RegraDoGrupo::InssRpa},
    {"SESTSENAT", "qrySESTSENAT", "DespesaPag", RegraDoGrupo::SestSenat},
    {"Comum", "qryReembolsos", "DespesaRec", RegraDoGrupo::Reembolso},
    {"ICMSSTCT", "qryICMSSTCT", "DespesaPag", RegraDoGrupo::IcmsStCt},
    {"DIFAL", "qryDIFAL", "DespesaRec", RegraDoGrupo::Difal},
    {"RetençãoCSLL", "qryRetencaoCSLL", "DespesaPag", RegraDoGrupo::Retencao},
    {"RetençãoCOFINS", "qryRetencaoCOFINS", "DespesaPag", RegraDoGrupo::Retencao},
    {"RetençãoPIS", "qryRetencaoPIS", "DespesaPag", RegraDoGrupo::Retencao},
    {"RetençãoCSLL_COFINS_PIS", "qryRetencaoCSLL_COFINS_PIS", "DespesaPag", RegraDoGrupo::Retencao},
};

constexpr ConjuntoDeTipos TiposComOrigem{2, 21};
// These type lists feed the save rules below. A type missing from one gets mark -1 for the
// matching set, and a set that opens with mark 0 then stays closed as well.
constexpr ConjuntoDeTipos TiposComVendedores{1, 2, 14, 21, 30, 33, 42, 43};
constexpr ConjuntoDeTipos TiposComExtrasVenda{14, 28, 29, 30, 33, 37, 43};
constexpr ConjuntoDeTipos TiposComAbastecimento{0, 44};

// Tells whether the rule lets the set be saved for this type. The side is not looked at here: the
// caller combines the answer with DoLado, so a true result alone does not mean the set is saved.
bool Salva(RegraDaMarca regra, int tipo, const CondicoesDosConjuntos &c)
{
    switch (regra) {
    case RM::Sempre0: return true;
    // Same answer as the rule above; the difference between them appears in the caller, which
    // turns this one into mark 1 and the others into mark 0.
    case RM::Sempre1: return true;
    case RM::Itens: return !TiposSemItens.Contem(tipo);
    case RM::Componentes: return c.UsarComposicaoProduto;
    case RM::Adiantamento: return tipo == 40;
    case RM::Contabil: return c.IntegracaoContabil;
    // Three conditions must hold together: a type of the transfer list, the financial part and the
    // setting for transfers between cost centres.
    case RM::Transferencia:
        return TiposComTransferenciaDeCentroDeCusto.Contem(tipo) && c.ParteFinanceira && c.UsarTransfEntreCentroCusto;
    case RM::Abastecimento: return TiposComAbastecimento.Contem(tipo);
    case RM::Origem: return TiposComOrigem.Contem(tipo);
    case RM::Vendedores: return TiposComVendedores.Contem(tipo);
    case RM::Empenho: return tipo == 37;
    case RM::Deducoes: return c.DadosIssMunicipal;
    case RM::OrdensDeServico: return tipo == 1 && c.ExisteOrdemDeServico;
    case RM::ExtrasConTrp: return tipo == 21 && c.CamposExtrasConTrp;
    case RM::ExtrasVenda: return TiposComExtrasVenda.Contem(tipo) && c.CamposExtrasVenda;
    // Masters and lookup lists carry this rule. They get mark -1 and may still open, as opening is
    // decided separately.
    case RM::Nunca: return false;
    }
    return false;
}

// Tells whether the set opens with the editor. It needs the mark already worked out, since one of
// the rules depends on it.
bool Abre(QuandoAbrir quando, int tipo, int marca, const CondicoesDosConjuntos &c)
{
    switch (quando) {
    case A::Sempre: return true;
    case A::Nunca: return false;
    // Opens just what is saved with mark 0. For type 40 the advances set qualifies on its own
    // side; for type 1 its mark is -1 and it stays closed.
    case A::ComMarca0: return marca == 0;
    case A::ComFinanceiro: return c.ParteFinanceira;
    case A::AbaFiscal: return c.AbaFiscal;
    case A::AbaPisCofins: return c.AbaPisCofins;
    case A::Comissoes: return tipo == 4 && c.FaturamentoTerceirizado;
    case A::LancamentoBancario: return c.LancamentoBancario;
    }
    return false;
}

// Tells whether a group of payables is saved for this type and side. The answer also decides
// whether its three data sets open.
bool GrupoSalvo(RegraDoGrupo regra, int tipo, Lado lado, const CondicoesDosConjuntos &c)
{
    switch (regra) {
    case RegraDoGrupo::Irrf: return ConjuntoDeTipos{4, 5, 38, 47}.Contem(tipo);
    case RegraDoGrupo::Inss: return ConjuntoDeTipos{4, 5, 47}.Contem(tipo);
    case RegraDoGrupo::Iss:
        // Type 5 qualifies without a flag, while types 4 and 47 also need RetemISS. The types of
        // TiposComIssDaReceita qualify too, and for them the caller changes the link column.
        return tipo == 5 || ((tipo == 4 || tipo == 47) && c.RetemISS) || TiposComIssDaReceita.Contem(tipo);
    case RegraDoGrupo::InssRpa: return tipo == 5;
    case RegraDoGrupo::SestSenat: return tipo == 5 && c.RetemSestSenatRPA;
    case RegraDoGrupo::Reembolso: return tipo == 19;
    // Type 30 falls under this rule on the payable side and under the next one on the receivable
    // side, never under both.
    case RegraDoGrupo::IcmsStCt: return (tipo == 23 || tipo == 30) && lado == Lado::Pagar;
    case RegraDoGrupo::Difal: return tipo == 14 || ((tipo == 28 || tipo == 30) && lado == Lado::Receber);
    // These groups are neither saved nor opened by this plan, yet their data sets are still
    // created and can be found by name.
    case RegraDoGrupo::Retencao: return false;
    }
    return false;
}

// Only the last column varies: Reembolsavel with the customer setting on, otherwise Obra. The
// receivable query returns both names, so code that reads either column on the payable side must
// allow for its absence.
QString SqlCentrosDeCustoPagar(const CondicoesDosConjuntos &c)
{
    return QStringLiteral("select NUMDOC, CONTACC, VALOR, CONTAEV, id, VALPREV, NUMPREV, %1\n"
                          "FROM DOCPAGCC WHERE DOCPAGCC.NUMDOC=:NUMINT")
        .arg(c.PersonalizacaoCliente28 ? QStringLiteral("Reembolsavel") : QStringLiteral("Obra"));
}

bool DoLado(LadoDoConjunto lados, Lado lado)
{
    // For a one-sided set the two comparisons must agree: SoPagar with Pagar is false == false,
    // hence true; SoPagar with Receber is false == true, hence false.
    return lados == L::Ambos || (lados == L::SoReceber) == (lado == Lado::Receber);
}

} // namespace conjuntosdoeditor

// Both spans view constant arrays that live as long as the program, so callers may keep pointers
// to the rows.
std::span<const ConjuntoDoEditor> PlanoDosConjuntos() { return conjuntosdoeditor::Plano; }
std::span<const GrupoDePagar> GruposDePagar() { return conjuntosdoeditor::Grupos; }

// Rewrites a receivable table name or statement into its payable twin by plain text replacement.
// It has no notion of SQL, so a column or parameter whose name contains one of the listed pieces
// changes too; that is how ChaveDocrec follows along.
QString SqlDoLado(const QString &sql, Lado lado)
{
    if (lado == Lado::Receber)
        return sql;
    // Longest names first is not needed: no name of the list contains another.
    static const std::pair<const char *, const char *> Gemeos[] = {
        {"DOCREC", "DOCPAG"},             // the master, its details, docrecba, ChaveDocrec
        {"RefREC", "RefPAG"},             // processes, collection documents, fiscal documents, coupons
        {"FiscalREC", "FiscalPAG"},       // EFD observations
        {"PISCOFINSREC", "PISCOFINSPAG"}, // PIS/COFINS processes
        {"CamposLivresRec", "CamposLivresPag"},
    };
    QString s = sql;
    // Matching ignores case, but the replacement is inserted as written: "ChaveDocrec" becomes
    // "ChaveDOCPAG" and "lcba2hdr" is untouched. Code that looks up such a name should compare it
    // without regard to case.
    for (const auto &[rec, pag] : Gemeos)
        s.replace(QString::fromLatin1(rec), QString::fromLatin1(pag), Qt::CaseInsensitive);
    return s;
}

// Builds the list in the order of the plan, followed by the groups, each as payable, categories
// and cost centres. A detail thus comes after its master in the result, and new rows should keep
// that order.
std::vector<ConjuntoCriado> ConjuntosDoEditor(int tipo, Lado lado, const CondicoesDosConjuntos &c)
{
    using namespace conjuntosdoeditor;
    // Stands in for "qryDocrec" in the sets shared by both sides, and is the master of each
    // payable group. A nested set such as qryLcba2 keeps the master named in its row.
    const QString mestre = lado == Lado::Receber ? QStringLiteral("qryDocrec") : QStringLiteral("qryDocpag");
    // Goes on a new line after the master's where clause, so it has to be text that can continue a
    // statement already holding a condition.
    const QString filtro = TipoDeDocumentoDoEditor(tipo, lado).LinhaDoFiltro();
    std::vector<ConjuntoCriado> r;
    for (const ConjuntoDoEditor &p : Plano) {
        ConjuntoCriado d;
        d.Componente = QString::fromLatin1(p.Componente);
        d.PapelDoConjunto = p.PapelDoConjunto;
        // Two separate questions. The first asks whether the set belongs to this side; the second,
        // whether its receivable text must be rewritten, which applies only to sets shared by both
        // sides. qryDocpagit is already written for payables and is taken as it stands.
        const bool doLado = DoLado(p.Lados, lado);
        const bool trocar = p.Lados == L::Ambos && lado == Lado::Pagar;
        d.Tabela = trocar ? SqlDoLado(QString::fromUtf8(p.Tabela), lado) : QString::fromUtf8(p.Tabela);
        // A variant built at run time comes first, then a payable statement given in the plan, and
        // the text replacement only when there is neither.
        if (trocar && p.VarianteDoSql == Variante::CentrosDeCustoPagar)
            d.Sql = SqlCentrosDeCustoPagar(c);
        else if (trocar && p.SqlPagar)
            d.Sql = QString::fromUtf8(p.SqlPagar);
        else
            d.Sql = trocar ? SqlDoLado(QString::fromUtf8(p.Sql), lado) : QString::fromUtf8(p.Sql);
        if (p.PapelDoConjunto == P::Mestre)
            d.Sql += u'\n' + filtro;
        // A data set of the receivable design follows the master of the side; one of the other
        // side keeps its own and is left out of the save.
        if (p.Mestre)
            d.Mestre = (p.Lados == L::Ambos && QLatin1StringView(p.Mestre) == QLatin1StringView("qryDocrec"))
                           ? mestre
                           : QString::fromLatin1(p.Mestre);
        // Goes through the same rewriting as the query: on the payable side the update of
        // qryDoctrf addresses ChaveDOCPAG.
        if (p.Atualizacao)
            d.Atualizacao = trocar ? SqlDoLado(QString::fromUtf8(p.Atualizacao), lado) : QString::fromUtf8(p.Atualizacao);
        // -1 leaves the set out of the save. On the payable side qryDocrecit gets -1 and stays
        // closed, whatever its own rule says, while qryDocpagit gets 0 if the type has items.
        if (!doLado || !Salva(p.Marca, tipo, c))
            d.Marca = -1;
        else
            d.Marca = p.Marca == RM::Sempre1 ? 1 : 0;
        // Depends on the mark set just above, so the two steps cannot be swapped. The side is
        // tested again because rules such as Sempre do not look at it: without it both masters
        // would open.
        d.Aberto = doLado && Abre(p.Abrir, tipo, d.Marca, c);
        r.push_back(std::move(d));
    }
    for (const GrupoDePagar &g : Grupos) {
        // Groups know only the marks 0 and -1, and they open exactly when they are saved.
        const int marca = GrupoSalvo(g.Regra, tipo, lado, c) ? 0 : -1;
        const QString tipoDoGrupo = QString::fromUtf8(g.Tipo);
        // For these types the ISS payable points to the document through DespesaRec instead of the
        // column in the table. GrupoSalvo uses the same type list, so a type added there gets both
        // effects.
        const QString vinculo = (g.Regra == RegraDoGrupo::Iss && TiposComIssDaReceita.Contem(tipo)) ? QStringLiteral("DespesaRec")
                                                                                                      : QString::fromLatin1(g.Vinculo);
        const QString componente = QString::fromLatin1(g.Componente);
        // For INSS the statement ends in Tipo='INSS' and DespesaPag=:NUMINT. The table is DOCPAG
        // on either side, as a receivable document can also give rise to payables.
        ConjuntoCriado grupo{componente, P::Detalhe, QStringLiteral("DOCPAG"),
                             QStringLiteral("select * from DOCPAG\nwhere Tipo='%1' and %2=:NUMINT").arg(tipoDoGrupo, vinculo),
                             mestre, marca, marca == 0, QString(), g.Tipo};
        // Named after the group, as in qryINSSev, and hung from the group's own set and not from
        // the document, since its lines belong to the generated payable.
        ConjuntoCriado categorias{componente + QStringLiteral("ev"), P::Detalhe, QStringLiteral("DOCPAGEV"),
                                  QString::fromLatin1(SqlCategoriasPagar), componente, marca, marca == 0, QString(), g.Tipo};
        // Uses the payable statement even for a receivable document, because the lines are stored
        // in DOCPAGCC.
        ConjuntoCriado centros{componente + QStringLiteral("cc"), P::Detalhe, QStringLiteral("DOCPAGCC"), SqlCentrosDeCustoPagar(c),
                               componente, marca, marca == 0, QString(), g.Tipo};
        r.push_back(std::move(grupo));
        r.push_back(std::move(categorias));
        r.push_back(std::move(centros));
    }
    return r;
}

} // namespace sf
