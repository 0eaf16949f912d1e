/*
 * Turns the number of a document kind, its side and the parameters into settings for the header,
 * the item grid and the expenses. The lists of kinds at the top are tested by free functions that
 * return plain structs or lists; nothing is kept between calls, so their order is free.
 * TipoDeEstorno, EditaDocSaida and RemovePedido are shared, so that the header and the grid agree
 * on the reversed document and on the order. For the grid, the names to remove and the entries to
 * replace are worked out first, and AjustarColunasDoGrid then applies both to the entries it is
 * given.
 */
#include "Sf/editor/RegrasDoCabecalho.h"

#include "Sf/editor/ParametrosDoEditor.h"

namespace sf {

namespace {

constexpr ConjuntoDeTipos TiposDeRequisicao{10, 13, 18, 45, 46};
constexpr ConjuntoDeTipos TiposComLocalDestino{11, 12, 15, 16, 27};
// Kinds that show the movement date with no further condition. Kinds 0, 1, 2, 30, 34, 40 and 41
// are left out because DataDeMovimentoDoTipo shows it for them under a condition of its own.
constexpr ConjuntoDeTipos TiposComDataDeMovimento{4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                  28, 29, 31, 32, 33, 37, 42, 43, 45, 47};
// Kind 30 is not listed because it has this check box on the receivable side only;
// CamposDoCabecalhoDoTipo tests it apart.
constexpr ConjuntoDeTipos TiposComConsumidorFinal{14, 19, 26, 28};
// Drives three things at once: the "Reter ISS" check box, IndOP and the service sale panel of the
// expenses. A kind added here gets all three.
constexpr ConjuntoDeTipos TiposQueRetemISS{1, 2, 42};
constexpr ConjuntoDeTipos TiposComChaveNFe{4, 7, 8, 9, 19, 28, 30};
constexpr ConjuntoDeTipos TiposComRecalculoDeTotais{7, 14, 19, 20, 28, 29, 30, 43};
constexpr ConjuntoDeTipos TiposComPainelDeDespesas{7, 8, 9, 14, 15, 19, 20, 28, 29, 30, 33, 37, 42, 43, 47};
// Kinds that may show the expenses tab although they have no financial part.
constexpr ConjuntoDeTipos TiposDespesasSemFinanceiro{15, 19, 20, 28, 29};
constexpr ConjuntoDeTipos TiposSemSTInclusoNaoSubstituto{14, 15, 19, 28, 29, 30, 33, 37};
// Used twice, and both uses must agree: these receivable kinds keep the gross value and discount
// columns in the grid, and their unit value is read-only.
constexpr ConjuntoDeTipos TiposComValorUnitarioFixoReceber{1, 14, 28, 29, 30, 42, 43};
// Decides both whether the weight columns stay on the receivable side and whether the net weight
// is read-only there.
constexpr ConjuntoDeTipos TiposComEmbalagem{11, 12, 14, 15, 16, 28, 30, 43};
// Serves the auxiliary product columns and also the delivery address of the header.
constexpr ConjuntoDeTipos TiposComProdutoAuxiliar{14, 28, 30};
constexpr ConjuntoDeTipos TiposSemBemReceber{1, 2, 11, 12, 14, 15, 16, 17, 19, 20, 28, 29, 30, 31, 33, 37,
                                             42, 43, 45, 46};
constexpr ConjuntoDeTipos TiposComPedidoReceber{1, 2, 14, 28, 29, 30, 31, 33, 37, 42, 43};
constexpr ConjuntoDeTipos TiposComPedidoPagar{4, 5, 7, 8, 9, 28, 29, 30, 43, 47};
// Being listed is not enough for kind 14 here, nor for kind 7 in the payable list: those two also
// need ExisteCor.
constexpr ConjuntoDeTipos TiposComCorReceber{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 28, 29, 30, 31, 33,
                                             37, 43, 45, 46};
constexpr ConjuntoDeTipos TiposComCorPagar{7, 8, 9, 28, 29, 30, 32, 43};
constexpr ConjuntoDeTipos TiposComEspecificacao{13, 14, 18, 19, 28, 29, 30, 37, 43};
constexpr ConjuntoDeTipos TiposComCBSIBSNoItem{1, 2, 4, 7, 8, 9, 11, 14, 15, 19, 20, 28, 30, 37, 42, 47};

bool Receber(Lado lado) { return lado == Lado::Receber; }

// The reversed document column the reversal kind edits.
bool EditaDocSaida(int tipo, Lado lado)
{
    // Kinds 15, 18 and 19 edit the outgoing column on both sides, 28 on the payable side and 30 on
    // the receivable side; other kinds fall to DocEntradaEstornado. It does not check that the
    // kind reverses anything, so callers test TipoDeEstorno first.
    return tipo == 15 || tipo == 18 || tipo == 19 || (tipo == 28 && !Receber(lado)) || (tipo == 30 && Receber(lado));
}

// Tells whether the PEDIDO column goes. The header's order search uses the same answer, so a kind
// without the column has no search either. Kind 7, for example, keeps both on the payable side and
// neither on the receivable side.
bool RemovePedido(int tipo, Lado lado)
{
    return Receber(lado) ? !TiposComPedidoReceber.Contem(tipo) : !TiposComPedidoPagar.Contem(tipo);
}

} // namespace

bool TipoDeEstorno(int tipo, Lado lado)
{
    return TiposComDocsAEstornar.Contem(tipo) && (tipo != 30 || Receber(lado));
}

// The branches run from the special kinds to the general case and the first match wins, so the
// side decides the label just for kinds that no earlier branch took. Kind 17, for example, is
// hidden on the receivable side but gets "Fornecedor" on the payable side.
Contraparte ContraparteDoTipo(int tipo, Lado lado)
{
    Contraparte c;
    const bool receber = Receber(lado);
    if (tipo == 46) {
        c.Visivel = false;
        c.OcultaTipoNumeroSerie = true;
    } else if ((tipo == 17 || tipo == 31) && receber) {
        c.Visivel = false;
    } else if (tipo == 32 && !receber) {
        c.Visivel = false;
    } else if (TiposComLocalDestino.Contem(tipo)) {
        c = {true, QStringLiteral("Local destino"), QStringLiteral("DESTINO"), true, false};
    } else if (tipo == 21) {
        c = {true, QStringLiteral("Destinatário"), QStringLiteral("DESTINAT"), false, false};
    } else if (receber) {
        c.Coluna = QStringLiteral("CLIENTE");
        // Only the label varies here; the column stays CLIENTE even for kind 20, which reads
        // "Fornecedor". Kind 46 is in the requisition list but was already hidden by the first
        // branch.
        c.Rotulo = tipo == 20                       ? QStringLiteral("Fornecedor")
                   : TiposDeRequisicao.Contem(tipo) ? QStringLiteral("Requisitante")
                                                    : QStringLiteral("Cliente");
    } else {
        c.Rotulo = QStringLiteral("Fornecedor");
        c.Coluna = QStringLiteral("FORNECEDOR");
    }
    return c;
}

DataDeMovimento DataDeMovimentoDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p)
{
    const bool receber = Receber(lado);
    // These four kinds show the date only when their fiscal tab shows, which depends on the side
    // and the parameters.
    const bool comFiscal = (tipo == 0 || tipo == 34 || tipo == 40 || tipo == 41)
                           && GruposFiscaisDoTipo(tipo, lado, p).Guia;
    DataDeMovimento d;
    d.Visivel = TiposComDataDeMovimento.Contem(tipo) || (tipo == 30 && !receber) || comFiscal
                || ((tipo == 1 || tipo == 2) && p.UsarServicoeMercadoria);
    // A hidden date leaves with an empty column and label, so callers must look at Visivel before
    // using them.
    if (!d.Visivel)
        return d;
    if (receber) {
        d.Coluna = QStringLiteral("DATSAI");
        // Kind 17 is tested before the return kinds, so it keeps the form's label whether or not
        // it is one of them.
        d.Rotulo = tipo == 17                   ? QString::fromLatin1(RotuloDaDataDeMovimentoDoForm)
                   : TiposDeRetorno.Contem(tipo) ? QStringLiteral("Data e hora da entrada:")
                                                 : QStringLiteral("Data e hora da saída:");
    } else {
        d.Coluna = QStringLiteral("DATENT");
        d.Rotulo = tipo == 4 || tipo == 5 ? QStringLiteral("Reconhecimento do crédito:")
                                          : QStringLiteral("Data e hora da entrada:");
    }
    return d;
}

// Kinds that neither reverse a document nor are 23 or 26 get the default struct, which is hidden
// and has no column. Kind 30 on the payable side is one of them, as TipoDeEstorno refuses it
// there.
DocumentoVinculado DocumentoVinculadoDoTipo(int tipo, Lado lado)
{
    DocumentoVinculado d;
    if (TipoDeEstorno(tipo, lado)) {
        d.Visivel = true;
        d.Rotulo = tipo == 30   ? QStringLiteral("Nº Interno NF complem.")
                   : tipo == 15 ? QStringLiteral("Transf. Devolvida")
                                : QStringLiteral("Documento estornado");
        const bool saida = EditaDocSaida(tipo, lado);
        d.Coluna = saida ? QStringLiteral("DocSaidaEstornado") : QStringLiteral("DocEntradaEstornado");
        // The item column is the header column plus "IT": DocSaidaEstornado gives
        // DocSaidaEstornadoIT. ColunasRemovidasDoGrid removes the opposite one from the same
        // EditaDocSaida answer, so the column named here is the one it spares.
        d.ColunaItem = d.Coluna + QStringLiteral("IT");
        if (tipo == 30) {
            d.BotaoDeBusca = false;
            d.Dica = QStringLiteral("Este campo deve conter o número interno da nota fiscal a ser complementada");
        }
    } else if (tipo == 23 || tipo == 26) {
        d.Visivel = true;
        d.Rotulo = QStringLiteral("Documento vinculado");
        // ColunaItem stays empty: these two kinds link the document in the header alone.
        d.Coluna = QStringLiteral("DocSaidaEstornado");
    }
    return d;
}

CamposDoCabecalho CamposDoCabecalhoDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p)
{
    const bool receber = Receber(lado);
    const bool estoque = TiposDeEstoque.Contem(tipo);
    CamposDoCabecalho c;
    c.RegistroDeEntrada = receber && !TiposPlanos.Contem(tipo) && !estoque && !TiposSoFiscais.Contem(tipo)
                          && !TiposDePrevisao.Contem(tipo) && tipo != 21
                          && !(ConjuntoDeTipos{4, 5, 38, 39, 47}.Contem(tipo));
    c.EmissaoNotaFiscal = !receber && ConjuntoDeTipos{7, 8, 9, 28, 29, 32}.Contem(tipo);
    c.Comprador = tipo == 7 || tipo == 47;
    c.GerarRemessa = tipo == 14 || (tipo == 28 && receber);
    // Both check boxes share the same pair of fields, so a kind can have one or the other. Kinds
    // in neither list leave the pair empty, which means no check box.
    if (TiposComConsumidorFinal.Contem(tipo) || (tipo == 30 && receber)) {
        c.CaixaConsumidor = QStringLiteral("Consumidor Final");
        c.ColunaConsumidor = QStringLiteral("indFinal");
    } else if (TiposQueRetemISS.Contem(tipo)) {
        c.CaixaConsumidor = QStringLiteral("Reter ISS");
        c.ColunaConsumidor = QStringLiteral("RetemISS");
    }
    c.EnderecoDeEntrega = receber && TiposComProdutoAuxiliar.Contem(tipo);
    c.MotoristaNoTransporte = receber && ConjuntoDeTipos{14, 15, 28, 29, 30, 33, 37}.Contem(tipo);
    // Builds on the driver field set just above, so it must come after it: freight shows for a
    // subset of the same receivable kinds.
    c.Frete = c.MotoristaNoTransporte && p.PersonalizacaoCliente34;
    c.FinNfe = tipo == 28 && receber;
    c.CupomVinculado = receber && (tipo == 28 || tipo == 30) && p.PersonalizacaoCliente31;
    c.NotaEntradaCliente = (tipo == 14 || tipo == 30) && p.PersonalizacaoCliente33;
    c.VendaDeServico = tipo == 28 && receber;
    if (TiposComChaveNFe.Contem(tipo))
        c.ColunaChaveNFe = receber ? QStringLiteral("ChaveNFEEntrada") : QStringLiteral("ChaveNFE");
    c.MeioPagamentoNFe = receber && ConjuntoDeTipos{14, 30, 37}.Contem(tipo);
    c.IndOP = TiposQueRetemISS.Contem(tipo);
    c.Processo = p.PersonalizacaoCliente17 && (tipo == 0 || (!receber && ConjuntoDeTipos{4, 7, 8}.Contem(tipo)));
    c.Contrato = !receber && p.PersonalizacaoCliente17;
    c.OperacaoANP = estoque && tipo != 46 && p.GerarDPMP;
    // The label is filled when the field belongs on the main tab. With the transport tab showing,
    // or for kind 43, OperacaoANP stays true and the label stays empty.
    if (c.OperacaoANP && !MostraGuiaDeTransporte(tipo, lado, p) && tipo != 43)
        c.RotuloOperacaoANP = QStringLiteral("Código Operação - ANP:");
    c.ImportacaoDeOrcamento = tipo == 30 && receber && p.PersonalizacaoCliente32;
    c.ComplementoRetornoDeVenda = tipo == 23;
    c.NumrefNFComplementar = tipo == 23 || tipo == 26;
    if (TipoDeEstorno(tipo, lado) || tipo == 23 || tipo == 26 || TiposDePrevisao.Contem(tipo))
        c.RotuloHistorico = QStringLiteral("Histórico");
    else if (tipo == 46)
        c.RotuloHistorico = QStringLiteral("Observação");
    // BuscarOS and BuscarEntrada must be set before the caption of the template button, which
    // reads them both.
    c.BuscarOS = tipo == 1 && p.ExisteOrdemDeServico;
    c.BuscarEntrada = receber && (tipo == 28 || tipo == 29);
    // Kind 36 has the template button even when none exists on the side; kind 46 does not have it
    // even when one exists.
    c.Padrao = (tipo == 36 || p.ExistePadraoNoLado) && tipo != 46;
    // The short caption is used when another search button is present. Receivable kind 28 has
    // BuscarEntrada and gets "Padrão"; receivable kind 14 has neither search and gets "Buscar
    // padrão".
    if (c.Padrao)
        c.LegendaPadrao = c.BuscarEntrada || c.BuscarOS ? QStringLiteral("Padrão") : QStringLiteral("Buscar padrão");
    c.RecalculaTotais = p.PersonalizacaoCliente16 && TiposComRecalculoDeTotais.Contem(tipo);
    c.BuscarPedido = MostraItens(tipo) && !RemovePedido(tipo, lado);
    return c;
}

// Collects names by independent tests, so a name can be listed twice. That is meaningful:
// AjustarColunasDoGrid takes out one column per mention, and removing repeated names from this
// list would change the grid.
QStringList ColunasRemovidasDoGrid(int tipo, Lado lado, const ParametrosDasRegras &p)
{
    const bool r = Receber(lado);
    const bool estoque = TiposDeEstoque.Contem(tipo);
    const GruposFiscais fiscal = GruposFiscaisDoTipo(tipo, lado, p);
    const bool comGuiaFiscal = fiscal.Guia || fiscal.GuiaReduzida;
    QStringList c;
    // Appends the names when the condition holds. They are read as UTF-8 because several carry
    // accents, such as "DeduçõesISS", and must match the grid's field names.
    auto se = [&c](bool quando, std::initializer_list<const char *> colunas) {
        if (quando)
            for (const char *coluna : colunas)
                c << QString::fromUtf8(coluna);
    };
    se(r && !TiposComProdutoAuxiliar.Contem(tipo), {"ProdutoAuxiliar", "IdentAuxiliar"});
    se(tipo == 46, {"COMPLEMENTO", "Codref", "LOCALIT", "DESCLOCIT", "Valor Total", "COMPLEMENT", "Frete"});
    se(tipo != 46, {"COMPDESC", "COMPCOD", "ModoDeLubrificação"});
    se(tipo != 10 && tipo != 13, {"NumRequisicao"});
    se((TiposComFretePorItem.Contem(tipo) && !p.UsarFretePorItem) || TiposDeServico.Contem(tipo), {"Frete"});
    // A reversal keeps the column it edits and loses the opposite one. Other kinds lose both, but
    // only if they are service or stock kinds, 42 or 47.
    if (TipoDeEstorno(tipo, lado))
        se(true, {EditaDocSaida(tipo, lado) ? "DocEntradaEstornadoIT" : "DocSaidaEstornadoIT"});
    else
        se(TiposDeServico.Contem(tipo) || tipo == 42 || tipo == 47 || estoque,
           {"DocSaidaEstornadoIT", "DocEntradaEstornadoIT"});
    // The entries with automatic consumption never take a place per item.
    se(!p.UsarLocalPorItem || TiposDeEntradaComConsumo.Contem(tipo), {"LOCALIT", "DESCLOCIT"});
    se(!p.UsarCategoriaPorItem, {"CategoriaIT", "DescCategoriaIT", "CentroCustoIT", "DescCentroCustoIT"});
    se(estoque, {"DeduçõesISS", "ISS", "IRRF", "ValorSegSocial", "BaseSegSocial"});
    se((!r && (tipo == 4 || tipo == 47) && !p.EmpresaRetemISS) || tipo == 38 || tipo == 39, {"ISS"});
    se((!r && ConjuntoDeTipos{4, 5, 38, 39}.Contem(tipo)) || (r && !fiscal.IPI && tipo != 20), {"IPI"});
    se(r && tipo != 37, {"ValorUnitárioSemIsenção"});
    // The weights stay on the receivable side only with packaging in use and a kind that has it.
    // SomenteLeituraDoTipo repeats this condition to lock the net weight, so change the two
    // together.
    se(r && !(p.UsarEmbalagem && TiposComEmbalagem.Contem(tipo)), {"PesoBruto", "PesoLiquido"});
    se(r ? !TiposComValorUnitarioFixoReceber.Contem(tipo) : tipo != 4, {"ValorBrutoSV", "DescontoSV"});
    // On the receivable side the listed kinds never have the asset, while 10, 13 and 18 have it
    // when PedirBemConsumidor is on. On the payable side a single parameter decides for every
    // kind.
    se(r ? TiposSemBemReceber.Contem(tipo) || (ConjuntoDeTipos{10, 13, 18}.Contem(tipo) && !p.PedirBemConsumidor)
         : !p.BemEmServicoContratado,
       {"BEM", "DESRESBEM"});
    se(RemovePedido(tipo, lado), {"PEDIDO"});
    se(r && p.PersonalizacaoCliente15 == false && !ConjuntoDeTipos{14, 30, 42}.Contem(tipo), {"PERCCOM"});
    const bool cor = r ? TiposComCorReceber.Contem(tipo) && (tipo != 14 || p.ExisteCor)
                       : TiposComCorPagar.Contem(tipo) && (tipo != 7 || p.ExisteCor);
    se(!cor, {"COR", "DESCCOR"});
    // PedVendaIt and ProdutoFinal survive for kind 31 on the receivable side and kind 32 on the
    // payable side; PedVenda is removed on the payable side alone.
    se(r && tipo != 31, {"PedVendaIt", "ProdutoFinal"});
    se(!r && tipo != 32, {"PedVenda", "PedVendaIt", "ProdutoFinal"});
    se(r && !(p.UsarEspecificacaoProduto && TiposComEspecificacao.Contem(tipo)), {"Especificacao"});
    se(r, {"Obra", "NomeObra"});
    se(!p.CfopPorItem || !comGuiaFiscal, {"CODFIS", "DESCCODFISIT"});
    if (!comGuiaFiscal) {
        // CODFIS and DESCCODFISIT were already listed by the CFOP test above, which also holds
        // without a fiscal tab. Here they are listed a second time, so two columns of each name go
        // where the grid has two.
        se(true, {"ALIQICMS", "REDICMS", "CODICMS", "CODFIS", "DESCCODFISIT", "NaturezaOperaçãoEFD", "DescNatOpe",
                  "Aplicação"});
        se(true, {r ? "IPI" : "DiferençaAlíquotaICMS"});
    }
    se(!TiposComCBSIBSNoItem.Contem(tipo), {"cClassTrib", "DescricaocClassTrib"});
    // Receivable kind 1 and payable kinds 4 and 5 keep the tax data even without a fiscal tab.
    se(MostraItens(tipo) && !comGuiaFiscal && !(r && tipo == 1) && !(!r && (tipo == 4 || tipo == 5)),
       {"DadosTributarios"});
    return c;
}

std::vector<std::pair<QString, QString>> ColunasSubstituidasDoGrid(int tipo)
{
    if (!TiposDeServico.Contem(tipo))
        return {};
    // Each new entry begins with the same field name as its key, so the column keeps its field and
    // changes its width and caption.
    return {{QStringLiteral("NUMREF"), QStringLiteral("NUMREF\t8\tServiço")},
            {QStringLiteral("Valor Total"), QStringLiteral("Valor Total\t14\tValor base")},
            {QStringLiteral("DESCONTOITEM"), QStringLiteral("DESCONTOITEM\t15\tDesconto não incluso")}};
}

namespace {
// Compares just the text before the first tab, so "NUMREF\t8\tServiço" is found by "numref".
// Returns the first match, or -1 when there is none.
qsizetype AcharColuna(const QStringList &entradas, const QString &campo)
{
    for (qsizetype i = 0; i < entradas.size(); ++i)
        if (entradas[i].section(QLatin1Char('\t'), 0, 0).compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

QStringList AjustarColunasDoGrid(QStringList entradas, const QStringList &removidas,
                                 const std::vector<std::pair<QString, QString>> &substituidas)
{
    // The search starts again for each name, so a second mention finds the next column of that
    // name. Removals come before replacements, so a replacement never brings back a removed
    // column; its name is simply not found.
    for (const QString &campo : removidas)
        if (const qsizetype i = AcharColuna(entradas, campo); i >= 0)
            entradas.removeAt(i);
    for (const auto &[campo, entrada] : substituidas)
        if (const qsizetype i = AcharColuna(entradas, campo); i >= 0)
            entradas[i] = entrada;
    return entradas;
}

SomenteLeitura SomenteLeituraDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p)
{
    const bool r = Receber(lado);
    SomenteLeitura s;
    // The unit value is locked for the kinds of fixed value, for payable kind 4 and for kind 37 on
    // both sides. Other receivable kinds are locked when they have a financial part and
    // PrecoDeVenda is "N".
    s.ValorUnitario = (r && TiposComValorUnitarioFixoReceber.Contem(tipo)) || (!r && tipo == 4) || tipo == 37
                      || (r && TemParteFinanceira(tipo, lado, p) && p.PrecoDeVenda == QLatin1String("N"));
    s.IPIItem = tipo == 37;
    s.PesoLiquido = r && p.UsarEmbalagem && TiposComEmbalagem.Contem(tipo);
    if (TiposDeSaidaAutomatica.Contem(tipo)) {
        s.LocalDoCabecalho = true;
        // Kind 10 is the exception among the automatic outgoing kinds: its counterpart can still
        // be edited.
        s.Contraparte = tipo != 10;
        s.ItensDoDocumento = true;
        s.Quantidade = true;
        s.GradeInsereExclui = false;
    }
    if (tipo == 8 && p.PedirBemConsumidor) {
        s.Quantidade = true;
        s.EscolherBensDeDestino = true;
    }
    return s;
}

QString ValorDeEmissaoPropria(bool marcado) { return marcado ? QStringLiteral("P") : QStringLiteral("T"); }

// The inverse of ValorDeEmissaoPropria. Text other than "P" or "T", empty included, gives no
// value, so the caller can tell an unknown state from an unchecked one.
std::optional<bool> EmissaoPropriaMarcada(const QString &valor)
{
    if (valor == QLatin1String("P"))
        return true;
    if (valor == QLatin1String("T"))
        return false;
    return std::nullopt;
}

QString ValorDeConsumidorFinal(bool marcado) { return marcado ? QStringLiteral("1") : QStringLiteral("0"); }

Despesas DespesasDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p)
{
    const bool r = Receber(lado);
    Despesas d;
    // With this parameter kind 23 shows the tab although it may be fiscal only or lack a financial
    // part. The flag lifts those two tests and no other.
    const bool stNoTransporte = tipo == 23 && p.ICMSSTTransporteAdquirido;
    const bool oculta = tipo == 6 || TiposDePrevisao.Contem(tipo) || TiposPlanos.Contem(tipo) || tipo == 21
                        || tipo == 39 || (TiposSoFiscais.Contem(tipo) && !stNoTransporte)
                        || (!TemParteFinanceira(tipo, lado, p) && !TiposDespesasSemFinanceiro.Contem(tipo)
                            && !stNoTransporte);
    d.Guia = !oculta;
    // The panel needs both the tab and a listed kind, and the sharing of the discount follows the
    // panel.
    d.Painel = d.Guia && TiposComPainelDeDespesas.Contem(tipo);
    d.RatearDesconto = d.Painel;
    if (stNoTransporte) {
        d.ValoresDesabilitados = true;
        d.AntesDaClassificacao = true;
    }
    d.IPIDespesas = GruposFiscaisDoTipo(tipo, lado, p).IPI && tipo != 43;
    if (tipo == 43) {
        d.ICMSSTIncluso = false;
        d.NaoInclusas = false;
    }
    // This can only switch the field off. For kind 43 it is already off on both sides, whatever
    // the company's parameter says.
    if (r && !p.EmpresaSubstitutaICMS && TiposSemSTInclusoNaoSubstituto.Contem(tipo))
        d.ICMSSTIncluso = false;
    d.Reembolso = tipo == 19;
    d.OutrasDespesas = tipo != 42;
    if (r) {
        d.ICMSDESPNI = false;
        d.ColunaSTDoICMS = QStringLiteral("LF_SUBSTRB");
    }
    if (TiposQueRetemISS.Contem(tipo))
        d.Servico = PainelDeServico::VendaDeServico;
    else if (tipo == 4 || tipo == 47)
        d.Servico = PainelDeServico::ServicoContratado;
    else if (tipo == 5)
        d.Servico = PainelDeServico::Autonomo;
    else if (tipo == 38 || tipo == 39)
        d.Servico = PainelDeServico::Subvencao;
    // Kinds 42 and 47 take different panels from the chain above, yet both place them on the other
    // expenses tab.
    d.ServicoNaGuiaOutrasDespesas = tipo == 42 || tipo == 47;
    d.DescontoNoPainelDeServico = tipo == 1 || tipo == 4 || tipo == 47;
    return d;
}

} // namespace sf
