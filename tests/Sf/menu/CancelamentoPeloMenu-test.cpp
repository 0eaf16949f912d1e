// The fiscal books' and the stock's cancellation items open the picker of documents to cancel
// with their side and kind, once the picker is there; until then they say it is not.
#include "Sf/editor/CancelamentoDeDocumentos.h"
#include "Sf/impressao/EmissaoEFaturamento.h"
#include "Sf/RegistroSf.h"
#include "mainwindow/servicos/Menu.h"
#include "support/JanelaConectada.h"

#include "Repositorio/forms/janela/Solicitante.h"

namespace cancelamentopelomenu_teste {

class CancelamentoPeloMenu : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarSf();
    }
    void TearDown() override
    {
        for (const sf::ItemDeCancelamento &i : sf::ItensDeCancelamento())
            RegistrarAcaoDoMenu(i.Item, TAcaoDoMenu());
        for (const sf::ItemDeEmissaoNotaFiscal &i : sf::ItensDeEmissaoNotaFiscal())
            RegistrarAcaoDoMenu(i.Item, TAcaoDoMenu());
        for (const sf::ItemDeFaturamentoTerceirizado &i : sf::ItensDeFaturamentoTerceirizado())
            RegistrarAcaoDoMenu(i.Item, TAcaoDoMenu());
        sf::CriarMontarDocfinParaEdicaoSituacao() = [](bool, const QString &, std::unique_ptr<TSolicitante>) {};
        JanelaConectada::TearDown();
    }
};

struct Caso {
    const char *item;
    bool receber;
    const char *tipo;
};
// The fiscal books' cancellations, then the stock's.
const Caso kCasos[] = {
    {"immCancelamentoEntrada", false, "Entrada só fiscal"},
    {"immCancelamentoSaidaindividual", true, "Venda só fiscal"},
    {"immCancelamentoSaidabloco", true, "Bloco"},
    {"immCancelamentoTransferencia", true, "Transferência só fiscal"},
    {"immCancelamentoNotacomplementardeentrada", false, "Nota complementar"},
    {"immCancelamentoNotacomplementardesaida", true, "Nota complementar"},
    {"immCancelamentoEntradaComum", false, "Entrada"},
    {"immCancelamentoEntradaSimplesRemessa", false, "Simples remessa"},
    {"immCancelamentoEntradaSimplesRemessaNaoTributada", false, "Simples remessa não tributada"},
    {"immCancelamentoEntradaSimplesFaturamento", false, "Simples faturamento"},
    {"immCancelamentoSaidaConsumo", true, "Saída"},
    {"immCancelamentoSaidaVenda", true, "Venda"},
    {"immCancelamentoSaidaSimplesRemessa", true, "Simples remessa"},
    {"immCancelamentoSaidaSimplesRemessaNaoTributada", true, "Simples remessa não tributada"},
    {"immCancelamentoSaidaSimplesFaturamento", true, "Simples faturamento"},
    {"immCancelamentoOutrosTrasnferencia", true, "Transferência"},
    {"immCancelamentoOutrosDevolucao", true, "Devolução"},
    {"immCancelamentoOutrosRetorno", true, "Retorno"},
    {"immCancelamentoOutrosAjuste", true, "Ajuste"},
};

TEST_F(CancelamentoPeloMenu, CadaItemAbreOSeletorComSeuLadoETipo)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The module gives the picker its window.
    for (const Caso &c : kCasos)
        EXPECT_TRUE(ItemDoMenuDisponivel(QString::fromLatin1(c.item))) << c.item;
    // Without the picker the items are off, saying whose window is missing, and refuse by name.
    for (const sf::ItemDeCancelamento &i : sf::ItensDeCancelamento())
        RegistrarAcaoDoMenu(i.Item, TAcaoDoMenu());
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(MotivoDoItemIndisponivel(QString::fromLatin1(c.item)),
                  QStringLiteral("Ainda não disponível: a janela desta opção ainda não faz parte de Financeiro"));
        EXPECT_FALSE(ExecutarItemDoMenu(QString::fromLatin1(c.item)));
    }

    QStringList chamadas;
    sf::RegistrarMontarDocfinParaEdicaoSituacao([&](bool receber, const QString &tipo, std::unique_ptr<TSolicitante> s) {
        chamadas << QStringLiteral("%1|%2|%3").arg(receber ? "DOCREC" : "DOCPAG", tipo, s ? s->Nome : QString());
    });
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.item);
        chamadas.clear();
        EXPECT_TRUE(ItemDoMenuDisponivel(QString::fromLatin1(c.item)));
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(c.item)));
        EXPECT_EQ(chamadas, QStringList{QStringLiteral("%1|%2|%3")
                                            .arg(c.receber ? "DOCREC" : "DOCPAG", QString::fromUtf8(c.tipo),
                                                 QString::fromLatin1(c.item))});
    }
    // The cancellations of the other systems' menus are the same picker's.
    for (const sf::ItemDeCancelamento &i : sf::ItensDeCancelamento())
        EXPECT_TRUE(ItemDoMenuDisponivel(QString::fromUtf8(ItemDoMenu(i.Item).Nome))) << ItemDoMenu(i.Item).Nome;
    EXPECT_EQ(sf::ItensDeCancelamento().size(), 30u);
}

// The note printing takes the note's side and the outsourced billing its goods or services and
// generation or reversal, from the stock's, the sales' and the services' items alike.
TEST_F(CancelamentoPeloMenu, EmissaoEFaturamentoRecebemOsArgumentosDoItem)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    const std::pair<const char *, const char *> casos[] = {
        {"immEmissaoNotaFiscalEntrada", "nota de entrada"},
        {"immEmissaoNotaFiscalEE", "nota de saída"},
        {"immEMissaoNotaFiscalFT", "nota de saída"},
        {"immGeracaoFaturamentoTerceirizadoMercadoria", "mercadorias geração"},
        {"immEstornoFaturamentoTerceirizadoMercadoria", "mercadorias estorno"},
        {"immGeracaoFaturamentoTerceirizadoServico", "serviços geração"},
        {"immEstornoFaturamentoTerceirizadoServico", "serviços estorno"},
    };
    // The issuing window registers the note items, the outsourced billing its own.
    for (const auto &[item, _] : casos)
        EXPECT_EQ(MotivoDoItemIndisponivel(QString::fromLatin1(item)), QString()) << item;
    QStringList chamadas;
    sf::RegistrarEmissaoNotaFiscal([&](bool venda, std::unique_ptr<TSolicitante> s) {
        chamadas << QStringLiteral("%1 por %2").arg(venda ? "nota de saída" : "nota de entrada", s->Nome);
    });
    sf::RegistrarFaturamentoTerceirizado([&](bool servicos, bool estorno, std::unique_ptr<TSolicitante> s) {
        chamadas << QStringLiteral("%1 %2 por %3").arg(servicos ? "serviços" : "mercadorias", estorno ? "estorno" : "geração", s->Nome);
    });
    for (const auto &[item, esperado] : casos) {
        chamadas.clear();
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item))) << item;
        EXPECT_EQ(chamadas, QStringList{QString::fromUtf8(esperado) + QStringLiteral(" por ") + QString::fromLatin1(item)});
    }
}

}
