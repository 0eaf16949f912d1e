/*
 * Declares the "Compras" options page as groups of fields and keeps its controls enabled according
 * to other settings. The groups come from constant arrays handed to the base page through Grupos,
 * while Ajustar reads the current values and switches controls on or off. One of those values,
 * "UsarPrevisão", is edited elsewhere, so MontarExtras hooks the PARFN data source to run Ajustar
 * again when it changes.
 */
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QLabel>
#include <memory>

namespace {
using T = TTipoDeOpcao;

const TCampoDeOpcao kComprasInicioEmpresa[] = {
    {"SetorMapaCotação", "Setor do contato do fornecedor para o mapa de cotação", T::Pesquisa, nullptr,
     PesquisaDeOpcao::SetoresDosContatos, "Setor"},
    {"UsarCamposExtrasRequisição", "Usar campos extras na requisição de materiais"},
    {"UsarCamposExtrasProduto", "Usar campos extras no cadastro de produtos"},
};
const TCampoDeOpcao kConfronto[] = {
    {"UsarConfrontoPedEnt", "Confrontar pedidos com notas de entrada"},
};
const TCampoDeOpcao kToleranciaConfronto[] = {
    {"PercTolConfrontoPedEnt", "Porcentual de tolerância:", T::Texto},
    {"LimTolConfrontoPedEnt", "Limite para tolerância em percentual: ", T::Texto},
    {"ValTolConfrontoPedEnt", "Valor de tolerância para valores acima do limite:", T::Texto},
};
const TCampoDeOpcao kPrevisaoPedido[] = {
    {"UsarPrevisãoPedido", "Realizar previsões no pedido"},
};
const TCampoDeOpcao kToleranciaObra[] = {
    {"TolerânciaSaldoInsumoObra", "Qtde orçada:", T::Texto},
    {"TolerânciaValorOrçadoObra", "Valor orçado:", T::Texto},
};
const TCampoDeOpcao kComprasMeioFN[] = {
    {"GerarClassificaçãoGerarPedido",
     "Preencher automaticamente a classificação na geração de pedidos através dos mapas de cotação"},
};
const TCampoDeOpcao kComprasFimEmpresa[] = {
    {"AjustarTodosVencimentosNaColeta", "Ajustar vencimentos de todos os produtos ao se alterar a operação ou "
                                        "vencimentos de um produto na coleta"},
    {"UsarAutorizacaoCompra", "Exigir autorização na cotação de compras"},
    {"UsarTabelaDePrecoDeCompra", "Usar tabela de preço de compra"},
    {"UsarAutorizacaoPedidoDeCompra", "Exigir autorização de pedidos de compra"},
};

// A group names a single table, so the purchase fields are split wherever the table changes:
// PEMPRESA opens and closes the list and PARFN stands between. The object name
// "grpToleranciaConfronto" is looked up in Ajustar, so both places must change together.
const TGrupoDeOpcoes kGruposCompras[] = {
    {nullptr, nullptr, "PEMPRESA", kComprasInicioEmpresa},
    {nullptr, nullptr, "PARFN", kConfronto},
    {"grpToleranciaConfronto", nullptr, "PARFN", kToleranciaConfronto},
    {nullptr, nullptr, "PARFN", kPrevisaoPedido},
    {"grpToleranciaObra", "Tolerância compras para obra", "PARFN", kToleranciaObra},
    {nullptr, nullptr, "PARFN", kComprasMeioFN},
    {nullptr, nullptr, "PEMPRESA", kComprasFimEmpresa},
};

class TPaginaCompras : public TPaginaDeCampos {
public:
    QString Titulo() const override { return QStringLiteral("Compras"); }
    QString Nome() const override { return QStringLiteral("tbsCompras"); }
    std::span<const TGrupoDeOpcoes> Grupos() const override { return kGruposCompras; }

    void Ajustar(TOpcoesSF &janela) override
    {
        // The tolerances mean something only while orders are compared with entry notes, so the
        // whole group follows that box.
        if (QWidget *grupo = Grupo(QStringLiteral("grpToleranciaConfronto")))
            grupo->setEnabled(Marcado(QStringLiteral("UsarConfrontoPedEnt")));
        // The order's forecasts follow the finance page's "Previsões" that forecast payables.
        QString previsoes;
        // With the table closed or the column absent the text stays empty, which disables the
        // forecast box below. Trimming and upper-casing make a stored " s " count as "S".
        if (janela.tblParFN.isActive())
            if (db::Field *f = janela.tblParFN.findField(QStringLiteral("UsarPrevisão")))
                previsoes = f->asString().trimmed().toUpper();
        // Just "S" and "P" enable the box; "N" or an empty value leaves it disabled.
        if (QWidget *pedido = Controle(QStringLiteral("UsarPrevisãoPedido")))
            pedido->setEnabled(previsoes == u"S" || previsoes == u"P");
    }

protected:
    void MontarExtras(TOpcoesSF &janela) override
    {
        // The column names passed here are those of the two tick boxes in kComprasInicioEmpresa.
        LinkDeCamposExtras(janela, QStringLiteral("lnkEditarExtrasRequisicao"), QStringLiteral("UsarCamposExtrasRequisição"));
        LinkDeCamposExtras(janela, QStringLiteral("lnkEditarExtrasProduto"), QStringLiteral("UsarCamposExtrasProduto"));
        // "Previsões" is edited on another page.
        // The dataset outlives the page and tells its closing too.
        janela.dtsParFN.onDataChange.chain(
            [this, &janela, vida = std::weak_ptr<int>(vida_)](db::DataSource &, db::Field *campo) {
                // This test has to come before any use of the page: once it is destroyed, the
                // captured pointer to it dangles and only the weak reference can tell.
                if (vida.expired())
                    return;
                // A notification without a field may concern any column, so it also runs the
                // adjustment; edits of other named columns are skipped. The name is compared
                // without regard to case.
                if (!campo || campo->fieldName().compare(QStringLiteral("UsarPrevisão"), Qt::CaseInsensitive) == 0)
                    Ajustar(janela);
            });
    }

private:
    // Holds the only strong reference, so it expires with the page. Its value is not used;
    // capturing the shared pointer itself in the handler would keep it alive and defeat the test.
    std::shared_ptr<int> vida_ = std::make_shared<int>(0);
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaCompras()
{
    return std::make_unique<TPaginaCompras>();
}
