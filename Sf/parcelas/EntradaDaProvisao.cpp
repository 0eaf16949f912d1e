/*
 * Gathers into one TEntradaDaProvisao what the provision's entry needs to know of the open
 * document: net value and taxes, classification, items, transfers, withheld taxes with their
 * categories, parameters and branches. Account rules go in as functions that query when called,
 * since the cost centre or category arrives only then. EntradaDaProvisao depends on its order,
 * because later steps read Tipo, Receber and Cadastro already set. It posts pending rows of the
 * classification and the items before reading them. The sink for lines comes apart, from a factory
 * that may be set from outside.
 */
#include "Sf/parcelas/EntradaDaProvisao.h"

#include "Cb/motor/Motor.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/script/Compilador.h"
#include "Sf/editor/AberturaDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/impostos/RetencoesDoDocumento.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"

#include "platform/db/Connection.h"

#include <memory>

namespace sf {

namespace {

using namespace leitura;
using namespace ctb::provisao;
using ctb::TContabilizacao;

// A company parameter, wherever the company keeps it.
QString ParametroDaEmpresa(const char *coluna)
{
    // The parameters already loaded are asked first; PEMPRESA and then PARFN are queried only when
    // that dataset is closed or lacks the column. The first value that is not null wins, even an
    // empty text, and a parameter found nowhere reads as empty.
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive() && ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna)))
        return Parametro(coluna);
    for (const char *tabela : {"PEMPRESA", "PARFN"}) {
        const QVariant v = PrimeiroValor(QStringLiteral("select \"%1\" from %2").arg(QString::fromUtf8(coluna), QString::fromUtf8(tabela)));
        if (!v.isNull())
            return v.toString().trimmed();
    }
    return {};
}

// A row being inserted and not yet posted counts as content, though the dataset may still report
// itself empty. A null or closed dataset counts as empty.
bool Vazio(db::Dataset *d)
{
    return !d || !d->isActive() || (d->isEmpty() && d->state() != db::DatasetState::Insert);
}

// Returns what it has when something is not found: a blank location gives an empty branch, a
// location without a branch only its transfer centre, and a code without a FILIAL row keeps the
// code but has no Colunas.
TFilialDaProvisao FilialDe(const QString &local)
{
    TFilialDaProvisao f;
    if (local.trimmed().isEmpty())
        return f;
    f.Codigo = BuscarFilialDoLocal(local);
    if (const QVariant cc = PrimeiroValor(QStringLiteral("select CentroCustoTrf from LOCAL where LOCAL=:L"), {local}); !cc.isNull())
        f.CentroDeTransferencia = cc.toString().trimmed();
    if (f.Codigo.isEmpty())
        return f;
    const auto d = Consulta(QStringLiteral("select * from FILIAL where FILIAL=:F"), {f.Codigo});
    if (d->isEmpty())
        return f;
    for (int i = 0; i < d->fieldCount(); ++i)
        f.Colunas[d->field(i).fieldName()] = d->field(i).asString();
    return f;
}

// A rule as stored; a rule that cannot be read fails the rebuild rather than leave an account out.
QString Regra(const QString &sql, const QVariant &chave)
{
    const auto d = Consulta(sql, {chave});
    return d->isEmpty() ? QString() : d->field(0).asString().trimmed();
}

// A static inside the function is built at the first call, so a factory may be set during start-up
// without depending on the order in which globals are initialised.
std::function<std::unique_ptr<TSumidouroDeLinhas>()> &FabricaDoSumidouro()
{
    static std::function<std::unique_ptr<TSumidouroDeLinhas>()> f;
    return f;
}

// Every transfer row of the document: the one the editor shows, with the destinations typed for
// it, and the others as they are kept (the editor shows one row, and moving its rows would read
// the destinations again, losing those typed).
std::vector<TTransferenciaDaProvisao> TransferenciasDoDocumento(TEdicaoDocFinanceiro &e)
{
    std::vector<TTransferenciaDaProvisao> r;
    const auto destinosDe = [](db::Dataset &d, TTransferenciaDaProvisao &x) {
        ParaCadaLinha(d, [&x](db::Dataset &l) {
            x.Detalhes.push_back({Texto(l, "CONTACC").trimmed(), Numero(l, "VALOR"), Texto(l, "CONTAEV").trimmed(), 0});
        });
    };
    QVariant atual;
    if (db::Dataset *t = e.Conjunto(QStringLiteral("qryDoctrf"));
        t && t->isActive() && (!t->isEmpty() || t->state() == db::DatasetState::Insert)) {
        // Taken even when the shown row is then left out for want of a cost centre: the query
        // below excludes this NUMINT, so the kept copy of a row blanked in the editor does not
        // come back.
        atual = Valor(*t, "NUMINT");
        TTransferenciaDaProvisao x;
        x.Categoria = Texto(*t, "CONTAEV").trimmed();
        x.Centro = Texto(*t, "CONTACC").trimmed();
        if (!x.Centro.isEmpty()) {
            if (db::Dataset *d = e.Conjunto(QStringLiteral("qryDoctrfds")); d && d->isActive())
                destinosDe(*d, x);
            r.push_back(std::move(x));
        }
    }
    // A document without a positive number has no kept rows to look for, so only the row shown
    // counts.
    const QVariant documento = Valor(e.TabelaEdicao, "NUMINT");
    if (documento.isNull() || documento.toInt() <= 0)
        return r;
    // In SQL a comparison with null matches no row, so a shown row without a number passes 0 and
    // the other rows are still found.
    const auto outras = Consulta(QStringLiteral("select numint, contacc, contaev from DOCTRF where ChaveDocrec=:D and numint<>:A order by numint"),
                                 {documento, atual.isNull() ? QVariant(0) : atual});
    ParaCadaLinha(*outras, [&](db::Dataset &l) {
        TTransferenciaDaProvisao x;
        x.Categoria = Texto(l, "contaev").trimmed();
        x.Centro = Texto(l, "contacc").trimmed();
        if (x.Centro.isEmpty())
            return;
        const auto guardados = Consulta(QStringLiteral("select CONTACC, CONTAEV, VALOR from doctrfds where NUMINT=:N order by id"), {Valor(l, "numint")});
        destinosDe(*guardados, x);
        r.push_back(std::move(x));
    });
    return r;
}

} // namespace

void DefinirSumidouroDaProvisao(std::function<std::unique_ptr<TSumidouroDeLinhas>()> fabrica) { FabricaDoSumidouro() = std::move(fabrica); }

std::unique_ptr<TSumidouroDeLinhas> NovoSumidouroDaProvisao()
{
    // Without a factory the plain TSumidouroDeLinhas is used. The sink returned belongs to the
    // caller.
    return FabricaDoSumidouro() ? FabricaDoSumidouro()() : std::make_unique<TSumidouroDeLinhas>();
}

TEntradaDaProvisao EntradaDaProvisao(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    TEntradaDaProvisao p;
    const EntradasDoLiquido x = EntradasDoLiquidoDoDocumento(e);
    p.Tipo = e.TipoDocumento();
    p.Receber = e.Receber();
    p.Situacao = Texto(m, "SITPGTO");
    p.Valor = Arredondar(e.CalcularValorLiquido());
    p.Base = Numero(m, "VALORLCTO");
    p.ICM = x.ICM;
    p.ICMSSTRIB = Numero(m, "ICMSSTRIB");
    p.ICMSSTINC = x.ICMSSTINC;
    p.IPI = x.IPI;
    p.PIS = x.PISDoc;
    p.COFINS = x.COFINSDoc;
    p.DescontoNaoIncluso = Numero(m, "DescontoNaoIncluso");
    p.TotalItens = Numero(m, "TOTITENS");
    p.Custo = x.CMV;
    p.Adiantamentos = TotalParcelasBaixadasPorAdiantamento(e);
    p.Cadastro = Valor(m, p.Receber ? "CLIENTE" : "FORNECEDOR").toInt();
    p.Obra = Valor(m, "Obra").toInt();
    p.CreditoGerado = Texto(m, "CréditoGerado").trimmed() == u"S";
    p.DestinoDeFatura = EhDestinoDeFatura(e);

    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *centros = e.Conjunto(QStringLiteral("qryDocpagcc"));
    // One of the two missing is enough. An insert still pending counts as present, which matters
    // because the posts come only below.
    p.SemClassificacao = Vazio(categorias) || Vazio(centros);
    if (categorias && categorias->isActive()) {
        // The pending row is posted first so that the walk reads what was typed; an error raised
        // by the post ends the build.
        if (categorias->isEditing())
            categorias->post();
        ParaCadaLinha(*categorias, [&p](db::Dataset &l) { p.Categorias.push_back({Texto(l, "CONTAEV").trimmed(), Numero(l, "VALOR")}); });
    }
    if (centros && centros->isActive()) {
        if (centros->isEditing())
            centros->post();
        ParaCadaLinha(*centros, [&p](db::Dataset &l) {
            p.Centros.push_back({Texto(l, "CONTACC").trimmed(), Numero(l, "VALOR"), Texto(l, "CONTAEV").trimmed(), Valor(l, "Obra").toInt()});
        });
    }
    if (db::Dataset *itens = e.Conjunto(p.Receber ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit")); itens && itens->isActive()) {
        if (itens->isEditing())
            itens->post();
        ParaCadaLinha(*itens, [&p](db::Dataset &l) { p.Itens.push_back({Numero(l, "VALOR"), Valor(l, "BEM").toInt()}); });
    }

    // A receivable's transfers of a category and cost centre to others (the rows keyed by ChaveDocrec).
    if (p.Receber && (p.Tipo == 0 || p.Tipo == 6))
        p.Transferencias = TransferenciasDoDocumento(e);
    p.TransferenciasAbertas = !p.Transferencias.empty();

    using I = TImpostoRetido;
    // Each amount and its category go to the place the tax has in TImpostoRetido, so the order of
    // these lines does not matter. A value added to the enum needs a line of its own here.
    p.Retidos[size_t(I::IRRF)] = {x.IRRF, CategoriaIRRFRetido(e)};
    p.Retidos[size_t(I::TF)] = {x.CSLLCOFINSPIS, CategoriaTFRetidos(e)};
    p.Retidos[size_t(I::CSLL)] = {x.CSLL, CategoriaCSLLRetida(e)};
    p.Retidos[size_t(I::COFINS)] = {x.COFINS, CategoriaCOFINSRetida(e)};
    p.Retidos[size_t(I::PIS)] = {x.PIS, CategoriaPISRetido(e)};
    p.Retidos[size_t(I::INSS)] = {x.INSS, CategoriaINSSRetido(e)};
    p.Retidos[size_t(I::ISS)] = {x.ISS, CategoriaISSRetido(e)};
    p.INSSAutonomo = {x.INSSRPA, CategoriaINSSRPA(e)};
    p.SESTSENAT = {x.SESTSENAT, CategoriaSESTSENAT(e)};
    p.AquisicaoDeTransporte = !p.Receber && EhAquisicaoServicoTransporte(e.Estado.Parametros.ICMSSTCTConfigurado, Texto(m, "CODFIS"));
    if (p.AquisicaoDeTransporte)
        p.ICMSSTFrete = {ValorICMSSTFrete(e), CategoriaICMSSTFrete(e)};
    // toInt gives 0 for a text that is empty or not a number, so a collector that was not set
    // arrives as 0.
    p.ColetorIRRF = ParametroDaEmpresa("ForIRRF").toInt();
    p.ColetorINSS = ParametroDaEmpresa("ForINSS").toInt();
    p.ColetorISS = ColetorDoISS(e);

    p.Contabiliza = e.IntegracaoContabil;
    // A document without a person counts as accounted, without asking TContabilizacao. A
    // receivable of type 20 is asked about as a supplier, as in the query of the stored accounts
    // near the end.
    p.ProvisaoDoCadastro = p.Cadastro <= 0 || TContabilizacao::ContabilizaProvisao(p.Receber && p.Tipo != 20, p.Cadastro);
    p.ContabilizarPISCOFINS = e.Estado.Parametros.ContabilizarPISCOFINS;
    p.RetencaoFornecedor = x.ContabilizarRetencaoFornecedor;
    p.SubstitutoTributario = x.SubstitutoTributario;
    p.RetemISSEmpresa = ParametroDaEmpresa("RetemISS") == u"S";
    p.RetemISSDocumento = x.ClienteRetemISS;
    p.Terceiro = x.LocalDeTerceiro;
    p.Personalizacao12 = PersonalizacaoCliente12();
    p.Personalizacao17 = PersonalizacaoCliente(17);
    p.Personalizacao20 = PersonalizacaoCliente(20);
    p.DevolucaoParaEstoque = !e.DevolucaoDeConsumo;
    p.UsarAdiantamento = ParametroDaEmpresa("UsarAdiantamento") == u"S";
    p.DespesaSaidaConsumo = ParametroDaEmpresa("ContabilDespesaSaidaConsumo");
    p.NaoContabilizarSimplesRemessa = ParametroDaEmpresa("NãoContabilizarSimplesRemessa");

    p.HistoricoRC = ParametroDaEmpresa("CtbHistoricoProRC");
    p.HistoricoPG = ParametroDaEmpresa("CtbHistoricoProPG");
    p.HistoricoSaiEA = ParametroDaEmpresa("CtbHistoricoSaiEA");
    p.ISSaRecolher = ParametroDaEmpresa("ISSaRecolher");
    try {
        p.ContaIndefinida = TContabilizacao::ContaIndefinida();
    } catch (const std::exception &) {
        // no mask: the builders refuse only where an account is missing
    }

    p.Filial = FilialDe(Texto(m, "LOCAL"));
    p.Origem = p.Filial;
    p.Destino = FilialDe(Texto(m, "DESTINO"));

    // The rule is read at each call and resolved with the cost centre given, looked up by CONTACC
    // in LCBA9. A category without an EVENTO row, or with a blank rule, gives an empty account and
    // ResolverConta is not called.
    p.ContaDaCategoria = [](const QString &categoria, const QString &centro) {
        const QString regra = Regra(QStringLiteral("select CODCTA from EVENTO where CONTAEV=:C"), categoria);
        return regra.isEmpty() ? QString()
                               : TContabilizacao::ResolverConta(regra, centro, QStringLiteral("LCBA9"), QStringLiteral("CONTACC"),
                                                                QStringLiteral("CentroCusto"));
    };
    // Makes one lookup for each column, so the person's account and the advance account share the
    // code. Only the pointer to the column name is captured, so the argument must be a literal, as
    // in the two calls below. The `cliente` argument picks CLIENTE or FORNEC at each call.
    const auto doCadastro = [](const char *coluna) {
        return [coluna](bool cliente, int cadastro, const QString &centro) {
            const QString regra = Regra(cliente ? QStringLiteral("select %1 from CLIENTE where CLIENTE=:N").arg(QString::fromUtf8(coluna))
                                                : QStringLiteral("select %1 from FORNEC where FORNECEDOR=:N").arg(QString::fromUtf8(coluna)),
                                        cadastro);
            return regra.isEmpty() ? QString()
                                   : TContabilizacao::ResolverConta(regra, centro, QStringLiteral("LCBA9"), QStringLiteral("CONTACC"),
                                                                    QStringLiteral("CentroCusto"));
        };
    };
    p.ContaDoCadastro = doCadastro("CODCTA");
    p.AdiantamentoDoCadastro = doCadastro("CODCTAAdiantamento");
    // An asset's rule is resolved with the category, not with the cost centre as in the lookups
    // above.
    p.ContaDoBem = [](int bem, const QString &categoria) {
        const QString regra = Regra(QString::fromUtf8("select \"Contabilização\" from BENS where NUMBEM=:B"), bem);
        return regra.isEmpty() ? QString()
                               : TContabilizacao::ResolverConta(regra, categoria, QStringLiteral("EVENTO"), QStringLiteral("CONTAEV"),
                                                                QStringLiteral("Categoria"));
    };
    if (p.Cadastro > 0) {
        const bool cliente = p.Receber && p.Tipo != 20;
        const auto d = Consulta(cliente ? QStringLiteral("select CODCTA, CODCTAAdiantamento from CLIENTE where CLIENTE=:N")
                                        : QStringLiteral("select CODCTA, CODCTAAdiantamento from FORNEC where FORNECEDOR=:N"),
                                {p.Cadastro});
        if (!d->isEmpty()) {
            // These two are the rules as stored, whereas ContaDoCadastro and
            // AdiantamentoDoCadastro give the accounts after ResolverConta.
            p.ContaGuardadaDoCadastro = d->field(0).asString().trimmed();
            p.AdiantamentoGuardadoDoCadastro = d->field(1).asString().trimmed();
        }
    }
    // One evaluator of the document's history variables for every line of the entry.
    std::shared_ptr<TCompilador> compilador;
    try {
        compilador.reset(TContabilizacao::CriarCompiladorDocumento(m));
    } catch (const std::exception &) {
        // a document without its person: the templates stay as they are
    }
    // Copies of this function share the one compiler, which lives until the last copy goes. When
    // it could not be made, the null pointer is passed on to AvaliarHistorico.
    p.Avaliar = [compilador](const QString &modelo) { return TContabilizacao::AvaliarHistorico(compilador.get(), modelo); };
    return p;
}

} // namespace sf
