/*
 * Decides which tabs, ISS fields and window settings the document editor gets for a numeric kind,
 * a side and a mode. GuiasDoEditor gathers the financial, fiscal, transport and expense decisions
 * first or as it goes, and turns them into an ordered list of tabs. GruposFiscaisDoTipo is the
 * shared core: both the fiscal tab and the transport tab depend on its result. JanelaDoTipo and
 * CamposDaGuiaISS work independently of that list. The functions keep no state, so the same
 * arguments give the same answer in any call order.
 */
#include "Sf/editor/GuiasDoEditor.h"

#include "Sf/editor/RegrasDoCabecalho.h"

namespace sf {

namespace {

constexpr ConjuntoDeTipos TiposComST{0, 7, 8, 14, 15, 19, 20, 22, 23, 28, 30, 33, 37, 42, 47};
// Overrides the company parameters: a kind listed here never gets the full fiscal tab. Kinds 1, 2
// and 4 are included because they can only get the reduced one.
constexpr ConjuntoDeTipos TiposSemGuiaFiscal{1, 2, 4, 5, 6, 10, 12, 13, 16, 17, 18, 29, 31, 32, 34,
                                             35, 36, 38, 39, 40, 41, 43, 45, 46};
// This set excludes, while TiposComCBSIBS below includes. A new kind added to neither therefore
// shows PIS / COFINS when CalcularPIS is on, but not CBS / IBS.
constexpr ConjuntoDeTipos TiposSemPISCOFINS{10, 12, 13, 16, 17, 18, 22, 23, 24, 25, 26, 27, 29,
                                            35, 36, 40, 41, 43, 44, 46};
constexpr ConjuntoDeTipos TiposComCBSIBS{1, 2, 4, 7, 8, 9, 11, 14, 15, 19, 20, 28, 30, 37, 42, 47};
constexpr ConjuntoDeTipos TiposComCTe{2, 21};
constexpr ConjuntoDeTipos TiposComDestino{11, 12, 15, 16, 27};

// Only the exact text "N" denies; any other stored value grants.
bool Ativo(const QString &permissao) { return permissao != QLatin1String("N"); }

} // namespace

// The answer comes from the kind's own description; the parameter matters only for
// SeDevolucaoComFinanceiro.
bool TemParteFinanceira(int tipo, Lado lado, const ParametrosDasRegras &p)
{
    switch (TipoDeDocumentoDoEditor(tipo, lado).ParteFinanceira) {
    case Financeiro::Sim: return true;
    case Financeiro::SeDevolucaoComFinanceiro: return p.DevolucaoComFinanceiro;
    case Financeiro::Nao: break;
    }
    return false;
}

bool MostraItens(int tipo) { return TiposDeServico.Contem(tipo) || TiposDeEstoque.Contem(tipo); }

// Kinds 1 and 2 answer to one parameter and kind 4 to another. When true, GruposFiscaisDoTipo can
// offer the reduced tab and skips the narrowing applied to kinds without stock.
bool ServicoComDadosFiscais(int tipo, const ParametrosDasRegras &p)
{
    return ((tipo == 1 || tipo == 2) && p.UsarServicoeMercadoria) || (tipo == 4 && p.InformarCFOPNaContratacao);
}

// Works by narrowing: the parameter text first opens the groups, then the kind closes some, and
// the caption is taken last from what remains. Kind 4 on the payable side, with
// InformarCFOPNaContratacao on and the text naming all three taxes, starts with Guia, IPI and ST
// true; it then loses Guia, gains GuiaReduzida, keeps IPI and ST, and is captioned "ICMS / IPI".
GruposFiscais GruposFiscaisDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p)
{
    // Kinds 19 and 20 follow the purchase parameter even on the receivable side when
    // PersonalizacaoCliente16 is on.
    const bool deCompra = lado == Lado::Pagar || ((tipo == 19 || tipo == 20) && p.PersonalizacaoCliente16);
    const QString &dados = deCompra ? p.DadosFiscaisEmCompra : p.DadosFiscaisEmCompraVenda;
    // The parameter is matched by its full text, accents included, so these literals must stay
    // identical to the stored options.
    const bool todos = dados == QStringLiteral("ICMS, IPI e substituição tributária");
    GruposFiscais g;
    g.IPI = todos || dados == QStringLiteral("ICMS e IPI");
    g.ST = (todos || dados == QStringLiteral("ICMS e substituição tributária"))
           && (TiposComST.Contem(tipo) || (tipo == 4 && p.InformarCFOPNaContratacao));
    const bool soFiscal = TiposSoFiscais.Contem(tipo);
    // Computed before the groups are narrowed below, so the tab can survive losing IPI. A
    // receivable kind with "ICMS e IPI" that is neither stock, fiscal-only nor a fiscal service
    // loses IPI but may keep a tab captioned "ICMS".
    g.Guia = soFiscal || g.IPI || g.ST || dados == QStringLiteral("Só ICMS");
    const bool servicoFiscal = ServicoComDadosFiscais(tipo, p);
    if (!TiposDeEstoque.Contem(tipo) && !servicoFiscal) {
        if (!soFiscal)
            g.IPI = g.IPI && lado == Lado::Pagar && TiposPlanos.Contem(tipo);
        g.ST = g.ST && (tipo == 0 || tipo == 22 || tipo == 23);
    }
    if (TiposSemGuiaFiscal.Contem(tipo))
        g.Guia = false;
    // Must follow the exclusion above, which is what sends kinds 1, 2 and 4 here. The reduced tab
    // depends on servicoFiscal alone, so it appears even when the parameter text matches no
    // option.
    if (!g.Guia) {
        g.GuiaReduzida = servicoFiscal;
        g.ST = g.ST && servicoFiscal && tipo == 4;
        g.IPI = g.IPI && servicoFiscal;
    }
    if (g.Guia || g.GuiaReduzida)
        g.Legenda = g.IPI ? QStringLiteral("ICMS / IPI") : QStringLiteral("ICMS");
    return g;
}

bool MostraGuiaDeTransporte(int tipo, Lado lado, const ParametrosDasRegras &p)
{
    // Kind 5 keeps the transport tab of the self-employed service (RPA).
    if (tipo == 5)
        return true;
    return GruposFiscaisDoTipo(tipo, lado, p).Guia && !TiposSoFiscais.Contem(tipo) && !TiposComCTe.Contem(tipo)
           && tipo != 44;
}

// The order of the calls below is the order of the tabs, so Principal has to stay first to be the
// page active at opening.
std::vector<GuiaVisivel> GuiasDoEditor(int tipo, Lado lado, int modo, const ParametrosDasRegras &p)
{
    const bool financeiro = TemParteFinanceira(tipo, lado, p);
    const bool previsao = TiposDePrevisao.Contem(tipo);
    const bool soFiscal = TiposSoFiscais.Contem(tipo);
    const GruposFiscais fiscal = GruposFiscaisDoTipo(tipo, lado, p);
    const bool receber = lado == Lado::Receber;
    // Fiscal-only kinds need ClassificacaoDocSoFiscal for this tab. The accounting tab further
    // down tests TiposSemClassificacao directly, so it can appear for them without it.
    const bool classifica = !TiposSemClassificacao.Contem(tipo) && !(soFiscal && !p.ClassificacaoDocSoFiscal);
    // Replaces the ordinary classification tab in mode 1 rather than joining it; the two share a
    // caption and are never shown together.
    const bool porCategoria = classifica && modo == 1 && p.CentroCustoPorCategoria;

    std::vector<GuiaVisivel> g;
    auto se = [&](bool mostra, Guia qual, const char *nome, QString legenda) {
        if (mostra)
            g.push_back({qual, QString::fromLatin1(nome), std::move(legenda)});
    };
    se(true, Guia::Principal, "tbsPrincipal", {});
    // Plain kinds have their financial part on the main tab, so they get no separate one, yet they
    // can still get Quitação, except kind 41.
    se(financeiro && !TiposPlanos.Contem(tipo) && !previsao, Guia::Financeiro, "tbsFinanceiro", QStringLiteral("Financeiro"));
    se(financeiro && tipo != 41 && !previsao && Ativo(p.PodeAcessarGuiaQuitacao), Guia::Quitacao, "tbsQuitacao",
       QStringLiteral("Quitação"));
    se(fiscal.Guia || fiscal.GuiaReduzida, Guia::Fiscal, "tbsFiscal", fiscal.Legenda);
    se(MostraGuiaDeTransporte(tipo, lado, p), Guia::Transporte, "tbsTransporte", {});
    se(TiposComCTe.Contem(tipo), Guia::CTe, "tbsCTe", QStringLiteral("CT-e"));
    se(p.CalcularPIS && !TiposSemPISCOFINS.Contem(tipo), Guia::PISCOFINS, "tbsPISCOFINS", QStringLiteral("PIS / COFINS"));
    se(TiposComCBSIBS.Contem(tipo), Guia::CBSIBS, "tbsCBSIBS", QStringLiteral("CBS / IBS"));
    se(DespesasDoTipo(tipo, lado, p).Guia, Guia::Despesas, "tbsDespesas", QStringLiteral("Despesas"));
    se(classifica && !porCategoria, Guia::Classificacao, "tbsClassificacao", QStringLiteral("Classificação"));
    se(porCategoria, Guia::Categoria, "tbsCategoria", QStringLiteral("Classificação"));
    se(p.IntegracaoContabil && !TiposSemClassificacao.Contem(tipo), Guia::Contabilizacao, "tbsContabilizacao",
       QStringLiteral("Contabilização"));
    se(receber && (tipo == 1 || tipo == 28) && p.PersonalizacaoCliente34, Guia::Contratante, "tbsContratante",
       QStringLiteral("Contratante"));
    se(tipo == 34, Guia::GNRE, "tbsGNRE", QStringLiteral("Dados da GNRE"));
    se(tipo == 37, Guia::DadosComplementares, "tbsDadosComplementares", QStringLiteral("Dados complementares"));
    se(true, Guia::Exportacao, "tbsExportacao", QStringLiteral("Dados da Exportação"));
    const ConjuntoDeTipos issDeServico{1, 2, 4, 5, 42, 47};
    const ConjuntoDeTipos issDeMercadoria{14, 20, 28, 30, 37};
    // Service kinds need only ISSDigitalBH; goods kinds also need UsarServicoeMercadoria. Kind 1
    // passes with the first alone, kind 14 does not.
    se(p.ISSDigitalBH && (issDeServico.Contem(tipo) || (issDeMercadoria.Contem(tipo) && p.UsarServicoeMercadoria)),
       Guia::ISS, "tbsBHISSDigital", QStringLiteral("ISS"));
    se(p.FaturamentoTerceirizado && !receber && (tipo == 4 || tipo == 7 || tipo == 47), Guia::Terceirizado,
       "tbsTerceirizado", QStringLiteral("Terceirizado"));
    se(tipo == 44 || tipo == 45, Guia::Abastecimento, "tbsAbastecimento", QStringLiteral("Abastecimento"));
    se(tipo == 0 && !receber, Guia::Complemento, "tbsComplemento", QStringLiteral("Complemento"));
    se(TiposComDestino.Contem(tipo), Guia::Destino, "tbsDestino", QStringLiteral("Destino"));
    const ConjuntoDeTipos transferem{0, 6, 34, 40, 41};
    se(transferem.Contem(tipo) && financeiro && p.UsarTransfEntreCentroCusto, Guia::Transferencia,
       "tbsTransferencia", QStringLiteral("Transferência"));
    se(tipo == 42 || tipo == 47, Guia::OutrasDespesas, "tbsOutrasDespesas", QStringLiteral("Outras despesas"));
    // Comes last here although the enum lists it earlier: the enum order does not set the tab
    // order.
    se(modo != 1 && tipo != 46, Guia::Manutencao, "tbsManutencao", QStringLiteral("Manutenção"));
    return g;
}

std::vector<CampoDoISS> CamposDaGuiaISS(int tipo, Lado lado)
{
    // These names and labels carry accents, so they are decoded as UTF-8; fromLatin1, enough for
    // the plain tab names above, would split each accented letter in two.
    const auto c = [](const char *controle, const char *coluna, const char *rotulo) {
        return CampoDoISS{QString::fromUtf8(controle), QString::fromUtf8(coluna), QString::fromUtf8(rotulo)};
    };
    // The payable side reuses three controls on different columns: "Preposto" edits "Tomador" here
    // but its own column on the receivable side. Code that saves must use Coluna, not the
    // control's name.
    if (lado == Lado::Pagar)
        // The same controls edit what the service taker reports.
        return {c("TipoNegócioDES30", "SituaçãoResponsabilidade", "Situação Especial de Responsabilidade"),
                c("ExigibilidadeISSQNDES30", "MotivoNãoRetenção", "Motivo de não Retenção"),
                c("Preposto", "Tomador", "Tomador dos serviços")};
    std::vector<CampoDoISS> campos{c("NatOpeNFSE", "NatOpeNFSE", ""),
                                   c("TipoNegócioDES30", "TipoNegócioDES30", ""),
                                   c("ExigibilidadeISSQNDES30", "ExigibilidadeISSQNDES30", ""),
                                   c("RegimeEspecialTributaçãoDES30", "RegimeEspecialTributaçãoDES30", ""),
                                   c("Preposto", "Preposto", "Terceiro vinculado / Intermediário"),
                                   c("CodigoDaObra", "CodigoDaObra", "Código da Obra (CEI)"),
                                   c("Art", "Art", ""),
                                   c("DeducaoVinculada", "", "Dedução Vinculada de Materiais, Serviços ou Repasses")};
    if (tipo == 1)
        campos.push_back(c("TributaçãoRPS", "TributaçãoRPS", ""));
    return campos;
}

JanelaDoEditor JanelaDoTipo(int tipo, Lado lado, int modo, const QString &tituloDoForm, const ParametrosDasRegras &p)
{
    const TipoDeDocumento t = TipoDeDocumentoDoEditor(tipo, lado);
    JanelaDoEditor j;
    j.Legenda = t.TituloDaJanela(modo, tituloDoForm);
    j.Ajuda = modo == 1 ? t.AjudaModo1 : t.AjudaModo2;
    j.Dialogo = TiposDeSaidaAutomatica.Contem(tipo);
    // Cases whose condition is not met leave the default, unlocked.
    switch (t.TravaNoDocumento) {
    case Trava::Nunca: break;
    case Trava::Sempre: j.TravadaNoDocumento = true; break;
    case Trava::SemPersonalizacao17: j.TravadaNoDocumento = !p.PersonalizacaoCliente17; break;
    case Trava::Modo1ComPersonalizacao11: j.TravadaNoDocumento = modo == 1 && p.PersonalizacaoCliente11; break;
    case Trava::Modo1ComRestricaoSRemessa: j.TravadaNoDocumento = modo == 1 && p.RestEdEdicaoDocSaidaSRemessa; break;
    }
    // Runs after the switch so that a dialog is locked whatever its Trava says, even Nunca.
    if (j.Dialogo) {
        j.TravadaNoDocumento = true;
        j.NovoVisivel = false;
        j.LegendaFechar = QStringLiteral("Cancelar");
    }
    j.ExcluirVisivel = modo != 1;
    j.Transferir = tipo == 7;
    if (lado == Lado::Pagar)
        j.RotuloDoValor = QStringLiteral("Valor a pagar");
    else
        j.RotuloDoValor = tipo == 41 ? QStringLiteral("Valor do crédito") : QStringLiteral("Valor a receber");
    // The same sets that give a kind its item grid in MostraItens, plus kind 21.
    j.ValorSomenteLeitura = TiposDeServico.Contem(tipo) || TiposDeEstoque.Contem(tipo) || tipo == 21;
    j.ReterValor = tipo == 0;
    return j;
}

} // namespace sf
