/*
 * Describes the "Vendas" page as a table of option groups kept in PARFN, PEMPRESA and PARAMPI,
 * which the page class passes to its base class. The class itself adds two links for editing extra
 * columns and decides which CRM controls are visible. Those two tasks find their controls by the
 * names written in the tables, so the names have to agree in both places.
 */
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"

#include "Repositorio/core/Personalizacao.h"

#include <QLabel>

namespace {
using T = TTipoDeOpcao;

const TCampoDeOpcao kVendasInicioFN[] = {
    {"MostrarApenasProdutosDeVenda", "Mostrar apenas produtos cujo grupo indica que é de venda nas rotinas de venda"},
};
const TCampoDeOpcao kVendasInicioEmpresa[] = {
    {"OrçamentoCusto", "Formação do custo unitário do orçamento", T::Texto},
};
// Apart from kVendasInicioFN, though both are kept in PARFN, because a PEMPRESA option stands
// between them in kGruposVendas.
const TCampoDeOpcao kVendasMeioFN[] = {
    {"UsarCamposExtrasOrçamento", "Usar campos extras nos orçamentos"},
    {"UsarFretePorItem", "Digitar frete por item"},
};
// The list option holds its choices in one string, separated by semicolons, each starting with its
// number: here three, from 1 to 3.
const TCampoDeOpcao kPedidoFN[] = {
    {"ImprimirPedVendaAposInclusao", "Imprimir após digitação:", T::Lista,
     "1 - Não imprimir;2 - Perguntar;3 - Imprimir"},
    {"ImprimirFicProdAposInclusaoPed", "e a ficha de produção"},
};
const TCampoDeOpcao kPedidoEmpresa[] = {
    {"UsarCamposExtrasPedVenda", "Usar campos extras "},
    {"ResEdEdicaoPedVenda", "Não permitir edição no menu 'Movimento'"},
};
const TCampoDeOpcao kPedidoFN2[] = {
    {"PorcAbatCredito", "Porcentual de abatimento:", T::Texto},
    {"ValMinCredito", "Valor mínimo:", T::Texto},
    {"LimiteParaInativo", "Mensagem de inatividade para clientes após", T::Texto},
    {"SitPedVendaFaturamento", "Situação do pedido para faturamento:", T::Texto},
    {"AjustarVencimentoOperação",
     "Redefinir vencimentos quando a operação for alterada nos pedidos de venda e nos orçamentos"},
    {"DiasTolRetCli", "Prazo de tolerância para retorno a cliente:", T::Texto},
    {"PercDescontoMáximoVenda", "Desconto máximo permitido:", T::Texto},
};
const TCampoDeOpcao kPedidoEmpresa2[] = {
    {"ObrigarInformarVendedorPedido", "Obrigar informa pelo menos um vendedor nos pedidos"},
};
// The default and the warranty options use the same four lookups: AcaoPadrao and AcaoGarantia, for
// example, both search AcoesDoCRM with "ID".
const TCampoDeOpcao kCRM[] = {
    {"AcaoPadrao", "Ação padrão para CRM", T::Pesquisa, nullptr, PesquisaDeOpcao::AcoesDoCRM, "ID"},
    {"ObjetivoPadrao", "Objetivo padrão para CRM", T::Pesquisa, nullptr, PesquisaDeOpcao::ObjetivosDoCRM, "ID"},
    {"ResultadoPadrao", "Resultado padrão para CRM", T::Pesquisa, nullptr, PesquisaDeOpcao::ResultadosDoCRM,
     "ID"},
    {"StatusPadrao", "Status padrão para CRM", T::Pesquisa, nullptr, PesquisaDeOpcao::StatusDoCRM, "ID"},
    {"NumeroMaximoAcoes", "Número máximo de ações possíveis no CRM:", T::Texto},
    {"PeriodoMaximoEntreAcoes", "Período máximo entre ações do CRM:", T::Texto},
    {"ValorMininoCRM", "Valor mínimo para acompanhamento pelo CRM:", T::Texto},
    {"AcaoGarantia", "Ação padrão para garantias no CRM", T::Pesquisa, nullptr, PesquisaDeOpcao::AcoesDoCRM, "ID"},
    {"ObjetivoGarantia", "Objetivo padrão para garantias no CRM", T::Pesquisa, nullptr,
     PesquisaDeOpcao::ObjetivosDoCRM, "ID"},
    {"ResultadoGarantia", "Resultado padrão para garantias no CRM", T::Pesquisa, nullptr,
     PesquisaDeOpcao::ResultadosDoCRM, "ID"},
    {"StatusGarantia", "Status padrão para garantias no CRM", T::Pesquisa, nullptr, PesquisaDeOpcao::StatusDoCRM,
     "ID"},
};
// Stays outside the pnlCRM group because Ajustar hides that group when this box is unticked.
// Inside it, the box would vanish with the panel and could not be ticked again.
const TCampoDeOpcao kUsarCRM[] = {
    {"UsarCRM", "Usar CRM"},
};

// A row names a single table, so "Pedido de venda", whose options alternate between PARFN and
// PEMPRESA, takes four rows. They repeat the same group name and title, and a change to either
// belongs in all four.
const TGrupoDeOpcoes kGruposVendas[] = {
    {nullptr, nullptr, "PARFN", kVendasInicioFN},
    {nullptr, nullptr, "PEMPRESA", kVendasInicioEmpresa},
    {nullptr, nullptr, "PARFN", kVendasMeioFN},
    {"grpPedidoDeVenda", "Pedido de venda", "PARFN", kPedidoFN},
    {"grpPedidoDeVenda", "Pedido de venda", "PEMPRESA", kPedidoEmpresa},
    {"grpPedidoDeVenda", "Pedido de venda", "PARFN", kPedidoFN2},
    {"grpPedidoDeVenda", "Pedido de venda", "PEMPRESA", kPedidoEmpresa2},
    {"pnlCRM", nullptr, "PARAMPI", kCRM},
    {nullptr, nullptr, "PARAMPI", kUsarCRM},
};

// The installations that switch the CRM on and off.
bool crmOpcionalNaInstalacao()
{
    return PersonalizacaoCliente14() || PersonalizacaoCliente06();
}

class TPaginaVendas : public TPaginaDeCampos {
public:
    QString Titulo() const override { return QStringLiteral("Vendas"); }
    QString Nome() const override { return QStringLiteral("tbsVendas"); }
    std::span<const TGrupoDeOpcoes> Grupos() const override { return kGruposVendas; }

    void Ajustar(TOpcoesSF &) override
    {
        // Where the CRM is not optional, the box is hidden and the panel is shown whatever value
        // UsarCRM holds. Where it is optional, the box is shown and the panel follows it: ticked
        // shows the panel, unticked hides it. Either control may be absent, hence the null tests.
        const bool opcional = crmOpcionalNaInstalacao();
        if (QWidget *usar = Controle(QStringLiteral("UsarCRM")))
            usar->setVisible(opcional);
        if (QWidget *crm = Grupo(QStringLiteral("pnlCRM")))
            crm->setVisible(!opcional || Marcado(QStringLiteral("UsarCRM")));
    }

protected:
    void MontarExtras(TOpcoesSF &janela) override
    {
        // The last argument is the column of the option the link belongs to, spelled as in the
        // tables above, accent included. The first is in kVendasMeioFN and the second in
        // kPedidoEmpresa.
        LinkDeCamposExtras(janela, QStringLiteral("lnkEditarExtrasOrcamento"), QStringLiteral("UsarCamposExtrasOrçamento"));
        LinkDeCamposExtras(janela, QStringLiteral("lnkEditarExtrasPedVenda"), QStringLiteral("UsarCamposExtrasPedVenda"));
    }
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaVendas()
{
    return std::make_unique<TPaginaVendas>();
}
