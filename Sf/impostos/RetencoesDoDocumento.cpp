// The withholdings of a document as the editor holds them, the provision's total by kind and the
// change of the items' total.
#include "Sf/impostos/RetencoesDoDocumento.h"

#include "Cb/Lancamentos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Sf/editor/ConjuntosDoEditor.h"
#include "Sf/consultas/ConsultaClientesEmAtraso.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/FilhosPorNome_p.h"
#include "Sf/parcelas/LancamentosDoEditor.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/RegrasDoCabecalho.h"
#include "Sf/gravacao/ValorLiquido.h"
#include "platform/ui/Modal.h"
#include "tributos/Autonomo.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ImpostosItem.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPointer>

#include <cmath>

namespace sf {

namespace retencoesdodocumento {

using namespace leitura;

using sf::leitura::kTolerancia;
// Kinds whose federal withholdings are read from the document's own columns. Contratacoes, below,
// take them from the payables of the settlement, and the functions here branch on these two sets.
constexpr ConjuntoDeTipos Vendas{1, 2, 42};
constexpr ConjuntoDeTipos Contratacoes{4, 47};

// Only a stored S, in either case, counts as on; an empty parameter is off.
bool Ligado(const char *coluna) { return Parametro(coluna).toUpper() == u"S"; }

// A member's payable as the kind holds it (opened when it waits for its tab), with its row.
db::Dataset *Despesa(const TEdicaoDocFinanceiro &e, const char *tipo)
{
    // A dataset that exists but is closed is reported as null, so callers need to test the pointer
    // alone.
    const ConjuntosDaDespesa c = ConjuntosDoMembro(e, QString::fromUtf8(tipo));
    return c.Despesa && c.Despesa->isActive() ? c.Despesa : nullptr;
}

// A row still being inserted counts as present, so its values are read and no second row is
// appended over it.
bool TemLinha(const db::Dataset &d) { return d.state() == db::DatasetState::Insert || !d.isEmpty(); }

// A payable that is closed or has no row yields 0, so callers can round or add the result without
// testing first.
double ValorDa(const TEdicaoDocFinanceiro &e, const char *tipo, const char *campo = "VALORLCTO")
{
    const db::Dataset *d = Despesa(e, tipo);
    return d && TemLinha(*d) ? Numero(*d, campo) : 0.0;
}

QString CategoriaDa(const TEdicaoDocFinanceiro &e, const char *tipo)
{
    const ConjuntosDaDespesa c = ConjuntosDoMembro(e, QString::fromUtf8(tipo));
    return c.Categorias && c.Categorias->isActive() ? Texto(*c.Categorias, "CONTAEV").trimmed() : QString();
}

// Lets CategoriaFederal tell an open category dataset with a blank code from one that is not open:
// the first answers blank, the second falls back to a parameter.
bool CategoriaAberta(const TEdicaoDocFinanceiro &e, const char *tipo)
{
    const ConjuntosDaDespesa c = ConjuntosDoMembro(e, QString::fromUtf8(tipo));
    return c.Categorias && c.Categorias->isActive();
}

// A retention of a sale is the document's own column, taken when federal taxes are at emission;
// of a service entry the settlement's payable.
double Federal(const TEdicaoDocFinanceiro &e, const char *coluna, const char *tipo)
{
    // Kinds outside both sets give 0, and so do sales without federal taxes at emission and
    // contracts without retention.
    const int k = e.TipoDocumento();
    if (Vendas.Contem(k))
        return e.TributosFederaisNaEmissao ? Arredondar(Numero(e.TabelaEdicao, coluna)) : 0.0;
    if (Contratacoes.Contem(k) && e.RetencaoNaContratacao)
        return Arredondar(ValorDa(e, tipo, "TOTITENS"));
    return 0;
}

QString CategoriaFederal(const TEdicaoDocFinanceiro &e, const char *venda, const char *tipo, const char *contratacao,
                         const char *terceiro)
{
    const int k = e.TipoDocumento();
    if (Vendas.Contem(k))
        return Parametro(venda);
    if (Contratacoes.Contem(k) && e.RetencaoNaContratacao) {
        if (CategoriaAberta(e, tipo))
            return CategoriaDa(e, tipo);
        // With the category dataset not open, the configured default is used, and a different one
        // when CategoriasDeTerceiro holds for the document.
        return Parametro(CategoriasDeTerceiro(e) ? terceiro : contratacao);
    }
    return {};
}

// The party posts its provision unless its register says "N".
bool ProvisaoContabilizada(const TEdicaoDocFinanceiro &e)
{
    const bool receber = e.Receber();
    const QVariant pessoa = Valor(e.TabelaEdicao, receber ? "CLIENTE" : "FORNECEDOR");
    // Without a party there is no register to say N, so the provision counts as posted; a blank
    // column in the register gives the same answer.
    if (pessoa.isNull())
        return true;
    const QString sql = receber ? QString::fromUtf8("select \"Contabilizar Provisão\" from CLIENTE where CLIENTE=:P")
                                : QString::fromUtf8("select \"Contabilizar Provisão\" from FORNEC where FORNECEDOR=:P");
    return PrimeiroValor(sql, {pessoa}).toString().trimmed().toUpper() != u"N";
}

bool Pendente(const db::Dataset *d)
{
    if (!d)
        return false;
    // A payable with no row yet has a blank situation and so is pending, which lets the
    // calculations create it. A null dataset is not pending, so after a true answer the pointer
    // can be dereferenced.
    const QString s = TemLinha(*d) ? Texto(*d, "SITPGTO").trimmed().toUpper() : QString();
    return s.isEmpty() || s == u"P";
}

// The payable's value brought to `valor` when it differs: cleared below the tolerance. The
// write fires the payable's own handler.
bool Escrever(db::Dataset &d, double valor)
{
    const double atual = TemLinha(d) ? Numero(d, "VALORLCTO") : 0.0;
    // Leaving an equal value alone keeps the row out of edit mode and its change handler from
    // running. With no row the current value counts as 0, so writing 0 to an empty payable does
    // not append a row.
    if (std::abs(valor - atual) <= kTolerancia)
        return false;
    if (!TemLinha(d))
        d.append();
    else if (!d.isEditing())
        d.edit();
    db::Field &f = d.fieldByName(QStringLiteral("VALORLCTO"));
    // Negative results end here too: the amount becomes null instead of 0 or less. A payable of
    // 120 brought to 0 is thus cleared, and the function returns true.
    if (valor < kTolerancia)
        f.clear();
    else
        f.setValue(valor);
    return true;
}

// Recalculates the payables of a document of kind 5 or 38 from its items' total. The INSS comes
// before the IRRF because its amount, X, is passed on to the IRRF calculation. For kind 38 the
// INSS part is skipped and X stays 0. A payable that is no longer pending keeps its amount.
void CadeiaDoAutonomo(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const int k = e.TipoDocumento();
    const double T = Numero(m, "TOTITENS");
    const QVariant pessoa = Valor(m, "FORNECEDOR");
    const QDate data = CampoDe(m, QStringLiteral("DATAEMI")) ? m.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date() : QDate();
    const qint64 numint = Nulo(m, "NUMINT") ? 0 : qint64(Numero(m, "NUMINT"));
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    double X = 0;
    if (k == 5) {
        if (e.Estado.Parametros.RetemSestSenatRPA) {
            if (!m.isEditing())
                m.edit();
            // The base is a percentage of the items' total: a total of 2,000 with the parameter at
            // 20 gives 400.00.
            m.fieldByName(QStringLiteral("BaseSestSenat")).setValue(Arredondar(T * ParametroNumero("RedBaseSestSenatRPA") / 100));
        }
        db::Dataset *autonomo = Despesa(e, "INSSRPA");
        if (Pendente(autonomo)) {
            tributos::ParametrosINSSRPA p;
            p.AliquotaINSSAutonomoRPA = ParametroNumero("AlíquotaINSSAutônomoRPA");
            p.INSSMaximoRPA = ParametroNumero("INSSMáximoRPA");
            X = tributos::CalcularINSSRPA(consultas, p, pessoa, data, T, numint);
            // The result of Escrever is not needed: X already holds the amount, whether or not the
            // payable had to change.
            Escrever(*autonomo, X);
        } else if (autonomo && TemLinha(*autonomo)) {
            // settled, the INSS withheld still lowers the IRRF's base
            X = Numero(*autonomo, "VALORLCTO");
        }
        // the company's share follows whenever its payable is pending
        db::Dataset *empresa = Despesa(e, "INSS");
        if (Pendente(empresa))
            Escrever(*empresa, tributos::CalcularINSSEmpresaRPA(T, ParametroNumero("PercINSS")));
    }
    db::Dataset *irrf = Despesa(e, "IRRF");
    if (Pendente(irrf))
        Escrever(*irrf, tributos::CalcularIRRFRPA(consultas, pessoa, data, T, numint, Numero(m, "ReduçãoBaseIRRFRPA"), X));
}

} // namespace retencoesdodocumento

using namespace retencoesdodocumento;

// The IRRF to withhold. In a sale an amount under the IRRFMin parameter counts as 0 unless
// IRRFRecolhido is S: with a minimum of 10, an IRRF of 8 gives 0, or 8 when so marked. Kinds 5 and
// 38 take the payable's amount with no minimum tested here, and kinds outside these groups and
// Contratacoes give 0.
double ValorIRRFRetido(TEdicaoDocFinanceiro &e)
{
    const int k = e.TipoDocumento();
    const db::Dataset &m = e.TabelaEdicao;
    if (Vendas.Contem(k)) {
        const double irrf = Numero(m, "IRRF");
        return irrf >= ParametroNumero("IRRFMin") || Texto(m, "IRRFRecolhido").trimmed().toUpper() == u"S" ? Arredondar(irrf) : 0.0;
    }
    if (k == 5 || k == 38)
        return Arredondar(ValorDa(e, "IRRF"));
    if (!Contratacoes.Contem(k))
        return 0;
    double recolhido = 0;
    const double reter = IRRFAReterNaContratacao(e, ValorDa(e, "IRRF"), &recolhido);
    // Three conditions must hold together to drop the amount: it is under the minimum, nothing was
    // collected before, and it was either calculated internally or is practically zero. With a
    // minimum of 10, an amount of 8 that did not come from the internal calculation is therefore
    // kept.
    if (reter < ParametroNumero("IRRFMin") && recolhido < kTolerancia && (e.IRRFCalculadoInternamente || reter <= kTolerancia))
        return 0;
    return Arredondar(reter);
}

// The three contributions held in one joint payable. Its amount is read from TOTITENS and not from
// VALORLCTO, as Federal does for the separate ones.
double ValorCSLLCOFINSPISRetidos(const TEdicaoDocFinanceiro &e)
{
    if (!Contratacoes.Contem(e.TipoDocumento()) || !e.RetencaoNaContratacao)
        return 0;
    return Arredondar(ValorDa(e, "RetençãoCSLL_COFINS_PIS", "TOTITENS"));
}

double ValorCSLLRetida(const TEdicaoDocFinanceiro &e) { return Federal(e, "CSLLRetida", "RetençãoCSLL"); }
double ValorCOFINSRetida(const TEdicaoDocFinanceiro &e) { return Federal(e, "COFINSRetida", "RetençãoCOFINS"); }
double ValorPISRetido(const TEdicaoDocFinanceiro &e) { return Federal(e, "PISRetido", "RetençãoPIS"); }

double ValorISSRetido(const TEdicaoDocFinanceiro &e)
{
    // When the customer withholds the ISS, its amount sits in the document's DESPESAS column and
    // the ISS payable is not consulted.
    if (e.ClienteRetemISS)
        return Arredondar(Numero(e.TabelaEdicao, "DESPESAS"));
    return Arredondar(ValorDa(e, "ISS"));
}

// Sales apply the SegSocialValorMinimo limit here, and a value equal to the minimum is still
// withheld. The payables of kinds 4, 5 and 47 are taken as they stand.
double ValorINSSRetido(const TEdicaoDocFinanceiro &e)
{
    const int k = e.TipoDocumento();
    if (Vendas.Contem(k)) {
        const double v = Numero(e.TabelaEdicao, "ValorSegSocial");
        return v >= ParametroNumero("SegSocialValorMinimo") ? Arredondar(v) : 0.0;
    }
    if (ConjuntoDeTipos{4, 5, 47}.Contem(k))
        return Arredondar(ValorDa(e, "INSS"));
    return 0;
}

double ValorINSSRPA(const TEdicaoDocFinanceiro &e) { return Arredondar(ValorDa(e, "INSSRPA")); }
double ValorICMSSTFrete(const TEdicaoDocFinanceiro &e) { return Arredondar(ValorDa(e, "ICMSSTCT")); }
// A share of a base that is itself rounded: kept to the cent like the others.
double ValorSESTSENAT(const TEdicaoDocFinanceiro &e) { return Arredondar(ValorDa(e, "SESTSENAT")); }

// Covers the same kinds as ValorIRRFRetido, so a kind that can have an amount there also has a
// source for its category: the parameter in sales, the payable's category row otherwise.
QString CategoriaIRRFRetido(const TEdicaoDocFinanceiro &e)
{
    const int k = e.TipoDocumento();
    if (Vendas.Contem(k))
        return Parametro("CatIRRFVenda");
    return ConjuntoDeTipos{4, 5, 38, 47}.Contem(k) ? CategoriaDa(e, "IRRF") : QString();
}

// Blank unless the joint payable's category dataset is open; unlike the separate contributions, it
// has no parameter to fall back on.
QString CategoriaTFRetidos(const TEdicaoDocFinanceiro &e)
{
    if (Contratacoes.Contem(e.TipoDocumento()) && e.RetencaoNaContratacao && CategoriaAberta(e, "RetençãoCSLL_COFINS_PIS"))
        return CategoriaDa(e, "RetençãoCSLL_COFINS_PIS");
    return {};
}

QString CategoriaCSLLRetida(const TEdicaoDocFinanceiro &e)
{
    return CategoriaFederal(e, "CatRetencaoCSLLVenda", "RetençãoCSLL", "CatRetencaoCSLLContratacao", "CatRetCSLLContratacaoTerc");
}
QString CategoriaCOFINSRetida(const TEdicaoDocFinanceiro &e)
{
    return CategoriaFederal(e, "CatRetencaoCOFINSVenda", "RetençãoCOFINS", "CatRetencaoCOFINSContratacao", "CatRetCOFINSContratacaoTerc");
}
QString CategoriaPISRetido(const TEdicaoDocFinanceiro &e)
{
    return CategoriaFederal(e, "CatRetencaoPISVenda", "RetençãoPIS", "CatRetencaoPISContratacao", "CatRetPISContratacaoTerc");
}

QString CategoriaISSRetido(const TEdicaoDocFinanceiro &e)
{
    const int k = e.TipoDocumento();
    // A contract that does not retain the ISS uses the company's CatISS, since the category of the
    // payable is meant for the retained amount.
    if (Contratacoes.Contem(k))
        return e.Estado.Parametros.RetemISS ? CategoriaDa(e, "ISS") : Parametro("CatISS");
    if (ConjuntoDeTipos{1, 2, 5, 42}.Contem(k))
        return e.ClienteRetemISS ? Parametro("CatISSVenda") : CategoriaDa(e, "ISS");
    return {};
}

QString CategoriaINSSRetido(const TEdicaoDocFinanceiro &e)
{
    const int k = e.TipoDocumento();
    if (Vendas.Contem(k))
        return Parametro("CatINSSVenda");
    return ConjuntoDeTipos{4, 5, 47}.Contem(k) ? CategoriaDa(e, "INSS") : QString();
}

QString CategoriaINSSRPA(const TEdicaoDocFinanceiro &e) { return CategoriaDa(e, "INSSRPA"); }
QString CategoriaICMSSTFrete(const TEdicaoDocFinanceiro &e) { return CategoriaDa(e, "ICMSSTCT"); }
QString CategoriaSESTSENAT(const TEdicaoDocFinanceiro &e) { return CategoriaDa(e, "SESTSENAT"); }

// Works out the provision's total from figures already gathered, so the result depends on x alone.
// For kinds 4, 5, 38, 39 and 47, P decides between a total built on the base and one made of
// withholdings only. ST counts only for a SubstitutoTributario. A kind without a case of its own
// gives the base plus the accessory expenses, and nothing is rounded here.
double ValorLiquidoDaProvisao(const EntradasDoLiquido &x)
{
    const double B = x.Base, A = x.Acessorias, R = x.Retencoes();
    const double ST = x.SubstitutoTributario ? x.ICMSSTINC : 0.0;
    const bool P = x.ProvisaoContabilizada;
    switch (x.Tipo) {
    case 4:
        // With B 1,000, DESCINC 50 and R 65, a provision that is not posted is 65. Posted, it is
        // 950, or 1,015 when ContabilizarRetencaoFornecedor is on.
        if (!P)
            return R;
        return B - x.DESCINC + (x.ContabilizarRetencaoFornecedor ? R : 0.0);
    case 1:
        // When the customer withholds the ISS, the accessory expenses A give way to the discount
        // and the insurance read straight from their columns. This is also the case in which
        // ValorISSRetido takes DESPESAS as the ISS.
        return x.ClienteRetemISS ? B - x.DESCINC + x.SEGURO : B + A;
    case 5:
    case 38:
    case 39:
        if (P) {
            // The INSS here is the one the panel labels as the company's, and it comes on top of
            // the base. ValorINSSRetido gives 0 for kinds 38 and 39, so from the editor their
            // total is the base alone. For kind 5, a base of 1,000 with INSS 200, ISS 50, INSSRPA
            // 110 and the rest 0 gives 1,200, or 1,360 when the supplier's withholdings are posted
            // as well.
            double v = B + x.INSS;
            if (x.Tipo == 5) {
                v += x.DESPESAS;
                if (x.ContabilizarRetencaoFornecedor)
                    v += x.ISS + x.IRRF + x.INSSRPA;
            }
            return v;
        }
        // Not posted, only the withholdings remain: ISS 50, INSS 200 and INSSRPA 110 give 360.
        // SEST/SENAT joins them for kind 5 alone, and only when its parameter is on.
        return x.ISS + x.IRRF + x.INSS + x.INSSRPA + (x.Tipo == 5 && x.RetemSestSenatRPA ? x.SESTSENAT : 0.0);
    case 21:
        return x.ICM + B + A;
    case 0:
        return x.Receber ? x.ICM + B + A : B + A;
    case 14:
    case 30:
    case 33:
    case 37:
        return x.Receber ? x.ICM + B + A + ST + x.IPI + x.CMV : B + A;
    case 19:
        return x.ICM + B + A + x.PISDoc + x.COFINSDoc + ST + x.IPI + x.CMV;
    case 28:
        // Either flag reduces kind 28 to its ICMS, on both the receivable and the payable side.
        if (x.LocalDeTerceiro || x.PersonalizacaoCliente12)
            return x.ICM;
        return x.Receber ? x.ICM + B + A + ST + x.IPI + x.CMV : B + A;
    case 42:
        return x.ICM + B + A + ST + x.IPI - (x.ClienteRetemISS ? x.ISS : 0.0);
    case 24:
    case 25:
    case 26:
        return x.ICM + B + A + x.IPI;
    case 47:
        if (!P)
            return R;
        return B + A - x.ISS + (x.ContabilizarRetencaoFornecedor ? R : 0.0);
    default:
        return B + A;
    }
}

// Collects from the editor what ValorLiquidoDaProvisao needs, which keeps that function free of
// datasets. The withheld amounts are read from the header and the payables as they stand at the
// call, so a recalculation that changes them has to run before this one.
EntradasDoLiquido EntradasDoLiquidoDoDocumento(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    EntradasDoLiquido x;
    x.Tipo = e.TipoDocumento();
    x.Receber = e.Receber();
    const tributos::Contexto contexto = e.ContextoDosTributos();
    tributos::Cabecalho cabecalho = e.CabecalhoDosTributos();
    x.ISS = ValorISSRetido(e);
    // The ISS goes into this copy of the header before the base and the accessory expenses are
    // worked out, because both calculations receive the copy.
    cabecalho.ValorISSRetido = x.ISS;
    x.Base = tributos::ValorBaseDoDocumento(contexto, cabecalho);
    x.Acessorias = tributos::ValorDespesasAcessorias(contexto, cabecalho);
    x.IRRF = ValorIRRFRetido(e);
    x.CSLLCOFINSPIS = ValorCSLLCOFINSPISRetidos(e);
    x.CSLL = ValorCSLLRetida(e);
    x.COFINS = ValorCOFINSRetida(e);
    x.PIS = ValorPISRetido(e);
    x.INSS = ValorINSSRetido(e);
    x.INSSRPA = ValorINSSRPA(e);
    x.SESTSENAT = ValorSESTSENAT(e);
    x.DESCINC = Numero(m, "DESCINC");
    x.SEGURO = Numero(m, "SEGURO");
    x.DESPESAS = Numero(m, "DESPESAS");
    x.ICM = Numero(m, "ICM");
    x.IPI = Numero(m, "IPI");
    x.PISDoc = Numero(m, "PIS");
    x.COFINSDoc = Numero(m, "COFINS");
    x.ICMSSTINC = Numero(m, "ICMSSTINC");
    x.CMV = e.TotalCMV;
    x.ProvisaoContabilizada = ProvisaoContabilizada(e);
    x.ContabilizarRetencaoFornecedor = Ligado("ContabilizarRetençãoFornecedor");
    x.RetemSestSenatRPA = e.Estado.Parametros.RetemSestSenatRPA;
    x.SubstitutoTributario = e.SubstitutoTributario;
    x.ClienteRetemISS = e.ClienteRetemISS;
    x.LocalDeTerceiro = e.LocalDeTerceiro;
    x.PersonalizacaoCliente12 = PersonalizacaoCliente12();
    return x;
}

RetencaoTFDoItem CalcularRetencaoTF(const EntradasDaRetencaoTF &x)
{
    RetencaoTFDoItem r;
    if (!x.ProdutoSujeito)
        return r;
    r.CSLL = x.Valor * x.AliquotaCSLL / 100;
    r.COFINS = x.Valor * x.AliquotaCOFINS / 100;
    r.PIS = x.Valor * x.AliquotaPIS / 100;
    r.Conjunta = r.CSLL + r.COFINS + r.PIS;
    if (Contratacoes.Contem(x.Tipo)) {
        if (!x.RetentorNaContratacao)
            return {};
        // A supplier subject to the three contributions keeps the joint sum along with the
        // separate amounts. If one is missing the joint sum becomes 0 and the others stand
        // separately: with 10, 30 and 6.50 calculated and no PIS, what is left is CSLL 10 and
        // COFINS 30.
        if (!(x.FornecedorCSLL && x.FornecedorCOFINS && x.FornecedorPIS)) {
            r.Conjunta = 0;
            if (!x.FornecedorCSLL)
                r.CSLL = 0;
            if (!x.FornecedorCOFINS)
                r.COFINS = 0;
            if (!x.FornecedorPIS)
                r.PIS = 0;
        }
    } else if (Vendas.Contem(x.Tipo)) {
        if (!x.ClienteRetentor)
            return {};
        // In a sale a contribution is kept only when both sides agree, the company's parameter and
        // the customer's register. The joint sum is not adjusted here; CalcularRetencoesTFItem
        // writes it for Contratacoes only.
        if (!(x.VendaCSLL && x.ClienteCSLL))
            r.CSLL = 0;
        if (!(x.VendaCOFINS && x.ClienteCOFINS))
            r.COFINS = 0;
        if (!(x.VendaPIS && x.ClientePIS))
            r.PIS = 0;
    }
    return r;
}

// Gathers the rates and the flags of the product and the party, runs CalcularRetencaoTF and writes
// the result to the current row of itens. The row is left in edit mode, so posting it is up to the
// caller. A closed dataset is ignored.
void CalcularRetencoesTFItem(TEdicaoDocFinanceiro &e, db::Dataset &itens, double valor)
{
    if (!itens.isActive())
        return;
    EntradasDaRetencaoTF x;
    x.Tipo = e.TipoDocumento();
    x.Valor = valor;
    x.AliquotaCSLL = ParametroNumero("AlíquotaRetencaoCSLL");
    x.AliquotaCOFINS = ParametroNumero("AlíquotaRetencaoCOFINS");
    x.AliquotaPIS = ParametroNumero("AlíquotaRetencaoPIS");
    x.ProdutoSujeito = PrimeiroValor(QStringLiteral("select SujeitoRetencaoTFFonte from REF where Numref=:P"), {Valor(itens, "NUMREF")})
                           .toString()
                           .trimmed()
                           .toUpper()
                       == u"S";
    x.RetentorNaContratacao = e.RetencaoNaContratacao;
    x.FornecedorCSLL = e.FornecedorRetemCSLL;
    x.FornecedorCOFINS = e.FornecedorRetemCOFINS;
    x.FornecedorPIS = e.FornecedorRetemPIS;
    // The customer's register is read only for a receivable of a sale kind, and a customer that is
    // not found counts as retaining nothing.
    if (e.Receber() && Vendas.Contem(x.Tipo)) {
        const auto cliente = Consulta(QStringLiteral("select RetentorCSLL_COFINS_PIS, RetentorCSLL, RetentorCOFINS, RetentorPIS from CLIENTE "
                                                     "where CLIENTE=:C"),
                                      {Valor(e.TabelaEdicao, "CLIENTE")});
        auto sim = [&](int i) { return !cliente->isEmpty() && cliente->field(i).asString().trimmed().toUpper() == u"S"; };
        x.ClienteRetentor = sim(0);
        x.ClienteCSLL = sim(1);
        x.ClienteCOFINS = sim(2);
        x.ClientePIS = sim(3);
        x.VendaCSLL = Ligado("RetemCSLLVenda");
        x.VendaCOFINS = Ligado("RetemCOFINSVenda");
        x.VendaPIS = Ligado("RetemPISVenda");
    }
    const RetencaoTFDoItem r = CalcularRetencaoTF(x);
    if (!itens.isEditing())
        itens.edit();
    // The joint amount belongs to contracts alone. Using findField lets the item datasets differ:
    // a column that a dataset does not have is skipped.
    if (Contratacoes.Contem(x.Tipo))
        if (db::Field *tf = itens.findField(QStringLiteral("TF")))
            tf->setValue(r.Conjunta);
    for (const auto &[coluna, v] : {std::pair{"CSLLRetida", r.CSLL}, {"COFINSRetida", r.COFINS}, {"PISRetido", r.PIS}})
        if (db::Field *f = itens.findField(QString::fromLatin1(coluna)))
            f->setValue(v);
}

// Carries a new items' total to what depends on it. The kinds listed below, and documents with a
// financial part, recalculate the entry's value and stop there. The remaining ones adjust the
// accounting provision and spread the total over their classification rows.
void DocfinTOTITENSChange(TEdicaoDocFinanceiro &e)
{
    // The guard decides whether this handler may run now. It has to stay a named local, because it
    // must live until the handler returns; a false guard leaves the document as it was.
    ExecucaoDoTributo execucao(e, QStringLiteral("DocfinTOTITENSChange"), e.Interativo);
    if (!execucao)
        return;
    const int k = e.TipoDocumento();
    // 1. The contractual discount of kinds 14 and 42 runs before, as its own handler.
    // 2.
    if (k == 5 || k == 38)
        CadeiaDoAutonomo(e);
    // 4, 5.
    if (ConjuntoDeTipos{1, 2, 4, 42, 47}.Contem(k) || e.Financeiro() || ConjuntoDeTipos{11, 15, 19, 28, 29, 32, 39}.Contem(k)
        || (k == 20 && !Ligado("DevoluçãoComFinanceiro"))) {
        // For kinds 5 and 38 the payables were already updated by CadeiaDoAutonomo at this point,
        // which is why that step comes first.
        CalcularValorLancamento(e);
        return;
    }
    // 6. A document without a financial part: its provision and its classification follow.
    const double T = Numero(e.TabelaEdicao, "TOTITENS");
    // The accounting total is touched only when the header and its lines are open and the header's
    // type is Provisão; an entry of another type keeps its total.
    if (e.IntegracaoContabil) {
        db::Dataset *cabecalhos = e.Conjunto(QStringLiteral("qryLcba2hdr"));
        db::Dataset *linhas = e.Conjunto(QStringLiteral("qryLcba2"));
        if (cabecalhos && linhas && cabecalhos->isActive() && linhas->isActive()
            && Texto(*cabecalhos, "Tipo").trimmed().compare(QString::fromUtf8("Provisão"), Qt::CaseInsensitive) == 0) {
            // Declared before the adjustment and released right after it, so that it is in force
            // exactly while the lines change.
            sf::LinhasContabeisPeloPrograma programa(e);
            AjustarValorTotal(*linhas, e.CalcularValorLiquido());
        }
    }
    // Closed or empty datasets are passed over, since there are no rows to spread the total on.
    for (const char *componente : {"qryDocpagev", "qryDocpagcc"})
        if (db::Dataset *d = e.Conjunto(QString::fromLatin1(componente)); d && d->isActive() && !d->isEmpty())
            RatearNasLinhas(T, *d);
    e.AjustarTelaUmaVez();
}

void DocfinTFRetidaChange(TEdicaoDocFinanceiro &e)
{
    ExecucaoDoTributo execucao(e, QStringLiteral("DocfinTFRetidaChange"), e.Interativo);
    if (!execucao)
        return;
    // Once marked as collected, the withheld amount no longer moves the entry's value. A blank
    // mark counts as not collected.
    const QString recolhido = Texto(e.TabelaEdicao, "TFRecolhido").trimmed().toUpper();
    if (recolhido.isEmpty() || recolhido == u"N")
        CalcularValorLancamento(e);
}

void DocfinValorSegSocialChange(TEdicaoDocFinanceiro &e)
{
    ExecucaoDoTributo execucao(e, QStringLiteral("DocfinValorSegSocialChange"), e.Interativo);
    if (execucao)
        CalcularValorLancamento(e);
}

void DocfinBaseSestSenatChange(TEdicaoDocFinanceiro &e)
{
    ExecucaoDoTributo execucao(e, QStringLiteral("DocfinBaseSestSenatChange"), e.Interativo);
    if (!execucao)
        return;
    db::Dataset *d = Despesa(e, "SESTSENAT");
    // A SEST/SENAT that is no longer pending keeps its amount. While it is pending, a base of
    // 400.00 at a rate of 2.5 writes 10.00.
    if (!Pendente(d))
        return;
    // cleared, the payable's own handler drops its category
    Escrever(*d, Arredondar(Numero(e.TabelaEdicao, "BaseSestSenat") * ParametroNumero("AliquotaSestSenatRPA") / 100));
}

// Checks a party just entered and refuses it by throwing. The order is the edit's own lookup, the
// overdue debts of a customer and, for kind 5, the registration as an autonomous worker. A blank
// field leaves right after the lookup.
void DocfinCADASTROValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    ExecucaoDoTributo execucao(e, QStringLiteral("DocfinCADASTROValidate"), e.Interativo);
    if (!execucao)
        return;
    // Bound in the edit's place, so its lookup check runs from here.
    if (e.edtContraparte)
        e.edtContraparte->VerificarDado(campo);
    if (campo.isNull() || campo.asString().trimmed().isEmpty())
        return;
    // The overdue check concerns receivables with a financial part that were not generated
    // automatically. The customer's exception is the last condition, so its query does not run
    // when an earlier one already fails.
    if (e.Receber() && e.Financeiro() && !e.Estado.GeracaoAutomatica && Ligado("GerenciarClientesEmAtraso")
        && PrimeiroValor(QString::fromUtf8("select \"ExceçãoClientesEmAtraso\" from CLIENTE where CLIENTE = :CLIENTE"), {campo.asInteger()})
                   .toString()
                   .trimmed()
                   .toUpper()
               != u"S") {
        // the window is made only for a customer past the tolerance
        if (TConsultaClientesEmAtraso::Verificar(campo.asInteger())) {
            TConsultaClientesEmAtraso atrasos(&e);
            if (atrasos.Executar(campo.asInteger(), false)) {
                if (ui::runModal(&atrasos) != QDialog::Accepted)
                    throw EErro(QStringLiteral("Este cliente possui débitos em atraso"));
                // Copied to the editor because the window that holds the release is destroyed at
                // the end of this block.
                e.LiberacaoDeAtraso.Guardar(atrasos.Liberacao);
            }
        }
    }
    if (e.TipoDocumento() != 5)
        return;
    db::Dataset classe;
    classe.setConnection(&ModuloDados->Geral);
    classe.setSql(QString::fromUtf8("select count(*) from CLASSCAD where NUMCAD = :NUMCAD and Classe = 'Autônomo'"));
    classe.paramByName(QStringLiteral("NUMCAD")).setValue(campo.asInteger());
    classe.open();
    // The query counts, so it returns a row even for a person without the class, and 0 is the
    // answer to refuse.
    if (classe.field(0).asInteger() == 0)
        throw EErro(QStringLiteral("Esta pessoa não está registrada como autônomo, vá em Cadastro/Geral/Edição e preencha os dados para autônomo"));
}

// Lets the user change the reduction of the IRRF base and then recalculates the IRRF payable while
// it is pending. The recalculation does not depend on the dialog's answer and so follows Cancel
// too; Escrever leaves the payable alone when the amount comes out the same.
void lblRedBaseIRRFClick(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    {
        QDialog dialogo(&e);
        dialogo.setObjectName(QStringLiteral("PedeReducaoBaseIRRFRPA"));
        dialogo.setWindowTitle(QStringLiteral("Base de cálculo do IRRF"));
        auto *layout = new QVBoxLayout(&dialogo);
        auto *edicao = new QLineEdit(&dialogo);
        edicao->setObjectName(QStringLiteral("edtReducaoBase"));
        // decimals only when present, every one the column keeps
        const QString mostrado = QLocale().toString(Numero(m, "ReduçãoBaseIRRFRPA"), 'f', QLocale::FloatingPointShortest);
        edicao->setText(mostrado);
        layout->addWidget(new QLabel(QString::fromUtf8("Redução da base de cálculo"), &dialogo));
        layout->addWidget(edicao);
        auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
        QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
        QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
        layout->addWidget(botoes);
        // OK on the text as shown keeps the stored value as it is
        if (ui::runModal(&dialogo) == int(ui::ModalResult::Ok) && edicao->text() != mostrado) {
            if (!m.isEditing())
                m.edit();
            m.fieldByName(QString::fromUtf8("ReduçãoBaseIRRFRPA")).setValue(TextoParaNumero(edicao->text()));
        }
    }
    db::Dataset *irrf = Despesa(e, "IRRF");
    if (!Pendente(irrf))
        return;
    const QDate data = m.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date();
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    // As in CadeiaDoAutonomo, kind 38 passes no INSS. Otherwise the INSSRPA payable's current
    // amount is used, settled or not.
    const double inss = e.TipoDocumento() == 38 ? 0.0 : ValorDa(e, "INSSRPA");
    Escrever(*irrf, tributos::CalcularIRRFRPA(consultas, Valor(m, "FORNECEDOR"), data, Numero(m, "TOTITENS"),
                                              Nulo(m, "NUMINT") ? 0 : qint64(Numero(m, "NUMINT")), Numero(m, "ReduçãoBaseIRRFRPA"), inss));
}

// The handler of the total is chained: an earlier one is kept by value and runs first. The other
// handlers replace whatever was registered. A second call for the same editor would chain the
// total's handler to itself and run it twice for each change.
void RegistrarManipuladoresDasRetencoes(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    auto anterior = e.Manipuladores.DocfinTOTITENSChange;
    e.Manipuladores.DocfinTOTITENSChange = [editor, anterior](db::Field &f) {
        if (anterior)
            anterior(f);
        DocfinTOTITENSChange(*editor);
    };
    e.Manipuladores.DocfinTFRetidaChange = [editor](db::Field &) { DocfinTFRetidaChange(*editor); };
    e.Manipuladores.DocfinValorSegSocialChange = [editor](db::Field &) { DocfinValorSegSocialChange(*editor); };
    e.Manipuladores.DocfinBaseSestSenatChange = [editor](db::Field &) { DocfinBaseSestSenatChange(*editor); };
    e.Manipuladores.DocfinCADASTROValidate = [editor](db::Field &f) { DocfinCADASTROValidate(*editor, f); };
}

namespace retencoesdodocumento {

void NoCabecalho(TEdicaoDocFinanceiro &e, const char *coluna, const QVariant &valor)
{
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
}

// Turns a % typed in one of the listed edits into an amount. The key press is seen before the edit
// receives it, so the edit's text is still the bare number, such as 11 when 11% is typed.
class FiltroDasRetencoes : public QObject {
public:
    explicit FiltroDasRetencoes(TEdicaoDocFinanceiro *editor) : QObject(editor), editor_(editor) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || !editor_ || static_cast<QKeyEvent *>(evento)->text() != u"%")
            return false;
        auto *edicao = qobject_cast<QLineEdit *>(objeto);
        // A true result consumes the key, so the % sign does not appear in the edit.
        return edicao && PorcentagemDaRetencao(*editor_, edicao->objectName(), edicao->text());
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

// These names must match the ones tested in PorcentagemDaRetencao. A name missing here gets no
// filter, and one missing there lets the % through as an ordinary character.
constexpr const char *EdicoesComPorcentagem[] = {"edtISSAutonomo", "edtBaseSegSocial", "edtBaseSegSocialContratacao", "edtValorSegSocial",
                                                 "edtValorSegSocialContratacao", "edtBaseSestSenatRPA"};

} // namespace retencoesdodocumento

// Takes digitado as a percentage of the base that belongs to the edit and writes the resulting
// amount: 5 on a base of 2,000 gives 100.00. Returns true when the edit is one of those handled,
// even if nothing is written, and false to let the key go on to the edit.
bool PorcentagemDaRetencao(TEdicaoDocFinanceiro &e, const QString &edicao, const QString &digitado)
{
    // a text that is not a number counts as 0
    const double taxa = TextoParaNumero(digitado);
    db::Dataset &m = e.TabelaEdicao;
    const int k = e.TipoDocumento();
    if (edicao == u"edtISSAutonomo") {
        db::Dataset *iss = Despesa(e, "ISS");
        // Still true with no payable open, so the % sign is kept out of the edit.
        if (!iss)
            return true;
        const tributos::Contexto contexto = e.ContextoDosTributos();
        tributos::Cabecalho cabecalho = e.CabecalhoDosTributos();
        cabecalho.ValorISSRetido = ValorISSRetido(e);
        const double base = tributos::ValorBaseDoDocumento(contexto, cabecalho);
        if (!TemLinha(*iss))
            iss->append();
        else if (!iss->isEditing())
            iss->edit();
        // an amount, kept to the cent
        iss->fieldByName(QStringLiteral("VALORLCTO")).setValue(Arredondar(taxa * base / 100));
        return true;
    }
    if (edicao == u"edtBaseSegSocial" || edicao == u"edtBaseSegSocialContratacao") {
        // For kinds 4, 42 and 47 the percentage applies to the services among the items; for other
        // kinds it applies to the whole items' total.
        const double referencia = ConjuntoDeTipos{4, 42, 47}.Contem(k) ? e.TotalServicosItens : Numero(m, "TOTITENS");
        NoCabecalho(e, "BaseSegSocial", Arredondar(taxa * referencia / 100));
        return true;
    }
    if (edicao == u"edtValorSegSocial" || edicao == u"edtValorSegSocialContratacao") {
        const double valor = Arredondar(taxa * Numero(m, "BaseSegSocial") / 100);
        // An amount under the minimum is not withheld, so the column becomes null. With a rate of
        // 11 and a minimum of 25, a base of 200 gives 22 and is cleared, while a base of 500 gives
        // 55 and is stored.
        NoCabecalho(e, "ValorSegSocial", valor < ParametroNumero("SegSocialValorMinimo") ? QVariant() : QVariant(valor));
        return true;
    }
    if (edicao == u"edtBaseSestSenatRPA") {
        NoCabecalho(e, "BaseSestSenat", Arredondar(taxa * Numero(m, "TOTITENS") / 100));
        return true;
    }
    return false;
}

namespace retencoesdodocumento {

// A click on "Redução da base de cálculo".
class CliqueNaReducao : public QObject {
public:
    explicit CliqueNaReducao(TEdicaoDocFinanceiro *editor) : QObject(editor), editor_(editor) {}
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::MouseButtonRelease || !editor_)
            return false;
        // Qt does not support exceptions leaving an event handler, so a failure is shown as a
        // message and the click still counts as handled.
        try {
            lblRedBaseIRRFClick(*editor_);
        } catch (const std::exception &x) {
            MensagemErro(MensagemDaExcecao(x));
        }
        return true;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

// One line of a withholding: its amount, due date and category, on the member's payable and
// category row; a member the kind does not hold leaves its edits unbound.
struct LinhaDaRetencao {
    const char *rotulo;
    const char *tipo; // the member's DOCPAG.Tipo
    // Object names given to the edits. The percentage filter and findChild look some of them up by
    // these names, so a name cannot be changed here alone.
    const char *valor, *vencimento, *categoria;
};

// The search box of a category's name beside its code's edit ("edtCategoriaISS" beside
// "cbxCategoriaISS"), over the shared list of categories.
TDBEdicaoPesquisa *CaixaDaCategoria(QWidget *painel, const QString &edicao, db::DataSource *categorias, TDBEdicao *codigo)
{
    auto *caixa = new TDBEdicaoPesquisa(painel);
    QString nome = edicao;
    // Replaces the first three characters, so the edit's name must begin with a three-letter
    // prefix such as edt.
    caixa->setObjectName(nome.replace(0, 3, QStringLiteral("cbx")));
    caixa->DefinirDataSource(categorias);
    caixa->DefinirDataField(QStringLiteral("CONTAEV"));
    caixa->LookupField = QStringLiteral("CONTAEV");
    caixa->Selected = {QString::fromUtf8("DESCEVENTO\t40\tDescrição"), QStringLiteral("CONTAEV\t20\tCategoria")};
    caixa->CanBeBlank = true;
    if (MDConsultas) {
        db::Dataset &lista = MDConsultas->qryCategoria;
        // The list is shared, so the first box that needs it opens it and it stays open for the
        // next ones. Without a connection the box is left with no list.
        if (!lista.isActive() && ModuloDados && ModuloDados->Empresa.isConnected())
            lista.open();
        if (lista.isActive())
            caixa->DefinirLookupTable(&lista);
    }
    codigo->DefinirLinkCombo(caixa);
    return caixa;
}

// Adds a grid row for each entry, starting at linha, and leaves linha at the next free row so that
// the caller can go on below.
void MontarLinhas(TEdicaoDocFinanceiro &e, QWidget *painel, std::initializer_list<LinhaDaRetencao> linhas, QGridLayout *grade, int &linha)
{
    for (const LinhaDaRetencao &l : linhas) {
        // The dataset's name comes from the payable group with the same Tipo, and its category
        // dataset has that name with ev added: a component qryISS gives qryISSev. Without a
        // matching group the name stays empty.
        QString componente;
        for (const GrupoDePagar &g : GruposDePagar())
            if (QString::fromUtf8(g.Tipo) == QString::fromUtf8(l.tipo))
                componente = QString::fromLatin1(g.Componente);
        db::DataSource *despesa = e.FonteDoConjunto(componente);
        db::DataSource *categorias = e.FonteDoConjunto(componente + QStringLiteral("ev"));
        grade->addWidget(new QLabel(QString::fromUtf8(l.rotulo), painel), linha, 0);
        grade->addWidget(new TDBEdicao(painel, QString::fromLatin1(l.valor), despesa, QStringLiteral("VALORLCTO")), linha, 1);
        auto *vencimento = new TDBDataHora(painel);
        vencimento->setObjectName(QString::fromLatin1(l.vencimento));
        vencimento->DefinirDataSource(despesa);
        vencimento->DefinirDataField(QStringLiteral("DATAVENC"));
        grade->addWidget(vencimento, linha, 2);
        auto *categoria = new TDBEdicao(painel, QString::fromLatin1(l.categoria), categorias, QStringLiteral("CONTAEV"));
        grade->addWidget(categoria, linha, 3);
        grade->addWidget(CaixaDaCategoria(painel, QString::fromLatin1(l.categoria), categorias, categoria), linha, 4);
        ++linha;
    }
}

// Creating the grid also installs it as the panel's layout, which the layout() tests of the
// callers rely on to avoid filling a panel twice. The headings take row 0, so the lines start at
// 1.
QGridLayout *Cabecalho(QWidget *painel)
{
    auto *grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), painel), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Vencimento"), painel), 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Categoria"), painel), 0, 3, 1, 2);
    return grade;
}

// The reimbursement a sale's return pays: "Reembolso a pagar" ticked opens its edits and gives
// it the document's value, cleared closes them and zeroes it.
void MarcarReembolso(TEdicaoDocFinanceiro &e, bool marcado)
{
    const ConjuntosDaDespesa c = ConjuntosDoMembro(e, QStringLiteral("Comum"));
    for (const char *nome : {"edtValorReembolsoRetVenda", "edtVencReembolsoRetVenda", "edtCategoriaReembolsoRetVenda",
                             "cbxCategoriaReembolsoRetVenda"})
        if (auto *w = e.findChild<QWidget *>(QString::fromLatin1(nome)))
            w->setEnabled(marcado);
    if (!c.Despesa)
        return;
    db::Dataset &d = *c.Despesa;
    // A reimbursement without a row gets one before the amount is written, while a row already
    // being inserted or edited is used as it is.
    if (d.isEmpty() && d.state() != db::DatasetState::Insert)
        d.append();
    else if (!d.isEditing())
        d.edit();
    // The document's value is copied at the moment of the click; this function does not follow
    // later changes to it.
    d.fieldByName(QStringLiteral("VALORLCTO")).setValue(marcado ? Numero(e.TabelaEdicao, "VALORLCTO") : 0.0);
}

// Lines of members outside the two panels, each only where its kind keeps the member: the ISS a
// customer retains, with the municipal data; the freight's ICMS-ST of a transport entry; the
// reimbursement of a sale's return.
void MontarLinhasAvulsas(TEdicaoDocFinanceiro &e)
{
    const int tipo = e.TipoDocumento();
    // The layout test here and the findChild tests below keep a second call from building the same
    // line twice. The FonteDoConjunto tests leave out members that the editor does not hold for
    // this kind.
    if (e.Receber() && e.pnlDocrecSVISSRetido && !e.pnlDocrecSVISSRetido->layout() && e.FonteDoConjunto(QStringLiteral("qryISS"))) {
        QGridLayout *grade = Cabecalho(e.pnlDocrecSVISSRetido);
        int linha = 1;
        MontarLinhas(e, e.pnlDocrecSVISSRetido, {{"ISS retido", "ISS", "edtISSRec", "edtISSVencRec", "edtCategoriaISSRec"}}, grade, linha);
    }
    // The extra panels go into the tab that contains pnlServicoContratado, reached through its
    // parent. Without a box layout on that tab they are not created.
    QWidget *aba = e.pnlServicoContratado ? e.pnlServicoContratado->parentWidget() : nullptr;
    auto *pilha = aba ? qobject_cast<QBoxLayout *>(aba->layout()) : nullptr;
    if (!pilha)
        return;
    const auto painel = [&](const char *nome) {
        auto *p = new QWidget(aba);
        p->setObjectName(QString::fromLatin1(nome));
        // Inserts before the tab's last layout item, which therefore stays last. The max covers an
        // empty layout, where the index would be -1.
        pilha->insertWidget(std::max(0, pilha->count() - 1), p);
        return p;
    };
    if (!e.Receber() && (tipo == 23 || tipo == 30) && e.FonteDoConjunto(QStringLiteral("qryICMSSTCT"))
        && !aba->findChild<QWidget *>(QStringLiteral("pnlICMSSTCT"))) {
        QWidget *p = painel("pnlICMSSTCT");
        QGridLayout *grade = Cabecalho(p);
        int linha = 1;
        MontarLinhas(e, p, {{"ICMS-ST do frete", "ICMSSTCT", "edtValICMSSTCT", "edtVctoICMSSTCT", "edtCatlICMSSTCT"}}, grade, linha);
    }
    if (e.Receber() && tipo == 19 && e.FonteDoConjunto(QStringLiteral("qryReembolsos"))
        && !aba->findChild<QWidget *>(QStringLiteral("pnlReembolsoRetVenda"))) {
        QWidget *p = painel("pnlReembolsoRetVenda");
        QGridLayout *grade = Cabecalho(p);
        int linha = 1;
        auto *marca = new QCheckBox(QStringLiteral("Reembolso a pagar"), p);
        marca->setObjectName(QStringLiteral("lblReembolsoRetVenda"));
        grade->addWidget(marca, linha, 0);
        auto *numero = new TDBEdicao(p, QStringLiteral("edtNumintReembolsoRetVenda"), e.FonteDoConjunto(QStringLiteral("qryReembolsos")),
                                     QStringLiteral("NUMINT"));
        numero->setReadOnly(true);
        grade->addWidget(numero, linha++, 1);
        MontarLinhas(e, p, {{"Reembolso", "Comum", "edtValorReembolsoRetVenda", "edtVencReembolsoRetVenda", "edtCategoriaReembolsoRetVenda"}},
                     grade, linha);
        TEdicaoDocFinanceiro *editor = &e;
        // Uses clicked and not toggled: clicked comes from the user, so the setChecked done when
        // the dataset opens shows the stored state without writing to the payable.
        QObject::connect(marca, &QCheckBox::clicked, editor, [editor](bool marcado) {
            try {
                MarcarReembolso(*editor, marcado);
            } catch (const std::exception &x) {
                MensagemErro(MensagemDaExcecao(x));
            }
        });
        // the box and the edits follow the reimbursement the document opens with
        if (db::Dataset *reembolso = e.Conjunto(QStringLiteral("qryReembolsos"))) {
            // Guarded pointers, because the handler stays with the dataset and could run after the
            // box or the editor is gone.
            QPointer<QCheckBox> caixa(marca);
            QPointer<TEdicaoDocFinanceiro> vivo(&e);
            reembolso->afterOpen.chain([caixa, vivo](db::Dataset &d) {
                if (!caixa || !vivo)
                    return;
                const db::Field *valor = d.findField(QStringLiteral("VALORLCTO"));
                // An amount above this small limit ticks the box. The 0 that unticking writes
                // stays below it, so such a document opens with the box cleared and its edits
                // disabled.
                const bool com = !d.isEmpty() && valor && valor->asFloat() > 4e-7;
                caixa->setChecked(com);
                for (const char *nome : {"edtValorReembolsoRetVenda", "edtVencReembolsoRetVenda", "edtCategoriaReembolsoRetVenda",
                                         "cbxCategoriaReembolsoRetVenda"})
                    if (auto *w = vivo->findChild<QWidget *>(QString::fromLatin1(nome)))
                        w->setEnabled(com);
            });
        }
    }
}

} // namespace retencoesdodocumento

// Fills the panels the editor already has with edits bound to the payables and to the document's
// header, whose source depends on the side. A panel that already has a layout is left as it is, so
// the function can be called again.
void MontarPaineisDasRetencoes(TEdicaoDocFinanceiro &e)
{
    using namespace retencoesdodocumento;
    db::DataSource *m = e.FonteDoConjunto(e.Receber() ? QStringLiteral("qryDocrec") : QStringLiteral("qryDocpag"));
    // each panel is built only for the kind that shows it: the others never do
    const PainelDeServico servico = DespesasDoTipo(e.TipoDocumento(), e.Receber() ? Lado::Receber : Lado::Pagar, e.Regras).Servico;
    if (e.pnlAutonomo && !e.pnlAutonomo->layout() && servico == PainelDeServico::Autonomo) {
        QWidget *p = e.pnlAutonomo;
        QGridLayout *grade = Cabecalho(p);
        int linha = 1;
        MontarLinhas(e, p,
                     {{"INSS da empresa", "INSS", "edtINSSValor", "edtINSSVencimento", "edtCategoriaINSS"},
                      {"INSS do autônomo", "INSSRPA", "edtINSSAutonomoValor", "edtINSSAutonomoVencimento", "edtINSSAutonomoCategoria"},
                      {"ISS", "ISS", "edtISSAutonomo", "edtISSAutonomoVcto", "edtCategoriaISS"},
                      {"IRRF", "IRRF", "edtVCValorIRRF", "edtVCDatavencIRRF", "edtCategoriaIRRF"}},
                     grade, linha);
        QLabel *reducao = new QLabel(QString::fromUtf8("Redução da base de cálculo"), p);
        reducao->setObjectName(QStringLiteral("lblRedBaseIRRF"));
        reducao->setToolTip(QString::fromUtf8("Alterar base de cálculo do IRRF"));
        reducao->setCursor(Qt::PointingHandCursor);
        QFont fonte = reducao->font();
        fonte.setUnderline(true);
        reducao->setFont(fonte);
        reducao->installEventFilter(new CliqueNaReducao(&e));
        grade->addWidget(reducao, linha++, 1, 1, 3);
        grade->addWidget(new QLabel(QStringLiteral("Base do SEST/SENAT"), p), linha, 0);
        // Bound to the document's own column and not to a payable. Changing the base runs
        // DocfinBaseSestSenatChange, once registered, which fills the SEST/SENAT amount in the
        // line below.
        grade->addWidget(new TDBEdicao(p, QStringLiteral("edtBaseSestSenatRPA"), m, QStringLiteral("BaseSestSenat")), linha++, 1);
        MontarLinhas(e, p, {{"SEST/SENAT", "SESTSENAT", "edtValorSestSenatRPA", "edtDatavencSestSenatRPA", "edtCategoriaSestSenatRPA"}}, grade, linha);
    }
    if (e.pnlServicoContratado && !e.pnlServicoContratado->layout() && servico == PainelDeServico::ServicoContratado) {
        QWidget *p = e.pnlServicoContratado;
        QGridLayout *grade = Cabecalho(p);
        int linha = 1;
        grade->addWidget(new QLabel(QStringLiteral("Base do INSS"), p), linha, 0);
        grade->addWidget(new TDBEdicao(p, QStringLiteral("edtBaseSegSocialContratacao"), m, QStringLiteral("BaseSegSocial")), linha++, 1);
        MontarLinhas(e, p,
                     {{"INSS", "INSS", "edtValorSegSocialContratacao", "edtDatavencSegSocialContratacao", "edtCategoriaSegSocialContratacao"},
                      {"ISS", "ISS", "edtValorISSContratacao", "edtDatavencISSContratacao", "edtCategoriaISSContratacao"},
                      // named as the question about a typed value names it
                      {"IR a reter", "IRRF", "edtValorIRRFContratacao", "edtDatavencIRRFContratacao", "edtCategoriaIRRFContratacao"},
                      {"CSLL, COFINS e PIS", "RetençãoCSLL_COFINS_PIS", "edtValorTFContratacao", "edtDatavencTFContratacao", "edtCategoriaTFContratacao"},
                      {"CSLL", "RetençãoCSLL", "edtValorCSLLContratacao", "edtDatavencCSLLContratacao", "edtCategoriaCSLLContratacao"},
                      {"COFINS", "RetençãoCOFINS", "edtValorCOFINSContratacao", "edtDatavencCOFINSContratacao", "edtCategoriaCOFINSContratacao"},
                      {"PIS", "RetençãoPIS", "edtValorPISContratacao", "edtDatavencPISContratacao", "edtCategoriaPISContratacao"}},
                     grade, linha);
    }
    MontarLinhasAvulsas(e);
}

void lblReembolsoRetVendaClick(TEdicaoDocFinanceiro &e, bool marcado) { retencoesdodocumento::MarcarReembolso(e, marcado); }

void LigarPorcentagensDasRetencoes(TEdicaoDocFinanceiro &e)
{
    // The panels come first, because their edits must exist before they can be found by name. One
    // filter, owned by the editor, serves the edits found, and names that the current kind does
    // not use are passed over.
    MontarPaineisDasRetencoes(e);
    auto *filtro = new FiltroDasRetencoes(&e);
    const auto porNome = FilhosPorNome<QLineEdit>(e, EdicoesComPorcentagem);
    for (const char *nome : EdicoesComPorcentagem)
        for (QLineEdit *edicao : porNome.value(QString::fromLatin1(nome)))
            edicao->installEventFilter(filtro);
}

} // namespace sf

// Recalculates the provision's total from the current fields at each call; DocfinTOTITENSChange
// uses it to adjust the accounting entry. A closed table gives 0, as there are no fields to read.
double TEdicaoDocFinanceiro::CalcularValorLiquido()
{
    if (!TabelaEdicao.isActive())
        return 0;
    return sf::ValorLiquidoDaProvisao(sf::EntradasDoLiquidoDoDocumento(*this));
}
