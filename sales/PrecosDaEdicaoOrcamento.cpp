// The prices of the quote editor's items: the price and cost lookups, the product change, the
// special discount, the recalculation of every price and the verification of an aged quote's.
#include "sales/EdicaoOrcamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "Sf/itens/MostraItensAlterados.h"
#include "platform/db/Field.h"
#include "sales/ConsultasDaVenda.h"
#include "sales/OutrasCaracteristicasDoOrcamento.h"
#include "sales/DescontosDaVenda.h"
#include "sales/PosicaoDoOrcamento.h"
#include "sales/PrecosDoItem.h"
#include "tributos/ConsultasNoBanco.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace sales;

namespace {

// A field the dataset lacks and a null field both count as 0, so callers can compare and multiply
// without testing first.
double NumeroDoOrcamento(db::Dataset &d, const char *campo)
{
    db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// A missing field gives a null QVariant, the same as a field without a value. Use fieldByName
// where the absence of the field should be an error.
QVariant ValorDoOrcamento(db::Dataset &d, const char *campo)
{
    db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->value() : QVariant();
}

// A field the operator may not type into is still the program's to write.
void EscreverNoItem(db::Dataset &d, const char *campo, const QVariant &valor)
{
    db::Field &f = d.fieldByName(QString::fromUtf8(campo));
    const bool soLeitura = f.readOnly();
    // setValue may throw, so the flag is put back on both ways out; otherwise a failed write would
    // leave the field open to typing.
    f.setReadOnly(false);
    try {
        f.setValue(valor);
    } catch (...) {
        f.setReadOnly(soLeitura);
        throw;
    }
    f.setReadOnly(soLeitura);
}

// Queries at each call, so the loops over the items read it once beforehand. No row in parampi, or
// anything but "S", means no.
bool DuasCasasNosDescontos()
{
    db::Dataset p(QStringLiteral("qryParampiDuasCasas"));
    p.setConnection(&ModuloDados->Empresa);
    p.setLockType(db::LockType::ReadOnly);
    p.setSql(QStringLiteral("select ValoresComDuasCasasDecimais from parampi"));
    p.open();
    return !p.isEmpty() && p.field(0).asString().trimmed().toUpper() == u"S";
}

} // namespace

// Tells whether the product's price is typed by the operator and not looked up, by its "S" in
// REFDECOR. A null product or one without a row there counts as looked up.
bool TEdicaoOrcamento::PrecoInformado(const QVariant &produto)
{
    if (produto.isNull())
        return false;
    db::Dataset d(QStringLiteral("qryRefDecor"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select [PreçoInformado] from REFDECOR where NUMREF = :NUMREF"));
    d.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    d.open();
    return !d.isEmpty() && d.field(0).asString().trimmed().toUpper() == u"S";
}

bool TEdicaoOrcamento::MantemPrecoInformado()
{
    // Both conditions are needed: a product with a typed price whose item has no price yet still
    // goes through the lookup. The amount is tested first, which spares the query for items
    // without a price.
    return NumeroDoOrcamento(qryItens, "ValorBruto") > kToleranciaDeValor && PrecoInformado(ValorDoOrcamento(qryItens, "NUMREF"));
}

std::optional<double> TEdicaoOrcamento::DescontoMaximoDoItem()
{
    // An empty result means no limit; DescontoEspecialDoItem then applies the percentage as it
    // stands. The limit depends on the product and on the current operator.
    return LerDescontoMaximo(ModuloDados->Empresa, ValorDoOrcamento(qryItens, "NUMREF"), ModuloDados->ObterNomeOperador())
        .DescontoMaximo();
}

// Looks up the price of the current item and writes its gross and net values. The field that
// changed is passed in campo, where just QTDE makes a difference. The caller is expected to have
// tested MantemPrecoInformado, as this method does not.
void TEdicaoOrcamento::BuscarPrecoDoItem(const QString &campo)
{
    if (!agregadosLigados_ || !qryItens.isActive() || !qryItens.isEditing())
        return;
    // A new quantity prices just an item that has no sale price yet; once it has one, changing the
    // quantity leaves the price alone.
    if (campo.compare(u"QTDE", Qt::CaseInsensitive) == 0 && !qryItens.fieldByName(QStringLiteral("VALORVENDA")).isNull())
        return;
    if (TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString().trimmed() == SituacaoAprovado)
        return;
    if (ValorDoOrcamento(qryItens, "NUMREF").isNull())
        return;
    const double preco = ObterPrecoAtual();
    // A lookup that finds nothing must not wipe out a price the item already has.
    if (NumeroDoOrcamento(qryItens, "ValorBruto") > kToleranciaDeValor && preco <= kToleranciaDeValor)
        return;
    // Reached without a price just when the item had none either. For type "A" the operator is
    // warned, and the zero is still written below.
    if (TabelaEdicao.fieldByName(QStringLiteral("Tipo")).asString().trimmed() == u"A" && preco <= kToleranciaDeValor)
        MensagemAdvertencia(QStringLiteral("Preço de atacado do produto %1 não foi encontrado favor verificar.")
                                .arg(ValorDoOrcamento(qryItens, "NUMREF").toString()));
    EscreverNoItem(qryItens, "ValorBruto", preco);
    // The gross price is read back from its field after the write, then the item's discount comes
    // off: 100 with a discount of 10 sells at 90.
    EscreverNoItem(qryItens, "VALORVENDA", NumeroDoOrcamento(qryItens, "ValorBruto") - NumeroDoOrcamento(qryItens, "Desconto"));
}

QVariantMap TEdicaoOrcamento::CaracteristicasDoItem()
{
    QVariantMap valores;
    // Characteristics without a field in the item are left out of the map, while empty ones go in
    // with a null value. BuscarCustoDoItem passes the result on to the procedure.
    for (const QString &nome : CaracteristicasDePreco)
        if (db::Field *f = qryItens.findField(nome))
            valores.insert(nome, f->value());
    return valores;
}

void TEdicaoOrcamento::OutrasCaracteristicasDoItem()
{
    if (!TemCaracteristicas || !qryItens.isActive() || qryItens.isEmpty() || ValorDoOrcamento(qryItens, "NUMREF").isNull())
        return;
    // a characteristic applies to the products whose group begins with one of its groups
    db::Dataset outras(QStringLiteral("qryCaracteristicasOutrasPorProduto"));
    outras.setConnection(&ModuloDados->Empresa);
    outras.setLockType(db::LockType::ReadOnly);
    // The group is matched as a prefix: a characteristic of group "01" applies to a product whose
    // TIPREF is "0102". Using exists keeps a characteristic to a single row even when several of
    // its groups match.
    outras.setSql(QStringLiteral("select C.* from [Características] C where C.[Orçamento] in ('Editar','Exibir') "
                                 "and coalesce(C.Comum, 'N') <> 'S' and exists (select 1 from CaracGrupo CG inner join REF R "
                                 "on substring(R.TIPREF, 1, len(CG.Grupo)) = CG.Grupo where CG.[idCaracterísticas] = C.[idCaracterísticas] "
                                 "and R.NUMREF = :NUMREF) order by coalesce(C.[OrdemExibição], C.Ordem)"));
    outras.paramByName(QStringLiteral("NUMREF")).setValue(ValorDoOrcamento(qryItens, "NUMREF"));
    outras.open();
    sales::MostrarOutrasCaracteristicas(outras, qryItens, dtsItens, this);
    grdItens->setFocus();
}

void TEdicaoOrcamento::CorDoItemAlterada()
{
    if (!qryItens.isEditing() || TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString().trimmed() == SituacaoAprovado)
        return;
    // A typed price survives a change of colour, but the cost is looked up again either way.
    if (!MantemPrecoInformado())
        BuscarPrecoDoItem(QStringLiteral("COR"));
    BuscarCustoDoItem(QStringLiteral("COR"));
}

// Returns the refusal text, or an empty one when the colour may be used. An item without product
// or colour, and a pair with no row in CORPROD, raise no objection.
QString TEdicaoOrcamento::CorInativaDoItem()
{
    const QVariant produto = ValorDoOrcamento(qryItens, "NUMREF"), cor = ValorDoOrcamento(qryItens, "COR");
    if (produto.isNull() || cor.isNull() || cor.toString().trimmed().isEmpty())
        return {};
    db::Dataset c(QStringLiteral("qryCorProd"));
    c.setConnection(&ModuloDados->Empresa);
    c.setLockType(db::LockType::ReadOnly);
    c.setSql(QStringLiteral("SELECT COR.[Descrição], COR.[Código], CORPROD.Inativo FROM COR INNER JOIN CORPROD ON CORPROD.COR = COR.[Código] "
                            "WHERE CORPROD.NUMREF = :NUMREF and CORPROD.COR = :COR"));
    c.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    c.paramByName(QStringLiteral("COR")).setValue(cor);
    c.open();
    if (c.isEmpty() || c.field(2).asString().trimmed().toUpper() != u"S")
        return {};
    return QStringLiteral("A cor %1 - %2 está inativa para o produto %3.")
        .arg(cor.toString().trimmed(), c.field(0).asString().trimmed(), produto.toString());
}

void TEdicaoOrcamento::VerificarCorDoItem()
{
    const QString recusa = CorInativaDoItem();
    if (recusa.isEmpty())
        return;
    // In these two stages, or with customisation 31, an inactive colour stops the operation with
    // an exception; elsewhere the operator is warned and goes on.
    if (etapa_ == u"Aprovação" || etapa_ == u"Confirmação" || PersonalizacaoCliente(31))
        throw EErro(recusa);
    MensagemAdvertencia(recusa);
}

void TEdicaoOrcamento::BuscarCustoDoItem(const QString &campo)
{
    // A change of quantity does not bring a new cost, although the quantity is one of the
    // procedure's parameters.
    if (!agregadosLigados_ || !qryItens.isEditing() || campo.compare(u"QTDE", Qt::CaseInsensitive) == 0)
        return;
    const double custo = ChamarProcedimentoDePreco(
        ModuloDados->Empresa, QStringLiteral("BuscarPrecoCompraComCaracteristica"),
        {{"Numref", ValorDoOrcamento(qryItens, "NUMREF")}, {"Data", ValorDoOrcamento(TabelaEdicao, "DATAEMI")},
         {"Operacao", ValorDoOrcamento(TabelaEdicao, "OPERACAO")}, {"Cliente", ValorDoOrcamento(TabelaEdicao, "CLIENTE")},
         {"Qtde", ValorDoOrcamento(qryItens, "QTDE")}, {"Local", ValorDoOrcamento(TabelaEdicao, "LOCAL")},
         {"COR", ValorDoOrcamento(qryItens, "COR")}},
        QStringLiteral("Preco"), CaracteristicasDoItem());
    qryItens.fieldByName(QStringLiteral("VALORCUSTO")).setValue(custo);
}

// Writes the same VALORCUSTO as BuscarCustoDoItem but from another procedure, which takes neither
// colour nor characteristics. There is no test of the item's state here, so the caller must have
// it in editing, as ProdutoDoItemAlterado does.
void TEdicaoOrcamento::BuscarCustoUnitarioDoItem()
{
    const double custo = ChamarProcedimentoDePreco(ModuloDados->Empresa, QStringLiteral("BuscarCustoUnitario"),
                                                   {{"Numref", ValorDoOrcamento(qryItens, "NUMREF")},
                                                    {"Local", ValorDoOrcamento(TabelaEdicao, "LOCAL")},
                                                    {"Data", ValorDoOrcamento(TabelaEdicao, "DATAEMI")}},
                                                   QStringLiteral("Custo"));
    qryItens.fieldByName(QStringLiteral("VALORCUSTO")).setValue(custo);
}

void TEdicaoOrcamento::VerificarProdutoSubstituido()
{
    // With the items frozen, a product may be set again to its approved value but not replaced.
    if (ItensCongelados() && !ValorAprovadoMantido(qryItens.fieldByName(QStringLiteral("NUMREF"))))
        throw EErro(QStringLiteral("Orçamento está aprovado e não pode ter o produto substituido."));
    // While the special discount posts item after item the product does not change, so the
    // equipment query is skipped.
    if (AplicandoDescontoEspecial || !qryItens.isActive())
        return;
    // the product the item was read with, replaced: its equipment list may no longer fit
    const db::Field &produto = qryItens.fieldByName(QStringLiteral("NUMREF"));
    const QVariant anterior = produto.oldValue(), id = qryItens.fieldByName(QStringLiteral("Id_item")).value();
    // Nothing to compare for an item that had no product or has no id yet, nor when the product is
    // back to the one it was read with.
    if (anterior.isNull() || anterior.toLongLong() <= 0 || id.isNull() || produto.value().toLongLong() == anterior.toLongLong())
        return;
    db::Dataset e(QStringLiteral("qryEquipamentosDoItem"));
    e.setConnection(&ModuloDados->Empresa);
    e.setLockType(db::LockType::ReadOnly);
    e.setSql(QString::fromUtf8("select count(*) from RefEquipamentosPorItemDecor where [IdItemOrçamento] = :Id_Item"));
    e.paramByName(QStringLiteral("Id_Item")).setValue(id);
    e.open();
    if (!e.isEmpty() && e.field(0).asInteger() > 0)
        MensagemAdvertencia(QStringLiteral("Existem equipamentos vinculados a este item. Favor revisar a lista de equipamentos."));
}

// Fills what depends on the product: delivery term, commission and tax data first, then price,
// cost and the position window. The position is shown last so that it reads the new price and
// cost.
void TEdicaoOrcamento::ProdutoDoItemAlterado()
{
    if (!qryItens.isEditing())
        return;
    const QVariant produto = ValorDoOrcamento(qryItens, "NUMREF");
    if (produto.isNull())
        return;
    db::Field &prazo = qryItens.fieldByName(QStringLiteral("PRAZOENTREGA"));
    // The quote's delivery term is a default: it goes into an empty field and does not replace one
    // already given.
    if (prazo.isNull() && !TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).isNull())
        prazo.setValue(TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).value());
    db::Dataset r(QStringLiteral("qryBuscaInfoDoProduto"));
    r.setConnection(&ModuloDados->Empresa);
    r.setLockType(db::LockType::ReadOnly);
    r.setSql(QStringLiteral("select CODICMS, MVA, PERCCOM from REF where NUMREF = :NUMREF"));
    r.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    r.open();
    if (!r.isEmpty()) {
        // The product's commission likewise enters an empty field alone, and just when REF has one
        // above the tolerance.
        if (db::Field *perccom = qryItens.findField(QStringLiteral("PERCCOM"));
            perccom && perccom->isNull() && r.field(2).asFloat() > kToleranciaDeValor)
            perccom->setValue(r.field(2).value());
        // the item's ICMS data between the place's state and the customer's
        if (ValorDoOrcamento(TabelaEdicao, "LOCAL") != localDoContexto_ || ValorDoOrcamento(TabelaEdicao, "CLIENTE") != clienteDoContexto_)
            PrepararContextoFiscal();
        tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
        const DadosICMSDoItemDaVenda icms = BuscarDadosICMSDoItemDaVenda(consultas, contextoFiscal_, produto.toLongLong());
        qryItens.fieldByName(QStringLiteral("ALIQICMS")).setValue(icms.ALIQICMS);
        qryItens.fieldByName(QStringLiteral("REDICMS")).setValue(icms.REDICMS);
        // CODICMS and MVA come from the rule between the two states when there is one, otherwise
        // from the product's own record. The rate and the reduction come from the lookup in both
        // cases.
        qryItens.fieldByName(QStringLiteral("CODICMS")).setValue(icms.PorEstados ? icms.CODICMS : r.field(0).value());
        qryItens.fieldByName(QStringLiteral("MVA")).setValue(icms.PorEstados ? icms.MVA : r.field(1).value());
    }
    if (!MantemPrecoInformado())
        BuscarPrecoDoItem(QStringLiteral("NUMREF"));
    BuscarCustoUnitarioDoItem();
    MostrarPosicao();
}

void TEdicaoOrcamento::QuantidadeDoItemAlterada()
{
    // BuscarPrecoDoItem would stop here too; leaving first spares the REFDECOR query of
    // MantemPrecoInformado.
    if (qryItens.isEditing() && !qryItens.fieldByName(QStringLiteral("VALORVENDA")).isNull())
        return;
    if (!MantemPrecoInformado())
        BuscarPrecoDoItem(QStringLiteral("QTDE"));
}

// Returns the discount in money for the current item, held to the product's limit. limitado is set
// to true but not back to false, so a caller can pass one flag through a loop and warn once at the
// end.
double TEdicaoOrcamento::DescontoEspecialDoItem(double percentual, bool duasCasas, bool &limitado)
{
    const double bruto = NumeroDoOrcamento(qryItens, "ValorBruto");
    double c = bruto * percentual * 0.01;
    // A zero or negative amount, a surcharge, is returned as it is, with neither limit nor
    // truncation.
    if (c <= 0)
        return c;
    const std::optional<double> maximo = DescontoMaximoDoItem();
    // Example: gross 200, 15 % asked, limit 10 %. The 30 first worked out is replaced by 200 x 10
    // x 0.01 = 20 and limitado becomes true.
    if (maximo && std::fabs(percentual) - std::fabs(*maximo) > kToleranciaDeValor) {
        c = bruto * *maximo * 0.01;
        limitado = true;
    }
    // Truncates and does not round: 10 % of 33.39 is 3.339 and becomes 3.33.
    return duasCasas ? TruncarCasas(c, 2) : c;
}

void TEdicaoOrcamento::AplicarDescontoEspecial()
{
    if (!TabelaEdicao.isActive() || !qryItens.isActive() || qryItens.isEmpty())
        return;
    if (TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString().trimmed() == SituacaoAprovado)
        return;
    // An edit still open is posted first, as the loop below moves through the rows.
    if (qryItens.isEditing())
        qryItens.post();
    const double percentual = NumeroDoOrcamento(TabelaEdicao, "DescontoEspecial");
    const bool duasCasas = DuasCasasNosDescontos();
    bool limitado = false;
    const db::Bookmark marca = qryItens.bookmark();
    qryItens.disableControls();
    // Runs after success and failure alike. It drops a half-written row before going back to the
    // bookmark, then turns the controls on again; without that last call the grid would stay
    // frozen.
    const auto restaurar = [&] {
        AplicandoDescontoEspecial = false;
        if (qryItens.isEditing())
            qryItens.cancel();
        if (qryItens.bookmarkValid(marca))
            qryItens.gotoBookmark(marca);
        qryItens.enableControls();
    };
    try {
        for (qryItens.first(); !qryItens.eof(); qryItens.next()) {
            const double desconto = DescontoEspecialDoItem(percentual, duasCasas, limitado);
            // VerificarProdutoSubstituido reads this flag. It is up for the edit and post of one
            // item and lowered right after.
            AplicandoDescontoEspecial = true;
            qryItens.edit();
            EscreverNoItem(qryItens, "Desconto", desconto);
            qryItens.post();
            AplicandoDescontoEspecial = false;
        }
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
    // One warning for the whole run, given after the grid is live again.
    if (limitado)
        MensagemAdvertencia(QStringLiteral("O percentual máximo de desconto para alguns produtos foi atingido. Favor verificar."));
}

void TEdicaoOrcamento::RecalcularPrecos()
{
    if (!qryItens.isActive())
        return;
    // A new row without a product is dropped, as there is nothing in it to price; any other open
    // edit is posted.
    if (qryItens.state() == db::DatasetState::Insert && ValorDoOrcamento(qryItens, "NUMREF").isNull())
        qryItens.cancel();
    else if (qryItens.isEditing())
        qryItens.post();
    if (qryItens.isEmpty())
        return;
    // The position is remembered as the distance from the end. With the second of five items
    // current this is 5 - 2 = 3, and restaurar goes to the last item and steps back three times.
    const int daFimAoAtual = qryItens.recordCount() - qryItens.recNo();
    qryItens.disableControls();
    const double especial = NumeroDoOrcamento(TabelaEdicao, "DescontoEspecial");
    const bool duasCasas = DuasCasasNosDescontos();
    bool limitado = false;
    const auto restaurar = [&] {
        RecalculandoPrecos = false;
        if (qryItens.isEditing())
            qryItens.cancel();
        qryItens.last();
        for (int i = 0; i < daFimAoAtual && !qryItens.bof(); ++i)
            qryItens.prior();
        qryItens.enableControls();
    };
    try {
        for (qryItens.first(); !qryItens.eof(); qryItens.next()) {
            // An item with a typed price is passed over altogether: cost and special discount stay
            // as they are too.
            if (MantemPrecoInformado())
                continue;
            qryItens.edit();
            RecalculandoPrecos = true;
            // The price comes before the discount, which is worked out from the new ValorBruto.
            BuscarPrecoDoItem(QString());
            BuscarCustoDoItem(QString());
            // Without a special discount the item keeps its own, which BuscarPrecoDoItem has
            // already taken off the new price.
            if (especial > kToleranciaDeValor) {
                const double desconto = DescontoEspecialDoItem(especial, duasCasas, limitado);
                EscreverNoItem(qryItens, "Desconto", desconto);
                EscreverNoItem(qryItens, "VALORVENDA", NumeroDoOrcamento(qryItens, "ValorBruto") - desconto);
            }
            qryItens.post();
            RecalculandoPrecos = false;
        }
        // the items' total, and the instalments when it changed
        const double antes = NumeroDoOrcamento(TabelaEdicao, "TOTITENS");
        RecalcularTotaisDosItens();
        // The instalments are generated anew just when the total has really moved, so a
        // recalculation that changes nothing leaves them as they are. The entry's value is
        // recalculated before them.
        if (std::abs(NumeroDoOrcamento(TabelaEdicao, "TOTITENS") - antes) > kToleranciaDeValor) {
            RecalcularValorLcto();
            RegerarParcelas(DataBaseUsual());
        }
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
    if (limitado)
        MensagemAdvertencia(QStringLiteral(
            "O percentual máximo de desconto para alguns produtos foi atingido ao efetuar o recálculo. Favor verificar."));
}

// Returns the days of validity first and those of readjustment second, both 0 when parampi has no
// row.
std::pair<int, int> TEdicaoOrcamento::DiasDeValidadeEReajuste()
{
    db::Dataset parametros(QStringLiteral("qryParampi"));
    parametros.setConnection(&ModuloDados->Empresa);
    parametros.setLockType(db::LockType::ReadOnly);
    parametros.setSql(QStringLiteral("select ValidadeOrcamento, ReajusteOrcamento from parampi"));
    parametros.open();
    return {parametros.isEmpty() ? 0 : parametros.field(0).asInteger(), parametros.isEmpty() ? 0 : parametros.field(1).asInteger()};
}

// Ends the verification, whether prices were changed, just listed or the readjustment failed: the
// warning button gives way to Aplicar and the grid can be used again.
void TEdicaoOrcamento::LiberarAposVerificacao()
{
    btnAviso->hide();
    btnAplicar->show();
    grdItens->setEnabled(true);
    PrecosVerificados = true;
}

void TEdicaoOrcamento::btnVerificarPrecosClick()
{
    const auto [validade, reajuste] = DiasDeValidadeEReajuste();
    const QDate emissao = TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate();
    const int dias = emissao.isValid() ? int(emissao.daysTo(ModuloDados->ObterDataServidor())) : 0;
    // Before the readjustment term the operator chooses; from it on the prices change without a
    // question. With a term of 30, a quote 20 days old asks and one of 45 days does not. An
    // invalid issue date counts as 0 days.
    if (dias < reajuste &&
        Perguntar(QStringLiteral("O Orçamento tem mais de %1 dias. Deseja reajustar os preços?").arg(validade),
                  pbSimNao | pbSegundoBotaoPadrao) != rpSim) {
        // A refusal stores nothing: the differences are listed and neither the totals nor
        // btnAplicarClick follow.
        MostrarPrecosDesatualizados();
        return;
    }
    ReajustarPrecos();
    RecalcularTotaisDosItens();
    btnAplicarClick();
}

// The items a readjustment visits: those priced by the procedure, and typed ones still without a price.
template <typename Visita>
void TEdicaoOrcamento::VisitarPrecosDoOrcamento(Visita visita)
{
    const int daFimAoAtual = qryItens.recordCount() - qryItens.recNo();
    qryItens.disableControls();
    // Same return to the current item as in RecalcularPrecos, counted from the end. It also
    // cancels an edit the visitor left open when it threw.
    const auto restaurar = [&] {
        if (qryItens.isEditing())
            qryItens.cancel();
        qryItens.last();
        for (int i = 0; i < daFimAoAtual && !qryItens.bof(); ++i)
            qryItens.prior();
        qryItens.enableControls();
    };
    try {
        for (qryItens.first(); !qryItens.eof(); qryItens.next()) {
            if (MantemPrecoInformado())
                continue;
            const double preco = ObterPrecoAtual();
            // The visitor is called with qryItens on the item and given the price looked up now,
            // just when it differs from the stored one by more than the tolerance. Whether the row
            // is edited is up to the visitor.
            if (std::abs(preco - NumeroDoOrcamento(qryItens, "ValorBruto")) > kToleranciaDeValor)
                visita(preco);
        }
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}

void TEdicaoOrcamento::ReajustarPrecos()
{
    if (qryItens.isEditing())
        qryItens.post();
    bool alterados = false;
    const QDate hoje = ModuloDados->ObterDataServidor();
    try {
        VisitarPrecosDoOrcamento([&](double preco) {
            qryItens.edit();
            // The old price has to be saved before ValorBruto is overwritten on the next line.
            EscreverNoItem(qryItens, "PrecoAntigo", NumeroDoOrcamento(qryItens, "ValorBruto"));
            EscreverNoItem(qryItens, "ValorBruto", preco);
            // An empty QTime makes this midnight of the server's date, read once so that all items
            // carry the same day.
            qryItens.fieldByName(QStringLiteral("DataReajuste")).setValue(QDateTime(hoje, QTime()));
            qryItens.post();
            alterados = true;
        });
    } catch (...) {
        // Even after a failure the window is released; otherwise the grid could stay disabled with
        // no way on.
        LiberarAposVerificacao();
        throw;
    }
    // Keeps a true set earlier: a run without changes must not hide changes already made.
    ItensForamAlterados = ItensForamAlterados || alterados;
    LiberarAposVerificacao();
    if (!alterados)
        return;
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    // The member function takes precedence when one has been set; otherwise the standard window
    // opens for the quote's number.
    if (MostrarItensAlteradosDoOrcamento)
        MostrarItensAlteradosDoOrcamento(numero);
    else
        MostrarItensAlterados(numero);
}

void TEdicaoOrcamento::MostrarPrecosDesatualizados()
{
    if (qryItens.isEditing())
        qryItens.post();
    QStringList linhas;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // This visitor just reads, so the same pass that readjusts the prices serves here as a
    // preview.
    VisitarPrecosDoOrcamento([&](double preco) {
        linhas << QStringLiteral("Produto %1: de %2 para %3")
                      .arg(ValorDoOrcamento(qryItens, "NUMREF").toString(), br.toString(NumeroDoOrcamento(qryItens, "ValorBruto"), 'f', 2),
                           br.toString(preco, 'f', 2));
    });
    LiberarAposVerificacao();
    if (linhas.isEmpty())
        return;
    // nothing was stored: the prices that would change are listed as they would be
    const QString texto = QStringLiteral("Preços que deveriam ter sido alterados\n\n") + linhas.join(u'\n');
    if (MostrarPrecosQueMudariam)
        MostrarPrecosQueMudariam(texto);
    else
        MensagemAdvertencia(texto);
}

// The amount that discounts and abatements are percentages of: the items' total less their ST.
// With TOTITENS 1000 and one item of quantity 2 with ST 15, the base is 1000 - 30 = 970. Each
// item's ST is rounded before it is added.
double TEdicaoOrcamento::BaseDosDescontos()
{
    double st = 0;
    if (qryItens.isActive()) {
        const db::Bookmark marca = qryItens.bookmark();
        qryItens.disableControls();
        for (qryItens.first(); !qryItens.eof(); qryItens.next())
            st += Arredondar(NumeroDoOrcamento(qryItens, "QTDE") * NumeroDoOrcamento(qryItens, "ValorST"));
        if (qryItens.bookmarkValid(marca))
            qryItens.gotoBookmark(marca);
        qryItens.enableControls();
    }
    return NumeroDoOrcamento(TabelaEdicao, "TOTITENS") - st;
}

void TEdicaoOrcamento::edtDescontosKeyPress(QObject *, QChar &tecla)
{
    if (!TabelaEdicao.isActive())
        return;
    const double base = BaseDosDescontos();
    if (tecla == u'%') {
        // Clearing the key keeps the "%" itself out of the box.
        tecla = QChar();
        if (!TabelaEdicao.isEditing())
            TabelaEdicao.edit();
        // The number typed so far is taken as a percentage: "10" on a base of 970 stores 97.
        TabelaEdicao.fieldByName(QStringLiteral("DESCONTO")).setValue(Arredondar(TextoParaNumero(edtDesconto->text()) * base * 0.01));
    }
    // Without a positive base there is no percentage to show, and the label keeps its text. The
    // discount comes from the field and not from the box.
    if (base > kToleranciaDeValor)
        lblPercentualDesconto->setText(PercentualDoDesconto(NumeroDoOrcamento(TabelaEdicao, "DESCONTO"), base, 0));
}

void TEdicaoOrcamento::edtDescontosExit()
{
    if (!TabelaEdicao.isActive())
        return;
    const double base = BaseDosDescontos();
    if (base > kToleranciaDeValor)
        lblPercentualDesconto->setText(PercentualDoDesconto(NumeroDoOrcamento(TabelaEdicao, "DESCONTO"), base, 2));
}

void TEdicaoOrcamento::edtDescontoItemKeyPress(QObject *edicao, QChar &tecla)
{
    auto *linha = qobject_cast<QLineEdit *>(edicao);
    if (tecla != u'%' || !linha || !qryItens.isActive())
        return;
    // The key is swallowed before anything can fail, so the "%" does not reach the cell even when
    // the discount is refused.
    tecla = QChar();
    const double percentual = TextoParaNumero(linha->text());
    if (!qryItens.isEditing())
        qryItens.edit();
    db::Field &desconto = qryItens.fieldByName(QStringLiteral("Desconto"));
    // a refusal of the limits is shown: nothing is raised out of a key
    try {
        // The percentage applies to the item's gross price, and what is stored is the amount.
        // Assigning the field can raise the refusal of a limit.
        desconto.setValue(DescontoPorPercentual(percentual, NumeroDoOrcamento(qryItens, "ValorBruto"), DuasCasasNosDescontos()));
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
    }
    // the cell then holds what the field holds, so leaving it writes nothing more
    linha->setText(desconto.text());
    linha->selectAll();
}

void TEdicaoOrcamento::edtAbatimentosKeyPress(QChar &tecla)
{
    if (tecla != u'%' || !TabelaEdicao.isActive())
        return;
    tecla = QChar();
    // The key and the exit share one handler; true tells it that a percentage was asked for with
    // the key.
    AbatimentoDigitado(true);
}

void TEdicaoOrcamento::edtAbatimentosExit()
{
    if (TabelaEdicao.isActive())
        AbatimentoDigitado(false);
}

void TEdicaoOrcamento::AbatimentoDigitado(bool porTecla)
{
    const AbatimentoDoOrcamento a = AbatimentoPorTexto(edtAbatimento->text(), BaseDosDescontos(), porTecla);
    // An empty optional means the text gives nothing to store, so the quote is not put into
    // editing for it. The label and a possible error are still shown.
    if (a.Abatimento) {
        if (!TabelaEdicao.isEditing())
            TabelaEdicao.edit();
        TabelaEdicao.fieldByName(QStringLiteral("ABATIMENTO")).setValue(*a.Abatimento);
    }
    // after the amount's own handler, which writes its share: the typed percentage stands
    lblPercAbatimento->setText(a.Rotulo);
    // a key's or an exit's handler shows its refusal: nothing is raised out of an event
    if (!a.Erro.isEmpty())
        MensagemErro(a.Erro);
}

// Refreshes the floating window, or closes it when its menu option is off. The window is created
// at first need, belongs to the editor and is used again afterwards.
void TEdicaoOrcamento::MostrarPosicao()
{
    if (!itmMostrarPosicao || !itmMostrarPosicao->isChecked()) {
        if (Posicao)
            Posicao->close();
        return;
    }
    if (!Posicao)
        Posicao = new TEdicaoOrcamentoPosicao(this);
    if (!qryItens.isActive() || !TabelaEdicao.isActive())
        return;
    const double custo = NumeroDoOrcamento(qryItens, "VALORCUSTO");
    const double variacao = VariacaoSobreOCusto(custo, NumeroDoOrcamento(qryItens, "VALORVENDA"));
    // the whole quote as it stands, every item included
    double venda = 0, custoTotal = 0;
    // Going through the items would move off the row being edited, so the sums are made just while
    // nothing is open. During an edit the last sums are shown, and the item's own cost and margin
    // are already the new ones.
    if (!qryItens.isEditing()) {
        const db::Bookmark marca = qryItens.bookmark();
        qryItens.disableControls();
        for (qryItens.first(); !qryItens.eof(); qryItens.next()) {
            venda += NumeroDoOrcamento(qryItens, "QTDE") * NumeroDoOrcamento(qryItens, "VALORVENDA");
            custoTotal += NumeroDoOrcamento(qryItens, "QTDE") * NumeroDoOrcamento(qryItens, "VALORCUSTO");
        }
        if (qryItens.bookmarkValid(marca))
            qryItens.gotoBookmark(marca);
        qryItens.enableControls();
        totalVendaDaPosicao_ = venda;
        totalCustoDaPosicao_ = custoTotal;
    } else {
        venda = totalVendaDaPosicao_;
        custoTotal = totalCustoDaPosicao_;
    }
    const EstoqueDoItem estoque = LerEstoqueDoItem(ValorDoOrcamento(qryItens, "NUMREF"), ValorDoOrcamento(TabelaEdicao, "LOCAL"));
    Posicao->Compactar(PersonalizacaoCliente(31), QStringLiteral("Item %1 %2").arg(ValorDoOrcamento(qryItens, "Ordem").toString(),
                                                                                    ValorDoOrcamento(qryItens, "Codref").toString()));
    // The quote's margin comes from the two sums, not from an average of the items' margins: costs
    // of 60 against sales of 100 give 40 %.
    Posicao->Mostrar(custo, variacao, custoTotal, VariacaoSobreOCusto(custoTotal, venda), estoque);
    // A window already on screen is updated in place and not shown again.
    if (!Posicao->isVisible())
        Posicao->show();
}
