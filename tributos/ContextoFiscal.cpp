/*
 * Works out the fiscal context of a document: its origin and destination states, the application
 * code, whether DIFAL applies and the ICMS data of an item. CarregarUFsDoDocumento gathers states
 * and flags and AplicarUFs copies them into the Contexto, which needs them before TemDIFAL
 * compares the two states. Nothing here writes to the header or the item: field changes come back
 * as Escritas for the caller to apply.
 */
#include "tributos/ContextoFiscal.h"

#include "tributos/Tabelas.h"

#include <array>

namespace tributos {

namespace {

// The size is written out: fewer codes than 37 would leave null entries, which an empty CFOP would
// match, so change the number with the list.
constexpr std::array<const char *, 37> cfopsSemDIFAL{
    "6414", "6415", "6501", "6502", "6504", "6505", "6552", "6554", "6657", "6663", "6664", "6665", "6666",
    "6901", "6902", "6903", "6904", "6905", "6906", "6907", "6908", "6909", "6910", "6911", "6912", "6913",
    "6914", "6915", "6916", "6917", "6920", "6922", "6923", "6924", "6925", "6929", "6934"};

}

UFsDoDocumento CarregarUFsDoDocumento(int tipo, bool receber, const Cabecalho &cab, Consultas &c)
{
    UFsDoDocumento u;
    // Without the place or the other party nothing is looked up, and the result stays at its
    // defaults.
    if (cab.LOCAL.trimmed().isEmpty())
        return u;
    if (!receber && cab.FORNECEDOR.isNull())
        return u;
    // Type 21 takes the customer from DESTINAT yet still needs CLIENTE filled.
    if (receber && tipo == 21 && (cab.DESTINAT.isNull() || cab.CLIENTE.isNull()))
        return u;
    const DadosLocal local = c.Local(cab.LOCAL).value_or(DadosLocal{});
    if (receber) {
        u.AliquotaSimplesLocal = local.AliquotaAplicavelSN;
        const DadosCliente cliente = c.Cliente(tipo == 21 ? cab.DESTINAT : cab.CLIENTE).value_or(DadosCliente{});
        if (tipo == 18 || tipo == 19) {
            // The customer is the origin and the company's place the destination, the reverse of
            // the last branch.
            u.UFOrigem = cliente.ESTADO;
            u.UFDestino = local.estado;
        } else if (tipo == 11 || tipo == 15 || tipo == 27) {
            u.UFOrigem = local.estado;
            u.UFDestino = c.Local(cab.DESTINO).value_or(DadosLocal{}).estado;
        } else {
            u.UFOrigem = local.estado;
            // Type 30 uses the register's state even if the customer has a delivery one. Otherwise
            // the document's own delivery state wins: a customer in SP with ESTADOENT RJ gives RJ.
            if (tipo == 30)
                u.UFDestino = cliente.EstadoCadastro;
            else if (!cab.ESTADOENT.isNull() && !cab.ESTADOENT.isEmpty() && cab.ESTADOENT != cliente.ESTADO)
                u.UFDestino = cab.ESTADOENT;
            else
                u.UFDestino = cliente.ESTADO;
            u.ContribuinteICMSCliente = cliente.ContribuinteICMS;
            u.BaseICMSReduzidaLocal = local.BaseCalculoICMSReduzida;
        }
    } else {
        u.UFOrigem = c.Fornecedor(cab.FORNECEDOR).value_or(DadosFornecedor{}).estado;
        u.UFDestino = local.estado;
        u.SemCreditoIPILocal = local.SemCreditoIPI;
    }
    return u;
}

void AplicarUFs(Contexto &ctx, const UFsDoDocumento &u)
{
    // Defaults are copied too, so a document that stopped at an early return clears what the
    // context held before.
    ctx.UFOrigem = u.UFOrigem;
    ctx.UFDestino = u.UFDestino;
    ctx.ContribuinteICMSCliente = u.ContribuinteICMSCliente;
    ctx.BaseICMSReduzidaLocal = u.BaseICMSReduzidaLocal;
    ctx.SemCreditoIPILocal = u.SemCreditoIPILocal;
    ctx.AliquotaSimplesLocal = u.AliquotaSimplesLocal;
}

Aplicacao BuscarAplicacao(const Contexto &ctx, const Cabecalho &cab, const Item *item, bool usarItem,
                          bool itemEmEdicao, Consultas &c)
{
    Aplicacao r;
    // Receivables, save types 20 and 15, use the customer's code, or C if there is none. The rest
    // use the CFOP's, the item's before the header's: no CFOP gives C, but a CFOP not found gives
    // an empty code.
    if (ctx.Receber && ctx.Tipo != 20 && ctx.Tipo != 15) {
        const QString a = c.Cliente(cab.CLIENTE).value_or(DadosCliente{}).APLICACAO.toUpper();
        r.Codigo = a.isEmpty() ? QStringLiteral("C") : a;
    } else {
        const QString cfop = usarItem && item && !item->CODFIS.isEmpty() ? item->CODFIS : cab.CODFIS;
        if (cfop.isEmpty())
            r.Codigo = QStringLiteral("C");
        else
            r.Codigo = c.CFOP(cfop).value_or(DadosCFOP{}).APLICACAO.toUpper();
    }
    if (usarItem && item) {
        // The item's own application beats the one found and is returned as it stands. When it is
        // blank, the code found is proposed as a write only for an item being edited.
        if (item->Aplicacao.trimmed().isEmpty()) {
            if (itemEmEdicao)
                r.Escritas.push_back({QStringLiteral("Aplicação"), r.Codigo});
        } else {
            r.Codigo = item->Aplicacao;
        }
    }
    return r;
}

bool CFOPSemDIFAL(QStringView cfop, bool personalizacaoCliente38)
{
    // With this setting no CFOP is exempt, so TemDIFAL goes on to its other tests.
    if (personalizacaoCliente38)
        return false;
    const QStringView t = cfop.trimmed();
    for (const char *c : cfopsSemDIFAL)
        if (t == QLatin1StringView(c))
            return true;
    return false;
}

// Receivables and notes with EmissaoNotaFiscal P are judged by the company's place, the others by
// the supplier. A row not found also counts as opted, so only an explicit N gives false.
bool EmitenteOptanteSimplesNacional(const Contexto &ctx, const Cabecalho &cab, Consultas &c)
{
    // an empty value counts as opted
    if (ctx.Receber || cab.EmissaoNotaFiscal == u"P") {
        const std::optional<DadosLocal> local = c.Local(cab.LOCAL);
        return !local || local->OptanteSimplesNacional != u"N";
    }
    const std::optional<DadosFornecedor> fornecedor = c.Fornecedor(cab.FORNECEDOR);
    return !fornecedor || fornecedor->OptanteSimplesNacional != u"N";
}

bool TemDIFAL(const Contexto &ctx, const Cabecalho &cab, bool exigirEmitenteNaoOptante, Consultas &c)
{
    // Type 14 skips the CFOP list; types 28 and 30 must be receivables and are stopped by it.
    const bool tipo = ctx.Tipo == 14
                      || (ctx.Receber && (ctx.Tipo == 28 || ctx.Tipo == 30)
                          && !CFOPSemDIFAL(cab.CODFIS, ctx.PersonalizacaoCliente38));
    if (!tipo || cab.indFinal != u"1" || !cab.DATAEMI.isValid() || cab.DATAEMI.year() < 2016)
        return false;
    // SP to RJ with CFOP 6108 passes; SP to sp, or a CFOP starting with 5, does not.
    if (ctx.UFOrigem.toUpper() == ctx.UFDestino.toUpper() || !cab.CODFIS.startsWith(u'6'))
        return false;
    if (ctx.ContribuinteICMSCliente != u"N" && ctx.ContribuinteICMSCliente != u"C")
        return false;
    // The issuer is looked up last and only when asked, after the tests that need no query.
    return !exigirEmitenteNaoOptante || !EmitenteOptanteSimplesNacional(ctx, cab, c);
}

Escritas PreencherDadosICMSDoItem(const Item &item, bool itemDoReceber, const QString &ufOrigem,
                                  const QString &ufDestino, const QString &aplicacao, bool comFEM, bool comPMPF,
                                  Consultas &c)
{
    Escritas e;
    const std::optional<DadosICMSProduto> d = c.DadosICMS(item.NUMREF, ufOrigem, ufDestino, aplicacao);
    if (!d) {
        // Zeros and blanks are written even with no row, so rates from an earlier state or product
        // do not stay on the item.
        e = {{QStringLiteral("ALIQICMS"), 0.0}, {QStringLiteral("REDICMS"), 0.0}, {QStringLiteral("MVA"), 0.0},
             {QStringLiteral("CODICMS"), QString()}};
        if (comFEM)
            e.push_back({QStringLiteral("FEM"), 0.0});
        if (comPMPF)
            e.push_back({QStringLiteral("PMPF"), 0.0});
        e.push_back({QStringLiteral("CSOSN"), QString()});
        e.push_back({QStringLiteral("AliquotaCargaTributaria"), 0.0});
        return e;
    }
    e = {{QStringLiteral("ALIQICMS"), d->AliquotaICMS}, {QStringLiteral("REDICMS"), d->ReducaoBase},
         {QStringLiteral("CODICMS"), d->CST}};
    if (itemDoReceber)
        e.push_back({QStringLiteral("cBenef"), d->cBenef});
    e.push_back({QStringLiteral("MVA"), d->MVA});
    if (comFEM)
        e.push_back({QStringLiteral("FEM"), d->FEM});
    if (comPMPF)
        e.push_back({QStringLiteral("PMPF"), d->PMPF});
    e.push_back({QStringLiteral("CSOSN"), d->CSOSN});
    e.push_back({QStringLiteral("AliquotaCargaTributaria"), d->AliquotaCargaTributaria});
    return e;
}

AliquotasICMSST BuscarAliquotasICMSST(qint64 numref, const QString &ufOrigem, const QString &ufDestino,
                                      const QString &aplicacao, Consultas &c)
{
    const std::optional<DadosICMSProduto> d = c.DadosICMS(numref, ufOrigem, ufDestino, aplicacao);
    // Without a row the pair keeps its default values, so the caller cannot tell that from a row
    // holding the same ones.
    if (!d)
        return {};
    return {d->AliquotaICMS, d->AliquotaICMSST};
}

}
